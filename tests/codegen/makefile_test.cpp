// The include dependency scan, the makefile and the linker response file.
#include "codegen/makefile_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "codegen/include_scan.h"
#include "model/container_class.h"
#include "platform/tools/direntry.h"
#include "platform/tools/scripted_responder.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/codegen/codegen_fixture.h"

namespace {

namespace fs = std::filesystem;
using testcodegen::CodegenTest;

// The scan is given bare names such as "a.cpp", so the fixture makes the test folder the current
// directory and puts the old one back at the end. Scan() leaves the search path empty and angle
// includes off unless told otherwise.
class IncludeScanTest : public CodegenTest {
protected:
    IncludeScanTest() {
        previous_ = DirEntry::GetCWD();
        DirEntry(String(dir.Str())).SetCWD();
    }
    // The derived destructor runs before the base class's members go, so the process has left the
    // test folder by the time they are destroyed.
    ~IncludeScanTest() override { previous_.SetCWD(); }
    void File(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        testsupport::WriteFileBytes(dir / name, text);
    }
    static std::string Scan(const char* source, const std::string& path = "", bool angle = false) {
        return ScanIncludeDependencies(String(source), String(path), angle);
    }

private:
    DirEntry previous_;
};

// The walk goes into a file as soon as it is named: a.cpp names x.h, x.h names y.h, and y.h names
// x.h again, which ends there, then missing.h. Next z.h adds inc/found.h, which was never written
// and is listed as it stands, and deep.h, found as lib/Deep.h since the search ignores letter
// case. <stdio.h> is skipped and the source itself ends the line.
TEST_F(IncludeScanTest, DependencyLines) {
    File("a.cpp", "#include \"x.h\"\n  #include\t\t\"z.h\" // after\r\n#include <stdio.h>\n#include\"y.h\"\n");
    File("x.h", "/*\n#include \"y.h\"\n*/\n#if 0\n# include \"w.h\"\n#endif\n");
    File("y.h", "#include \"x.h\"\n#include \"missing.h\"\n");
    File("z.h", "#include \"x.h\"\n#include \"inc/found.h\"\n#include \"deep.h\"\n");
    File("lib/Deep.h", "");
    File("plain.cpp", "int main() {}\n");
    // Comments count, "# include" does not, a cycle ends, repeats are listed once,
    // a missing file is listed as written, the search path finds files.
    EXPECT_EQ(Scan("a.cpp", dir.Str() + "/lib"),
              "a.obj : x.h y.h missing.h z.h inc/found.h " + dir.Str() + "/lib/Deep.h a.cpp");
    EXPECT_EQ(Scan("plain.cpp"), "plain.obj : plain.cpp");
    EXPECT_EQ(Scan("gone.cpp"), "gone.obj : gone.cpp");
    // Angle includes when asked.
    File("b.cpp", "#include <sys.h>\n");
    File("sys/sys.h", "");
    EXPECT_EQ(Scan("b.cpp", dir.Str() + "/sys", true), "b.obj : " + dir.Str() + "/sys/sys.h b.cpp");
    // Names that make would read otherwise.
    File("c d.cpp", "#include \"cost$.h\"\n");
    // A blank takes a backslash, in the target too, and a dollar sign is doubled.
    EXPECT_EQ(Scan("c d.cpp"), "c\\ d.obj : cost$$.h c\\ d.cpp");
}

TEST_F(IncludeScanTest, AStopEndsTheReading) {
    File("a.cpp", "#include \"x.h\"\n");
    File("x.h", "#include \"y.h\"\n");
    // The byte is already set when the scan starts, so a.cpp is not searched and x.h does not
    // appear; the source is still listed.
    const uint8_t stop = 1;
    EXPECT_EQ(ScanIncludeDependencies(String("a.cpp"), String(""), false, &stop), "a.obj : a.cpp");
}

class MakefileTest : public CodegenTest {
protected:
    // Of the four modules made here two get a compile rule: shapes.hpp is a header and lib.cpp a
    // library, so neither has an object file in the expected texts. main.cpp includes <stdio.h> to
    // show that the makefile's scan leaves angle includes out.
    MakefileTest() {
        base.SetCompilerName("bcc");
        base.SetCompilerOptions("-ml -v");
        base.SetLinkerName("tlink");
        base.SetLinkerOptions("/v");
        base.SetMapFileName("main.map");
        base.SetDefFileName("main.def");
        Module* header = NewModule("shapes", "shapes.hpp", true);
        NewClass("Shape")->MoveDeclaration(header);
        NewModule("shapes source", "shapes.cpp", false);
        NewModule("main", "main.cpp", false);
        Module* library = NewModule("lib", "lib.cpp", false);
        library->SetLibrary(true);
        testsupport::WriteFileBytes(dir / "shapes.cpp", "#include \"shapes.hpp\"\n");
        testsupport::WriteFileBytes(dir / "shapes.hpp", "");
        testsupport::WriteFileBytes(dir / "main.cpp", "#include \"shapes.hpp\"\n#include <stdio.h>\n");
    }
    // Object and source names are relative here, while LinkRule() expects the object files with
    // their full path. Each prerequisite list ends with the source, after the headers it includes.
    std::string Rules() const {
        const std::string d = dir.Str();
        return "shapes.obj : shapes.hpp shapes.cpp\r\n\t$(CC) $(CFLAGS) -oshapes.obj shapes.cpp\r\n\r\n"
               "main.obj : shapes.hpp main.cpp\r\n\t$(CC) $(CFLAGS) -omain.obj main.cpp\r\n\r\n";
    }
    std::string LinkRule() const {
        const std::string d = dir.Str();
        return "main.exe: " + d + "/shapes.obj " + d + "/main.obj\r\n\ttlink @makefile.lnk\r\n";
    }
    // Objects are joined by '+' at the line end, with none after the last. Then come the program,
    // the map file with the linker options, the libraries and the definition file. An empty
    // library list keeps its line, so the definition file stays in its place.
    std::string Response(const std::string& libraries) const {
        const std::string d = dir.Str();
        return d + "/shapes.obj+\r\n" + d + "/main.obj\r\nmain.exe\r\nmain.map /v\r\n" + libraries + "\r\nmain.def\r\n";
    }
};

// No default.mtp is written here, so the output is the two variables, the compile rules and the
// link rule, in that order.
TEST_F(MakefileTest, WithoutSchemeTheRulesFollowTheVariables) {
    ASSERT_TRUE(GenerateMakefile(base, nullptr));
    EXPECT_EQ(FileBytes("makefile"), "CC=bcc\r\nCFLAGS=-ml -v\r\n\r\n" + Rules() + LinkRule());
    EXPECT_EQ(FileBytes("makefile.lnk"), Response(""));
    EXPECT_EQ(GetBusyIndicator().IsBusy(), false);
}

TEST_F(MakefileTest, SchemeMarkersAreReplacedWhereverTheyStand) {
    const std::string longLine(600, 'x');
    // A marker at the start of a line replaces the whole line, so ": the rules" is gone.
    // @@LinkRules counts twice, also on a last line without a line break, and the 600 characters
    // come through in one piece.
    testsupport::WriteFileBytes(dir / "default.mtp", "# scheme\r\n@@CompileRules: the rules\r\n" + longLine +
                                                         "\r\n@@LinkRules\r\nall: main.exe\r\n@@LinkRules");
    ASSERT_TRUE(GenerateMakefile(base, nullptr));
    EXPECT_EQ(FileBytes("makefile"), "CC=bcc\r\nCFLAGS=-ml -v\r\n\r\n# scheme\r\n" + Rules() + longLine + "\r\n" +
                                         LinkRule() + "all: main.exe\r\n" + LinkRule());
}

TEST_F(MakefileTest, LibraryLineAndSingleObject) {
    struct Case {
        bool containers;
        const char* libraries;
        std::string line;
    } cases[] = {
        {false, "", ""},
        {false, "cl.lib", "cl.lib"},
        {true, "", "liste.lib"},
        {true, "cl.lib+ole.lib", "liste.lib+cl.lib+ole.lib"},
    };
    ModelClass* shape = base.FindClass("Shape");
    Slot* points = NewSlot(shape, SlotInteger, "points");
    for (const Case& c : cases) {
        // A cardinality of "m" makes the model need the container library, and liste.lib then goes
        // ahead of the user's libraries, joined by '+'. With "1" the line holds the user's
        // libraries alone.
        points->SetMaxCardinality(c.containers ? "m" : "1");
        base.SetLibraries(c.libraries);
        std::string text;
        WriteResponseFile(base, text);
        EXPECT_EQ(text, Response(c.line)) << c.libraries;
    }
    base.FindModule("main")->SetLibrary(true);
    std::string text;
    WriteResponseFile(base, text);
    // Only the first line is compared: with main a library, one object is left and takes no '+'.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), dir.Str() + "/shapes.obj\r\n");
}

TEST_F(MakefileTest, PathStyleFiveAndStop) {
    // Style five ends the lines with a bare line feed in both files; passing nullptr later goes
    // back to the default.
    SetPathStyleSource([] { return 5; });
    ASSERT_TRUE(GenerateMakefile(base, nullptr));
    EXPECT_EQ(FileBytes("makefile").find('\r'), std::string::npos);
    EXPECT_EQ(FileBytes("makefile.lnk").find('\r'), std::string::npos);
    SetPathStyleSource(nullptr);

    // Stop in the progress box at the first look at the events: the rule being
    // written ends without dependencies, the others are left out, the link
    // rule and the response file are written.
    struct StopAtOnce : BusyIndicatorHooks {
        void SetWaitState(bool) override {}
        bool GetWaitState() const override { return false; }
        void EnableWindow(Window*, bool) override {}
        void ShowStatusText(const String&) override {}
        void OpenProgressBox(const String&, bool) override {}
        void SetProgressTitle(const String&) override {}
        void SetProgressStatus(const String&) override {}
        void CloseProgressBox() override {}
        // The one hook that acts: it is called while the rules are being written, and Abort()
        // stands for the user pressing stop.
        void Reschedule() override { GetBusyIndicator().Abort(); }
    } stop;
    GetBusyIndicator().SetHooks(&stop);
    // Being stopped is not a failure: the result is still true and the files are completed with
    // what there is.
    EXPECT_TRUE(GenerateMakefile(base, nullptr));
    // stop is a local object, so the indicator must let go of it before the test returns.
    GetBusyIndicator().SetHooks(nullptr);
    EXPECT_EQ(FileBytes("makefile"), "CC=bcc\r\nCFLAGS=-ml -v\r\n\r\nshapes.obj : shapes.cpp\r\n"
                                     "\t$(CC) $(CFLAGS) -oshapes.obj shapes.cpp\r\n\r\n" + LinkRule());
    EXPECT_EQ(FileBytes("makefile.lnk"), Response(""));
}

TEST_F(MakefileTest, ValuesThatWouldAddLinesAreRefused) {
    ScopedResponder responder;
    testsupport::WriteFileBytes(dir / "makefile", "old");
    struct Case {
        void (*set)(ObjectBase&, const char*);
        const char* setting;
    } cases[] = {
        {[](ObjectBase& b, const char* v) { b.SetCompilerName(v); }, "Compilername"},
        {[](ObjectBase& b, const char* v) { b.SetCompilerOptions(v); }, "Compiler options"},
        {[](ObjectBase& b, const char* v) { b.SetLinkerOptions(v); }, "Linker options"},
        {[](ObjectBase& b, const char* v) { b.SetLibraries(v); }, "Libraries"},
        {[](ObjectBase& b, const char* v) { b.SetExeFileName(v); }, ".EXE filename"},
    };
    for (const Case& c : cases) {
        // A new object base for each setting, so that the one bad value is the only reason to
        // refuse and the message must name that setting.
        ObjectBase fresh;
        fresh.SetDirectory(dir.Str().c_str());
        // Pasted into the makefile as it is, this value would end its line and add a target with a
        // command of its own.
        c.set(fresh, "x\nall:\r\n\trm -rf /");
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(GenerateMakefile(fresh, nullptr));
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(), std::string(c.setting) + ": " + LoadResString(1424).Std());
    }
    Module* odd = NewModule("odd", "odd\nname.cpp", false);
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(GenerateMakefile(base, nullptr));
    EXPECT_EQ(ScriptedResponder::Log()[0].text, String("odd: ") + LoadResString(1424));
    EXPECT_EQ(FileBytes("makefile"), "old");
    // While odd exists the run is refused, so it goes before the run that must succeed.
    delete odd;

