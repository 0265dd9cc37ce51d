// The text engine and view behind every editor window: the document with its
// scanner, the cursor and selection, the view origin and cell geometry, the
// scroll bars, caret and status items as values, the command dispatcher with
// undo recording, painting in token colours and the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine/action_list.h"
#include "editor/engine/editor_host.h"
#include "editor/engine/find_state.h"
#include "editor/engine/key_map.h"
#include "editor/engine/source_document.h"
#include "editor/engine/syntax_scanner.h"
#include "editor/engine/text_position.h"
#include "platform/tools/font.h"
#include "platform/tools/geometry.h"
#include "platform/tools/link.h"
#include "platform/tools/string.h"

class EditorEngine;
struct StyleEntry;

// Command numbers of the dispatcher.
namespace EditorCmd {
inline constexpr uint16_t Backspace = 0, Close = 1, Copy = 2, Cut = 3, Delete = 5, DeleteBlock = 6,
                          DeleteChar = 7, DeleteLine = 8, DeleteToEol = 9, DeleteWord = 10, Return = 11,
                          MatchBrace = 15, SearchAgain = 16, GotoLine = 17, GotoMarker = 18, HideShowBlock = 19,
                          IndentBlock = 20, InsertLine = 21, ReadBlock = 22, MarkLine = 23, ContextMenu = 24,
                          MoveBlock = 25, Paste = 26, Redo = 28, Replace = 30, Save = 31, WriteBlock = 32,
                          Find = 33, MarkBlockEnd = 34, SetMarker = 35, MarkBlockBegin = 36, BackTab = 37,
                          Tab = 38, InsertOverwrite = 41, SymbolQuery = 42, Undo = 44, UnindentBlock = 45,
                          PrefixStarted = 100, InsertChar = 101, SelectAll = 102, MarkWord = 118,
                          GotoBlockEnd = 121, GotoBlockBegin = 131, HorizontalThumb = 137, VerticalThumb = 138,
                          None = 151;
}  // namespace EditorCmd

// Whether a block step of the command keeps a text for undo.
bool IsBlockCommand(uint16_t command);

// A scroll bar as a value: range, thumb, sizes and place in the window.
struct EditorScrollBar {
    long rangeMin = 0;
    long rangeMax = 0;
    long thumb = 0;
    long lineSize = 1;
    long pageSize = 0;
    Rectangle placement;
};

// The caret: shown or hidden, its place and size in pixels.
struct EditorCaret {
    bool visible = false;
    Point pos;
    Size size;
};

// The pixel rectangles of a selection, one per visible line holding selected
// cells, for the view origin it was built against.
class SelectionRegion {
public:
    // Against the engine's current view origin.
    SelectionRegion(EditorEngine& engine, TextPosition start, TextPosition end);

    const std::vector<Rectangle>& Rects() const { return rects_; }
    int16_t GetFirstColumn() const { return firstColumn_; }
    int32_t GetTopLine() const { return topLine_; }
    // Shifts the rectangles as the view moved from this origin to another.
    void ShiftTo(const EditorEngine& engine, int16_t firstColumn, int32_t topLine);

private:
    void Build(EditorEngine& engine, TextPosition start, TextPosition end);

    std::vector<Rectangle> rects_;
    int16_t firstColumn_ = 0;
    int32_t topLine_ = 0;
};

class EditorEngine : public ActionTarget, public SourceDocumentOwner {
public:
    // A file editor for a file (none: a file dialog asks, with "~Create").
    EditorEngine(EditorTextWindow* window, EditorHost* host, EditorEngineServices* services, const String& title,
                 const String& fileName, const String& defaultText);
    // A text editor on a text.
    EditorEngine(EditorTextWindow* window, EditorHost* host, EditorEngineServices* services, const String& text,
                 const String& title);
    // An empty editor; `untitled` names it "untitled - n" and makes it a file editor.
    EditorEngine(EditorTextWindow* window, EditorHost* host, EditorEngineServices* services, bool untitled);
    virtual ~EditorEngine();
    EditorEngine(const EditorEngine&) = delete;
    EditorEngine& operator=(const EditorEngine&) = delete;

