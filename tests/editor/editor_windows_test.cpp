// The editor's windows offscreen: the service (untitled numbers, the editors'
// list, shutdown), the MDI editor window through the open-in-editor seam with
// its menu states and commands, the top-level editor window's place, the drop
// rules, the editor control with the dialog key hook, and the "Editor..."
// button's internal and external edit cycles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/editor_button.h"
#include "editor/editor_button_window.h"
#include "editor/editor_control.h"
#include "editor/editor_install.h"
#include "editor/editor_mdi_window.h"
#include "editor/editor_service.h"
#include "platform/gui/dialog.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/menu.h"
#include "platform/gui/system.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "platform/win/msgfilter.h"
#include "services/text_loader.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/gui/gui_test_app.h"

namespace {

namespace fs = std::filesystem;

// Runs the editor's windows without a user: answers to message boxes, file dialogs and drags are
// queued in the scripted responder before the call that asks, and its log tells how many questions
// came. Each test gets its own directory, config and service, and the windows are built on that
// service. Results are checked in three places: the engine's document, the control's text and the
// bytes on disk. The later tests add a button that lends a control's text to an internal window or
// an external program and takes it back on the second click.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Binary mode keeps CR LF as given, and the stream closes on return, so the bytes are on disk
// before the code under test opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Holds what the window tests share. The choice of external editor and the launcher are not
// members of it but global state, so they are reset both before and after each test.
class EditorWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep parallel runs and neighbouring tests out of
        // each other's files.
        dir = fs::temp_directory_path() / ("zub-editor-windows-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        config = std::make_unique<Config>(String((dir / "zub.ini").string()));
        service = std::make_unique<EditorService>(config.get(), nullptr);
        UseInternalEditor();
        EditorButton::SetLauncher(nullptr);
    }
    void TearDown() override {
        // Events still posted are delivered while the service and config they may need exist.
        Pump();
        service.reset();
        config.reset();
        // Without this an external editor or a launcher set by one test, whose captured locals are
        // gone by now, would be used by the next one.
        UseInternalEditor();
        EditorButton::SetLauncher(nullptr);
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<Config> config;
    std::unique_ptr<EditorService> service;
};

// A dialog with an editor control and a default button.
class EditorDialog : public ModalDialog {
public:
    // Both children name this dialog as parent; as members they are built after the ModalDialog
    // base and destroyed before it.
    EditorDialog() : ModalDialog(nullptr), control(this, WinBits(0)), button(this) {
        SetOutputSizePixel(Size(400, 300));
        control.SetPosSizePixel(Point(0, 0), Size(400, 250));
        control.Show();
    }
    EditorControl control;
    PushButton button;
};

// A control that records the keys the engine hands back.
class RecordingControl : public EditorControl {
public:
    using EditorControl::EditorControl;
    // Notes the key and then passes it on, so the control behaves as an ordinary one while the
    // test can see what the engine did not use.
    void DefaultKeyInput(const KeyCode& key, char character) override {
        returned.push_back(key.GetFullCode());
        EditorControl::DefaultKeyInput(key, character);
    }
    std::vector<uint16_t> returned;
};

TEST_F(EditorWindowsTest, UntitledEditorsAreNumberedFromOneAndNeverReuseANumber) {
    auto* first = new EditorMDIWindow(nullptr, service.get());
    EXPECT_EQ(first->GetText().Std(), "untitled - 1");
    EXPECT_EQ(service->GetEditorCount(), 1);
    // The window has no parent, and the test deletes it itself. The service's count of open
    // editors falls, but its number counter does not go back, so the next title ends in 2.
    delete first;
    EXPECT_EQ(service->GetEditorCount(), 0) << "the engine leaves the list with its window";
    auto* second = new EditorMDIWindow(nullptr, service.get());
    EXPECT_EQ(second->GetText().Std(), "untitled - 2");
    delete second;
}

TEST_F(EditorWindowsTest, OpenInEditorSaveWritesTheFileAndTheMenuFollowsTheEngine) {
    const fs::path file = dir / "notes.txt";
    WriteBytes(file, "alpha\r\nbeta");
    auto* window = new EditorMDIWindow(nullptr, service.get(), String(file.string()), String(file.string()), String());
    ASSERT_FALSE(window->IsOpenCancelled());
    window->Show();
    EditorEngine& e = *window->GetEngine();
    EXPECT_EQ(e.GetHostKind(), EditorHostMDIWindow);

    Menu* bar = window->GetMenu();
    // The window uses the service's menu bar, not one of its own, so the item states have to be
    // brought up to date for the window that is asked.
    ASSERT_EQ(bar, service->GetMenuBar());
    // The clipboard is global, and text left by another test would enable the paste item 3926.
    Clipboard::Clear();
    window->UpdateMenu(bar);
    for (uint16_t id : {3923, 3924, 3925, 3927}) EXPECT_FALSE(bar->IsItemEnabled(id)) << id << " without a selection";
    EXPECT_FALSE(bar->IsItemEnabled(3926)) << "empty clipboard";
    EXPECT_FALSE(bar->IsItemEnabled(3942)) << "a file editor has no symbol query";
    EXPECT_TRUE(bar->IsItemEnabled(3920)) << "a file editor saves";
    EXPECT_TRUE(bar->IsItemChecked(3940));

    e.SetSelection(TextPosition(0, 0), TextPosition(5, 0));
    Clipboard::CopyString(String("x"));
    // Having a handler is what enables 3942; this one does nothing and is not called here.
    window->SetSymbolQueryHdl(Link([](void*) -> long { return 0; }));
    // Item states do not follow the engine by themselves in this test; they are computed again by
    // this call.
    window->UpdateMenu(bar);
    for (uint16_t id : {3923, 3924, 3925, 3926, 3927, 3942}) EXPECT_TRUE(bar->IsItemEnabled(id)) << id;

    // Type over the selection, then save through the menu command.
    window->KeyInput(KeyEvent('Z', KeyCode(KEY_Z | KEY_SHIFT)));
    // The result tells whether the command was taken, not whether it changed anything; the file's
    // bytes below show the save. The typed Z replaced the five selected letters of "alpha", and
    // the line end stayed CR LF.
    EXPECT_TRUE(window->ExecuteCommand(3920));
    EXPECT_EQ(ReadBytes(file), "Z\r\nbeta");
    EXPECT_FALSE(e.IsModified());
    // 3940 is a toggle: highlighting was on when the menu was first updated, so one run switches
    // it off.
    EXPECT_TRUE(window->ExecuteCommand(3940));
    EXPECT_FALSE(e.IsSyntaxHighlighting());
    EXPECT_FALSE(window->ExecuteCommand(9999)) << "not an editor command";
    delete window;
}

TEST_F(EditorWindowsTest, ApplicationCommandsArePostedAsUserEvent3) {
    std::vector<uintptr_t> posted;
    // The handler holds a reference to the local vector, which is why it is taken out again before
    // the test returns.
    App().onUserEvent = [&](uint32_t event, void* data) {
        if (event == 3) posted.push_back(reinterpret_cast<uintptr_t>(data));
    };
    auto* window = new EditorMDIWindow(nullptr, service.get());
    for (uint16_t id : {361, 682, 8502, 8866}) EXPECT_TRUE(window->ExecuteCommand(id));
    // The commands arrive as posted events, so the vector is filled when the queue runs, in the
    // order in which they were executed.
    Pump();
    EXPECT_EQ(posted, (std::vector<uintptr_t>{361, 682, 8502, 8866}));
    App().onUserEvent = nullptr;
    delete window;
}

TEST_F(EditorWindowsTest, ShutdownAsksAModifiedEditorOnceAndYesSavesIt) {
    const fs::path file = dir / "a.cpp";
    WriteBytes(file, "int a;");
    auto* window = new EditorMDIWindow(nullptr, service.get(), String("a.cpp"), String(file.string()), String());
    // The pending block is what Paste inserts here, at the start of the text, so the test changes
    // the document without touching the clipboard: "int a;" becomes "// int a;".
    window->GetEngine()->SetPendingBlockText("// ");
    window->GetEngine()->Execute(EditorCmd::Paste);
    ScopedResponder responder;
    // The answer must wait in the queue before CloseEditors runs, as the question comes up inside
    // that call.
    ScriptedResponder::PushButton(2);   // Yes
    EXPECT_TRUE(service->CloseEditors());
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ReadBytes(file), "// int a;");
    // Closing has disposed of the window as well, so the pointer must not be deleted here.
    EXPECT_EQ(service->GetEditorCount(), 0);
}

