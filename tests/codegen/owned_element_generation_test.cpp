// The texts generated from the elements that classes, instances and
// datatypes own, and the classes' parts of the meta commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/element_generation.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "tests/model/object_base_fixture.h"

namespace {

using testmodel::ObjectBaseFixture;
using testmodel::WindowLog;

class ElementsTest : public ObjectBaseFixture {
protected:
    ModelClass* NewClass(const char* name) {
        auto* cls = new ModelClass(&base);
        cls->SetName(name);
        base.GetClassList().Append(cls);
        return cls;
    }
    Slot* NewSlot(ModelClass* owner, uint32_t kind, const char* name, const char* cardinality = "1") {
        auto* slot = new Slot(owner);
        slot->SetKind(kind);
        slot->SetName(name);
        slot->SetMaxCardinality(cardinality);
        return slot;
    }
    ModelClass* NewNestedClass(ModelClass* owner, const char* name) {
        Slot* slot = NewSlot(owner, SlotNestedClass, name);
        auto* nested = new ModelClass(&base, slot);
        slot->SetNestedClass(nested);
        nested->SetName(name);
        base.GetClassList().Append(nested);
        return nested;
    }
    Datatype* NewGlobalDatatype(const char* name) {
        auto* datatype = new Datatype(&base);
        datatype->SetName(name);
        base.GetDatatypeList().Append(datatype);
        return datatype;
    }
    std::vector<std::string> Cardinalities(ModelClass* cls) {
        std::vector<std::string> texts;
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            texts.push_back(slot->GetMaxCardinality().GetStr());
        return texts;
    }

    WindowLog log;
    ObjectBase base;
};

TEST_F(ElementsTest, InstanceAndDatatypeElementsGenerateFromTheirItems) {
    base.SetDirectory("/p");
    Module* module = new Module(&base, StringI("io"));
    ModelClass* shape = NewClass("Shape");
    auto* instance = new Instance("theShape");
    shape->AddInstance(instance);
    instance->SetConstructorParameters("1, 2");
    instance->SetDeclarationModule(module);
    instance->SetDefinitionModule(module);
    EXPECT_EQ(GetGeneratedText(instance->GetDeclarationElement()), "extern Shape theShape;\r\n");
    EXPECT_EQ(GetGeneratedText(instance->GetDefinitionElement()), "Shape theShape ( 1, 2 );\r\n");
    EXPECT_STREQ(instance->GetDeclarationElement().GetListText().GetStr(), "theShape (instance declaration)");
    EXPECT_STREQ(instance->GetDefinitionElement().GetListText().GetStr(), "theShape (instance definition)");

    Datatype* colour = NewGlobalDatatype("Colour");
    colour->SetKind(DatatypeEnumeration);
    colour->AppendElement("Red");
    colour->AppendElement("Green");
    EXPECT_EQ(GetGeneratedText(colour->GetModuleElement()), "enum Colour\r\n{\r\n\tRed,\r\n\tGreen\r\n};\r\n");
    EXPECT_STREQ(colour->GetModuleElement().GetListText().GetStr(), "Colour (datatype)");
    colour->SetLibraryType(true);
    EXPECT_EQ(GetGeneratedText(colour->GetModuleElement()), "");

    // An instance without a class cannot be generated.
    Instance loose("loose");
    std::string out;
    EXPECT_FALSE(GenerateElement(loose.GetDeclarationElement(), out));
    EXPECT_TRUE(out.empty());
}

TEST_F(ElementsTest, ImplementationClassesAndForwardsAppearInTheMetaCommands) {
    Module* module = new Module(&base, StringI("shapes"));
    ModelClass* shape = NewClass("Shape");
    shape->SetSourceModule(module);
    shape->SetImplementationComment("draws");
    NewClass("Point");
    auto* comment = new MetaCommandElement(module, MetaModuleComment);
    EXPECT_EQ(GetGeneratedText(*comment),
              "// MODULE: shapes\r\n//;  \r\n//; IMPLEMENTATION CLASS: Shape\r\n//; draws\r\n\r\n");
    auto* forwards = new MetaCommandElement(module, MetaForwards);
    EXPECT_EQ(GetGeneratedText(*forwards), "// @@Forwards\r\nclass Shape;\r\nclass Point;\r\n// @@End\r\n");
}

}  // namespace
