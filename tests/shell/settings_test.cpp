// Drawing tools, settings helpers, desktop keys, external programs and tips.
#include <chrono>
#include <filesystem>
#include <thread>

#include "editor/editor_button.h"
#include "editor/editor_button_window.h"
#include "editor/editor_control.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/tools/config.h"
#include "shell/main_window.h"
#include "shell/tips_window.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

// Exercises the application object and its helpers: drawing tools, bitmaps, font and option
// settings, desktop keys, editors and the tips window. Tests on the ShellTest fixture call Start()
// before using app, while the plain TEST cases work on helpers alone. Dialog answers are queued in
// ScriptedResponder before the call that opens the dialog, and its log then shows what was asked.
// Stored settings are checked by reading keys back through the application's Config or from the
// bytes of zub.ini.
TEST_F(ShellTest, DrawingToolsAreSharedObjectsAndCopiesAreSeparate) {
    Start();
    // Without the dereference the pointers are compared: 2 and 4 are separate objects that hold an
    // equal colour.
    EXPECT_NE(app->GetColor(2), app->GetColor(4));
    EXPECT_EQ(*app->GetColor(2), *app->GetColor(4));
    EXPECT_EQ(*app->GetColor(5), Color(ColorName(25)));
    EXPECT_EQ(*app->GetColor(8), Color(ColorName(27)));
    EXPECT_EQ(*app->GetColor(13), Color(ColorName(9)));
    EXPECT_EQ(app->GetPen(2)->GetStyle(), PEN_DASH);
    EXPECT_EQ(app->GetPen(12)->GetStyle(), PEN_DASH);
    EXPECT_EQ(app->GetPen(16)->GetColor(), Color(ColorName(4)));
    EXPECT_EQ(app->GetPen(5)->GetColor(), Color(ColorName(2)));
    EXPECT_EQ(app->GetBrush(5)->GetColor(), Color(ColorName(15)));
    // A number without a pen gives null, so a caller with a computed number has to check before
    // using it.
    EXPECT_EQ(app->GetPen(17), nullptr);
    EXPECT_EQ(app->GetPen11(), app->GetPen(11));
}

TEST_F(ShellTest, BitmapsAndTheToolBoxTable) {
    Start();
    // Pointer equality: both numbers must lead to one shared bitmap, not to two equal ones.
    EXPECT_EQ(app->GetBitmap(8211), app->GetBitmap(1));
    EXPECT_NE(app->GetBitmap(8200), app->GetBitmap(8211));
    ASSERT_NE(app->GetBitmap(9129), nullptr);
    EXPECT_FALSE(app->GetBitmap(9129)->IsEmpty());
    EXPECT_NE(app->GetClassMarkBitmap(8917), nullptr);
    EXPECT_EQ(app->GetToolBoxTableSize(), 46u);
    const Bitmap* editor = app->GetToolBoxBitmap(682);
    const Bitmap* editorNew = app->GetToolBoxBitmap(3903);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editorNew, nullptr);
    // The two commands own separate bitmap objects, yet their pictures compare equal.
    EXPECT_NE(editor, editorNew);
    EXPECT_EQ(*editor, *editorNew);
    EXPECT_FALSE(editor->IsEmpty());
    EXPECT_EQ(app->GetToolBoxBitmap(361), nullptr);
    EXPECT_EQ(kToolBoxTable.front().command, 8609);
    EXPECT_EQ(kToolBoxTable.back().command, 9111);
    EXPECT_EQ(GetToolBoxPictureId(798), 8312);
}

TEST_F(ShellTest, ScrollBarWidthIsMeasuredOnce) {
    Start();
    const uint16_t width = ZubApp::GetScrollBarWidth();
    EXPECT_GT(width, 0);
    // The first call above filled the cache, so the next one must return the same width from it.
    EXPECT_TRUE(ZubApp::IsScrollBarWidthCached());
    EXPECT_EQ(ZubApp::GetScrollBarWidth(), width);
}

