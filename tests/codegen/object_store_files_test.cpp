// The ObjectStore type-spec and schema files, from their built-in layouts and
// from scheme files.
#include "codegen/object_store_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/codegen/codegen_fixture.h"

namespace {

using testcodegen::CodegenTest;

// These tests write the ObjectStore typespec header, typespec source and schema from one small
// model and compare the files byte for byte. The constructor fills the model with items that must
// appear and items that must be left out, and the tests then vary the scheme files, the path style
// or the target paths. The expected texts follow the model's order, datatypes before classes, so
// reordering the constructor changes them.
class ObjectStoreFilesTest : public CodegenTest {
protected:
    ObjectStoreFilesTest() {
        base.SetObjectStoreSupport(true);
        // The expected schema lists just the two class headers after the ObjectStore ones, with
        // smart includes off.
        base.SetSmartIncludes(false);
        Module* shapes = NewModule("shapes", "shapes.hpp", true);
        ModelClass* shape = NewClass("Shape");
        shape->SetPersistence(1);
        shape->MoveDeclaration(shapes);
        // Circle sets no persistence of its own, yet it is expected in the output because its base
        // Shape is persistent.
        ModelClass* circle = NewClass("Circle");
        Inherit(shape, circle);
        circle->MoveDeclaration(shapes);
        // Label is given no module, so its include is expected under the header name label.hpp.
        ModelClass* label = NewClass("Label");
        label->SetPersistence(1);
        // Persistent but nested, so Style must not show up in any of the three files.
        NewNestedClass(circle, "Style")->SetPersistence(1);
        // Neither persistent nor derived from a persistent class: the expected texts leave it out.
        NewClass("Transient");
        auto* size = new Datatype(&base);
        size->SetName("Size");
        base.GetDatatypeList().Append(size);
        // A library type gets no typespec, unlike Size, which differs from it only in that flag.
        auto* external = new Datatype(&base);
        external->SetName("time_t");
        external->SetLibraryType(true);
        base.GetDatatypeList().Append(external);
    }
};

TEST_F(ObjectStoreFilesTest, BuiltInLayouts) {
    EXPECT_EQ(base.GetObjectStoreTypespecHeaderFile().AsString(), String("ostypes.hpp"));
    ASSERT_TRUE(WriteObjectStoreTypespecHeader(base));
    ASSERT_TRUE(WriteObjectStoreTypespecSource(base));
    ASSERT_TRUE(WriteObjectStoreSchema(base));
    EXPECT_EQ(FileBytes("ostypes.hpp"),
              "#include <ostore\\ostore.hh>\r\nextern os_typespec* Size_type;\r\nextern os_typespec* Shape_type;\r\n"
              "extern os_typespec* Circle_type;\r\nextern os_typespec* Label_type;\r\n");
    EXPECT_EQ(FileBytes("ostypes.cpp"),
              "os_typespec* Size_type;\r\nos_typespec* Shape_type;\r\nos_typespec* Circle_type;\r\n"
              "os_typespec* Label_type;\r\n\r\nstatic void dummy()\r\n{\r\n"
              "\tSize_type = new os_typespec( \"Size\" );\r\n\tShape_type = new os_typespec( \"Shape\" );\r\n"
              "\tCircle_type = new os_typespec( \"Circle\" );\r\n\tLabel_type = new os_typespec( \"Label\" );\r\n"
              "\r\n}\r\n");
    // The schema marks classes only, so Size is absent here, and shapes.hpp is included once
    // although both Shape and Circle live in it.
    EXPECT_EQ(FileBytes("scheme.cpp"),
              "#include <ostore\\ostore.hh>\r\n#include <ostore\\manschem.hh>\r\n"
              "#include \"shapes.hpp\"\r\n#include \"label.hpp\"\r\n\r\nstatic void dummy()\r\n{\r\n"
              "\tOS_MARK_SCHEMA_TYPE( Shape );\r\n\tOS_MARK_SCHEMA_TYPE( Circle );\r\n"
              "\tOS_MARK_SCHEMA_TYPE( Label );\r\n\r\n}\r\n");
}

TEST_F(ObjectStoreFilesTest, SchemesHaveTheirMarkersReplaced) {
    // A marker consumes its whole line, so "gone" and "and more" must vanish. @@HeaderInclude
    // leaves nothing behind, @@DefineTypeSpecs works twice, and the last marker has no line end
    // after it.
    testsupport::WriteFileBytes(dir / "ostypes.ctp",
                                "// types\r\n@@HeaderInclude gone\r\n@@DefineTypeSpecs\r\nvoid init()\r\n{\r\n"
                                "@@InitTypeSpecs and more\r\n}\r\n@@DefineTypeSpecs");
    // Line feeds alone here: copied lines keep them, while the text put in for markers still ends
    // in CR LF. The run of 300 characters checks that a long line comes through unbroken.
    testsupport::WriteFileBytes(dir / "scheme.ctp", "@@MarkSchemaTypeIncludes\n@@MarkSchemaTypes\n" +
                                                        std::string(300, 'x') + "\n");
    ASSERT_TRUE(WriteObjectStoreTypespecSource(base));
    ASSERT_TRUE(WriteObjectStoreSchema(base));
    const std::string definitions =
        "os_typespec* Size_type;\r\nos_typespec* Shape_type;\r\nos_typespec* Circle_type;\r\nos_typespec* Label_type;\r\n";
    // The closing blank line is added after the template's text, on top of the line end that the
    // definitions already carry.
    EXPECT_EQ(FileBytes("ostypes.cpp"),
              "// types\r\n" + definitions + "void init()\r\n{\r\n\tSize_type = new os_typespec( \"Size\" );\r\n"
              "\tShape_type = new os_typespec( \"Shape\" );\r\n\tCircle_type = new os_typespec( \"Circle\" );\r\n"
              "\tLabel_type = new os_typespec( \"Label\" );\r\n}\r\n" + definitions + "\r\n");
    EXPECT_EQ(FileBytes("scheme.cpp"),
              "#include \"shapes.hpp\"\r\n#include \"label.hpp\"\r\n\tOS_MARK_SCHEMA_TYPE( Shape );\r\n"
              "\tOS_MARK_SCHEMA_TYPE( Circle );\r\n\tOS_MARK_SCHEMA_TYPE( Label );\r\n" + std::string(300, 'x') +
              "\n\r\n");
}

TEST_F(ObjectStoreFilesTest, LineFeedsAloneUnderPathStyleFive) {
    SetPathStyleSource([] { return 5; });
    ASSERT_TRUE(WriteObjectStoreTypespecHeader(base));
    EXPECT_EQ(FileBytes("ostypes.hpp").find('\r'), std::string::npos);
}

TEST_F(ObjectStoreFilesTest, FilesThatCannotBeCreatedAreReported) {
    ScopedResponder responder;
    base.SetObjectStoreTypespecHeaderFile("missing/ostypes.hpp");
    base.SetObjectStoreTypespecSourceFile("missing/ostypes.cpp");
    base.SetObjectStoreSchemaFile("missing/scheme.cpp");
    // Each of the three failing writes shows one message box, so three answers are queued before
    // the first call.
    for (int i = 0; i < 3; ++i) ScriptedResponder::PushButton(MessageResultOk);
    // The source is written before the header here, and the log checks below depend on it: 3207
    // belongs to the source, 3208 to the header, 3209 to the schema.
    EXPECT_FALSE(WriteObjectStoreTypespecSource(base));
    EXPECT_FALSE(WriteObjectStoreTypespecHeader(base));
    EXPECT_FALSE(WriteObjectStoreSchema(base));
    // An assertion, not an expectation, because the lines below index the log and need all three
    // entries.
    ASSERT_EQ(ScriptedResponder::Log().size(), 3u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3207u);
    EXPECT_EQ(ScriptedResponder::Log()[1].helpId, 3208u);
    EXPECT_EQ(ScriptedResponder::Log()[2].helpId, 3209u);
    EXPECT_EQ(ScriptedResponder::Log()[2].text, String("missing/scheme.cpp: ") + LoadResString(1409));
}

}  // namespace
