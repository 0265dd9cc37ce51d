// The desktop file: what is written, what comes back, and what a damaged or
// hostile file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "model/model_class.h"
#include "model/object_base_window.h"
#include "model/view.h"
#include "model/window_layout.h"
#include "objectbase/desktop_file.h"
#include "platform/tools/config.h"
#include "services/message_box.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using namespace testob;

// A window that keeps its layout record.
class FakeWindow : public ObjectBaseWindow {
public:
    // The type is stored only in the layout record, so GetWindowType and GetLayout report the same
    // value.
    explicit FakeWindow(int type) { layout.type = type; }
    int GetWindowType() const override { return layout.type; }
    View* GetView() const override { return layout.view; }
    bool IsViewExclusive() const override { return layout.viewExclusive; }
    // Hands out a copy of the whole record and reports success, so the writer sees exactly the
    // values a test put in.
    bool GetLayout(WindowLayout& out) const override {
        out = layout;
        return true;
    }
    // Takes over everything except the type, which stays as the factory set it. A test that checks
    // GetWindowType after a read therefore sees which type the window was created with, whatever
    // type the applied record carries.
    void ApplyLayout(const WindowLayout& in) override {
        const int type = layout.type;
        layout = in;
        layout.type = type;
    }
    void Show() override { shown = true; }
    void GrabFocus() override { focused = true; }

    WindowLayout layout;
    bool shown = false;
    bool focused = false;
};

// Weight 7 and family 2 are the same for each font made here, so tests tell fonts apart by name,
// height and italic.
Font MakeFont(const char* name, int height, bool italic) {
    Font font{String(name), Size(0, height)};
    font.ChangeWeight(7);
    font.ChangeItalic(italic);
    font.ChangeFamily(2);
    return font;
}

// Compares attribute by attribute, including weight, family and underline, so a font that loses
// one of them on the way through the file does not count as equal.
bool SameFont(const Font& a, const Font& b) {
    return a.GetName() == b.GetName() && a.GetSize() == b.GetSize() && a.GetWeight() == b.GetWeight() &&
           a.IsItalic() == b.IsItalic() && a.GetFamily() == b.GetFamily() && a.GetUnderline() == b.GetUnderline();
}

// Replaces the window factories with ones that create FakeWindow objects and remember them. The
// tests build the windows to be written by hand, so the lists below hold only windows that
// ReadDesktop asked for.
class DesktopFileTest : public ObjectBaseTest {
protected:
    DesktopFileTest() {
        DesktopWindowServices& services = GetDesktopWindowServices();
        // Folds each nonzero type to 1, so a type of 5 gives a window of type 1. The window is
        // added to the base here, in the factory, and diagrams keeps a second, non-owning pointer.
        services.createDiagramWindow = [this](ObjectBase& base, int32_t type) {
            auto* window = new FakeWindow(type == 0 ? 0 : 1);
            base.AddWindow(window);
            diagrams.push_back(window);
            return window;
        };
        // The window is attached to its class and not added to the base, so a test finds it
        // through GetClassWindow.
        services.openClassWindow = [this](ModelClass& cls) {
            auto* window = new FakeWindow(WindowClass);
            cls.SetClassWindow(window);
            classWindows.push_back(window);
            return window;
        };
        // Only creates the window and does not register it with the base. When a test finds it in
        // GetBrowserWindows, the reading code must have added it.
        services.createExplorerWindow = [this](ObjectBase&) {
            explorers.push_back(std::make_unique<FakeWindow>(WindowBrowser));
            return explorers.back().get();
        };
        // Not handed to the base here either, so GetQuickReference returning this window shows
        // that the reader set it.
        services.createQuickReference = [this](ObjectBase&) {
            quickRef = new FakeWindow(WindowQuickReference);
            return quickRef;
        };
        // The user name is the prefix of the group names in the file; the default user's groups
        // start with "ZUB".
        app.SetDefaultUser();
    }
    // The factories capture this, so they are reset before the fixture goes away. The bases are
    // deleted in the body, while the explorer windows, as members, are destroyed only after it and
    // so outlive the bases.
    ~DesktopFileTest() override {
        ResetDesktopWindowServices();
        for (ObjectBase* base : bases) base->SetModified(false), delete base;
    }
    // A named object base with the classes A and B and the view "Main".
    ObjectBase* MakeBase() {
        // A test may call this twice to get one base to write from and a second one to read into.
        // Both have the same directory and file name, but the second starts without windows.
        ObjectBase* base = NewObjectBase();
        bases.push_back(base);
        base->SetDirectory(dir.Str().c_str());
        base->SetFileName("model.zub");
        AddClass(base, "A");
        AddClass(base, "B");
        auto* view = new View(base);
        view->SetName("Main");
        base->GetViewList().Append(view);
        return base;
    }
    std::string DesktopPath() const { return Path("model.zdt"); }

