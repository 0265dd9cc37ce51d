/*
 * Keeps an edited text as a doubly linked list of lines, with one style byte beside each
 * character, and handles editing, copying out, offsets, display columns, words and brackets. A
 * line past MaxLineLength is spread over several list lines joined by soft breaks, which are no
 * characters of the text. Edits reach their line through GetLine, which moves a shared cached
 * line, and then go through SplitLine, CutOverlong or PutContent, which restore the limit. Start
 * offsets are worked out lazily up to validLine_, so code that changes a length first calls Touch
 * on that line or one before it.
 */
#include "editor/engine/source_document.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "editor/engine/busy_scope.h"
#include "editor/engine/syntax_scanner.h"
#include "foundation/consistency.h"
#include "platform/tools/config.h"
#include "services/text_loader.h"

namespace {

// The largest int16_t, the type in which columns are stored.
constexpr int kMaxDisplayColumn = 32767;

// Clamps before narrowing: 40000 becomes 32767, where a bare cast would wrap round to -25536.
int16_t ClampColumn(int value) {
    return static_cast<int16_t>(std::clamp(value, 0, kMaxDisplayColumn));
}

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// ---------------------------------------------------------------------------
// Line text

namespace {

// `len` style bytes from `styles` as far as it goes, the rest 0 (unscanned).
void PutStyles(char* out, std::string_view styles, size_t len) {
    const size_t n = std::min(styles.size(), len);
    // The move allows for styles that already lie in the target buffer, as when Assign is given a
    // piece of its own line. An empty view may have no data pointer, so nothing is copied for it.
    if (n > 0) std::memmove(out, styles.data(), n);
    if (len > n) std::memset(out + n, 0, len - n);
}

}  // namespace

namespace {

// The display column places of the one line whose columns were asked for
// last (see LineText::ColumnPlace).
struct KnownColumns {
    // Identifies the line by its address, so each change to that line's characters must drop the
    // places it makes wrong through ForgetColumnPlaces.
    const LineText* text = nullptr;
    // Columns depend on the tab width, so places found with another width do not count.
    uint16_t tabSize = 0;
    int count = 0;
    LineText::ColumnPlace places[2];
};
// One set of places per thread, shared by all lines: asking for the columns of another line
// replaces it.
thread_local KnownColumns known;

}  // namespace

// Drops the places behind index `from`. A place's column depends on the characters before it
// alone, so with places at 10 and 40 a change at 20 keeps the first. Passing -1 drops them all.
void LineText::ForgetColumnPlaces(int from) const {
    if (known.text != this) return;
    int kept = 0;
    for (int k = 0; k < known.count; ++k)
        if (known.places[k].index <= from) known.places[kept++] = known.places[k];
    // The places kept were moved to the front of the array in their old order, so the count alone
    // cuts off the rest.
    known.count = kept;
    if (kept == 0) known.text = nullptr;
}

// Finds the known place with the largest index, or with byColumn the largest display column, that
// is not beyond `index`. When there is none, `place` stays as the caller set it, and the callers
// here then count from that fresh value.
bool LineText::NearestColumnPlace(uint16_t tabSize, int index, bool byColumn, ColumnPlace& place) const {
    if (known.text != this || known.tabSize != tabSize) return false;
    bool found = false;
    for (int k = 0; k < known.count; ++k) {
        const ColumnPlace& p = known.places[k];
        const int key = byColumn ? p.column : p.index;
        if (key <= index && (!found || key > (byColumn ? place.column : place.index))) {
            place = p;
            found = true;
        }
    }
    return found;
}

// Takes the line over as the one with known places, then stores at most two of them. Both places
// are passed by value, so resetting the count does not lose one that came out of this same array.
void LineText::KeepColumnPlace(uint16_t tabSize, ColumnPlace from, ColumnPlace place) const {
    if (known.text != this || known.tabSize != tabSize) {
        known.text = this;
        known.tabSize = tabSize;
    }
    // The place it was found from and the new one: the next place asked for
    // lies most likely near one of them (a replace-all asks for the start and
    // the end of each match in turn).
    known.count = 0;
    // A start at index 0 is not worth a slot, as counting from the beginning of the line needs no
    // stored place.
    if (from.index > 0 && from.index != place.index) known.places[known.count++] = from;
    known.places[known.count++] = place;
}

void LineText::SetChar(uint16_t i, char c) {
    if (i >= len_) return;
    data_[i] = c;
    // A place at i itself stays valid, since its column was counted from the characters before i.
    ForgetColumnPlaces(i);
}

// Allocates text and styles as one block of 2 * cap bytes, the characters in the first half and
// the styles in the second. For len 20 and old 16 the capacity is max(20, 24, 16) = 24, so the
// block has 48 bytes. Lengths are kept in 16 bits, hence the check and the ceiling of 0xFFFF.
char* LineText::NewBuffer(size_t len, size_t old, size_t& cap) {
    ZUB_CHECK(len <= 0xFFFF, "SOURCEDO", __LINE__);
    // Room for the line to grow by half again.
    cap = std::min<size_t>(std::max({len, old + old / 2, size_t(16)}), 0xFFFF);
    return new char[2 * cap];
}

// Takes over a block from NewBuffer; `cap` must be the value it gave, because the styles are found
// at that distance. The caller has to copy what it needs from the old buffer beforehand. No length
// is set here: Assign does that afterwards, and Reserve counts on it staying as it was.
void LineText::Adopt(char* data, size_t cap) {
    Release();
    data_ = data;
    styles_ = data + cap;
    cap_ = static_cast<uint16_t>(cap);
    owned_ = true;
}

// Makes room for `len` characters and keeps the present ones. Growing changes the buffer, so views
// of the line's text or styles taken earlier must not be used after it.
void LineText::Reserve(size_t len) {
    if (len <= cap_) return;
    size_t cap = 0;
    char* data = NewBuffer(len, cap_, cap);
    if (len_ > 0) {
        std::memcpy(data, data_, len_);
        // The styles need a copy of their own, since the second half starts at a different
        // distance in the larger block.
        std::memcpy(data + cap, styles_, len_);
    }
    Adopt(data, cap);
}

void LineText::Assign(std::string_view text, std::string_view styles) {
    // The whole text is replaced, so not even a place near the start survives.
    ForgetColumnPlaces(-1);
    const size_t len = text.size();
    if (len > cap_) {
        // (The text and styles may lie in the old buffer: they go after the copy.)
        size_t cap = 0;
        char* data = NewBuffer(len, cap_, cap);
        std::memcpy(data, text.data(), len);
        PutStyles(data + cap, styles, len);
        Adopt(data, cap);
    } else if (len > 0) {
        // The new text may be a piece of this same line, so source and target can overlap. An
        // empty text skips this and keeps the buffer for later use.
        std::memmove(data_, text.data(), len);
        PutStyles(styles_, styles, len);
    }
    len_ = static_cast<uint16_t>(len);
}

// Points the line at memory that it does not own. The capacity equals the length, so later
// insertions cannot run into whatever lies behind the piece: the first growth beyond it copies the
// line into a buffer of its own.
void LineText::Place(char* text, char* styles, uint16_t len) {
    Release();
    data_ = text;
    styles_ = styles;
    len_ = cap_ = len;
}

// Inserts at `pos`, or at the end when `pos` lies behind it. The inserted text must not be a view
// of this line, because Reserve may replace the buffer before it is copied.
void LineText::Insert(uint16_t pos, std::string_view text, std::string_view styles) {
    if (text.empty()) return;
    pos = std::min(pos, len_);
    ForgetColumnPlaces(pos);
    const size_t n = text.size();
    Reserve(len_ + n);
    const size_t tail = len_ - pos;
    // The tail moves first to open the gap: for "abcd" with "XY" at 1, three characters shift by
    // two and the result is "aXYbcd". The styles then make the same move so that both halves stay
    // in step.
    std::memmove(data_ + pos + n, data_ + pos, tail);
    std::memcpy(data_ + pos, text.data(), n);
    std::memmove(styles_ + pos + n, styles_ + pos, tail);
    PutStyles(styles_ + pos, styles, n);
    // The sum fits in 16 bits, as Reserve has already stopped at a length above 0xFFFF.
    len_ = static_cast<uint16_t>(len_ + n);
}

// Known column places lie at or before the old end and so stay right, which is why none are
// dropped here.
void LineText::Append(std::string_view text, std::string_view styles) {
    if (text.empty()) return;
    const size_t n = text.size();
    Reserve(len_ + n);
    std::memcpy(data_ + len_, text.data(), n);
    PutStyles(styles_ + len_, styles, n);
    len_ = static_cast<uint16_t>(len_ + n);
}

void LineText::Erase(uint16_t pos, uint16_t count) {
    if (pos >= len_) return;
    ForgetColumnPlaces(pos);
    // Cuts the count down to what is there: erasing 10 characters at 2 from "abcdef" removes 4 and
    // leaves no tail to move.
    count = std::min<uint16_t>(count, static_cast<uint16_t>(len_ - pos));
    const size_t tail = len_ - pos - count;
    std::memmove(data_ + pos, data_ + pos + count, tail);
    std::memmove(styles_ + pos, styles_ + pos + count, tail);
    len_ = static_cast<uint16_t>(len_ - count);
}

// Style 0 means not scanned yet. Edits call this from the changed column to the end, as a changed
// character can alter how everything behind it is to be styled.
void LineText::ClearStyles(uint16_t from) {
    if (from < len_) std::memset(styles_ + from, 0, len_ - from);
}

// ---------------------------------------------------------------------------
// Construction

SourceDocument::SourceDocument(Config* settings, const SourceDocumentOwner* owner) : owner_(owner) {
    delimiters_ = LoadResString(12060);
    // Builds a table with one entry per byte value, so that IsDelimiter is a single lookup. The
    // cast matters for characters above 127, which would be negative indexes where char is signed.
    for (uint16_t i = 0; i < delimiters_.Len(); ++i)
        isDelimiter_[static_cast<unsigned char>(delimiters_.GetChar(i))] = true;
    if (settings) {
        settings->SetGroup(LoadResString(12061));
        const String key = LoadResString(12062);
        const String value = settings->ReadKey(key);
        // A missing setting is written back with its fallback, so that it can be found among the
        // settings from then on. Without a Config the tab size keeps its initial value.
        if (value.IsEmpty()) {
            const String fallback = LoadResString(12063);
            settings->WriteKey(key, fallback);
            tabSize_ = static_cast<uint16_t>(fallback.ToLong());
        } else {
            tabSize_ = static_cast<uint16_t>(value.ToLong());
        }
        // A tab size of 0 (or a negative or huge number) cannot expand tabs.
        if (tabSize_ < 1 || tabSize_ > 256) tabSize_ = 4;
    }
    Reset();
}

SourceDocument::~SourceDocument() { Clear(); }

// An empty text is one empty line and not an empty list. Code that clamps to lineCount_ - 1 or
// uses last_ directly depends on that.
void SourceDocument::Reset() {
    Clear();
    first_ = last_ = cached_ = validNode_ = AllocateLine();
    lineCount_ = 1;
    cachedIndex_ = 0;
    validLine_ = 0;
}

void SourceDocument::Clear() {
    // Every line, in use or spare, goes with its block, and then the loaded
    // file that loaded lines lie in.
    lineBlocks_.clear();
    loaded_.reset();
    // Marks the current block as full, so the next AllocateLine adds a block and does not reach
    // into the emptied vector.
    blockUsed_ = LineBlockSize;
    // The spare lines lay in the blocks just freed, so the chain must go with them.
    spareLines_ = nullptr;
    first_ = last_ = cached_ = validNode_ = nullptr;
    lineCount_ = 0;
    cachedIndex_ = 0;
    validLine_ = 0;
}

// ---------------------------------------------------------------------------
// Line list

SourceLine* SourceDocument::GetLine(int32_t index) {
    if (index < 0 || !first_) return nullptr;
    if (cached_ && index == cachedIndex_) return cached_;
    if (index == 0) {
        cached_ = first_;
        cachedIndex_ = 0;
        return cached_;
    }
    if (index == lineCount_ - 1) {
        cached_ = last_;
        cachedIndex_ = index;
        return cached_;
    }
    // Asking for a line behind the end creates the missing lines as empty ones. InsertChar and
    // InsertText rely on this to write below the text; methods that must not lengthen it check the
    // line number first.
    if (index >= lineCount_) {
        while (lineCount_ <= index) NewLineAfter(last_, lineCount_ - 1);
        cached_ = last_;
        cachedIndex_ = lineCount_ - 1;
        return cached_;
    }
    SourceLine* node;
    if (!cached_) {
        cached_ = first_;
        cachedIndex_ = 0;
    }
    if (index < cachedIndex_) {
        const int32_t back = cachedIndex_ - index;
        if (back > index) {
            node = first_;
            for (int32_t i = 0; i < index; ++i) node = node->next;
        } else {
            node = cached_;
            for (int32_t i = 0; i < back; ++i) node = node->prev;
        }
    } else {
        const int32_t ahead = index - cachedIndex_;
        const int32_t fromEnd = lineCount_ - index - 1;
        if (fromEnd <= ahead) {
            node = last_;
            for (int32_t i = 0; i < fromEnd; ++i) node = node->prev;
        } else {
            node = cached_;
            for (int32_t i = 0; i < ahead; ++i) node = node->next;
        }
    }
    cached_ = node;
    cachedIndex_ = index;
    return node;
}

// Gives out a spare line if there is one, else the next unused line of the newest block. The
// blocks stay where they are when the vector grows, so pointers to lines remain valid.
SourceLine* SourceDocument::AllocateLine() {
    if (spareLines_) {
        SourceLine* node = spareLines_;
        spareLines_ = node->next;
        node->next = nullptr;
        return node;
    }
    if (blockUsed_ == LineBlockSize) {
        lineBlocks_.push_back(std::make_unique<SourceLine[]>(LineBlockSize));
        blockUsed_ = 0;
    }
    return &lineBlocks_.back()[blockUsed_++];
}

// Puts the line on the spare chain, linked through `next`. Its memory stays in its block until
// Clear, and the same address may soon serve as another line, so no pointer to it may be kept.
void SourceDocument::ReleaseLine(SourceLine* node) {
    // A fresh line in its place gives the text's memory back.
    node->~SourceLine();
    new (node) SourceLine;
    node->next = spareLines_;
    spareLines_ = node;
}

// Links an empty line in behind `line`, whose own number must be `index`. Soft breaks are left
// alone, so the caller decides which of the two lines carries on the old one.
SourceLine* SourceDocument::NewLineAfter(SourceLine* line, int32_t index) {
    Touch(line, index);
    auto* node = AllocateLine();
    SourceLine* next = line->next;
    if (next) ZUB_CHECK(next->prev == line, "SOURCEDO", __LINE__);
    node->prev = line;
    node->next = next;
    line->next = node;
    if (next)
        next->prev = node;
    else
        last_ = node;
    ++lineCount_;
    if (cached_ && cachedIndex_ > index) ++cachedIndex_;
    return node;
}

// Unlinks the line with number `index` and gives it back. Its text and its soft break are lost, so
// callers that join lines copy both before they call this. Touch gets the line before, as that one
// stays.
void SourceDocument::DeleteNode(SourceLine* node, int32_t index) {
    SourceLine* prev = node->prev;
    SourceLine* next = node->next;
    if (prev) Touch(prev, index - 1);
    if (prev) ZUB_CHECK(prev->next == node, "SOURCEDO", __LINE__);
    if (next) ZUB_CHECK(next->prev == node, "SOURCEDO", __LINE__);
    if (prev) prev->next = next;
    if (next) next->prev = prev;
    if (first_ == node) first_ = next;
    if (last_ == node) last_ = prev;
    if (!prev) {
        // The first line went: the next one starts the text.
        validLine_ = 0;
        validNode_ = first_;
        if (first_) first_->start = 0;
    }
    --lineCount_;
    // The cache has to leave the line before it is released. It goes to the previous line, or to
    // the new first line with number 0.
    if (cached_ == node) {
        cached_ = prev ? prev : next;
        cachedIndex_ = prev ? index - 1 : 0;
    } else if (cached_ && cachedIndex_ > index) {
        --cachedIndex_;
    }
    ReleaseLine(node);
    // The last line has no line end after it, so it cannot continue anywhere.
    if (last_) last_->softWrapped = SoftBreakNone;
}

// Moves the text from `column` on to a new line: "abcdef" at 2 becomes "ab" and "cdef". Without
// moveStyles the tail counts as unscanned. The new line ends up cached, since an insertion goes on
// there.
void SourceDocument::SplitLine(SourceLine* node, int32_t index, uint16_t column, bool moveStyles) {
    column = std::min(column, node->text.Len());
    SourceLine* added = NewLineAfter(node, index);
    added->text.Assign(node->text.Text().substr(column),
                       moveStyles ? node->text.Styles().substr(column) : std::string_view());
    node->text.Erase(column);
    // The line end now follows the head; a soft break stays with the tail.
    added->softWrapped = node->softWrapped;
    node->softWrapped = SoftBreakNone;
    cached_ = added;
    cachedIndex_ = index + 1;
}

// Pushes what exceeds the limit on to the next line until everything fits. With a limit of L, a
// line of 2L + 5 characters becomes lines of L, L and 5. If an earlier cut already continues on
// the next line, the excess goes in front of that text, which may then be too long itself, so the
// loop moves on with it.
void SourceDocument::CutOverlong(SourceLine* node, int32_t index) {
    while (node->text.Len() > MaxLineLength) {
        Touch(node, index);
        // Both views look into this line's buffer. They last until the Erase below, because up to
        // then the next line alone is written.
        const std::string_view over = node->text.Text().substr(MaxLineLength);
        const std::string_view overStyles = node->text.Styles().substr(MaxLineLength);
        if (ContinuesBehindCut(node))
            node->next->text.Insert(0, over, overStyles);
        else
            NewCutLine(node, index)->text.Assign(over, overStyles);
        node->text.Erase(MaxLineLength);
        node = node->next;
        ++index;
    }
}

// Adds the line that continues `node` behind a cut. The new line takes over the break that node
// had, so a wrapped line still leads to the same follower, now by way of the cut.
SourceLine* SourceDocument::NewCutLine(SourceLine* node, int32_t index) {
    SourceLine* added = NewLineAfter(node, index);
    added->softWrapped = node->softWrapped;
    node->softWrapped = SoftBreakCut;
    return added;
}


// ---------------------------------------------------------------------------
// Characters

char SourceDocument::GetCharAt(int16_t column, int32_t line) {
    // Gives 0 for a place outside the text and 13 at a line end, which includes the end of the
    // last line. Callers can thus tell "nothing here" from "a line end here".
    if (line < 0 || line >= lineCount_ || column < 0) return 0;
    SourceLine* node = GetLine(line);
    if (column < node->text.Len()) return node->text.Char(column);
    if (column > node->text.Len()) return 0;
    // At the end of a soft line the text goes on with the next line.
    while (node->softWrapped != SoftBreakNone && node->next) {
        node = node->next;
        if (node->text.Len() > 0) return node->text.Char(0);
    }
    return 13;
}

// The place just behind the last character counts as inside, since text can be inserted there.
bool SourceDocument::IsInside(int16_t column, int32_t line) {
    if (line < 0 || line >= lineCount_ || column < 0) return false;
    return GetLine(line)->text.Len() >= column;
}

// Tells whether DeleteChar at this place would remove anything. The return value of DeleteChar
// does not show it, as that is 13 at the very end of the text too. Empty soft lines are passed
// over until a character or a line end turns up.
bool SourceDocument::DeletesSomething(TextPosition p) {
    if (p.line < 0 || p.line >= lineCount_ || p.column < 0) return false;
    const SourceLine* node = GetLine(p.line);
    if (p.column < node->text.Len()) return true;
    if (p.column > node->text.Len()) return false;
    for (;;) {
        if (!node->next) return false;
        if (node->softWrapped == SoftBreakNone) return true;   // a line end
        node = node->next;
        if (node->text.Len() > 0) return true;
    }
}

// The caller owns the result, which is an empty string and not null when the place lies outside
// the text.
String* SourceDocument::GetLinePiece(int32_t line, int16_t column, uint16_t count) {
    auto* piece = new String;
    if (line >= 0 && line < lineCount_ && column >= 0) {
        SourceLine* node = GetLine(line);
        if (column < node->text.Len()) *piece = String(node->text.Text().substr(column, count));
    }
    return piece;
}

TextPosition SourceDocument::GetEndPosition() {
    return TextPosition(static_cast<int16_t>(last_ ? last_->text.Len() : 0), lineCount_ - 1);
}

int32_t SourceDocument::TextLineStart(int32_t line) {
    line = std::clamp(line, 0, lineCount_ - 1);
    for (const SourceLine* node = GetLine(line); node->prev && node->prev->softWrapped; node = node->prev) --line;
    return line;
}

int32_t SourceDocument::TextLineLast(int32_t line) {
    line = std::clamp(line, 0, lineCount_ - 1);
    for (const SourceLine* node = GetLine(line); node->next && node->softWrapped; node = node->next) ++line;
    return line;
}

// ---------------------------------------------------------------------------
// Editing

void SourceDocument::InsertChar(int16_t column, int32_t line, char c) {
    // The line feed is dropped because the carriage return alone stands for a line end.
    if (c == '\n' || column < 0) return;
    SourceLine* node = GetLine(line);
    if (!node) return;
    Touch(node, line);
    if (c == '\r') {
        SplitLine(node, line, static_cast<uint16_t>(column));
        return;
    }
    LineText& text = node->text;
    // A place behind the line's end is first reached with blanks: column 6 on a line of 3
    // characters adds three.
    if (column > 0 && text.Len() < column) text.Append(std::string(column - text.Len(), ' '));
    text.Insert(static_cast<uint16_t>(column), std::string_view(&c, 1));
    text.ClearStyles(static_cast<uint16_t>(column));
    CutOverlong(node, line);
}

// Stores `content` in the line and carries what passes the limit on to lines behind it. The first
// keepStyles style bytes of the line survive unless `styles` gives them all. The result is where
// offset `mark` ends up: with a limit of L, mark L + 5 becomes column 5 of the next line, while
// mark L stays at the end of the first.
TextPosition SourceDocument::PutContent(SourceLine* node, int32_t index, std::string_view content,
                                        uint16_t keepStyles, size_t mark, const std::string* styles) {
    const int32_t first = index;
    TextPosition markAt;
    std::string rest;         // what goes on past the limit, and its styles
    std::string restStyles;
    for (;;) {
        Touch(node, index);
        const uint16_t soft = node->softWrapped;
        const size_t head = std::min<size_t>(content.size(), MaxLineLength);
        const std::string_view kept = styles ? std::string_view(*styles) : node->text.Styles().substr(0, keepStyles);
        if (!markAt.IsSet() && mark <= head) markAt = TextPosition(static_cast<int16_t>(mark), index);
        if (head == content.size()) {
            node->text.Assign(content, kept);
            node->softWrapped = node == last_ ? SoftBreakNone : soft;
            break;
        }
        // The tail is copied out before anything is stored, because `content` may be a view of
        // `rest`, which is replaced further down.
        std::string tail(content.substr(head));
        std::string tailStyles = styles ? styles->substr(head) : std::string(tail.size(), '\0');
        node->text.Assign(content.substr(0, head), kept.substr(0, head));
        // The offset now counts from the start of the next line; npos stands in once the place has
        // been found.
        mark = markAt.IsSet() ? std::string::npos : mark - head;
        if (ContinuesBehindCut(node)) {
            // The rest moves in front of that line's text, as word wrap moves
            // a tail on.
            tail.append(node->next->text.Text());
            tailStyles.append(node->next->text.Styles());
        } else {
            NewCutLine(node, index);
        }
        rest = std::move(tail);
        restStyles = std::move(tailStyles);
        content = rest;
        styles = &restStyles;
        node = node->next;
        ++index;
    }
    // Called for its effect on the cache, which then stands at the line where work is likely to go
    // on.
    GetLine(markAt.IsSet() ? markAt.line : first);
    return markAt;
}

// Inserts text of several lines and returns the place behind it. A '\r' makes the line end and
// '\n' is skipped, so "\r\n" splits once. `node`, `ln` and `col` together name the current place
// and must be moved together.
TextPosition SourceDocument::InsertText(int16_t column, int32_t line, std::string_view text) {
    BusyPointerScope busy;
    if (column < 0) column = 0;
    SourceLine* node = GetLine(line);
    if (!node) return TextPosition(column, line);
    Touch(node, line);
    // An int, because the column can pass the limit for a moment before cutOverlong brings it
    // back.
    int col = column;
    int32_t ln = line;
    // The line was too long and cut: the column goes on behind the cuts.
    auto cutOverlong = [&] {
        if (node->text.Len() <= MaxLineLength) return;
        CutOverlong(node, ln);
        // With a limit of L, column L + 7 becomes column 7 of the next line. A column exactly at
        // the end stays where it is, before the cut.
        while (col > node->text.Len() && node->next) {
            col -= node->text.Len();
            node = node->next;
            ++ln;
        }
        GetLine(ln);
    };
    if (col > 0 && node->text.Len() < col) {
        node->text.Append(std::string(col - node->text.Len(), ' '));
        cutOverlong();
    }
    size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\n') {
            ++i;
            continue;
        }
        if (ch == '\r') {
            SplitLine(node, ln, static_cast<uint16_t>(col));
            node = node->next;
            ++ln;
            col = 0;
            ++i;
            continue;
        }
        // The whole run up to the next line end goes in at once, so the tail of the line moves
        // once and not for each character.
        size_t j = i;
        while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
        if (node->text.Len() + (j - i) <= 2 * MaxLineLength) {
            // In place, the characters from the column on unscanned.
            node->text.Insert(static_cast<uint16_t>(col), text.substr(i, j - i));
            node->text.ClearStyles(static_cast<uint16_t>(col));
            col += static_cast<int>(j - i);
            cutOverlong();
            i = j;
            continue;
        }
        // A run may be longer than the 16-bit length of a line can express, so the new content is
        // put together in a string and PutContent spreads it. The mark handed over is the end of
        // the run, which gives the place to go on from.
        const std::string_view old = node->text.Text();
        std::string content(old.substr(0, static_cast<size_t>(col)));
        content.append(text.substr(i, j - i));
        content.append(old.substr(static_cast<size_t>(col)));
        const TextPosition after =
            PutContent(node, ln, content, static_cast<uint16_t>(col), static_cast<size_t>(col) + (j - i));
        ln = after.line;
        col = after.column;
        node = GetLine(ln);
        i = j;
    }
    return TextPosition(col, ln);
}

