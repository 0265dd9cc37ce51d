// "OK with a change leaves the object base modified", over every dialog that
// registered a row.
#include <gtest/gtest.h>

#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

class ModifiedFlagTest : public ModelDialogTest, public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedFlagTest, OkWithAChangeLeavesTheObjectBaseModified) {
    base->SetModified(false);
    GetParam().run(*this);
    Pump();
    EXPECT_TRUE(base->IsModified());
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModifiedFlagTest);
INSTANTIATE_TEST_SUITE_P(AllDialogs, ModifiedFlagTest, ::testing::ValuesIn(ModifiedCases()),
                         [](const ::testing::TestParamInfo<ModifiedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dialogtest
