// The editor's text model: a doubly linked list of lines, each with a style
// byte beside every character that the syntax scanner writes. It loads and saves
// files byte for byte, edits characters and ranges, converts between
// character indexes and display columns, and finds words and brackets.
//
// Lines never hold CR or LF. Text handed out joins lines with CR LF, except
// after a soft line (word wrap, or a line cut because it was too long), which
// continues on the next line without a line end of its own.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine/text_position.h"
#include "platform/tools/string.h"

class Config;
class SyntaxScanner;
class TextCursor;
struct StyleRunSet;
class Window;

// Values of SourceLine::softWrapped.
inline constexpr uint16_t SoftBreakNone = 0;
inline constexpr uint16_t SoftBreakWrap = 1;   // set and cleared by word wrap
inline constexpr uint16_t SoftBreakCut = 2;    // a line longer than MaxLineLength was cut here

// A place in the text that word wrap does not move: the offset in the text as
// it reads (CR LF between lines, nothing at a soft break), for a place beyond
// the end of its line the columns past that end, and whether it was at the
// end of its line (at a soft break: the end of the line before, not the start
// of the line after).
struct TextMark {
    int32_t offset = 0;
    int16_t beyond = 0;
    bool lineEnd = false;

    friend bool operator==(const TextMark&, const TextMark&) = default;
};

// What the document asks its owner (the editor engine).
class SourceDocumentOwner {
public:
    virtual ~SourceDocumentOwner() = default;
    virtual bool IsWordWrapOn() const = 0;
};

// A line's 8-bit characters (never CR or LF) and one style byte per
// character (0 = not yet scanned). A loaded line lies in its document's copy
// of the file, its styles in the room after that copy; an edit that needs
// more room moves it into a buffer of its own (the styles at its capacity).
class LineText {
public:
    LineText() = default;
    ~LineText() { Release(); }
    LineText(const LineText&) = delete;
    LineText& operator=(const LineText&) = delete;

    uint16_t Len() const { return len_; }
    std::string_view Text() const { return std::string_view(data_, len_); }
    std::string_view Styles() const { return std::string_view(styles_, len_); }
    // Past the end: 0.
    char Char(uint16_t i) const { return i < len_ ? data_[i] : '\0'; }
    uint8_t Style(uint16_t i) const { return i < len_ ? static_cast<uint8_t>(styles_[i]) : 0; }
    void SetChar(uint16_t i, char c);
    void SetStyle(uint16_t i, uint8_t style) {
        if (i < len_) styles_[i] = static_cast<char>(style);
    }
    char* StyleData() { return styles_; }

    // The text becomes `text` with `styles` (as many as there are; the rest unscanned).
    void Assign(std::string_view text, std::string_view styles = {});
    // The line is the `len` characters at `text` with their styles at `styles`,
    // memory the caller keeps for as long as the line (the styles are left
    // for the caller to write).
    void Place(char* text, char* styles, uint16_t len);
    // The inserted characters get `styles` (as many as there are; the rest
    // unscanned). The text must not lie in this line.
    void Insert(uint16_t pos, std::string_view text, std::string_view styles = {});
    void Append(std::string_view text, std::string_view styles = {});
    // The styles go with their characters.
    void Erase(uint16_t pos, uint16_t count = 0xFFFF);
    // From `from` to the end: unscanned.
    void ClearStyles(uint16_t from);

    // The display columns of places on one line found last (for one tab
    // size): a column further on is counted from the nearest of them, not
    // from the line's start. A change of the line forgets the places behind
    // it.
    struct ColumnPlace {
        int index = 0;
        int column = 0;
    };
    // The known place nearest before `index` (or, with `byColumn`, before the
    // display column `index`); false when there is none but the line's start.
    bool NearestColumnPlace(uint16_t tabSize, int index, bool byColumn, ColumnPlace& place) const;
    // Remembers a place found from `from` (a known place, or the start).
    void KeepColumnPlace(uint16_t tabSize, ColumnPlace from, ColumnPlace place) const;

private:
    // The places behind `from` are no longer known (all of them: -1).
    void ForgetColumnPlaces(int from) const;
    // Room for `len` characters, the text and styles kept.
    void Reserve(size_t len);
    // A buffer of its own for `len` characters and more (the old one still
    // readable until Adopt).
    static char* NewBuffer(size_t len, size_t old, size_t& cap);
    void Adopt(char* data, size_t cap);
    void Release() {
        ForgetColumnPlaces(-1);
        if (owned_) delete[] data_;
        data_ = styles_ = nullptr;
        owned_ = false;
    }