// Returns the character removed, 13 at a line end and 0 outside the text. Within a line the styles
// behind the gap are cleared for a new scan.
char SourceDocument::DeleteChar(int16_t column, int32_t line) {
    if (line < 0 || line >= lineCount_ || column < 0) return 0;
    SourceLine* node = GetLine(line);
    Touch(node, line);
    LineText& text = node->text;
    if (column < text.Len()) {
        const char c = text.Char(column);
        text.Erase(column, 1);
        text.ClearStyles(column);
        return c;
    }
    if (column > text.Len()) return 0;
    // A soft break is no character: delete the character that follows it in the text.
    while (node->softWrapped != SoftBreakNone && node->next) {
        SourceLine* next = node->next;
        if (next->text.Len() > 0) {
            const char c = next->text.Char(0);
            next->text.Erase(0, 1);
            next->text.ClearStyles(0);
            // A soft line that has lost its last character goes too. Its own break passes to the
            // line before first, so the text still goes on, or ends, as it did.
            if (next->text.Len() == 0) {
                node->softWrapped = next->softWrapped;
                DeleteNode(next, line + 1);
            }
            GetLine(line);
            return c;
        }
        // An empty soft line is taken out and the search goes on: with "ab", "" and "cd" joined
        // softly, deleting at the end of "ab" removes the 'c'.
        node->softWrapped = next->softWrapped;
        DeleteNode(next, line + 1);
    }
    SourceLine* next = node->next;
    // Nothing follows the last line, so nothing is removed here.
    if (!next) return 13;
    const uint16_t at = text.Len();
    // A real line end is removed by joining the two lines. The text is copied and the break taken
    // over before DeleteNode, which wipes the next line. PutContent then cuts the result again if
    // it is too long, and keeps the styles in front of the seam.
    std::string joined(text.Text());
    joined.append(next->text.Text());
    node->softWrapped = next->softWrapped;
    DeleteNode(next, line + 1);
    PutContent(node, line, joined, at, 0);
    return 13;
}

