// The command dispatcher with its undo recording, and the editing commands:
// typing, deleting, blocks, the clipboard, block files, markers, brace
// matching, goto line, saving and closing.
#include <algorithm>
#include <memory>
#include <utility>

#include "editor/engine/editor_engine.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/output_device.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Columns and line lengths are held in int16_t here, so this is the last column there can be.
// Typing and the move to the right stop at it instead of overflowing.
constexpr int kLongest = 32767;

// Commands that change the text (cut only in its deletion part).
bool ChangesText(uint16_t command) {
    // These are refused in a read-only editor. Cut is missing on purpose: there it still copies,
    // and its deletion runs as a nested DeleteBlock that is checked by itself.
    switch (command) {
    case 0: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 20: case 21: case 22: case 25:
    case 26: case 28: case 30: case 37: case 38: case 44: case 45: case 101:
        return true;
    default:
        return false;
    }
}

// ExecuteCommand drops these commands when no selection is shown, before a step is recorded for
// them.
bool NeedsSelection(uint16_t command) {
    switch (command) {
    case 2: case 3: case 6: case 20: case 25: case 32: case 45:
        return true;
    default:
        return false;
    }
}

// The plain movement of a movement command that extends the selection.
uint16_t PlainMove(uint16_t command) {
    // The first number of a pair extends the selection, the second is the same movement without
    // it: 104 gives 120, for example.
    static constexpr uint16_t kExtended[][2] = {
        {103, 119}, {104, 120}, {105, 122}, {106, 123}, {107, 124}, {108, 125}, {109, 126},
        {110, 128}, {111, 129}, {113, 132}, {114, 133}, {115, 134}, {116, 135}, {117, 136},
    };
    for (const auto& pair : kExtended)
        if (pair[0] == command) return pair[1];
    // A command outside the table comes back unchanged. Run relies on this: a result that differs
    // from the command means the move extends the selection.
    return command;
}

bool IsMove(uint16_t command) {
    // Tested after the mapping, so the extending form of a movement counts as a move as well.
    switch (PlainMove(command)) {
    case 119: case 120: case 122: case 123: case 124: case 125: case 126: case 128: case 129: case 132:
    case 133: case 134: case 135: case 136:
        return true;
    default:
        return false;
    }
}

// '1' to '9' give the slots 1 to 9. Any other character gives slot 0, so the result can be used as
// an index without a further check.
int MarkerNumber(char c) { return c >= '1' && c <= '9' ? c - '0' : 0; }

}  // namespace

