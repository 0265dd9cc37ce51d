// The layouts that hold editor controls load the editor's texts: the three
// text libraries are open for the whole test program.
#include <gtest/gtest.h>

#include <memory>

#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

class LayoutTextLibraries : public ::testing::Environment {
public:
    void SetUp() override {
        first_ = std::make_unique<ResMgr>("zubres.dll");
        second_ = std::make_unique<ResMgr>("zubres1.dll");
        third_ = std::make_unique<ResMgr>("zubres2.dll");
        SetTextLibraries(first_.get(), second_.get(), third_.get());
    }
    void TearDown() override { SetTextLibraries(nullptr, nullptr, nullptr); }

private:
    std::unique_ptr<ResMgr> first_, second_, third_;
};

[[maybe_unused]] ::testing::Environment* const layoutTextEnvironment =
    ::testing::AddGlobalTestEnvironment(new LayoutTextLibraries);

}  // namespace
