// Word wrap: the document breaks lines wider than the wrap width at blanks and
// marks the broken lines soft-wrapped, so that the text still reads and saves
// as one line per paragraph; the engine keeps the paragraphs it edits wrapped.
#include <algorithm>

#include "editor/engine/editor_engine.h"
#include "editor/engine/syntax_scanner.h"

namespace {

bool IsWrapBlank(char c) { return c == ' ' || c == '\t'; }

// The start of the word after the blanks that begin at `b`, or `b` itself
// when only blanks follow to the end.
size_t NextWordAfter(std::string_view t, size_t b) {
    size_t s = b;
    while (s < t.size() && IsWrapBlank(t[s])) ++s;
    return s < t.size() ? s : b;
}

// The break places of a text in order: each s of the walk of blanks.
template <class Take>
size_t WalkBreaks(std::string_view t, Take take) {
    size_t last = 0;
    size_t at = 0;
    while (at < t.size()) {
        const size_t b = t.find_first_of(" \t", at);
        if (b == std::string_view::npos) break;
        const size_t s = NextWordAfter(t, b);
        if (!take(s)) break;
        last = s;
        at = s + 1;
    }
    return last;
}

}  // namespace

// ---------------------------------------------------------------------------
// Widths and breaks

int SourceDocument::WidthOf(std::string_view text) const {
    int width = 0;
    for (char c : text) width += c == '\t' ? tabSize_ : 1;
    return width;
}

int SourceDocument::LineWidth(int32_t line) {
    if (line < 0 || line >= lineCount_) return 0;
    return WidthOf(GetLine(line)->text.text.View());
}

int SourceDocument::BreakColumn(int32_t line) {
    if (LineWidth(line) < wrapWidth_ || wrapWidth_ == 0) return -1;
    const std::string_view t = GetLine(line)->text.text.View();
    bool any = false;
    const size_t last = WalkBreaks(t, [&](size_t s) {
        if (s > wrapWidth_) return false;
        any = true;
        return true;
    });
    size_t column = any ? last : wrapWidth_;
    // A break keeps at least one character on the line and moves at least one.
    if (t.size() < 2) return -1;
    column = std::clamp<size_t>(column, 1, t.size() - 1);
    return static_cast<int>(column);
}

int SourceDocument::PullCount(int32_t line) {
    if (line < 0 || line + 1 >= lineCount_ || wrapWidth_ == 0) return 0;
    const int width = LineWidth(line);
    const std::string_view next = GetLine(line + 1)->text.text.View();
    // What fits may fill the line up to the width, as a break leaves it.
    if (width + WidthOf(next) <= wrapWidth_) return static_cast<int>(next.size());
    bool any = false;
    const size_t last = WalkBreaks(next, [&](size_t s) {
        if (s > wrapWidth_ || width + WidthOf(next.substr(0, s)) > wrapWidth_) return false;
        any = true;
        return true;
    });
    return any ? static_cast<int>(last) : 0;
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
    node->softWrapped = SoftBreakNone;
    return true;
}

void SourceDocument::RescanLines(int32_t first, int32_t last) {
    if (!scanner_) return;
    TextPosition from(0, first), to(32767, std::min(last, lineCount_ - 1));
    scanner_->Rescan(TextPosition(0, first), from, to);
}

// ---------------------------------------------------------------------------
// Splitting and joining

void SourceDocument::SplitTail(int32_t line, int column) {
    SourceLine* node = GetLine(line);
    const uint16_t cut = node->softWrapped;
    SplitLine(node, line, static_cast<uint16_t>(column));
    // The tail goes on as the head did (a cut stays a cut); the head now wraps.
    GetLine(line)->softWrapped = SoftBreakWrap;
    GetLine(line + 1)->softWrapped = cut;
    if (line < wrapCursorLine_) ++wrapCursorLine_;
}

