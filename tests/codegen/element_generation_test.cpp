// The generated texts of module elements.
#include "codegen/element_generation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/file_version.h"
#include "model/module.h"
#include "model/module_element.h"
#include "services/text_loader.h"
#include "tests/model/module_elements_fixture.h"

namespace {

using testmodel::ElementTest;
using testmodel::Entry;
using testmodel::RecordingWindow;
using testmodel::WindowLog;

// Takes a pointer so that an element just made with new, or handed back by Entry, can be checked
// in one expression; e must not be null.
std::string Generated(ModuleElement* e) { return GetGeneratedText(*e); }

// Blanks and line breaks around the text go and one line break is put after it: "\r\n  int x;
// \r\n" becomes "int x;\r\n". False as third argument leaves out the marker lines. Indentation
// inside the text stays, and a line "// @@End" gets a second blank after its slashes.
TEST_F(ElementTest, UserEntriesAreTrimmedAndMarked) {
    EXPECT_EQ(Generated(Entry(module, "\r\n  int x;  \r\n")), "// @@UserEntry\r\nint x;\r\n// @@End\r\n");
    EXPECT_EQ(Generated(Entry(module, "\r\n  int x;  \r\n", false)), "int x;\r\n");
    // A line of the text that reads as the end marker keeps its meaning but
    // no longer ends the entry.
    EXPECT_EQ(Generated(Entry(module, "a;\r\n  // @@End\r\nb;")),
              "// @@UserEntry\r\na;\r\n  //  @@End\r\nb;\r\n// @@End\r\n");
}

TEST_F(ElementTest, DatatypeTextsAreWrittenAsGiven) {
    DatatypeTextSource colour;
    colour.isTypedef = false;
    colour.enumerators = {"Red", "Green"};
    // In the braces isTypedef comes first and enumerators last, with the typedef's text and the
    // comment between them. Level 1 puts one more tab before each line than level 0. A typedef is
    // written from its own text, so the name "Size" does not show up, and an enum whose name
    // equals resource text 1132 comes out nameless on one line.
    struct Case {
        DatatypeTextSource source;
        int level;
        std::string name;
        std::string text;
    } cases[] = {
        {colour, 0, "Colour", "enum Colour\r\n{\r\n\tRed,\r\n\tGreen\r\n};\r\n"},
        {colour, 1, "Colour", "\tenum Colour\r\n\t{\r\n\t\tRed,\r\n\t\tGreen\r\n\t};\r\n"},
        {colour, 0, LoadResText(1132).GetStr(), "enum { Red, Green };\r\n\r\n"},
        {{true, "unsigned long", "", {}}, 0, "Size", "typedef unsigned long;\r\n\r\n"},
        {{true, "int Count", "how many", {}}, 0, "Count", "typedef int Count; \r\n\t//; how many\r\n"},
        {{false, "", "the colours", {"Red"}}, 0, "C", "enum C \r\n\t//; the colours\r\n{\r\n\tRed\r\n};\r\n"},
        {{false, "", "", {}}, 0, "E", "enum E\r\n{\r\n};\r\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        GenerateDatatypeText(out, c.source, c.level, c.name.c_str());
        EXPECT_EQ(out, c.text) << c.name;
    }
}

TEST_F(ElementTest, InstanceDeclarationsAndDefinitions) {
    // The fields are class name, template flag, template argument, instance name, initial value
    // and comment. The flag puts the argument in angle brackets, as in "Geo::List< int >".
    InstanceTextSource plain{"Shape", false, "", "theShape", "1, 2", ""};
    InstanceTextSource list{"Geo::List", true, "int", "numbers", "", "all numbers"};
    // Written with '=': in parentheses 'Shape()' would declare a function.
    InstanceTextSource copied{"Shape", false, "", "other", "= Shape()", ""};
    struct Case {
        InstanceTextSource source;
        bool definition;
        std::string text;
    } cases[] = {
        {plain, false, "extern Shape theShape;\r\n"},
        {plain, true, "Shape theShape ( 1, 2 );\r\n"},
        {list, false, "extern Geo::List< int > numbers;\r\n\t//; all numbers\r\n"},
        {list, true, "Geo::List< int > numbers;\r\n\t//; all numbers\r\n"},
        {copied, false, "extern Shape other;\r\n"},
        {copied, true, "Shape other = Shape();\r\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        // With definition false the line starts with extern and drops the initial value. With
        // true, "1, 2" is put in parentheses, while a value that starts with '=' follows the name
        // as it is.
        GenerateInstanceText(out, c.source, c.definition);
        EXPECT_EQ(out, c.text);
    }
}

TEST_F(ElementTest, CommentsArePlainOrBlockComments) {
    auto* line = new CommentElement(module);
    line->SetText("a note");
    EXPECT_EQ(Generated(line), "// a note\r\n");
    auto* block = new CommentElement(module);
    block->SetText("a note");
    block->SetLineComment(false);
    EXPECT_EQ(Generated(block), "/* a note */\r\n");
    // A block comment cannot hold its own end.
    block->SetText("x */ y");
    // The line form is written although SetLineComment(false) is still in force.
    EXPECT_EQ(Generated(block), "// x */ y\r\n");
}

TEST_F(ElementTest, MetaCommandsGenerateTheirSections) {
    auto* comment = new MetaCommandElement(module, MetaModuleComment);
    EXPECT_EQ(Generated(comment), "// MODULE: io\r\n//;  \r\n\r\n");
    module->SetComment("Input and output");
    EXPECT_EQ(Generated(comment), "// MODULE: io\r\n//; Input and output\r\n\r\n");

    Module* types = base.GetGlobalTypesModule();
    types->SetFileName("types.hpp");
    auto* datatypes = new MetaCommandElement(module, MetaDatatypeInclude);
    // The guard macro is made from the file name: types.hpp gives INC_TYPES_HPP. The guard lines
    // go when smart includes are switched off below.
    EXPECT_EQ(Generated(datatypes), "// @@DatatypeInclude\r\n#ifndef INC_TYPES_HPP\r\n#include \"types.hpp\"\r\n#endif\r\n"
                                    "// @@End\r\n");
    base.SetSmartIncludes(false);
    EXPECT_EQ(Generated(datatypes), "// @@DatatypeInclude\r\n#include \"types.hpp\"\r\n// @@End\r\n");

    EXPECT_EQ(Generated(new MetaCommandElement(module, MetaForwards)), "// @@Forwards\r\n// @@End\r\n");
    EXPECT_EQ(Generated(new MetaCommandElement(module, MetaPoetForwards)), "// @@POETForwards\r\n// @@End\r\n");
    auto* unknown = new MetaCommandElement(module, 5);
    std::string out = "kept";
    // An unknown command kind is reported by the return value, and what out already held stays as
    // it was.
    EXPECT_FALSE(GenerateElement(*unknown, out));
    EXPECT_EQ(out, "kept");
}

TEST_F(ElementTest, AutomaticIncludesNameEachNeededModuleOnce) {
    base.SetSmartIncludes(false);
    Module* a = new Module(&base, StringI("a"));
    a->SetFileName("a.hpp");
    Module* lib = new Module(&base, StringI("lib"));
    lib->SetFileName("sys/lib.h");
    lib->SetLibrary(true);
    Module* types = base.GetGlobalTypesModule();
    // The constructor's first argument ties the new elements to module, where the includes section
    // finds them. Of the five, only a and lib are written: the second a is a repeat, a module does
    // not include itself, and the global types have a section of their own.
    new IncludeModuleElement(module, a, false);
    new IncludeModuleElement(module, lib, true);
    new IncludeModuleElement(module, a, false);
    new IncludeModuleElement(module, module, false);
    new IncludeModuleElement(module, types, false);
    auto* includes = new MetaCommandElement(module, MetaIncludes);
    EXPECT_EQ(Generated(includes), "// @@Includes\r\n#include \"a.hpp\"\r\n#include <sys/lib.h>\r\n// @@End\r\n");
    base.SetSmartIncludes(true);
    // sys/lib.h gives INC_LIB_H: the folder is left out of the guard macro but stays in the
    // include line.
    EXPECT_EQ(Generated(includes),
              "// @@Includes\r\n#ifndef INC_A_HPP\r\n#include \"a.hpp\"\r\n#endif\r\n"
              "#ifndef INC_LIB_H\r\n#include <sys/lib.h>\r\n#endif\r\n// @@End\r\n");
}

TEST_F(ElementTest, IncludesPreprocessorStatementsAndTheirGuards) {
    Module* a = new Module(&base, StringI("a"));
    a->SetFileName("geo/a.hpp");
    auto* include = new IncludeModuleElement(module, a, false);
    EXPECT_EQ(Generated(include), "#ifndef INC_A_HPP\r\n#include \"geo/a.hpp\"\r\n#endif\r\n");
    include->SetLibraryInclude(true);
    base.SetSmartIncludes(false);
    EXPECT_EQ(Generated(include), "#include <geo/a.hpp>\r\n");
    include->SetIncludedModule(nullptr);
    EXPECT_EQ(Generated(include), "");
    auto* pre = new PreprocessorElement(module);
    // The statement is given without its '#', which the generator adds.
    pre->SetStatement("define X 1");
    EXPECT_EQ(Generated(pre), "#define X 1\r\n");
}

}  // namespace