// Quitting closes every MDI window: Cancel at a modified editor's save
// question stops the quit and leaves the editor, its text and the file alone;
// No at the next try closes it without saving.
TEST_F(EditorWindowsTest, QuitCancelledAtTheSaveQuestionKeepsTheEditor) {
    WorkWindow main(nullptr);
    // CloseAll works on the application's windows, so this local is registered as the main one and
    // has to be unregistered before it goes out of scope.
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(640, 480));
    main.Show();
    const fs::path file = dir / "a.cpp";
    WriteBytes(file, "int a;");
    auto* window = new EditorMDIWindow(&main, service.get(), String("a.cpp"), String(file.string()), String());
    window->Show();
    // This reference lives only as long as the window. It is read again after the refused quit,
    // and the count of 1 asserted there guards those reads.
    EditorEngine& e = *window->GetEngine();
    e.SetPendingBlockText("// ");
    e.Execute(EditorCmd::Paste);
    // Main window and editor are both shown, yet the count is 1, so the same figure after the
    // refused quit means that the editor is still there.
    ASSERT_EQ(App().GetVisibleWindowCount(), 1);
    {
        ScopedResponder responder;
        ScriptedResponder::PushButton(0);   // Cancel
        EXPECT_FALSE(App().CloseAll()) << "the quit stops";
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        // The mask picks the bits of the box style that tell which buttons it has.
        EXPECT_EQ(ScriptedResponder::Log()[0].style & 0xF0, 128) << "Yes, No and Cancel";
        Pump();
        ASSERT_EQ(service->GetEditorCount(), 1);
        EXPECT_EQ(App().GetVisibleWindowCount(), 1);
        EXPECT_TRUE(e.IsModified());
        EXPECT_EQ(e.GetDocument().GetWholeText(), "// int a;");
        EXPECT_EQ(ReadBytes(file), "int a;");

        // The service's own query asks again, since the earlier Cancel left the document modified.
        // It too must return false and keep the editor.
        ScriptedResponder::PushButton(0);
        EXPECT_FALSE(service->QueryCloseEditors()) << "the editors' own quit question";
        EXPECT_EQ(service->GetEditorCount(), 1);

        // The third question is answered with No, which lets the quit go on; the change is dropped
        // and the file keeps its first bytes.
        ScriptedResponder::PushButton(3);   // No
        EXPECT_TRUE(App().CloseAll());
        Pump();
    }
    EXPECT_EQ(service->GetEditorCount(), 0);
    EXPECT_EQ(ReadBytes(file), "int a;") << "No saves nothing";
    App().SetAppWindow(nullptr);
}