    // ---- model, cursor and view
    void KeyInput(const KeyCode& key, char character);
    template <class Event>
    void KeyInput(const Event& event) {
        KeyInput(event.GetKeyCode(), event.GetCharCode());
    }
    void Resize();
    void ApplyFont(bool repaint);
    void ApplyStyleTable(bool repaint);
    void CursorMoved(bool extend, const TextCursor& oldCursor, int16_t oldFirstColumn, int32_t oldTopLine);
    void GotoPosition(bool extend, TextPosition p);
    void ShowCursor();
    bool IsVisible(const TextCursor& cursor) const;
    bool IsVisible() const { return IsVisible(cursor_); }
    void CenterCursor();
    void UpdateScrollRange();
    // True when it invalidated the whole text area instead of moving pixels.
    bool ScrollView(int16_t oldFirstColumn, int32_t oldTopLine);
    void Rescroll(int16_t oldFirstColumn, int32_t oldTopLine);
    // The scroll bars moved: their new thumb and the change (the bar's delta).
    void VScroll(long thumb, long delta);
    void HScroll(long thumb, long delta);
    void SetModified();
    void SetUnmodified();
    TextPosition GetCursorPosition() const { return cursor_.GetPosition(); }

    // ---- painting and mouse
    void Paint(const Rectangle& rect);
    void UpdateHighlight(const SelectionRegion* old);
    void MouseButtonDown(const EditorMouseEvent& event);
    void MouseMove(const EditorMouseEvent& event);
    void MouseButtonUp(const EditorMouseEvent& event);
    void TrackMouse(const EditorMouseEvent& event);

    // ---- commands
    void Execute(uint16_t command, char character, bool noRecord) override;
    void Execute(uint16_t command, char character = 0) { Execute(command, character, false); }
    void Paste(const String* text, EditAction* step);
    void DeleteBlock();
    bool Save(const String* fileName);
    bool SaveAs();
    bool QueryClose();
    virtual bool Close();

    // ---- state
    SourceDocument& GetDocument() override { return document_; }
    SyntaxScanner& GetScanner() { return scanner_; }
    ActionList& GetActionList() { return actions_; }
    KeyMap& GetKeyMap() { return keyMap_; }
    const TextCursor& GetCursor() const { return cursor_; }
    TextPosition GetSelectionStart() const { return selStart_; }
    TextPosition GetSelectionEnd() const { return selEnd_; }
    bool IsSelectionShown() const { return selectionShown_; }
    // Sets start and end and shows the selection (when start < end) with its highlight.
    void SetSelection(TextPosition start, TextPosition end);
    int16_t GetFirstColumn() const { return firstColumn_; }
    int32_t GetTopLine() const { return topLine_; }
    int16_t GetVisibleColumns() const { return visibleColumns_; }
    int32_t GetVisibleLines() const { return visibleLines_; }
    int16_t GetCharWidth() const { return charWidth_; }
    int16_t GetLineHeight() const { return lineHeight_; }
    int16_t GetOriginX() const { return originX_; }
    int16_t GetOriginY() const { return originY_; }
    const Rectangle& GetTextRect() const { return textRect_; }
    const Rectangle& GetCornerRect() const { return cornerRect_; }
    const EditorScrollBar& GetVScrollBar() const { return vBar_; }
    const EditorScrollBar& GetHScrollBar() const { return hBar_; }
    const Rectangle& GetStatusBarRect() const { return statusRect_; }
    const EditorCaret& GetCaret() const { return caret_; }
    // Status items 1 to 4: insert/overwrite, cursor position, modified, key prefix.
    const String& GetStatusItem(int item) const { return status_[item - 1]; }
    bool IsOverwrite() const { return overwrite_; }
    bool IsModified() const { return !unmodified_; }
    bool IsFileEditor() const { return fileEditor_; }
    const String& GetFileName() const { return fileName_; }
    bool IsOpenCancelled() const { return openCancelled_; }
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool IsSyntaxHighlighting() const { return syntaxColouring_; }
    void SetSyntaxHighlighting(bool on);
    bool IsWordWrapOn() const override { return wordWrap_; }
    // Switches word wrap; the text is wrapped again at the next paint, and
    // unwrapped at once when switched off.
    void SetWordWrap(bool on);
    int GetHostKind() const { return hostKind_; }
    void SetHostKind(int kind) { hostKind_ = kind; }
    TextPosition GetMarker(int n) const { return markers_[n]; }
    const std::string& GetPendingBlockText() const { return pending_; }
    bool IsDragging() const { return dragging_; }
    bool IsDropping() const { return dropping_; }
    void SetDropping(bool on) { dropping_ = on; }
    uint16_t GetDropAction() const { return dropAction_; }
    bool IsMouseSelecting() const { return mouseSelecting_; }
    void SetSymbolQueryHdl(const Link& link) { symbolQuery_ = link; }
    const Link& GetSymbolQueryHdl() const { return symbolQuery_; }
    // Called with the final text (String*, or null) when the engine closes.
    void SetCloseHdl(const Link& link) { closeHdl_ = link; }
    EditorHost* GetHost() const { return host_; }
    EditorTextWindow* GetWindow() const { return held_ ? held_->Real() : window_; }