// Exchanges one character for another; line ends are refused, as they would need a split. The
// length does not change, so the known start offsets stay right without a Touch. Style 0 marks the
// character as unscanned.
char SourceDocument::ReplaceChar(int16_t column, int32_t line, char c) {
    if (line < 0 || line >= lineCount_ || column < 0 || c == '\r' || c == '\n') return 0;
    LineText& text = GetLine(line)->text;
    if (column >= text.Len()) return 0;
    const char old = text.Char(column);
    text.SetChar(column, c);
    text.SetStyle(column, 0);
    return old;
}

// Removes the text between two places given in either order, the later one exclusive. An end below
// the last line means the end of the text.
void SourceDocument::DeleteRange(int16_t column1, int32_t line1, int16_t column2, int32_t line2) {
    TextPosition a(column1, line1), b(column2, line2);
    if (b < a) std::swap(a, b);
    if (a.line >= lineCount_ || a.line < 0) return;
    if (a.column < 0) a.column = 0;
    if (b.line >= lineCount_) b = GetEndPosition();
    BusyPointerScope busy;
    SourceLine* node = GetLine(a.line);
    Touch(node, a.line);
    if (a.line == b.line) {
        LineText& text = node->text;
        if (a.column < text.Len() && b.column > a.column) {
            text.Erase(a.column, static_cast<uint16_t>(b.column - a.column));
            text.ClearStyles(a.column);
        }
        return;
    }
    SourceLine* endNode = GetLine(b.line);
    const uint16_t tailFrom = std::min<uint16_t>(static_cast<uint16_t>(b.column), endNode->text.Len());
    // What stays is the head of the first line and the tail of the last. It is gathered in a
    // string because the lines holding it are deleted before it is stored.
    std::string joined(node->text.Text().substr(0, std::min<uint16_t>(a.column, node->text.Len())));
    const uint16_t at = static_cast<uint16_t>(joined.size());
    joined.append(endNode->text.Text().substr(tailFrom));
    const uint16_t soft = endNode->softWrapped;
    for (int32_t k = a.line + 1; k <= b.line; ++k) DeleteNode(node->next, a.line + 1);
    // The joined line ends the way the last line of the range did, unless it is now the last of
    // the text and has nothing to run on to.
    node->softWrapped = node == last_ ? SoftBreakNone : soft;
    PutContent(node, a.line, joined, at, 0);
}

