// The browser window: panes, their numbers and tabs, Ctrl+n, the splitter,
// the text shown for the selection with its apply-first rule, Reset, the
// menu items it disables, and closing.
#include "tests/browser/browser_fixture.h"

#include "gui/folder_tab.h"
#include "gui/key_navigator.h"
#include "model/object_base.h"
#include <algorithm>

#include "model/window_layout.h"
#include "objectbase/desktop_file.h"
#include "platform/gui/accel.h"
#include "platform/gui/button.h"
#include "platform/gui/menu.h"
#include "platform/gui/splitter.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace browsertest {
namespace {

using BrowserWindowTest = BrowserTest;

// Lists the numbers in the order the panes are held, not sorted, so the tests can see both which
// number a new pane got and where it was put.
std::vector<uint16_t> PaneNumbers(const BrowseWin& window) {
    std::vector<uint16_t> numbers;
    for (BrowserPane* pane : window.GetPanes()) numbers.push_back(pane->GetNumber());
    return numbers;
}

TEST_F(BrowserWindowTest, NewBrowserHasHistoryOneAndContextTwoAndCtrlNumberSelectsPanes) {
    BrowseWin& window = OpenBrowser();
    ASSERT_EQ(window.GetPanes().size(), 2u);
    EXPECT_EQ(window.GetPanes()[0]->GetPaneType(), PaneHistory);
    EXPECT_EQ(window.GetPanes()[1]->GetPaneType(), PaneContext);
    EXPECT_EQ(PaneNumbers(window), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(window.GetCurrentPane(), window.GetPanes()[1]);
    EXPECT_EQ(window.GetTabStrip().GetTabCount(), 2);
    // A tab carries its pane's pointer as data, which ties the selected tab to the current pane.
    EXPECT_EQ(window.GetTabStrip().GetSelectedData(), window.GetPanes()[1]);
    EXPECT_EQ(window.GetTabStrip().GetStrip().GetTab(0)->GetText().Std(), LoadResText(11014).GetStr() + std::string("1"));
    EXPECT_EQ(window.GetTabStrip().GetStrip().GetTab(1)->GetText().Std(), LoadResText(11013).GetStr() + std::string("2"));

    // The keys as the accelerator hands them on.
    Accelerator& keys = window.GetAccelerator();
    // Each step presses Ctrl and a digit and names the index of the pane that must be current
    // afterwards. The steps build on each other: 3 and 9 have no pane yet, so pane 2 at index 1
    // stays current, though the key still counts as handled.
    struct Step {
        uint16_t key;
        size_t current;
    } steps[] = {{1, 0}, {2, 1}, {3, 1}, {9, 1}, {1, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        // The digit becomes an offset from KEY_1: 1 gives KEY_1 itself and 9 gives KEY_1 + 8. The
        // cast is needed because the sum is an int.
        EXPECT_TRUE(keys.Dispatch(KeyCode(uint16_t(KEY_1 + step.key - 1), KEY_MOD1)));
        EXPECT_EQ(window.GetCurrentPane(), window.GetPanes()[step.current]);
        EXPECT_EQ(window.GetTabStrip().GetSelectedData(), window.GetPanes()[step.current]);
        EXPECT_TRUE(window.GetCurrentPane()->GetTree().IsVisible());
        // Panes share the same area of the window, so every tree but the current one must be
        // hidden.
        for (BrowserPane* pane : window.GetPanes())
            if (pane != window.GetCurrentPane()) {
                EXPECT_FALSE(pane->GetTree().IsVisible());
            }
    }
    window.NewContext(nullptr);
    // Going to pane 1 first makes the following Ctrl+3 a real switch, whichever pane was current
    // after the new context was made.
    EXPECT_TRUE(keys.Dispatch(KeyCode(KEY_1, KEY_MOD1)));
    EXPECT_TRUE(keys.Dispatch(KeyCode(uint16_t(KEY_1 + 2), KEY_MOD1)));
    EXPECT_EQ(window.GetCurrentPane()->GetNumber(), 3);
}

TEST_F(BrowserWindowTest, ClosedNumbersAreReusedAndClosingMakesTheFirstPaneCurrent) {
    BrowseWin& window = OpenBrowser();
    window.NewContext(nullptr);
    window.NewQueryPane();
    EXPECT_EQ(PaneNumbers(window), (std::vector<uint16_t>{1, 2, 3, 4}));
    // Index 1 is the first context, number 2. Closing it frees that number while 1, 3 and 4 stay
    // as they are.
    window.CloseContext(window.GetPanes()[1]);
    EXPECT_EQ(window.GetCurrentPane(), window.GetHistoryPane());
    EXPECT_EQ(window.GetTabStrip().GetSelectedData(), window.GetHistoryPane());
    EXPECT_EQ(window.GetTabStrip().GetTabCount(), 3);
    window.NewContext(nullptr);
    // The new context takes the freed number 2 but goes to the end of the list, so index and
    // number no longer run in step.
    EXPECT_EQ(PaneNumbers(window), (std::vector<uint16_t>{1, 3, 4, 2}));
    // The pane's close command from its own popup: the pane goes once the
    // command is done.
    BrowserPane* query = window.GetPanes()[2];
    window.RunNodeCommand(*query, BrowserPane::NodeOf(query->GetTree().GetEntry(0)), CmdBrowserCloseContext);
    EXPECT_EQ(PaneNumbers(window), (std::vector<uint16_t>{1, 3, 2}));
    EXPECT_EQ(window.GetCurrentPane(), window.GetHistoryPane());
}

TEST_F(BrowserWindowTest, TitleNamesTheObjectBaseFile) {
    BrowseWin& window = OpenBrowser();
    EXPECT_EQ(window.GetText().Std(), LoadResText(11016).GetStr() + std::string(" - shapes"));
}

TEST_F(BrowserWindowTest, SplitterStaysThreeLetterHeightsFromEitherSide) {
    BrowseWin& window = OpenBrowser();
    const long h = window.GetTextSize(String("E")).Height();
    const long w = window.GetOutputSizePixel().Width();
    // A second browser that nobody has moved the splitter in shows the starting position, a third
    // of its width in whole pixels.
    auto* fresh = new BrowseWin(main.get(), base);
    EXPECT_EQ(fresh->GetSplitPos(), fresh->GetOutputSizePixel().Width() / 3);
    delete fresh;
    // The limits are 3h from the left and w - 3h from the right. With h = 16 and w = 600 they are
    // 48 and 552: 0 and 47 both become 48, 300 stays, and 600 becomes 552.
    struct Case {
        long wanted, expected;
    } cases[] = {{0, 3 * h}, {3 * h - 1, 3 * h}, {w / 2, w / 2}, {w, w - 3 * h}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        window.GetSplitter().SetSplitPos(c.wanted);
        // Setting the position only moves the splitter. The handler is called by hand to limit the
        // position and lay out the panes again.
        window.SplitHdl(&window.GetSplitter());
        EXPECT_EQ(window.GetSplitPos(), c.expected);
        BrowserPane& pane = *window.GetCurrentPane();
        // The splitter takes 4 pixels, 2 on each side of its position: at 300 the tree is 298
        // wide, and the editor and the Apply button start at 302.
        EXPECT_EQ(pane.GetTree().GetSizePixel().Width(), c.expected - 2);
        EXPECT_EQ(pane.GetEditor().GetPosPixel().X(), c.expected + 2);
        EXPECT_EQ(pane.GetApplyButton().GetPosPixel().X(), c.expected + 2);
    }
}

TEST_F(BrowserWindowTest, SelectingShowsTheTextAndResetRestoresItInEveryPaneKind) {
    ModelClass* point = AddClass("Point");
    AddMethod(point, "Move", "void", "int dx");
    BrowseWin& window = OpenBrowser();
    BrowserPane& context = Current();
    TreeListEntry* entry = Open(context, {LoadResText(11020).GetStr(), "Point"});
    Click(context, entry);
    // The generated text is kept as the reference for Reset here and for the query pane further
    // down, which must show the same class in the same words.
    const std::string shown = context.GetEditor().GetText().Std();
    EXPECT_NE(shown.find("class Point"), std::string::npos) << shown;
    EXPECT_FALSE(context.GetEditor().IsReadOnly());
    EXPECT_EQ(context.GetShownNode(), BrowserPane::NodeOf(entry));

    EditText(context, "scribbled");
    // The handler is called directly with the pane's own button. It has to bring back the text and
    // also clear the modified flag, or the next selection would apply an edit that is no longer
    // there.
    window.ResetHdl(&context.GetResetButton());
    EXPECT_EQ(context.GetEditor().GetText().Std(), shown);
    EXPECT_FALSE(context.GetEditor().IsModified());

    // The query pane shows its result the same way.
    auto* query = window.NewQueryPane();
    QueryParameters all;
    query->RunQuery(String("Point"), true, false, true, all);
    TreeListEntry* found = EntryAt(query->GetTree(), {LoadResText(11020).GetStr(), "Point"});
    Click(*query, found);
    EXPECT_EQ(query->GetEditor().GetText().Std(), shown);
    EditText(*query, "other");
    window.ResetHdl(&query->GetResetButton());
    EXPECT_EQ(query->GetEditor().GetText().Std(), shown);
}

TEST_F(BrowserWindowTest, ApplyFailingOnSelectKeepsTheTextAndSnapsBack) {
    ModelClass* point = AddClass("Point");
    AddClass("Shape");
    BrowseWin& window = OpenBrowser();
    BrowserPane& pane = Current();
    TreeListEntry* pointEntry = Open(pane, {LoadResText(11020).GetStr(), "Point"});
    Click(pane, pointEntry);
    // The lone opening bracket at the end is what makes the text unbalanced and leads to the
    // question on apply.
    const std::string edited = pane.GetEditor().GetText().Std() + "\r\n(";
    EditText(pane, edited);
    // Unbalanced: the question is answered No.
    ScriptedResponder::PushButton(MessageResultNo);
    Click(pane, EntryAt(pane.GetTree(), {LoadResText(11020).GetStr(), "Shape"}));
    ExpectMessage(0, 11017, 3233, 0x2040);
    // After No, the edit is still in the editor and still marked as modified, so it can be
    // corrected and applied later.
    EXPECT_EQ(pane.GetEditor().GetText().Std(), edited);
    EXPECT_TRUE(pane.GetEditor().IsModified());
    // The click had already moved the tree to Shape, so the selection must be put back on Point;
    // otherwise the tree would mark one class while the editor holds another.
    EXPECT_EQ(pane.GetTree().GetCurrent(), pointEntry);
    EXPECT_TRUE(pointEntry->IsSelected());
    EXPECT_EQ(BrowserPane::NodeOf(pointEntry)->GetObject(), point);
    (void)window;
}

TEST_F(BrowserWindowTest, SelectingElsewhereAppliesTheEditFirst) {
    ModelClass* point = AddClass("Point");
    Slot* move = AddMethod(point, "Move", "void", "int dx");
    move->SetBody("x += dx;");
    move->GetDefinitionModule(true);
    BrowseWin& window = OpenBrowser();
    BrowserPane& pane = Current();
    TreeListEntry* classEntry = Open(pane, {LoadResText(11020).GetStr(), "Point"});
    ASSERT_NE(classEntry, nullptr);
    TreeListEntry* moveEntry = nullptr;
    // The entry is found through its parent. Point has a single slot, so taking the last match
    // gives the method.
    for (uint32_t i = 0; i < pane.GetTree().GetEntryCount(); ++i)
        if (pane.GetTree().GetEntry(i)->GetParent() == classEntry) moveEntry = pane.GetTree().GetEntry(i);
    ASSERT_NE(moveEntry, nullptr);
    Click(pane, moveEntry);
    EXPECT_EQ(pane.GetTree().GetCurrent(), moveEntry);
    EXPECT_EQ(pane.GetShownNode(), BrowserPane::NodeOf(moveEntry));
    std::string text = pane.GetEditor().GetText().Std();
    // The assertion comes before the replacement because npos would make replace throw. Both
    // statements are 8 characters long, so only the operator changes.
    const size_t at = text.find("x += dx;");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 8, "x -= dx;");
    EditText(pane, text);
    // Clicking the folder above is enough to leave the method, and the edit must reach its body in
    // the model before the folder's text is shown.
    Click(pane, EntryAt(pane.GetTree(), {LoadResText(11020).GetStr()}));
    EXPECT_STREQ(move->GetBody().GetStr(), "x -= dx;");
    EXPECT_FALSE(pane.GetEditor().IsModified());
    (void)window;
}

TEST_F(BrowserWindowTest, DoubleClickReadsChildrenFromTheModelAndClosingDiscardsThem) {
    AddClass("Point");
    BrowseWin& window = OpenBrowser();
    BrowserPane& pane = Current();
    TreeListControl& tree = pane.GetTree();
    TreeListEntry* classes = EntryAt(tree, {LoadResText(11020).GetStr()});
    ASSERT_NE(classes, nullptr);
    // The click comes first and the rectangle is measured after it, so the position is still right
    // if selecting scrolled the tree. The double click lands 8 pixels into the entry at half the
    // line's height: a line from 40 to 56 is hit at 48.
    auto doubleClick = [&] {
        Click(pane, classes);
        const Rectangle line = tree.GetEntryRect(classes, false);
        DoubleClick(tree.GetListWindow(), Point(classes->GetX(tree) + 8, line.Top() + tree.GetLineHeight() / 2));
    };
    doubleClick();
    EXPECT_TRUE(classes->IsExpanded());
    EXPECT_EQ(ChildTexts(tree, classes), (std::vector<std::string>{"Point"}));
    AddClass("Shape");   // no notification: only a rebuild shows it
    // Closing must throw the children away and not just hide them. Only then does the third double
    // click read the model again and find Shape.
    doubleClick();
    EXPECT_FALSE(classes->IsExpanded());
    EXPECT_TRUE(ChildTexts(tree, classes).empty());
    doubleClick();
    EXPECT_EQ(ChildTexts(tree, classes), (std::vector<std::string>{"Shape", "Point"}));
    (void)window;
}

TEST_F(BrowserWindowTest, ActivationInsertsTheAcceleratorAndTheKeysOfThePanes) {
    BrowseWin& window = OpenBrowser();
    // The test starts from an inactive window, so the state after Activate() is known to come from
    // that call.
    window.Deactivate();
    // Looks for the window's accelerator by address in the application's list, reading the list
    // anew on each call.
    auto listed = [&] {
        const auto& accels = App().GetAccelerators();
        return std::find(accels.begin(), accels.end(), &window.GetAccelerator()) != accels.end();
    };
    EXPECT_FALSE(listed());
    window.Activate();
    EXPECT_TRUE(listed());
    EXPECT_TRUE(window.IsMenuActive());
    EXPECT_TRUE(window.GetKeyNavigator().IsInstalled());
    // Tree, Apply, Reset and editor of each pane, in creation order.
    EXPECT_EQ(window.GetKeyNavigator().GetEntries().size(), 4u * window.GetPanes().size());
    // The pane is closed while the window is active, so its controls must leave the navigator
    // without the navigator being uninstalled.
    window.CloseContext(window.GetPanes()[1]);
    EXPECT_EQ(window.GetKeyNavigator().GetEntries().size(), 4u);
    EXPECT_TRUE(window.GetKeyNavigator().IsInstalled());
    window.Deactivate();
    EXPECT_FALSE(listed());
    EXPECT_FALSE(window.GetKeyNavigator().IsInstalled());
}

TEST_F(BrowserWindowTest, TheDesktopFileBringsBackTheBrowserWithItsPlace) {
    // The browser is made through the registered service and not by OpenBrowser(), so the object
    // base holds its face in the window list that the desktop functions work with.
    auto& make = GetDesktopWindowServices().createExplorerWindow;
    browser = static_cast<BrowserFace*>(make(*base))->GetBrowser();
    browser->GetFace()->ApplyLayout([] {
        WindowLayout layout;
        layout.left = 30;
        layout.top = 40;
        layout.width = 700;
        layout.height = 420;
        return layout;
    }());
    WindowLayout before;
    // The layout is read back from the window instead of comparing with 30, 40, 700 and 420, since
    // a window system may adjust what was asked for.
    ASSERT_TRUE(browser->GetFace()->GetLayout(before));
    const String path(base->GetPathName());
    // Written while the browser is still open, because closing takes it out of the window list.
    WriteDesktop(*base, path);
    CloseBrowser();
    // With the list empty, the window found after ReadDesktop can only come from the file.
    EXPECT_EQ(base->GetBrowserWindows().Count(), 0);
    ReadDesktop(*base, path);
    ASSERT_EQ(base->GetBrowserWindows().Count(), 1);
    // The window list counts from 1. The browser member is then pointed at the new window, as the
    // old one has been closed.
    auto* face = static_cast<BrowserFace*>(base->GetBrowserWindows().GetObject(1));
    browser = face->GetBrowser();
    WindowLayout after;
    ASSERT_TRUE(face->GetLayout(after));
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    // A reopened browser starts with its two panes.
    EXPECT_EQ(browser->GetPanes().size(), 2u);
}

TEST_F(BrowserWindowTest, BrowserMenuDisablesTheStatisticsOfClassesInViewAndSelected) {
    BrowseWin& window = OpenBrowser();
    PopupMenu statistics;
    statistics.InsertItem(8961, String("All"));
    statistics.InsertItem(8962, String("Classes in view"));
    statistics.InsertItem(8963, String("Selected classes"));
    // The handler gets a menu built here with the item numbers it looks for. Items start out
    // enabled, so the first check shows that it leaves 8961 alone.
    window.MenuActivateHdl(&statistics);
    EXPECT_TRUE(statistics.IsItemEnabled(8961));
    EXPECT_FALSE(statistics.IsItemEnabled(8962));
    EXPECT_FALSE(statistics.IsItemEnabled(8963));
}

TEST_F(BrowserWindowTest, TheExplorerMakerOpensABrowserTheObjectBaseNotifiesAndClosesLater) {
    auto& make = GetDesktopWindowServices().createExplorerWindow;
    // The maker is a callable that can be empty, so it is checked before it is called.
    ASSERT_TRUE(make);
    ObjectBaseWindow* face = make(*base);
    ASSERT_NE(face, nullptr);
    browser = static_cast<BrowserFace*>(face)->GetBrowser();
    EXPECT_TRUE(base->GetBrowserWindows().Contains(face));
    // Close() only hides the browser and leaves the deletion to a later event. That is why the
    // browser can still be asked about its visibility before Pump() but not after it.
    face->Close();
    EXPECT_FALSE(browser->IsVisible());
    Pump();
    EXPECT_FALSE(base->GetBrowserWindows().Contains(face));
    browser = nullptr;   // deleted by the deferred close
}

}  // namespace
}  // namespace browsertest
