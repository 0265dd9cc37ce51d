/*
 * Checks where help topics come from and how the user reaches them. A topic is built from a dialog
 * form, a menu item or the title of an existing window, and the tests compare its title and
 * entries. They then take the ways in: F1 in a dialog or an open menu, the Help button, and links
 * in the index. The viewer and the application are shared by all tests, so the fixture closes the
 * one and resets the other around each test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>

#include <string>
#include <utility>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/dialog.h"
#include "platform/gui/help.h"
#include "platform/gui/menu.h"
#include "platform/gui/menu_impl.h"
#include "platform/gui/window.h"
#include "platform/tools/resmgr.h"

namespace {

const MenuItemResource kHelpItems[] = {
    {.id = 711, .text = "~Index", .accel = KeyCode(KEY_F1, KEY_MOD1 | KEY_MOD2), .helpText = "Help index"},
    {.id = 8866, .text = "~QuickInfo", .accel = KeyCode(KEY_F1, KEY_MOD2),
     .helpText = "Switch QuickInfo on and off. Shows a help text for every element."},
    {.id = 654, .text = "~About...", .helpText = "About ZUB", .helpId = 9654},
};
const MenuResource kHelpMenu{1369, kHelpItems};
const MenuItemResource kBarItems[] = {
    {.id = 1369, .text = "~Help", .helpText = "Help on various topics", .popup = &kHelpMenu},
};
const MenuResource kBar{1379, kBarItems};
// Registers the menu during static initialisation, before any test runs; the variable exists only
// to make that call happen. The popup is reached through the bar's item.
const bool registered = [] {
    RegisterMenuResource(kBar);
    return true;
}();

using Entries = std::vector<std::pair<std::string, std::string>>;

// Leaves out each entry's link, so that topics can be compared with plain tables of label and
// text.
Entries EntriesOf(const HelpViewerTopic& topic) {
    Entries r;
    for (const HelpViewerEntry& e : topic.entries) r.emplace_back(e.label.ToUtf8(), e.text.ToUtf8());
    return r;
}

// The controls of form 9980 in dialog order: labels with the fields they name.
const Entries kEditSlotEntries = {
    {"Name:", "The name of the slot"},
    {"Access", ""},
    {"Public", "Everyone may use the slot"},
    {"Private", "Only the class itself may use the slot"},
    {"Static", "One value shared by all objects"},
    {"OK", ""},
    {"Cancel", ""},
    {"Help", ""},
};

// Gives null when no viewer window exists.
QWidget* ViewerWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpViewer")) return w;
    return nullptr;
}

class HelpTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        HelpViewer::Close();
    }
    void TearDown() override {
        HelpViewer::Close();
        // The menu test switches balloon help off, and Reset() does not bring it back.
        App().EnableBalloonHelp(true);
        App().Reset();
        Pump();
    }
};

TEST_F(HelpTest, F1InADialogShowsItsTopicWithTheControlTexts) {
    ModalDialog dialog(nullptr, ResId(9980, RSC_MODALDIALOG));
    dialog.Show();
    dialog.ToTop();
    auto* name = GetFrameWidget(&dialog)->findChild<QLineEdit*>("Edit_2");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // SendKey() without a target sends to the focus widget, so the key press below means nothing
    // unless the focus is here.
    ASSERT_TRUE(name->hasFocus());

    SendKey(Qt::Key_F1);
    EXPECT_TRUE(HelpViewer::IsVisible());
    const HelpViewerTopic& topic = HelpViewer::GetShownTopic();
    // The field has the focus, but the topic shown is that of the whole dialog.
    EXPECT_EQ(topic.id, 4242u);
    EXPECT_TRUE(topic.found);
    EXPECT_EQ(topic.title, String("Edit slot"));
    EXPECT_EQ(EntriesOf(topic), kEditSlotEntries);
    const std::string text = HelpViewer::GetShownText().ToUtf8();
    EXPECT_NE(text.find("Edit slot"), std::string::npos);
    EXPECT_NE(text.find("Only the class itself may use the slot"), std::string::npos);
    EXPECT_EQ(App().GetHelp()->GetLastHelpId(), 4242u);

    // The dialog's Help button shows the same topic, in the same viewer window.
    HelpViewer::ShowTopic(HELP_HELPONHELP);
    // Another topic is shown just before, so 4242 can only come from this click.
    GetFrameWidget(&dialog)->findChild<QPushButton*>("HelpButton_324")->click();
    EXPECT_EQ(HelpViewer::GetShownTopic().id, 4242u);
    int viewers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpViewer")) ++viewers;
    // Counts the windows because a second viewer would also show the right topic.
    EXPECT_EQ(viewers, 1);
}

TEST_F(HelpTest, TopicsComeFromResourcesMenusOrSayThereIsNone) {
    // Without a dialog on the screen the registered form gives the topic.
    HelpViewerTopic topic = HelpViewer::MakeTopic(4242);
    EXPECT_TRUE(topic.found);
    EXPECT_EQ(topic.title, String("Edit slot"));
    EXPECT_EQ(EntriesOf(topic), kEditSlotEntries);

    topic = HelpViewer::MakeTopic(8866);
    EXPECT_TRUE(topic.found);
    EXPECT_EQ(topic.title, String("QuickInfo"));
    // The tilde that marks the mnemonic is dropped from the label, and the accelerator KEY_F1 with
    // KEY_MOD2 becomes an entry of its own, "Alt+F1".
    EXPECT_EQ(EntriesOf(topic), (Entries{{"QuickInfo", "Switch QuickInfo on and off. Shows a help text for every element."},
                                         {"Key", "Alt+F1"}}));
    // The item has id 654 but sets helpId 9654, and the topic is found under the latter.
    EXPECT_EQ(HelpViewer::MakeTopic(9654).title, String("About...")) << "an item's own help id";

    HelpViewer::ShowTopic(777777);
    EXPECT_FALSE(HelpViewer::GetShownTopic().found);
    EXPECT_NE(HelpViewer::GetShownText().ToUtf8().find("There is no help for this topic (help id 777777)"),
              std::string::npos);

    // A window that exists with the help id: its title.
    WorkWindow frame(nullptr);
    frame.SetText("Inheritance - model");
    frame.ChangeHelpId(130);
    frame.Show();
    topic = HelpViewer::MakeTopic(130);
    EXPECT_TRUE(topic.found);
    EXPECT_EQ(topic.title, String("Inheritance - model"));
}

TEST_F(HelpTest, IndexListsDialogsAndMenuCommandsAndLinksLead) {
    MenuBar bar(ResId(1379, RSC_MENU));
    App().ChangeAppMenu(&bar);
    const HelpViewerTopic index = HelpViewer::MakeTopic(HELP_INDEX);
    // Label and link must match in the same entry, so a right label leading to the wrong topic
    // does not count.
    auto has = [&](const char* label, uint32_t link) {
        for (const HelpViewerEntry& e : index.entries)
            if (e.label == label && e.link == link) return true;
        return false;
    };
    EXPECT_TRUE(has("Edit slot", 4242));
    EXPECT_TRUE(has("Sample dialog", 42));
    EXPECT_TRUE(has("QuickInfo", 8866));
    EXPECT_TRUE(has("About...", 9654));
    // The bar is a local object, so the application must let go of it before the test ends.
    App().ChangeAppMenu(nullptr);

    HelpViewer::ShowTopic(HELP_INDEX);
    auto* browser = ViewerWidget()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    // Emits the signal that a click on a link would cause; the URL carries the help id to show.
    Q_EMIT browser->anchorClicked(QUrl("zubhelp:4242"));
    EXPECT_EQ(HelpViewer::GetShownTopic().id, 4242u);
    // Back returns to the index.
    for (QPushButton* b : ViewerWidget()->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("&Back")) b->click();
    // The link was followed from the index, so one step back has to end there.
    EXPECT_EQ(HelpViewer::GetShownTopic().id, HELP_INDEX);
}

TEST_F(HelpTest, MenusShowItemHelpAsBalloonsAndF1GivesTheItemsTopic) {
    MenuBar bar(ResId(1379, RSC_MENU));
    QMenu* menu = GetQMenu(bar.GetPopupMenu(1369));
    // Position 1 is the second entry of kHelpItems, the one with id 8866.
    QAction* quickInfo = menu->actions().at(1);
    EXPECT_EQ(quickInfo->toolTip(), QString("Switch QuickInfo on and off. Shows a help text for every element."));
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(menu->toolTipsVisible());
    menu->hide();
    // The setting changes while the menu is hidden, and the next popup has to pick it up.
    App().EnableBalloonHelp(false);
    menu->popup(QPoint(0, 0));
    EXPECT_FALSE(menu->toolTipsVisible());

    menu->setActiveAction(quickInfo);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes straight to the menu, with QuickInfo made the active item, so the topic must be
    // 8866 and not that of some window.
    QApplication::sendEvent(menu, &f1);
    EXPECT_FALSE(menu->isVisible()) << "the menu closes for the help";
    EXPECT_TRUE(HelpViewer::IsVisible());
    EXPECT_EQ(HelpViewer::GetShownTopic().id, 8866u);
    Pump();
}

}  // namespace