void SourceDocument::SetText(std::string_view text) {
    Reset();
    InsertText(0, 0, text);
    WrapAll();
    ScanAll();
}

void SourceDocument::IndentLine(int32_t line) {
    if (line < 0 || line >= lineCount_) return;
    SourceLine* node = GetLine(line);
    if (node->text.Len() == GetIndentChars(line)) return;
    InsertChar(0, line, '\t');
}

void SourceDocument::UnindentLine(int32_t line) {
    if (line < 0 || line >= lineCount_) return;
    if (GetIndentChars(line) == 0) return;
    Touch(GetLine(line), line);
    LineText& text = GetLine(line)->text;
    // Removes up to one tab width of blanks, or fewer blanks and the tab behind them. With a tab
    // size of 4, five leading blanks lose four, and two blanks followed by a tab lose all three
    // characters.
    uint16_t n = 0;
    while (n < tabSize_ && n < text.Len() && text.Char(n) == ' ') ++n;
    if (n < tabSize_ && n < text.Len() && text.Char(n) == '\t') ++n;
    if (n == 0) return;
    text.Erase(0, n);
    text.ClearStyles(0);
}

void SourceDocument::ScanAll() {
    if (scanner_) scanner_->ScanAll();
}

// ---------------------------------------------------------------------------
// Text out

