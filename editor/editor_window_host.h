// What every window holding an editor engine shares (the editor host of the
// MDI editor window, the top-level editor window and the editor control): the
// engine it owns, its menu and popup menu, the event paths to the engine, the
// context menu with its "Variable" submenu, drag and drop, the selection by
// offsets, and the text-area window the engine paints into with its scroll
// bars, status items and caret mirrored from the engine's values.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/engine/editor_engine.h"
#include "editor/engine/editor_host.h"
#include "platform/gui/edit.h"
#include "platform/gui/event.h"
#include "platform/tools/geometry.h"
#include "platform/tools/link.h"
#include "platform/tools/string.h"

class Cursor;
class EditorService;
class Menu;
class ScrollBar;
class StatusBar;
class Window;


// Host kinds the engine's frame commands tell apart.
inline constexpr int EditorHostControl = 0, EditorHostButtonWindow = 1, EditorHostMDIWindow = 2;

class EditorWindowHost : public EditorHost, public EditorTextWindow {
public:
    explicit EditorWindowHost(EditorService* service);
    ~EditorWindowHost() override;
    EditorWindowHost(const EditorWindowHost&) = delete;
    EditorWindowHost& operator=(const EditorWindowHost&) = delete;

    // ---- the host's window operations (the Parts' host slots)
    virtual Menu* CreateMenu() = 0;
    virtual void ActivateMenu() = 0;
    Menu* GetMenu();
    // Slot 5: the engine closes without a question (its close link gets the text).
    virtual bool Close();
    virtual void DefaultActivate() {}
    virtual void Maximize() {}
    virtual void ShowWindow() = 0;
    virtual void ApplyBackground(EditorService* service);
    virtual void FocusNext() {}
    virtual void FocusPrevious() {}
    virtual void PressDefaultButton() {}
    // The host's own window (the frame, dialog control or top-level window).
    virtual Window* GetHostWindow() = 0;

    // ---- engine
    void SetEngine(EditorEngine* engine);
    EditorEngine* GetEngine() const { return engine_.get(); }
    bool IsOpenCancelled() const;
    EditorService* GetService() const { return service_; }

    // ---- menus
    void ActivateEditorMenu();
    void DeactivateEditorMenu();
    void PushMenuHandlers();
    void PopMenuHandlers();
    void ForgetMenu() { menu_ = nullptr; }
    bool QueryClose();
    bool IsPopup() const { return popup_; }
    long MenuSelect(Menu* menu);
    long UpdateMenu(Menu* menu);
    // A popup of the menu bar opens: its items follow the engine; the
    // handlers above it (the application's) still run for their own items.
    long UpdatePopup(Menu* popup);
    // The frame command dispatcher: true when the id is an editor command.
    bool ExecuteMenuCommand(uint16_t id);

    // ---- events (the host's default, then the engine)
    void MouseMove(const MouseEvent& event);
    void MouseButtonDown(const MouseEvent& event);
    void MouseButtonUp(const MouseEvent& event);
    void KeyInput(const KeyEvent& event);
    void Paint(const Rectangle& rect);
    void Resize();
    void ExecuteContextMenu(const Point& pos) override;   // a text-area point
    bool HostDrop(const DropEvent& event);
    bool HostQueryDrop(DropEvent& event);
    void InsertDrop(uint16_t action, const String& text);

    // ---- forwarders for dialogs and panes
    void SetTypeQueryHdl(const Link& link);
    void SetSymbolQueryHdl(const Link& link);
    const Link& GetSymbolQueryHdl() const;
    void SetCloseHdl(const Link& link);
    void SetReadOnly(bool on = true);
    bool IsReadOnly() const;
    void SetSyntaxHighlighting(bool on);
    bool IsSyntaxHighlighting() const;
    void SetWordWrap(bool on);
    bool GetWordWrap() const;
    void ReplaceSelection(const String& text);
    // Selections by offsets into the whole text (a line end counts 2).
    Selection SetSelection(const Selection& selection);
    Selection GetSelection() const;
    void SetVariableContext(int32_t kind) { contextKind_ = kind; }
    int32_t GetVariableContext() const { return contextKind_; }

    // ---- EditorHost (the engine's questions)
    bool RunFileDialog(uint16_t style, const String& title, uint32_t helpId, bool createButton,
                       String& path) override;
    bool RunGotoLineDialog(int32_t maxLine, int32_t& line) override;
    int RunFindDialog(FindOptions& options, String& findText) override;
    int RunReplaceDialog(FindOptions& options, String& findText, String& replaceText) override;
    int RunConfirmDialog(const String& findText, bool& confirm) override;
    void DefaultMouseMove(const EditorMouseEvent& event) override;

    // ---- EditorTextWindow over the view window
    OutputDevice& GetDevice() override;
    void Invalidate(const Rectangle& rect) override;
    void InvalidateAll() override;
    void Update() override;
    void Scroll(long dx, long dy, const Rectangle& area) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    uint16_t ExecuteDrag(uint16_t options) override;
    void Beep() override;
    long GetScrollBarWidth() const override;
    long GetScrollBarHeight() const override;
    long GetStatusBarHeight() const override;
    void ViewStateChanged() override;

    Window* GetView() const { return view_; }
    ::ScrollBar* GetVScrollBar() const { return vBar_.get(); }
    ::ScrollBar* GetHScrollBar() const { return hBar_.get(); }
    ::StatusBar* GetStatusBar() const { return status_.get(); }
    ::Cursor* GetCaret() const { return caret_.get(); }

    // The source-file extensions a file drop accepts (compared with their case).
    static bool IsSourceFileName(const String& path);

protected:
    // The window the engine paints into; makes the bars, status bar and caret
    // as its children. Before the engine is made.
    void AttachView(Window* view);
    // Ends the engine and removes the bars, status bar and caret (before the
    // view window goes).
    void DetachView();
    // The keys the engine's key map has a command for, typed in the view, are
    // the editor's before the application-wide accelerators.
    void KeepMappedKeys();
    // Default window operations of the host's window (slots 6 and 9 to 13).
    virtual void DefaultMouseButtonDown(const MouseEvent& event) { (void)event; }
    virtual void DefaultMouseButtonUp(const MouseEvent& event) { (void)event; }
    virtual void DefaultPaint(const Rectangle& rect) { (void)rect; }
    virtual void DefaultResize() {}
    virtual void DefaultMouseMoveEvent(const MouseEvent& event) { (void)event; }
    // Ends the host: the window goes (deferred where the window is in use).
    bool popup_ = false;

private:
    long IsMappedKey(KeyEvent* key);
    long OnVScroll(::ScrollBar* bar);
    long OnHScroll(::ScrollBar* bar);
    void DropEngine();

    EditorService* service_;
    Menu* menu_ = nullptr;
    std::unique_ptr<EditorEngine> engine_;
    int32_t contextKind_ = 0;
    Window* view_ = nullptr;
    std::unique_ptr< ::ScrollBar> vBar_;
    std::unique_ptr< ::ScrollBar> hBar_;
    std::unique_ptr< ::StatusBar> status_;
    std::unique_ptr< ::Cursor> caret_;
    Link typeQuery_;
    int handlersPushed_ = 0;
    bool wordWrap_ = false;
};
