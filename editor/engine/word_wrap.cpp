// Word wrap: the document breaks lines wider than the wrap width at blanks and
// marks the broken lines soft-wrapped, so that the text still reads and saves
// as one line per paragraph; the engine keeps the paragraphs it edits wrapped.
#include <algorithm>

#include "editor/engine/editor_engine.h"
#include "editor/engine/syntax_scanner.h"

namespace {

bool IsWrapBlank(char c) { return c == ' ' || c == '\t'; }

// Where a text may break: at the start of a word after blanks, and at each
// blank of the blanks that end the text (`trail`: where those begin).
bool IsBreakPlace(std::string_view t, size_t i, size_t trail) {
    return i < t.size() && (i >= trail || (i > 0 && IsWrapBlank(t[i - 1]) && !IsWrapBlank(t[i])));
}

size_t TrailingBlanks(std::string_view t) {
    const size_t last = t.find_last_not_of(" \t");
    return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Widths and breaks

int SourceDocument::WidthOf(std::string_view text, int from, int limit) const {
    int column = from;
    for (char c : text) {
        if (column > limit) break;
        column += c == '\t' ? tabSize_ - column % tabSize_ : 1;
    }
    return column;
}

int SourceDocument::LineWidth(int32_t line) {
    if (line < 0 || line >= lineCount_) return 0;
    return WidthOf(GetLine(line)->text.Text());
}

bool SourceDocument::Overflows(int32_t line) {
    return WidthOf(GetLine(line)->text.Text(), 0, wrapWidth_) > wrapWidth_;
}

int SourceDocument::BreakColumn(int32_t line) {
    if (wrapWidth_ == 0 || line < 0 || line >= lineCount_) return -1;
    const std::string_view t = GetLine(line)->text.Text();
    const size_t trail = TrailingBlanks(t);
    // The characters up to each place in columns, as far as they fit: the
    // last break place that fits, else as many characters as fit.
    int column = 0;
    size_t last = 0;
    bool any = false;
    size_t fit = 0;
    size_t i = 0;
    for (; i <= t.size(); ++i) {
        if (i > 0) column += t[i - 1] == '\t' ? tabSize_ - column % tabSize_ : 1;
        if (column > wrapWidth_) break;
        fit = i;
        if (IsBreakPlace(t, i, trail)) {
            last = i;
            any = true;
        }
    }
    if (i > t.size() && column < wrapWidth_) return -1;
    // A break keeps at least one character on the line and moves at least one.
    if (t.size() < 2) return -1;
    return static_cast<int>(std::clamp<size_t>(any ? last : fit, 1, t.size() - 1));
}

int SourceDocument::PullCount(int32_t line) {
    if (line < 0 || line + 1 >= lineCount_ || wrapWidth_ == 0) return 0;
    const int width = WidthOf(GetLine(line)->text.Text(), 0, wrapWidth_);
    const std::string_view next = GetLine(line + 1)->text.Text();
    // What fits may fill the line up to the width, as a break leaves it; the
    // pulled tabs reach the tab stops of this line.
    const size_t trail = TrailingBlanks(next);
    int column = width;
    size_t last = 0;
    for (size_t i = 0; i <= next.size(); ++i) {
        if (i > 0) column += next[i - 1] == '\t' ? tabSize_ - column % tabSize_ : 1;
        if (column > wrapWidth_) break;
        if (i == next.size()) return static_cast<int>(i);
        if (IsBreakPlace(next, i, trail)) last = i;
    }
    return static_cast<int>(last);
}

int32_t SourceDocument::ParagraphStart(int32_t line) {
    line = std::clamp(line, 0, lineCount_ - 1);
    while (line > 0 && GetLine(line - 1)->softWrapped == SoftBreakWrap) --line;
    return line;
}

int32_t SourceDocument::ParagraphEnd(int32_t line) {
    line = std::clamp(line, 0, lineCount_ - 1);
    while (line < lineCount_ - 1 && GetLine(line)->softWrapped == SoftBreakWrap) ++line;
    return line + 1;
}

bool SourceDocument::EndParagraphAt(int32_t line) {
    if (line < 0 || line >= lineCount_) return false;
    SourceLine* node = GetLine(line);
    if (node->softWrapped != SoftBreakWrap) return false;
    Touch(node, line);
    node->softWrapped = SoftBreakNone;
    return true;
}

bool SourceDocument::DropEmptySoftLine(int32_t line) {
    if (line < 0 || line >= lineCount_ || lineCount_ < 2) return false;
    SourceLine* node = GetLine(line);
    SourceLine* prev = node->prev;
    const bool afterSoft = prev && prev->softWrapped != SoftBreakNone;
    if (node->text.Len() > 0 || !(afterSoft || (node->softWrapped != SoftBreakNone && node->next))) return false;
    // The line before ends as this one did.
    if (afterSoft) prev->softWrapped = node->softWrapped;
    DeleteNode(node, line);
    return true;
}

// ---------------------------------------------------------------------------
// Splitting and joining

void SourceDocument::SplitTail(int32_t line, int column) {
    SourceLine* node = GetLine(line);
    Touch(node, line);
    const uint16_t cut = node->softWrapped;
    // Wrapping moves text, it changes none: the colours go with it.
    SplitLine(node, line, static_cast<uint16_t>(column), true);
    // The tail goes on as the head did (a cut stays a cut); the head now wraps.
    GetLine(line)->softWrapped = SoftBreakWrap;
    GetLine(line + 1)->softWrapped = cut;
    if (line < wrapCursorLine_) ++wrapCursorLine_;
}

void SourceDocument::PrependToNext(int32_t line, int column) {
    SourceLine* node = GetLine(line);
    Touch(node, line);
    SourceLine* next = node->next;
    std::string joined(node->text.Text().substr(static_cast<size_t>(column)));
    std::string styles(node->text.Styles().substr(static_cast<size_t>(column)));
    node->text.Erase(static_cast<uint16_t>(column));
    node->softWrapped = SoftBreakWrap;
    joined.append(next->text.Text());
    styles.append(next->text.Styles());
    PutContent(next, line + 1, joined, 0, 0, &styles);
}

bool SourceDocument::PullUp(int32_t line) {
    if (line < 0 || line + 1 >= lineCount_) return false;
    SourceLine* node = GetLine(line);
    if (node->softWrapped != SoftBreakWrap) return false;
    const int n = PullCount(line);
    if (n <= 0) return false;
    Touch(node, line);
    SourceLine* next = node->next;
    node->text.Append(next->text.Text().substr(0, static_cast<size_t>(n)),
                      next->text.Styles().substr(0, static_cast<size_t>(n)));
    next->text.Erase(0, static_cast<uint16_t>(n));
    if (next->text.Len() == 0) {
        // The emptied line goes; this line ends where it ended.
        node->softWrapped = next->softWrapped;
        DeleteNode(next, line + 1);
        if (line + 1 <= wrapCursorLine_) --wrapCursorLine_;
    }
    GetLine(line);
    return true;
}

void SourceDocument::WrapAll() {
    if (!Wrapping()) return;
    for (int32_t line = 0; line < lineCount_; ++line) {
        if (!Overflows(line)) continue;
        const int column = BreakColumn(line);
        if (column < 0) continue;
        SplitTail(line, column);
    }
}

void SourceDocument::RewrapParagraph(int32_t line) {
    if (!Wrapping() || line < 0 || line >= lineCount_) return;
    for (int32_t l = line; l < lineCount_; ++l) {
        SourceLine* node = GetLine(l);
        const bool soft = node->softWrapped == SoftBreakWrap && node->next;
        if (Overflows(l)) {
            const int column = BreakColumn(l);
            if (column >= 0) {
                if (soft)
                    PrependToNext(l, column);
                else
                    SplitTail(l, column);
            }
        }
        if (GetLine(l)->softWrapped != SoftBreakWrap) break;
    }
}

void SourceDocument::RejoinParagraph(int32_t line) {
    if (!Wrapping() || line < 0 || line >= lineCount_) return;
    for (int32_t l = line; l < lineCount_ - 1; ++l) {
        if (GetLine(l)->softWrapped != SoftBreakWrap) break;
        while (PullUp(l)) {
        }
    }
}

void SourceDocument::JoinAll() {
    for (int32_t l = 0; l < lineCount_ - 1; ++l) {
        if (GetLine(l)->softWrapped != SoftBreakWrap) continue;
        while (PullUp(l)) {
        }
    }
}

void SourceDocument::WrapKeepingCursor() {
    for (int32_t l = 0; l < lineCount_; ++l) {
        if (!Overflows(l)) continue;
        const int column = BreakColumn(l);
        if (column < 0) continue;
        SourceLine* node = GetLine(l);
        if (node->softWrapped == SoftBreakWrap && node->next)
            PrependToNext(l, column);
        else
            SplitTail(l, column);
    }
}

TextPosition SourceDocument::SetWrapWidth(uint16_t width, const TextCursor& cursor) {
    const TextPosition at = cursor.GetPosition();
    if ((owner_ && !owner_->IsWordWrapOn()) || width == wrapWidth_) return at;
    // Wrapping changes no text: the cursor keeps its place in the text.
    const int32_t offset = OffsetOf(at.column, at.line);
    wrapCursorLine_ = at.line;
    const uint16_t old = wrapWidth_;
    wrapWidth_ = width;
    if (width == 0)
        UnwrapAll();
    else if (old == 0)
        WrapAll();
    else if (width > old)
        JoinAll();
    else
        WrapKeepingCursor();
    const TextPosition p = PositionOf(offset);
    wrapCursorLine_ = p.line;
    return p;
}

void SourceDocument::UnwrapAll() {
    wrapWidth_ = 0;
    for (int32_t l = 0; l < lineCount_ - 1; ++l) {
        SourceLine* node = GetLine(l);
        if (node->softWrapped != SoftBreakWrap) continue;
        // Join the whole paragraph into this line, its colours with it.
        std::string joined(node->text.Text());
        std::string styles(node->text.Styles());
        while (node->softWrapped == SoftBreakWrap && node->next) {
            SourceLine* next = node->next;
            joined.append(next->text.Text());
            styles.append(next->text.Styles());
            node->softWrapped = next->softWrapped;
            DeleteNode(next, l + 1);
        }
        PutContent(node, l, joined, 0, 0, &styles);
    }
}

// ---------------------------------------------------------------------------
// The engine

void EditorEngine::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    if (!on && document_.GetWrapWidth() > 0) {
        const TextPosition p = cursor_.GetPosition();
        const int32_t offset = document_.OffsetOf(p.column, p.line);
        HideHighlight();
        document_.UnwrapAll();
        const TextPosition q = document_.PositionOf(offset);
        cursor_.SetIndex(q.column, q.line);
        UpdateScrollRange();
    }
    if (window_) {
        window_->Invalidate(textRect_);
        window_->Update();
    }
    ShowCursor();
}

bool EditorEngine::WrapToView() {
    if (!wordWrap_ || visibleColumns_ <= 0 || document_.GetWrapWidth() == visibleColumns_) return false;
    const TextPosition p = document_.SetWrapWidth(static_cast<uint16_t>(visibleColumns_), cursor_);
    cursor_.SetIndex(p.column, p.line);
    selectionShown_ = false;
    UpdateScrollRange();
    return true;
}

void EditorEngine::KeepWrapped(int32_t firstLine, int32_t lastLine) {
    if (!wordWrap_ || document_.GetWrapWidth() == 0) return;
    const TextPosition p = cursor_.GetPosition();
    const int32_t offset = document_.OffsetOf(p.column, p.line);
    // The block keeps its place in the text as the lines change.
    const bool startSet = selStart_.IsSet(), endSet = selEnd_.IsSet();
    const TextMark startMark = startSet ? document_.MarkOf(selStart_) : TextMark{};
    const TextMark endMark = endSet ? document_.MarkOf(selEnd_) : TextMark{};
    firstLine = std::clamp(firstLine, 0, LastLine());
    lastLine = std::clamp(lastLine, firstLine, LastLine());
    const int32_t linesBefore = document_.GetLineCount();
    // Every paragraph from the one before the change to the one holding its end.
    int32_t line = document_.ParagraphStart(std::max(firstLine - 1, 0));
    int32_t last = lastLine;
    for (;;) {
        const int32_t count = document_.GetLineCount();
        document_.RejoinParagraph(line);
        document_.RewrapParagraph(line);
        last += document_.GetLineCount() - count;
        const int32_t next = document_.ParagraphEnd(line);
        if (next > last || next >= document_.GetLineCount()) break;
        line = next;
    }
    if (startSet) selStart_ = document_.PositionOfMark(startMark);
    if (endSet) selEnd_ = document_.PositionOfMark(endMark);
    const TextPosition q = document_.PositionOf(offset);
    if (!(q == p)) {
        const TextCursor old = cursor_;
        cursor_.SetIndex(q.column, q.line);
        CursorMoved(false, old, firstColumn_, topLine_);
    }
    if (document_.GetLineCount() != linesBefore) UpdateScrollRange();
    if (window_) window_->Invalidate(textRect_);
}