// Record copies the selected text into the step for these commands alone; for other commands a
// step holds at most the range.
bool IsBlockCommand(uint16_t command) {
    switch (command) {
    case 2: case 3: case 6: case 8: case 9: case 10: case 21: case 22: case 25: case 26:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Dispatcher

void EditorEngine::Execute(uint16_t command, char character, bool noRecord) {
    // This also swallows 151, which ReverseCommand gives for an action that nothing undoes.
    if (command > 150) return;
    // Undoing or redoing a replace-all changes text all over: painted once, at the end.
    PaintHold hold;
    if (executing_ == 0 && !readOnly_) {
        const EditAction* step = command == EditorCmd::Undo   ? actions_.GetNewestUndo()
                                 : command == EditorCmd::Redo ? actions_.GetNewestRedo()
                                                              : nullptr;
        // With any other command, or an empty stack, the step is null or of another type, and the
        // cast gives null. The hold is declared outside this block so that it lasts until the
        // rewrap at the end of the method is done.
        if (dynamic_cast<const ReplaceAllAction*>(step)) hold.Take(*this);
    }
    // The paragraphs an edit touched are wrapped again once the outermost
    // command is done.
    const bool changes = wordWrap_ && ChangesText(command) && !readOnly_;
    // Taken before the command runs, because afterwards the cursor may stand elsewhere and the
    // selection may be gone. A selection can begin above the cursor's line, so the smaller line
    // counts.
    int32_t first = cursor_.GetLine();
    if (selectionShown_) first = std::min(first, selStart_.line);
    // -1 stands for no touched lines. Nested commands leave the range alone, so what they add to
    // it is still there when the outermost command rewraps.
    if (executing_ == 0) touchedLast_ = -1;
    // The nesting depth. Many commands run others through Execute, and wrapping again between
    // those steps would move text between lines while the outer command still holds line numbers.
    ++executing_;
    ExecuteCommand(command, character, noRecord);
    --executing_;
    if (executing_ == 0 && changes) {
        int32_t low = std::min(first, cursor_.GetLine());
        int32_t high = std::max(first, cursor_.GetLine());
        if (touchedLast_ >= 0) {
            low = std::min(low, touchedFirst_);
            high = std::max(high, touchedLast_);
        }
        // A replace-all rewraps the lines of text it changed once, when it
        // ends (RescanReplaced notes them).
        if (!replaceAll_) KeepWrapped(low, high);
        if (window_) window_->Update();
    }
}

void EditorEngine::ExecuteCommand(uint16_t command, char character, bool noRecord) {
    // Nested commands pass here too, so a command that is not in the list itself cannot change a
    // read-only text through one that is.
    if (readOnly_ && ChangesText(command)) return;
    if (NeedsSelection(command) && !selectionShown_) return;
    // Return and back tab are other commands' keys: they get no step of their own.
    if (command == EditorCmd::Return) {
        // The nested command records the step, so undo and redo know a typed line end as an
        // InsertChar with character 13.
        Execute(EditorCmd::InsertChar, 13, noRecord);
        return;
    }
    if (command == EditorCmd::BackTab) {
        Execute(selectionShown_ ? EditorCmd::UnindentBlock : EditorCmd::Backspace, 0, noRecord);
        return;
    }
    // What a command does before its own change is recorded first, so that
    // undo takes the steps back in the right order.
    if (command == EditorCmd::InsertChar) {
        if (character == 10) return;
        if (overwrite_ && character == 13) return;   // changes nothing
        // Typing over a selection thus makes two steps, the deletion and then the character, and
        // undo takes them back one at a time. While text is being dropped the selection is left
        // alone.
        if (selectionShown_ && !dropping_) Execute(EditorCmd::DeleteBlock, 0, noRecord);
        // Refused before Record is reached, so no step without a change is left on the undo list.
        if (LineLength(cursor_.GetLine()) >= kLongest || cursor_.GetDisplayColumn() >= kLongest) {
            if (window_) window_->Beep();
            return;
        }
    }
    if (command == EditorCmd::InsertLine && selectionShown_) Execute(EditorCmd::DeleteBlock, 0, noRecord);
    // Find and replace record no step of their own: each replacement records
    // its deletion and its paste.
    if (command == EditorCmd::Find || command == EditorCmd::Replace || command == EditorCmd::SearchAgain) {
        if (command == EditorCmd::Find)
            find_->Find();
        else if (command == EditorCmd::Replace)
            find_->Replace();
        else
            find_->SearchAgain();
        if (window_) window_->Update();
        return;
    }

    EditAction* step = nullptr;
    // The step is recorded before the change, while the cursor and the selection still show where
    // the command was given. Run then gets it as a pointer and adds what only the change can tell:
    // the indent, the replaced character, the padding or the inserted range.
    if (!noRecord && command != EditorCmd::Undo && !Record(command, character, step)) return;
    // Cleared first, so that a deletion that changes nothing does not pass on the result of an
    // earlier one.
    deletionEndedParagraph_ = false;
    Run(command, character, noRecord, step);
    // A cut deletes through a nested, unrecorded DeleteBlock, which leaves its result in
    // deletionEndedParagraph_. The note therefore goes into the step of the cut itself.
    if (step && (command == EditorCmd::DeleteBlock || command == EditorCmd::Cut))
        step->SetEndsParagraph(deletionEndedParagraph_);
    if (window_) window_->Update();
}

// Builds the action from the present cursor and selection and hands it to the undo list. The step
// returned is the list's own entry, or null when the list did not take it; callers must allow for
// null.
bool EditorEngine::Record(uint16_t command, char character, EditAction*& step) {
    EditAction* action;
    // Insertions get a block action even without a selection, since their step has to hold the
    // inserted text and range.
    if (!selectionShown_ && !ActionList::IsInsertion(command)) {
        action = new EditAction(command, character, document_.MarkOf(cursor_.GetPosition()));
    } else {
        std::string text;
        const std::string* kept = nullptr;
        // The selected text is kept whole, whatever its size.
        if (IsBlockCommand(command) && !dropping_ && selectionShown_) {
            text = document_.GetRangeBytes(selStart_, selEnd_);
            kept = &text;
        }
        TextPosition at = cursor_.GetPosition();
        // A selection reaching beyond a line's end holds the text up to that
        // end: the step keeps the range the text has.
        auto inText = [&](TextPosition p) {
            // A selection end at column 40 of a line with 25 characters is kept as column 25.
            return TextPosition(std::min<int16_t>(p.column, LineLength(p.line)), p.line);
        };
        // With both ends equal, HasText is false until the insertion fills in the range it really
        // took.
        TextPosition start = at, end = at;   // without a selection the insertion sets its range
        if (selectionShown_) {
            // The step of a command on a selection takes the selection's start as its cursor,
            // whichever end the cursor stood at.
            start = at = inText(selStart_);
            end = inText(selEnd_);
        }
        auto* block = new BlockEditAction(command, kept, document_.MarkOf(at), document_.MarkOf(start),
                                          document_.MarkOf(end));
        action = block;
        if (ActionList::IsIndentation(command)) {
            // The whole lines, as the text reads: the wrapped lines indented
            // now are not those of a later rewrap.
            const int32_t last = selEnd_.column == 0 && selEnd_.line > selStart_.line ? selEnd_.line - 1 : selEnd_.line;
            const TextPosition from(0, document_.ParagraphStart(selStart_.line));
            const std::string lines = document_.GetRangeBytes(from, TextPosition(LineLength(last), last));
            block->SetLinesStart(document_.MarkOf(from));
            block->SetText(lines);
            // The changed text and selection start out equal to the old ones. IndentBlock
            // overwrites them once the lines are changed; until then the step would replay as no
            // change.
            block->SetChangedText(lines);
            block->SetChangedSelection(document_.MarkOf(start), document_.MarkOf(end));
        }
    }
    // The list owns the action once Record is called, so whether it was kept is read off the list
    // and not from the local pointer. The newest entry and the count are compared, because a list
    // that also drops an old step can keep its count.
    EditAction* before = actions_.GetNewestUndo();
    const size_t count = actions_.GetUndoCount();
    actions_.Record(action, document_);
    EditAction* newest = actions_.GetNewestUndo();
    step = newest != before || actions_.GetUndoCount() != count ? newest : nullptr;
    return true;
}

void EditorEngine::Run(uint16_t command, char c, bool noRecord, EditAction* step) {
    if (IsMove(command)) {
        DoMove(PlainMove(command), PlainMove(command) != command);
        return;
    }
    switch (command) {
    case EditorCmd::Backspace:
        if (selectionShown_) {
            Execute(EditorCmd::DeleteBlock, 0, noRecord);
        } else if (!(cursor_.GetLine() == 0 && cursor_.GetIndex() == 0)) {
            const bool lineStart = cursor_.GetIndex() == 0;
            // The place is kept as an offset in the text, since a line and column can name the
            // same spot twice: the end of a soft line and the start of the next.
            const int32_t offset = document_.OffsetOf(cursor_.GetIndex(), cursor_.GetLine());
            // Backspace is a move to the left followed by a deletion at the cursor. The move is
            // not recorded, so the nested deletion supplies the step.
            Execute(125, 0, true);
            // The end of a soft line is the place where the next line starts:
            // the character before it lies further left.
            auto atSoftEnd = [&] {
                const int32_t l = cursor_.GetLine();
                // The first test stops the loop below at the start of the text, where a further
                // move to the left would change nothing.
                return !(l == 0 && cursor_.GetIndex() == 0) && cursor_.GetIndex() >= LineLength(l) &&
                       document_.GetLine(l)->softWrapped != SoftBreakNone;
            };
            while (lineStart && atSoftEnd()) Execute(125, 0, true);
            // From a line start the move may have crossed nothing but a soft break. Something is
            // deleted only if the offset really became smaller; otherwise the character after the
            // old place would go.
            const bool before = !lineStart || document_.OffsetOf(cursor_.GetIndex(), cursor_.GetLine()) < offset;
            if (before && document_.GetCharAt(cursor_.GetIndex(), cursor_.GetLine()) != 13)
                Execute(EditorCmd::Delete, 0, noRecord);
        }
        break;
    case EditorCmd::Close: QueryClose(); break;
    case EditorCmd::Copy: CopyToClipboard(); break;
    case EditorCmd::Cut:
        // When copying fails, nothing is deleted. The deletion is unrecorded because the step of
        // the cut already stands for it.
        if (CopyToClipboard() && !readOnly_) Execute(EditorCmd::DeleteBlock, 0, true);
        break;
    case EditorCmd::Delete: Execute(selectionShown_ ? EditorCmd::DeleteBlock : EditorCmd::DeleteChar, 0, noRecord); break;
    case EditorCmd::DeleteBlock: DeleteBlock(); break;
    case EditorCmd::DeleteChar: DeleteChar(); break;
    case EditorCmd::DeleteLine: {
        const int32_t line = cursor_.GetLine();
        // Up to the start of the next line, so the line break goes too. The last line has no next
        // one: its text is removed and the line stays, empty.
        const TextPosition end = line < LastLine() ? TextPosition(0, line + 1) : TextPosition(LineLength(line), line);
        SelectAndDelete(TextPosition(0, line), end);
        break;
    }
    case EditorCmd::DeleteToEol: {
        const int32_t line = cursor_.GetLine();
        SelectAndDelete(cursor_.GetPosition(), TextPosition(LineLength(line), line));
        break;
    }
    case EditorCmd::DeleteWord: {
        const TextPosition p = cursor_.GetPosition();
        // From the middle of a word the range starts at that word's beginning, so the whole word
        // goes and not just the part after the cursor. MarkWord and QuerySymbol find their word in
        // the same way.
        const TextPosition start = document_.IsWordStart(p) ? p : document_.PrevWordStart(p.column, p.line);
        SelectAndDelete(start, document_.WordEnd(start.column, start.line));
        break;
    }
    case EditorCmd::MatchBrace: MatchBrace(); break;
    case EditorCmd::GotoLine: GotoLine(); break;
    case EditorCmd::GotoMarker:
        // A marker that was not set leaves the cursor where it is.
        if (markers_[MarkerNumber(c)].IsSet()) GotoPosition(false, markers_[MarkerNumber(c)]);
        break;
    case EditorCmd::HideShowBlock: HideOrShowBlock(); break;
    case EditorCmd::IndentBlock: IndentBlock(true, step); break;
    case EditorCmd::UnindentBlock: IndentBlock(false, step); break;
    case EditorCmd::InsertLine: InsertLine(step); break;
    case EditorCmd::ReadBlock: ReadBlock(step); break;
    case EditorCmd::MarkLine: {
        const int32_t line = cursor_.GetLine();
        SetSelection(TextPosition(0, line),
                     line < LastLine() ? TextPosition(0, line + 1) : TextPosition(LineLength(line), line));
        break;
    }
    case EditorCmd::ContextMenu: host_->ExecuteContextMenu(Point(textRect_.Left(), textRect_.Top())); break;
    case EditorCmd::MoveBlock: MoveBlock(noRecord); break;
    case EditorCmd::Paste: Paste(nullptr, step); break;
    case EditorCmd::Redo:
        actions_.Redo();
        // Replaying may leave text here that was meant for its own paste. The next Paste would
        // take it in place of the clipboard's text.
        pending_.clear();
        break;
    case EditorCmd::Save: Save(nullptr); break;
    case EditorCmd::WriteBlock: WriteBlock(); break;
    case EditorCmd::MarkBlockEnd: MarkBlock(false); break;
    case EditorCmd::SetMarker: markers_[MarkerNumber(c)] = cursor_.GetPosition(); break;
    case EditorCmd::MarkBlockBegin: MarkBlock(true); break;
    case EditorCmd::Tab:
        if (selectionShown_)
            Execute(EditorCmd::IndentBlock, 0, noRecord);
        else
            Execute(EditorCmd::InsertChar, 9, noRecord);
        break;
    case EditorCmd::InsertOverwrite:
        overwrite_ = !overwrite_;
        SetStatus(1, overwrite_ ? overwriteText_ : insertText_);
        break;
    case EditorCmd::SymbolQuery: QuerySymbol(); break;
    case EditorCmd::Undo:
        actions_.Undo();
        pending_.clear();
        break;
    case EditorCmd::InsertChar: InsertChar(c, step); break;
    case EditorCmd::SelectAll: SetSelection(TextPosition(0, 0), document_.GetEndPosition()); break;
    case EditorCmd::MarkWord: MarkWord(); break;
    case EditorCmd::GotoBlockEnd:
        if (selEnd_.IsSet()) GotoPosition(false, selEnd_);
        break;
    case EditorCmd::GotoBlockBegin:
        if (selStart_.IsSet()) GotoPosition(false, selStart_);
        break;
    case EditorCmd::HorizontalThumb: HScroll(hBar_.thumb, 0); break;
    case EditorCmd::VerticalThumb: VScroll(vBar_.thumb, 0); break;
    case 139: case 140: case 141: case 142: case 143: case 144: case 145: case 146: case 147: case 148:
    case 149: case 150:
        ScrollCommand(command);
        break;
    default:
        // 13, 14, 27, 29, 40, 43, 127 have no effect.
        break;
    }
}

// ---------------------------------------------------------------------------
// Movement

template <class Move>
void EditorEngine::MoveCursor(bool extend, Move move) {
    // Cursor and scroll origin are saved before the move, so that CursorMoved can compare old and
    // new. The callable may set topLine_ as well, as the page moves do, but must not report the
    // move itself.
    const TextCursor old = cursor_;
    const int16_t oldFirst = firstColumn_;
    const int32_t oldTop = topLine_;
    move();
    CursorMoved(extend, old, oldFirst, oldTop);
}

void EditorEngine::DoMove(uint16_t command, bool extend) {
    const int32_t line = cursor_.GetLine();
    const int32_t last = LastLine();
    const TextPosition p = cursor_.GetPosition();
    MoveCursor(extend, [&] {
        switch (command) {
        case 119:
            if (line < last) cursor_.SetLine(line + 1);
            break;
        case 120:
            if (line < last) {
                // Cursor and first visible line move by the same amount, so the cursor keeps its
                // row in the window. With 100 lines and 30 visible, cursor 45 and top 40 become 75
                // and 70; cursor 80 and top 75 both stop at 99, the last line.
                cursor_.SetLine(std::min(line + visibleLines_, last));
                topLine_ = std::min(topLine_ + visibleLines_, last);
            }
            break;
        case 122: cursor_.SetIndex(LineLength(last), last); break;
        case 123: cursor_.SetIndex(LineLength(line), line); break;
        // The last visible line, or the last of the text when that ends higher up in the window.
        case 124: cursor_.SetLine(std::min(topLine_ + visibleLines_ - 1, last)); break;
        case 125:
            if (p.column > 0)
                cursor_.SetIndex(static_cast<int16_t>(p.column - 1), line);
            else if (line > 0)
                cursor_.SetIndex(LineLength(line - 1), line - 1);
            break;
        case 126: {
            const TextPosition q = document_.PrevWordStart(p.column, p.line);
            cursor_.SetIndex(q.column, q.line);
            break;
        }
        case 128:
            // The cursor may go beyond the end of its line, and InsertChar relies on it to step
            // past what was typed. An insertion out there is padded with blanks.
            if (cursor_.GetDisplayColumn() < kLongest && p.column < kLongest)
                cursor_.SetIndex(static_cast<int16_t>(p.column + 1), line);
            break;
        case 129: {
            const TextPosition q = document_.NextWordStart(p.column, p.line);
            cursor_.SetIndex(q.column, q.line);
            break;
        }
        case 132: cursor_.SetIndex(0, 0); break;
        case 133: cursor_.SetIndex(0, line); break;
        case 134: cursor_.SetLine(std::min(topLine_, last)); break;
        case 135:
            if (line > 0) cursor_.SetLine(line - 1);
            break;
        case 136:
            if (line > 0) {
                cursor_.SetLine(std::max(line - visibleLines_, 0));
                topLine_ = std::max(topLine_ - visibleLines_, 0);
            }
            break;
        default: break;
        }
    });
}

// ---------------------------------------------------------------------------
// Typing and deleting

void EditorEngine::InsertChar(char c, EditAction* step) {
    // Line, index, length and display column are read before the change. The padding and the
    // repaint below need the values from before it.
    const int32_t line = cursor_.GetLine();
    const int16_t index = cursor_.GetIndex();
    const int16_t length = LineLength(line);
    const int16_t display = cursor_.GetDisplayColumn();
    const TextPosition at = cursor_.GetPosition();
    bool oneCell = false;
    if (c == 13) {
        // Auto-indent: the new line starts with the indent of this line, or of
        // the nearest earlier line that is not blank.
        const int16_t k = document_.GetIndentChars(line);
        auto blank = [&](int32_t l) {
            const std::string_view t = document_.GetLine(l)->text.Text();
            return t.find_first_not_of(" \t") == std::string_view::npos;
        };
        int32_t source = line;
        while (source > 0 && blank(source)) --source;
        // Copied character by character, so a tab in the indent stays a tab. It has to be a string
        // of its own: the view points into a line that the insertion below may change.
        const std::string indent(document_.GetLine(source)->text.Text().substr(0, static_cast<size_t>(k)));
        document_.InsertChar(index, line, '\r');
        if (!indent.empty()) document_.InsertText(0, line + 1, indent);
        if (step) {
            // Redo has to break the line at the same place, and the cursor's own column does not
            // exist in the text there.
            step->SetIndent(indent);
            // Beyond the line's end the line breaks at its end.
            if (index > length) step->SetCursor(document_.MarkOf(TextPosition(length, line)));
        }
    } else if (overwrite_ && index < length) {
        const char old = document_.ReplaceChar(index, line, c);
        if (step) step->SetReplacedChar(old);
        // With no tab involved, the rest of the line stays in place and one cell is enough to
        // repaint. A tab's width depends on its column, so putting one in or taking one out can
        // shift all that follows.
        oneCell = c != '\t' && old != '\t';
    } else {
        document_.InsertChar(index, line, c);
        // At index 12 of a line with 9 characters, 3 blanks went in before the character, and undo
        // has to remove them too.
        if (step && index > length) step->SetPadding(static_cast<uint16_t>(index - length));
    }
    RescanFrom(at);
    if (window_ && IsVisible()) {
        if (c == 13) {
            ScrollLinesBelow(line, 1);
            InvalidateLineFrom(line, display);
        } else if (oneCell) {
            // Display columns are counted from the first visible one: with cells 8 wide, column 10
            // and first column 4 give x = 48 plus the origin, and the cell ends 7 further on.
            const long x = (display - firstColumn_) * charWidth_ + originX_;
            const long y = (line - topLine_) * lineHeight_ + originY_;
            window_->Invalidate(Rectangle(x, y, x + charWidth_ - 1, y + lineHeight_ - 1));
        } else {
            InvalidateLineFrom(line, display);
        }
        window_->Update();
    } else if (window_) {
        window_->Invalidate(textRect_);
    }
    if (c == 13) {
        if (!overwrite_) UpdateScrollRange();
        // The cursor goes behind the indent of the new line. A recorded step knows its length;
        // without a step it is read from the new line.
        MoveCursor(false, [&] {
            cursor_.SetIndex(static_cast<int16_t>(step ? step->GetIndentCount() : document_.GetIndentChars(line + 1)),
                             line + 1);
        });
    } else {
        Execute(128, 0, true);
    }
    SetModified();
}

void EditorEngine::DeleteChar() {
    const int32_t line = cursor_.GetLine();
    const int16_t index = cursor_.GetIndex();
    // (Whether something goes is told by the place: a NUL byte is deleted as 0.)
    if (!document_.DeletesSomething(cursor_.GetPosition())) return;
    // The deleted character chooses the repaint: 13 means the next line was joined to this one, so
    // the lines below move up and the view has one line less to scroll over.
    const char deleted = document_.DeleteChar(index, line);
    RescanFrom(cursor_.GetPosition());
    if (window_) {
        if (!IsVisible()) {
            window_->Invalidate(textRect_);
        } else if (deleted == 13) {
            ScrollLinesBelow(line, -1);
            InvalidateLineFrom(line, cursor_.GetDisplayColumn());
        } else {
            InvalidateLineFrom(line, cursor_.GetDisplayColumn());
        }
    }
    if (deleted == 13) UpdateScrollRange();
    SetModified();
}

void EditorEngine::DeleteBlock() {
    if (!selectionShown_ || readOnly_) return;
    // Both ends are copied first, because the cursor moves and the selection ends while the range
    // is still needed.
    const TextPosition start = selStart_;
    const TextPosition end = selEnd_;
    GotoPosition(false, start);
    // Emptying the last line of a wrapped paragraph ends the paragraph before
    // it: the empty line stays a line of its own. A line that was empty
    // already is not emptied: deleting nothing changes nothing. That is the
    // user's delete: a replacement changes the text as it reads, whatever the
    // width it is wrapped to.
    bool wholeLastLine = wordWrap_ && !replacing_ && start.line == end.line && start.column == 0 &&
                         LineLength(end.line) > 0 && end.column >= LineLength(end.line) &&
                         document_.GetLine(start.line)->softWrapped == SoftBreakNone;
    // A replayed step ends the paragraph as it did when it was recorded.
    if (replayedParagraphEnd_ >= 0) wholeLastLine = replayedParagraphEnd_ == 1;
    // Whether the last line is being emptied had to be decided above. After this line its length
    // no longer tells.
    document_.DeleteRange(start.column, start.line, end.column, end.line);
    if (replacing_) {
        // A replacement that empties a line joined by a soft break leaves no
        // empty line behind: the cursor goes where the text goes on.
        const int32_t offset = document_.OffsetOf(0, start.line);
        // The offset was taken while the empty line still existed. Dropping the line shifts the
        // line numbers but not the offset, so the cursor's new place is found from it.
        if (document_.DropEmptySoftLine(start.line)) GotoPosition(false, document_.PositionOf(offset));
    }
    deletionEndedParagraph_ = false;
    if (wholeLastLine) {
        // Turns the soft break before the emptied line into a line end. The column is tested again
        // because a replayed step can set wholeLastLine for a range that does not start at column
        // 0.
        if (start.column == 0 && document_.EndParagraphAt(start.line - 1)) {
            deletionEndedParagraph_ = true;
        } else if (replayedParagraphEnd_ == 1) {
            // The text wraps otherwise now: the line end goes in as a character.
            document_.InsertChar(start.column, start.line, '\r');
            // The inserted line end opened a new line, and the cursor belongs behind it.
            GotoPosition(false, TextPosition(0, start.line + 1));
            deletionEndedParagraph_ = true;
        }
    }
    RescanFrom(start);
    UpdateScrollRange();
    // Only the display ends here; selStart_ and selEnd_ keep their values. HideOrShowBlock
    // therefore checks them against the text before it shows them again.
    selectionShown_ = false;
    if (window_) {
        window_->Invalidate(textRect_);
        window_->Update();
    }
    // The cursor may now stand past the end of a shortened text.
    if (cursor_.GetLine() > LastLine()) GotoPosition(false, document_.GetEndPosition());
    ShowCursor();
    SetModified();
}

void EditorEngine::SelectMatch(TextPosition start, TextPosition end) {
    HideHighlight();
    GotoPosition(false, end);
    // Set last, because a cursor move that does not extend the selection ends one that is shown.
    SetSelection(start, end);
}

void EditorEngine::ReplaceMatch(const String& text) {
    if (readOnly_) return;
    // In a replace-all the run records one step of its own.
    const bool noRecord = replaceAll_ != nullptr;
    const int32_t line = selectionShown_ ? selStart_.line : cursor_.GetLine();
    RescanReplaced(line);
    // The former value is put back at the end, so a call within another keeps the flag. While it
    // is set, DeleteBlock does not end a paragraph, and it drops a soft line that becomes empty.
    const bool replacing = std::exchange(replacing_, true);
    if (text.IsEmpty()) {
        // An empty paste would take the clipboard's text.
        if (selectionShown_) Execute(EditorCmd::DeleteBlock, 0, noRecord);
    } else {
        // Paste prefers this text to the clipboard's. It outlives the deletion of the selection,
        // which Paste runs first, and is cleared once it is inserted.
        pending_.assign(text.View());
        Execute(EditorCmd::Paste, 0, noRecord);
    }
    replacing_ = replacing;
    // Within the find command each replacement shown is wrapped again at
    // once (the command's own rewrap covers only where its cursor went).
    if (!replaceAll_ && executing_ > 0)
        KeepWrapped(std::min(line, cursor_.GetLine()), std::max(line, cursor_.GetLine()));
}

void EditorEngine::BeginReplaceAll() {
    if (replaceAll_ || readOnly_) return;
    // The whole text: whatever the replacements and the rewraps after them
    // change, the step takes exactly that back.
    replaceAll_ = std::make_unique<ReplaceAllStart>();
    replaceAll_->text = document_.GetWholeText();
    // A mark and not a line and column: the rewraps during the run move text between lines, and
    // undo still has to find this place.
    replaceAll_->cursor = document_.MarkOf(cursor_.GetPosition());
}

void EditorEngine::EndReplaceAll() {
    if (!replaceAll_) return;
    RescanReplaced();
    // Moved out first, so the run counts as over while the lines are wrapped again. The local
    // pointer keeps the old text alive for the comparison.
    const std::unique_ptr<ReplaceAllStart> start = std::move(replaceAll_);
    // The end of the range is counted from the end of the text, because the replacements change
    // the number of lines before it. With 20 lines after it in a text of 60, the last one to wrap
    // is 59 - 20 = 39.
    if (start->firstLine >= 0) KeepWrapped(start->firstLine, LastLine() - start->linesAfter);
    const std::string& before = start->text;
    const std::string after = document_.GetWholeText();
    // Only the part between what stayed the same at both ends is kept.
    size_t head = 0;
    // From "one cat sat" to "one dog sat" the head is 4 and the tail 4, so the step keeps offset
    // 4, the text "cat" and the length 3.
    const size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head]) ++head;
    // The tail stops where the head ended, so the two cannot overlap. From "aa" to "aaa" the head
    // is 2 and the tail 0: nothing is kept as old text, and the new part has length 1.
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    if (head == before.size() && head == after.size()) return;   // nothing changed
    const size_t beforeLength = before.size() - head - tail;
    const size_t afterLength = after.size() - head - tail;
    auto* step = new ReplaceAllAction(start->cursor, document_.MarkOf(cursor_.GetPosition()),
                                      static_cast<int32_t>(head), before.substr(head, beforeLength),
                                      static_cast<int32_t>(afterLength));
    actions_.Record(step, document_);
}

