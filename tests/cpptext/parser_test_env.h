// The text libraries beside the test program, loaded once for the whole run,
// and the scanner tables filled from them.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "foundation/stringi.h"

namespace parsertest {

// True when the three text libraries were found and loaded.
bool TextLibrariesLoaded();

struct Token {
    TokenClass cls;
    std::string text;
    bool operator==(const Token&) const = default;
};

void PrintTo(const Token& token, std::ostream* os);

// Every token up to and including TokEnd.
std::vector<Token> ScanAll(CppScanner& scanner);
std::vector<Token> ScanText(const std::string& text);

}  // namespace parsertest