    // While held, the engine paints nothing: what it invalidates, scrolls or
    // updates is left for one repaint of the whole text area when the last
    // hold ends (a long run of changes, such as replace all, is painted once).
    void HoldPainting();
    void ReleasePainting();
    class PaintHold {
    public:
        PaintHold() = default;
        explicit PaintHold(EditorEngine& engine) { Take(engine); }
        ~PaintHold() { Release(); }
        PaintHold(const PaintHold&) = delete;
        PaintHold& operator=(const PaintHold&) = delete;

        void Take(EditorEngine& engine) {
            if (engine_) return;
            engine_ = &engine;
            engine.HoldPainting();
        }
        void Release() {
            EditorEngine* engine = engine_;
            engine_ = nullptr;
            if (engine) engine->ReleasePainting();
        }
        bool IsHeld() const { return engine_ != nullptr; }

    private:
        EditorEngine* engine_ = nullptr;
    };

    // ---- find and replace
    FindState& GetFindState() { return *find_; }
    // Searches the whole text without a dialog (quietly); true when found.
    bool FindText(const String& text, bool caseSensitive, bool wholeWords, bool regularExpression) {
        return find_->FindText(text, caseSensitive, wholeWords, regularExpression);
    }
    // Selects a match (the cursor at its end, scrolled into view); it may run
    // on across soft breaks.
    void SelectMatch(TextPosition start, TextPosition end);
    // Replaces the selected match (or inserts at the cursor after an empty
    // match) as undoable steps: the deletion, then the paste.
    // It never ends a wrapped paragraph whose last line it empties.
    void ReplaceMatch(const String& text);
    // The replacements made between these two calls (a replace-all) are one
    // undo step: the text as it was is kept at the start, and the end records
    // the part that changed (none when nothing did). A Begin while one runs,
    // or an End without one, does nothing.
    void BeginReplaceAll();
    void EndReplaceAll();

    // ---- ActionTarget (undo and redo)
    void PlaceCursor(TextPosition at) override;
    void SelectRange(TextPosition start, TextPosition end) override;
    void SetPendingBlockText(std::string_view text) override { pending_.assign(text); }
    bool GetClipboardText(std::string& text) override;
    void ReplaceCharAtCursor(char c) override;
    void InsertCharAtCursor(char c) override;
    void ReplaceRange(TextPosition from, TextPosition to, std::string_view text) override;
    void SetReplayedParagraphEnd(int ends) override { replayedParagraphEnd_ = ends; }