void EditorEngine::SelectAndDelete(TextPosition start, TextPosition end) {
    // An empty range is left alone. Deleting to the line's end while standing there thus makes no
    // step.
    if (!(start < end)) return;
    SetSelection(start, end);
    // The selection must be set by now, since DeleteBlock does nothing without one. This nested
    // command records the deletion together with the removed text.
    Execute(EditorCmd::DeleteBlock, 0, false);
}

// ---------------------------------------------------------------------------
// Clipboard and blocks

bool EditorEngine::SelectedText(std::string& text) {
    // The text is filled in either way. The result says whether it stays below the limit, which
    // the clipboard copy needs and MoveBlock does not ask for.
    text = document_.GetRangeBytes(selStart_, selEnd_);
    return text.size() < SourceDocument::MaxTextLength;
}

void EditorEngine::Info(uint16_t text, uint32_t helpId) {
    InfoMessageBox box(host_->GetFrameWindow(), LoadResString(text));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

bool EditorEngine::CopyToClipboard() {
    if (!selectionShown_) return false;
    std::string text;
    // Tested before the clipboard is cleared, so a refusal leaves its old contents in place. The
    // false also keeps Cut from deleting text that was not copied.
    if (!SelectedText(text)) {
        Info(12008, 3087);
        return false;
    }
    Clipboard::Clear();
    Clipboard::CopyString(String(text));
    return true;
}

void EditorEngine::Paste(const String* text, EditAction* step) {
    if (readOnly_) return;
    const bool record = step != nullptr;
    if (selectionShown_ && !dropping_) {
        // Two steps: the deletion of the selection, then the paste.
        if (record) actions_.DropNewest(true);
        // The step for this paste has been dropped, as it stood before the deletion and describes
        // the old selection. From here on the step pointer must not be used; the nested commands
        // record their own.
        Execute(EditorCmd::DeleteBlock, 0, !record);
        // Execute takes no text, so the text travels to the nested Paste in pending_.
        if (text) pending_.assign(text->View());
        Execute(EditorCmd::Paste, 0, !record);
        return;
    }
    std::string insert;
    if (text) {
        insert.assign(text->View());
    } else if (!pending_.empty()) {
        insert = pending_;
    } else if (Clipboard::HasFormat(FORMAT_STRING)) {
        // The length is asked for before the data is fetched. The step was recorded beforehand and
        // has to go again, or undo would have a step that changed nothing.
        if (Clipboard::GetDataLen(FORMAT_STRING) >= SourceDocument::MaxTextLength) {
            if (record) actions_.DropNewest(true);
            Info(12009, 3088);
            return;
        }
        GetClipboardText(insert);
    }
    if (insert.empty()) {
        if (record) actions_.DropNewest(true);
        return;
    }
    // Start and length are needed as they were before the insertion: pasting at column 14 of a
    // line with 10 characters adds 4 blanks, which the step notes as padding.
    const TextPosition start = cursor_.GetPosition();
    const int16_t length = LineLength(start.line);
    const TextPosition end = document_.InsertText(start.column, start.line, std::string_view(insert));
    if (auto* block = dynamic_cast<BlockEditAction*>(step)) {
        // Undo selects this range and deletes it. The range is known only now, from the end that
        // InsertText returned; for an unrecorded paste the cast gives null and nothing is noted.
        block->SetText(insert);
        block->SetSelectionStart(document_.MarkOf(start));
        block->SetSelectionEnd(document_.MarkOf(end));
        if (start.column > length) block->SetPadding(static_cast<uint16_t>(start.column - length));
    }
    cursor_.SetIndex(end.column, end.line);
    if (!IsVisible()) CenterCursor();
    RescanFrom(start);
    UpdateScrollRange();
    if (window_) {
        window_->Invalidate(textRect_);
        window_->Update();
    }
    // The text area was repainted at the new origin: complete the move there.
    CursorMoved(false, cursor_, firstColumn_, topLine_);
    // Used up: the next Paste reads the clipboard again.
    pending_.clear();
    SetModified();
}

void EditorEngine::IndentBlock(bool indent, EditAction* step) {
    if (!selectionShown_ || readOnly_) return;
    const int32_t lengthBefore = step ? document_.GetTextLength() : 0;
    TextPosition start = selStart_;
    TextPosition end = selEnd_;
    const int32_t first = start.line;
    // Record works out the last line by the same rule. The two must agree, or the step would keep
    // other lines than those changed here.
    const int32_t last = end.column == 0 && end.line > start.line ? end.line - 1 : end.line;
    // A wrapped paragraph is one line of the text: it is indented at its
    // start, and the lines it continues on are no line starts.
    const int32_t top = document_.ParagraphStart(first);
    HideHighlight();
    MoveCursor(false, [&] { cursor_.SetIndex(0, top); });
    const int16_t firstLength = LineLength(first);
    const int16_t lastLength = LineLength(last);
    for (int32_t l = top; l <= last; ++l) {
        // The line before ends in a wrap, so this one continues its paragraph and gets no indent
        // of its own.
        if (l > top && document_.GetLine(l - 1)->softWrapped == SoftBreakWrap) continue;
        if (indent)
            document_.IndentLine(l);
        else
            document_.UnindentLine(l);
        RescanFrom(TextPosition(0, l));
    }
    const int delta = indent ? 1 : -1;
    // The selection end follows the text by one column, from 4 to 3 when unindenting, but only if
    // its line changed length. An end at column 0 stays there, so that a selection of whole lines
    // still covers them.
    if (LineLength(first) != firstLength && start.column != 0)
        start.column = static_cast<int16_t>(std::max(0, start.column + delta));
    if (end.line == last && LineLength(last) != lastLength && end.column != 0)
        end.column = static_cast<int16_t>(std::max(0, end.column + delta));
    selStart_ = start;
    selEnd_ = end;
    selectionShown_ = start < end;
    if (auto* block = dynamic_cast<BlockEditAction*>(step)) {
        // The same lines after the change: only their length changed.
        const TextMark from = block->GetLinesStart();
        // The end is found by offset, since the lines may wrap otherwise after the change. Lines
        // of 50 characters from offset 100 in a text that grew by 3 now end at 153.
        const int32_t to = from.offset + static_cast<int32_t>(block->GetText().size()) +
                           (document_.GetTextLength() - lengthBefore);
        block->SetChangedText(document_.GetRangeBytes(document_.PositionOfMark(from), document_.PositionOf(to)));
        block->SetChangedSelection(document_.MarkOf(start), document_.MarkOf(end));
    }
    if (window_) {
        window_->Invalidate(textRect_);
        window_->Update();
    }
    SetModified();
}

void EditorEngine::MoveBlock(bool noRecord) {
    if (!selectionShown_ || readOnly_) return;
    const TextPosition start = selStart_;
    const TextPosition end = selEnd_;
    TextPosition target = cursor_.GetPosition();
    // Moving a block into itself changes nothing.
    if (start < target && target < end) return;
    std::string text;
    SelectedText(text);
    if (end <= target) {
        if (target.line == end.line)
            target = TextPosition(static_cast<int16_t>(start.column + (target.column - end.column)), start.line);
        else
            target.line -= end.line - start.line;
    }
    Execute(EditorCmd::DeleteBlock, 0, noRecord);
    GotoPosition(false, target);
    // Set after the deletion and used up by the paste that follows, so the clipboard keeps its
    // contents. The move is recorded as two steps, unless noRecord is set.
    pending_ = text;
    Execute(EditorCmd::Paste, 0, noRecord);
}

void EditorEngine::InsertLine(EditAction* step) {
    const TextPosition at = cursor_.GetPosition();
    const int16_t length = LineLength(at.line);
    std::string text("\r");
    // The new line is indented with blanks alone, unlike a typed Return, which copies the
    // characters. The cursor is not set here, so the line opens behind it.
    text.append(static_cast<size_t>(document_.GetIndent(at.line)), ' ');
    const TextPosition end = document_.InsertText(at.column, at.line, std::string_view(text));
    if (auto* block = dynamic_cast<BlockEditAction*>(step)) {
        block->SetText(text);
        block->SetSelectionStart(document_.MarkOf(at));
        block->SetSelectionEnd(document_.MarkOf(end));
        if (at.column > length) block->SetPadding(static_cast<uint16_t>(at.column - length));
    }
    RescanFrom(at);
    UpdateScrollRange();
    if (window_) window_->Invalidate(textRect_);
    ShowCursor();
    SetModified();
}

void EditorEngine::ReadBlock(EditAction* step) {
    String path;
    if (!host_->RunFileDialog(4132, LoadResString(12010), 57, false, path) || path.IsEmpty()) {
        // The step was recorded before the dialog came up; a cancelled dialog must not leave it on
        // the list.
        if (step) actions_.DropNewest(true);
        return;
    }
    const TextPosition at = cursor_.GetPosition();
    const int16_t length = LineLength(at.line);
    // The end of what was read is worked out from the growth in lines and from the part of the old
    // line behind the cursor.
    const int32_t linesBefore = document_.GetLineCount();
    const int tail = std::max(0, length - at.column);
    if (!document_.InsertFile(path, at.column, at.line)) {
        if (step) actions_.DropNewest(true);
        return;
    }
    const int32_t endLine = at.line + (document_.GetLineCount() - linesBefore);
    // With the cursor at column 4 of a line with 10 characters, 6 characters follow it. If the
    // last line now has 9, the inserted text ends at column 3.
    const TextPosition end(static_cast<int16_t>(std::max(0, LineLength(endLine) - tail)), endLine);
    if (auto* block = dynamic_cast<BlockEditAction*>(step)) {
        // Nothing came in, so there is nothing to undo.
        if (end <= at) {
            actions_.DropNewest(true);
        } else {
            // Read back from the document and not from the file, so the step holds the text as it
            // stands there.
            block->SetText(document_.GetRangeBytes(at, end));
            block->SetSelectionStart(document_.MarkOf(at));
            block->SetSelectionEnd(document_.MarkOf(end));
            if (at.column > length) block->SetPadding(static_cast<uint16_t>(at.column - length));
        }
    }
    UpdateScrollRange();
    if (window_) window_->Invalidate(textRect_);
    SetModified();
}

void EditorEngine::WriteBlock() {
    if (!selectionShown_) return;
    String path;
    if (!host_->RunFileDialog(8228, LoadResString(12012), 49, false, path) || path.IsEmpty()) return;
    document_.SaveRange(host_->GetFrameWindow(), path, selStart_.column, selStart_.line, selEnd_.column,
                        selEnd_.line);
}

// ---------------------------------------------------------------------------
// Blocks, markers, braces, lines, symbols

void EditorEngine::MarkBlock(bool begin) {
    const TextPosition p = cursor_.GetPosition();
    // References, so that one body serves both ends and the assignment below sets the member
    // itself.
    TextPosition& mark = begin ? selStart_ : selEnd_;
    TextPosition& other = begin ? selEnd_ : selStart_;
    if (p == mark) return;
    HideHighlight();
    mark = p;
    if (!other.IsSet()) return;
    if (selStart_ <= selEnd_) {
        if (selStart_ < selEnd_) {
            selectionShown_ = true;
            UpdateHighlight(nullptr);
        }
    } else {
        other = TextPosition();
    }
}

void EditorEngine::HideOrShowBlock() {
    if (selectionShown_) {
        HideHighlight();
        return;
    }
    // The text may have changed since the block was hidden, so its ends may lie outside the text
    // now. The column just behind a line's last character still counts as inside.
    auto inside = [&](TextPosition p) {
        return p.IsSet() && p.line >= 0 && p.line <= LastLine() && p.column >= 0 && p.column <= LineLength(p.line);
    };
    if (!inside(selStart_) || !inside(selEnd_) || !(selStart_ < selEnd_)) return;
    if (selStart_.line <= topLine_ + visibleLines_ && selEnd_.line >= topLine_) {
        selectionShown_ = true;
        UpdateHighlight(nullptr);
    } else {
        // A block out of view is brought into view by moving the cursor to its start. That comes
        // before the flag is set, as such a move ends a selection that is shown.
        MoveCursor(false, [&] { cursor_.SetIndex(selStart_.column, selStart_.line); });
        selectionShown_ = true;
        UpdateHighlight(nullptr);
    }
}

void EditorEngine::MarkWord() {
    HideHighlight();
    const TextPosition p = cursor_.GetPosition();
    const TextPosition start = document_.IsWordStart(p) ? p : document_.PrevWordStart(p.column, p.line);
    const TextPosition end = document_.WordEnd(start.column, start.line);
    if (start < end) SetSelection(start, end);
}

void EditorEngine::MatchBrace() {
    TextPosition p = cursor_.GetPosition();
    String own, partner;
    if (!document_.GetBracketPair(p, own, partner)) return;
    // On success p holds the place of the partner, which the cursor move below uses.
    const bool found = document_.FindMatchingBracket(p);
    if (!found) {
        InfoMessageBox box(host_->GetFrameWindow(), LoadResString(12016));
        box.ChangeHelpId(3090);
        ShowMessageBox(&box);
    }
    MoveCursor(false, [&] {
        if (found) cursor_.SetIndex(p.column, p.line);
    });
}

void EditorEngine::GotoLine() {
    int32_t line = 0;
    if (!host_->RunGotoLineDialog(document_.GetLineCount(), line)) return;
    MoveCursor(false, [&] { cursor_.SetLine(std::clamp(line - 1, 0, LastLine())); });
}

void EditorEngine::QuerySymbol() {
    const TextPosition p = cursor_.GetPosition();
    const TextPosition start = document_.IsWordStart(p) ? p : document_.PrevWordStart(p.column, p.line);
    String word(document_.GetRangeBytes(start, document_.WordEnd(start.column, start.line)));
    // The word lives only until this method returns, so a handler that wants to keep it has to
    // copy it.
    symbolQuery_.Call(&word);
}

// ---------------------------------------------------------------------------
// Saving and closing

bool EditorEngine::Save(const String* fileName) {
    String name;
    if (!fileName) {
        if (!fileEditor_) {
            Info(12014, 3089);
            return false;
        }
        name = fileName_;
    } else {
        name = *fileName;
    }
    // A text without a name yet is saved through the file dialog, whose result becomes the result
    // here.
    if (name.IsEmpty()) return SaveAs();
    // When saving fails, the text stays marked as modified, so closing will ask again.
    if (!document_.Save(host_->GetFrameWindow(), name)) return false;
    SetUnmodified();
    return true;
}

bool EditorEngine::SaveAs() {
    String path;
    if (!host_->RunFileDialog(8228, String(), 48, false, path) || path.IsEmpty()) return false;
    if (!document_.Save(host_->GetFrameWindow(), path)) return false;
    // Only a file editor takes on the chosen name; other editors write the text there and keep
    // their own.
    if (fileEditor_) {
        fileName_ = path;
        SetTitle(path);
    }
    SetUnmodified();
    return true;
}

bool EditorEngine::CloseWith(bool ask) {
    std::unique_ptr<String> finalText;
    if (IsModified()) {
        // Without the question the answer counts as yes, so Close saves changes unasked where
        // QueryClose lets the user decide.
        int answer = MessageResultYes;
        if (ask) {
            QueryMessageBox box(host_->GetFrameWindow(), MessageStyleYesNoCancel, title_ + LoadResString(12017));
            box.ChangeHelpId(3091);
            answer = ShowMessageBox(&box);
        }
        if (answer == MessageResultCancel) return false;
        if (answer == MessageResultYes) {
            // A failed save, or a cancelled file dialog within it, also stops the closing, so the
            // changes are not lost.
            if (fileEditor_ && !Save(nullptr)) return false;
            // Only a host that takes the final text (the "Editor..." button's
            // window) needs it in one String; one that cannot hold it is never
            // cut silently: the close is refused, and the message says why.
            if (closeHdl_.IsSet()) {
                const std::string whole = document_.GetWholeText();
                if (whole.size() > String::MaxLen) {
                    Info(12320, 3087);
                    return false;
                }
                finalText = std::make_unique<String>(whole);
            }
        }
    }
    if (!host_->CloseWindow()) return false;
    // Called only after the host agreed to close. The pointer is null when the text was unmodified
    // or the answer was no, and the string it points to is freed when this method ends.
    closeHdl_.Call(finalText.get());
    return true;
}

bool EditorEngine::QueryClose() { return CloseWith(true); }

bool EditorEngine::Close() { return CloseWith(false); }