TEST(ConfigHelpers, FontRoundTripAndAnEmptyName) {
    testsupport::TempDir dir;
    Config config(String((dir / "f.ini").string()));
    config.SetGroup("DefFonts");
    Font font("Courier New", Size(7, 12));
    font.ChangeFamily(FAMILY_MODERN);
    font.ChangeWeight(WEIGHT_BOLD);
    font.ChangeUnderline(UNDERLINE_SINGLE);
    font.ChangeItalic(true);
    WriteFont(config, "ZubClass", font);
    // Starts as a default font, so the attributes checked below have to come from the settings.
    Font back;
    ASSERT_TRUE(ReadFont(config, "ZubClass", back));
    EXPECT_EQ(back.GetName(), "Courier New");
    EXPECT_EQ(back.GetSize(), Size(7, 12));
    EXPECT_EQ(back.GetFamily(), FAMILY_MODERN);
    EXPECT_EQ(back.GetWeight(), WEIGHT_BOLD);
    EXPECT_EQ(back.GetUnderline(), UNDERLINE_SINGLE);
    EXPECT_TRUE(back.IsItalic());
    // Filled beforehand to show that a failed read returns false and leaves the caller's font name
    // alone.
    Font kept("Kept", Size(1, 2));
    EXPECT_FALSE(ReadFont(config, "Absent", kept));
    EXPECT_EQ(kept.GetName(), "Kept");
}

TEST(ConfigHelpers, BooleansStringListsAndBarOptions) {
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "o.ini",
                                "[L]\r\nx=a\r\ny=b\r\nz=a\r\n[B]\r\nlow=256\r\nodd=257\r\n");
    Config config(String((dir / "o.ini").string()));
    std::vector<String> list;
    ReadConfigStringList(config, "L", list);
    // The list holds values, not key names, and z=a repeats x=a, so three keys give two entries.
    EXPECT_EQ(list, (std::vector<String>{"a", "b"}));
    WriteConfigStringList(config, "L", {"p", "q"});
    config.SetGroup("L");
    // Writing replaces the whole group: x, y and z are gone. The new keys are numbered from 0,
    // which puts the second entry, q, under "1".
    EXPECT_EQ(config.GetKeyCount(), 2);
    EXPECT_EQ(config.ReadKey("1"), "q");
    config.SetGroup("B");
    // 256 is 0x100, whose low byte is 0, so it reads as false although the number is not zero; 257
    // is 0x101 and reads as true.
    EXPECT_FALSE(ReadConfigBool(config, "low", true));   // low eight bits
    EXPECT_TRUE(ReadConfigBool(config, "odd", false));
    EXPECT_TRUE(ReadConfigBool(config, "absent", true));
    struct Case {
        const char* value;
        bool shown;
    };
    // Not a test for non-zero: "2" hides the bar just as "0" does, while an empty value counts as
    // shown.
    for (const Case& c : {Case{"0", false}, Case{"", true}, Case{"2", false}, Case{"1", true}}) {
        config.SetGroup("Options");
        config.WriteKey("ToolBar", c.value);
        EXPECT_EQ(ReadToolBarOption(config), c.shown) << c.value;
    }
}

TEST_F(ShellTest, DiagramFontsHaveDefaultsAndAreWrittenOnlyWhenUsed) {
    Start();
    const Font cls = app->GetClassFont();
    EXPECT_EQ(cls.GetFamily(), FAMILY_SYSTEM);
    EXPECT_EQ(cls.GetSize(), Size(6, 8));
    EXPECT_EQ(cls.GetFillColor(), Color(ColorName(25)));
    // Asking for this font is what makes it used. KELClass is never asked for here, so
    // WriteSettings leaves its key out below.
    EXPECT_EQ(app->GetKELRelationFont().GetSize(), Size(4, 8));
    app->WriteSettings();
    Config& config = app->GetUserSettings();
    config.SetGroup("DefFonts");
    EXPECT_FALSE(config.ReadKey("ZubClassFamily").IsEmpty());
    EXPECT_FALSE(config.ReadKey("KELRelationFamily").IsEmpty());
    EXPECT_TRUE(config.ReadKey("KELClassFamily").IsEmpty());
}

