// The editor's key map typed into the two editor windows of the program: the
// file editor opened with Ctrl+E and the "Editor..." window of a dialog's
// comment field. Each key comes as the window system delivers it (a Ctrl
// letter with its control character, Ctrl+Y with "\x19") to the window that
// has the focus, through the program's own key routing; it must do what its
// command does when the engine runs it, from the same start.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/inheritance_window.h"
#include "editor/editor_button.h"
#include "editor/editor_button_window.h"
#include "editor/editor_mdi_window.h"
#include "editor/engine/editor_engine.h"
#include "model/model_class.h"
#include "platform/gui/event.h"
#include "platform/gui/menu.h"
#include "platform/gui/statusbar.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/clipboard_data.h"
#include "services/message_box.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/program_fixture.h"

namespace {

// One key as the window system delivers it.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string text;
};

// Where the command changes what the start shows: the file editor's F10 has
// no popup menu to open, Ctrl+K P does nothing.
enum Shows { Everywhere, WithPopupMenu, Nothing };

struct KeyRow {
    std::string name;
    std::vector<Stroke> strokes;
    uint16_t command;                    // the key map's command (100: the prefix shows)
    char character = 0;                  // the character the command gets
    std::vector<DialogKind> asks = {};   // dialogs the command asks (answered with Cancel)
    uint16_t fileEditorMenu = 0;         // the file editor's menu bar has the key: its command runs
    enum Prepare { Plain, Found, Changed, Undone, AtBrace } prepare = Plain;
    Shows shows = Everywhere;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// Ctrl with a letter: the letter's control character.
Stroke CtrlLetter(char letter, Qt::KeyboardModifiers more = kNone) {
    const int i = letter - 'A';
    return {Qt::Key(Qt::Key_A + i), kCtrl | more, std::string(1, char(i + 1))};
}

// A second key typed after Ctrl+K or Ctrl+Q, without Ctrl.
Stroke Typed(char c) {
    Qt::Key key = Qt::Key(c);
    if (c >= 'a' && c <= 'z') key = Qt::Key(Qt::Key_A + (c - 'a'));
    return {key, (c >= 'A' && c <= 'Z') ? kShift : kNone, std::string(1, c)};
}

KeyRow Prefixed(char prefix, char second, uint16_t command, std::vector<DialogKind> asks = {}) {
    KeyRow row{std::string("Ctrl+") + prefix + " " + second, {CtrlLetter(prefix), Typed(second)}, command, second};
    row.asks = std::move(asks);
    return row;
}

std::vector<KeyRow> KeyMapRows() {
    using P = KeyRow;
    std::vector<KeyRow> rows = {
        // Plain keys.
        {"F3", {{Qt::Key_F3, kNone, ""}}, 16, 0, {}, 0, P::Found},
        {"F10", {{Qt::Key_F10, kNone, ""}}, 24, 0, {DialogKind::PopupMenu}, 0, P::Plain, WithPopupMenu},
        {"F11", {{Qt::Key_F11, kNone, ""}}, 42},
        {"Down", {{Qt::Key_Down, kNone, ""}}, 119},
        {"Up", {{Qt::Key_Up, kNone, ""}}, 135},
        {"Left", {{Qt::Key_Left, kNone, ""}}, 125},
        {"Right", {{Qt::Key_Right, kNone, ""}}, 128},
        {"Home", {{Qt::Key_Home, kNone, ""}}, 133},
        {"End", {{Qt::Key_End, kNone, ""}}, 123},
        {"Page Up", {{Qt::Key_PageUp, kNone, ""}}, 136},
        {"Page Down", {{Qt::Key_PageDown, kNone, ""}}, 120},
        {"Return", {{Qt::Key_Return, kNone, "\r"}}, 11, '\r'},
        {"Tab", {{Qt::Key_Tab, kNone, "\t"}}, 38, '\t'},
        {"Backspace", {{Qt::Key_Backspace, kNone, "\b"}}, 0, '\b'},
        {"Insert", {{Qt::Key_Insert, kNone, ""}}, 41},
        {"Delete", {{Qt::Key_Delete, kNone, "\x7f"}}, 5, '\x7f'},
        // Shift.
        {"Shift+Down", {{Qt::Key_Down, kShift, ""}}, 103},
        {"Shift+Up", {{Qt::Key_Up, kShift, ""}}, 116},
        {"Shift+Left", {{Qt::Key_Left, kShift, ""}}, 108},
        {"Shift+Right", {{Qt::Key_Right, kShift, ""}}, 110},
        {"Shift+Home", {{Qt::Key_Home, kShift, ""}}, 114},
        {"Shift+End", {{Qt::Key_End, kShift, ""}}, 106},
        {"Shift+Page Up", {{Qt::Key_PageUp, kShift, ""}}, 117},
        {"Shift+Page Down", {{Qt::Key_PageDown, kShift, ""}}, 104},
        {"Shift+Tab", {{Qt::Key_Backtab, kShift, ""}}, 37},
        {"Shift+Insert", {{Qt::Key_Insert, kShift, ""}}, 26},
        {"Shift+Delete", {{Qt::Key_Delete, kShift, "\x7f"}}, 3, '\x7f'},
        // Ctrl, by key code.
        {"Ctrl+5", {{Qt::Key_5, kCtrl, "\x1d"}}, 102, '\x1d'},
        {"Ctrl+F3", {{Qt::Key_F3, kCtrl, ""}}, 33, 0, {DialogKind::Modal}},
        {"Ctrl+Left", {{Qt::Key_Left, kCtrl, ""}}, 126},
        {"Ctrl+Right", {{Qt::Key_Right, kCtrl, ""}}, 129},
        {"Ctrl+Home", {{Qt::Key_Home, kCtrl, ""}}, 132},
        {"Ctrl+End", {{Qt::Key_End, kCtrl, ""}}, 122},
        {"Ctrl+Page Up", {{Qt::Key_PageUp, kCtrl, ""}}, 134},
        {"Ctrl+Page Down", {{Qt::Key_PageDown, kCtrl, ""}}, 124},
        {"Ctrl+Insert", {{Qt::Key_Insert, kCtrl, ""}}, 2},
        {"Ctrl+Delete", {{Qt::Key_Delete, kCtrl, "\x7f"}}, 5, '\x7f'},
        // Ctrl, by the letter's control character.
        {"Ctrl+A", {CtrlLetter('A')}, 126, '\x01'},
        {"Ctrl+C", {CtrlLetter('C')}, 120, '\x03'},
        {"Ctrl+D", {CtrlLetter('D')}, 128, '\x04'},
        {"Ctrl+E", {CtrlLetter('E')}, 135, '\x05', {}, 682},
        {"Ctrl+F", {CtrlLetter('F')}, 129, '\x06'},
        {"Ctrl+G", {CtrlLetter('G')}, 5, '\x07'},
        {"Ctrl+H", {CtrlLetter('H')}, 0, '\x08'},
        {"Ctrl+K", {CtrlLetter('K')}, KeyMap::PrefixStarted},
        {"Ctrl+L", {CtrlLetter('L')}, 16, '\x0c', {}, 0, P::Found},
        {"Ctrl+N", {CtrlLetter('N')}, 21, '\x0e'},
        {"Ctrl+Q", {CtrlLetter('Q')}, KeyMap::PrefixStarted},
        {"Ctrl+R", {CtrlLetter('R')}, 136, '\x12'},
        {"Ctrl+S", {CtrlLetter('S')}, 125, '\x13'},
        {"Ctrl+T", {CtrlLetter('T')}, 10, '\x14'},
        {"Ctrl+U", {CtrlLetter('U')}, 44, '\x15', {}, 0, P::Changed},
        {"Ctrl+V", {CtrlLetter('V')}, 41, '\x16'},
        {"Ctrl+W", {CtrlLetter('W')}, 149, '\x17'},
        {"Ctrl+X", {CtrlLetter('X')}, 119, '\x18', {}, 655},
        {"Ctrl+Y", {CtrlLetter('Y')}, 8, '\x19'},
        {"Ctrl+Z", {CtrlLetter('Z')}, 139, '\x1a'},
        {"Ctrl++ (keypad)", {{Qt::Key_Plus, kCtrl | Qt::KeypadModifier, "+"}}, 15, '+', {}, 0, P::AtBrace},
        // Ctrl+Shift.
        {"Ctrl+Shift+I", {CtrlLetter('I', kShift)}, 20, '\t'},
        {"Ctrl+Shift+U", {CtrlLetter('U', kShift)}, 45, '\x15'},
        {"Ctrl+Shift+Y", {CtrlLetter('Y', kShift)}, 9, '\x19'},
        {"Ctrl+Shift+Left", {{Qt::Key_Left, kCtrl | kShift, ""}}, 109},
        {"Ctrl+Shift+Right", {{Qt::Key_Right, kCtrl | kShift, ""}}, 111},
        {"Ctrl+Shift+Home", {{Qt::Key_Home, kCtrl | kShift, ""}}, 113},
        {"Ctrl+Shift+End", {{Qt::Key_End, kCtrl | kShift, ""}}, 105},
        {"Ctrl+Shift+Page Up", {{Qt::Key_PageUp, kCtrl | kShift, ""}}, 115},
        {"Ctrl+Shift+Page Down", {{Qt::Key_PageDown, kCtrl | kShift, ""}}, 107},
        // Alt.
        {"Alt+Down", {{Qt::Key_Down, kAlt, ""}}, 139},
        {"Alt+Up", {{Qt::Key_Up, kAlt, ""}}, 149},
        {"Alt+Left", {{Qt::Key_Left, kAlt, ""}}, 144},
        {"Alt+Right", {{Qt::Key_Right, kAlt, ""}}, 146},
        {"Alt+Home", {{Qt::Key_Home, kAlt, ""}}, 148},
        {"Alt+End", {{Qt::Key_End, kAlt, ""}}, 142},
        {"Alt+Page Up", {{Qt::Key_PageUp, kAlt, ""}}, 150},
        {"Alt+Page Down", {{Qt::Key_PageDown, kAlt, ""}}, 140},
        {"Alt+Backspace", {{Qt::Key_Backspace, kAlt, "\b"}}, 44, '\b', {}, 0, P::Changed},
        // Shift+Alt, Ctrl+Alt.
        {"Shift+Alt+Left", {{Qt::Key_Left, kShift | kAlt, ""}}, 45},
        {"Shift+Alt+Right", {{Qt::Key_Right, kShift | kAlt, ""}}, 20},
        {"Shift+Alt+Backspace", {{Qt::Key_Backspace, kShift | kAlt, "\b"}}, 28, '\b', {}, 0, P::Undone},
        {"Ctrl+Alt+Page Up", {{Qt::Key_PageUp, kCtrl | kAlt, ""}}, 147},
        {"Ctrl+Alt+Page Down", {{Qt::Key_PageDown, kCtrl | kAlt, ""}}, 141},
    };
    // After Ctrl+K.
    for (char digit = '0'; digit <= '9'; ++digit) rows.push_back(Prefixed('K', digit, 35));
    for (auto [c, command] : std::vector<std::pair<char, uint16_t>>{
             {'b', 36}, {'B', 36}, {'c', 2}, {'h', 19}, {'i', 20}, {'k', 34}, {'l', 23}, {'p', 27},
             {'t', 118}, {'u', 45}, {'v', 25}, {'y', 6}})
        rows.push_back(Prefixed('K', c, command));
    rows.push_back(Prefixed('K', 'r', 22, {DialogKind::File}));
    rows.push_back(Prefixed('K', 'w', 32, {DialogKind::File}));
    // After Ctrl+Q.
    for (char digit = '0'; digit <= '9'; ++digit) rows.push_back(Prefixed('Q', digit, 18));
    for (auto [c, command] : std::vector<std::pair<char, uint16_t>>{
             {'b', 131}, {'c', 122}, {'C', 122}, {'d', 123}, {'e', 134}, {'k', 121}, {'r', 132},
             {'s', 133}, {'x', 124}, {'y', 9}})
        rows.push_back(Prefixed('Q', c, command));
    rows.push_back(Prefixed('Q', 'a', 30, {DialogKind::Modal}));
    rows.push_back(Prefixed('Q', 'f', 33, {DialogKind::Modal}));
    for (char brace : {'[', ']'}) {
        KeyRow row = Prefixed('Q', brace, 15);
        row.prepare = P::AtBrace;
        rows.push_back(row);
    }
    for (KeyRow& row : rows)
        if (row.command == 27) row.shows = Nothing;   // Ctrl+K P
    return rows;
}

// The start: 80 indented lines of words, two of them holding "needle", a
// brace pair; the cursor on a word in the middle of the view, lines 37 and
// 38 selected, the ten markers elsewhere, "clip" on the clipboard.
constexpr TextPosition kCursor(62, 40), kBrace(60, 44), kBlockStart(4, 37), kBlockEnd(30, 38);

const std::string& StartText() {
    static const std::string text = [] {
        std::string all;
        for (int line = 0; line < 80; ++line) {
            std::string row = "    ";
            for (int word = 0; row.size() < 120; ++word)
                row += "w" + std::to_string(line) + "x" + std::to_string(word) + " ";
            row.resize(120);
            if (line == 50 || line == 60) row.replace(10, 6, "needle");
            if (line == kBrace.line) row[size_t(kBrace.column)] = '{';
            if (line == kBrace.line + 2) row[size_t(kBrace.column)] = '}';
            all += row + "\r";
        }
        return all;
    }();
    return text;
}

TextPosition MarkerPlace(int n) { return TextPosition(10 + n, 3 + 3 * n); }

// What a command can change, as the user sees it.
struct Seen {
    std::string text;
    TextPosition cursor, selectionStart, selectionEnd;
    bool selectionShown = false;
    int32_t topLine = 0;
    int16_t firstColumn = 0;
    bool overwrite = false, modified = false;
    std::string prefix, clipboard, asked, symbols;
    std::array<TextPosition, 10> markers;

    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TextPosition& p) { return out << p.line << ":" << p.column; }

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "text #" << std::hash<std::string>()(s.text) << " (" << s.text.size() << " bytes), cursor " << s.cursor
        << ", selection " << s.selectionStart << "-" << s.selectionEnd << (s.selectionShown ? " shown" : "")
        << ", view " << s.topLine << ":" << s.firstColumn << (s.overwrite ? ", overwrite" : "")
        << (s.modified ? ", modified" : "") << ", prefix \"" << s.prefix << "\", clipboard \"" << s.clipboard
        << "\", asked [" << s.asked << "], symbols [" << s.symbols << "], markers";
    for (const TextPosition& m : s.markers) out << " " << m;
    return out;
}

