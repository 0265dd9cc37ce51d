// The syntax-colouring scanner: splits the text of a source document into C
// and C++ tokens and writes each character's style byte (the style value in
// the low 7 bits, bit 128 on the first character of every token).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/engine/source_document.h"
#include "editor/engine/text_position.h"
#include "platform/tools/link.h"
#include "platform/tools/string.h"

// One painted piece of a token class: its text (tabs expanded) and its place,
// relative to the painted area's left display column and first line.
struct StyleRun {
    String text;
    int16_t column = 0;
    int32_t line = 0;
};

// The runs of one painted area, one list per token class 1 to 14 (list k holds
// class k + 1); whitespace is never collected.
struct StyleRunSet {
    std::array<std::vector<StyleRun>, 14> lists;
};

class SyntaxScanner {
public:
    enum TokenClass : int {
        Whitespace = 0,
        Comment = 1,
        Keyword = 2,
        Type = 3,
        Name = 4,
        Preprocessor = 5,
        Punctuator = 6,
        Char = 7,
        StringLiteral = 8,   // "String"
        Integer = 9,
        Octal = 10,
        Hex = 11,
        Float = 12,
        Scheme = 13,
        NotValid = 14,
        End = 16,
    };
    static constexpr int ClassCount = 15;

    // The style value of a class (class + 1, but Char 9 and String 8), and back.
    static uint8_t StyleValueOf(int tokenClass);
    static int ClassOfStyleValue(uint8_t value);   // -1 for 0 and values without a class

    explicit SyntaxScanner(SourceDocument* document);

    int StartAt(int16_t column, int32_t line);
    int NextToken();
    void ScanAll();
    // ScanAll is ScanLine on every line in order, from a fresh carry: what goes
    // on from one line to the next (an open comment, string or character).
    struct LineCarry {
        int open = 0;
        bool star = false;
    };
    void ScanLine(SourceLine* line, LineCarry& carry);
    // A line and the lines it continues on (soft breaks) as one line; the last
    // of them.
    SourceLine* ScanParagraph(SourceLine* first, LineCarry& carry);
    // Rescans around a change at `changed`; narrows the repaint range first..last
    // to the text whose colours may have changed.
    void Rescan(TextPosition changed, TextPosition& first, TextPosition& last);

    // Called with a String* for each identifier; non-zero names a type.
    void SetTypeQueryHdl(const Link& query) { typeQuery_ = query; }
    const Link& GetTypeQueryHdl() const { return typeQuery_; }

    TextPosition GetTokenStart() const { return tokenStart_; }
    SourceDocument* GetDocument() const { return document_; }

private:
    char Peek() const { return scan_.Current(); }
    void Take() { scan_.Next(); }
    bool AtEnd() const { return !scan_.IsValid(); }
    // The first "#" or "@" from `from` to the end of its paragraph whose
    // colour no longer fits what stands before it there (a line end put in or
    // taken out before it); unset when there is none.
    TextPosition StaleMarkFrom(TextPosition from);
    int ScanNumber();
    int ScanIdentifier();
    int ClassOfWord(std::string_view word);   // the first 39 characters of an identifier
    // The styles of one line's text into `out` (one byte a character).
    void ScanText(std::string_view text, char* out, LineCarry& carry);
    void Paint(int tokenClass);

    SourceDocument* document_;
    TextIterator scan_;
    TextIterator paint_;
    TextPosition tokenStart_{0, 0};
    Link typeQuery_;
    std::string lineStyles_;   // a paragraph's styles before they go to its lines
};

bool IsKeyword(const String& identifier);
bool IsTypeWord(const String& identifier);
