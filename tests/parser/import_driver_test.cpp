// The import of files: include modes, the order of a run, modules made or
// found for files, re-imports, and the import's own state.
#include "parser/import_progress.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

using Names = std::vector<std::string>;

// Adds the steps these tests share: running an import over files of the test directory, and
// listing the resulting classes. The tests read the order of files off the order of classes, so
// most files declare a class of a different name.
class ImportDriverTest : public ParserTest {
protected:
    // The classes in class-list order.
    Names ClassNames() {
        Names names;
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) names.push_back(cls->GetQualifiedNameText());
        return names;
    }
    // The mode is set on base because ImportFiles takes none, and it stays set for later runs. The
    // names are relative to the test directory and are passed on in the order given; there is no
    // parent window.
    void Import(const Names& files, uint32_t mode) {
        base.importMode = mode;
        std::vector<String> list;
        for (const std::string& file : files) list.push_back(String(Path(file)));
        ImportFiles(base, list, nullptr);
    }
};

TEST_F(ImportDriverTest, IncludeModes) {
    // The files cover the cases the modes differ in: a.cpp includes b.h, c.hpp and c.cpp share a
    // stem, and d.h has no source beside it.
    WriteFile("a.cpp", "#include \"b.h\"\nclass A { };\n");
    WriteFile("b.h", "class B { };\n");
    WriteFile("c.hpp", "class C { };\n");
    WriteFile("c.cpp", "class CSource { };\n");
    WriteFile("d.h", "class D { };\n");

    // Selected only: b.h is read where a.cpp includes it, and once.
    Import({"a.cpp", "b.h"}, SelectedOnly);
    // B comes before A although a.cpp is listed first, because the include is that file's first
    // line. b.h is also listed itself, yet B must not appear a second time.
    EXPECT_EQ(ClassNames(), (Names{"B", "A"}));
    // Emptied between the runs, so that each expectation shows only what its own run has read.
    base.GetClassList().DeleteAll();
    // ... and an include of a file not chosen is not followed.
    Import({"a.cpp"}, SelectedOnly);
    EXPECT_EQ(ClassNames(), (Names{"A"}));
    base.GetClassList().DeleteAll();
    // Execute #include follows it.
    Import({"a.cpp"}, ExecuteIncludes);
    EXPECT_EQ(ClassNames(), (Names{"B", "A"}));
    base.GetClassList().DeleteAll();
    // Import all reads a header's source right after the header.
    Import({"c.hpp", "d.h"}, ImportAll);
    // c.cpp was not in the list; it is found through c.hpp. CSource stands between C and D, so the
    // source is read before the next listed file and not at the end.
    EXPECT_EQ(ClassNames(), (Names{"C", "CSource", "D"}));
}

// Two files of one name in different folders are two modules.
TEST_F(ImportDriverTest, SameNamedFilesInDifferentFolders) {
    WriteFile("one/config.h", "class One { };\n");
    WriteFile("two/config.h", "class Two { };\n");
    Import({"one/config.h", "two/config.h"}, SelectedOnly);
    ASSERT_NE(Class("One"), nullptr);
    ASSERT_NE(Class("Two"), nullptr);
    EXPECT_NE(Class("One")->GetHeaderModule(false), Class("Two")->GetHeaderModule(false));
}

TEST_F(ImportDriverTest, ReimportEmptiesTheModuleFirst) {
    // The note and the helper function give the module elements besides the class. The second
    // version of the file drops both, so anything left of them would come from the first import.
    WriteFile("s.h", "// A note.\nint helper();\nclass S { int a; };\n");
    Import({"s.h"}, SelectedOnly);
    Module* module = Class("S")->GetHeaderModule(false);
    const size_t before = Elements(module).size();
    WriteFile("s.h", "class S { int a; };\n");
    Import({"s.h"}, SelectedOnly);
    // The module must be the same object as before: a second import empties and refills it instead
    // of making another one.
    EXPECT_EQ(Class("S")->GetHeaderModule(false), module);
    EXPECT_LT(Elements(module).size(), before);
    for (const std::string& element : Elements(module)) EXPECT_NE(element.rfind("0:", 0), 0u) << element;
}

