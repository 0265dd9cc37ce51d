/*
 * Checks the reading and rewriting of INI files through Config. An object loads its file, works on
 * the group chosen with SetGroup, and writes changes back on Flush or on destruction; many tests
 * therefore put it in an inner scope and inspect the file after that scope ends. Lines Config does
 * not understand survive a rewrite, and a file without changes is left as it was. Bare file names
 * go to a settings directory found through environment variables, which EnvScope sets and
 * restores.
 */
#include "platform/tools/config.h"

#include "platform/tools/file_stream.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// Turns a String into a std::string, which compares with literals and prints readably in a failed
// check.
std::string Str(const String& s) { return s.Std(); }

// Sets an environment variable for one scope.
class EnvScope {
public:
    EnvScope(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is removed again and not left
    // as an empty one.
    ~EnvScope()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
private:
    // Only the pointer is kept, so the name must outlive the scope; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class ConfigTest : public ::testing::Test {
protected:
    // The result has a directory part, so Config takes it as a path and does not look in the
    // settings directory.
    String PathOf(const std::string& rel) const { return String((tmp / rel).c_str()); }
    TempDir tmp;
};

TEST_F(ConfigTest, GroupsAndKeysInFileOrderAndByPosition)
{
    tmp.Write("a.ini", "[History]\nMaxHistoryCount=4\nHistory0=/x/b.zub\nHistory1=/x/a.zub\n"
                       "[Speed Bar]\nShowSeconds=1\n[objectbase template]\ndefault=<none>\n");
    Config c(PathOf("a.ini"));
    ASSERT_EQ(c.GetGroupCount(), 3);
    EXPECT_EQ(Str(c.GetGroupName(0)), "History");
    EXPECT_EQ(Str(c.GetGroupName(1)), "Speed Bar");
    EXPECT_EQ(Str(c.GetGroupName(2)), "objectbase template");
    // An index past the end gives an empty name, as does reading a key past the end below.
    EXPECT_EQ(Str(c.GetGroupName(3)), "");

    c.SetGroup("History");
    ASSERT_EQ(c.GetKeyCount(), 3);
    EXPECT_EQ(Str(c.GetKeyName(1)), "History0");
    // The cast picks the overload that reads by position and not by name.
    EXPECT_EQ(Str(c.ReadKey(uint16_t(1))), "/x/b.zub");
    EXPECT_EQ(Str(c.ReadKey(uint16_t(2))), "/x/a.zub");
    EXPECT_EQ(Str(c.ReadKey(uint16_t(3))), "");

    // a new key goes to the end of its group, a new group to the end of the file
    c.WriteKey("History2", "/x/c.zub");
    c.SetGroup("New Group");
    // Choosing a group does not create it; the first WriteKey does.
    EXPECT_EQ(c.GetKeyCount(), 0);
    c.WriteKey("K", "v");
    c.SetGroup("History");
    EXPECT_EQ(Str(c.GetKeyName(3)), "History2");
    ASSERT_TRUE(c.Flush());
    // The file was read with LF and is written with CRLF throughout. A blank line is put before
    // the new group, but none is added between the groups already there.
    EXPECT_EQ(tmp.ReadRel("a.ini"),
              "[History]\r\nMaxHistoryCount=4\r\nHistory0=/x/b.zub\r\nHistory1=/x/a.zub\r\nHistory2=/x/c.zub\r\n"
              "[Speed Bar]\r\nShowSeconds=1\r\n[objectbase template]\r\ndefault=<none>\r\n\r\n[New Group]\r\nK=v\r\n");
}

TEST_F(ConfigTest, ValuesAreNeverTrimmed)
{
    // Values that a trimming or comment-aware reader would damage: blanks at the ends, equals
    // signs, an empty value, and text that looks like a comment or a group header.
    const char* values[] = {"  leading", "trailing  ", "a=b==c", "", " = ", "\t tab \t", ";not a comment", "[x]"};
    {
        Config c(PathOf("v.ini"));
        c.SetGroup("Values");
        for (size_t i = 0; i < std::size(values); ++i)
            c.WriteKey(String(static_cast<long>(i)), values[i]);
    }
    // The first object has gone out of scope and written the file, so this one reads the values
    // back from disk.
    Config again(PathOf("v.ini"));
    again.SetGroup("Values");
    ASSERT_EQ(again.GetKeyCount(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Str(again.ReadKey(String(static_cast<long>(i)))), values[i]) << i;

    tmp.Write("raw.ini", "[G]\nKey=  two blanks  \nEq==x=\n");
    Config raw(PathOf("raw.ini"));
    raw.SetGroup("G");
    EXPECT_EQ(Str(raw.ReadKey("Key")), "  two blanks  ");
    // The name ends at the first equals sign and the rest of the line is the value: Eq==x= splits
    // into Eq and =x=.
    EXPECT_EQ(Str(raw.ReadKey("Eq")), "=x=");
}

TEST_F(ConfigTest, NamesMatchWithoutCaseAndKeepFirstSpelling)
{
    tmp.Write("c.ini", "[Speed Bar]\nShowSeconds=1\n");
    {
        Config c(PathOf("c.ini"));
        c.SetGroup("SPEED bar");
        EXPECT_TRUE(c.HasGroup("speed BAR"));
        EXPECT_EQ(Str(c.ReadKey("showseconds")), "1");
        // Changes the value but keeps the spelling from the file, so the line becomes
        // ShowSeconds=0.
        c.WriteKey("SHOWSECONDS", "0");
        c.SetGroup("MDIWinSizes");
        c.WriteKey("ZubWinDX", "300");
        c.SetGroup("mdiwinsizes");
        // The same holds for names not yet written: the group and key keep the spelling of their
        // first use, and 310 replaces 300.
        c.WriteKey("zubwindx", "310");
    }
    EXPECT_EQ(tmp.ReadRel("c.ini"), "[Speed Bar]\r\nShowSeconds=0\r\n\r\n[MDIWinSizes]\r\nZubWinDX=310\r\n");
}

TEST_F(ConfigTest, AbsentKeysAndDefaults)
{
    Config c(PathOf("none.ini"));
    c.SetGroup("Editor");
    EXPECT_EQ(Str(c.ReadKey("EnableWordWrap")), "");
    EXPECT_EQ(Str(c.ReadKey("EnableWordWrap", "1")), "1");
    // Neither choosing the group nor reading with a default stores anything, so the object stays
    // unmodified.
    EXPECT_FALSE(c.HasGroup("Editor"));
    EXPECT_FALSE(c.IsModified());
}

TEST_F(ConfigTest, DeleteGroupRemovesHeaderAndKeys)
{
    tmp.Write("d.ini", "[A]\na=1\n[U.Windows]\nCount=2\nW0=x\n; note\n[B]\nb=2\n");
    {
        Config c(PathOf("d.ini"));
        c.DeleteGroup("u.windows");
        EXPECT_FALSE(c.HasGroup("U.Windows"));
        EXPECT_EQ(c.GetGroupCount(), 2);
        c.SetGroup("U.Windows");
        EXPECT_EQ(Str(c.ReadKey("Count")), "");
        EXPECT_EQ(c.GetKeyCount(), 0);
        // Deleting a group that does not exist has no effect.
        c.DeleteGroup("NotThere");
    }
    // The comment line went too, because it stood between the deleted header and the next one.
    EXPECT_EQ(tmp.ReadRel("d.ini"), "[A]\r\na=1\r\n[B]\r\nb=2\r\n");

    // deleting and writing again (as string lists are rewritten) puts it at the end
    {
        Config c(PathOf("d.ini"));
        // Deleting and writing a group again loses its old place, so A ends up after B.
        c.DeleteGroup("A");
        c.SetGroup("A");
        c.WriteKey("0", "first");
        c.WriteKey("1", "second");
    }
    EXPECT_EQ(tmp.ReadRel("d.ini"), "[B]\r\nb=2\r\n\r\n[A]\r\n0=first\r\n1=second\r\n");
}

TEST_F(ConfigTest, ReadingOnlyWritesNothing)
{
    // None of these directories exists yet.
    const std::string dir = tmp / "settings/not/yet";
    EnvScope env("ZUB_SETTINGS_DIR", dir);
    {
        Config c("zub.ini");
        EXPECT_EQ(Str(c.GetPathName()), dir + "/zub.ini");
        c.SetGroup("App");
        c.ReadKey("AppFontName");
        c.WriteKey("Unused", "x");
        c.DeleteKey("Unused");       // changed back, but changed: written
    }
    // The missing directories were created along with the file, although the file has no key left
    // to hold.
    EXPECT_TRUE(tmp.Has("settings/not/yet/zub.ini"));

    {
        Config reader(PathOf("missing/x.ini"));
        reader.SetGroup("G");
        reader.ReadKey("K");
        // With nothing to write, Flush succeeds without creating the directory or the file.
        EXPECT_TRUE(reader.Flush());
    }
    EXPECT_FALSE(tmp.Has("missing"));

    // an unchanged file keeps its LF line ends: it was not rewritten
    tmp.Write("lf.ini", "[G]\nK=v\n");
    {
        Config same(PathOf("lf.ini"));
        same.SetGroup("G");
        // Writing the value already there is no change, so the object stays unmodified and the
        // file is not rewritten.
        same.WriteKey("K", "v");
        EXPECT_FALSE(same.IsModified());
    }
    EXPECT_EQ(tmp.ReadRel("lf.ini"), "[G]\nK=v\n");
}

TEST_F(ConfigTest, LineEndsAndUnknownLinesKept)
{
    // Mixes LF and CRLF, leaves the last line without an end, and has lines that are neither a key
    // nor a proper header.
    tmp.Write("m.ini", "; settings\n\njunk line without equals\n[G]\r\nA = spaced \r\n# hash=kept as key\nB=2\n"
                       "[Broken\n[H] trailing\nh=1");
    {
        Config c(PathOf("m.ini"));
        c.SetGroup("G");
        // Blanks around the name are dropped, so "A " is found as A, while the value keeps its
        // blanks on both sides.
        EXPECT_EQ(Str(c.ReadKey("A")), " spaced ");
        EXPECT_EQ(Str(c.ReadKey("# hash")), "kept as key");
        c.SetGroup("H");
        EXPECT_EQ(Str(c.ReadKey("h")), "1");
        // G and H. "[Broken" lacks its closing bracket and is kept as an ordinary line, while "[H]
        // trailing" counts as a header despite the text after it.
        EXPECT_EQ(c.GetGroupCount(), 2);
        c.SetGroup("G");
        c.WriteKey("B", "3");
    }
    // One changed value rewrites the file: the unknown lines stay in place, and every line now
    // ends in CRLF, the last one included.
    EXPECT_EQ(tmp.ReadRel("m.ini"), "; settings\r\n\r\njunk line without equals\r\n[G]\r\nA = spaced \r\n"
                                     "# hash=kept as key\r\nB=3\r\n[Broken\r\n[H] trailing\r\nh=1\r\n");
}

TEST_F(ConfigTest, DuplicatesFirstKeyWinsAndGroupsJoin)
{
    tmp.Write("dup.ini", "[G]\nK=first\nK=second\n[Other]\no=1\n[g]\nL=later\n");
    Config c(PathOf("dup.ini"));
    c.SetGroup("G");
    EXPECT_EQ(Str(c.ReadKey("k")), "first");
    // [G] and [g] are one group spread over two places, so L is found here and the group count is
    // 2.
    EXPECT_EQ(Str(c.ReadKey("L")), "later");
    EXPECT_EQ(c.GetGroupCount(), 2);
    // Changes the first of the two K lines; the second keeps its value and is still reachable by
    // position.
    c.WriteKey("K", "new");
    EXPECT_EQ(Str(c.ReadKey(uint16_t(0))), "new");
    EXPECT_EQ(Str(c.ReadKey(uint16_t(1))), "second");
    // Removes both K lines. Removing just the first would make "second" show up as the value; L is
    // the one key left.
    c.DeleteKey("K");
    EXPECT_EQ(Str(c.ReadKey("K")), "");
    EXPECT_EQ(c.GetKeyCount(), 1);
}

TEST_F(ConfigTest, LineBreaksCannotSplitALine)
{
    {
        Config c(PathOf("n.ini"));
        c.SetGroup("G");
        c.WriteKey("K", "a\r\n[Evil]\nX=1");
    }
    Config c(PathOf("n.ini"));
    EXPECT_FALSE(c.HasGroup("Evil"));
    c.SetGroup("G");
    // CR and LF become one blank each: two after the a, one before the X. The text stays on its
    // line and starts no group.
    EXPECT_EQ(Str(c.ReadKey("K")), "a  [Evil] X=1");
}

TEST_F(ConfigTest, SeveralObjectsAndSharedFiles)
{
    auto a = std::make_unique<Config>(PathOf("one.ini"));
    auto b = std::make_unique<Config>(PathOf("two.ini"));
    a->SetGroup("G");
    b->SetGroup("G");
    a->WriteKey("K", "from a");
    b->WriteKey("K", "from b");
    ASSERT_TRUE(a->Flush());
    // Reads what a has flushed while a still exists; b has not been flushed and is written when it
    // is destroyed.
    Config seen(PathOf("one.ini"));      // a later object sees what was flushed
    seen.SetGroup("G");
    EXPECT_EQ(Str(seen.ReadKey("K")), "from a");
    a.reset();
    b.reset();
    EXPECT_EQ(tmp.ReadRel("two.ini"), "[G]\r\nK=from b\r\n");
}

TEST_F(ConfigTest, MixedCaseFileFoundAndRewrittenInPlace)
{
    tmp.Write("Models/Model.ZDT", "[U.Display]\nZoom=100\n");
    ::chmod((tmp / "Models/Model.ZDT").c_str(), 0640);
    {
        // The path differs from the real one in case, both in the directory and in the file name,
        // and the existing file must still be found.
        Config c(PathOf("models/model.zdt"));
        c.SetGroup("u.display");
        EXPECT_EQ(Str(c.ReadKey("zoom")), "100");
        c.WriteKey("Zoom", "50");
    }
    // The rewrite goes to the existing file and does not put a second one beside it under the
    // requested spelling.
    EXPECT_FALSE(tmp.Has("Models/model.zdt"));
    EXPECT_EQ(tmp.ReadRel("Models/Model.ZDT"), "[U.Display]\r\nZoom=50\r\n");
    struct stat st;
    ASSERT_EQ(::stat((tmp / "Models/Model.ZDT").c_str(), &st), 0);
    // The mask leaves the permission bits; the rewrite must keep the 0640 set above and not fall
    // back to a default.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ConfigTest, FailedFlushKeepsOldFileAndChanges)
{
    tmp.Write("f.ini", "[G]\nK=old\n");
    Config c(PathOf("f.ini"));
    c.SetGroup("G");
    c.WriteKey("K", "a much longer new value");
    {
        // Makes writing fail for as long as this scope lasts, so the Flush after it can succeed.
        WriteFailureScope full(5);
        EXPECT_FALSE(c.Flush());
    }
    // The change is still pending after the failure, which is what lets the later Flush write it.
    EXPECT_TRUE(c.IsModified());
    EXPECT_EQ(tmp.ReadRel("f.ini"), "[G]\nK=old\n");
    // One directory entry means that the failed attempt left no partial file next to the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), std::filesystem::directory_iterator()), 1);
    EXPECT_TRUE(c.Flush());
    EXPECT_EQ(tmp.ReadRel("f.ini"), "[G]\r\nK=a much longer new value\r\n");
}

TEST(ConfigSettingsDir, BareNamesFollowTheEnvironment)
{
    {
        EnvScope a("ZUB_SETTINGS_DIR", "/tmp/zs");
        // This variable names the directory itself, so nothing is appended to it.
        EXPECT_EQ(Str(GetSettingsDir()), "/tmp/zs");
        EXPECT_EQ(Str(Config("zub.ini").GetPathName()), "/tmp/zs/zub.ini");
    }
    {
        // The variable asked first is unset, so that the next one decides; zub is appended to its
        // value.
        EnvScope a("ZUB_SETTINGS_DIR", std::nullopt);
        EnvScope b("XDG_CONFIG_HOME", "/tmp/xdg");
        EXPECT_EQ(Str(GetSettingsDir()), "/tmp/xdg/zub");
    }
    {
        EnvScope a("ZUB_SETTINGS_DIR", std::nullopt);
        // With both variables unset, the directory is built from HOME, with .config/zub below it.
        EnvScope b("XDG_CONFIG_HOME", std::nullopt);
        EnvScope c("HOME", "/home/someone");
        EXPECT_EQ(Str(GetSettingsDir()), "/home/someone/.config/zub");
    }
}

} // namespace
