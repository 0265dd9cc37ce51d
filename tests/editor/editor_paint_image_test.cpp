// An editor window painted offscreen with the real fonts, compared as images:
// every character in its own cell whatever font is stored, token colours at
// their cells, the selection inverted exactly over its cells, and a selection
// extended step by step giving the same picture as one painted at once. Also
// the pictures of an editor on a real source file and of the find dialogs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/editor_control.h"
#include "editor/editor_mdi_window.h"
#include "editor/editor_service.h"
#include "editor/find_dialogs.h"
#include "platform/gui/cursor.h"
#include "platform/tools/bitmap.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "tests/gui/gui_test_app.h"

namespace {

namespace fs = std::filesystem;

int ColourDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

class EditorImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        configPath = fs::path(::testing::TempDir()) / "zub-editor-image.ini";
        fs::remove(configPath);
    }
    void TearDown() override {
        delete window;
        Pump();
        service.reset();
        config.reset();
        fs::remove(configPath);
    }
    // An editor window of 480 x 240 pixels on `text` (lines parted by CR LF),
    // or on a file when a path is given.
    void Open(const char* text, const fs::path& file = fs::path()) {
        config = std::make_unique<Config>(String(configPath.string()));
        service = std::make_unique<EditorService>(config.get(), nullptr);
        window = file.empty() ? new EditorMDIWindow(nullptr, service.get(), String(text), String("image"))
                              : new EditorMDIWindow(nullptr, service.get(), String(file.filename().string()),
                                                    String(file.string()), String());
        window->SetOutputSizePixel(Size(480, 240));
        window->Show();
        Pump();
        Repaint();
    }
    void StoreTabSize(int size) {
        Config c{String(configPath.string())};
        c.SetGroup(String("Editor_Source"));
        c.WriteKey(String("TabSize"), String(static_cast<long>(size)));
        c.Flush();
    }
    void StoreFont(const char* name) {
        Config c{String(configPath.string())};
        c.SetGroup(String("Editor_Font"));
        c.WriteKey(String("Name"), String(name));
        c.WriteKey(String("Size"), String("100"));
        c.WriteKey(String("Family"), String("0"));
        c.WriteKey(String("CharSet"), String("0"));
        c.WriteKey(String("Weight"), String("0"));
        c.Flush();
    }
    EditorEngine& E() { return *window->GetEngine(); }
    void Repaint() {
        window->InvalidateAll();
        window->EditorWindowHost::Update();
    }
    // The text area without the caret.
    Bitmap Picture() {
        window->EditorWindowHost::Update();
        if (window->GetCaret()) window->GetCaret()->Hide();
        const Rectangle& r = E().GetTextRect();
        return window->GetView()->GetBitmap(r.TopLeft(), r.GetSize());
    }
    // A character cell in the picture (which starts at the text's left edge).
    Rectangle Cell(long column, long row) {
        const long w = E().GetCharWidth(), h = E().GetLineHeight();
        const long x = column * w;
        return Rectangle(x, row * h, x + w - 1, row * h + h - 1);
    }
    uint32_t Background(const Bitmap& b) { return b.GetPixel(b.GetSizePixel().Width() - 2, b.GetSizePixel().Height() - 2); }
    // The pixels of a cell that differ from the background.
    int Ink(const Bitmap& b, const Rectangle& cell) {
        const uint32_t bg = Background(b);
        int n = 0;
        for (long y = cell.Top(); y <= cell.Bottom(); ++y)
            for (long x = cell.Left(); x <= cell.Right(); ++x)
                if (ColourDistance(b.GetPixel(x, y), bg) > 60) ++n;
        return n;
    }
    // The ink pixel of a cell nearest to `colour`, as its distance.
    int NearestInk(const Bitmap& b, const Rectangle& cell, uint32_t colour) {
        const uint32_t bg = Background(b);
        int best = 255;
        for (long y = cell.Top(); y <= cell.Bottom(); ++y)
            for (long x = cell.Left(); x <= cell.Right(); ++x)
                if (ColourDistance(b.GetPixel(x, y), bg) > 60) best = std::min(best, ColourDistance(b.GetPixel(x, y), colour));
        return best;
    }
    uint32_t TokenColour(int tokenClass) {
        return service->GetStyleSettings().GetClassFont(tokenClass).GetColor().GetRGB();
    }
    void Shot(Window& w, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : fs::path(::testing::TempDir())) / (std::string(name) + ".png");
        ASSERT_TRUE(w.SaveScreenshot(String(path.string())));
        EXPECT_GT(fs::file_size(path), 1000u);
    }

    fs::path configPath;
    std::unique_ptr<Config> config;
    std::unique_ptr<EditorService> service;
    EditorMDIWindow* window = nullptr;
};