class EditorKeysTest : public ProgramTest {
protected:
    // The event loop's turn after a key (the main loop's, not a step's reschedule).
    static void Settle() {
        for (int i = 0; i < 2; ++i) QCoreApplication::processEvents();
    }

    // The focus, within the window's frame (the window system's answer).
    static QWidget* FocusIn(Window* window) {
        QWidget* frame = GetFrameWidget(window);
        for (int i = 0; i < 50; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && frame && (focus == frame || frame->isAncestorOf(focus))) return focus;
            QApplication::processEvents();
        }
        return nullptr;
    }

    void Reset(EditorWindowHost& host) {
        EditorEngine& e = *host.GetEngine();
        EditorEngine::PaintHold hold(e);
        host.ExecuteMenuCommand(3960);   // a pending prefix ends
        if (e.IsOverwrite()) e.Execute(EditorCmd::InsertOverwrite, 0, true);
        e.SetSelection(TextPosition(), TextPosition());
        e.GotoPosition(false, TextPosition(0, 0));
        e.GetDocument().SetText(StartText());
        e.GetActionList().Clear();
        e.UpdateScrollRange();
        for (int n = 0; n < 10; ++n) {
            e.GotoPosition(false, MarkerPlace(n));
            e.Execute(EditorCmd::SetMarker, char('0' + n), true);
        }
        // The cursor in the middle of the view.
        e.GotoPosition(false, TextPosition(0, 0));
        e.GotoPosition(false, TextPosition(kCursor.column + e.GetVisibleColumns() / 2,
                                           kCursor.line + e.GetVisibleLines() / 2));
        e.GotoPosition(false, kCursor);
        e.SetSelection(kBlockStart, kBlockEnd);
        e.SetUnmodified();
        Clipboard::Clear();
        Clipboard::CopyString(String("clip"));
        // The symbol query's only trace: the word it is asked for.
        symbols_.clear();
        host.SetSymbolQueryHdl(Link([this](void* word) -> long {
            symbols_ += static_cast<String*>(word)->Std() + ";";
            return 0;
        }));
    }

    static void Prepare(EditorEngine& e, KeyRow::Prepare prepare) {
        switch (prepare) {
        case KeyRow::Plain: break;
        case KeyRow::Found: ASSERT_TRUE(e.FindText(String("needle"), false, false, false)); break;
        case KeyRow::Changed: e.Execute(EditorCmd::InsertChar, 'x', false); break;
        case KeyRow::Undone:
            e.Execute(EditorCmd::InsertChar, 'x', false);
            e.Execute(EditorCmd::Undo, 0, false);
            break;
        case KeyRow::AtBrace: e.GotoPosition(false, kBrace); break;
        }
    }

    Seen See(EditorWindowHost& host) {
        EditorEngine& e = *host.GetEngine();
        Seen s;
        s.text = e.GetDocument().GetText().Std();
        s.cursor = e.GetCursorPosition();
        s.selectionStart = e.GetSelectionStart();
        s.selectionEnd = e.GetSelectionEnd();
        s.selectionShown = e.IsSelectionShown();
        s.topLine = e.GetTopLine();
        s.firstColumn = e.GetFirstColumn();
        s.overwrite = e.IsOverwrite();
        s.modified = e.IsModified();
        s.prefix = host.GetStatusBar()->GetItemText(4).Std();
        e.GetClipboardText(s.clipboard);
        for (const AskedDialog& asked : ScriptedResponder::Log()) s.asked += std::to_string(int(asked.kind)) + ";";
        s.symbols = symbols_;
        for (int n = 0; n < 10; ++n) s.markers[size_t(n)] = e.GetMarker(n);
        return s;
    }

    // Whether the item of the installed menu bar is enabled when its popup opens.
    bool MenuItemEnabled(uint16_t id) {
        MenuBar* bar = app->GetAppMenu();
        Menu* popup = bar ? FindPopupOf(*bar, id) : nullptr;
        if (!popup) return false;
        OpenPopup(*popup);
        return popup->IsItemEnabled(id);
    }

    void Answer(const KeyRow& row, bool fileEditor, bool menuKey) {
        ScriptedResponder::ClearLog();
        if (menuKey && row.fileEditorMenu == 682) ScriptedResponder::PushFile(String(), 0);   // a second editor
        for (DialogKind kind : row.asks) {
            if (kind == DialogKind::PopupMenu && fileEditor) continue;   // the file editor has a menu bar
            if (kind == DialogKind::File)
                ScriptedResponder::PushFile(String(), 0);
            else
                ScriptedResponder::PushButton(0, kind);
        }
    }

    // Every row typed into the window, and run as the command from the same start.
    void TypeEveryKey(EditorWindowHost& host, Window* window, bool fileEditor) {
        // A small window: fewer cells to paint after each key.
        window->SetSizePixel(Size(240, 160));
        Pump();
        for (const KeyRow& row : KeyMapRows()) {
            SCOPED_TRACE(row.name);
            EditorEngine& e = *host.GetEngine();
            // The file editor's menu bar has the key: its item, when enabled, runs.
            const bool menuKey = fileEditor && row.fileEditorMenu && MenuItemEnabled(row.fileEditorMenu);

            Reset(host);
            Prepare(e, row.prepare);
            ScriptedResponder::ClearLog();
            const Seen start = See(host);
            Answer(row, fileEditor, menuKey);
            for (const Stroke& stroke : row.strokes) {
                host.GetView()->GrabFocus();
                QWidget* focus = FocusIn(window);
                ASSERT_NE(focus, nullptr) << "the keys do not go to the editor window";
                QTest::sendKeyEvent(QTest::Click, focus, stroke.key, QString::fromLatin1(stroke.text), stroke.modifiers);
                Settle();
            }
            ASSERT_EQ(host.GetEngine(), &e) << "the window closed";
            const Seen typed = See(host);

            Reset(host);
            Prepare(e, row.prepare);
            Answer(row, fileEditor, menuKey);
            Seen expected;
            if (menuKey) {
                ASSERT_TRUE(Main().ExecuteCommand(row.fileEditorMenu));
                Settle();
                expected = See(host);
            } else if (row.command == KeyMap::PrefixStarted) {
                expected = start;
                expected.prefix = std::string("^") + char(row.strokes[0].key);
            } else {
                e.Execute(row.command, row.character, false);
                expected = See(host);
            }
            EXPECT_EQ(typed, expected);
            if (row.shows == Everywhere || (row.shows == WithPopupMenu && !fileEditor)) {
                EXPECT_NE(expected, start) << "the start does not show the command";
            }
            EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        }
    }

    // Runs the program on the rich object base and gives `typeInto` each
    // editor window as the user opens it: the file editor by File > Editor's
    // key typed in the inheritance window, then the "Editor..." window of the
    // class information's comment. The dialogs' editors do not wrap: the
    // places of the start are lines of text.
    void InBothEditorWindows(const std::function<void(EditorWindowHost&, Window*, bool fileEditor)>& typeInto) {
        const std::filesystem::path base = WriteRichObjectBase("rich.zub");
        const std::filesystem::path textFile = dir / "keys.txt";
        std::ofstream(textFile) << "text\n";
        std::ofstream(dir / "zub.ini") << "[Editor]\r\nEnableWordWrap=0\r\n";
        Run({base.string()}, [&] {
            ASSERT_EQ(app->GetObjectBaseCount(), 1u);
            ObjectBase* objectBase = app->GetObjectBase(0);
            if (!FindWindow<ZubWin>(objectBase)) Choose(9070);
            ZubWin* zub = FindWindow<ZubWin>(objectBase);
            ASSERT_NE(zub, nullptr);
            ActivateWindow(zub);

            // File > Editor by its key, typed in the inheritance window: the file
            // editor asks for the file.
            zub->GetCanvasWindow()->GrabFocus();
            QWidget* mainFocus = FocusIn(&Main());
            ASSERT_NE(mainFocus, nullptr);
            ScriptedResponder::PushFile(String(textFile.string()));
            QTest::sendKeyEvent(QTest::Click, mainFocus, Qt::Key_E, QString("\x05"), kCtrl);
            Pump();
            auto* fileEditor = dynamic_cast<EditorMDIWindow*>(app->GetActiveWindow());
            ASSERT_NE(fileEditor, nullptr) << "Ctrl+E opened no file editor";
            {
                SCOPED_TRACE("the file editor");
                typeInto(*fileEditor, fileEditor, true);
            }

            // The class information's comment, in its "Editor..." window.
            ModelClass* shape = objectBase->FindClass("Shape");
            ASSERT_NE(shape, nullptr);
            ActivateWindow(zub);
            NodeFigure* node = zub->GetHierarchy()->FindNode(shape);
            ASSERT_NE(node, nullptr);
            Click(*zub, Point(node->GetLeft() + 4, node->GetTop() + 6), MOUSE_LEFT);
            Pump();
            ASSERT_TRUE(Choose(718));   // Edit class info...
            Window* info = shape->GetInfoDialog() ? shape->GetInfoDialog()->GetWindow() : nullptr;
            ASSERT_NE(info, nullptr);
            dialogtest::DialogDriver driver(*info);
            auto* editorButton = dynamic_cast<EditorButton*>(driver.Find("EditorButton", 383));
            ASSERT_NE(editorButton, nullptr);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(GetFrameWidget(editorButton)), Qt::LeftButton);
            Pump();
            EditorButtonWindow* window = editorButton->GetWindow();
            ASSERT_NE(window, nullptr);
            {
                SCOPED_TRACE("the \"Editor...\" window");
                typeInto(*window, window, false);
            }

            // The texts are dropped.
            QTest::mouseClick(qobject_cast<QAbstractButton*>(GetFrameWidget(editorButton)), Qt::LeftButton);
            Pump();
            driver.Press("CancelButton", 2);
            Pump();
            if (fileEditor->GetEngine()->IsModified()) ScriptedResponder::PushButton(MessageResultNo);
            ScriptedResponder::PushButton(MessageResultNo);   // the object base
        });
    }

    std::string symbols_;
};

}  // namespace

