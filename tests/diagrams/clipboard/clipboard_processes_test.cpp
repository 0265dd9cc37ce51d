// Classes copied in one process and pasted in another through the system
// clipboard of a virtual X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::Spawn;
using testsupport::VirtualDisplay;
using testsupport::WaitExit;

// Fixture of the sending and checking side: it builds object bases through app, while the copy and
// the paste run in separate tool processes that see just the files in dir.
class ClipboardProcessesTest : public ::testing::Test {
protected:
    ClipboardProcessesTest() { app.OpenTextLibraries(); }

    ModelClass* AddClass(ObjectBase* base, const char* name) {
        auto* cls = new ModelClass(base);
        cls->SetName(name);
        base->GetClassList().Append(cls);
        return cls;
    }
    // The slot is not appended to a list here, as AddClass does with a class: passing cls to the
    // constructor is all that ties it to its class. value stays null for slots without a class
    // type, such as the method "area".
    Slot* AddSlot(ModelClass* cls, const char* name, uint32_t kind, ModelClass* value = nullptr) {
        auto* slot = new Slot(cls);
        slot->SetName(name);
        slot->SetKind(kind);
        slot->SetValueClass(value);
        return slot;
    }

    // Declared before app because members are built in this order and destroyed in reverse: app's
    // initializer takes its paths from dir, and the directory outlives app.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

TEST_F(ClipboardProcessesTest, ClassesCopiedInOneProcessArePastedInAnother) {
    const std::string source = (dir / "source.zub").string();
    const std::string target = (dir / "target.zub").string();
    const std::string out = (dir / "out.zub").string();
    {
        // Both files are saved and closed before a process starts, since the tools open them by
        // path.
        auto* base = new ObjectBase();
        app.AppendObjectBase(base);
        ModelClass* shape = AddClass(base, "Shape");
        ModelClass* circle = AddClass(base, "Circle");
        AddSlot(shape, "area", SlotMethod)->SetReturnType("double");
        Slot* owner = AddSlot(circle, "owner", SlotReference, shape);
        base->AddInheritance(shape, circle, false, AccessPublic, "", 0);
        // The relationship and the class share the slot "owner"; the end of the test checks that
        // this tie survives the transfer.
        auto* r = new Relationship(circle, shape, RelationshipReference, owner);
        r->SetName("drawn on");
        base->GetRelationshipList().Append(r);
        ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(source.c_str())));
        ObjectBaseDocument::Close(*base, false);
        auto* other = new ObjectBase();
        app.AppendObjectBase(other);
        AddClass(other, "Shape");   // the paste must not overwrite it
        ASSERT_TRUE(ObjectBaseDocument::Save(*other, nullptr, String(target.c_str())));
        ObjectBaseDocument::Close(*other, false);
    }

    VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
    // Both processes get the same DISPLAY, as the X clipboard belongs to one server.
    const std::vector<std::string> env{"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"};
    const std::string ready = (dir / "ready").string();
    const std::string done = (dir / "done").string();
    // The start order does not matter, because the paster waits for the ready file that the copier
    // creates once the clipboard is filled.
    pid_t copier = Spawn({CLASS_CLIPBOARD_TOOL, "copy", source, "Shape,Circle", ready, done}, env);
    ASSERT_GT(copier, 0);
    pid_t paster = Spawn({CLASS_CLIPBOARD_TOOL, "paste", target, out, ready}, env);
    ASSERT_GT(paster, 0);
    // The paster is awaited first: the copier serves the data from its own memory and stays until
    // the done file exists, so waiting for it first would use up its 20 seconds. The done file is
    // written before pasted is asserted, so a failed paste still releases the copier.
    const int pasted = WaitExit(paster);
    if (FILE* f = std::fopen(done.c_str(), "wb")) std::fclose(f);
    EXPECT_EQ(WaitExit(copier), 0);
    ASSERT_EQ(pasted, 0);

    auto* base = new ObjectBase();
    app.AppendObjectBase(base);
    ASSERT_TRUE(ObjectBaseDocument::Open(*base, String(out.c_str()), nullptr));
    ModelClass* kept = base->FindClass("Shape");
    ModelClass* shape = base->FindClass("Shape_1");
    ModelClass* circle = base->FindClass("Circle");
    ASSERT_TRUE(kept && shape && circle);
    EXPECT_EQ(kept->GetSlotList().Count(), 0u) << "the existing Shape is not overwritten";
    ASSERT_NE(shape->FindMethod("area"), nullptr);
    EXPECT_STREQ(shape->FindMethod("area")->GetReturnType().GetStr(), "double");
    EXPECT_NE(circle->FindSuperclassLink(shape), nullptr);
    Slot* owner = circle->FindDataSlot("owner");
    ASSERT_NE(owner, nullptr);
    // Compared by pointer: the reference must lead to the pasted Shape_1, not to the Shape that
    // was already in the target.
    EXPECT_EQ(owner->GetValueClass(), shape);
    // Stays false unless a relationship matches in kind, both ends and slot, and also carries the
    // name.
    bool relationship = false;
    for (Relationship* each : base->GetRelationshipList().Items<Relationship>()) {
        if (each->GetKind() == RelationshipReference && each->GetSourceClass() == circle &&
            each->GetTargetClass() == shape && each->GetSlot() == owner)
            relationship = std::strcmp(each->GetStoredName().GetStr(), "drawn on") == 0;
    }
    EXPECT_TRUE(relationship);
    ObjectBaseDocument::Close(*base, false);
}

}  // namespace