    char* data_ = nullptr;
    char* styles_ = nullptr;
    uint16_t len_ = 0;
    uint16_t cap_ = 0;     // characters that fit at data_
    bool owned_ = false;   // data_ is this line's own (else the document's)
};

struct SourceLine {
    LineText text;
    SourceLine* prev = nullptr;
    SourceLine* next = nullptr;
    uint16_t softWrapped = SoftBreakNone;   // non-zero: no line end after this line
    int32_t start = 0;   // offset of the line in the text (kept by the document, see OffsetOf)
};

class SourceDocument {
public:
    // The longest line the document holds; a longer one read from a file, or
    // made by an edit, continues on the next line behind a cut (SoftBreakCut),
    // every cut line full.
    static constexpr uint16_t MaxLineLength = 32766;
    // Texts handed out or moved as one piece stay below this length.
    static constexpr uint32_t MaxTextLength = 65529;

    // `settings` gives the tab size ("Editor_Source" / "TabSize"; "4" is written
    // back when missing); null uses 4. `owner` answers the word-wrap question.
    explicit SourceDocument(Config* settings = nullptr, const SourceDocumentOwner* owner = nullptr);
    ~SourceDocument();
    SourceDocument(const SourceDocument&) = delete;
    SourceDocument& operator=(const SourceDocument&) = delete;

    // The scanner that colours the text after Load and SetText (none: no colouring).
    void SetScanner(SyntaxScanner* scanner) { scanner_ = scanner; }
    SyntaxScanner* GetScanner() const { return scanner_; }

    void Reset();   // one empty line
    void Clear();   // no line at all (only before a reload and at destruction)

    // Line access. An index at or past the line count appends empty lines up to
    // it; a negative index gives null.
    SourceLine* GetLine(int32_t index);
    int32_t GetLineCount() const { return lineCount_; }
    uint16_t GetTabSize() const { return tabSize_; }
    uint16_t GetWrapWidth() const { return wrapWidth_; }
    int32_t GetWrapCursorLine() const { return wrapCursorLine_; }
    void SetWrapCursorLine(int32_t line) { wrapCursorLine_ = line; }
    const String& GetFileName() const { return fileName_; }
    int64_t GetFileTime() const { return fileTime_; }
    const String& GetWordDelimiters() const { return delimiters_; }

    // The character at a place; 13 at a line end, 0 beyond it or outside the text.
    // At the end of a soft line (wrapped or cut) it is the character that
    // follows in the text.
    char GetCharAt(int16_t column, int32_t line);
    bool IsInside(int16_t column, int32_t line);
    // Whether DeleteChar there removes something: not beyond a line's end,
    // nor at the end of the text (behind which only soft breaks follow).
    bool DeletesSomething(TextPosition p);
    // At most `count` characters of the line from the column (a new String; empty
    // at or past the line end).
    String* GetLinePiece(int32_t line, int16_t column, uint16_t count);
    TextPosition GetEndPosition();
    // The first and the last line of the line of text that holds a line: the
    // lines that soft breaks (wrapped or cut) join read as one.
    int32_t TextLineStart(int32_t line);
    int32_t TextLineLast(int32_t line);

    // Files.
    bool Load(const String& name);
    bool Save(Window* parent, const String& name);
    bool SaveRange(Window* parent, const String& name, int16_t fromColumn, int32_t fromLine, int16_t toColumn,
                   int32_t toLine);
    bool InsertFile(const String& name, int16_t column, int32_t line);
    String* ReadFileText(const String& name);

    // Editing (character indexes; nothing here records undo).
    void InsertChar(int16_t column, int32_t line, char c);
    TextPosition InsertText(int16_t column, int32_t line, std::string_view text);
    TextPosition InsertText(int16_t column, int32_t line, const String& text) {
        return InsertText(column, line, text.View());
    }
    TextPosition InsertText(int16_t column, int32_t line, const std::string& text) {
        return InsertText(column, line, std::string_view(text));
    }
    TextPosition InsertText(int16_t column, int32_t line, const char* text) {
        return InsertText(column, line, std::string_view(text));
    }
    char DeleteChar(int16_t column, int32_t line);
    char ReplaceChar(int16_t column, int32_t line, char c);
    void DeleteRange(int16_t column1, int32_t line1, int16_t column2, int32_t line2);
    void SetText(std::string_view text);
    void SetText(const String& text) { SetText(text.View()); }
    void SetText(const std::string& text) { SetText(std::string_view(text)); }
    void SetText(const char* text) { SetText(std::string_view(text)); }
    void IndentLine(int32_t line);
    void UnindentLine(int32_t line);