    std::vector<ObjectBase*> bases;
    // Kept in order of creation, so diagrams[0] is the first window opened. The class window list
    // works the same way.
    std::vector<FakeWindow*> diagrams;
    std::vector<FakeWindow*> classWindows;
    // These windows belong to the fixture, unlike the plain pointers in the other lists.
    std::vector<std::unique_ptr<FakeWindow>> explorers;
    // Stays null until the factory is called, which is how a test sees that no quick reference was
    // opened.
    FakeWindow* quickRef = nullptr;
};

// Round trip through the file: one base is filled with values that differ from each other,
// written, and read into a second base. A key that is swapped with another or lost then shows up
// as a wrong value.
TEST_F(DesktopFileTest, WindowsOptionsAndPrintFontsComeBack) {
    ObjectBase* base = MakeBase();
    auto* inheritance = new FakeWindow(0);
    inheritance->layout = WindowLayout();
    inheritance->layout.left = 10;
    inheritance->layout.top = 20;
    inheritance->layout.width = 300;
    inheritance->layout.height = 200;
    inheritance->layout.maximized = true;
    inheritance->layout.zoom = 75;
    inheritance->layout.displayMode = 3;
    inheritance->layout.sortGraph = 2;
    inheritance->layout.showInstances = false;
    inheritance->layout.listWindow = true;
    inheritance->layout.hSplitPos = 120;
    inheritance->layout.view = base->FindView("Main");
    inheritance->layout.viewExclusive = true;
    inheritance->layout.classFont = MakeFont("Arial", 12, true);
    base->AddWindow(inheritance);
    auto* relationship = new FakeWindow(1);
    relationship->layout.type = 1;
    // A negative position has to survive, as a window may start left of the screen edge.
    relationship->layout.left = -5;
    relationship->layout.width = 400;
    relationship->layout.height = 250;
    relationship->layout.hasFocus = true;
    relationship->layout.zoom = 40;
    relationship->layout.zoomWindow = true;
    relationship->layout.vSplitPos = 33;
    relationship->layout.classFont = MakeFont("Courier New", 10, false);
    relationship->layout.relationFont = MakeFont("Times New Roman", 8, true);
    relationship->layout.nodeSizeDefault = false;
    relationship->layout.nodeWidth = 140;
    relationship->layout.nodeHeight = 30;
    relationship->layout.showPartOf = false;
    relationship->layout.showLabels = false;
    base->AddWindow(relationship);
    auto* classWindow = new FakeWindow(WindowClass);
    classWindow->layout.left = 50;
    classWindow->layout.width = 220;
    classWindow->layout.height = 180;
    classWindow->layout.minimized = true;
    base->FindClass("B")->SetClassWindow(classWindow);
    FakeWindow explorer(WindowBrowser);
    explorer.layout.left = 7;
    explorer.layout.width = 500;
    explorer.layout.height = 400;
    base->AddBrowser(&explorer);

    // Newline, tab and backslash have to be escaped to fit into a single line of the file.
    base->SetDefaultClassComment("line one\nline two\twith tab\\path\\file");
    base->SetDefaultModuleComment("module");
    base->SetBackupFiles(true);
    // These options are set away from the values expected when there is no file (999 copies,
    // repeat frequency 3, query on), so a default cannot pass for a value read back.
    base->SetBackupCount(12);
    base->SetAutoSaveOn(true);
    base->SetQueryAutoSave(false);
    base->SetAutoSaveFrequency(15);
    base->SetAutoSaveRepeatFrequency(4);
    base->SetWarningsEnabled(true);
    base->SetPrintFont(ObjectBaseRoot::PrintFontTable, MakeFont("Arial", 9, false));
    base->SetPrintFont(ObjectBaseRoot::PrintFontRelationshipRelations, MakeFont("Tahoma", 7, true));
    base->SetPrintFontPoints(ObjectBaseRoot::PrintFontTable, 9);
    base->SetPrintFontPoints(ObjectBaseRoot::PrintFontRelationshipRelations, 7);

    WriteDesktop(*base, String(Path("model.zub")));
    // The explorer is a local variable and dies at the end of the test, before the fixture deletes
    // the base, so the base has to let go of it first.
    base->RemoveBrowser(&explorer);
    ASSERT_TRUE(std::filesystem::exists(DesktopPath()));

    ObjectBase* opened = MakeBase();
    ASSERT_TRUE(ReadDesktop(*opened, String(Path("model.zub"))));
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(diagrams.size(), 2u);
    const WindowLayout& a = diagrams[0]->layout;
    EXPECT_EQ(diagrams[0]->GetWindowType(), 0);
    EXPECT_EQ(std::make_tuple(a.left, a.top, a.width, a.height, a.maximized, a.zoom),
              std::make_tuple(10, 20, 300, 200, true, uint16_t(75)));
    EXPECT_EQ(std::make_tuple(a.displayMode, a.sortGraph, a.showInstances, a.listWindow, a.hSplitPos),
              std::make_tuple(3, 2, false, true, 120));
    // The view must be the second base's own "Main", not the pointer that was stored in the first
    // base's window.
    EXPECT_EQ(a.view, opened->FindView("Main"));
    EXPECT_TRUE(a.viewExclusive);
    EXPECT_TRUE(SameFont(a.classFont, MakeFont("Arial", 12, true)));
    const WindowLayout& b = diagrams[1]->layout;
    EXPECT_EQ(diagrams[1]->GetWindowType(), 1);
    EXPECT_EQ(std::make_tuple(b.left, b.width, b.height, b.zoom, b.zoomWindow, b.vSplitPos),
              std::make_tuple(-5, 400, 250, uint16_t(40), true, 33));
    EXPECT_EQ(b.view, nullptr);
    EXPECT_TRUE(SameFont(b.classFont, MakeFont("Courier New", 10, false)));
    EXPECT_TRUE(SameFont(b.relationFont, MakeFont("Times New Roman", 8, true)));
    // The test did not set showIsA, so true is the record's default making the trip next to the
    // changed values.
    EXPECT_EQ(std::make_tuple(b.nodeSizeDefault, b.nodeWidth, b.nodeHeight, b.showIsA, b.showPartOf, b.showLabels),
              std::make_tuple(false, uint16_t(140), uint16_t(30), true, false, false));
    EXPECT_TRUE(diagrams[0]->shown && diagrams[1]->shown);
    // The relationship window had the focus.
    EXPECT_FALSE(diagrams[0]->focused);
    EXPECT_TRUE(diagrams[1]->focused);

    ASSERT_EQ(classWindows.size(), 1u);
    EXPECT_EQ(opened->FindClass("B")->GetClassWindow(), classWindows[0]);
    EXPECT_EQ(std::make_tuple(classWindows[0]->layout.left, classWindows[0]->layout.minimized),
              std::make_tuple(50, true));
    ASSERT_EQ(explorers.size(), 1u);
    EXPECT_EQ(explorers[0]->layout.width, 500);
    EXPECT_TRUE(opened->GetBrowserWindows().Contains(explorers[0].get()));
    EXPECT_EQ(quickRef, nullptr);

    EXPECT_STREQ(opened->GetDefaultClassComment().GetStr(), "line one\nline two\twith tab\\path\\file");
    EXPECT_STREQ(opened->GetDefaultModuleComment().GetStr(), "module");
    EXPECT_TRUE(opened->AreBackupFilesOn());
    EXPECT_EQ(opened->GetBackupCount(), 12);
    EXPECT_TRUE(opened->IsAutoSaveOn());
    EXPECT_FALSE(opened->IsQueryAutoSave());
    EXPECT_EQ(opened->GetAutoSaveFrequency(), 15);
    EXPECT_EQ(opened->GetAutoSaveRepeatFrequency(), 4);
    EXPECT_TRUE(SameFont(opened->GetPrintFont(ObjectBaseRoot::PrintFontTable), MakeFont("Arial", 9, false)));
    EXPECT_TRUE(SameFont(opened->GetPrintFont(ObjectBaseRoot::PrintFontRelationshipRelations),
                         MakeFont("Tahoma", 7, true)));
    EXPECT_EQ(opened->GetPrintFontPoints(ObjectBaseRoot::PrintFontTable), 9);
    // No point size was set for this font, so it must stay 0 and not pick up the 9 of the table
    // font.
    EXPECT_EQ(opened->GetPrintFontPoints(ObjectBaseRoot::PrintFontInheritance), 0);
    // An empty log means that reading a good file shows no message.
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    opened->RemoveBrowser(explorers[0].get());
}