// A text longer than one String holds: a file editor closed with Yes saves it
// and closes (only a host that takes the final text has the String's limit),
// and an editor control that goes opens no box.
TEST_F(EditorWindowsTest, ALongTextClosesWithYesAndAGoingControlAsksNothing) {
    // The loop adds lines of 33 characters until the size has passed String::MaxLen, so the text
    // is over the limit by at most one line.
    std::string big;
    while (big.size() <= String::MaxLen) big += "a line of a long generated text\r\n";
    const fs::path file = dir / "big.txt";
    WriteBytes(file, big);
    ScopedResponder responder;
    auto* window = new EditorMDIWindow(nullptr, service.get(), String("big.txt"), String(file.string()), String());
    // The character goes in at the start, so the saved file must be "x" followed by the whole of
    // the long text.
    window->GetEngine()->Execute(EditorCmd::InsertChar, 'x');
    ScriptedResponder::PushButton(2);   // Yes
    EXPECT_TRUE(service->CloseEditors());
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u) << "the save question and nothing else";
    EXPECT_EQ(ReadBytes(file), "x" + big);
    EXPECT_EQ(service->GetEditorCount(), 0);

    // The log still holds the save question from above, and the final check needs it empty.
    ScriptedResponder::ClearLog();
    {
        // The inner scope destroys the dialog, and with it the changed control, before the log is
        // looked at. No answer is queued for it.
        EditorDialog dialog;
        ASSERT_TRUE(dialog.control.LoadFile(String(file.string())));
        dialog.control.GetEngine()->Execute(EditorCmd::InsertChar, 'x');
        // An unmodified control would have nothing to ask about, and the empty log would then
        // prove nothing.
        ASSERT_TRUE(dialog.control.GetEngine()->IsModified());
    }
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

// A file editor opened without a file name asks with the file dialog, whose
// "~Create" button gives an untitled editor; Cancel opens nothing; a chosen
// file is loaded.
TEST_F(EditorWindowsTest, FileDialogOfANewEditorOffersCreate) {
    const fs::path file = dir / "chosen.h";
    WriteBytes(file, "struct S;");
    enum Choice { Create, Cancel, ChooseFile };
    // A null title stands for the path of the chosen file, which is not known as a constant; the
    // cancelled case compares neither title nor text.
    const struct {
        Choice choice;
        bool opened;
        const char* title;
        const char* text;
    } cases[] = {
        {Create, true, "untitled - 1", ""},
        {Cancel, false, "", ""},
        {ChooseFile, true, nullptr, "struct S;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.choice));
        ScopedResponder responder;
        ScriptedAnswer answer;
        answer.kind = DialogKind::File;
        // Code 1 accepts the file name. Create and Cancel share code 0: what sets them apart is
        // the button that the action presses while the dialog is up.
        answer.code = c.choice == ChooseFile ? 1 : 0;
        answer.fileName = String(file.string());
        // Called while the file dialog is open, with the dialog as an untyped pointer, which has
        // to become a ModalDialog again before the driver can search it.
        answer.action = [&](void* p) {
            auto* dialog = static_cast<ModalDialog*>(p);
            dialogtest::DialogDriver d(*dialog);
            ASSERT_TRUE(d.Has("PushButton", 0)) << "the Create button";
            // The presence of the button has been checked for all three choices by now; the rest
            // is for Create alone.
            if (c.choice != Create) return;
            // A picture is saved only when the environment names a directory for it.
            if (const char* shots = std::getenv("ZUB_DIALOG_SHOTS")) {
                dialog->Show();
                dialog->SaveScreenshot(String((fs::path(shots) / "file_dialog_create.png").string()));
            }
            d.Press("PushButton", 0);
        };
        ScriptedResponder::Push(answer);
        // The question comes up inside the constructor, so the answer had to be queued before this
        // line.
        auto* window = new EditorMDIWindow(nullptr, service.get(), String(), String(), String());
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 53u);
        // A cancelled open still leaves a window object, which is asked for its state here and
        // deleted below like the others.
        EXPECT_EQ(!window->IsOpenCancelled(), c.opened);
        if (c.opened) {
            EXPECT_TRUE(window->GetEngine()->IsFileEditor());
            EXPECT_EQ(window->GetText().Std(), c.title ? std::string(c.title) : file.string());
            EXPECT_EQ(window->GetEngine()->GetDocument().GetWholeText(), c.text);
        }
        delete window;
    }
}

