/*
 * Loads the text libraries once before the first test, installs them for the engine and takes them
 * away after the last. Registration happens during static initialisation, so no test has to ask
 * for it. Lines is a separate helper that copies a document's lines.
 */
#include "tests/editor/engine/engine_test_env.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace enginetest {

namespace {

// The engine reads its key names, delimiters and messages from the text
// libraries built beside the test program.
class EngineTextLibraries : public ::testing::Environment {
public:
    void SetUp() override {
        first_ = std::make_unique<ResMgr>("zubres.dll");
        second_ = std::make_unique<ResMgr>("zubres1.dll");
        third_ = std::make_unique<ResMgr>("zubres2.dll");
        ASSERT_TRUE(first_->IsLoaded() && third_->IsLoaded()) << "text libraries missing";
        SetTextLibraries(first_.get(), second_.get(), third_.get());
    }
    void TearDown() override {
        // The installed pointers are cleared first; otherwise they would dangle once the managers
        // are destroyed.
        SetTextLibraries(nullptr, nullptr, nullptr);
        first_.reset();
        second_.reset();
        third_.reset();
    }

private:
    std::unique_ptr<ResMgr> first_, second_, third_;
};

// GoogleTest takes ownership of the environment and deletes it. The variable exists just to run
// the registration.
[[maybe_unused]] ::testing::Environment* const engineEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineTextLibraries);

}  // namespace

std::vector<std::string> Lines(SourceDocument& document) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < document.GetLineCount(); ++i)
        lines.emplace_back(document.GetLine(i)->text.Text());
    return lines;
}

}  // namespace enginetest