TEST_F(DesktopFileTest, QuickReferenceWinsTheFocusAndUsersKeepTheirOwnLayout) {
    ObjectBase* base = MakeBase();
    auto* window = new FakeWindow(0);
    window->layout.hasFocus = true;
    base->AddWindow(window);
    auto* quick = new FakeWindow(WindowQuickReference);
    // Both windows claim the focus in the file. On reading, only the quick reference may receive
    // it.
    quick->layout.hasFocus = true;
    quick->layout.width = 321;
    base->SetQuickReference(quick);
    WriteDesktop(*base, String(Path("model.zub")));

    // Another user's write leaves the first user's groups alone.
    User other("Anna", "AN", true);
    app.LogIn(other);
    // The base drops its pointer before the window is deleted. The second write then records a
    // layout without a quick reference for Anna.
    base->SetQuickReference(nullptr);
    delete quick;
    WriteDesktop(*base, String(Path("model.zub")));
    Config desktop{String(DesktopPath())};
    EXPECT_TRUE(desktop.HasGroup(String("ZUB.Windows")));
    EXPECT_TRUE(desktop.HasGroup(String("Anna.Windows")));
    desktop.SetGroup(String("Anna.Windows"));
    // Without a quick reference the keys are still written, with 0 as their value.
    EXPECT_EQ(desktop.ReadKey(String("QuickRefWindow")).Std(), "0");
    EXPECT_EQ(desktop.ReadKey(String("QRWWidth")).Std(), "0");

    // Back to the first user, so that the width of 321 is read and not Anna's 0.
    app.SetDefaultUser();
    ObjectBase* opened = MakeBase();
    ReadDesktop(*opened, String(Path("model.zub")));
    ASSERT_NE(quickRef, nullptr);
    EXPECT_EQ(opened->GetQuickReference(), quickRef);
    EXPECT_EQ(quickRef->layout.width, 321);
    EXPECT_TRUE(quickRef->focused);
    ASSERT_EQ(diagrams.size(), 1u);
    EXPECT_FALSE(diagrams[0]->focused);
}