TEST_F(EditorWindowsTest, ButtonWindowOpensAtHalfTheScreenCentredThenWhereItWasLeft) {
    // Fixes the screen so that half of it is a known size, 500 by 400. The override is global and
    // is cleared at the end for the tests that follow.
    System::SetScreenSizeOverride(Size(1000, 800));
    {
        EditorButtonWindow window(nullptr, service.get(), String("text"), String("title"));
        EXPECT_EQ(window.GetSizePixel(), Size(500, 400));
        EXPECT_EQ(window.GetEngine()->GetHostKind(), EditorHostButtonWindow);
        EXPECT_TRUE(window.IsPopup()) << "the popup menu on the right button";
        window.SetPosPixel(Point(40, 60));
        window.Move();
    }
    // ReadKey looks in the group chosen last, so the group is set before the two keys are read.
    config->SetGroup("MDIWinSizes");
    EXPECT_EQ(config->ReadKey("EditorButtonWindowX").Std(), "40");
    EXPECT_EQ(config->ReadKey("EditorButtonWindowDX").Std(), "500");
    {
        // A new window on the same service takes the stored place, 40 and 60, instead of the
        // centre.
        EditorButtonWindow window(nullptr, service.get(), String("text"), String("title"));
        EXPECT_EQ(window.GetPosPixel(), Point(40, 60));
    }
    System::SetScreenSizeOverride(Size());
}

TEST_F(EditorWindowsTest, FileDropsTakeOnlyTheListedExtensionsWithTheirCase) {
    // The comparison keeps the case: "a.cpp" is taken and "e.CPP" is not. A name without an
    // extension is refused as well.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"a.cpp", true}, {"b.h", true}, {"c.txt", true}, {"d.hcd", true},
                 {"e.CPP", false}, {"f.TXT", false}, {"g.java", false}, {"noext", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorWindowHost::IsSourceFileName(String(c.name)), c.accepted);
    }
    EditorDialog dialog;
    dialog.control.SetText(String("start"));
    const fs::path file = dir / "drop.TXT";
    WriteBytes(file, "dropped");
    // The drag server supplies the data of the simulated drop, so it is filled before the drop is
    // sent.
    FillDragServerFromFiles({String(file.string())});
    EXPECT_EQ(SimulateDrop(&dialog.control, Point(5, 5), DROP_COPY), DROP_NONE);
    EXPECT_EQ(dialog.control.GetText().Std(), "start");
    const fs::path good = dir / "drop.txt";
    // The trailing blank makes the place of the insertion visible: the drop near the top left
    // corner lands before "start" and gives "dropped start".
    WriteBytes(good, "dropped ");
    FillDragServerFromFiles({String(good.string())});
    EXPECT_NE(SimulateDrop(&dialog.control, Point(2, 2), DROP_COPY), DROP_NONE);
    EXPECT_EQ(dialog.control.GetText().Std(), "dropped start");
}