TEST_F(ShellTest, FirstStartMaximisesAndAMinimisedEndWritesTheRestoredPlace) {
    Start();
    EXPECT_TRUE(app->GetMainWin()->IsMaximized());
    // Restore comes before the placing so that 640 by 480 at 40, 30 becomes the normal place; the
    // minimised window must still write these values.
    app->GetMainWin()->Restore();
    app->GetMainWin()->SetPosSizePixel(Point(40, 30), Size(640, 480));
    app->GetMainWin()->Minimize();
    app->WriteSettings();
    Config& config = app->GetUserSettings();
    config.SetGroup("Desktop");
    EXPECT_EQ(config.ReadKey("MWMNinimized"), "1");
    EXPECT_EQ(config.ReadKey("MWMaximized"), "0");
    EXPECT_EQ(config.ReadKey("MWWidth"), "640");
    EXPECT_EQ(config.ReadKey("MWLeft"), "40");
}

TEST_F(ShellTest, TheExternalEditorGetsThePathAsOneArgument) {
    Start();
    // The blank, the semicolon and the $(...) would each break the name if the command went
    // through a shell or were split at blanks.
    const fs::path target = dir / "with blank; and $(shell).txt";
    ShellServices& services = GetShellServices();
    services.isExternalEditor = [] { return true; };
    // touch creates a file for each argument, which makes the arguments visible on disk.
    services.externalEditorName = [] { return String("touch"); };
    EXPECT_TRUE(app->OpenInEditor(String(target.string()), "", ""));
    // The editor runs on its own, so its file may appear late; 200 waits of 25 ms allow about 5
    // seconds.
    for (int i = 0; i < 200 && !fs::exists(target); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(fs::exists(target));
    // A path split at its first blank would have left this file behind.
    EXPECT_FALSE(fs::exists(dir / "with"));
}

// The application's editor commands report an external editor that does not
// start, as the "Editor..." button does.
TEST_F(ShellTest, AnExternalEditorThatDoesNotStartIsReported) {
    Start();
    ShellServices& services = GetShellServices();
    services.isExternalEditor = [] { return true; };
    services.externalEditorName = [] { return String("/nowhere/no-such-editor --wait"); };
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(app->OpenInEditor(String((dir / "x.mak").string()), "", ""));
    ScriptedResponder::PushButton(1);
    app->OpenEditor();
    // Asserted first, since the loop would pass without checking anything on an empty log.
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
    for (const AskedDialog& asked : ScriptedResponder::Log()) {
        EXPECT_EQ(asked.text, "Couldn't start external editor.");
        EXPECT_EQ(asked.helpId, 3235u);
    }
}

// Before the program ends the windows of the "Editor..." buttons with unsaved
// changes ask their save question like the other editors: Cancel keeps the
// program, Yes hands the text back to the dialog's control.
TEST_F(ShellTest, TheEndAsksTheEditorButtonsWindows) {
    // Make is called separately because the subsystems have to be switched on before StartUp;
    // Start then keeps the existing application.
    Make();
    app->SetConnectSubsystems(true);
    Start();
    WorkWindow holder(nullptr);
    EditorControl control(&holder, WinBits(0));
    EditorButton button(&holder, WinBits(0));
    button.SetControl(&control);
    control.SetText(String("old"));
    button.Click();
    ASSERT_NE(button.GetWindow(), nullptr);
    // Typing one character makes the text unsaved. It lands before "old", hence "nold" at the end.
    button.GetWindow()->GetEngine()->Execute(EditorCmd::InsertChar, 'n');
    ScriptedResponder::PushButton(0);   // Cancel
    EXPECT_FALSE(app->QueryExit());
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find("File has changed. Save?"), std::string::npos);
    // Cancel must leave the window open with its change, or the second QueryExit would have
    // nothing to ask about.
    EXPECT_NE(button.GetWindow(), nullptr);
    ScriptedResponder::PushButton(2);   // Yes
    EXPECT_TRUE(app->QueryExit());
    EXPECT_EQ(button.GetWindow(), nullptr);
    EXPECT_EQ(control.GetText().Std(), "nold");
}