TEST_F(ImportDriverTest, IncludeGuardIsTakenOver) {
    WriteFile("g.h", "#ifndef MY_GUARD\n#define MY_GUARD\nclass G { };\n#endif\n");
    Import({"g.h"}, SelectedOnly);
    Module* module = Class("G")->GetHeaderModule(false);
    // The guard's name moves from the #ifndef line into the module's own property. The loop below
    // checks that no element starting with "7:" is left beside it.
    EXPECT_STREQ(module->GetIncludeBlockerName().GetStr(), "MY_GUARD");
    EXPECT_TRUE(module->IsHeader());
    for (const std::string& element : Elements(module)) EXPECT_NE(element.rfind("7:", 0), 0u) << element;
}

TEST_F(ImportDriverTest, NestedIncludeKeepsTheOuterFilesState) {
    // The include stands between a comment target and its comment: the
    // included file's declarations never take the outer file's comment.
    WriteFile("inner.h", "class Inner { };\n//: Not the outer's.\n");
    WriteFile("outer.h", "class Outer { int a;\n#include \"inner.h\"\n};\n");
    Import({"outer.h"}, ExecuteIncludes);
    ASSERT_NE(Class("Outer"), nullptr);
    // Inner is found under its plain name although the include stands in the body of Outer. The
    // included file is read at file level, not as part of the open class.
    ASSERT_NE(Class("Inner"), nullptr);
    EXPECT_STRNE(SlotOf(Class("Outer"), "a")->GetComment().GetStr(), "Not the outer's.");
    EXPECT_NE(Class("Inner")->GetHeaderModule(false), Class("Outer")->GetHeaderModule(false));
}

// The included file deletes the member whose comment the outer file would
// take next: the comment after the include becomes an element of its own.
TEST_F(ImportDriverTest, CommentAfterAnIncludeThatDeletedItsTarget) {
    WriteFile("c.h", "class C {\npublic:\n  static int count;\n  int a;\n};\n");
    Import({"c.h"}, SelectedOnly);
    ASSERT_NE(SlotOf(Class("C"), "count"), nullptr);
    // This version of C lacks count, so reading it removes the slot that the first import made.
    WriteFile("c2.h", "class C {\npublic:\n  int a;\n};\n");
    // The order of the lines matters: the definition makes count the target for a following
    // comment, the include then deletes count, and only after that comes the comment. A target
    // remembered across the include would by then be gone.
    WriteFile("s.cpp", "int C::count = 0;\n#include \"c2.h\"\n//: after the include\nint later;\n");
    Import({"s.cpp"}, ExecuteIncludes);
    EXPECT_EQ(SlotOf(Class("C"), "count"), nullptr);
    Module* source = base.FindModuleByFileName("s.cpp");
    ASSERT_NE(source, nullptr);
    const Names elements = Elements(source);
    // The expected element has the text without the "//:" and the blank after it.
    EXPECT_NE(std::find(elements.begin(), elements.end(), std::to_string(ElementComment) + ":after the include"),
              elements.end())
        << testing::PrintToString(elements);
}

// A module's file found in another directory: the module takes the new
// name, and the directory through which '#include "inc/a.h"' still resolves
// joins the header path.
TEST_F(ImportDriverTest, AMovedModuleFileExtendsTheHeaderPath) {
    WriteFile("inc/a.h", "class A { };\n");
    Import({"inc/a.h"}, SelectedOnly);
    Module* module = base.FindModuleByFileName("inc/a.h");
    ASSERT_NE(module, nullptr);
    // With the old file gone, the module's file can be found only under sub.
    std::filesystem::remove(dir / "inc/a.h");
    WriteFile("sub/inc/a.h", "class A { int x; };\n");
    // Emptied so that the path checked below shows just what the import adds.
    base.SetHeaderPath("");
    Import({"sub/inc/a.h"}, SelectedOnly);
    EXPECT_STREQ(module->GetFileName().GetStr(), "sub/inc/a.h");
    // Taking the old name "inc/a.h" off the end of "sub/inc/a.h" leaves the directory "sub". It is
    // appended after a semicolon even to an empty path, hence ";sub".
    EXPECT_STREQ(base.GetHeaderPath().GetStr(), ";sub");
    // Imported again from there: nothing more to add.
    Import({"sub/inc/a.h"}, SelectedOnly);
    EXPECT_STREQ(base.GetHeaderPath().GetStr(), ";sub");
}

