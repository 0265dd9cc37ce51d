// The token source of every C++ reader: a character source with one byte of
// push-back over an open file (read through a window) or a text in memory, the
// token scanner that knows the generator's marker comments and collects user
// entry blocks whole, the keyword table and the list of framework macros.
//
// Tokens are never cut: a token longer than the file window is copied whole
// from the file, so the token text is always the exact source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"
#include "platform/tools/string.h"

class Config;

enum TokenClass : int {
    TokEnd = 0,          // end of the input; the text is empty
    TokNumber = 1,
    TokString = 2,
    TokWord = 3,
    TokHash = 4,
    TokOperator = 5,
    TokSpace = 6,
    TokChar = 9,
    TokComment = 10,     // block comment, or a line comment that is no marker
    TokUserEntry = 11,   // the text between "// @@UserEntry" and "// @@End"
    TokMarker = 12,      // a section marker comment
    TokEndMarker = 13,   // "// @@End"
    TokSemicolon = 14,
    TokLParen = 15,
    TokRParen = 16,
    TokLBrace = 17,
    TokRBrace = 18,
    TokLBracket = 19,
    TokRBracket = 20,
};

// An entry of the keyword table.
struct CppKeyword {
    StringI word;
    uint32_t code = 0;
};

// A framework macro the parsers skip. Creating one appends it to the macro
// list; destroying it takes it out again.
class CppMacro : public Object {
public:
    CppMacro(const String& macroName, uint8_t endsWithSemicolon);
    ~CppMacro() override;
    CppMacro(const CppMacro&) = delete;
    CppMacro& operator=(const CppMacro&) = delete;

    String name;
    // 1: a call inside a class body is closed by its own ';'. 0: the call
    // stands alone and the parser goes on as if a ';' had followed.
    uint8_t endsWithSemicolon = 0;
    // Guessed by the import from a call, not configured: the rest of that
    // import's file-level reading treats it as a macro, class bodies and
    // generation do not.
    bool learned = false;

private:
    IndexedList* list_;
};

class CppScanner {
public:
    static constexpr uint32_t WindowSize = 30000;

    // A text scanner over a copy of the text.
    explicit CppScanner(const char* text);
    CppScanner(const char* text, size_t length);
    explicit CppScanner(const StringI& text);
    // A file scanner; the file stays the caller's (never closed here). The
    // window size is for tests; 0 means WindowSize.
    explicit CppScanner(FILE* file, uint32_t windowSize = WindowSize);
    ~CppScanner() = default;
    CppScanner(const CppScanner&) = delete;
    CppScanner& operator=(const CppScanner&) = delete;

    // Characters: 0 to 255, or -1 at the end of the input (without advancing).
    int GetChar();
    // Steps back one byte (nothing at offset 0).
    void UngetChar();
    int GetCurrentChar() const { return currentChar_; }

    // Positions are absolute offsets from the start of the file or text.
    void MarkTokenStart() { tokenStart_ = GetPos(); }
    uint32_t GetTokenStart() const { return tokenStart_; }
    // The bytes from the token start to the current position.
    void CopyToken(StringI& text);
    // The bytes from..to (a range outside the text gives its part inside).
    void CopyRange(uint32_t from, uint32_t to, StringI& text);
    uint32_t GetPos() const { return windowStart_ + windowPos_; }
    // The number of line feeds read so far.
    uint32_t GetLine() const { return lineCount_; }
    // Gives back the line count of an earlier position after a look ahead.
    void SetLine(uint32_t line) { lineCount_ = line; }
    // Moves to an offset; the line count is left as it is. A text scanner
    // ignores an offset past its end.
    void SetPos(uint32_t offset);
    bool IsFileScanner() const { return file_ != nullptr; }

    // Tokens.
    TokenClass ScanToken(StringI& text);
    // ScanToken, passing over white space and comments.
    TokenClass ScanSignificantToken(StringI& text);
    // Reads up to the closing class (or the end) and returns the class that
    // ended it; text receives the exact source before that token. Brackets
    // opened on the way are read up to their own closers; a closer of another
    // kind is ordinary text.
    TokenClass ScanBalanced(StringI& text, TokenClass closer);

    // Tables (filled at start-up, after the text libraries are open).
    static void InitTables();
    // The keyword code of the word (exact), 0 for none.
    static uint32_t LookupKeyword(const char* word);
    // The marker texts in the order Includes, Forwards, POETForwards,
    // DatatypeInclude, ZUB generated, UserEntry, End.
    static constexpr int MarkerCount = 7;
    static const StringI& GetMarkerText(int index);

    // Framework macros.
    static CppMacro* FindMacro(const String& name);
    // Adds a macro unless one of that name exists (its flag is then kept);
    // returns the entry with that name.
    static CppMacro* AddMacro(const String& name, uint8_t endsWithSemicolon);
    // A macro the import guessed (a call followed by a member or '}'): kept in
    // the table, marked as learned, until the next import starts; no change
    // of the configured macros.
    static CppMacro* LearnMacro(const String& name);
    // Takes the learned macros out of the table (at the start of an import).
    static void ForgetLearnedMacros();
    // A configured macro of that name (a learned one does not count): what
    // generation asks.
    static CppMacro* FindConfiguredMacro(const String& name);
    static IndexedList& GetMacroList();
    static bool AreMacrosChanged();
    static void DeleteMacros();
    // [C++ Macros] of the system settings ("zubsys.ini"): the stored macros,
    // then the built-in ones.
    static void ReadMacros(Config& systemConfig);
    // Writes the list back when it changed since it was read or written.
    static void WriteMacros(Config& systemConfig);

    // Character classes.
    static bool IsWordStart(int c);
    static bool IsWordChar(int c);
    static bool IsNumberStart(int c);
    static bool IsNumberChar(int c);

private:
    // ScanToken without the user entry collection; a "// @@UserEntry" comment
    // comes back as this class.
    static constexpr int RawUserEntryStart = 100;
    int ScanRaw(StringI& text);
    void ReadWindowAt(uint32_t start);
    void ReadBytes(uint32_t from, uint32_t count, std::string& out);
    void StepBack(int c) {
        if (c != -1) UngetChar();
    }

    uint32_t tokenStart_ = 0;
    FILE* file_ = nullptr;
    std::string window_;
    uint32_t windowSize_ = WindowSize;
    uint32_t windowStart_ = 0;
    uint32_t windowLength_ = 0;
    uint32_t windowPos_ = 0;
    uint32_t lineCount_ = 0;
    int currentChar_ = -1;
};

// True when every '(', '{' and '[' of the text is closed by its own kind in
// proper nesting and no closer is left over.
bool IsBalancedText(const char* text);