    // Case folding of find and replace and the regular expressions.
    static char LowerLatin1(char c);
    static void LowerCharInPlace(char& c) { c = LowerLatin1(c); }
    static void LowerString(String& text);
    static bool CharsEqual(char a, char b, bool ignoreCase);
    static bool StringsEqual(const char* a, const char* b, bool ignoreCase);

private:
    friend class SelectionRegion;

    void Construct();
    void SetUpView();
    void InsertInitialText(std::string_view text);
    void SetStatus(int item, const String& text);
    void SetTitle(const String& title);
    // While this engine's own selection is dragged: the view follows the cursor,
    // the selection stays.
    void FollowDrag(const TextCursor& oldCursor, int16_t oldFirstColumn, int32_t oldTopLine);
    void Changed() { if (window_) window_->ViewStateChanged(); }
    OutputDevice& Device() const { return window_->GetDevice(); }
    int32_t LastLine() const { return document_.GetLineCount() - 1; }
    int16_t LineLength(int32_t line) { return static_cast<int16_t>(document_.GetLine(line)->text.Len()); }
    // Moves the cursor with a command: copy, move, CursorMoved.
    template <class Move>
    void MoveCursor(bool extend, Move move);
    void DoMove(uint16_t command, bool extend);
    // The view scrolled without a cursor move (kind: see the .cpp).
    void ScrollCommand(uint16_t command);
    void HideHighlight();
    void RepaintRange(TextPosition first, TextPosition last);
    void RescanFrom(TextPosition changed);
    // A replace-all: the line of text replaced in last is coloured now (and
    // noted for the rewrap at the end), unless `nextLine` lies in it too.
    void RescanReplaced(int32_t nextLine = -1);
    void InvalidateLineFrom(int32_t line, int16_t displayColumn);
    void ScrollLinesBelow(int32_t line, int direction);

    // Word wrap (word_wrap.cpp): wraps the text to the visible columns when
    // they changed (true then); rewraps the paragraphs from the one before
    // `firstLine` to the one of `lastLine`, the cursor kept on its character.
    bool WrapToView();
    void KeepWrapped(int32_t firstLine, int32_t lastLine);

    // Commands (editor_commands.cpp).
    void ExecuteCommand(uint16_t command, char character, bool noRecord);
    bool Record(uint16_t command, char character, EditAction*& step);
    void Run(uint16_t command, char character, bool noRecord, EditAction* step);
    void InsertChar(char c, EditAction* step);
    void DeleteChar();
    bool CopyToClipboard();
    void IndentBlock(bool indent, EditAction* step);
    void MoveBlock(bool noRecord);
    void InsertLine(EditAction* step);
    void ReadBlock(EditAction* step);
    void WriteBlock();
    void MatchBrace();
    void GotoLine();
    void QuerySymbol();
    void SelectAndDelete(TextPosition start, TextPosition end);
    void MarkBlock(bool begin);
    void HideOrShowBlock();
    void MarkWord();
    void Info(uint16_t text, uint32_t helpId);
    bool SelectedText(std::string& text);
    bool CloseWith(bool ask);

    // Painting (editor_paint.cpp).
    void InvertDifference(const Rectangle& now, const Rectangle& old);
    void InvertRect(const Rectangle& rect);   // clipped to the text rectangle
    // Draws a text from a cell on: at once where the font's advance is the
    // cell width, else character by character into the cells.
    void DrawInCells(OutputDevice& device, const Point& pos, const String& text);
    // The text position under a point of the text area (as TrackMouse maps it).
    TextPosition PositionAt(const Point& pos);

