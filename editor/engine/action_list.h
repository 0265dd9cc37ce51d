// Undo and redo of one editor: two stacks of editing actions. An action holds
// the command, the typed or deleted character, the cursor and, for block
// commands, the text and the selected range; undoing runs the command that
// reverses it, redoing runs its own command again, both without recording.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "editor/engine/source_document.h"
#include "editor/engine/text_position.h"

// What the editor engine offers the undo list. Steps keep their places as
// text marks (see SourceDocument::MarkOf): a rewrap after an edit moves text
// between lines, never within the text as it reads.
class ActionTarget {
public:
    virtual ~ActionTarget() = default;
    virtual SourceDocument& GetDocument() = 0;
    // Moves the cursor there; a shown selection ends, as with any cursor move
    // that does not extend it.
    virtual void PlaceCursor(TextPosition at) = 0;
    virtual void SelectRange(TextPosition start, TextPosition end) = 0;
    // The text the next Paste inserts.
    virtual void SetPendingBlockText(std::string_view text) = 0;
    virtual void Execute(uint16_t command, char character, bool noRecord) = 0;
    // The clipboard's text; false when the clipboard holds none.
    virtual bool GetClipboardText(std::string& text) = 0;
    // Overwrites the character at the cursor (the cursor stays).
    virtual void ReplaceCharAtCursor(char c) = 0;
    // Inserts the character at the cursor whatever the insert or overwrite
    // mode; 13 breaks the line without the auto-indent of a typed Return. The
    // cursor stays (puts back what Delete character removed).
    virtual void InsertCharAtCursor(char c) = 0;
    // Replaces the text between two places by another (CR LF between lines);
    // the cursor goes to the start.
    virtual void ReplaceRange(TextPosition from, TextPosition to, std::string_view text) = 0;
    // While a step is replayed: whether a block deletion ends the paragraph
    // before it (-1: as the wrapped lines decide, 0: never, 1: always).
    virtual void SetReplayedParagraphEnd(int ends) = 0;
};

class EditAction {
public:
    EditAction(uint16_t command, char character, TextMark cursor);
    virtual ~EditAction() = default;

    virtual uint16_t GetCommand() const { return command_; }
    virtual void SetCharacter(char c) { character_ = c; }
    virtual bool HasText() const { return false; }

    char GetCharacter() const { return character_; }
    // Where the command was given.
    TextMark GetCursor() const { return cursor_; }
    void SetCursor(TextMark cursor) { cursor_ = cursor; }

    // A character typed in overwrite mode replaced this one (a NUL byte too).
    void SetReplacedChar(char c) {
        replaced_ = c;
        overwrote_ = true;
    }
    bool Overwrote() const { return overwrote_; }
    char GetReplacedChar() const { return replaced_; }
    // The characters the auto-indent of a Return inserted at the new line's
    // start (redo puts the same ones in: the wrapped line it took them from
    // may be another then).
    void SetIndent(std::string_view indent) { indent_.assign(indent); }
    const std::string& GetIndent() const { return indent_; }
    uint16_t GetIndentCount() const { return static_cast<uint16_t>(indent_.size()); }
    // The blanks an insertion beyond the end of its line added before it.
    void SetPadding(uint16_t count) { padding_ = count; }
    uint16_t GetPadding() const { return padding_; }
    // A block deletion that emptied the last line of a paragraph ended the
    // paragraph before it (the soft break became a line end).
    void SetEndsParagraph(bool on) { endsParagraph_ = on; }
    bool EndsParagraph() const { return endsParagraph_; }

protected:
    TextMark cursor_;
    uint16_t command_;
    char character_ = 0;
    char replaced_ = 0;
    bool overwrote_ = false;
    bool endsParagraph_ = false;
    uint16_t padding_ = 0;
    std::string indent_;
};

class BlockEditAction : public EditAction {
public:
    BlockEditAction(uint16_t command, const std::string* text, TextMark cursor, TextMark selectionStart,
                    TextMark selectionEnd);

