/*
 * Checks the dialog layouts: classes whose members pick up their controls from a dialog resource
 * while the dialog is constructed. Two small layouts over test resources show the lookup, the
 * order of destruction and who shows the dialog. Other tests hold the index of layout classes
 * against fixed counts and against the resources compiled in. The last ones build real dialogs and
 * render them to image files.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "gui/dialog_base.h"
#include "gui/dialog_layout.h"
#include "gui/message_dialog_window.h"
#include "gui/modeless_dialog.h"
#include "gui/object_list_box.h"
#include "gui/progress_dialog.h"
#include "gui_test_app.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/fixed.h"
#include "platform/gui/listbox.h"
#include "platform/tools/resmgr.h"

namespace {

// Where destructors write their names; null switches the recording off. It points to a local
// vector of a test, which must set it back to null before that vector dies.
std::vector<std::string>* g_destroyed = nullptr;

// A control that notes its destruction.
template <class Control>
class Noted : public Control {
public:
    // Only the pointer to the name is kept and it is read in the destructor, so the name must
    // outlive the control; the callers pass string literals.
    Noted(Window* parent, const ResId& id, const char* name) : Control(parent, id), name_(name) {}
    ~Noted() override {
        if (g_destroyed) g_destroyed->push_back(name_);
    }

private:
    const char* name_;
};

// A modal layout in the program's pattern, over a test resource.
class SampleDialogLayout : public DialogBase {
public:
    static constexpr uint16_t ResourceId = 9981;
    // Ids count per kind of control: the button, the group box and the text all use id 1 and are
    // told apart by their type. The members are built before the body runs, so FinishDialogLayout
    // finds all controls in place.
    SampleDialogLayout(Window* parent, const ResId& resId, bool freeResource)
        : DialogBase(parent, resId),
          okButton1(this, ResId(1), "OKButton 1"),
          groupBox1(this, ResId(1), "GroupBox 1"),
          fixedText1(this, ResId(1), "FixedText 1"),
          objectListBox7(this, ResId(7)),
          objectComboBox8(this, ResId(8)) {
        FinishDialogLayout(*this, ResourceId, freeResource);
    }
    // A destructor's body runs before the members are destroyed, so "dialog" is noted ahead of its
    // controls.
    ~SampleDialogLayout() override {
        if (g_destroyed) g_destroyed->push_back("dialog");
    }

    // The order of these declarations sets the order of construction and, reversed, of
    // destruction; moving a member changes the list the test expects.
    Noted<OKButton> okButton1;
    Noted<GroupBox> groupBox1;
    Noted<FixedText> fixedText1;
    ObjectListBox objectListBox7;
    ObjectComboBox objectComboBox8;
};

// A modeless layout outside the index, shown or not by its flag.
class SampleModelessLayout : public ModelessDialogBase {
public:
    SampleModelessLayout(bool showsItself)
        : ModelessDialogBase(nullptr, ResId(9982, RSC_MODELESSDIALOG)),
          fixedText1(this, ResId(1)),
          cancelButton2(this, ResId(2)) {
        // Uses the unlisted variant, which takes the show flag as an argument because there is no
        // index entry to supply it.
        FinishUnlistedDialogLayout(*this, showsItself, true);
    }
    int32_t GetModelStamp() override { return 0; }

    FixedText fixedText1;
    CancelButton cancelButton2;
};

class DialogLayoutTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        Pump();
        App().Reset();
    }
};

}  // namespace

TEST(DialogLayoutIndexTest, IndexOfTheLayoutClasses) {
    const auto index = GetDialogLayoutIndex();
    ASSERT_EQ(index.size(), 100u);
    // Sets drop duplicates, so a size of 100 for both proves that no resource id and no class name
    // occurs twice among the 100 entries.
    std::set<uint16_t> resources;
    std::set<std::string> names;
    std::vector<std::string> hidden;
    int modal = 0, modeless = 0, plain = 0;
    for (const DialogLayoutInfo& info : index) {
        resources.insert(info.resourceId);
        names.insert(info.className);
        // Each comparison adds 0 or 1. The three counts, 55 + 1 + 44, make up the 100 entries, so
        // no entry has another kind.
        modal += info.kind == DialogLayoutKind::Modal;
        modeless += info.kind == DialogLayoutKind::Modeless;
        plain += info.kind == DialogLayoutKind::PlainModal;
        // Only modeless layouts may show themselves; the modeless ones that leave it to their
        // creator are gathered by name, in index order.
        EXPECT_TRUE(!info.showsItself || info.kind == DialogLayoutKind::Modeless) << info.className;
        if (info.kind == DialogLayoutKind::Modeless && !info.showsItself) hidden.push_back(info.className);
    }
    EXPECT_EQ(resources.size(), 100u);
    EXPECT_EQ(names.size(), 100u);
    EXPECT_EQ(modal, 55);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(modeless, 44);
    EXPECT_EQ(hidden, (std::vector<std::string>{"SqlDataSlotDialogLayout", "SqlReferenceDialogLayout",
                                               "SqlEnumSlotDialogLayout", "EditModulesDialogLayout",
                                               "EditPreprocessorDialogLayout", "EditViewsDialogLayout",
                                               "EditViewDialogLayout"}));

    const DialogLayoutInfo* progress = FindDialogLayout(315);
    ASSERT_NE(progress, nullptr);
    EXPECT_STREQ(progress->className, "ProgressDialogLayout");
    EXPECT_STREQ(progress->title, "ZUB/C++");
    EXPECT_EQ(progress->helpId, 67u);
    const DialogLayoutInfo* contents = FindDialogLayoutClass("ContentsSettingsDialogLayout");
    ASSERT_NE(contents, nullptr);
    EXPECT_STREQ(contents->title, "New Settings for \"Contents\"");
    // A null title stands for a layout without one; the comparison with the resources below treats
    // it as an empty text.
    EXPECT_EQ(FindDialogLayoutClass("GeneratedFilesDialogLayout")->title, nullptr);
    EXPECT_EQ(FindDialogLayoutClass("DocumentationContentsDialogLayout")->kind, DialogLayoutKind::PlainModal);
    EXPECT_EQ(FindDialogLayout(1), nullptr);
}

TEST_F(DialogLayoutTest, MembersFindTheirControlsByKindAndIdAndDieInReverseOrder) {
    std::vector<std::string> destroyed;
    {
        SampleDialogLayout dialog(nullptr, ResId(9981, RSC_MODALDIALOG), true);
        EXPECT_EQ(dialog.okButton1.GetType(), WindowType::OKButton);
        EXPECT_EQ(dialog.groupBox1.GetText(), String("~Group"));
        EXPECT_EQ(dialog.fixedText1.GetText(), String("~Label"));
        EXPECT_TRUE(dialog.objectListBox7.IsSorted());
        EXPECT_EQ(dialog.GetText(), String("Sample layout"));
        EXPECT_EQ(dialog.GetHelpId(), 55u);
        EXPECT_FALSE(dialog.IsVisible()) << "a modal layout never shows itself";
        // Recording starts only now, just before the block ends, so the vector holds nothing but
        // this dialog's destruction.
        g_destroyed = &destroyed;
    }
    g_destroyed = nullptr;
    // The controls follow the dialog in reverse order of declaration. The two list members are not
    // wrapped in Noted and so leave no entry.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"dialog", "FixedText 1", "GroupBox 1", "OKButton 1"}));
    EXPECT_TRUE(App().exceptions.empty());
}

TEST_F(DialogLayoutTest, ModelessLayoutShowsItselfUnlessItLeavesThatToItsCreator) {
    SampleModelessLayout shown(true);
    SampleModelessLayout hidden(false);
    EXPECT_TRUE(shown.IsVisible());
    EXPECT_FALSE(hidden.IsVisible());
}

// Every layout whose dialog resource is compiled in: the resource's title and
// help id are those of the index.
TEST_F(DialogLayoutTest, ResourcesMatchTheIndex) {
    int checked = 0;
    for (const DialogLayoutInfo& info : GetDialogLayoutIndex()) {
        // Entries without a compiled resource are skipped, which is why the count is checked after
        // the loop: with none at all the test would otherwise pass without comparing anything.
        if (!HasDialogResource(info.resourceId)) continue;
        // Modal layouts are loaded as modeless dialogs here too, since only the title and the help
        // id are compared.
        ModelessDialog dialog(nullptr, ResId(info.resourceId, RSC_MODELESSDIALOG));
        EXPECT_EQ(dialog.GetText(), String(info.title ? info.title : "")) << info.className;
        EXPECT_EQ(dialog.GetHelpId(), info.helpId) << info.className;
        ++checked;
    }
    EXPECT_GE(checked, 1) << "the progress box at least";
}

TEST_F(DialogLayoutTest, ProgressDialogLayout) {
    ProgressDialog box(nullptr);
    EXPECT_TRUE(box.IsVisible()) << "its layout shows it";
    // These texts come from the resource, as nothing has set any yet.
    EXPECT_EQ(box.GetStatusText(), String("Text"));
    EXPECT_EQ(box.GetCancelButton().GetHelpText(), String("Stop the operation"));
    EXPECT_EQ(box.GetCancelButton().GetText(), String("Stop"));
    EXPECT_EQ(box.GetModelStamp(), 0);
    box.Activate();   // never refills
}

// Renders a message box and a dialog built from a resource into PNG files:
// into $ZUB_SCREENSHOT_DIR when it is set (to look at them), else into a
// temporary directory.
TEST_F(DialogLayoutTest, Screenshots) {
    // Removes its directory when the test ends, so the images remain only if the environment
    // variable names another place.
    QTemporaryDir temp;
    const QString dir = qEnvironmentVariableIsSet("ZUB_SCREENSHOT_DIR") ? qEnvironmentVariable("ZUB_SCREENSHOT_DIR")
                                                                          : temp.path();
    QDir().mkpath(dir);
    QueryMessageBox box(nullptr, 0x1080, "Save the changes to model.zub before closing?");
    MessageDialogWindow window(box);
    ProgressDialog progress(nullptr);
    progress.SetTitleText("Loading model.zub");
    progress.SetStatusText("class 3 of 10");
    const struct {
        Window* window;
        const char* file;
    } shots[] = {{&window, "message-box.png"}, {&progress, "progress-box.png"}};
    for (const auto& shot : shots) {
        const QString path = dir + "/" + shot.file;
        ASSERT_TRUE(shot.window->SaveScreenshot(String(path.toStdString()))) << shot.file;
        // Reads the file back, so the test covers what was really written: a loadable image with
        // the pixel size of its window.
        QImage image(path);
        ASSERT_FALSE(image.isNull()) << shot.file;
        EXPECT_EQ(image.width(), shot.window->GetSizePixel().Width()) << shot.file;
        EXPECT_EQ(image.height(), shot.window->GetSizePixel().Height()) << shot.file;
    }
}