    // File names are escaped for make.
    base.FindModule("main")->SetFileName("my prog$.cpp");
    base.SetExeFileName("my prog.exe");
    ASSERT_TRUE(GenerateMakefile(base, nullptr));
    const std::string made = FileBytes("makefile");
    // Two kinds of escaping meet here: in the rule line make needs a backslash before the blank,
    // in the command the shell needs quotes. The dollar sign is doubled in both, because make
    // expands commands too.
    EXPECT_NE(made.find("my\\ prog$$.obj : my\\ prog$$.cpp\r\n\t$(CC) $(CFLAGS) -o'my prog$$.obj' 'my prog$$.cpp'\r\n"),
              std::string::npos);
    EXPECT_NE(made.find("my\\ prog.exe: "), std::string::npos);
}

TEST_F(MakefileTest, MissingNameAndFilesThatCannotBeCreated) {
    ScopedResponder responder;
    base.SetMakefileName("");
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(GenerateMakefile(base, nullptr));
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1413));
    EXPECT_EQ(ScriptedResponder::Log().back().helpId, 3122u);

    base.SetMakefileName("missing/makefile");
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(GenerateMakefile(base, nullptr));
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1001));
    EXPECT_EQ(ScriptedResponder::Log().back().helpId, 3123u);
    // The indicator must be released on the failing way out too.
    EXPECT_FALSE(GetBusyIndicator().IsBusy());
}