TEST_F(ImportDriverTest, ARunStartsWithoutAnOldStop) {
    WriteFile("x.h", "class X { };\n");
    WriteFile("y.h", "class Y { };\n");
    // Stands for a Stop left over from an earlier run. It is set again before the second run,
    // since both ways of starting an import have to clear it.
    base.stopRequest = 1;
    std::vector<String> list{String(Path("x.h")), String(Path("y.h"))};
    base.importMode = SelectedOnly;
    // The run clears an old Stop first; one pressed during the run ends it.
    ImportFiles(base, list, nullptr);
    EXPECT_NE(Class("X"), nullptr);
    base.GetClassList().DeleteAll();
    base.stopRequest = 1;
    // This form takes a directory and a string of file names. Y before X in the result shows that
    // y.h, the last name, was read first.
    base.RunSourceImport(dir.Str().c_str(), "x.h y.h", nullptr);
    EXPECT_EQ(ClassNames(), (Names{"Y", "X"})) << "a blank-separated list is read from its last file";
}

TEST_F(ImportDriverTest, OrderOfAList) {
    const std::vector<String> sourcesFirst{String("a.cpp"), String("b.h"), String("c.hpp")};
    EXPECT_TRUE(SourcesBeforeHeaders(sourcesFirst));
    EXPECT_FALSE(SourcesBeforeHeaders({String("b.h"), String("a.cpp")}));
    std::vector<std::string> ordered;
    // Only the two groups change places. Within the headers the given order stays, so b.h is still
    // ahead of c.hpp.
    for (const String& file : HeadersFirst(sourcesFirst)) ordered.push_back(file.Std());
    EXPECT_EQ(ordered, (Names{"b.h", "c.hpp", "a.cpp"}));
    // The empty entry and the second "a" are dropped, and each entry kept ends in a semicolon. An
    // empty path stays empty and gets no semicolon.
    EXPECT_EQ(NormaliseIncludePath(String("a;;b;a")).Std(), "a;b;");
    EXPECT_EQ(NormaliseIncludePath(String("")).Std(), "");
}

// Sources chosen before headers: asked whether the headers go first.
TEST_F(ImportDriverTest, SelectionWithSourcesFirstAsksForTheOrder) {
    WriteFile("a.cpp", "class FromSource { };\n");
    WriteFile("b.h", "class FromHeader { };\n");
    ScriptedResponder::Install();
    // Replaces the file selection: the function fills the list and returns 1 to accept it, whereas
    // 0, used further down, means cancelled.
    SetImportFileSelection([&](ObjectBase&, Window*, std::vector<String>& files, const std::vector<String>*) {
        files = {String(Path("a.cpp")), String(Path("b.h"))};
        return 1;
    });
    for (const int answer : {MessageResultYes, MessageResultNo}) {
        base.GetClassList().DeleteAll();
        // Cleared in each pass, so that a log size of 1 means one question per import. The answer
        // is queued beforehand because the question comes up inside the call.
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(answer);
        SelectAndImportSources(base, nullptr, nullptr);
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3148u);
        // Yes moves the header to the front; No keeps the order of the selection, with a.cpp
        // first.
        EXPECT_EQ(ClassNames(), answer == MessageResultYes ? (Names{"FromHeader", "FromSource"})
                                                           : (Names{"FromSource", "FromHeader"}));
    }
    // Cancel in the selection imports nothing.
    SetImportFileSelection([](ObjectBase&, Window*, std::vector<String>&, const std::vector<String>*) { return 0; });
    base.GetClassList().DeleteAll();
    SelectAndImportSources(base, nullptr, nullptr);
    EXPECT_TRUE(ClassNames().empty());
    // The selection and the responder are installed through free functions, not through the
    // fixture, so they are put back here before other tests run.
    SetImportFileSelection(nullptr);
    ScriptedResponder::Uninstall();
}

TEST_F(ImportDriverTest, AChosenFileThatCannotBeOpenedIsReported) {
    ScriptedResponder::Install();
    ScriptedResponder::PushButton(MessageResultOk);
    // Two files are absent, in different roles: missing.h is chosen by the user, while gone.h is
    // only named in an include. Just the first may raise a message.
    WriteFile("here.h", "#include \"gone.h\"\nclass Here { };\n");
    // ExecuteIncludes is needed here, as with SelectedOnly the include of gone.h would not be
    // followed at all.
    Import({"missing.h", "here.h"}, ExecuteIncludes);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u) << "an #include not found is passed over silently";
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3128u);
    EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find("missing.h: "), std::string::npos);
    EXPECT_NE(Class("Here"), nullptr) << "the run goes on with the next file";
    ScriptedResponder::Uninstall();
}

