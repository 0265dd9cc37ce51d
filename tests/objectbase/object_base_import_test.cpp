// Import from another object base: the list of what the other file holds,
// the used objects, and what the copy brings and leaves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_importer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using namespace testob;

class ImportTest : public ObjectBaseTest {
protected:
    ~ImportTest() override { GetImportDialogService() = nullptr; }

    // The source file: Foo, Foo_1, Base, Bar : Base with a reference to Foo
    // (and its inverse in Foo), a nested class Bar::Inner, a datatype and a
    // module "shapes" that includes itself.
    void WriteSource() {
        ObjectBase* source = NewObjectBase();
        source->SetWarningsEnabled(false);   // no question about the empty default module
        ModelClass* foo = AddClass(source, "Foo");
        AddClass(source, "Foo_1");
        ModelClass* base = AddClass(source, "Base");
        ModelClass* bar = AddClass(source, "Bar");
        source->AddInheritance(base, bar, false, 1, "", 0);
        Slot* ref = AddSlot(bar, "foo", SlotReference);
        ref->SetValueClass(foo);
        Slot* back = AddSlot(foo, "bar", SlotReference);
        back->SetValueClass(bar);
        auto* relationship = new Relationship();
        relationship->SetSourceClass(bar);
        relationship->SetTargetClass(foo);
        relationship->SetKind(2);
        relationship->SetName("uses");
        relationship->SetSlot(ref);
        ref->SetRelationship(relationship);
        auto* inverse = new Relationship();
        inverse->SetSourceClass(foo);
        inverse->SetTargetClass(bar);
        inverse->SetKind(2);
        inverse->SetName("used by");
        inverse->SetIsInverse(true);
        inverse->SetSlot(back);
        inverse->SetInverse(relationship);
        back->SetRelationship(inverse);
        back->SetInverseSlot(ref);
        ref->SetInverseSlot(back);
        relationship->SetInverse(inverse);
        source->GetRelationshipList().Append(relationship);
        Slot* innerSlot = AddSlot(bar, "Inner", SlotNestedClass);
        auto* inner = new ModelClass(source, innerSlot);
        innerSlot->SetNestedClass(inner);
        inner->SetName("Inner");
        source->GetClassList().Append(inner);
        AddSlot(inner, "depth", SlotInteger);
        auto* colour = new Datatype(source);
        colour->SetName("Colour");
        source->GetDatatypeList().Append(colour);
        auto* shapes = new Module(*source->GetDefaultModule(), StringI("shapes"));
        shapes->SetHeader(true);
        new IncludeModuleElement(shapes, shapes, false);
        bar->SetHeaderModule(shapes);
        ASSERT_TRUE(ObjectBaseDocument::Save(*source, nullptr, String(Path("source.zub"))));
        source->SetModified(false);
        ObjectBaseDocument::Close(*source, false);
        sourceBytes = testsupport::ReadFileBytes(Path("source.zub"));
    }
    // The target: Foo, Base and a module "shapes".
    ObjectBase* MakeTarget() {
        ObjectBase* target = NewObjectBase();
        target->SetDirectory(dir.Str().c_str());
        AddClass(target, "Foo");
        AddClass(target, "Base");
        new Module(*target->GetDefaultModule(), StringI("shapes"));
        target->SetModified(false);
        return target;
    }
    // Imports with the list entries of these target names selected.
    void Import(ObjectBase* target, std::vector<std::string> names, bool asLibrary = false, bool cancel = false) {
        GetImportDialogService() = [=, this](ObjectBaseImporter& importer, Window*) {
            listed.clear();
            std::vector<bool> selected;
            for (size_t i = 0; i < importer.GetItemCount(); ++i) {
                const ImportItem* item = importer.GetItem(i);
                listed.push_back(item->GetListText().Std());
                bool on = false;
                for (const std::string& name : names) on = on || name == item->GetTargetName().GetStr();
                selected.push_back(on);
            }
            used = importer.CollectUsedItems(selected);
            if (!cancel) importer.ImportSelected(selected, asLibrary);
        };
        ImportObjectBase(*target, String("source.zub"), nullptr);
    }

    std::string sourceBytes;
    std::vector<std::string> listed;
    std::set<size_t> used;
};

