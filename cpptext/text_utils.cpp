/*
 * Text helpers for names and snippets of C++ code: replacing and finding words, numbering names,
 * recognizing type declarations and rewriting template parameter lists. Searching and both replace
 * functions share one word-boundary search, and a replacement is built in a separate string before
 * the target is touched. The template functions find their split points in a copy whose comments
 * and literals are blanked at unchanged length, then cut the original text at those offsets.
 * Nothing is kept between calls.
 */
#include "cpptext/text_utils.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ASCII only and independent of the locale: a byte above 127 counts as a word boundary.
bool IsWordByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Looks at the two neighbours of the match, not at the match itself; the start and the end of the
// text count as boundaries.
bool IsWholeWordAt(std::string_view text, size_t pos, size_t length) {
    if (pos > 0 && IsWordByte(text[pos - 1])) return false;
    const size_t end = pos + length;
    return end >= text.size() || !IsWordByte(text[end]);
}

// The next occurrence of find at or after pos that passes the word test, or npos.
size_t FindFrom(std::string_view text, std::string_view find, size_t pos, bool wholeWords) {
    while ((pos = text.find(find, pos)) != std::string_view::npos) {
        if (!wholeWords || IsWholeWordAt(text, pos, find.size())) return pos;
        // Goes on one byte later, not after the rejected match, because a good one may overlap it:
        // "x x" in "ax x x" fails at 1 and is found at 3.
        ++pos;
    }
    return pos;
}

// The text with every occurrence replaced; false when there was none.
bool Replace(std::string_view text, const char* find, const char* replacement, bool wholeWords, std::string& out) {
    if (!find || !*find) return false;
    const std::string_view f(find);
    const std::string_view r(replacement ? replacement : "");
    size_t copied = 0;
    size_t pos = FindFrom(text, f, 0, wholeWords);
    if (pos == std::string_view::npos) return false;
    // Cleared only after a first match, so out is untouched when the function returns false.
    out.clear();
    while (pos != std::string_view::npos) {
        out.append(text.substr(copied, pos - copied));
        out.append(r);
        copied = pos + f.size();
        // The search resumes behind the match in the source text. Inserted text is not searched
        // again, so replacing "a" by "aa" ends.
        pos = FindFrom(text, f, copied, wholeWords);
    }
    out.append(text.substr(copied));
    return true;
}

}  // namespace

bool ReplaceInString(StringI& text, const char* find, const char* replacement, bool wholeWords) {
    std::string result;
    if (!Replace(text.GetStr(), find, replacement, wholeWords, result)) return false;
    text = result.c_str();
    return true;
}

bool ReplaceInBuffer(char* buffer, size_t bufferSize, const char* find, const char* replacement, bool wholeWords) {
    if (!buffer || bufferSize == 0) return false;
    // A buffer that already equals the replacement is left alone and reported as unchanged.
    if (replacement && (buffer == replacement || std::strcmp(buffer, replacement) == 0)) return false;
    std::string result;
    if (!Replace(buffer, find, replacement, wholeWords, result)) return false;
    // All or nothing: a result that does not fit with its NUL leaves the buffer as it was. With a
    // size of 8, seven characters fit and eight are refused.
    if (result.size() + 1 > bufferSize) return false;
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return true;
}

