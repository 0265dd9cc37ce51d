// Compiles the input's first part as an editor regular expression and searches
// the rest with it forwards and backwards, with and without case: every
// search ends, a match lies within the text, and a match found forwards is
// found again when the search starts at its start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/engine/reg_exp.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t patternLength = std::min<size_t>(data[0], size - 1);
    const std::string_view pattern(reinterpret_cast<const char*>(data + 1), patternLength);
    const std::string text(reinterpret_cast<const char*>(data + 1 + patternLength), size - 1 - patternLength);
    const int32_t length = static_cast<int32_t>(text.size());

    RegExp re;
    const int compiled = re.Compile(pattern);
    Check(compiled == RegExp::Compiled || compiled == RegExp::OutOfMemory || compiled == RegExp::SyntaxError);
    if (compiled != RegExp::Compiled) {
        Check(re.Search(text, false) == RegExp::NoMatch);
        return 0;
    }
    for (const bool ignoreCase : {false, true}) {
        const int result = re.Search(text, ignoreCase);
        Check(result == RegExp::Found || result == RegExp::NoMatch);
        if (result == RegExp::Found) {
            const RegexRegister whole = re.GetRegister(0);
            Check(whole.start >= 0 && whole.length >= 0 && whole.start + whole.length <= length);
            for (size_t g = 1; g <= re.GetGroupCount(); ++g) {
                const RegexRegister r = re.GetRegister(g);
                Check(r.start >= 0 && r.length >= 0 && r.start + r.length <= length);
            }
            Check(re.Search(text.data(), length, ignoreCase, whole.start) == RegExp::Found);
            Check(re.GetRegister(0) == whole);
        }
        const int back = re.SearchBackward(text.data(), length, ignoreCase, 0, length);
        Check(back == result);
        if (back == RegExp::Found) {
            const RegexRegister last = re.GetRegister(0);
            Check(last.start >= 0 && last.length >= 0 && last.start + last.length <= length);
        }
    }
    return 0;
}