std::string SourceDocument::CollectText(const SourceLine* from, int fromColumn, const SourceLine* to,
                                        int toColumn) const {
    std::string out;
    // Ranges in one line are handled apart, because both columns then cut the same text. Columns
    // outside the line are clamped, and an end before the start gives an empty string.
    if (from == to) {
        const std::string_view t = from->text.Text();
        const size_t a = std::min<size_t>(static_cast<size_t>(std::max(fromColumn, 0)), t.size());
        const size_t b = std::min<size_t>(static_cast<size_t>(std::max(toColumn, 0)), t.size());
        if (b > a) out.append(t.substr(a, b - a));
        return out;
    }
    const std::string_view head = from->text.Text();
    out.append(head.substr(std::min<size_t>(static_cast<size_t>(std::max(fromColumn, 0)), head.size())));
    // `to` must be reachable from `from` by going forward, as nothing else ends the loop. Soft
    // breaks add nothing, so a line that was wrapped or cut comes out in one piece.
    for (const SourceLine* node = from; node != to; node = node->next) {
        if (node != from) out.append(node->text.Text());
        if (!node->softWrapped) out.append("\r\n");
    }
    const std::string_view tail = to->text.Text();
    out.append(tail.substr(0, std::min<size_t>(static_cast<size_t>(std::max(toColumn, 0)), tail.size())));
    return out;
}

String SourceDocument::GetText() {
    BusyPointerScope busy;
    std::string out;
    const SourceLine* node = first_;
    // Stops gathering once the limit is reached, as more could not be returned. The line it
    // stopped at is still added, and the result is then cut to what a String can hold.
    while (node && node != last_ && out.size() < MaxTextLength) {
        out.append(node->text.Text());
        if (!node->softWrapped) out.append("\r\n");
        node = node->next;
    }
    if (node) out.append(node->text.Text());
    return String(std::string_view(out).substr(0, std::min<size_t>(out.size(), String::MaxLen)));
}

