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
#include "tests/model/module_elements_fixture.h"

namespace {

using testmodel::ElementsTest;
using testmodel::WindowLog;

// Small models are built by hand and the text of single module elements is compared with the exact
// output, line ends included. The first test takes the elements that an instance and a datatype
// own; the second creates meta command elements that gather their text from the classes of the
// model. Changing an item between two calls changes the next text, as the library flag of the
// datatype shows.
TEST_F(ElementsTest, InstanceAndDatatypeElementsGenerateFromTheirItems) {
    base.SetDirectory("/p");
    Module* module = new Module(&base, StringI("io"));
    ModelClass* shape = NewClass("Shape");
    auto* instance = new Instance("theShape");
    shape->AddInstance(instance);
    // The arguments belong to the definition only; the extern declaration below must come out
    // without them.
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
    // The last element is written without a comma, so Green ends the list bare.
    colour->AppendElement("Green");
    EXPECT_EQ(GetGeneratedText(colour->GetModuleElement()), "enum Colour\r\n{\r\n\tRed,\r\n\tGreen\r\n};\r\n");
    EXPECT_STREQ(colour->GetModuleElement().GetListText().GetStr(), "Colour (datatype)");
    // Once the datatype counts as a library type, the same element yields empty text.
    colour->SetLibraryType(true);
    EXPECT_EQ(GetGeneratedText(colour->GetModuleElement()), "");

    // An instance without a class cannot be generated.
    Instance loose("loose");
    // Calls GenerateElement directly to see its result: failure must return false and also leave
    // the output string untouched.
    std::string out;
    EXPECT_FALSE(GenerateElement(loose.GetDeclarationElement(), out));
    EXPECT_TRUE(out.empty());
}

TEST_F(ElementsTest, ImplementationClassesAndForwardsAppearInTheMetaCommands) {
    Module* module = new Module(&base, StringI("shapes"));
    ModelClass* shape = NewClass("Shape");
    // Shape is listed as an implementation class because this module is its source module. Point,
    // created without one, is missing from the module comment but still gets its forward
    // declaration.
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