    // Text out (CR LF between lines, none after a soft line).
    String GetText();                                   // cut after 65529 characters (see .cpp)
    String* GetAllText();                               // null at 65529 characters or more
    String* GetRangeText(TextPosition from, TextPosition to);   // null for an empty range or 65529+
    std::string GetWholeText();                         // without any limit
    std::string GetRangeBytes(TextPosition from, TextPosition to);   // without any limit
    // Offsets count CR LF between lines and nothing at a soft break. Both walk
    // from the nearest line whose offset is known, not from the first line.
    int32_t OffsetOf(int16_t column, int32_t line);
    TextPosition PositionOf(int32_t offset);   // at a soft break: the end of the line before it
    int32_t GetTextLength() { return OffsetOf(GetEndPosition().column, GetEndPosition().line); }
    TextMark MarkOf(TextPosition p);
    // Where a mark is now: the character at its offset (so at a soft break the
    // start of the next line) or, for a mark at a line end, the end of the
    // line ending at the offset, and that many columns past it for a mark
    // beyond the end.
    TextPosition PositionOfMark(const TextMark& mark);

    // Columns and tabs.
    int DisplayColumnOfIndex(const SourceLine* line, int index) const;
    // The character index at a display column; the display column is corrected to
    // where that character starts.
    int IndexOfDisplayColumn(const SourceLine* line, int& displayColumn) const;
    // Character index in, display column out; 32767 for a line past the last.
    void DisplayColumnOf(int32_t line, int16_t& column);
    String GetDisplayText(int32_t line, int16_t fromDisplayColumn, uint16_t count);
    int16_t GetIndent(int32_t line);        // display column
    int16_t GetIndentChars(int32_t line);   // the same counting a tab as one

    // Words and brackets.
    TextPosition NextWordStart(int16_t column, int32_t line);
    TextPosition PrevWordStart(int16_t column, int32_t line);
    TextPosition WordEnd(int16_t column, int32_t line);
    bool IsWordStart(TextPosition p);
    bool IsWordEnd(TextPosition p);
    bool IsDelimiter(char c) const;
    bool GetBracketPair(TextPosition p, String& own, String& partner);
    bool FindMatchingBracket(TextPosition& p);

    // Word wrap (all do nothing while the wrap width is 0). A paragraph is a
    // run of lines each soft-wrapped (SoftBreakWrap) but its last. Widths are
    // display columns: a tab reaches the next tab stop of its line.
    // Sets the width; the cursor (its display column and line) is kept on its
    // line while lines are joined or split above it. Returns where the cursor
    // belongs (character index, line).
    TextPosition SetWrapWidth(uint16_t width, const TextCursor& cursor);
    void WrapAll();
    void RewrapParagraph(int32_t line);
    void RejoinParagraph(int32_t line);
    // Joins every paragraph into one line again and forgets the width.
    void UnwrapAll();
    int LineWidth(int32_t line);
    int BreakColumn(int32_t line);        // -1: no break
    int PullCount(int32_t line);          // leading characters of the next line that fit
    int32_t ParagraphStart(int32_t line);
    int32_t ParagraphEnd(int32_t line);   // the last line's index + 1
    int32_t ParagraphLineCount(int32_t line) { return ParagraphEnd(line) - line; }
    // Clears a soft wrap (not a cut) after the line; false when there was none.
    bool EndParagraphAt(int32_t line);
    // Removes an empty line that a soft break joins to the text before or
    // after it (the text reads the same); false when the line is no such line.
    bool DropEmptySoftLine(int32_t line);

    // The styled pieces of the area from the left to the right display column
    // and from the first line up to (not including) the end line, one list per
    // token class (defined with the scanner).
    std::unique_ptr<StyleRunSet> CollectStyleRuns(int16_t leftColumn, int32_t firstLine, int16_t rightColumn,
                                                  int32_t endLine);

private:
    friend class TextIterator;