std::string SourceDocument::GetWholeText() {
    BusyPointerScope busy;
    if (!first_) return std::string();
    return CollectText(first_, 0, last_, last_->text.Len());
}

// Returns null when the text is too long for this form, where GetText would shorten it. The caller
// owns the string.
String* SourceDocument::GetAllText() {
    const std::string all = GetWholeText();
    if (all.size() >= MaxTextLength) return nullptr;
    return new String(all);
}

std::string SourceDocument::GetRangeBytes(TextPosition from, TextPosition to) {
    if (!(from < to) || from.line < 0 || from.line >= lineCount_) return std::string();
    if (to.line >= lineCount_) to = GetEndPosition();
    SourceLine* a = GetLine(from.line);
    SourceLine* b = GetLine(to.line);
    return CollectText(a, from.column, b, to.column);
}

// Null stands for an empty or reversed range as well as for one that is too long. The caller owns
// the string.
String* SourceDocument::GetRangeText(TextPosition from, TextPosition to) {
    if (!(from < to)) return nullptr;
    const std::string text = GetRangeBytes(from, to);
    if (text.size() >= MaxTextLength) return nullptr;
    return new String(text);
}

int32_t SourceDocument::StartOf(int32_t line) {
    if (line <= validLine_) return GetLine(line)->start;
    // Known up to validLine_: the lines from there on are counted once.
    while (validLine_ < line) KnowNext();
    // The walk has ended on the wanted line, so caching it spares GetLine a second walk.
    cached_ = validNode_;
    cachedIndex_ = line;
    return validNode_->start;
}

int32_t SourceDocument::OffsetOf(int16_t column, int32_t line) {
    // The first line starts at offset 0, so the column is already the answer.
    if (line <= 0 || !first_) return column;
    if (line >= lineCount_) return StartOf(lineCount_ - 1) + SpanOf(last_) + column;
    return StartOf(line) + column;
}

// Finds the first line whose last offset is not before the wanted one, so the result does not
// depend on where the walk began. An offset shared by a soft line's end and the next line's start
// therefore gives the end of the earlier line.
TextPosition SourceDocument::PositionOf(int32_t offset) {
    if (!first_) return TextPosition(0, 0);
    offset = std::max(offset, 0);
    // From the line of known offset nearest to it: the first, the cached or
    // the last known one.
    SourceLine* node = first_;
    int32_t index = 0;
    auto consider = [&](SourceLine* candidate, int32_t at) {
        if (std::abs(candidate->start - offset) < std::abs(node->start - offset)) {
            node = candidate;
            index = at;
        }
    };
    consider(validNode_, validLine_);
    // The cached line helps only if its start is known; behind validLine_ the stored value may be
    // out of date.
    if (cached_ && cachedIndex_ <= validLine_) consider(cached_, cachedIndex_);
    // The last offset of a line: its end, or the first of its line end.
    auto lastOf = [](const SourceLine* n) { return n->start + n->text.Len() + (n->softWrapped ? 0 : 1); };
    while (node->next && lastOf(node) < offset) {
        // The next line's start has to be worked out before the walk steps on to it.
        if (index >= validLine_) KnowNext();
        node = node->next;
        ++index;
    }
    while (node->prev && lastOf(node->prev) >= offset) {
        node = node->prev;
        --index;
    }
    cached_ = node;
    cachedIndex_ = index;
    // An offset within the line end falls on the end of the line: for start 0 and length 2, offset
    // 3 gives column 2.
    return TextPosition(static_cast<int16_t>(std::min<int32_t>(offset - node->start, node->text.Len())), index);
}

// Turns a place into one that outlasts a new wrapping of the lines, as soft breaks take up no
// offset. On a line of 5 characters starting at 100, column 8 becomes offset 105 with 3 beyond and
// the line end flag set.
TextMark SourceDocument::MarkOf(TextPosition p) {
    TextMark mark;
    if (p.line < 0) return mark;
    if (p.line >= lineCount_) p = GetEndPosition();
    const int len = GetLine(p.line)->text.Len();
    const int column = std::max<int>(p.column, 0);
    mark.offset = OffsetOf(static_cast<int16_t>(std::min(column, len)), p.line);
    mark.beyond = static_cast<int16_t>(std::max(0, column - len));
    mark.lineEnd = column >= len;
    return mark;
}

TextPosition SourceDocument::PositionOfMark(const TextMark& mark) {
    TextPosition p = PositionOf(mark.offset);
    const SourceLine* node = GetLine(p.line);
    if (!node) return p;
    // The flag settles which side of a soft break is meant. A mark from a line's end stays at the
    // end PositionOf found, and the columns beyond are added if that still is an end.
    if (mark.lineEnd) {
        if (p.column == node->text.Len()) p.column = static_cast<int16_t>(p.column + mark.beyond);
        return p;
    }
    // A mark that stood before a character belongs in front of that character, so it moves from a
    // soft line's end to the start of the line that goes on with the text.
    while (p.column == node->text.Len() && node->softWrapped != SoftBreakNone && node->next) {
        node = node->next;
        p = TextPosition(0, p.line + 1);
    }
    GetLine(p.line);
    return p;
}

// ---------------------------------------------------------------------------
// Columns

namespace {

// Where the first tab of the text stands from `from` on before `to`; `to`
// when none does (up to there a display column goes on by one a character).
int NextTab(std::string_view t, int from, int to) {
    // An empty stretch is answered first, because an empty text may have no data pointer to search
    // from.
    if (to <= from) return from;
    const void* tab = std::memchr(t.data() + from, '\t', static_cast<size_t>(to - from));
    return tab ? static_cast<int>(static_cast<const char*>(tab) - t.data()) : to;
}

}  // namespace

// Counts display columns up to `index`, where a tab goes to the next multiple of the tab size.
// With size 4 and "ab" followed by a tab and "c", index 3 is column 4: two characters, then 4 - 2
// % 4 = 2 more. Behind the line's end each index counts as one column, so index 6 there is column
// 7.
int SourceDocument::DisplayColumnOfIndex(const SourceLine* line, int index) const {
    if (!line || index <= 0) return 0;
    const std::string_view t = line->text.Text();
    const int n = std::min<int>(index, static_cast<int>(t.size()));
    // From the nearest place of known column before it.
    LineText::ColumnPlace from;
    line->text.NearestColumnPlace(tabSize_, n, false, from);
    LineText::ColumnPlace at = from;
    const int tab = NextTab(t, at.index, n);
    at.column += tab - at.index;
    for (at.index = tab; at.index < n; ++at.index)
        at.column += t[at.index] == '\t' ? tabSize_ - at.column % tabSize_ : 1;
    // Stored only if the walk got somewhere, so repeated questions about one place do not rewrite
    // the known places.
    if (at.index != from.index) line->text.KeepColumnPlace(tabSize_, from, at);
    return at.column + (index - n);
}