// Null compares like an empty text. Capitals are folded to small letters, so '_' sorts before the
// letters; the unsigned bytes put values above 127 after ASCII.
int CompareAsciiNoCase(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (;; ++a, ++b) {
        auto ca = static_cast<unsigned char>(*a);
        auto cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

// Returns the byte offset of the first match; -1 stands for no match as well as for a null text or
// an empty word.
long FindWord(const char* text, const char* word, bool wholeWords) {
    if (!text || !word || !*word) return -1;
    const size_t pos = FindFrom(text, word, 0, wholeWords);
    return pos == std::string_view::npos ? -1 : static_cast<long>(pos);
}

// Counts up the number behind the last '_': "Item_9" becomes "Item_10", and "Item", which has
// none, becomes "Item_1".
void IncrementNameSuffix(StringI& name) {
    std::string base(name.GetStr());
    int64_t number = 0;
    const size_t underscore = base.rfind('_');
    if (underscore != std::string::npos) {
        // The integer value of what follows (its leading sign and digits).
        const char* p = base.c_str() + underscore + 1;
        // The digit loop stops once the number reaches 10^17, so the value stays below 10^18 and
        // neither the last multiplication nor the + 1 below can overflow.
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        while (*p >= '0' && *p <= '9' && number < 100000000000000000) number = number * 10 + (*p++ - '0');
        if (negative) number = -number;
        base.resize(underscore);
    }
    const std::string suffix = "_" + std::to_string(number + 1);
    // When the name gets too long the base is cut, not the suffix, so the new number survives
    // whole; the 1 is kept free for a closing NUL.
    const size_t keep = NameFieldSize - 1 - suffix.size();
    if (base.size() > keep) base.resize(keep);
    name = (base + suffix).c_str();
}

// With the base "Item", the names "Item" and "Item_12" pass, while "Items", "Item_" and "Item_x"
// do not. The size test demands at least one character after the '_', since all_of would accept an
// empty range.
bool IsBaseOrSuffixedName(const std::string& name, const std::string& base) {
    if (name.compare(0, base.size(), base) != 0) return false;
    if (name.size() == base.size()) return true;
    if (name.size() < base.size() + 2 || name[base.size()] != '_') return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(base.size()) + 1, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void StrAppendLimited(char* buffer, const char* text, size_t bufferSize) {
    if (!buffer || !text || bufferSize == 0) return;
    // The length is searched within bufferSize only, so a buffer without a NUL is not read past
    // its end; it gets one in its last byte instead.
    const size_t length = strnlen(buffer, bufferSize);
    if (length >= bufferSize) {
        buffer[bufferSize - 1] = '\0';
        return;
    }
    // Room for the NUL is set aside first; text beyond the room is cut without notice.
    const size_t room = bufferSize - 1 - length;
    const size_t n = strnlen(text, room);
    std::memcpy(buffer + length, text, n);
    buffer[length + n] = '\0';
}

// Decides from the first tokens which form of declaration the text has, then compares the name
// found at that form's place. For typedefs and using declarations the name stands last, so those
// are read from the end of the full text.
bool DeclaresTypeName(const char* textChars, const char* wordChars) {
    const std::string text = textChars ? textChars : "";
    const std::string word = wordChars ? wordChars : "";
    // 'enum class E': the class key names no type.
    if (word.empty() || word == "class" || word == "struct" || word == "union" || word == "enum") return false;
    std::vector<std::string> words;
    // Six tokens cover the longest pattern tested below, "ALIGNED ( struct ) Name {". Any other
    // character becomes a token of its own, so "::" arrives as two ":" tokens.
    for (size_t at = 0; at < text.size() && words.size() < 6;) {
        if (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_') {
            size_t end = at;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
            words.push_back(text.substr(at, end - at));
            at = end;
        } else if (std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        } else {
            words.push_back(text.substr(at, 1));
            ++at;
        }
    }
    if (words.size() >= 3 && words[0] == "using" && words[1] == word && words[2] == "=") return true;
    // Two ':' tokens after the name mean a scope: 'struct X : B' declares X, but 'struct X::Y'
    // does not.
    auto classKey = [](const std::string& key) { return key == "struct" || key == "class" || key == "union"; };
    // 'struct X {', 'struct X : B', 'struct X;' declare X; 'struct X* p;'
    // names a type declared out of the class.
    if (words.size() >= 2 && classKey(words[0]) && words[1] == word)
        return words.size() == 2 || words[2] == "{" || words[2] == ";" || words[2] == "final" ||
               (words[2] == ":" && (words.size() < 4 || words[3] != ":"));
    // 'ALIGNED(struct) Name {': a macro given the class key.
    if (words.size() >= 6 && words[1] == "(" && classKey(words[2]) && words[3] == ")" && words[4] == word &&
        (words[5] == "{" || words[5] == ":"))
        return true;
    if (words.size() >= 2 && words[0] == "enum") {
        const auto isWord = [](const std::string& w) {
            return std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_';
        };
        size_t first = 1;
        if (words.size() >= 3 && (words[1] == "class" || words[1] == "struct")) first = 2;
        size_t end = first;
        while (end < words.size() && isWord(words[end])) ++end;
        // An enumeration without a name, 'enum {', has no word here and declares none.
        if (end == first) return false;
        // 'enum EXPORT_WORD Name {': the last word before the body or the
        // underlying type names the enumeration.
        if (end < words.size() && (words[end] == "{" || words[end] == ":")) return words[end - 1] == word;
        return words[first] == word;
    }
    // The last word of the declaration, before its ';'.
    auto lastWordIs = [&](size_t& start) {
        // Skips the closing ';' and white space, then walks back over the word. start is left at
        // its first character, which the using branch needs to look at what stands in front.
        const size_t end = text.find_last_not_of(" \t\r\n;");
        if (end == std::string::npos) return false;
        start = end;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_')) --start;
        return text.compare(start, end + 1 - start, word) == 0 && end + 1 - start == word.size();
    };
    size_t start = 0;
    if (!words.empty() && words[0] == "typedef") return lastWordIs(start);
    if (words.size() >= 2 && words[0] == "using" && words[1] != "namespace" && text.find('=') == std::string::npos &&
        lastWordIs(start)) {
        // 'using B::W;', 'using typename B<T>::W;': W after the scope.
        size_t before = start;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
        // A using declaration needs "::" directly before its last word, blanks aside.
        if (before < 2 || text.compare(before - 2, 2, "::") != 0) return false;
        before -= 2;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
        // 'using B::B;' and 'using B<T>::B;' name the base's constructors.
        if (before > 0 && text[before - 1] == '>') {
            // Walks back over the template arguments to the matching '<'. For 'B<A<int>>' the
            // depth runs 1, 2, 1, 0 and the walk stops at the '<' behind B.
            int depth = 0;
            do {
                --before;
                if (text[before] == '>') ++depth;
                else if (text[before] == '<') --depth;
            } while (before > 0 && depth > 0);
            while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
        }
        size_t scope = before;
        while (scope > 0 && (std::isalnum(static_cast<unsigned char>(text[scope - 1])) || text[scope - 1] == '_')) --scope;
        // The scope is compared by text and length: 'using B::W;' has the scope B and declares W,
        // whereas 'using B::B;' repeats the word and does not.
        return text.compare(scope, before - scope, word) != 0 || before - scope != word.size();
    }
    return false;
}

// Blanks comments and the insides of literals but keeps the length, the quotes and the line feeds.
// An offset found in the result is therefore valid in the original text, and the template
// functions rely on that.
std::string BlankedComments(const std::string& text) {
    std::string code = text;
    for (size_t at = 0; at < code.size();) {
        const char c = code[at];
        const char next = at + 1 < code.size() ? code[at + 1] : '\0';
        size_t end = at;
        if (c == '/' && next == '*') {
            const size_t close = code.find("*/", at + 2);
            end = close == std::string::npos ? code.size() : close + 2;
        } else if (c == '/' && next == '/') {
            end = code.find('\n', at);
            if (end == std::string::npos) end = code.size();
        } else if (c == '"' || c == '\'') {
            // A digit separator ('1'000') opens no literal.
            size_t word = at;
            while (word > 0 && (std::isalnum(static_cast<unsigned char>(code[word - 1])) || code[word - 1] == '_')) --word;
            // Only a word that begins with a digit makes the quote a separator. The prefixes in
            // L'a' and u8'a' begin with a letter, so these are still read as literals.
            if (c == '\'' && word < at && std::isdigit(static_cast<unsigned char>(code[word]))) {
                ++at;
                continue;
            }
            end = at + 1;
            while (end < code.size() && code[end] != c && code[end] != '\n') end += code[end] == '\\' ? 2 : 1;
            // An escape steps over two bytes, so a backslash at the very end of the text can carry
            // end past it.
            end = std::min(end, code.size());
            for (size_t inside = at + 1; inside < end; ++inside) code[inside] = ' ';
            at = end + 1;
            continue;
        } else {
            ++at;
            continue;
        }
        for (size_t inside = at; inside < end; ++inside)
            if (code[inside] != '\n') code[inside] = ' ';
        at = end;
    }
    return code;
}

namespace {

// One parameter of a template parameter list: its text runs from begin to
// end (the ',' after it or the end), its default from the '=' at
// defaultAt (npos without one).
struct TemplateParameterSpan {
    size_t begin, end, defaultAt;
};

// Split where the code says so: a comma, '=' or bracket inside a comment or
// a literal counts for nothing.
std::vector<TemplateParameterSpan> SplitTemplateParameters(const std::string& text) {
    const std::string parameters = BlankedComments(text);
    std::vector<TemplateParameterSpan> spans;
    TemplateParameterSpan current{0, 0, std::string::npos};
    int depth = 0;        // brackets of every kind
    int parentheses = 0;  // '(', '[' and '{' only: inside them '<' and '>' compare
    char lastSeen = '\0';  // the last character other than a blank
    for (size_t at = 0; at < parameters.size(); ++at) {
        const char c = parameters[at];
        const char next = at + 1 < parameters.size() ? parameters[at + 1] : '\0';
        // The '>' of "->" closes no template bracket.
        const bool previousArrow = at > 0 && parameters[at - 1] == '-';
        const char before = lastSeen;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') lastSeen = c;
        if (c == '<' && before == ')') {
            // 'sizeof(T) < sizeof(U)': after ')' a '<' compares.
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
            ++parentheses;
        } else if ((c == ')' || c == ']' || c == '}') && parentheses > 0) {
            --depth;
            --parentheses;
        } else if (parentheses == 0 && c == '<' && next != '=' && next != '<') {
            ++depth;
        } else if (parentheses == 0 && c == '>' && next != '=' && !previousArrow && depth > 0) {
            // Takes one level per '>': in 'class T = A<B<int>>, int N' the depth goes 2, 1, 0, so
            // the comma after it splits the list.
            --depth;
        } else if ((c == '<' || c == '>') && (next == '=' || next == c)) {
            // '<=', '>=', '<<' and '>>=' are operators; '>>' closes two.
            if (c == '>' && next == '>' && parentheses == 0 &&
                !(at + 2 < parameters.size() && parameters[at + 2] == '='))
                depth = depth > 1 ? depth - 2 : 0;
            // Passes over the second character as well, so that the '=' of '<=' is not taken for
            // the start of a default.
            ++at;
        } else if (depth == 0 && c == ',') {
            current.end = at;
            spans.push_back(current);
            // The next parameter starts behind the comma. Its begin is thus above 0, and the
            // callers use this to tell where a comma must be put back.
            current = {at + 1, 0, std::string::npos};
        } else if (depth == 0 && c == '=' && current.defaultAt == std::string::npos) {
            // The first '=' outside brackets counts; later ones, as in 'bool B = X == Y', belong
            // to the default.
            current.defaultAt = at;
        }
    }
    // The last parameter has no comma behind it and is added here, so an empty list still gives
    // one empty span.
    current.end = parameters.size();
    spans.push_back(current);
    return spans;
}

// These words can end a type but cannot be a parameter's name, so 'unsigned int' is seen as
// unnamed although it has two words.
bool IsTypeKeyword(const std::string& word) {
    static const char* const keywords[] = {"bool",  "char",  "short", "int",    "long",     "unsigned", "signed",
                                           "float", "double", "void", "auto",   "wchar_t",  "char8_t",  "char16_t",
                                           "char32_t", "class", "typename", "struct"};
    for (const char* keyword : keywords)
        if (word == keyword) return true;
    return false;
}

}  // namespace

// Rebuilds the list from the part of each parameter before its '=', dropping the blanks that stood
// there: 'class T = int, int N = 3' becomes 'class T, int N'.
std::string WithoutDefaults(const std::string& parameters) {
    std::string result;
    for (const TemplateParameterSpan& span : SplitTemplateParameters(parameters)) {
        if (span.begin > 0) result += ',';
        size_t end = span.defaultAt == std::string::npos ? span.end : span.defaultAt;
        if (span.defaultAt != std::string::npos)
            while (end > span.begin && (parameters[end - 1] == ' ' || parameters[end - 1] == '\t')) --end;
        result += parameters.substr(span.begin, end - span.begin);
    }
    return result;
}

// Gives a name to parameters that lack one and leaves named ones and defaults as they are: 'class,
// int N, bool = true' becomes 'class unnamed_1, int N, bool unnamed_3 = true'.
std::string NameTemplateParameters(const std::string& parameters) {
    std::string result;
    int index = 0;
    const std::string blanked = BlankedComments(parameters);
    for (const TemplateParameterSpan& span : SplitTemplateParameters(parameters)) {
        // Counts named parameters too, so the number is the position in the list and two inserted
        // names cannot be equal.
        ++index;
        if (span.begin > 0) result += ',';
        const size_t end = span.defaultAt == std::string::npos ? span.end : span.defaultAt;
        std::string head = parameters.substr(span.begin, end - span.begin);
        const std::string rest = parameters.substr(end, span.end - end);
        // The head read without its comments, the name put into the text.
        const std::string code = blanked.substr(span.begin, end - span.begin);
        // A parenthesized declarator without a name ('void (C::*) () const',
        // parameters or a bound after it): the name goes after its '*' or '&'.
        const size_t open = code.find('(');
        // A '<' before the '(' means the parenthesis may lie inside template arguments, so the
        // declarator test is skipped; npos, for no '<', is larger than any offset.
        if (open != std::string::npos && code.find('<') > open) {
            const size_t close = code.find(')', open);
            const size_t inner = close == std::string::npos ? std::string::npos
                                                             : code.find_last_not_of(" \t\r\n", close - 1);
            const size_t after = close == std::string::npos ? std::string::npos
                                                             : code.find_first_not_of(" \t\r\n", close + 1);
            if (inner != std::string::npos && inner > open && (code[inner] == '*' || code[inner] == '&') &&
                after != std::string::npos && (code[after] == '(' || code[after] == '[')) {
                // 'void (*)(int)' turns into 'void (* unnamed_1)(int)'. With 'void (*F)(int)' the
                // last character inside the parentheses is F, so this place is not reached.
                result += head.substr(0, inner + 1) + " unnamed_" + std::to_string(index) + head.substr(inner + 1) + rest;
                continue;
            }
        }
        // The last word, and what stands before it.
        const size_t last = code.find_last_not_of(" \t\r\n");
        const size_t wordEnd = last == std::string::npos ? 0 : last + 1;
        size_t wordStart = wordEnd;
        // Collects the word that ends the head; it stays empty when the head ends in another
        // character, as in 'T*'.
        while (wordStart > 0 && (std::isalnum(static_cast<unsigned char>(code[wordStart - 1])) || code[wordStart - 1] == '_'))
            --wordStart;
        const std::string word = code.substr(wordStart, wordEnd - wordStart);
        // npos here means that the word stands alone, as in 'size_t', and is then the type and not
        // a name.
        const size_t before = wordStart == 0 ? std::string::npos : code.find_last_not_of(" \t\r\n", wordStart - 1);
        // A word behind "::" is still part of the type: 'std::size_t' has no name, while in
        // 'std::size_t N' the last word N follows a blank and a letter.
        const bool afterScope = before != std::string::npos && before > 0 && code.compare(before - 1, 2, "::") == 0;
        const bool afterPack = before != std::string::npos && before >= 2 && code.compare(before - 2, 3, "...") == 0;
        // Decides the heads that end without a word: after '*', '&', '>' or '.' a name is missing,
        // after ')' the text is left alone.
        const char lastChar = last == std::string::npos ? '\0' : code[last];
        // Named: a word after the type ('bool B', 'class... Ts', 'char...Cs').
        // Unnamed: a type alone ('bool', 'class', 'std::size_t', 'T*',
        // 'class...'); a macro's call is left as it is.
        const bool unnamed =
            (!word.empty() && !afterPack && (before == std::string::npos || afterScope || IsTypeKeyword(word))) ||
            (word.empty() && (lastChar == '*' || lastChar == '&' || lastChar == '>' || lastChar == '.'));
        // The name goes after the code, before a comment that ends the head.
        if (unnamed && last != std::string::npos) {
            head = head.substr(0, wordEnd) + " unnamed_" + std::to_string(index) +
                   head.substr(wordEnd);
        }
        result += head + rest;
    }
    return result;
}

// At least one capital is required, and besides capitals only digits and '_' may occur: "MY_API2"
// passes, "_1", "Api" and the empty word do not.
bool IsCapitalsWord(const std::string& word) {
    bool capital = false;
    for (const char c : word) {
        if (c >= 'A' && c <= 'Z') capital = true;
        else if (!(c >= '0' && c <= '9') && c != '_') return false;
    }
    return capital;
}