TEST_F(ImportTest, ListNamesClashesAndUsedObjects) {
    WriteSource();
    ObjectBase* target = MakeTarget();
    Import(target, {"Bar"}, false, true);
    ASSERT_GE(listed.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 8),
              (std::vector<std::string>{"Classes", "Bar", "Base->Base_1", "Foo_1", "Foo->Foo_2", "Datatypes", "Colour",
                                        "- container classes -"}));
    // Bar uses its superclass and the class of its reference.
    EXPECT_EQ(used, (std::set<size_t>{1, 2, 4}));
    // Cancelled: the target is as it was, the temporary object base is gone.
    EXPECT_EQ(target->FindClass("Bar"), nullptr);
    EXPECT_FALSE(target->IsModified());
    EXPECT_EQ(app.GetObjectBaseCount(), 1u);
    EXPECT_EQ(testsupport::ReadFileBytes(Path("source.zub")), sourceBytes);
}

TEST_F(ImportTest, SelectedClassesArriveWithSlotsNestedClassesAndRelationships) {
    WriteSource();
    ObjectBase* target = MakeTarget();
    Import(target, {"Bar", "Foo_2", "Colour"}, true);
    ModelClass* bar = target->FindClass("Bar");
    ModelClass* foo = target->FindClass("Foo_2");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(foo, nullptr);
    EXPECT_NE(target->FindClass("Foo"), foo);   // the target's own Foo stays
    EXPECT_EQ(target->FindClass("Foo_1"), nullptr);
    EXPECT_TRUE(bar->IsLibraryClass());
    // The slot typed Foo now refers to the renamed copy.
    Slot* ref = bar->FindDataSlot("foo");
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->GetValueClass(), foo);
    // Base became Base_1 in the source and is not in the target: no link.
    EXPECT_EQ(bar->GetSuperclassLinks().Count(), 0);
    // The nested class with its slot.
    ModelClass* inner = target->FindClass("Bar::Inner");
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->GetEnclosingSlot(), nullptr);
    EXPECT_EQ(inner->GetEnclosingSlot()->GetOwnerClass(), bar);
    EXPECT_NE(inner->FindDataSlot("depth"), nullptr);
    // The relationship with its inverse half.
    Relationship* copied = nullptr;
    for (Relationship* r : target->GetRelationshipList().Items<Relationship>())
        if (r->GetSourceClass() == bar && r->GetTargetClass() == foo) copied = r;
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSlot(), ref);
    ASSERT_NE(copied->GetInverse(), nullptr);
    EXPECT_EQ(copied->GetInverse()->GetSlot(), foo->FindDataSlot("bar"));
    EXPECT_STREQ(copied->GetInverse()->GetName().GetStr(), "used by");
    // The clashing module arrives under the next free name; the datatype too.
    Module* shapes = target->FindModule("shapes_1");
    ASSERT_NE(shapes, nullptr);
    EXPECT_TRUE(shapes->IsLibrary());
    EXPECT_NE(target->FindDatatype("Colour"), nullptr);
    EXPECT_TRUE(target->IsModified());
    EXPECT_EQ(testsupport::ReadFileBytes(Path("source.zub")), sourceBytes);
    EXPECT_EQ(app.GetObjectBaseCount(), 1u);
}

TEST_F(ImportTest, RelationshipToAnUnselectedClassStaysBehind) {
    WriteSource();
    ObjectBase* target = MakeTarget();
    const int before = target->GetRelationshipList().Count();
    Import(target, {"Bar"});
    ASSERT_NE(target->FindClass("Bar"), nullptr);
    EXPECT_EQ(target->GetRelationshipList().Count(), before);
}

TEST_F(ImportTest, AFileThatCannotBeReadImportsNothing) {
    testsupport::WriteFileBytes(Path("source.zub"), "not an object base");
    ObjectBase* target = MakeTarget();
    bool asked = false;
    GetImportDialogService() = [&](ObjectBaseImporter&, Window*) { asked = true; };
    ScriptedResponder::PushButton(1);
    ImportObjectBase(*target, String("source.zub"), nullptr);
    EXPECT_FALSE(asked);
    EXPECT_EQ(app.GetObjectBaseCount(), 1u);
    EXPECT_FALSE(target->IsModified());
}

}  // namespace