    bool HasText() const override { return !(selectionStart_ == selectionEnd_); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }
    TextMark GetSelectionStart() const { return selectionStart_; }
    TextMark GetSelectionEnd() const { return selectionEnd_; }
    void SetSelectionStart(TextMark p) { selectionStart_ = p; }
    void SetSelectionEnd(TextMark p) { selectionEnd_ = p; }

    // Indenting: the text (GetText) from the start of the first line to the
    // end of the last before the change, that text after it, and the
    // selection after it.
    TextMark GetLinesStart() const { return linesStart_; }
    void SetLinesStart(TextMark p) { linesStart_ = p; }
    const std::string& GetChangedText() const { return changed_; }
    void SetChangedText(std::string_view text) { changed_.assign(text); }
    TextMark GetChangedSelectionStart() const { return changedStart_; }
    TextMark GetChangedSelectionEnd() const { return changedEnd_; }
    void SetChangedSelection(TextMark start, TextMark end) {
        changedStart_ = start;
        changedEnd_ = end;
    }

private:
    std::string text_;   // any length: a large selection is kept whole
    TextMark selectionStart_;
    TextMark selectionEnd_;
    TextMark linesStart_;
    std::string changed_;
    TextMark changedStart_;
    TextMark changedEnd_;
};

// A replace-all as one step: the text it changed, from an offset on, and the
// length of the text now standing there. Undo and redo both exchange the two
// (each leaves the other text behind for the next time) and put the cursor
// where it stood before or after the run.
class ReplaceAllAction : public EditAction {
public:
    ReplaceAllAction(TextMark cursor, TextMark cursorAfter, int32_t offset, std::string text, int32_t length)
        : EditAction(30, 0, cursor), cursorAfter_(cursorAfter), offset_(offset), text_(std::move(text)),
          length_(length) {}

    TextMark GetCursorAfter() const { return cursorAfter_; }
    int32_t GetOffset() const { return offset_; }
    // The text to put back, and the length of the one it replaces.
    const std::string& GetText() const { return text_; }
    int32_t GetLength() const { return length_; }
    void Exchanged(std::string replaced) {
        length_ = static_cast<int32_t>(text_.size());
        text_ = std::move(replaced);
    }

private:
    TextMark cursorAfter_;
    int32_t offset_;
    std::string text_;
    int32_t length_;
};

class ActionList {
public:
    static constexpr size_t MaxUndoSteps = 1000;

    explicit ActionList(ActionTarget* engine) : engine_(engine) {}
    ~ActionList() { Clear(); }
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    static bool IsRecordable(uint16_t command);
    // The command that undoes an action (151: none).
    static uint16_t ReverseCommand(const EditAction& action);
    // Cursor moves: undoing one puts the cursor back where it was.
    static bool IsCursorMove(uint16_t command);
    // Insertions whose step holds the inserted text and range: undo selects
    // the range and deletes it.
    static bool IsInsertion(uint16_t command) { return command == 21 || command == 22 || command == 26; }
    // Indenting and unindenting: the step keeps the lines as they were and as
    // they became, and replays by replacing one by the other.
    static bool IsIndentation(uint16_t command) { return command == 20 || command == 45; }

    void Record(EditAction* action, SourceDocument& document);   // takes ownership
    void Undo();
    void Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The text changed: unless undo or redo changed it, the redo steps no
    // longer fit the text and are dropped.
    void TextChanged() {
        if (!replaying_) redo_.clear();
    }
    void DropNewest(bool fromUndoStack);
    void Clear();

    size_t GetUndoCount() const { return undo_.size(); }
    size_t GetRedoCount() const { return redo_.size(); }
    EditAction* GetNewestUndo() const { return undo_.empty() ? nullptr : undo_.back().get(); }
    EditAction* GetNewestRedo() const { return redo_.empty() ? nullptr : redo_.back().get(); }

private:
    TextPosition Where(TextMark mark) { return engine_->GetDocument().PositionOfMark(mark); }
    void Replace(TextMark from, const std::string& old, const std::string& text);
    void Exchange(ReplaceAllAction& action, bool undo);

    ActionTarget* engine_;
    std::deque<std::unique_ptr<EditAction>> undo_;   // newest last
    std::deque<std::unique_ptr<EditAction>> redo_;
    bool replaying_ = false;   // while Undo or Redo runs
};