TEST_F(MakefileTest, GnuMakeReadsTheCompileRules) {
    testsupport::WriteFileBytes(dir / "default.mtp", "@@CompileRules\n@@LinkRules\n");
    // The name only marks the compiler in the printed command; with -n make shows these commands
    // and runs none.
    base.SetCompilerName("true");
    SetPathStyleSource([] { return 5; });
    ASSERT_TRUE(GenerateMakefile(base, nullptr));
    SetPathStyleSource(nullptr);
    const std::string command =
        "make -n --no-print-directory -C '" + dir.Str() + "' -f makefile shapes.obj main.obj 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_EQ(output, "true -ml -v -oshapes.obj shapes.cpp\ntrue -ml -v -omain.obj main.cpp\n");
}

}  // namespace

namespace {

// Gives back everything the command prints and puts pclose's result in status, or -1 when the
// command could not be started, so a check for 0 covers both.
std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    status = pclose(pipe);
    return output;
}

}  // namespace

// Included file names with make's special characters: each is one
// prerequisite, found under its own name; names make cannot express are
// refused and the makefile keeps its contents.
TEST_F(MakefileTest, IncludedNamesAreEscapedOrRefused) {
    ScopedResponder responder;
    testsupport::WriteFileBytes(dir / "default.mtp", "@@CompileRules\n@@LinkRules\n");
    base.SetCompilerName("true");
    SetPathStyleSource([] { return 5; });
    // A header is made under each of these names, so make finds a prerequisite only if the
    // escaping gives back the exact name; a wrong one leaves it without a file or a rule.
    const char* const written[] = {"my dir/a b.h", "pct%1.h", "cost$x.h", "hash#1.h", "colon:1.h",
                                   "tab\t1.h",     "star*.h", "what?.h",  "br[a].h"};
    std::string includes;
    for (const char* name : written) {
        fs::create_directories((dir / name).parent_path());
        testsupport::WriteFileBytes(dir / name, "");
        includes += std::string("#include \"") + name + "\"\n";
    }
    // A file that a wildcard or a split name would name instead.
    testsupport::WriteFileBytes(dir / "starX.h", "");
    testsupport::WriteFileBytes(dir / "main.cpp", includes);
    testsupport::WriteFileBytes(dir / "shapes.cpp", "");
    ASSERT_TRUE(GenerateMakefile(base, nullptr));
    int status = 0;
    // -p prints make's own table of rules, which shows the names after make has taken the escapes
    // away.
    const std::string output = RunCommand(
        "make -n -p --no-print-directory -C '" + dir.Str() + "' -f makefile main.obj 2>&1", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("true -ml -v -omain.obj main.cpp\n"), std::string::npos) << output;
    // make found every prerequisite as a file (it stops at one it cannot
    // make), and its own listing of the rule names each as written.
    const size_t rule = output.find("\nmain.obj:");
    ASSERT_NE(rule, std::string::npos) << output;
    const std::string line = output.substr(rule + 1, output.find('\n', rule + 1) - rule - 1);
    // The blanks on both sides keep one name from matching inside another. The one behind is there
    // even for the last header, since main.cpp ends the list.
    for (const char* name : written) EXPECT_NE(line.find(std::string(" ") + name + " "), std::string::npos) << name;
    // starX.h fits the pattern star*.h, so it would turn up here if the star reached make as a
    // wildcard.
    EXPECT_EQ(line.find("starX.h"), std::string::npos) << line;

    const std::string before = FileBytes("makefile");
    for (const char* name : {"x;echo X.h", "v=w.h", "or|else.h", "back\\slash.h"}) {
        SCOPED_TRACE(name);
        // The file exists, so the refusal comes from its name and not from a missing header.
        testsupport::WriteFileBytes(dir / name, "");
        testsupport::WriteFileBytes(dir / "main.cpp", std::string("#include \"") + name + "\"\n");
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(GenerateMakefile(base, nullptr));
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(), std::string(name) + ": " + LoadResString(1447).Std());
        EXPECT_EQ(FileBytes("makefile"), before);
    }
    // A module's own name and the program's name are checked the same way.
    // A name with a line break is refused as a setting is (text 1424).
    const std::pair<const char*, long> refusedNames[] = {
        {"main;rm.cpp", 1447}, {"main\nall:\n\techo X\n.cpp", 1424}, {"main\r.cpp", 1424}};
    for (const auto& [name, text] : refusedNames) {
        SCOPED_TRACE(name);
        base.FindModule("main")->SetFileName(name);
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(GenerateMakefile(base, nullptr));
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find(LoadResString(text).Std()), std::string::npos)
            << ScriptedResponder::Log()[0].text.Std();
    }
    base.FindModule("main")->SetFileName("main.cpp");
    base.SetExeFileName("a=b.exe");
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(GenerateMakefile(base, nullptr));
    EXPECT_EQ(FileBytes("makefile"), before);
    SetPathStyleSource(nullptr);
}
