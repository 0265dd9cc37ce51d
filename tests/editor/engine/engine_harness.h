// A test host for the editor engine: a text-area window over a screen model
// with a fixed font metric (8 x 16 pixels a cell), scripted answers for the
// file and goto-line dialogs, and the shared editor services.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/engine/editor_engine.h"
#include "editor/engine/editor_style_settings.h"
#include "platform/tools/config.h"
#include "platform/tools/recording_device.h"
#include "tests/support/test_support.h"

namespace enginetest {

// A recording device that also keeps what the screen shows: the character
// drawn at each cell position (top-left pixel of the text cell, with the font's
// colour) and one inversion bit per pixel. Scrolling moves both.
class ScreenDevice : public RecordingDevice {
public:
    struct Glyph {
        char c = 0;
        int color = 0;
        int fill = 0;
        friend bool operator==(const Glyph&, const Glyph&) = default;
    };
    struct Screen {
        std::map<std::pair<long, long>, Glyph> glyphs;   // (x, y) -> glyph
        std::vector<uint8_t> inverted;                   // row-major, one byte a pixel
        friend bool operator==(const Screen&, const Screen&) = default;
    };

    ScreenDevice(long width, long height);

    const Screen& GetScreen() const { return screen_; }
    // Erases the area (as a window does before it paints it).
    void Erase(const Rectangle& rect);
    void ScrollArea(long dx, long dy, const Rectangle& area);
    void SetPaintClip(const Rectangle* rect) { SetPaintClipPixel(rect); }
    bool IsInverted(long x, long y) const;
    // The characters drawn on the row of pixels at y (blanks where none), from x on.
    std::string RowText(long x, long y, int cells, int charWidth) const;
    int ColorAt(long x, long y) const;   // colour name of the glyph there, -1 for none

protected:
    void DevDrawText(const Point& pos, const String& text, const DeviceState& state) override;
    void DevInvert(const Rectangle& rect, const DeviceState& state) override;

private:
    long width_;
    long height_;
    Screen screen_;
};

class EngineHarness : public EditorTextWindow, public EditorHost, public EditorEngineServices {
public:
    // A window of `columns` x `lines` text cells (plus the bars).
    explicit EngineHarness(int columns = 40, int lines = 10);
    ~EngineHarness() override;

    // The three kinds of engine.
    EditorEngine& OpenText(const std::string& text, const std::string& title = "text");
    EditorEngine& OpenFile(const std::string& fileName, const std::string& defaultText = "");
    EditorEngine& OpenEmpty(bool untitled);
    EditorEngine& Engine() { return *engine_; }

    std::string Text() { return engine_->GetDocument().GetWholeText(); }
    void SetCursor(int16_t column, int32_t line);
    void Key(uint16_t code, char character = 0);   // code with modifier bits
    void Type(const std::string& text);
    // Mouse at a text cell (column, row of the window) or a pixel.
    Point CellPoint(int column, int row, bool rightHalf = false) const;
    void Click(const Point& p, uint16_t modifier = 0, uint16_t clicks = 1, uint16_t buttons = MOUSE_LEFT);
    void Drag(const Point& from, const Point& to, uint16_t modifier = 0);

    // Repaints the whole text area afresh and tells whether the screen was
    // already showing exactly that (text, colours and highlight).
    ::testing::AssertionResult ScreenIsConsistent();
    ScreenDevice& Screen() { return *device_; }
    std::vector<Rectangle>& Invalidations() { return invalidations_; }

    // EditorTextWindow
    OutputDevice& GetDevice() override { return *device_; }
    void Invalidate(const Rectangle& rect) override;
    void InvalidateAll() override;
    void Update() override;
    void Scroll(long dx, long dy, const Rectangle& area) override;
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    uint16_t ExecuteDrag(uint16_t options) override;
    void Beep() override { ++beeps; }
    long GetScrollBarWidth() const override { return 16; }
    long GetScrollBarHeight() const override { return 16; }
    long GetStatusBarHeight() const override { return 20; }

    // EditorHost
    void SetTitle(const String& t) override { title = std::string(t.View()); }
    void SetModified(bool modified) override { hostModified = modified; }
    bool CloseWindow() override {
        ++closeRequests;
        return closeAnswer;
    }
    Window* GetFrameWindow() override { return nullptr; }
    void DefaultKeyInput(const KeyCode& key, char) override { defaultKeys.push_back(key.GetFullCode()); }
    void ExecuteContextMenu(const Point&) override { ++contextMenus; }
    bool RunFileDialog(uint16_t style, const String& title, uint32_t helpId, bool createButton,
                       String& path) override;
    bool RunGotoLineDialog(int32_t maxLine, int32_t& line) override;
    int RunFindDialog(FindOptions& options, String& findText) override;
    int RunReplaceDialog(FindOptions& options, String& findText, String& replaceText) override;
    int RunConfirmDialog(const String& findText, bool& confirm) override;

    // EditorEngineServices
    Config* GetConfig() override { return config_.get(); }
    EditorStyleSettings& GetStyleSettings() override { return *styles_; }
    void AddEditor(EditorEngine* engine) override { editors.push_back(engine); }
    void RemoveEditor(EditorEngine* engine) override;
    int NextUntitledNumber() override { return ++untitled; }

    std::string title;
    bool hostModified = false;
    bool closeAnswer = true;
    int closeRequests = 0;
    bool captured = false;
    int beeps = 0;
    int paints = 0;   // the updates that painted something
    int contextMenus = 0;
    int untitled = 0;
    std::vector<uint16_t> defaultKeys;
    std::vector<EditorEngine*> editors;
    std::deque<std::optional<int32_t>> gotoAnswers;   // nullopt: Cancel
    std::vector<int32_t> gotoMaxima;
    std::function<uint16_t()> onDrag;                  // the drop action of a drag
    // Scripted find and replace dialogs: the code they end with, the texts
    // entered and the changes made to the options shown.
    struct FindAnswer {
        int code = 1;
        std::string find;
        std::string replace;
        std::function<void(FindOptions&)> choose;
    };
    std::deque<FindAnswer> findAnswers;
    std::vector<FindOptions> findDialogsShown;
    struct ConfirmAnswer {
        int code;
        bool confirm;
    };
    std::deque<ConfirmAnswer> confirmAnswers;
    std::vector<std::string> confirmTexts;
    testsupport::TempDir dir;

private:
    std::unique_ptr<Config> config_;
    std::unique_ptr<EditorStyleSettings> styles_;
    std::unique_ptr<ScreenDevice> device_;
    std::unique_ptr<EditorEngine> engine_;
    Rectangle pending_;
    std::vector<Rectangle> invalidations_;
    bool updating_ = false;
};

}  // namespace enginetest
