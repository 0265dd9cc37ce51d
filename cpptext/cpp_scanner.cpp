/*
 * Cuts C++ source into tokens and keeps the marker, keyword and macro tables that go with it.
 * Characters come through GetChar from a text held whole or from a window moved over a file;
 * ScanRaw builds one token from them, ScanToken folds user entry blocks into a single token, and
 * ScanSignificantToken and ScanBalanced work on top of that. The tables are shared by all
 * scanners. InitTables has to run before markers and keywords are recognised, while the macros are
 * read from and written to a configuration separately.
 */
#include "cpptext/cpp_scanner.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/file_primitives.h"
#include "foundation/keyed_tree.h"
#include "platform/tools/config.h"
#include "services/text_loader.h"

namespace {

// ---------------------------------------------------------------------------
// Character classes

enum : uint8_t { ClassWordStart = 1, ClassWord = 2, ClassNumberStart = 4, ClassNumber = 8, ClassOperatorRun = 16 };

// One byte of flags for each character value, computed at compile time. '~' can start a word but
// not continue one, so "~Foo" is one word while "a~b" splits before the '~'. '.' continues a word,
// so "a.b" comes as one token.
struct CharClasses {
    std::array<uint8_t, 256> flags{};
    constexpr CharClasses() {
        for (int c = 0; c < 256; ++c) {
            const bool upper = c >= 'A' && c <= 'Z';
            const bool lower = c >= 'a' && c <= 'z';
            const bool digit = c >= '0' && c <= '9';
            uint8_t f = 0;
            if (upper || lower || c == '_' || c == '~') f |= ClassWordStart;
            if (upper || lower || digit || c == '_' || c == '.') f |= ClassWord;
            if (digit) f |= ClassNumberStart;
            if (digit || c == '.' || c == 'e' || c == 'x') f |= ClassNumber;
            flags[c] = f;
        }
        for (const char* p = "!=:-+~&%|<>?^"; *p; ++p) flags[static_cast<unsigned char>(*p)] |= ClassOperatorRun;
    }
};

constexpr CharClasses kClasses;

// The range check lets callers pass the -1 of the end of input: it belongs to no class, so the
// loops that run while a class holds stop there.
bool HasClass(int c, uint8_t flag) { return c >= 0 && c < 256 && (kClasses.flags[c] & flag) != 0; }

bool IsSpaceChar(int c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// The size includes the terminating zero, hence n + 1; with n of 0 the text becomes an empty
// string.
void AssignBytes(StringI& text, const char* bytes, size_t n) {
    text.SetSize(static_cast<uint32_t>(n + 1));
    char* out = text.GetStr();
    if (n) std::memcpy(out, bytes, n);
    out[n] = '\0';
}

// ---------------------------------------------------------------------------
// Static tables

struct MarkerTexts {
    std::array<StringI, CppScanner::MarkerCount> texts;
};

// The texts are empty until InitTables loads them, and ScanRaw skips empty ones, so before that a
// marker comes back as an ordinary comment.
MarkerTexts& Markers() {
    static MarkerTexts markers;
    return markers;
}

// Text numbers of the markers, in the order of GetMarkerText.
constexpr long kMarkerTextIds[CppScanner::MarkerCount] = {1592, 1593, 1660, 1594, 1595, 1596, 1597};
// These two are positions in kMarkerTextIds. Reordering that table means changing them too, since
// ScanRaw tells the start and end of a user entry block by position alone.
constexpr int kUserEntryMarker = 5;
constexpr int kEndMarker = 6;

// Several words may share a code, as the seven entries of code 8 do, so a code names a group of
// words and cannot be turned back into one word.
struct KeywordSource {
    uint32_t code;
    long textId;
};

// The 78 words of the keyword table by code.
constexpr KeywordSource kKeywords[] = {
    {1, 2186},  {2, 2159},  {3, 1151},  {4, 2182},  {5, 2165},  {6, 2158},  {7, 1551},
    {8, 1547},  {8, 2129},  {8, 2127},  {8, 2130},  {8, 2126},  {8, 2132},  {8, 2131},
    {9, 1558},  {10, 1556}, {11, 1554}, {12, 1562},
    {13, 2149}, {13, 2154}, {13, 2153}, {13, 2156}, {13, 2155}, {13, 2123},
    {14, 1570},
    {15, 2146}, {15, 2148}, {15, 2141}, {15, 2151}, {15, 2150}, {15, 2152},
    {16, 2133}, {16, 2125}, {16, 2136}, {16, 2135}, {16, 2137}, {16, 2134},
    {17, 2139}, {17, 2138}, {17, 2140}, {17, 2124}, {17, 2144}, {17, 2143},
    {18, 2086}, {19, 2087}, {20, 2088}, {21, 1154}, {22, 1153}, {23, 1156}, {24, 2188}, {25, 1152},
    {26, 2173}, {27, 2177}, {28, 2178}, {29, 2180}, {30, 2157}, {31, 2176}, {32, 2175}, {33, 2179},
    {34, 2170}, {35, 2167}, {36, 2172}, {37, 2171}, {38, 2168}, {39, 2169},
    {40, 2185}, {41, 1150}, {42, 2160}, {43, 2183}, {44, 2184}, {45, 2174},
    {46, 2194}, {47, 2195}, {48, 2196}, {49, 2197}, {50, 2198}, {51, 2199}, {52, 1149},
};
// Catches an entry lost or added by accident; a deliberate change of the table has to change this
// number as well.
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 78);

// entries owns the keywords and tree only points at them. The key is the buffer of the word itself
// and is compared byte by byte, so case matters and a word must not change while it is in the
// tree.
struct KeywordTable {
    KeyedTree tree;
    std::vector<std::unique_ptr<CppKeyword>> entries;
    KeywordTable() {
        tree.SetKeyOf([](const void* item) -> const void* { return static_cast<const CppKeyword*>(item)->word.GetStr(); });
        tree.SetCompare([](const void* a, const void* b) {
            return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
        });
    }
};

KeywordTable& Keywords() {
    static KeywordTable table;
    return table;
}

// The macro list, whether it differs from what is stored, and a name index that FindMacro brings
// up to date when it is asked.
struct MacroList {
    IndexedList list;
    bool changed = false;
    // The macros by name (the first of a name in list order), as of the
    // list's counts: an index kept beside the list.
    std::unordered_map<std::string, CppMacro*> byName;
    // The list's change and append counts at the time byName was last brought up to date.
    uint64_t indexedChanges = 0;
    uint64_t indexedAppends = 0;
};

MacroList& Macros() {
    static MacroList macros;
    return macros;
}

// A name comes from the text resources when textId is set, otherwise from name.
struct BuiltInMacro {
    const char* name;   // used when textId is 0
    long textId;
    uint8_t endsWithSemicolon;
};

constexpr BuiltInMacro kBuiltInMacros[] = {
    {nullptr, 1555, 0}, {nullptr, 1553, 0}, {nullptr, 1557, 0}, {"_IMPLEMENT_RUNTIMECLASS", 0, 0},
    {"_CLASSDEF", 0, 0}, {nullptr, 1550, 0}, {nullptr, 2084, 0}, {nullptr, 2085, 0},
    {nullptr, 1548, 1}, {nullptr, 1559, 1}, {nullptr, 1560, 1}, {nullptr, 1561, 1}, {nullptr, 1563, 1},
    {nullptr, 1564, 1}, {nullptr, 1566, 1}, {nullptr, 1567, 1}, {nullptr, 1568, 1},
};

const char kMacroGroup[] = "C++ Macros";

// The number in a key "Macro<n>" (any case, n decimal without a leading 0),
// or 0 when the key has another form.
long MacroKeyNumber(const String& key) {
    // The key needs "Macro" and one to ten digits: "Macro12" gives 12, while "Macro", "Macro012"
    // and "Macro1a" give 0. Since a valid number starts at 1, 0 is free to mean no macro key.
    const std::string& k = key.Std();
    if (k.size() < 6 || k.size() > 15 || !String(k.substr(0, 5)).EqualsIgnoreCase("Macro")) return 0;
    if (k[5] == '0') return 0;
    long n = 0;
    for (size_t i = 5; i < k.size(); ++i) {
        if (k[i] < '0' || k[i] > '9') return 0;
        n = n * 10 + (k[i] - '0');
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// CppMacro

CppMacro::CppMacro(const String& macroName, uint8_t flag)
    : name(macroName), endsWithSemicolon(flag), list_(&Macros().list) {
    // A macro enters the shared list by being constructed, which is why AddMacro and LearnMacro
    // only need to create one.
    list_->Append(this);
}

// Deleting a macro takes it out of the list, so callers need no separate removal. The search fails
// when the list has already unlinked it, and then nothing is left to do.
CppMacro::~CppMacro() {
    // Also reached from the list's own destructor, which unlinks first.
    if (list_->Seek(this)) list_->RemoveCurrent();
}

// ---------------------------------------------------------------------------
// Construction and characters

CppScanner::CppScanner(const char* text) : CppScanner(text, text ? std::strlen(text) : 0) {}

// The text is copied, so the caller's buffer may go away afterwards. Offsets are 32 bits wide,
// hence the limit on the length. A null text gives an empty input whatever the length says.
CppScanner::CppScanner(const char* text, size_t length) {
    if (length > 0xFFFFFFFFu) length = 0xFFFFFFFFu;
    if (text) window_.assign(text, length);
    windowLength_ = static_cast<uint32_t>(window_.size());
}

CppScanner::CppScanner(const StringI& text) : CppScanner(text.GetStr(), text.Length()) {}

// The first window is read at once. Later windows and long tokens are read from the same file, so
// it has to stay open as long as the scanner is used. A window size of 0 takes the default.
CppScanner::CppScanner(FILE* file, uint32_t windowSize) : file_(file), windowSize_(windowSize ? windowSize : WindowSize) {
    window_.resize(windowSize_);
    ReadWindowAt(0);
}

// The window is emptied before the seek, so a failed seek leaves a length of 0, which GetChar
// reports as the end of input.
void CppScanner::ReadWindowAt(uint32_t start) {
    windowStart_ = start;
    windowPos_ = 0;
    windowLength_ = 0;
    if (!file_ || SeekFile(file_, static_cast<long>(start), SEEK_SET) < 0) return;
    windowLength_ = static_cast<uint32_t>(LoadBytes(file_, window_.data(), windowSize_));
}

// This moves the file position but not the window. That does no harm to the scan, because
// ReadWindowAt seeks to an absolute offset before each read. out is cut to the bytes really read.
void CppScanner::ReadBytes(uint32_t from, uint32_t count, std::string& out) {
    out.resize(count);
    size_t n = 0;
    if (file_ && SeekFile(file_, static_cast<long>(from), SEEK_SET) >= 0) n = LoadBytes(file_, out.data(), count);
    out.resize(n);
}

int CppScanner::GetChar() {
    if (windowPos_ >= windowLength_) {
        // The next window; a read that brings nothing is the end of the input.
        if (!file_ || windowLength_ == 0) return currentChar_ = -1;
        ReadWindowAt(windowStart_ + windowLength_);
        if (windowLength_ == 0) return currentChar_ = -1;
    }
    // Going through unsigned char keeps bytes above 127 positive; otherwise a byte of 0xFF could
    // be taken for the -1 of the end.
    const unsigned char b = static_cast<unsigned char>(window_[windowPos_++]);
    if (b == '\n') ++lineCount_;
    return currentChar_ = b;
}

// At the front of a window the file is read again from one byte earlier, so the character put back
// becomes the first of the new window. At the start of the input nothing happens. The line count
// goes down again when the character is a line feed, undoing what GetChar added.
void CppScanner::UngetChar() {
    if (windowPos_ > 0) {
        --windowPos_;
    } else if (file_ && windowStart_ > 0) {
        ReadWindowAt(windowStart_ - 1);
        if (windowLength_ == 0) return;
    } else {
        return;
    }
    if (window_[windowPos_] == '\n' && lineCount_ > 0) --lineCount_;
}

// An offset right behind the window is accepted, and the next GetChar then loads the following
// window. The line count is not touched, so a caller that moves over line ends has to restore it.
// For a text in memory an offset outside it is ignored.
void CppScanner::SetPos(uint32_t offset) {
    if (offset >= windowStart_ && offset - windowStart_ <= windowLength_) {
        windowPos_ = offset - windowStart_;
    } else if (file_) {
        ReadWindowAt(offset);
    }
}

void CppScanner::CopyRange(uint32_t from, uint32_t to, StringI& text) {
    // For a text in memory the end is held to its length, since there is no file to read the rest
    // from.
    if (!file_ && to > windowLength_) to = windowLength_;
    if (to <= from) {
        text = "";
        return;
    }
    if (from >= windowStart_ && to - windowStart_ <= windowLength_) {
        AssignBytes(text, window_.data() + (from - windowStart_), to - from);
        return;
    }
    // A token that began in an earlier window: straight from the file, whole.
    std::string bytes;
    // Reading into a buffer of its own leaves the window and the scan position where they are.
    ReadBytes(from, to - from, bytes);
    AssignBytes(text, bytes.data(), bytes.size());
}

void CppScanner::CopyToken(StringI& text) { CopyRange(tokenStart_, GetPos(), text); }

// ---------------------------------------------------------------------------
// Tokens

int CppScanner::ScanRaw(StringI& text) {
    // Each token is the source from this mark to the position reached, so a branch has only to
    // stop at the right place and set the class. A character read too far goes back before the
    // copy.
    MarkTokenStart();
    int c = GetChar();
    int cls = TokOperator;
    if (c == -1) {
        text = "";
        return TokEnd;
    }
    if (IsWordStart(c)) {
        do c = GetChar();
        while (IsWordChar(c));
        StepBack(c);
        cls = TokWord;
    } else if (IsSpaceChar(c)) {
        do c = GetChar();
        while (IsSpaceChar(c));
        StepBack(c);
        cls = TokSpace;
    } else if (IsNumberStart(c)) {
        do c = GetChar();
        while (IsNumberChar(c));
        StepBack(c);
        cls = TokNumber;
    } else {
        switch (c) {
        case ';': cls = TokSemicolon; break;
        case '(': cls = TokLParen; break;
        case ')': cls = TokRParen; break;
        case '{': cls = TokLBrace; break;
        case '}': cls = TokRBrace; break;
        case '[': cls = TokLBracket; break;
        case ']': cls = TokRBracket; break;
        case '#': cls = TokHash; break;
        // These are taken one at a time, so "->" comes as '-' and '>', and ">>" as two tokens.
        case '&': case ',': case '*': case '.': case '-': case '<': case '>': cls = TokOperator; break;
        case '=':
        case ':': {
            // Only repeats of the same character join: "::" and "==" are one token each, while
            // "=&" is two.
            const int first = c;
            do c = GetChar();
            while (c == first);
            StepBack(c);
            cls = TokOperator;
            break;
        }
        case '/': {
            int d = GetChar();
            if (d == '*') {
                int prev = 0;
                for (;;) {
                    int e = GetChar();
                    if (e == -1 || (prev == '*' && e == '/')) break;
                    prev = e;
                }
                cls = TokComment;
            } else if (d == '/') {
                for (;;) {
                    int e = GetChar();
                    if (e == -1) break;
                    if (e == '\r' || e == '\n') {
                        // The line end is put back and becomes part of the following space token,
                        // so it is not in the comment's text.
                        UngetChar();
                        break;
                    }
                    if (e == '\\') {
                        // A backslash right before a line end continues the
                        // comment on the next line, whatever stands before it;
                        // when that line is a line comment of its own the
                        // comment is one to the compiler either way and ends
                        // here, as each line of a generated comment does.
                        const uint32_t lineEnd = GetPos();
                        // Position and line count are saved together, because the look at the next
                        // line reads past a line end and SetPos restores only the position.
                        const uint32_t lines = lineCount_;
                        int f = GetChar();
                        if (f == -1) break;
                        if (f != '\r' && f != '\n') {
                            StepBack(f);
                            continue;
                        }
                        if (f == '\r') {
                            int g = GetChar();
                            if (g != '\n') StepBack(g);
                        }
                        const uint32_t nextLine = GetPos();
                        const uint32_t linesThere = lineCount_;
                        int h = GetChar();
                        while (h == ' ' || h == '\t') h = GetChar();
                        // With "// a \" followed by "  // b" the first comment ends at its own
                        // line end and the second is scanned as a token of its own. With "b" on
                        // the second line, the comment goes on through it.
                        const bool ownComment = h == '/' && GetChar() == '/';
                        SetPos(ownComment ? lineEnd : nextLine);
                        lineCount_ = ownComment ? lines : linesThere;
                        if (ownComment) break;
                    }
                }
                CopyToken(text);
                // Only line comments are trimmed and compared with the markers. The comparison
                // takes the whole comment, so a marker with further text behind it is an ordinary
                // comment.
                TrimCString(text.GetStr());
                const MarkerTexts& markers = Markers();
                for (int i = 0; i < MarkerCount; ++i) {
                    if (markers.texts[i].IsEmpty() || std::strcmp(markers.texts[i].GetStr(), text.GetStr()) != 0) continue;
                    // RawUserEntryStart is internal to the scanner: ScanToken replaces it by a
                    // whole block and never passes it on.
                    if (i == kUserEntryMarker) return RawUserEntryStart;
                    if (i == kEndMarker) return TokEndMarker;
                    return TokMarker;
                }
                return TokComment;
            } else {
                StepBack(d);
                cls = TokOperator;
            }
            break;
        }
        case '\\': {
            // A backslash before a line end counts as space, so ScanSignificantToken passes over
            // it and a definition continued on the next line reads as one. Any other backslash is
            // an operator.
            int d = GetChar();
            if (d == '\r' || d == '\n') {
                int e = GetChar();
                if (e != '\r' && e != '\n') StepBack(e);
                cls = TokSpace;
            } else {
                StepBack(d);
                cls = TokOperator;
            }
            break;
        }
        case '\'':
        case '"': {
            // A character literal also stops at a line end or TAB; a string
            // literal only at its closing quote.
            const int quote = c;
            for (;;) {
                int e = GetChar();
                if (e == -1) break;
                // The character after a backslash is skipped unseen, so an escaped quote does not
                // close the literal and an escaped line end does not stop a character literal.
                if (e == '\\') {
                    if (GetChar() == -1) break;
                    continue;
                }
                if (e == quote) break;
                if (quote == '\'' && (e == '\r' || e == '\n' || e == '\t')) break;
            }
            cls = quote == '\'' ? TokChar : TokString;
            break;
        }
        default:
            // The first character is taken whatever it is, so a byte of no class still gives a
            // token and the scan moves on. Operator characters after it join: "!=" and "+=" are
            // one token.
            do c = GetChar();
            while (HasClass(c, ClassOperatorRun));
            StepBack(c);
            cls = TokOperator;
            break;
        }
    }
    CopyToken(text);
    return cls;
}

TokenClass CppScanner::ScanToken(StringI& text) {
    int cls = ScanRaw(text);
    if (cls != RawUserEntryStart) return static_cast<TokenClass>(cls);
    // A user entry block: the source up to its "// @@End". Nested blocks keep
    // their markers, so the text is the source as it stands.
    std::string collected;
    // Counts the open blocks. An inner end marker brings it from 2 to 1 and is collected as text;
    // the one that brings it to 0 ends the block and is left out.
    int depth = 1;
    StringI token;
    for (;;) {
        int inner = ScanRaw(token);
        // A block without its end marker yields everything up to the end of the input; the next
        // scan then returns TokEnd.
        if (inner == TokEnd) break;
        if (inner == RawUserEntryStart) {
            ++depth;
        } else if (inner == TokEndMarker && --depth == 0) {
            break;
        }
        collected.append(token.GetStr(), token.Length());
    }
    // Each raw scan marks a new token start, so after a block the token start lies at its end
    // marker, not where the block began.
    AssignBytes(text, collected.data(), collected.size());
    return TokUserEntry;
}

// Markers and user entry blocks are not skipped; a caller has to be ready for them.
TokenClass CppScanner::ScanSignificantToken(StringI& text) {
    for (;;) {
        TokenClass cls = ScanToken(text);
        if (cls != TokSpace && cls != TokComment) return cls;
    }
}

namespace {

// TokEnd stands for "not an opening bracket", which is how both callers test the result.
TokenClass CloserOf(TokenClass opener) {
    switch (opener) {
    case TokLParen: return TokRParen;
    case TokLBrace: return TokRBrace;
    case TokLBracket: return TokRBracket;
    default: return TokEnd;
    }
}

bool IsCloser(TokenClass cls) { return cls == TokRParen || cls == TokRBrace || cls == TokRBracket; }

}  // namespace

// Collects the source up to the closer that belongs to the current level. With ")" as closer, "a,
// f(b), c) d" gives "a, f(b), c": the first ")" only closes the "(" opened on the way. The closer
// itself is consumed but not part of the text. TokEnd as the result means it was not found, and
// the text is then all that was left.
TokenClass CppScanner::ScanBalanced(StringI& text, TokenClass closer) {
    const uint32_t start = GetPos();
    std::vector<TokenClass> awaited;   // closers of the brackets opened on the way
    StringI token;
    TokenClass cls;
    for (;;) {
        cls = ScanToken(token);
        if (cls == TokEnd) break;
        // The closer is tested only while no bracket is open, and before CloserOf. Inside a
        // bracket only the innermost awaited closer counts, and other closing brackets pass as
        // text.
        if (awaited.empty()) {
            if (cls == closer) break;
        } else if (cls == awaited.back()) {
            awaited.pop_back();
            continue;
        }
        TokenClass inner = CloserOf(cls);
        if (inner != TokEnd) awaited.push_back(inner);
    }
    CopyRange(start, tokenStart_, text);
    return cls;
}

// Scans the text with a '}' added behind it. The text is balanced when that very brace is the
// first closer met with no bracket open: "f(x)" finds it at offset 4, its length, while "a}" finds
// its own brace at 1 and fails. An open string or a last line comment swallows the added brace, so
// the scan reaches the end and the answer is false. Null counts as empty and is balanced.
bool IsBalancedText(const char* text) {
    if (!text) text = "";
    const size_t length = std::strlen(text);
    std::string copy(text, length);
    copy += '}';
    CppScanner scanner(copy.data(), copy.size());
    std::vector<TokenClass> awaited;
    StringI token;
    for (;;) {
        TokenClass cls = scanner.ScanToken(token);
        if (cls == TokEnd) return false;
        if (IsCloser(cls)) {
            if (awaited.empty()) return cls == TokRBrace && scanner.GetTokenStart() == length;
            if (cls != awaited.back()) return false;
            awaited.pop_back();
            continue;
        }
        TokenClass inner = CloserOf(cls);
        if (inner != TokEnd) awaited.push_back(inner);
    }
}

// ---------------------------------------------------------------------------
// Tables

bool CppScanner::IsWordStart(int c) { return HasClass(c, ClassWordStart); }
bool CppScanner::IsWordChar(int c) { return HasClass(c, ClassWord); }
bool CppScanner::IsNumberStart(int c) { return HasClass(c, ClassNumberStart); }
bool CppScanner::IsNumberChar(int c) { return HasClass(c, ClassNumber); }

// May be called again, for instance to load the texts anew: the marker texts are overwritten and
// the keyword table is rebuilt from nothing.
void CppScanner::InitTables() {
    MarkerTexts& markers = Markers();
    for (int i = 0; i < MarkerCount; ++i) markers.texts[i] = LoadResText(kMarkerTextIds[i]);

    KeywordTable& keywords = Keywords();
    // The tree goes first, as it holds plain pointers to the entries freed on the next line.
    keywords.tree.Clear();
    keywords.entries.clear();
    for (const KeywordSource& source : kKeywords) {
        auto entry = std::make_unique<CppKeyword>();
        entry->word = LoadResText(source.textId);
        entry->code = source.code;
        // The word has to be set before the insertion, because the tree finds the place of an
        // entry by it.
        keywords.tree.Insert(entry.get());
        keywords.entries.push_back(std::move(entry));
    }
}

// 0 means no keyword, which is why the codes in the table start at 1.
uint32_t CppScanner::LookupKeyword(const char* word) {
    if (!word) return 0;
    auto* entry = static_cast<const CppKeyword*>(Keywords().tree.Find(word));
    return entry ? entry->code : 0;
}

// The empty text is static so that the reference returned for an index out of range stays valid.
const StringI& CppScanner::GetMarkerText(int index) {
    static const StringI empty;
    return index >= 0 && index < MarkerCount ? Markers().texts[index] : empty;
}

// Looks the name up in the index after bringing that up to date. When changes and appends grew by
// the same amount, the list was only appended to and the new items are enough: from 10 and 8 to 12
// and 10 adds the last two. With 13 and 10 something else happened too, and the index is rebuilt.
// The index holds copies of the names, so a macro's name has to stay the same once listed.
CppMacro* CppScanner::FindMacro(const String& name) {
    MacroList& macros = Macros();
    const uint64_t changes = macros.list.GetChangeCount();
    const uint64_t appends = macros.list.GetAppendCount();
    if (changes - macros.indexedChanges != appends - macros.indexedAppends) {
        macros.byName.clear();
        // emplace leaves an existing entry alone, so of several macros with one name the first in
        // the list is found.
        for (CppMacro* macro : macros.list.Items<CppMacro>()) macros.byName.emplace(macro->name.Std(), macro);
    } else if (appends != macros.indexedAppends) {
        for (CppMacro* macro : macros.list.LastItems<CppMacro>(static_cast<int32_t>(appends - macros.indexedAppends)))
            if (macro) macros.byName.emplace(macro->name.Std(), macro);
    }
    macros.indexedChanges = changes;
    macros.indexedAppends = appends;
    const auto found = macros.byName.find(name.Std());
    return found == macros.byName.end() ? nullptr : found->second;
}

// A name already listed comes back as it is, with its own flag, and does not mark the list as
// changed. An empty name gives null.
CppMacro* CppScanner::AddMacro(const String& name, uint8_t endsWithSemicolon) {
    if (name.IsEmpty()) return nullptr;
    if (CppMacro* existing = FindMacro(name)) return existing;
    auto* macro = new CppMacro(name, endsWithSemicolon);
    Macros().changed = true;
    return macro;
}

// Unlike AddMacro, this leaves the changed flag alone: a learned macro is not stored, so there is
// nothing new to write.
CppMacro* CppScanner::LearnMacro(const String& name) {
    if (name.IsEmpty()) return nullptr;
    if (CppMacro* existing = FindMacro(name)) return existing;
    auto* macro = new CppMacro(name, 0);
    macro->learned = true;
    return macro;
}

void CppScanner::ForgetLearnedMacros() {
    // Collected first and deleted afterwards, because each delete unlinks the macro from the list
    // being walked.
    std::vector<CppMacro*> learned;
    for (CppMacro* macro : Macros().list.Items<CppMacro>())
        if (macro->learned) learned.push_back(macro);
    for (CppMacro* macro : learned) delete macro;
}

// Answers for macros that were added or read, not those taken on by LearnMacro.
CppMacro* CppScanner::FindConfiguredMacro(const String& name) {
    CppMacro* macro = FindMacro(name);
    return macro && !macro->learned ? macro : nullptr;
}

IndexedList& CppScanner::GetMacroList() { return Macros().list; }

bool CppScanner::AreMacrosChanged() { return Macros().changed; }

void CppScanner::DeleteMacros() {
    Macros().list.DeleteAll();
    // With the flag cleared, a WriteMacros that follows does nothing and the stored macros survive
    // the emptying of the list.
    Macros().changed = false;
}

// Takes in the stored macros, then the built-in ones. As AddMacro keeps the first of a name, a
// stored flag wins over the built-in one. The group that was set before is put back at the end.
void CppScanner::ReadMacros(Config& config) {
    const String oldGroup = config.GetGroup();
    config.SetGroup(kMacroGroup);
    const long count = config.ReadKey("Count").ToLong();
    // Only the keys present can hold macros, so a huge count costs nothing.
    std::map<long, String> values;
    const uint16_t keys = config.GetKeyCount();
    for (uint16_t i = 0; i < keys; ++i) {
        const long n = MacroKeyNumber(config.GetKeyName(i));
        // The first key with a number wins, and the map sorts by number, so the list follows the
        // numbering and not the order of the keys in the file.
        if (n >= 1 && n <= count && !values.count(n)) values.emplace(n, config.ReadKey(i));
    }
    for (const auto& [n, value] : values) {
        // "FOO,1" gives the name FOO with flag 1; a value without a comma is a name with flag 0.
        const uint16_t comma = value.Search(',');
        if (comma == String::NotFound) {
            AddMacro(value, 0);
        } else {
            AddMacro(value.Copy(0, comma), static_cast<uint8_t>(value.Copy(comma + 1).ToLong()));
        }
    }
    // Cleared between the two steps: what was just read needs no writing, but a built-in macro
    // missing from the configuration sets the flag again and is stored by the next WriteMacros.
    Macros().changed = false;
    for (const BuiltInMacro& builtIn : kBuiltInMacros) {
        const String name = builtIn.textId ? LoadResString(builtIn.textId) : String(builtIn.name);
        AddMacro(name, builtIn.endsWithSemicolon);
    }
    config.SetGroup(oldGroup);
}

void CppScanner::WriteMacros(Config& config) {
    MacroList& macros = Macros();
    if (!macros.changed) return;
    const String oldGroup = config.GetGroup();
    config.SetGroup(kMacroGroup);
    // Names an import guessed stay with this run: they are never stored.
    long count = 0;
    // Counted beforehand, so that Count agrees with the keys numbered from 1 without gaps below.
    // Keys with higher numbers from a longer list do no harm, since ReadMacros ignores those above
    // Count.
    for (CppMacro* macro : macros.list.Items<CppMacro>()) count += !macro->learned;
    config.WriteKey("Count", String(count));
    long n = 0;
    for (CppMacro* macro : macros.list.Items<CppMacro>()) {
        if (macro->learned) continue;
        String value = macro->name;
        value += ",";
        value += String(static_cast<long>(macro->endsWithSemicolon));
        config.WriteKey(String("Macro") + String(++n), value);
    }
    macros.changed = false;
    config.SetGroup(oldGroup);
}