TEST_F(EditorWindowsTest, MovingASelectionOntoItselfLeavesTheText) {
    EditorDialog dialog;
    dialog.control.SetText(String("one two three"));
    EditorEngine& e = *dialog.control.GetEngine();
    e.SetSelection(TextPosition(4, 0), TextPosition(7, 0));
    // The drag of the selection drops inside it.
    DragServer::Clear();
    DragServer::CopyString(String("two"));
    e.GotoPosition(false, TextPosition(5, 0));
    // Set once more after the cursor was moved, so that columns 4 to 7, the word "two", are
    // selected when the mouse goes down.
    e.SetSelection(TextPosition(4, 0), TextPosition(7, 0));
    // InsertDrop as the drop of the engine's own drag.
    ScopedResponder responder;
    ScriptedAnswer answer;
    answer.kind = DialogKind::Drag;
    answer.code = DROP_MOVE;
    // Runs while the drag started by the mouse press is still going on, so the drop comes from the
    // engine's own selection. The end of the drag then reports a move, and the word must be
    // neither doubled nor lost.
    answer.action = [&](void*) { dialog.control.InsertDrop(DROP_MOVE, String("two")); };
    ScriptedResponder::Push(answer);
    // Five cells and one pixel from the text's origin is inside the "w" of "two", so the press
    // falls in the selection and starts a drag instead of placing the caret.
    e.MouseButtonDown(EditorMouseEvent(Point(e.GetOriginX() + 5 * e.GetCharWidth() + 1, 2), 1, MOUSE_LEFT));
    EXPECT_EQ(dialog.control.GetText().Std(), "one two three");
}

TEST_F(EditorWindowsTest, ControlKeepsCrLfTextWholeAndReportsChanges) {
    EditorDialog dialog;
    int modifies = 0;
    // The handler is in place before the text is set, so the count of 1 below also shows that
    // SetText reports no change.
    dialog.control.SetModifyHdl(Link([&](void*) -> long {
        ++modifies;
        return 0;
    }));
    // CR LF, CR and a lone LF each end a line.
    dialog.control.SetText(String("first\r\nsecond\rthird\nfourth"));
    // Whatever ended the lines on the way in, they come back joined by CR LF.
    EXPECT_EQ(dialog.control.GetText().Std(), "first\r\nsecond\r\nthird\r\nfourth");
    EXPECT_FALSE(dialog.control.IsModified());
    EXPECT_FALSE(dialog.control.IsSyntaxHighlighting()) << "a control starts plain";
    dialog.control.GetEngine()->Execute(EditorCmd::InsertChar, 'x');
    EXPECT_TRUE(dialog.control.IsModified());
    EXPECT_EQ(modifies, 1);
    EXPECT_EQ(dialog.control.GetText().Std(), "xfirst\r\nsecond\r\nthird\r\nfourth");

    // A text of 65529 characters or more comes back whole, not cut.
    std::string big;
    while (big.size() < 65500) big += "0123456789abcdef0123456789abcdef0123456789abcdef\r\n";
    // The lines are 50 characters long, so the loop stops at exactly 65500 and 34 letters bring
    // the text to 65534.
    big += std::string(65534 - big.size(), 'z');
    dialog.control.SetText(String(big));
    EXPECT_EQ(dialog.control.GetText().Std().size(), big.size());
}

TEST_F(EditorWindowsTest, AFileLoadedIntoAWrappingControlIsWrappedAtOnce) {
    EditorDialog dialog;
    // Wrapping is switched on and the dialog shown before the file is loaded, because the wrap
    // width comes from the control's size; the assertion below makes sure there is one.
    dialog.control.SetWordWrap(true);
    dialog.Show();
    Pump();
    SourceDocument& document = dialog.control.GetEngine()->GetDocument();
    ASSERT_GT(document.GetWrapWidth(), 0) << "the control has wrapped to its width";
    std::string words;
    // The 40 words with their blanks make one line of 270 characters, too long for a control 400
    // pixels wide.
    for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
    WriteBytes(dir / "long.txt", words + "\r\nlast");
    ASSERT_TRUE(dialog.control.LoadFile(String((dir / "long.txt").string())));
    Pump();
    // The file has two lines, so a higher count means that the first one was wrapped.
    EXPECT_GT(document.GetLineCount(), 2);
    for (int32_t line = 0; line < document.GetLineCount(); ++line)
        EXPECT_LE(document.LineWidth(line), document.GetWrapWidth()) << "line " << line;
    // The breaks made by wrapping stay out of the text: it comes back with the one CR LF of the
    // file.
    EXPECT_EQ(dialog.control.GetText().Std(), words + "\r\nlast");
}

TEST_F(EditorWindowsTest, ReadOnlyStyleRefusesChanges) {
    EditorDialog dialog;
    EditorControl readOnly(&dialog, WinBits(128));
    readOnly.SetText(String("fixed"));
    // The command goes straight to the engine, past keyboard and focus, so the refusal cannot come
    // from the window's key handling.
    readOnly.GetEngine()->Execute(EditorCmd::InsertChar, 'x');
    EXPECT_EQ(readOnly.GetText().Std(), "fixed");
    EXPECT_TRUE(readOnly.IsReadOnly());
    EXPECT_FALSE(readOnly.IsSyntaxHighlighting());
}

