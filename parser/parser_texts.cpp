/*
 * Keeps one table of parser words that starts with built-in fallbacks; InitParserTexts overwrites
 * it with loaded texts, and ParserText reads it by id.
 */
#include "parser/parser_texts.h"

#include <array>

#include "foundation/stringi.h"
#include "services/text_loader.h"

namespace {

struct TextSource {
    long number;
    const char* fallback;
};

// Rows stand in ParserTextId order, since the id is the index: TextUnnamed is 1, so row 1 holds
// number 1132.
constexpr TextSource Sources[ParserTextCount] = {
    {1550, "DECLARE_MESSAGE_MAP"},
    {1132, "Unnamed"},
    {1551, "BEGIN_MESSAGE_MAP"},
    {1552, "END_MESSAGE_MAP"},
    {1548, "DECLARE_RESPONSE_TABLE"},
    {1547, "DEFINE_RESPONSE_TABLE"},
    {1549, "END_RESPONSE_TABLE"},
    {1558, "IMPLEMENT_DYNCREATE"},
    {1556, "IMPLEMENT_DYNAMIC"},
    {1554, "IMPLEMENT_SERIAL"},
    {1562, "IMPLEMENT_STREAMER"},
    {1565, "IMPLEMENT_STREAMABLE_CTOR"},
    {1570, "IMPLEMENT_STREAMABLE_FROM_BASE"},
    {1569, "IMPLEMENT_STREAMABLE"},
    {1571, "IMPLEMENT_ABSTRACT_STREAMABLE"},
    {1573, "IMPLEMENT_CASTABLE"},
    {1592, "// @@Includes"},
    {1593, "// @@Forwards"},
    {1660, "// @@POETForwards"},
    {1594, "// @@DatatypeInclude"},
    {2084, "DECLARE_DISPATCH_MAP"},
    {2087, "BEGIN_DISPATCH_MAP"},
    {2088, "END_DISPATCH_MAP"},
    {1595, "// @@ZUB generated"},
};

// Filled on the first call, so even a caller during static initialization finds the fallbacks.
std::array<std::string, ParserTextCount>& Texts() {
    static std::array<std::string, ParserTextCount> texts = [] {
        std::array<std::string, ParserTextCount> t;
        for (int i = 0; i < ParserTextCount; ++i) t[i] = Sources[i].fallback;
        return t;
    }();
    return texts;
}

}  // namespace

void InitParserTexts() {
    auto& texts = Texts();
    for (int i = 0; i < ParserTextCount; ++i) {
        const StringI loaded = LoadResText(Sources[i].number);
        // Assigned in place: references from ParserText see the new text, but a c_str() pointer
        // kept across a reload may dangle.
        texts[i] = loaded.IsEmpty() ? Sources[i].fallback : loaded.GetStr();
    }
}

const std::string& ParserText(ParserTextId id) {
    // An id out of range, such as -1 or ParserTextCount, yields entry 0.
    return Texts()[id >= 0 && id < ParserTextCount ? id : 0];
}