TEST_F(ShellTest, AnInternalEditorThatCannotOpenItsFileIsReported) {
    Start();
    // Stands in for an internal editor that fails; its message and help id differ from those for
    // an external one.
    GetShellServices().openInternalEditor = [](Window*, const String&, const String&, const String&) { return false; };
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(app->OpenInEditor("/nowhere/x.mak", "", ""));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Error opening the editor!");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3142u);
}

// ---- tips -----------------------------------------------------------------------

TEST(TipPictureList, CountsAreBoundedByTheResource) {
    // Little-endian 16-bit words: the count 3, then the ids 10, 11 and 12.
    const unsigned char three[] = {3, 0, 10, 0, 11, 0, 12, 0};
    EXPECT_EQ(TipPictureList::Parse(three, sizeof three), (std::vector<int16_t>{10, 11, 12}));
    // The count claims 0x7FFF, or 32767, entries, but only four bytes follow, so two ids are read.
    const unsigned char lying[] = {0xFF, 0x7F, 10, 0, 11, 0};
    EXPECT_EQ(TipPictureList::Parse(lying, sizeof lying), (std::vector<int16_t>{10, 11}));
    // As a signed word this count is -1, which gives an empty list even though an id follows.
    const unsigned char negative[] = {0xFF, 0xFF, 10, 0};
    EXPECT_TRUE(TipPictureList::Parse(negative, sizeof negative).empty());
    // One byte is too short to hold even the count.
    EXPECT_TRUE(TipPictureList::Parse(three, 1).empty());
    EXPECT_TRUE(TipPictureList::Parse(nullptr, 0).empty());
}

TEST_F(ShellTest, TipsOpenByTheirOptionAndWithoutTheLibraryTheListIsEmpty) {
    Start();
    ShowTipsWindow(false);
    TipsWindow* tips = GetTipsWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->IsShowAtStart());
    EXPECT_EQ(tips->GetLastTip(), -1);
    // With no tips to step through, moving either way must leave the position at 0.
    tips->NextTip();
    tips->PreviousTip();
    EXPECT_EQ(tips->GetCurrentTip(), 0);
    EXPECT_TRUE(tips->GetShownBitmap().IsEmpty());
    // A second request only brings it up.
    ShowTipsWindow(true);
    EXPECT_EQ(GetTipsWindow(), tips);
    tips->SetShowAtStart(false);
    tips->OkClicked();
    EXPECT_FALSE(tips->IsVisible());
    // Carries out the pending deletion now instead of waiting for the event loop; tips must not be
    // used after this.
    HandleDeferredDelete(tips);
    EXPECT_EQ(GetTipsWindow(), nullptr);
    Config& config = app->GetUserSettings();
    config.SetGroup("Options");
    EXPECT_EQ(config.ReadKey("ShowTips"), "0");
    // False respects the stored option, now 0, so no window opens; true below opens it regardless.
    ShowTipsWindow(false);
    EXPECT_EQ(GetTipsWindow(), nullptr);
    ShowTipsWindow(true);
    ASSERT_NE(GetTipsWindow(), nullptr);
    EXPECT_FALSE(GetTipsWindow()->IsShowAtStart());
}

TEST_F(ShellTest, AnOpenTipsWindowStoresItsOptionAtShutdown) {
    Start("[Options]\r\nShowTips=1\r\n");
    ShowTipsWindow(false);
    ASSERT_NE(GetTipsWindow(), nullptr);
    GetTipsWindow()->SetShowAtStart(false);
    app->ShutDown();
    // Keeps TearDown from shutting the application down a second time.
    started = false;
    EXPECT_EQ(GetTipsWindow(), nullptr);
    EXPECT_TRUE(GetModelessDialogs().empty());
    // Read from the file itself: the option must have reached the disk although OK was never
    // clicked.
    EXPECT_NE(testsupport::ReadFileBytes(dir / "zub.ini").find("ShowTips=0"), std::string::npos);
}