// The dialog key hook: which key messages it takes from the dialog.
TEST_F(EditorWindowsTest, DialogKeyHookTakesOnlyItsKeysFromTheDialog) {
    EditorDialog dialog;
    RecordingControl control(&dialog, WinBits(0));
    control.SetPosSizePixel(Point(0, 0), Size(300, 120));
    control.Show();
    dialog.Show();
    std::string text;
    // Forty lines are more than the 120 pixels of the control can show, which leaves room to
    // scroll by one.
    for (int i = 0; i < 40; ++i) text += "line\r\n";
    control.SetText(String(text));
    control.GrabFocus();
    Pump();
    ASSERT_TRUE(control.HasFocus());
    control.InstallKeyHook();
    ASSERT_EQ(EditorControl::GetHookedControl(), &control);

    // Hands a key message to the filter hook as a dialog's message loop would. True means that the
    // hook took the message and the dialog must not see it. The low word of lParam is the repeat
    // count, 1, and the flag marks Alt as held.
    auto send = [](UINT message, WPARAM wParam, bool alt) {
        MSG msg;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = 1 | (alt ? KF_ALTDOWN_BIT : 0);
        return CallMsgFilterA(&msg, MSGF_DIALOGBOX) != FALSE;
    };
    // Return alone stays with the dialog.
    EXPECT_FALSE(send(WM_KEYDOWN, VK_RETURN, false));
    // Ctrl+Return reaches the engine as Return with Ctrl, which hands it back.
    send(WM_KEYDOWN, VK_CONTROL, false);
    EXPECT_TRUE(send(WM_KEYDOWN, VK_RETURN, false));
    ASSERT_FALSE(control.returned.empty());
    // The recorded code proves the whole way: hook to engine, and from the engine back to the
    // control as a key it has no use for.
    EXPECT_EQ(control.returned.back(), KEY_RETURN | KEY_MOD1);
    EXPECT_TRUE(send(WM_KEYDOWN, VK_TAB, false)) << "Ctrl+Tab";
    // Ctrl+Shift+Return stays with the dialog.
    send(WM_KEYDOWN, VK_SHIFT, false);
    EXPECT_FALSE(send(WM_KEYDOWN, VK_RETURN, false));
    // The hook learns of Shift and Ctrl from these messages, so both are released here; otherwise
    // the following cases would count as pressed with them.
    send(WM_KEYUP, VK_SHIFT, false);
    send(WM_KEYUP, VK_CONTROL, false);
    // An AltGr character that is no letter or digit is typed into the text.
    control.GetEngine()->GotoPosition(false, TextPosition(0, 0));
    send(WM_SYSKEYDOWN, VK_MENU, true);   // AltGr goes down
    EXPECT_TRUE(send(WM_CHAR, '[', true));
    EXPECT_EQ(control.GetText().Std().substr(0, 5), "[line");
    // Alt with a letter is the dialog's mnemonic.
    EXPECT_FALSE(send(WM_CHAR, 'a', true));
    // Alt+Down scrolls the view.
    EXPECT_TRUE(send(WM_SYSKEYDOWN, VK_DOWN, true));
    EXPECT_EQ(control.GetEngine()->GetTopLine(), 1);

    // A second control's focus installs nothing; the first removes its own hook.
    RecordingControl other(&dialog, WinBits(0));
    // There is one hook for all controls. While the first control holds it, installing from
    // another changes nothing, and removing from another does not take it away.
    other.InstallKeyHook();
    EXPECT_EQ(EditorControl::GetHookedControl(), &control);
    other.RemoveKeyHook();
    EXPECT_EQ(EditorControl::GetHookedControl(), &control);
    control.RemoveKeyHook();
    EXPECT_EQ(EditorControl::GetHookedControl(), nullptr);
    // Besides the control's own record of the holder, the platform's message filter must be gone
    // too.
    EXPECT_FALSE(HasMsgFilterHook());
}

// Adds a dialog with a control and the button bound to it. The button keeps a pointer to the
// dialog's control, so it is destroyed first, then the dialog, and the service and config of the
// base fixture last.
class EditorButtonTest : public EditorWindowsTest {
protected:
    void SetUp() override {
        // The base part comes first because it makes the service and resets the global editor
        // choice.
        EditorWindowsTest::SetUp();
        dialog = std::make_unique<EditorDialog>();
        button = std::make_unique<EditorButton>(dialog.get(), WinBits(0));
        button->SetText(String("Editor..."));
        button->SetControl(&dialog->control);
        button->SetTitle(String("Comment"));
        // The text is set before the handler is attached, so the count starts from the first edit
        // that comes back.
        dialog->control.SetText(String("old text"));
        dialog->control.SetModifyHdl(Link([this](void*) -> long {
            ++modifies;
            return 0;
        }));
    }
    void TearDown() override {
        button.reset();
        dialog.reset();
        EditorWindowsTest::TearDown();
    }

    std::unique_ptr<EditorDialog> dialog;
    std::unique_ptr<EditorButton> button;
    int modifies = 0;
};