void SourceDocument::PrependToNext(int32_t line, int column) {
    SourceLine* node = GetLine(line);
    SourceLine* next = node->next;
    const std::string tail(node->text.text.View().substr(static_cast<size_t>(column)));
    node->text.text.Erase(static_cast<uint16_t>(column));
    ChangeTail(node->text, static_cast<uint16_t>(column));
    node->softWrapped = SoftBreakWrap;
    std::string joined = tail;
    joined.append(next->text.text.View());
    PutContent(next, line + 1, joined, 0, 0);
}

bool SourceDocument::PullUp(int32_t line) {
    if (line < 0 || line + 1 >= lineCount_) return false;
    SourceLine* node = GetLine(line);
    if (node->softWrapped != SoftBreakWrap) return false;
    const int n = PullCount(line);
    if (n <= 0) return false;
    SourceLine* next = node->next;
    const std::string_view moved = next->text.text.View().substr(0, static_cast<size_t>(n));
    const uint16_t at = node->text.Len();
    node->text.text.Append(moved.data(), static_cast<uint16_t>(moved.size()));
    ChangeTail(node->text, at);
    next->text.text.Erase(0, static_cast<uint16_t>(n));
    ChangeTail(next->text, 0);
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
        if (LineWidth(line) <= wrapWidth_) continue;
        const int column = BreakColumn(line);
        if (column < 0) continue;
        SplitTail(line, column);
        RescanLines(line, line + 1);
    }
}

void SourceDocument::RewrapParagraph(int32_t line) {
    if (!Wrapping() || line < 0 || line >= lineCount_) return;
    for (int32_t l = line; l < lineCount_; ++l) {
        SourceLine* node = GetLine(l);
        const bool soft = node->softWrapped == SoftBreakWrap && node->next;
        if (LineWidth(l) > wrapWidth_) {
            const int column = BreakColumn(l);
            if (column >= 0) {
                if (soft)
                    PrependToNext(l, column);
                else
                    SplitTail(l, column);
                RescanLines(l, l + 1);
            }
        }
        if (GetLine(l)->softWrapped != SoftBreakWrap) break;
    }
}

void SourceDocument::RejoinParagraph(int32_t line) {
    if (!Wrapping() || line < 0 || line >= lineCount_) return;
    for (int32_t l = line; l < lineCount_ - 1; ++l) {
        if (GetLine(l)->softWrapped != SoftBreakWrap) break;
        bool pulled = false;
        while (PullUp(l)) pulled = true;
        if (pulled) RescanLines(l, l + 1);
    }
}

void SourceDocument::JoinAll() {
    for (int32_t l = 0; l < lineCount_ - 1; ++l) {
        if (GetLine(l)->softWrapped != SoftBreakWrap) continue;
        bool pulled = false;
        while (PullUp(l)) pulled = true;
        if (pulled) RescanLines(l, l + 1);
    }
}

void SourceDocument::WrapKeepingCursor() {
    for (int32_t l = 0; l < lineCount_; ++l) {
        if (LineWidth(l) <= wrapWidth_) continue;
        const int column = BreakColumn(l);
        if (column < 0) continue;
        SourceLine* node = GetLine(l);
        if (node->softWrapped == SoftBreakWrap && node->next)
            PrependToNext(l, column);
        else
            SplitTail(l, column);
        RescanLines(l, l + 1);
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
        // Join the whole paragraph into this line.
        std::string joined(node->text.text.View());
        const uint16_t keep = node->text.Len();
        int32_t removed = 0;
        while (node->softWrapped == SoftBreakWrap && node->next) {
            SourceLine* next = node->next;
            joined.append(next->text.text.View());
            node->softWrapped = next->softWrapped;
            DeleteNode(next, l + 1);
            ++removed;
        }
        PutContent(node, l, joined, keep, 0);
        RescanLines(l, l + 1);
        (void)removed;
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
    const TextPosition q = document_.PositionOf(offset);
    if (!(q == p)) {
        const TextCursor old = cursor_;
        cursor_.SetIndex(q.column, q.line);
        CursorMoved(false, old, firstColumn_, topLine_);
    }
    if (document_.GetLineCount() != linesBefore) UpdateScrollRange();
    if (window_) window_->Invalidate(textRect_);
}
