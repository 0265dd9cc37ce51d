// Every window the project dialogs open says what it is in its title bar.
#include <gtest/gtest.h>

#include "dialogs/project/generated_files_dialog.h"
#include "services/zub_app_services.h"
#include "tests/gui/gui_test_app.h"
#include "tests/support/test_support.h"

TEST(ProjectDialogTitleTest, TheGeneratedFilesDialogHasATitleOfItsOwn) {
    testsupport::TempDir dir;
    ZubAppServices services{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                            String((dir / "users.zub").string())};
    services.OpenTextLibraries();
    GeneratedFilesDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetText().Std(), "Generate files");
}