TEST_F(EditorButtonTest, InternalCycleBringsTheChangedTextBack) {
    // The first click opens the window on a copy of the text and locks the control, so the text
    // cannot change in two places; the label then offers to fetch it.
    button->Click();
    ASSERT_NE(button->GetWindow(), nullptr);
    EXPECT_EQ(button->GetText().Std(), "get!");
    EXPECT_FALSE(dialog->control.IsEnabled());
    EditorButtonWindow& window = *button->GetWindow();
    EXPECT_EQ(window.GetText().Std(), "Comment");
    window.GetEngine()->SetPendingBlockText("new ");
    window.GetEngine()->Execute(EditorCmd::Paste);
    // The second click ends the cycle: the window closes, its text goes to the control, and the
    // modify handler runs once.
    button->Click();
    EXPECT_EQ(button->GetWindow(), nullptr);
    EXPECT_TRUE(button->IsIdle());
    EXPECT_EQ(button->GetText().Std(), "Editor...");
    EXPECT_TRUE(dialog->control.IsEnabled());
    EXPECT_EQ(dialog->control.GetText().Std(), "new old text");
    EXPECT_EQ(modifies, 1);

    // Without a change the control keeps its text and is not marked.
    button->Click();
    // The window was opened and fetched without an edit, so the modify count stays at 1.
    button->Click();
    EXPECT_EQ(dialog->control.GetText().Std(), "new old text");
    EXPECT_EQ(modifies, 1);
}

TEST_F(EditorButtonTest, EndEditingWithCancelKeepsTheWindowOpen) {
    dialog->control.SetReadOnly(false);
    button->Click();
    ASSERT_NE(button->GetWindow(), nullptr);
    button->GetWindow()->GetEngine()->Execute(EditorCmd::InsertChar, '!');
    ScopedResponder responder;
    ScriptedResponder::PushButton(0);   // Cancel
    // EndEditing has to settle the open window first and asks about its change. Cancel makes it
    // return false, which leaves the window and the edit for a second try.
    EXPECT_FALSE(button->EndEditing());
    EXPECT_NE(button->GetWindow(), nullptr);
    ScriptedResponder::PushButton(2);   // Yes
    // Yes takes the text over: the "!" typed at the start is now in the control.
    EXPECT_TRUE(button->EndEditing());
    EXPECT_EQ(dialog->control.GetText().Std(), "!old text");
}

TEST_F(EditorButtonTest, TheWindowIsReadOnlyExactlyWhenTheControlIs) {
    dialog->control.SetReadOnly(true);
    button->Click();
    ASSERT_NE(button->GetWindow(), nullptr);
    EXPECT_TRUE(button->GetWindow()->IsReadOnly());
    // Ends the cycle, so that the window is gone before the fixture is taken down.
    button->Click();
}

TEST_F(EditorButtonTest, ExternalCycleHandsTheTemporaryFileToTheProgramAndReadsItBack) {
    // The setting is a command line that is split at the blank; the temporary file's path is added
    // as the last argument, which makes three.
    SetExternalEditor(String("myedit --wait"));
    std::vector<String> seen;
    // Takes the place of starting a program. It keeps the arguments, and its true tells the button
    // that the editor is running.
    EditorButton::SetLauncher([&](const std::vector<String>& argv) {
        seen = argv;
        return true;
    });
    button->Click();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Std(), "myedit");
    EXPECT_EQ(seen[1].Std(), "--wait");
    const fs::path temp = seen[2].Std();
    EXPECT_EQ(ReadBytes(temp), "old text");
    EXPECT_EQ(button->GetText().Std(), "get!");
    EXPECT_FALSE(dialog->control.IsEnabled());
    // The test plays the external program here and rewrites the file while the control is still
    // locked.
    WriteBytes(temp, "edited\r\noutside");
    // The second click reads the file, puts its text in the control, unlocks the button's state
    // and deletes the file.
    button->Click();
    EXPECT_EQ(dialog->control.GetText().Std(), "edited\r\noutside");
    EXPECT_FALSE(fs::exists(temp)) << "the temporary file is removed";
    EXPECT_EQ(modifies, 1);
    EXPECT_TRUE(button->IsIdle());
}

TEST_F(EditorButtonTest, ExternalLaunchFailureIsReportedAndTheFileRemoved) {
    SetExternalEditor(String("missing-editor"));
    fs::path temp;
    EditorButton::SetLauncher([&](const std::vector<String>& argv) {
        // The path is caught inside the launcher, as the button has removed the file by the time
        // the click returns.
        temp = argv.back().Std();
        return false;
    });
    ScopedResponder responder;
    ScriptedResponder::PushButton(1);
    button->Click();
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(), "Couldn't start external editor.");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3235u);
    // An empty path would not exist either, so this check makes sure that the launcher was really
    // called.
    EXPECT_FALSE(temp.empty());
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(button->IsIdle());
    EXPECT_EQ(button->GetText().Std(), "Editor...");
}