TEST_F(ImportDriverTest, ForwardDeclarationsAndBaseClasses) {
    // AddParsedClass is called directly here, without a file being read, so the current module has
    // to be set by hand. The text of the forward declaration is added to it.
    base.currentModule = ModuleNamed("m", "m.h");
    ModelClass* foo = base.AddParsedClass("Foo", base.GetDefaultClassType(), true, "T", 0, false, 0, "");
    ASSERT_NE(foo, nullptr);
    EXPECT_TRUE(foo->IsLibraryClass());
    const Names elements = Elements(base.currentModule);
    EXPECT_NE(std::find(elements.begin(), elements.end(), "0:template <T> class Foo;"), elements.end());
    ModelClass* derived = base.AddParsedClass("D", base.GetDefaultClassType(), false, "", 1, false, 0, "");
    // The leading "::" is not part of the stored name. Outer is unknown at this point and is made
    // along the way, with a nested-class slot for Inner, and derived ends up with one superclass
    // link.
    ModelClass* inner = base.FindOrCreateQualifiedClass(derived, "::Outer::Inner", false, 1, "");
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(inner->GetQualifiedNameText(), "Outer::Inner");
    ASSERT_NE(Class("Outer"), nullptr);
    EXPECT_EQ(SlotOf(Class("Outer"), "Inner")->GetKind(), SlotNestedClass);
    ASSERT_EQ(derived->GetSuperclassLinks().GetCount(), 1);
}

}  // namespace
}  // namespace testparser

#include "services/busy_indicator.h"
#include "services/modal_tracker.h"

namespace testparser {
namespace {

// Records what the import asks of the window layer, and what holds while the
// parser gives the GUI its turns.
class RecordingHooks : public BusyIndicatorHooks {
public:
    void SetWaitState(bool) override {}
    bool GetWaitState() const override { return false; }
    // A window other than the expected one is recorded as "other", so disabling the wrong window
    // also fails the comparison of the calls.
    void EnableWindow(Window* window, bool enable) override {
        calls.push_back(std::string(enable ? "enable " : "disable ") + (window == expected ? "parent" : "other"));
    }
    void ShowStatusText(const String&) override {}
    void OpenProgressBox(const String&, bool) override {}
    void SetProgressTitle(const String&) override {}
    void SetProgressStatus(const String&) override {}
    void CloseProgressBox() override {}
    void Reschedule() override {
        // Called at each turn the parser gives the GUI. The three checks count separately, so one
        // turn can add up to 3 to unguarded: no modal dialog tracked, the application idle, or the
        // parent window not disabled last.
        ++turns;
        if (!GetModalDialogTracker().IsActive()) ++unguarded;
        if (GetZubApp() && GetZubApp()->IsIdle()) ++unguarded;
        if (calls.empty() || calls.back() != "disable parent") ++unguarded;
    }

    // Has to be set before a run starts, as EnableWindow compares against it.
    Window* expected = nullptr;
    std::vector<std::string> calls;
    int turns = 0;
    int unguarded = 0;
};

TEST_F(ImportDriverTest, TheGuiTakesNoInputWhileARunParses) {
    std::string text;
    // Twenty classes give the parser enough to read that it yields at least once in each run.
    for (int i = 0; i < 20; ++i) text += "class C" + std::to_string(i) + " { int a; int b; };\n";
    WriteFile("many.h", text);
    RecordingHooks hooks;
    // Stands in for a window by its address alone, which is all that the hooks compare. A run that
    // read through this pointer would break the test.
    int parentObject = 0;
    Window* parent = reinterpret_cast<Window*>(&parentObject);
    hooks.expected = parent;
    GetBusyIndicator().SetHooks(&hooks);
    base.importMode = SelectedOnly;
    // Both entry points are run one after the other under the same hooks, because each has to lock
    // and release the parent by itself.
    ImportFiles(base, {String(Path("many.h"))}, parent);
    base.RunSourceImport(dir.Str().c_str(), Path("many.h").c_str(), parent);
    // The hooks are a local object, so they must be taken out before the test returns.
    GetBusyIndicator().SetHooks(nullptr);
    EXPECT_GE(hooks.turns, 2) << "a turn in each run at least";
    EXPECT_EQ(hooks.unguarded, 0);
    // One disable and enable pair for each run, with no overlap. The order shows that the first
    // run gives the window back before the second takes it.
    EXPECT_EQ(hooks.calls, (Names{"disable parent", "enable parent", "disable parent", "enable parent"}));
    // The guards that held during the turns must be released again: no modal state left over, and
    // the application idle.
    EXPECT_FALSE(GetModalDialogTracker().IsActive());
    EXPECT_TRUE(app.IsIdle());
}

}  // namespace
}  // namespace testparser