// Narrow and wide letters alike fill their cells one by one, with the default
// font, a stored proportional font and a stored fixed-pitch one: the text is
// drawn where the caret and the mouse place the characters.
TEST_F(EditorImageTest, EveryCharacterInItsOwnCellWhateverFontIsStored) {
    for (const char* stored : {"", "Arial", "Courier New"}) {
        SCOPED_TRACE(std::string("stored font \"") + stored + "\"");
        if (*stored) StoreFont(stored);
        Open("iiiiiiiiiiiiiiiiiiii\r\nMMMMMMMMMMMMMMMMMMMM\r\nhello");
        const Bitmap b = Picture();
        for (long column = 0; column < 20; ++column) {
            EXPECT_GT(Ink(b, Cell(column, 0)), 0) << "an i in cell " << column;
            EXPECT_GT(Ink(b, Cell(column, 1)), 0) << "an M in cell " << column;
        }
        EXPECT_EQ(Ink(b, Cell(20, 0)), 0) << "nothing after the last i";
        EXPECT_EQ(Ink(b, Cell(20, 1)), 0) << "nothing after the last M";
        // Typed one by one, as the user types.
        E().SetSelection(TextPosition(), TextPosition());
        E().GotoPosition(false, TextPosition(5, 2));
        for (char c : std::string(" world")) window->KeyInput(KeyEvent(c, KeyCode(c == ' ' ? KEY_SPACE : KEY_A + (c - 'a'))));
        const Bitmap typed = Picture();
        for (long column : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) EXPECT_GT(Ink(typed, Cell(column, 2)), 0) << column;
        const Rectangle blank = Cell(5, 2);
        EXPECT_EQ(Ink(typed, Rectangle(blank.Left() + 2, blank.Top(), blank.Right() - 2, blank.Bottom())), 0)
            << "the blank";
        delete window;
        window = nullptr;
        service.reset();
        config.reset();
        fs::remove(configPath);
    }
}