// The reverse of DisplayColumnOfIndex. A column inside a tab moves to the tab's far side, and
// displayColumn is changed to match: with size 4 and a leading tab, column 2 gives index 1 and
// column 4. Behind the end, missing columns count as blanks, so column 5 on "ab" is index 5.
int SourceDocument::IndexOfDisplayColumn(const SourceLine* line, int& displayColumn) const {
    const int want = std::max(displayColumn, 0);
    int d = 0;
    int i = 0;
    if (line) {
        const std::string_view t = line->text.Text();
        const int n = static_cast<int>(t.size());
        LineText::ColumnPlace from;
        line->text.NearestColumnPlace(tabSize_, want, true, from);
        i = from.index;
        d = from.column;
        // Each character takes at least one column, so the wanted column cannot lie more than want
        // - d characters ahead and the search for a tab may stop there.
        const int tab = NextTab(t, i, std::min(n, i + (want - d)));
        d += tab - i;
        i = tab;
        while (i < n && d < want) {
            d += t[i] == '\t' ? tabSize_ - d % tabSize_ : 1;
            ++i;
        }
        if (i != from.index) line->text.KeepColumnPlace(tabSize_, from, LineText::ColumnPlace{i, d});
    }
    if (d < want) {
        i += want - d;
        d = want;
    }
    displayColumn = d;
    return i;
}

void SourceDocument::DisplayColumnOf(int32_t line, int16_t& column) {
    if (line < 0 || line >= lineCount_) {
        column = kMaxDisplayColumn;
        return;
    }
    column = ClampColumn(DisplayColumnOfIndex(GetLine(line), column));
}

String SourceDocument::GetDisplayText(int32_t line, int16_t fromDisplayColumn, uint16_t count) {
    if (line < 0 || line >= lineCount_ || fromDisplayColumn < 0) return String();
    const std::string_view t = GetLine(line)->text.Text();
    // Expansion has to begin at the start of the line, since a tab's width depends on what stands
    // before it, but it can stop at the last column shown.
    const size_t end = static_cast<size_t>(fromDisplayColumn) + count;
    std::string expanded;
    for (size_t i = 0; i < t.size() && expanded.size() < end; ++i) {
        if (t[i] == '\t')
            expanded.append(tabSize_ - expanded.size() % tabSize_, ' ');
        else
            expanded.push_back(t[i]);
    }
    if (expanded.size() <= static_cast<size_t>(fromDisplayColumn)) return String();
    return String(std::string_view(expanded).substr(fromDisplayColumn, count));
}

// Gives the display column of the first character that is no blank or tab. A blank line takes its
// indent from the nearest line above that has text; only the first line of the document counts its
// own blanks when it has nothing else.
int16_t SourceDocument::GetIndent(int32_t line) {
    if (line >= lineCount_) line = lineCount_ - 1;
    for (int32_t l = line; l >= 0; --l) {
        SourceLine* node = GetLine(l);
        const std::string_view t = node->text.Text();
        size_t i = 0;
        while (i < t.size() && IsBlankOrTab(t[i])) ++i;
        if (i < t.size() || l == 0) return ClampColumn(DisplayColumnOfIndex(node, static_cast<int>(i)));
    }
    return 0;
}

