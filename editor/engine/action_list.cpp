#include "editor/engine/action_list.h"

#include "foundation/consistency.h"

namespace {

// Sets the flag for the time a step is replayed.
class Replaying {
public:
    explicit Replaying(bool& flag) : flag_(flag) { flag_ = true; }
    ~Replaying() { flag_ = false; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

private:
    bool& flag_;
};

}  // namespace

EditAction::EditAction(uint16_t command, char character, TextMark cursor) : cursor_(cursor), command_(command) {
    if (character != 0) character_ = character;
}

BlockEditAction::BlockEditAction(uint16_t command, const std::string* text, TextMark cursor, TextMark selectionStart,
                                 TextMark selectionEnd)
    : EditAction(command, 0, cursor), selectionStart_(selectionStart), selectionEnd_(selectionEnd) {
    if (text) text_ = *text;
}

bool ActionList::IsRecordable(uint16_t command) {
    switch (command) {
    case 0: case 5: case 8: case 9: case 10: case 25: case 28: case 38: case 44:
        return false;
    default:
        return true;
    }
}

uint16_t ActionList::ReverseCommand(const EditAction& action) {
    static constexpr uint16_t kPairs[][2] = {
        {119, 135}, {120, 136}, {125, 128}, {126, 129}, {139, 149}, {140, 150}, {143, 145}, {144, 146},
    };
    const uint16_t command = action.GetCommand();
    switch (command) {
    case 2: case 21: case 22: case 26: return 6;
    case 3: return 26;
    case 6: {
        const auto* block = dynamic_cast<const BlockEditAction*>(&action);
        return block && !block->GetText().empty() ? 26 : 6;
    }
    case 7: return 101;
    case 101: return 7;
    case 20: return 45;
    case 45: return 20;
    case 41: return 41;
    default: break;
    }
    for (const auto& pair : kPairs) {
        if (pair[0] == command) return pair[1];
        if (pair[1] == command) return pair[0];
    }
    return 151;
}

bool ActionList::IsCursorMove(uint16_t command) {
    switch (command) {
    case 119: case 120: case 125: case 126: case 128: case 129: case 135: case 136:
        return true;
    default:
        return false;
    }
}

void ActionList::Record(EditAction* action, SourceDocument& document) {
    std::unique_ptr<EditAction> owned(action);
    if (!owned || !IsRecordable(owned->GetCommand())) return;
    if (owned->GetCommand() == 7) {
        const TextPosition at = document.PositionOfMark(owned->GetCursor());
        // Beyond a line's end, and at the end of the text, Delete changes
        // nothing: such a step would undo into a stray character or line break.
        // (A NUL byte is a character like any other.)
        if (!document.DeletesSomething(at)) return;
        owned->SetCharacter(document.GetCharAt(at.column, at.line));
    } else if (owned->GetCommand() == 26) {
        std::string clip;
        auto* block = dynamic_cast<BlockEditAction*>(owned.get());
        if (block && engine_ && engine_->GetClipboardText(clip)) block->SetText(clip);
    }
    if (undo_.size() >= MaxUndoSteps) undo_.pop_front();
    undo_.push_back(std::move(owned));
}

void ActionList::Replace(TextMark from, const std::string& old, const std::string& text) {
    const TextPosition start = Where(from);
    const TextPosition end = Where(TextMark{from.offset + static_cast<int32_t>(old.size()), 0});
    engine_->ReplaceRange(start, end, text);
}

void ActionList::Exchange(ReplaceAllAction& action, bool undo) {
    const TextPosition start = Where(TextMark{action.GetOffset(), 0});
    const TextPosition end = Where(TextMark{action.GetOffset() + action.GetLength(), 0});
    std::string replaced = engine_->GetDocument().GetRangeBytes(start, end);
    engine_->ReplaceRange(start, end, action.GetText());
    action.Exchanged(std::move(replaced));
    engine_->PlaceCursor(Where(undo ? action.GetCursor() : action.GetCursorAfter()));
}

void ActionList::Undo() {
    if (undo_.empty()) return;
    EditAction* a = undo_.back().get();
    Replaying replaying(replaying_);
    if (auto* all = dynamic_cast<ReplaceAllAction*>(a)) {
        Exchange(*all, true);
        redo_.push_back(std::move(undo_.back()));
        undo_.pop_back();
        return;
    }
    auto* block = dynamic_cast<BlockEditAction*>(a);
    const uint16_t command = a->GetCommand();
    const uint16_t padding = a->GetPadding();
    TextMark cursor = a->GetCursor();
    // The blanks a step padded its line with are text now; its change follows them.
    if (padding > 0) cursor = TextMark{cursor.offset + padding, 0};
    // Undoing a paste deletes what it inserted and nothing more.
    engine_->SetReplayedParagraphEnd(0);
    engine_->PlaceCursor(Where(cursor));
    if (IsInsertion(command) && block)
        engine_->SelectRange(Where(block->GetSelectionStart()), Where(block->GetSelectionEnd()));
    if (a->HasText() && block) engine_->SetPendingBlockText(block->GetText());
    if (IsCursorMove(command)) {
        // The cursor is back where it stood before the move.
    } else if (IsIndentation(command) && block) {
        Replace(block->GetLinesStart(), block->GetChangedText(), block->GetText());
    } else if (command == 101 && a->Overwrote()) {
        // The typed character overwrote another: put that one back.
        engine_->ReplaceCharAtCursor(a->GetReplacedChar());
    } else if (command == 3 && (!block || block->GetText().empty())) {
        // A cut of nothing: there is nothing to put back (and the clipboard's
        // text does not belong here).
    } else if (command == 7) {
        // The deleted character comes back in its place: inserted even in
        // overwrite mode, and a joined line end without an indent.
        engine_->InsertCharAtCursor(a->GetCharacter());
    } else {
        // The line end the deletion left where the paragraph went on goes first.
        if (a->EndsParagraph()) engine_->Execute(7, 0, true);
        engine_->Execute(ReverseCommand(*a), a->GetCharacter(), true);
        // A Return's auto-indent went into the joined line: remove it too.
        if (command == 101 && a->GetCharacter() == 13)
            for (uint16_t i = 0; i < a->GetIndentCount(); ++i) engine_->Execute(7, 0, true);
    }
    if (padding > 0) {
        const int32_t from = a->GetCursor().offset;
        engine_->ReplaceRange(Where(TextMark{from, 0}), Where(TextMark{from + padding, 0}), std::string_view());
    }
    if (a->HasText() && block && !IsInsertion(command))
        engine_->SelectRange(Where(block->GetSelectionStart()), Where(block->GetSelectionEnd()));
    engine_->SetReplayedParagraphEnd(-1);
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
}

void ActionList::Redo() {
    if (redo_.empty()) return;
    EditAction* a = redo_.back().get();
    ZUB_CHECK(a != nullptr, "ACTIONLI", __LINE__);
    Replaying replaying(replaying_);
    if (auto* all = dynamic_cast<ReplaceAllAction*>(a)) {
        Exchange(*all, false);
        undo_.push_back(std::move(redo_.back()));
        redo_.pop_back();
        return;
    }
    auto* block = dynamic_cast<BlockEditAction*>(a);
    const uint16_t command = a->GetCommand();
    engine_->SetReplayedParagraphEnd(a->EndsParagraph() ? 1 : 0);
    TextMark cursor = a->GetCursor();
    if (a->GetPadding() > 0) {
        // The blanks first, wherever a line ends now; the change goes behind them.
        engine_->PlaceCursor(Where(TextMark{cursor.offset, 0, true}));
        for (uint16_t i = 0; i < a->GetPadding(); ++i) engine_->InsertCharAtCursor(' ');
        cursor = TextMark{cursor.offset + a->GetPadding(), 0};
    }
    if (IsIndentation(command) && block) {
        // The lines indented are those of the text as it wrapped then.
        Replace(block->GetLinesStart(), block->GetText(), block->GetChangedText());
        engine_->SelectRange(Where(block->GetChangedSelectionStart()), Where(block->GetChangedSelectionEnd()));
    } else {
        engine_->PlaceCursor(Where(cursor));
        // An insertion puts in its text again even when that made no range
        // (line feeds only): never the clipboard's.
        if (block && (a->HasText() || IsInsertion(command))) {
            engine_->SetPendingBlockText(block->GetText());
            if (!IsInsertion(command))
                engine_->SelectRange(Where(block->GetSelectionStart()), Where(block->GetSelectionEnd()));
        }
        if (IsInsertion(command) && block && block->GetText().empty()) {
            // Nothing was inserted.
        } else if (command == 101 && a->Overwrote()) {
            engine_->ReplaceCharAtCursor(a->GetCharacter());
        } else if (command == 101 && a->GetCharacter() == 13) {
            // The line break with the indent it got then, behind it the cursor.
            engine_->InsertCharAtCursor(13);
            const TextMark next{cursor.offset + 2, 0};
            if (!a->GetIndent().empty()) {
                const TextPosition at = Where(next);
                engine_->ReplaceRange(at, at, a->GetIndent());
            }
            engine_->PlaceCursor(Where(TextMark{next.offset + a->GetIndentCount(), 0}));
        } else if (command == 101) {
            // Inserted as it was then: in overwrite mode too, at the end of a
            // line that may now wrap elsewhere.
            engine_->InsertCharAtCursor(a->GetCharacter());
            engine_->PlaceCursor(Where(TextMark{cursor.offset + 1, 0}));
        } else if (command == 22) {
            engine_->Execute(26, 0, true);   // the file's text again, without the file dialog
        } else if (command == 21 && a->HasText()) {
            // The line break with the blanks it got then; the cursor stays.
            engine_->Execute(26, 0, true);
            engine_->PlaceCursor(Where(cursor));
        } else {
            engine_->Execute(command, a->GetCharacter(), true);
        }
    }
    engine_->SetReplayedParagraphEnd(-1);
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
}

void ActionList::DropNewest(bool fromUndoStack) {
    auto& stack = fromUndoStack ? undo_ : redo_;
    if (!stack.empty()) stack.pop_back();
}

void ActionList::Clear() {
    while (!undo_.empty()) undo_.pop_front();
    while (!redo_.empty()) redo_.pop_front();
}