TEST_F(EditorKeysTest, EveryKeyOfTheKeyMapDoesItsCommandInBothEditorWindows) {
    InBothEditorWindows(
        [&](EditorWindowHost& host, Window* window, bool fileEditor) { TypeEveryKey(host, window, fileEditor); });
}

// A key typed with Ctrl inserts nothing unless the key map has a command for
// it, also where the window system types the key's own character with Ctrl
// (Ctrl+- gives "-"); Ctrl with Alt, as AltGr types on some layouts, still
// types its character.
TEST_F(EditorKeysTest, CtrlWithAKeyTheKeyMapLeavesFreeInsertsNothingInBothEditorWindows) {
    struct CtrlRow {
        std::string name;
        Stroke stroke;
        bool inserts;
    };
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const std::vector<CtrlRow> rows = {
        {"Ctrl+-", {Qt::Key_Minus, kCtrl, "-"}, false},
        {"Ctrl+.", {Qt::Key_Period, kCtrl, "."}, false},
        {"Ctrl+,", {Qt::Key_Comma, kCtrl, ","}, false},
        {"Ctrl+/", {Qt::Key_Slash, kCtrl, "/"}, false},
        {"Ctrl+;", {Qt::Key_Semicolon, kCtrl, ";"}, false},
        {"Ctrl+'", {Qt::Key_Apostrophe, kCtrl, "'"}, false},
        {"Ctrl+=", {Qt::Key_Equal, kCtrl, "="}, false},
        {"Ctrl+`", {Qt::Key_QuoteLeft, kCtrl, "`"}, false},
        {"Ctrl+Space", {Qt::Key_Space, kCtrl, " "}, false},
        {"Ctrl+Shift+- (_)", {Qt::Key_Underscore, kCtrl | kShift, "_"}, false},
        {"Ctrl+Shift+. (>)", {Qt::Key_Greater, kCtrl | kShift, ">"}, false},
        {"Ctrl+- (keypad)", {Qt::Key_Minus, kCtrl | keypad, "-"}, false},
        {"Ctrl+* (keypad)", {Qt::Key_Asterisk, kCtrl | keypad, "*"}, false},
        // AltGr as Ctrl+Alt.
        {"AltGr+Q (@)", {Qt::Key_At, kCtrl | kAlt, "@"}, true},
        {"AltGr+7 ({)", {Qt::Key_BraceLeft, kCtrl | kAlt, "{"}, true},
        {"AltGr+8 ([)", {Qt::Key_BracketLeft, kCtrl | kAlt, "["}, true},
        {"AltGr+E (\u20ac)", {Qt::Key_E, kCtrl | kAlt, "\u20ac"}, true},
    };
    InBothEditorWindows([&](EditorWindowHost& host, Window* window, bool) {
        window->SetSizePixel(Size(240, 160));
        Pump();
        for (const CtrlRow& row : rows) {
            SCOPED_TRACE(row.name);
            EditorEngine& e = *host.GetEngine();
            Reset(host);
            const Seen start = See(host);
            host.GetView()->GrabFocus();
            QWidget* focus = FocusIn(window);
            ASSERT_NE(focus, nullptr) << "the keys do not go to the editor window";
            QTest::sendKeyEvent(QTest::Click, focus, row.stroke.key, QString::fromUtf8(row.stroke.text),
                                row.stroke.modifiers);
            Settle();
            ASSERT_EQ(host.GetEngine(), &e) << "the window closed";
            const Seen typed = See(host);
            if (!row.inserts) {
                EXPECT_EQ(typed, start);
                continue;
            }
            // As the character typed without Ctrl.
            Reset(host);
            e.Execute(EditorCmd::InsertChar, FromQString(QString::fromUtf8(row.stroke.text)).Std().at(0), false);
            EXPECT_EQ(typed, See(host));
            EXPECT_NE(typed, start);
        }
    });
}
