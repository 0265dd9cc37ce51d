/*
 * Loads three resource libraries before the first test, fills the scanner tables from them, and
 * gives the tests helpers that turn text into a token list. A static initializer registers the
 * environment, so GoogleTest calls SetUp ahead of the tests and TearDown after them. The load
 * result stays in a static flag that tests read through TextLibrariesLoaded.
 */
#include "tests/cpptext/parser_test_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace parsertest {

namespace {

class TextLibraries : public ::testing::Environment {
public:
    void SetUp() override {
        first_ = std::make_unique<ResMgr>("zubres.dll");
        second_ = std::make_unique<ResMgr>("zubres1.dll");
        third_ = std::make_unique<ResMgr>("zubres2.dll");
        loaded_ = first_->IsLoaded() && second_->IsLoaded() && third_->IsLoaded();
        SetTextLibraries(first_.get(), second_.get(), third_.get());
        if (loaded_) CppScanner::InitTables();
    }
    void TearDown() override {
        // Drops the registered pointers while the ResMgr objects still exist, so none dangles
        // after the resets.
        SetTextLibraries(nullptr, nullptr, nullptr);
        first_.reset();
        second_.reset();
        third_.reset();
    }
    static bool loaded_;

private:
    std::unique_ptr<ResMgr> first_, second_, third_;
};

bool TextLibraries::loaded_ = false;

// GoogleTest takes ownership of the environment and deletes it, so nothing here does.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new TextLibraries);

}  // namespace

bool TextLibrariesLoaded() { return TextLibraries::loaded_; }

std::vector<Token> ScanAll(CppScanner& scanner) {
    std::vector<Token> tokens;
    StringI text;
    for (;;) {
        TokenClass cls = scanner.ScanToken(text);
        tokens.push_back({cls, text.GetStr()});
        if (cls == TokEnd) return tokens;
    }
}

std::vector<Token> ScanText(const std::string& text) {
    CppScanner scanner(text.data(), text.size());
    return ScanAll(scanner);
}

void PrintTo(const Token& token, std::ostream* os) { *os << "{" << token.cls << ", \"" << token.text << "\"}"; }

}  // namespace parsertest