    // The window the engine talks to while painting is held: it measures and
    // inverts on the real window's device and keeps everything else back.
    class HeldWindow : public EditorTextWindow {
    public:
        explicit HeldWindow(EditorTextWindow* real) : real_(real) {}
        EditorTextWindow* Real() const { return real_; }
        OutputDevice& GetDevice() override { return real_->GetDevice(); }
        void Invalidate(const Rectangle&) override {}
        void InvalidateAll() override {}
        void Update() override {}
        void Scroll(long, long, const Rectangle&) override {}
        void CaptureMouse() override { real_->CaptureMouse(); }
        void ReleaseMouse() override { real_->ReleaseMouse(); }
        uint16_t ExecuteDrag(uint16_t options) override { return real_->ExecuteDrag(options); }
        void Beep() override { real_->Beep(); }
        long GetScrollBarWidth() const override { return real_->GetScrollBarWidth(); }
        long GetScrollBarHeight() const override { return real_->GetScrollBarHeight(); }
        long GetStatusBarHeight() const override { return real_->GetStatusBarHeight(); }

    private:
        EditorTextWindow* real_;
    };

    EditorTextWindow* window_;
    std::unique_ptr<HeldWindow> held_;
    int holds_ = 0;
    EditorHost* host_;
    EditorEngineServices* services_;
    bool painting_ = false;
    bool mouseSelecting_ = false;
    SourceDocument document_;
    KeyMap keyMap_;
    std::array<String, 4> status_;
    String insertText_;
    String overwriteText_;
    TextCursor cursor_;
    int16_t firstColumn_ = 0;
    int32_t topLine_ = 0;
    TextPosition selStart_;
    TextPosition selEnd_;
    EditorCaret caret_;
    EditorScrollBar vBar_;
    EditorScrollBar hBar_;
    Rectangle textRect_;
    Rectangle cornerRect_;
    Rectangle statusRect_;
    bool overwrite_ = false;
    bool selectionShown_ = false;
    bool unmodified_ = true;
    bool fileEditor_ = false;
    String fileName_;
    SyntaxScanner scanner_;
    bool syntaxColouring_ = true;
    int hostKind_ = 0;
    bool readOnly_ = false;
    Link symbolQuery_;
    Link closeHdl_;
    bool openCancelled_ = false;
    std::array<TextPosition, 10> markers_;
    const Font* classFonts_ = nullptr;   // 15, of the style settings
    const StyleEntry* styleTable_ = nullptr;
    Font windowFont_;
    ActionList actions_;
    std::string pending_;
    bool wordWrap_ = false;
    std::unique_ptr<FindState> find_;
    int executing_ = 0;   // depth of Execute calls
    // The lines a replayed step replaced, beside the cursor's, for the rewrap
    // after the outermost command (touchedLast_ -1: none).
    int32_t touchedFirst_ = 0;
    int32_t touchedLast_ = -1;
    int replayedParagraphEnd_ = -1;         // see ActionTarget::SetReplayedParagraphEnd
    // While a replace-all runs: the text and the cursor before it, and what
    // its replacements leave to do once for a whole line of text (the lines
    // soft breaks join) instead of after each of them. The line of text
    // replaced in last waits for its colouring from its first change
    // (rescanFrom; unset: none waits); it is told by its first line and by the
    // lines after its last one, which no replacement before them moves. The
    // lines of text coloured so far are wrapped again at the end: from
    // firstLine (-1: none) to the one linesAfter lines before the last.
    struct ReplaceAllStart {
        std::string text;
        TextMark cursor;
        TextPosition rescanFrom;
        int32_t textLine = 0;
        int32_t textLinesAfter = 0;
        int32_t firstLine = -1;
        int32_t linesAfter = 0;
    };
    std::unique_ptr<ReplaceAllStart> replaceAll_;
    bool deletionEndedParagraph_ = false;   // by the last block deletion
    bool replacing_ = false;                // a replacement of find and replace runs
    uint16_t dropAction_ = 0;
    bool dragging_ = false;
    bool dropping_ = false;
    int16_t charWidth_ = 0;
    bool cellExact_ = true;   // the font's advance is the cell width
    int16_t lineHeight_ = 0;
    int16_t originX_ = 0;
    int16_t originY_ = 0;
    int16_t visibleColumns_ = 0;
    int32_t visibleLines_ = 0;
    bool registered_ = false;
    String title_;
};