TEST_F(DesktopFileTest, NothingIsWrittenForAnUnnamedBaseOrWithTheOptionOff) {
    ObjectBase* base = MakeBase();
    // The path argument still names a file here, so it is the base's own empty name that prevents
    // the write.
    base->SetFileName("");
    WriteDesktop(*base, String(Path("model.zub")));
    EXPECT_FALSE(std::filesystem::exists(DesktopPath()));
    base->SetFileName("model.zub");
    SetWriteDesktop(false);
    WriteDesktop(*base, String(Path("model.zub")));
    // The option is not tied to a base, so it has to be switched back on or later tests would
    // write nothing.
    SetWriteDesktop(true);
    EXPECT_FALSE(std::filesystem::exists(DesktopPath()));
}

TEST_F(DesktopFileTest, MissingFileOpensOneInheritanceWindowWithTheDefaults) {
    ObjectBase* base = MakeBase();
    // Reading without a file must reset old values to the defaults, not just leave them alone.
    base->SetDefaultSlotComment("left over");
    ReadDesktop(*base, String(Path("model.zub")));
    ASSERT_EQ(diagrams.size(), 1u);
    EXPECT_EQ(diagrams[0]->GetWindowType(), 0);
    EXPECT_TRUE(diagrams[0]->focused);
    EXPECT_FALSE(base->AreBackupFilesOn());
    EXPECT_FALSE(base->IsAutoSaveOn());
    EXPECT_EQ(base->GetBackupCount(), 999);
    EXPECT_TRUE(base->IsQueryAutoSave());
    EXPECT_EQ(base->GetAutoSaveRepeatFrequency(), 3);
    EXPECT_EQ(base->GetModuleListFilter(), 6u);
    EXPECT_STREQ(base->GetDefaultSlotComment().GetStr(), "");
    // A missing file is a normal case and is not reported as damage.
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

// Values a hand-edited or hostile file may hold.
TEST_F(DesktopFileTest, OutOfRangeValuesAreKeptWithinTheirLimits) {
    {
        // The inner block closes the stream, so the text is on disk before ReadDesktop opens the
        // file.
        std::ofstream out(DesktopPath());
        out << "[ZUB.Windows]\r\nCount=2\r\n"
            << "[ZUB.Windows.0]\r\nType=5\r\nZoom=0\r\nWidth=0\r\nHeight=-40\r\nLeft=99999\r\n"
            << "ViewOn=1\r\nView=Gone\r\n"
            << "[ZUB.Windows.1]\r\nZoom=5000\r\n"
            << "[ZUB.Display]\r\nCopyCount=100000\r\nAutoSaveRepeatFrequency=0\r\n";
    }
    ObjectBase* base = MakeBase();
    ReadDesktop(*base, String(Path("model.zub")));
    ASSERT_EQ(diagrams.size(), 2u);
    const WindowLayout& a = diagrams[0]->layout;
    EXPECT_EQ(diagrams[0]->GetWindowType(), 1);   // any type but 0 is a relationship window
    EXPECT_EQ(a.zoom, MinDesktopZoom);
    EXPECT_EQ(a.width, MinDesktopWindowWidth);
    EXPECT_EQ(a.height, MinDesktopWindowHeight);
    // 99999 is cut to 32767, the largest signed 16-bit value.
    EXPECT_EQ(a.left, 0x7FFF);
    // The base has no view named "Gone", so the window opens without a view, and ViewOn=1 has no
    // effect.
    EXPECT_EQ(a.view, nullptr);
    EXPECT_FALSE(a.viewExclusive);
    EXPECT_EQ(diagrams[1]->layout.zoom, MaxDesktopZoom);
    EXPECT_EQ(base->GetBackupCount(), 999);
    EXPECT_EQ(base->GetAutoSaveRepeatFrequency(), 1);
    // Numbers that are merely out of range are corrected silently; only the damaged files of the
    // next test cause a message.
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(DesktopFileTest, DamagedFileOpensTheDefaultLayoutAndSaysSoOnce) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Here the file is rejected as a whole: a count of 1000000 is not cut to a limit, and "50%" is
    // not read as 50. In the last case Copy=1 is readable, yet the bad value beside it must still
    // lead to the defaults.
    const Case cases[] = {
        {"huge count", "[ZUB.Windows]\r\nCount=1000000\r\n"},
        {"negative count", "[ZUB.Windows]\r\nCount=-3\r\nClassWindowCount=0\r\n"},
        {"count not a number", "[ZUB.Windows]\r\nExplorerWindowCount=many\r\n"},
        {"number with garbage", "[ZUB.Windows]\r\nCount=1\r\n[ZUB.Windows.0]\r\nZoom=50%\r\n"},
        {"option not a number", "[ZUB.Display]\r\nAutoSave=yes\r\nCopy=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream out(DesktopPath(), std::ios::trunc);
            out << c.text;
        }
        // The window list and the message log live across the loop, so they are emptied to count
        // only what this case adds.
        diagrams.clear();
        ScriptedResponder::ClearLog();
        // The answer is queued before the read, ready for the message about the damaged file.
        ScriptedResponder::PushButton(MessageResultOk);
        ObjectBase* base = MakeBase();
        // Switched on beforehand, so that finding it off afterwards proves the reset to the
        // defaults.
        base->SetBackupFiles(true);
        ReadDesktop(*base, String(Path("model.zub")));
        ASSERT_EQ(diagrams.size(), 1u);
        EXPECT_EQ(diagrams[0]->GetWindowType(), 0);
        EXPECT_FALSE(base->AreBackupFilesOn());
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find("damaged"), std::string::npos);
    }
}

TEST(DesktopEscapeTest, EscapedTextsReadBackExactly) {
    // The fourth text holds a backslash followed by the letter n, which must not come back as a
    // newline. The last one ends in a single backslash with nothing after it to escape.
    const char* texts[] = {"", "plain", "a\\b", "\\n is not a newline", "two\nlines\r\n\tindented", "end\\"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UnescapeConfigValue(EscapeConfigValue(String(text))).Std(), text);
    }
    // Five characters become seven: the backslash is doubled and the newline turns into a
    // backslash and an n.
    EXPECT_EQ(EscapeConfigValue(String("a\\b\nc")).Std(), "a\\\\b\\nc");
    // An unknown escape is kept as it stands, including its backslash.
    EXPECT_EQ(UnescapeConfigValue(String("x\\qy")).Std(), "x\\qy");
}

}  // namespace