    // Lines live in blocks owned by the document; a deleted line is kept as a
    // spare for the next one. Blocks stay below the size whose release makes
    // the allocator give memory back to the system.
    static constexpr size_t LineBlockSize = 512;
    SourceLine* AllocateLine();
    void ReleaseLine(SourceLine* node);
    SourceLine* NewLineAfter(SourceLine* line, int32_t index);   // index of `line`
    // The line at `index` changes its length, its soft break or the lines
    // after it: the offsets of the lines below it are no longer known.
    void Touch(SourceLine* node, int32_t index) {
        if (index < validLine_) {
            validLine_ = index;
            validNode_ = node;
        }
    }
    // The offset of an existing line's start.
    int32_t StartOf(int32_t line);
    // The line after the last one of known offset gets its offset.
    void KnowNext() {
        validNode_->next->start = validNode_->start + SpanOf(validNode_);
        validNode_ = validNode_->next;
        ++validLine_;
    }
    static int32_t SpanOf(const SourceLine* node) { return node->text.Len() + (node->softWrapped ? 0 : 2); }
    void DeleteNode(SourceLine* node, int32_t index);
    // Breaks the line; the tail's styles go with it when it only moves (word
    // wrap), else they are unscanned.
    void SplitLine(SourceLine* node, int32_t index, uint16_t column, bool moveStyles = false);
    // What lies past MaxLineLength moves on behind a cut with its styles: in
    // front of the line a cut continues the line in already, else into a new
    // line (and so on while that line is too long).
    void CutOverlong(SourceLine* node, int32_t index);
    static bool ContinuesBehindCut(const SourceLine* node) { return node->softWrapped == SoftBreakCut && node->next; }
    // A new line after the line, behind a cut; it ends as the line did.
    SourceLine* NewCutLine(SourceLine* node, int32_t index);
    // The line's text becomes `content` (cut into further lines past
    // MaxLineLength: into the line a cut continues the line in already, in
    // front of its text, else into new lines); its styles `styles` when given
    // (as long as the content), else those before `keepStyles` stay and the
    // rest is unscanned.
    TextPosition PutContent(SourceLine* node, int32_t index, std::string_view content, uint16_t keepStyles,
                            size_t mark, const std::string* styles = nullptr);
    void AppendLine(char* text, char* styles, size_t len, uint16_t soft);   // loading
    void RecordFile(FILE* stream, const String& name);
    bool WriteLines(FILE* out, const SourceLine* from, uint16_t fromColumn, const SourceLine* to,
                    int toColumn);
    std::string CollectText(const SourceLine* from, int fromColumn, const SourceLine* to, int toColumn) const;
    void ScanAll();
    bool Wrapping() const { return wrapWidth_ > 0 && (!owner_ || owner_->IsWordWrapOn()); }
    // The display column after the text when it starts at column `from`;
    // the walk stops once it passes `limit`.
    int WidthOf(std::string_view text, int from = 0, int limit = INT_MAX) const;
    // Wider than the wrap width.
    bool Overflows(int32_t line);
    void SplitTail(int32_t line, int column);
    void PrependToNext(int32_t line, int column);
    // Moves the leading words of the next line that fit up; false when none moved.
    bool PullUp(int32_t line);
    void JoinAll();
    void WrapKeepingCursor();

    std::vector<std::unique_ptr<SourceLine[]>> lineBlocks_;
    // The loaded file with room for its styles, where loaded lines lie
    // (freed with the document; edits move a line into a buffer of its own).
    std::unique_ptr<char[]> loaded_;
    size_t blockUsed_ = LineBlockSize;   // lines handed out of the last block
    SourceLine* spareLines_ = nullptr;   // released lines, linked through `next`
    SourceLine* first_ = nullptr;
    SourceLine* last_ = nullptr;
    SourceLine* cached_ = nullptr;
    int32_t cachedIndex_ = 0;
    // Lines 0 to validLine_ hold their offset (`start`); validNode_ is that last one.
    int32_t validLine_ = 0;
    SourceLine* validNode_ = nullptr;
    int32_t lineCount_ = 0;
    uint16_t tabSize_ = 4;
    SyntaxScanner* scanner_ = nullptr;
    int64_t fileTime_ = 0;
    String fileName_;
    uint16_t wrapWidth_ = 0;
    int32_t wrapCursorLine_ = 0;
    const SourceDocumentOwner* owner_ = nullptr;
    String delimiters_;
    bool isDelimiter_[256] = {};
};

// A cursor bound to a document: line, display column and character index kept
// consistent with the tab expansion. A detached copy (no document) is a snapshot.
class TextCursor {
public:
    TextCursor() = default;
    explicit TextCursor(SourceDocument* document) : document_(document) {}

    SourceDocument* GetDocument() const { return document_; }
    void Bind(SourceDocument* document) { document_ = document; }
    TextCursor Snapshot() const { TextCursor c(*this); c.document_ = nullptr; return c; }