TEST_F(EditorImageTest, TokensInTheirColoursAtTheirCells) {
    Open("int x; // note\r\n#define N 1\r\nreturn 0;");
    const Bitmap b = Picture();
    const struct {
        long column, row;
        int tokenClass;
        const char* what;
    } cells[] = {
        {0, 0, 3, "type"}, {1, 0, 3, "type"}, {7, 0, 1, "comment"}, {11, 0, 1, "comment"},
        {0, 1, 5, "preprocessor"}, {3, 1, 5, "preprocessor"}, {0, 2, 2, "keyword"}, {5, 2, 2, "keyword"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(NearestInk(b, Cell(c.column, c.row), TokenColour(c.tokenClass)), 48);
    }
    // Names are drawn in the font's own colour: no ink of the comment colour.
    EXPECT_GT(NearestInk(b, Cell(4, 0), TokenColour(1)), 48);
}

TEST_F(EditorImageTest, TheSelectionInvertsExactlyItsCells) {
    Open("int alpha = beta;\r\nsecond line\r\nthird");
    const Bitmap before = Picture();
    E().SetSelection(TextPosition(4, 0), TextPosition(6, 1));
    const Bitmap after = Picture();
    const long w = E().GetCharWidth(), h = E().GetLineHeight();
    const Size size = after.GetSizePixel();
    int wrong = 0;
    for (long y = 0; y < 3 * h; ++y)
        for (long x = 0; x < size.Width(); ++x) {
            const long row = y / h;
            const bool inside = (row == 0 && x >= 4 * w) || (row == 1 && x < 6 * w);
            const uint32_t was = before.GetPixel(x, y) & 0xFFFFFF, now = after.GetPixel(x, y) & 0xFFFFFF;
            if (now != (inside ? (~was & 0xFFFFFF) : was)) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels not as an exact inversion of the selected cells would leave them";
}

TEST_F(EditorImageTest, ExtendingTheSelectionStepByStepPaintsWhatOnePaintWould) {
    Open("0123456789\r\nabcdefghij\r\nklmnopqrst\r\nuvwxyz");
    E().GotoPosition(false, TextPosition(3, 0));
    const KeyCode shiftDown(KEY_DOWN | KEY_SHIFT), shiftRight(KEY_RIGHT | KEY_SHIFT), shiftUp(KEY_UP | KEY_SHIFT);
    for (const KeyCode& key : {shiftDown, shiftDown, shiftRight, shiftRight, shiftUp}) window->KeyInput(KeyEvent(0, key));
    ASSERT_TRUE(E().IsSelectionShown());
    const Bitmap stepped = Picture();
    const TextPosition s = E().GetSelectionStart(), e = E().GetSelectionEnd();
    EXPECT_EQ(s, TextPosition(3, 0));
    EXPECT_EQ(e, TextPosition(5, 1));
    Repaint();
    const Bitmap whole = Picture();
    const Size size = whole.GetSizePixel();
    int different = 0;
    for (long y = 0; y < size.Height(); ++y)
        for (long x = 0; x < size.Width(); ++x)
            if ((stepped.GetPixel(x, y) & 0xFFFFFF) != (whole.GetPixel(x, y) & 0xFFFFFF)) ++different;
    EXPECT_EQ(different, 0);
}

// Pictures to look at: an editor on a source file of this program with a
// selection, and the three dialogs of find and replace.
TEST_F(EditorImageTest, PicturesOfASourceFileAndTheFindDialogs) {
    const fs::path sources = fs::path(__FILE__).parent_path().parent_path().parent_path();
    Open("", sources / "editor" / "engine" / "key_map.cpp");
    ASSERT_GT(E().GetDocument().GetLineCount(), 100);
    window->SetOutputSizePixel(Size(720, 420));
    E().SetSelection(TextPosition(0, 6), TextPosition(12, 9));
    Repaint();
    Shot(*window, "editor_source_selection");

    FindOptions options;
    options.history = {String("KeyMap"), String("Translate")};
    options.markedTextAllowed = true;
    FindTextDialog find(nullptr, options);
    find.Show();
    Shot(find, "4103_find_text");
    ReplaceTextDialog replace(nullptr, options);
    replace.Show();
    Shot(replace, "4104_replace_text");
    ConfirmReplacementDialog confirm(nullptr, String("Translate"));
    confirm.Show();
    Shot(confirm, "4105_confirm_replacement");
}

// A word found by FindText or selected by keys on lines indented by tabs and by
// blanks: the inverted cells are exactly the word's cells, its letters are
// drawn in them (the blank before and after stays empty), and the caret stands
// behind it; also when the find scrolls the view to the right, with tab sizes
// 4 and 8, a fixed-pitch and a proportional font, in the editor window (token
// colours) and in the editor control as panes use it (plain text).
TEST_F(EditorImageTest, WordsOnTabIndentedLinesAreInvertedUnderTheirLetters) {
    const std::string tabs(24, '\t');
    const std::string text = "\tvoid Move (int dx);\r\n        void Move (int dx);\r\n" + tabs + "int value = Move (1);";
    for (const bool control : {false, true})
        for (const char* font : {"", "Arial"})
            for (const int tab : {4, 8}) {
                SCOPED_TRACE(std::string(control ? "control" : "window") + ", font \"" + font + "\", tab size " +
                             std::to_string(tab));
                StoreTabSize(tab);
                if (*font) StoreFont(font);
                std::unique_ptr<WorkWindow> frame;
                std::unique_ptr<EditorControl> pane;
                EditorWindowHost* host;
                if (control) {
                    config = std::make_unique<Config>(String(configPath.string()));
                    service = std::make_unique<EditorService>(config.get(), nullptr);
                    frame = std::make_unique<WorkWindow>(nullptr, WB_STDWORK);
                    frame->SetOutputSizePixel(Size(500, 260));
                    pane = std::make_unique<EditorControl>(frame.get(), WinBits(WB_BORDER | 128));
                    pane->SetPosSizePixel(Point(0, 0), Size(480, 240));
                    frame->Show();
                    pane->Show();
                    pane->SetText(String(text));
                    Pump();
                    host = pane.get();
                } else {
                    Open(text.c_str());
                    host = window;
                }
                EditorEngine& e = *host->GetEngine();
                ASSERT_EQ(e.GetDocument().GetTabSize(), tab);
                const long w = e.GetCharWidth(), h = e.GetLineHeight();
                auto picture = [&] {
                    host->Update();
                    if (host->GetCaret()) host->GetCaret()->Hide();
                    const Rectangle& r = e.GetTextRect();
                    return host->GetView()->GetBitmap(r.TopLeft(), r.GetSize());
                };
                // The selection's picture against the same view painted without it.
                auto expectWordInverted = [&](int32_t line, long display, const char* how) {
                    SCOPED_TRACE(std::string(how) + " on line " + std::to_string(line));
                    const long first = e.GetFirstColumn();
                    const Bitmap selected = picture();
                    const TextPosition s = e.GetSelectionStart(), end = e.GetSelectionEnd();
                    e.SetSelection(end, end);
                    host->InvalidateAll();
                    const Bitmap plain = picture();
                    e.SetSelection(s, end);
                    const Size size = plain.GetSizePixel();
                    const long left = (display - first) * w, right = (display + 4 - first) * w;
                    int wrong = 0;
                    for (long y = 0; y < 3 * h; ++y)
                        for (long x = 0; x < size.Width(); ++x) {
                            const bool inside = y / h == line && x >= left && x < right;
                            const uint32_t was = plain.GetPixel(x, y) & 0xFFFFFF, now = selected.GetPixel(x, y) & 0xFFFFFF;
                            if (now != (inside ? (~was & 0xFFFFFF) : was)) ++wrong;
                        }
                    EXPECT_EQ(wrong, 0) << "pixels not as an inversion of exactly the word's cells would leave them";
                    const uint32_t bg = plain.GetPixel(size.Width() - 2, size.Height() - 2);
                    auto inked = [&](long column) {
                        for (long y = line * h; y < (line + 1) * h; ++y)
                            for (long x = (column - first) * w; x < (column - first + 1) * w; ++x)
                                if (ColourDistance(plain.GetPixel(x, y), bg) > 60) return true;
                        return false;
                    };
                    for (long c = display; c < display + 4; ++c) EXPECT_TRUE(inked(c)) << "a letter of the word in cell " << c;
                    if (display > first) {
                        EXPECT_FALSE(inked(display - 1)) << "the blank before the word";
                    }
                    EXPECT_FALSE(inked(display + 4)) << "the blank after the word";
                };
                const struct {
                    int32_t line;
                    int16_t index;
                    long display;
                } words[] = {{0, 6, tab + 5}, {1, 13, 13}, {2, 36, 24L * tab + 12}};
                for (const auto& word : words) {
                    ASSERT_TRUE(e.FindText(String("Move"), true, true, false));
                    EXPECT_EQ(e.GetSelectionStart(), TextPosition(word.index, word.line));
                    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(word.index + 4, word.line));
                    EXPECT_EQ(e.GetCursor().GetDisplayColumn(), word.display + 4) << "the caret behind the word";
                    const EditorCaret& caret = e.GetCaret();
                    EXPECT_TRUE(caret.visible);
                    EXPECT_EQ(caret.pos.X(), (word.display + 4 - e.GetFirstColumn()) * w + e.GetTextRect().Left());
                    EXPECT_EQ(caret.pos.Y(), word.line * h);
                    if (word.line == 2) {
                        EXPECT_GT(e.GetFirstColumn(), 0) << "the find scrolled to the right";
                    }
                    expectWordInverted(word.line, word.display, "found");
                    // The same word selected by keys.
                    e.GotoPosition(false, TextPosition(word.index, word.line));
                    for (int i = 0; i < 4; ++i) host->KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT | KEY_SHIFT)));
                    ASSERT_EQ(e.GetSelectionEnd(), TextPosition(word.index + 4, word.line));
                    expectWordInverted(word.line, word.display, "selected by keys");
                }
                pane.reset();
                frame.reset();
                delete window;
                window = nullptr;
                Pump();
                service.reset();
                config.reset();
                fs::remove(configPath);
            }
}

}  // namespace