TEST_F(EditorButtonTest, ExternalFileGoneKeepsTheOldTextAndSaysSo) {
    SetExternalEditor(String("myedit"));
    fs::path temp;
    EditorButton::SetLauncher([&](const std::vector<String>& argv) {
        temp = argv.back().Std();
        return true;
    });
    button->Click();
    // With the file gone there is nothing to read back: the second click puts up one box, keeps
    // "old text" and ends the cycle without a modify call.
    fs::remove(temp);
    ScopedResponder responder;
    ScriptedResponder::PushButton(1);
    button->Click();
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(dialog->control.GetText().Std(), "old text");
    EXPECT_EQ(modifies, 0);
    EXPECT_TRUE(button->IsIdle());
}

// A text longer than a text of the model (a file read into the control, the
// external editor's file) is never cut: the dialog's EndEditing says so and
// refuses, the text stays whole; the internal window does not open on it.
TEST_F(EditorButtonTest, ATextTooLongForTheModelIsRefusedWhole) {
    std::string big;
    while (big.size() <= String::MaxLen) big += "0123456789 abcdefghij\r\n";
    const fs::path file = dir / "big.txt";
    WriteBytes(file, big);
    // LoadFile fills the document straight from the file, so the text can be longer than one
    // String.
    ASSERT_TRUE(dialog->control.LoadFile(String(file.string())));
    ScopedResponder responder;
    ScriptedResponder::PushButton(1);
    // The refusal concerns the control's own text; no window or program has been started yet.
    EXPECT_FALSE(button->EndEditing());
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(), LoadResString(12320).Std());
    // Compared through the document's whole text, which is not bound to the length of one String.
    EXPECT_EQ(dialog->control.GetEngine()->GetDocument().GetWholeText(), big);

    ScriptedResponder::PushButton(1);
    button->Click();
    EXPECT_EQ(button->GetWindow(), nullptr) << "the window would get the text cut";
    EXPECT_TRUE(button->IsIdle());

    // The external editor's file: read back whole, refused whole.
    SetExternalEditor(String("myedit"));
    fs::path temp;
    EditorButton::SetLauncher([&](const std::vector<String>& argv) {
        temp = argv.back().Std();
        return true;
    });
    // A short text is needed to start the next cycle, since the long one was just refused.
    dialog->control.SetText(String("short"));
    button->Click();
    WriteBytes(temp, big + "end");
    ScriptedResponder::PushButton(1);
    // EndEditing first reads the external file into the control and then finds the text too long.
    // The added "end" shows that the tail arrived and that this is not the earlier text.
    EXPECT_FALSE(button->EndEditing());
    EXPECT_EQ(dialog->control.GetEngine()->GetDocument().GetWholeText(), big + "end");
    dialog->control.SetText(String("short again"));
    // The refusal is not lasting: once the control holds a short text, the same call succeeds.
    EXPECT_TRUE(button->EndEditing());
}

// The external editor's temporary file holds the element's text: it goes
// however the cycle ends, OK, the dialog closed or cancelled, the program
// ending.
TEST_F(EditorButtonTest, TheTemporaryFileGoesOnEveryPath) {
    SetExternalEditor(String("myedit"));
    fs::path temp;
    EditorButton::SetLauncher([&](const std::vector<String>& argv) {
        temp = argv.back().Std();
        return true;
    });
    // One way of ending a cycle. The functions capture the fixture, so the second one can destroy
    // the button itself.
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"OK", [&] { EXPECT_TRUE(button->EndEditing()); }},
        {"the dialog closed", [&] { button.reset(); }},
        // At the program's end the editor service goes, after the windows.
        {"the program ending", [&] { std::make_unique<EditorService>(config.get(), nullptr).reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case in which the dialog closes has destroyed the button, so the next round needs a
        // new one bound to the same control.
        if (!button) {
            button = std::make_unique<EditorButton>(dialog.get(), WinBits(0));
            button->SetControl(&dialog->control);
        }
        // Emptied so that the path checked below comes from this round's launch and not from the
        // one before.
        temp.clear();
        button->Click();
        ASSERT_FALSE(temp.empty());
        // The file must exist before the cycle ends, or its absence afterwards would say nothing.
        ASSERT_TRUE(fs::exists(temp));
        c.end();
        EXPECT_FALSE(fs::exists(temp));
    }
}

TEST_F(EditorButtonTest, WithoutAControlTheButtonOnlyBeeps) {
    // With no control there is no text to lend, so the click must start no cycle and leave the
    // label as it was.
    button->SetControl(nullptr);
    button->Click();
    EXPECT_TRUE(button->IsIdle());
    EXPECT_EQ(button->GetText().Std(), "Editor...");
}

}  // namespace