    int32_t GetLine() const { return line_; }
    int16_t GetDisplayColumn() const { return displayColumn_; }
    int16_t GetIndex() const { return index_; }
    TextPosition GetPosition() const { return TextPosition(index_, line_); }

    // Each returns true when something changed, false when unbound or unchanged.
    bool SetDisplayColumn(int16_t displayColumn, int32_t line);   // line clamped to the last
    bool SetIndex(int16_t index, int32_t line);
    bool SetLine(int32_t line);                                   // keeps the display column
    bool SetIndex(int16_t index);                                 // keeps the line
    // Snapshot values, unchecked (undo puts the cursor back where it was).
    void SetRaw(int32_t line, int16_t displayColumn, int16_t index) {
        line_ = line;
        displayColumn_ = displayColumn;
        index_ = index;
    }
    void Reset();   // line 0, columns 0 (bound cursors only)

private:
    SourceDocument* document_ = nullptr;
    int32_t line_ = 0;
    int16_t displayColumn_ = 0;
    int16_t index_ = 0;
};

// A character walker: every line end reads as one line feed; before the start
// and past the end the state says so and the character is 0. A walker that
// skips soft breaks reads the text as it reads out: the end of a soft line is
// no place of its own, the walk goes on with the next line.
class TextIterator {
public:
    enum State { Inside = 0, BeforeStart = 1, PastEnd = 2 };

    TextIterator(SourceDocument* document, int16_t column = 0, int32_t line = 0, bool skipSoftBreaks = false);

    void SetPosition(int16_t column, int32_t line);   // clamped into the text
    void SetPosition(TextPosition p) { SetPosition(p.column, p.line); }
    void Next();
    void Previous();
    bool IsValid() const { return state_ == Inside; }
    bool SkipsSoftBreaks() const { return skipSoft_; }
    State GetState() const { return state_; }
    TextPosition Position() const { return TextPosition(column_, line_); }
    TextPosition PreviousPosition() const { return previous_; }
    char Current() const;
    // Nothing but blanks and tabs before the place on its line (for a walker
    // that skips soft breaks: on the lines before it that continue on it too).
    bool OnlyBlanksBefore() const;

    // Style bytes: 144 at a line end.
    static constexpr uint8_t TokenStartBit = 128;
    static constexpr uint8_t LineEndBit = 16;
    static constexpr uint8_t LineEndStyle = 144;
    uint8_t GetStyle() const;
    bool IsTokenStart() const { return GetStyle() & TokenStartBit; }
    bool IsLineEnd() const { return GetStyle() & LineEndBit; }
    void SetStyle(uint8_t style);
    // SetStyle and Next from here up to `stop` (exclusive) or, with `toEnd`, to
    // the end of the text: the first position gets `first`, the others `rest`.
    void FillStyles(uint8_t first, uint8_t rest, bool toEnd, TextPosition stop);

private:
    // At the end of a soft line: on to the start of the next (skipping walkers only).
    bool AtSoftEnd() const {
        return skipSoft_ && state_ == Inside && column_ >= node_->text.Len() && node_->softWrapped && node_->next;
    }
    void StepNext();
    void StepPrevious();

    SourceDocument* document_;
    SourceLine* node_ = nullptr;
    int16_t column_ = 0;
    int32_t line_ = 0;
    TextPosition previous_{0, 0};
    State state_ = Inside;
    bool skipSoft_ = false;
};

// The character walk is the colouring's inner loop: inline.
inline void TextIterator::StepNext() {
    if (column_ < node_->text.Len()) {
        ++column_;
    } else if (node_->next) {
        node_ = node_->next;
        ++line_;
        column_ = 0;
    } else {
        state_ = PastEnd;
    }
}

inline void TextIterator::Next() {
    if (state_ != Inside) return;
    previous_ = Position();
    StepNext();
    while (AtSoftEnd()) StepNext();
}

inline char TextIterator::Current() const {
    if (state_ != Inside) return 0;
    if (column_ >= node_->text.Len()) return '\n';
    return node_->text.Char(column_);
}

inline uint8_t TextIterator::GetStyle() const {
    if (!node_) return LineEndStyle;
    if (column_ >= node_->text.Len()) return LineEndStyle;
    return static_cast<uint8_t>(node_->text.Style(column_));
}

inline void TextIterator::SetStyle(uint8_t style) {
    if (!node_ || column_ >= node_->text.Len()) return;
    node_->text.SetStyle(static_cast<uint16_t>(column_), style);
}
