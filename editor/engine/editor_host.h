// What the editor engine needs of the windows around it, without any window
// class: the host (title, modified state, default input handling, modal
// questions), the text-area window it paints into, and the services shared by
// all editors (settings, style settings, the list of open editors).
#pragma once

#include <cstdint>

#include "platform/tools/geometry.h"
#include "platform/tools/keycode.h"
#include "platform/tools/string.h"

class Config;
class EditorEngine;
class EditorStyleSettings;
class OutputDevice;
class Window;
struct FindOptions;

// A mouse event of the text area as a plain value (pixels of the text area).
class EditorMouseEvent {
public:
    EditorMouseEvent() = default;
    EditorMouseEvent(const Point& pos, uint16_t clicks, uint16_t buttons, uint16_t modifier = 0)
        : pos_(pos), clicks_(clicks), buttons_(buttons), modifier_(modifier) {}
    // From any event of the window layer (GetPosPixel, GetClicks, GetButtons, GetModifier).
    template <class Event>
    static EditorMouseEvent From(const Event& e) {
        return EditorMouseEvent(e.GetPosPixel(), e.GetClicks(), e.GetButtons(), e.GetModifier());
    }

    const Point& GetPosPixel() const { return pos_; }
    uint16_t GetClicks() const { return clicks_; }
    uint16_t GetButtons() const { return buttons_; }
    uint16_t GetModifier() const { return modifier_; }
    bool IsLeft() const { return buttons_ & MOUSE_LEFT; }
    bool IsRight() const { return buttons_ & MOUSE_RIGHT; }
    bool IsShift() const { return modifier_ & KEY_SHIFT; }

private:
    Point pos_;
    uint16_t clicks_ = 1;
    uint16_t buttons_ = 0;
    uint16_t modifier_ = 0;
};

// The window the engine paints into, with its scroll bars and status bar.
class EditorTextWindow {
public:
    virtual ~EditorTextWindow() = default;

    // The window's drawing surface; drawing (inversion included) works at any
    // time, also outside Paint. Its output size is the whole text-area window.
    virtual OutputDevice& GetDevice() = 0;
    virtual void Invalidate(const Rectangle& rect) = 0;
    virtual void InvalidateAll() = 0;
    // Paints what is invalid now, through EditorEngine::Paint.
    virtual void Update() = 0;
    // Moves the pixels of `area` by dx, dy and invalidates the part uncovered.
    virtual void Scroll(long dx, long dy, const Rectangle& area) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    // Drags the drag server's contents from the window; the drop action taken.
    virtual uint16_t ExecuteDrag(uint16_t options) = 0;
    virtual void Beep() = 0;

    // Sizes of the bars in pixels.
    virtual long GetScrollBarWidth() const = 0;    // of the vertical bar
    virtual long GetScrollBarHeight() const = 0;   // of the horizontal bar
    virtual long GetStatusBarHeight() const = 0;

    // The engine's caret, scroll bars or status items changed (read them from
    // the engine's view state).
    virtual void ViewStateChanged() {}
};

// The window holding an engine, as far as the engine talks to it.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual void SetTitle(const String& title) = 0;
    virtual void SetModified(bool modified) { (void)modified; }
    // Closes the host's window; false when it stays open.
    virtual bool CloseWindow() = 0;
    // The parent of the engine's message boxes and dialogs.
    virtual Window* GetFrameWindow() = 0;
    virtual void DefaultKeyInput(const KeyCode& key, char character) { (void)key, (void)character; }
    virtual void DefaultMouseMove(const EditorMouseEvent& event) { (void)event; }
    // The context menu at a point of the text area.
    virtual void ExecuteContextMenu(const Point& pos) { (void)pos; }

    // A file dialog (style 4132 open, 8228 save as) with a title (empty: the
    // dialog's own) and a help id; false when cancelled. With `createButton`
    // the open dialog offers "~Create", which answers true with an empty path.
    virtual bool RunFileDialog(uint16_t style, const String& title, uint32_t helpId, bool createButton,
                               String& path) = 0;
    // The Goto line dialog for lines 1 to `maxLine`; false when cancelled.
    virtual bool RunGotoLineDialog(int32_t maxLine, int32_t& line) = 0;

    // The find and replace dialogs: they show the options (the find history
    // included) and, when they end with OK (1) or, for Replace, "replace all"
    // (20), leave the chosen options and texts in the arguments; 0 is Cancel.
    // The confirmation of one replacement answers 2 Yes, 3 No or 0 Cancel and
    // leaves the state of its "Confirmation" box in `confirm`. A host without
    // these dialogs answers Cancel.
    virtual int RunFindDialog(FindOptions& options, String& findText) {
        (void)options, (void)findText;
        return 0;
    }
    virtual int RunReplaceDialog(FindOptions& options, String& findText, String& replaceText) {
        (void)options, (void)findText, (void)replaceText;
        return 0;
    }
    virtual int RunConfirmDialog(const String& findText, bool& confirm) {
        (void)findText, (void)confirm;
        return 0;
    }
};

// What all editors share: the settings, the style settings and the list of
// open editors with the untitled counter.
class EditorEngineServices {
public:
    virtual ~EditorEngineServices() = default;
    virtual Config* GetConfig() = 0;   // "zub.ini" (may be null)
    virtual EditorStyleSettings& GetStyleSettings() = 0;
    virtual void AddEditor(EditorEngine* engine) = 0;
    virtual void RemoveEditor(EditorEngine* engine) = 0;
    virtual int NextUntitledNumber() = 0;
};