// Searches like GetIndent but counts characters, so a leading tab is 1 here whatever the tab size.
int16_t SourceDocument::GetIndentChars(int32_t line) {
    if (line >= lineCount_) line = lineCount_ - 1;
    for (int32_t l = line; l >= 0; --l) {
        const std::string_view t = GetLine(l)->text.Text();
        size_t i = 0;
        while (i < t.size() && IsBlankOrTab(t[i])) ++i;
        if (i < t.size() || l == 0) return static_cast<int16_t>(i);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Words and brackets

bool SourceDocument::IsDelimiter(char c) const { return isDelimiter_[static_cast<unsigned char>(c)]; }

// Leaves the rest of the current word and then the delimiters behind it. Starting on a delimiter,
// the first loop does nothing.
TextPosition SourceDocument::NextWordStart(int16_t column, int32_t line) {
    TextIterator it(this, column, line);
    while (it.IsValid() && !IsDelimiter(it.Current())) it.Next();
    while (it.IsValid() && IsDelimiter(it.Current())) it.Next();
    return it.Position();
}

TextPosition SourceDocument::WordEnd(int16_t column, int32_t line) {
    TextIterator it(this, column, line);
    while (it.IsValid() && !IsDelimiter(it.Current())) it.Next();
    return it.Position();
}

// With the blank as delimiter and the text "foo bar", column 6 gives 4, the start of the same
// word, while column 4, already a word start, gives 0. From a delimiter it goes back over the
// delimiters to the start of the word before them.
TextPosition SourceDocument::PrevWordStart(int16_t column, int32_t line) {
    TextIterator it(this, column, line);
    if (IsDelimiter(it.Current())) {
        while (it.IsValid() && IsDelimiter(it.Current())) it.Previous();
        if (it.IsValid())
            while (it.IsValid() && !IsDelimiter(it.Current())) it.Previous();
        if (it.IsValid()) it.Next();
        return it.Position();
    }
    int steps = 0;
    while (it.IsValid() && !IsDelimiter(it.Current())) {
        it.Previous();
        ++steps;
    }
    // One step was enough to leave the word, so the search began on its first character and has to
    // go on to the word before.
    if (steps == 1 && it.IsValid()) {
        while (it.IsValid() && IsDelimiter(it.Current())) it.Previous();
        while (it.IsValid() && !IsDelimiter(it.Current())) it.Previous();
    }
    // The loops stop one place before the word, so a step forward is needed. At the start of the
    // text the iterator has not moved off the first character, and no step is due.
    if (it.IsValid()) it.Next();
    return it.Position();
}

// Asks from one place further on, because PrevWordStart at a word's first character would give the
// word before.
bool SourceDocument::IsWordStart(TextPosition p) {
    TextIterator it(this, p.column, p.line);
    it.Next();
    const TextPosition q = it.Position();
    return PrevWordStart(q.column, q.line) == p;
}

bool SourceDocument::IsWordEnd(TextPosition p) {
    TextIterator it(this, p.column, p.line);
    it.Previous();
    const TextPosition q = it.Position();
    return WordEnd(q.column, q.line) == p;
}

// Sets `own` and `partner` only when it returns true. A comment mark is recognised at its first
// character, and both of its characters must be on the same list line.
bool SourceDocument::GetBracketPair(TextPosition p, String& own, String& partner) {
    const char c = GetCharAt(p.column, p.line);
    if (c == 0 || c == 13) return false;
    auto set = [&](const char* a, const char* b) {
        own = a;
        partner = b;
        return true;
    };
    switch (c) {
    case '(': return set("(", ")");
    case ')': return set(")", "(");
    case '<': return set("<", ">");
    case '>': return set(">", "<");
    case '{': return set("{", "}");
    case '}': return set("}", "{");
    case '[': return set("[", "]");
    case ']': return set("]", "[");
    default: break;
    }
    const SourceLine* node = GetLine(p.line);
    const char after = p.column + 1 < node->text.Len() ? node->text.Char(p.column + 1) : 0;
    if (c == '/' && after == '*') return set("/*", "*/");
    if (c == '*' && after == '/') return set("*/", "/*");
    return false;
}

// Counts nesting from 1 in the direction of the partner. In "(a(b)c)" from column 0, the depth is
// 2 at column 2, 1 at column 4 and 0 at column 6. Brackets of other kinds do not count. Without a
// partner the iterator runs off the text, the result is false and p is unchanged.
bool SourceDocument::FindMatchingBracket(TextPosition& p) {
    String own, partner;
    if (!GetBracketPair(p, own, partner)) return false;
    BusyPointerScope busy;
    const bool forwards = own == "{" || own == "[" || own == "(" || own == "/*" || own == "<";
    TextIterator it(this, p.column, p.line);
    int depth = 1;
    String o, q;
    for (;;) {
        if (forwards)
            it.Next();
        else
            it.Previous();
        if (!it.IsValid()) return false;
        if (!GetBracketPair(it.Position(), o, q)) continue;
        if (o == own)
            ++depth;
        else if (o == partner)
            --depth;
        if (depth == 0) {
            p = it.Position();
            return true;
        }
    }
}

// ---------------------------------------------------------------------------
// TextCursor

bool TextCursor::SetDisplayColumn(int16_t displayColumn, int32_t line) {
    // Returns whether the cursor moved, as the other setters do. The column may come out larger
    // than asked for when it falls inside a tab, and the adjusted value is the one kept.
    if (!document_) return false;
    line = std::clamp(line, 0, document_->GetLineCount() - 1);
    int d = displayColumn;
    const int index = document_->IndexOfDisplayColumn(document_->GetLine(line), d);
    const int16_t newIndex = ClampColumn(index);
    const int16_t newDisplay = ClampColumn(d);
    if (line == line_ && newIndex == index_ && newDisplay == displayColumn_) return false;
    line_ = line;
    index_ = newIndex;
    displayColumn_ = newDisplay;
    return true;
}

bool TextCursor::SetIndex(int16_t index, int32_t line) {
    if (!document_) return false;
    line = std::clamp(line, 0, document_->GetLineCount() - 1);
    // The index is not limited to the line's length, so a cursor may stand behind the end of its
    // line.
    index = std::max<int16_t>(index, 0);
    const int16_t display = ClampColumn(document_->DisplayColumnOfIndex(document_->GetLine(line), index));
    if (line == line_ && index == index_ && display == displayColumn_) return false;
    line_ = line;
    index_ = index;
    displayColumn_ = display;
    return true;
}

// Changes the line but leaves displayColumn_ as it was, so the wanted column survives lines where
// it falls inside a tab. With tab size 4 and column 2, a line starting with a tab gives index 1,
// and a following plain line gives index 2 again.
bool TextCursor::SetLine(int32_t line) {
    if (!document_) return false;
    line = std::clamp(line, 0, document_->GetLineCount() - 1);
    int d = displayColumn_;
    const int16_t index = ClampColumn(document_->IndexOfDisplayColumn(document_->GetLine(line), d));
    if (line == line_ && index == index_) return false;
    line_ = line;
    index_ = index;
    return true;
}

bool TextCursor::SetIndex(int16_t index) { return SetIndex(index, line_); }

void TextCursor::Reset() {
    if (!document_) return;
    line_ = 0;
    displayColumn_ = 0;
    index_ = 0;
}

// ---------------------------------------------------------------------------
// TextIterator

TextIterator::TextIterator(SourceDocument* document, int16_t column, int32_t line, bool skipSoftBreaks)
    : document_(document), skipSoft_(skipSoftBreaks) {
    SetPosition(column, line);
}

// Clamps the place into the text; a line behind the end means the end of the last line. If the
// place falls on a soft end that is to be skipped, the iterator moves on until it stands on
// something the text contains.
void TextIterator::SetPosition(int16_t column, int32_t line) {
    state_ = Inside;
    const int32_t count = document_->GetLineCount();
    if (count <= 0) {
        node_ = nullptr;
        state_ = PastEnd;
        return;
    }
    if (line < 0) line = 0;
    if (column < 0) column = 0;
    if (line >= count) {
        line = count - 1;
        node_ = document_->GetLine(line);
        column = static_cast<int16_t>(node_->text.Len());
    } else {
        node_ = document_->GetLine(line);
        if (column > node_->text.Len()) column = static_cast<int16_t>(node_->text.Len());
    }
    line_ = line;
    column_ = column;
    while (AtSoftEnd()) StepNext();
    previous_ = TextPosition(column_, line_);
}

// Going back over a line start lands behind the last character of the line before, which is the
// place of its line end. At the start of the text the state changes and the place does not.
void TextIterator::StepPrevious() {
    if (column_ > 0) {
        --column_;
    } else if (node_->prev) {
        node_ = node_->prev;
        --line_;
        column_ = static_cast<int16_t>(node_->text.Len());
    } else {
        state_ = BeforeStart;
    }
}

void TextIterator::Previous() {
    if (state_ != Inside) return;
    // Remembers the place being left before any step, so soft ends passed on the way do not show
    // up as the previous place.
    previous_ = Position();
    StepPrevious();
    while (AtSoftEnd()) StepPrevious();
}

bool TextIterator::OnlyBlanksBefore() const {
    const SourceLine* node = node_;
    int column = column_;
    while (node) {
        const std::string_view t = node->text.Text();
        for (int i = std::min<int>(column, static_cast<int>(t.size())) - 1; i >= 0; --i) {
            const char c = t[i];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
        }
        // With soft breaks skipped, the check goes back to where the line of the text begins.
        // Otherwise it covers the current list line alone.
        if (!skipSoft_ || !node->prev || !node->prev->softWrapped) break;
        node = node->prev;
        column = node->text.Len();
    }
    return true;
}

// Styles the characters from here to `stop`, exclusive, or to the end of the text, the first with
// `first` and the others with `rest`. It writes the style bytes directly and leaves the iterator
// where single steps would have: from column 2 to 6 it fills 2 to 5, with 5 as the previous place
// and 6 as the current one.
void TextIterator::FillStyles(uint8_t first, uint8_t rest, bool toEnd, TextPosition stop) {
    bool isFirst = true;
    while (state_ == Inside && (toEnd || Position() < stop)) {
        const int len = node_->text.Len();
        // `stop` limits the pass only on its own line; lines before it are filled to their end.
        const int end = !toEnd && stop.line == line_ ? std::min<int>(len, stop.column) : len;
        if (column_ < end) {
            // The characters of this line in one pass.
            char* styles = node_->text.StyleData();
            for (int c = column_; c < end; ++c) styles[c] = static_cast<char>(isFirst && c == column_ ? first : rest);
            isFirst = false;
            previous_ = TextPosition(static_cast<int16_t>(end - 1), line_);
            column_ = static_cast<int16_t>(end);
            continue;
        }
        // The line end holds no style byte of its own.
        isFirst = false;
        Next();
    }
}
