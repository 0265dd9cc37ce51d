/*
 * Checks path entries, directory listings and file status on a Unix file system for callers that
 * write DOS-style paths. The first tests work on text alone: separators, drive letters, names and
 * extensions. The later ones build a temporary tree and show that a path is matched to names on
 * disk without regard to case, while the entry keeps the spelling it was given. Some tests change
 * the process's current directory, against which relative entries are then resolved.
 */
#include "platform/tools/direntry.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <utime.h>

namespace {

std::string PathStr(const String& s) { return s.Std(); }

TEST(DirEntryText, SeparatorsDrivesAndTrailingSlashes)
{
    struct Case { const char* in; const char* text; };
    // The drive letter is dropped, backslashes become slashes, and runs of separators shrink to
    // one, which also turns a leading double backslash into a single slash. A trailing separator
    // goes too, except when it is the root itself. A drive with nothing after it becomes the
    // current directory.
    const Case cases[] = {
        {"c:\\zub\\Models\\a.zub", "/zub/Models/a.zub"},
        {"C:/zub//x\\\\y\\", "/zub/x/y"},
        {"d:relative\\file.h", "relative/file.h"},
        {"c:", "."},
        {"c:\\", "/"},
        {"/", "/"},
        {"sub/dir/", "sub/dir"},
        {"\\\\server\\share\\f", "/server/share/f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathStr(DirEntry(c.in).GetText()), c.text) << c.in;
}

TEST(DirEntryText, NameBaseAndExtension)
{
    struct Case { const char* path; const char* name; const char* base; const char* ext; };
    // The split is at the last dot of the last level, so archive.tar.gz has base archive.tar, and
    // the dot in dir.d is ignored. A trailing dot gives an empty extension, and the root has no
    // name at all.
    const Case cases[] = {
        {"/p/model.zub", "model.zub", "model", "zub"},
        {"a\\archive.tar.gz", "archive.tar.gz", "archive.tar", "gz"},
        {"dir.d/noext", "noext", "noext", ""},
        {"dir/file.", "file.", "file", ""},
        {"/", "", "", ""},
    };
    for (const Case& c : cases) {
        DirEntry e(c.path);
        EXPECT_EQ(PathStr(e.GetName()), c.name) << c.path;
        EXPECT_EQ(PathStr(e.GetBase()), c.base) << c.path;
        EXPECT_EQ(PathStr(e.GetExtension()), c.ext) << c.path;
    }
    EXPECT_EQ(PathStr(DirEntry("a/x_y_z").GetExtension('_')), "z");
}

TEST(DirEntryText, ChangeAndCutExtension)
{
    struct Case { const char* path; const char* ext; const char* changed; const char* cut; };
    // An empty new extension takes the dot away as well, which makes the change equal to a cut.
    // Only the last extension is touched: a/b.tar.gz becomes a/b.tar.
    const Case cases[] = {
        {"/p/model.zub", "000", "/p/model.000", "/p/model"},
        {"dir.d/noext", "bak", "dir.d/noext.bak", "dir.d/noext"},   // the directory's dot stays
        {"a/b.tar.gz", "", "a/b.tar", "a/b.tar"},
        {"Model.ZUB", "zdt", "Model.zdt", "Model"},
    };
    for (const Case& c : cases) {
        DirEntry changed(c.path);
        changed.ChangeExtension(c.ext);
        EXPECT_EQ(PathStr(changed.GetText()), c.changed) << c.path;
        DirEntry cut(c.path);
        cut.CutExtension();
        EXPECT_EQ(PathStr(cut.GetText()), c.cut) << c.path;
    }
}

TEST(DirEntryText, ValidPaths)
{
    struct Case { const char* path; bool valid; };
    // Spaces are allowed. Wildcards, the pipe, quotes, control characters such as the tab, and an
    // empty path are refused.
    const Case cases[] = {
        {"c:\\docs\\report.rtf", true}, {"my docs/a b.txt", true}, {"", false},
        {"a*.txt", false}, {"what?", false}, {"a|b", false}, {"x\ty", false}, {"\"q\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirEntry(c.path).IsValid(), c.valid) << c.path;
    // The length of a single level counts too: 256 characters in one name are too many.
    EXPECT_FALSE(DirEntry(("d/" + std::string(256, 'n')).c_str()).IsValid());
}

TEST(DirEntryPaths, GetFullIsAbsoluteAndNormalised)
{
    TempDir tmp;
    tmp.MakeDirs("Work/sub");
    // Relative entries are completed from the process's current directory, so it has to be set
    // before any of the expectations below.
    ASSERT_TRUE(DirEntry(tmp / "Work").SetCWD());
    const std::string work = tmp / "Work";

    EXPECT_EQ(PathStr(DirEntry("x.h").GetFull()), work + "/x.h");
    EXPECT_EQ(PathStr(DirEntry("sub/../y.h").GetFull()), work + "/y.h");
    EXPECT_EQ(PathStr(DirEntry(".\\sub\\").GetFull()), work + "/sub");
    EXPECT_EQ(PathStr(DirEntry(".").GetFull()), work);
    // A parent step at the root stays at the root: /a/../../b gives /b.
    EXPECT_EQ(PathStr(DirEntry("c:\\a\\..\\..\\b").GetFull()), "/b");
    // The style argument makes no difference to the result for these values.
    for (int style : {0, 1, 3, 5, 6})
        EXPECT_EQ(PathStr(DirEntry("sub\\z.cpp").GetFull(style)), work + "/sub/z.cpp") << style;

    EXPECT_EQ(PathStr(DirEntry("a/b/c.h").GetPath().GetText()), "a/b");
    // A bare file name has the current directory as its path, and the parent of an entry in the
    // root is the root, as the next line shows.
    EXPECT_EQ(PathStr(DirEntry("c.h").GetPath().GetFull()), work);
    EXPECT_EQ(PathStr(DirEntry("/c.h").GetPath().GetText()), "/");
    EXPECT_EQ(PathStr(DirEntry::GetCWD().GetFull()), work);
}

TEST(DirEntryPaths, ToRelAgainstCurrentDirectory)
{
    TempDir tmp;
    tmp.MakeDirs("Proj/Src");
    ASSERT_TRUE(DirEntry(tmp / "Proj/Src").SetCWD());
    struct Case { std::string path; const char* rel; };
    // Paths below the current directory lose the common part, and a sibling needs one step up:
    // from Proj/Src to Proj/Inc/c.h is ../Inc/c.h. The directory itself becomes a dot.
    const Case cases[] = {
        {tmp / "Proj/Src/a.cpp", "a.cpp"},
        {tmp / "Proj/Src/deep/b.h", "deep/b.h"},
        {tmp / "Proj/Inc/c.h", "../Inc/c.h"},
        {tmp / "Proj/Src", "."},
        {tmp / "proj/src/lower.h", "lower.h"},     // levels compared without regard to case
        {"/", nullptr},
    };
    for (const Case& c : cases) {
        DirEntry e(c.path.c_str());
        ASSERT_TRUE(e.ToRel());
        // For the root the number of parent steps depends on how deep the temporary directory
        // lies, so that row has no fixed text and is checked only by the round trip below.
        if (c.rel != nullptr) {
            EXPECT_EQ(PathStr(e.GetText()), c.rel) << c.path;
        }
        // Case is ignored because the row with proj/src comes back through the current directory
        // as Proj/Src.
        EXPECT_TRUE(e.GetFull().EqualsIgnoreCase(DirEntry(c.path.c_str()).GetFull())) << c.path;
    }
    // The parent step is resolved in the text alone; no directory a exists here.
    DirEntry abs("a/../b.h");
    ASSERT_TRUE(abs.ToAbs());
    EXPECT_EQ(PathStr(abs.GetText()), tmp / "Proj/Src/b.h");
}

TEST(DirEntryPaths, JoinWithPlusAssign)
{
    // Joining adds the right side below the left one. An absolute right side replaces the left
    // entirely, and a left side that is only a dot leaves no trace in the result.
    DirEntry d("c:\\base\\dir");
    d += DirEntry("sub\\f.h");
    EXPECT_EQ(PathStr(d.GetText()), "/base/dir/sub/f.h");

    DirEntry e("base");
    e += DirEntry("/abs/f.h");
    EXPECT_EQ(PathStr(e.GetText()), "/abs/f.h");

    DirEntry dot(".");
    dot += DirEntry("f.h");
    EXPECT_EQ(PathStr(dot.GetText()), "f.h");
    EXPECT_EQ(PathStr((DirEntry("/") + DirEntry("x")).GetText()), "/x");
}

// A tree whose names on disk are mixed case, addressed in lower case.
class DirEntryResolve : public ::testing::Test {
protected:
    // Runs before each test, so every test gets its own fresh tree and may rename or delete in it.
    void SetUp() override
    {
        tmp.Write("Proj/Include/MyHeader.H", "header");
        tmp.Write("Proj/Src/Main.CPP", "main");
        tmp.MakeDirs("Proj/Empty");
    }
    TempDir tmp;
};

TEST_F(DirEntryResolve, LowerCasedPathFindsMixedCaseFile)
{
    // Two views of one file: the entry goes on showing the lower-case text, while ResolvePath
    // returns the spelling found on disk.
    const std::string lower = tmp / "proj/include/myheader.h";
    DirEntry e(lower.c_str());
    EXPECT_TRUE(e.Exists());
    EXPECT_TRUE(e.IsFile());
    EXPECT_FALSE(e.IsDir());
    EXPECT_EQ(PathStr(e.GetFull()), lower);   // the text keeps the caller's case
    EXPECT_EQ(PathStr(ResolvePath(lower.c_str())), tmp / "Proj/Include/MyHeader.H");
    EXPECT_TRUE(DirEntry((tmp / "PROJ/EMPTY").c_str()).IsDir());

    // backslashes and a drive letter on the same path
    std::string dos = "c:" + tmp / "proj\\src\\main.cpp";
    // The slashes that came from the temporary directory's path are turned as well, so the whole
    // path is in DOS form behind its drive letter.
    std::replace(dos.begin(), dos.end(), '/', '\\');
    EXPECT_TRUE(DirEntry(dos.c_str()).IsFile());

    // a missing level keeps the rest as written after the resolved part
    EXPECT_FALSE(DirEntry((tmp / "proj/nothere/x.h").c_str()).Exists());
    EXPECT_EQ(PathStr(ResolvePath((tmp / "proj/nothere/X.h").c_str())), tmp / "Proj/nothere/X.h");
}

TEST_F(DirEntryResolve, FirstMatchInSortedOrderUnlessExact)
{
    // Needs a case-sensitive file system, since Dup, dUP and dup must exist side by side. In byte
    // order D (0x44) comes before d (0x64), so Dup wins for DUP. An exact spelling beats that
    // order: dup is found although it sorts last.
    tmp.Write("Dup/a", "upper");
    tmp.Write("dUP/a", "mixed");
    EXPECT_EQ(PathStr(ResolvePath((tmp / "DUP/a").c_str())), tmp / "Dup/a");    // "Dup" < "dUP"
    tmp.Write("dup/a", "exact");
    EXPECT_EQ(PathStr(ResolvePath((tmp / "dup/a").c_str())), tmp / "dup/a");
}

TEST_F(DirEntryResolve, KillCopyMoveAndMakeDirThroughResolver)
{
    // The steps build on each other: the copy made first is later moved to moved.cpp, then
    // deleted, then deleted again to see the failure. Zero means success for copying, moving and
    // deleting.
    const std::string src = tmp / "proj/src/main.cpp";
    EXPECT_EQ(DirEntry(src.c_str()).CopyTo(DirEntry((tmp / "proj/empty/copy.cpp").c_str()), CopyAction::CopyFile), 0);
    EXPECT_EQ(tmp.ReadRel("Proj/Empty/copy.cpp"), "main");

    // into an existing directory: same name there
    EXPECT_EQ(DirEntry(src.c_str()).CopyTo(DirEntry((tmp / "proj/include").c_str())), 0);
    // The new file takes its name from the disk, Main.CPP, not from the lower-case spelling of the
    // source entry.
    EXPECT_EQ(tmp.ReadRel("Proj/Include/Main.CPP"), "main");

    // over an existing file, which keeps its name on disk
    EXPECT_EQ(DirEntry(src.c_str()).CopyTo(DirEntry((tmp / "proj/include/MYHEADER.h").c_str())), 0);
    EXPECT_EQ(tmp.ReadRel("Proj/Include/MyHeader.H"), "main");
    EXPECT_FALSE(tmp.Has("Proj/Include/MYHEADER.h"));

    EXPECT_NE(DirEntry((tmp / "missing.txt").c_str()).CopyTo(DirEntry((tmp / "t.txt").c_str())), 0);
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(tmp.Has("t.txt"));
    // onto itself: refused, the file is not emptied
    EXPECT_NE(DirEntry(src.c_str()).CopyTo(DirEntry((tmp / "Proj/Src/Main.CPP").c_str())), 0);
    EXPECT_EQ(tmp.ReadRel("Proj/Src/Main.CPP"), "main");

    EXPECT_EQ(DirEntry((tmp / "proj/empty/copy.cpp").c_str()).MoveTo(DirEntry((tmp / "proj/moved.cpp").c_str())), 0);
    EXPECT_FALSE(tmp.Has("Proj/Empty/copy.cpp"));
    EXPECT_EQ(tmp.ReadRel("Proj/moved.cpp"), "main");

    // Deleting resolves the name as well: MOVED.cpp removes the file stored as moved.cpp.
    EXPECT_EQ(DirEntry((tmp / "proj/MOVED.cpp").c_str()).Kill(), 0);
    EXPECT_FALSE(tmp.Has("Proj/moved.cpp"));
    EXPECT_NE(DirEntry((tmp / "proj/moved.cpp").c_str()).Kill(), 0);

    // new levels are made inside the existing mixed-case ones
    EXPECT_TRUE(DirEntry((tmp / "proj/empty/new/deeper").c_str()).MakeDir());
    EXPECT_TRUE(tmp.Has("Proj/Empty/new/deeper"));
    // Has looks for the exact spelling, so this proves that no second, lower-case tree was started
    // beside Proj.
    EXPECT_FALSE(tmp.Has("proj"));
    EXPECT_TRUE(DirEntry((tmp / "proj/empty/new/deeper").c_str()).MakeDir());   // already there
}

TEST_F(DirEntryResolve, SetCwdResolvesAndRelativeEntriesFollow)
{
    ASSERT_TRUE(DirEntry((tmp / "proj/src").c_str()).SetCWD());
    // The current directory is reported as spelled on disk, because the path is resolved before
    // the change. The relative entry below then starts from Proj/Src.
    EXPECT_EQ(PathStr(DirEntry::GetCWD().GetText()), tmp / "Proj/Src");
    EXPECT_TRUE(DirEntry("..\\include\\myheader.h").IsFile());
    EXPECT_FALSE(DirEntry((tmp / "nowhere").c_str()).SetCWD());
}

TEST_F(DirEntryResolve, FindAlongSearchPath)
{
    tmp.MakeDirs("Proj/Other/myheader.h");   // a directory of that name does not count
    // Entries are separated by semicolons, with blanks around them and an empty last one. The
    // search passes missing, which does not exist, and other, which holds only a directory of that
    // name, and succeeds in include.
    const std::string search = (tmp / "proj/missing") + "; " + (tmp / "proj/other") + " ;" + (tmp / "proj/include") + ";";

    DirEntry found("myheader.h");
    ASSERT_TRUE(found.Find(search.c_str()));
    EXPECT_EQ(PathStr(found.GetText()), tmp / "proj/include/myheader.h");   // as spelled by the caller

    DirEntry sub("src\\main.cpp");
    // The semicolon at the end of the first operand separates the two directories. The entry's own
    // directory part is kept below the one that matches.
    EXPECT_TRUE(sub.Find((tmp / "nothing;") + (tmp / "PROJ")));
    EXPECT_EQ(PathStr(sub.GetText()), tmp / "PROJ/src/main.cpp");

    DirEntry absent("absent.h");
    EXPECT_FALSE(absent.Find(search.c_str()));
    // After a failed search the entry still has its old text.
    EXPECT_EQ(PathStr(absent.GetText()), "absent.h");
    DirEntry empty("myheader.h");
    EXPECT_FALSE(empty.Find(""));

    DirEntry absolute((tmp / "proj/src/main.cpp").c_str());
    // An absolute entry ignores the search list, and the result depends only on whether the file
    // exists, as the next line shows with a missing one.
    EXPECT_TRUE(absolute.Find("/does/not/matter"));
    EXPECT_FALSE(DirEntry((tmp / "proj/src/none.cpp").c_str()).Find((tmp / "proj/src").c_str()));
}

TEST(DirEntryDisk, NamesAreUtf8OnDiskAndWindows1252Inside)
{
    // Inside the program one byte stands for one character: 0xFC is written to disk as C3 BC, and
    // the euro sign 0x80 as E2 82 AC. The next line goes the opposite way.
    EXPECT_EQ(ToDiskName("M\xFCller \x80"), "M\xC3\xBCller \xE2\x82\xAC");
    EXPECT_EQ(PathStr(FromDiskName("M\xC3\xBCller \xE2\x82\xAC")), "M\xFCller \x80");
    EXPECT_EQ(PathStr(FromDiskName("raw\xFC")), "raw\xFC");                 // not UTF-8: bytes kept
    EXPECT_EQ(PathStr(FromDiskName("\xE7\x94\xA8")), "\xE7\x94\xA8");        // no Windows-1252 form

    TempDir tmp;
    tmp.Write("M\xC3\x9CLLER/Datei.txt", "x");     // "MÜLLER" on disk
    const String program = String((tmp.Path() + "/m\xFCller/datei.txt").c_str());   // "müller"
    // Ignoring case covers umlauts too: 0xFC in the path matches the capital 0xDC, which the disk
    // holds as C3 9C.
    EXPECT_TRUE(DirEntry(program).IsFile());
    ASSERT_TRUE(DirEntry(program).GetPath().SetCWD());
    EXPECT_EQ(PathStr(DirEntry::GetCWD().GetName()), "M\xDCLLER");

    tmp.Write("raw\xFC/f", "y");                    // a name that is not UTF-8 still resolves
    EXPECT_TRUE(DirEntry(String((tmp.Path() + "/RAW\xDC/f").c_str())).IsFile());
}

TEST(DirListing, FilesMatchingPatternSortedByName)
{
    TempDir tmp;
    // Three names match. The plain zub has no dot before it, x.zubx has a letter too many, c.txt
    // has another extension, and the directory d.zub made below is not listed because it is not a
    // file.
    for (const char* name : {"b.zub", "A.ZUB", "a2.zub", "c.txt", "zub", "x.zubx"})
        tmp.Write(std::string("Templates/") + name, name);
    tmp.MakeDirs("Templates/d.zub");

    Dir dir(DirEntry((tmp / "templates/*.zub").c_str()));
    ASSERT_EQ(dir.Count(), 3);
    EXPECT_EQ(PathStr(dir.GetName(0)), "A.ZUB");
    EXPECT_EQ(PathStr(dir.GetName(1)), "a2.zub");
    EXPECT_EQ(PathStr(dir.GetName(2)), "b.zub");
    EXPECT_TRUE(dir[2].IsFile());
    EXPECT_EQ(PathStr(dir[2].GetName()), "b.zub");

    // The pattern with a dot also accepts names without one, as in DOS. That gives the six files,
    // zub included, and still not the directory.
    Dir all(DirEntry((tmp / "Templates").c_str()), "*.*");
    EXPECT_EQ(all.Count(), 6);
    Dir none(DirEntry((tmp / "missing").c_str()), "*");
    EXPECT_EQ(none.Count(), 0);
}

TEST(DirListing, WildcardMatching)
{
    struct Case { const char* name; const char* pattern; bool match; };
    // A question mark stands for exactly one character, so ac fails against a?c. A star stands for
    // any run, including none, which is why it matches the empty name.
    const Case cases[] = {
        {"model.zub", "*.zub", true}, {"MODEL.ZUB", "*.zub", true}, {"model.zubx", "*.zub", false},
        {"noext", "*.*", true}, {"a.b.c", "*.c", true}, {"abc", "a?c", true}, {"ac", "a?c", false},
        {"abXcd", "a*c*d", true}, {"abXce", "a*c*d", false}, {"", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dir::MatchesWildcard(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(FileStatus, SizeTimeAndKind)
{
    TempDir tmp;
    tmp.Write("Data/File.bin", std::string(1234, 'x'));
    // Both the access and the modification time are set to a known value, so the expectation below
    // does not depend on when the test runs.
    struct utimbuf times{1000000000, 1000000000};
    ASSERT_EQ(::utime((tmp / "Data/File.bin").c_str(), &times), 0);

    FileStat file(DirEntry((tmp / "data/file.bin").c_str()));
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.GetSize(), 1234u);
    EXPECT_EQ(file.GetModTime(), 1000000000);
    EXPECT_TRUE(file.IsKind(FileKindFile));
    EXPECT_FALSE(file.IsKind(FileKindDir));

    FileStat dir(DirEntry((tmp / "DATA").c_str()));
    EXPECT_TRUE(dir.IsKind(FileKindDir));
    FileStat none;
    EXPECT_FALSE(none.Update(DirEntry((tmp / "none").c_str())));
    EXPECT_FALSE(none.Exists());
    // A failed update leaves the time at 0, so callers have to ask Exists before they take it for
    // a real date.
    EXPECT_EQ(none.GetModTime(), 0);

    // The file and several levels above it do not exist, and the question is answered all the
    // same.
    EXPECT_EQ(FileStat::GetFileSystemKind(DirEntry((tmp / "data/not/yet/there.htm").c_str())), FileSystemLongNames);
}

} // namespace
