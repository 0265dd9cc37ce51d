// Elements a window must not reach or read: a local datatype, which its slot
// owns, in the browser's folder of global datatypes; slots that went while
// "Edit slots" was up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browse_win.h"
#include "browser/browser_node.h"
#include "classwin/class_win.h"
#include "gui/tree_list.h"
#include "services/text_loader.h"
#include "tests/dialogs/lifetime/lifetime_fixture.h"

namespace dialogtest {
namespace {

class OwnedElementsTest : public LifetimeTest {};

TEST_F(OwnedElementsTest, ALocalDatatypeNeverJoinsTheBrowsersDatatypesFolder) {
    ModelClass* shape = AddClass("Shape");
    Slot* mode = AddSlot(shape, "Mode", SlotDatatype);
    Datatype* local = mode->GetLocalDatatype();
    ASSERT_NE(local, nullptr);
    AddGlobal("Colour");
    auto* browser = new BrowseWin(main.get(), base);
    Pump();
    BrowserPane& pane = *browser->GetCurrentPane();
    TreeListControl& tree = pane.GetTree();
    TreeListEntry* folder = nullptr;
    for (uint32_t i = 0; i < tree.GetEntryCount() && !folder; ++i)
        if (tree.GetEntry(i)->GetText().Std() == LoadResText(11022).GetStr()) folder = tree.GetEntry(i);
    ASSERT_NE(folder, nullptr);
    browser->RunNodeCommand(pane, BrowserPane::NodeOf(folder), CmdBrowserExpand);
    auto folderObjects = [&tree, folder] {
        std::vector<void*> objects;
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            if (tree.GetEntry(i)->GetParent() == folder) objects.push_back(BrowserPane::NodeOf(tree.GetEntry(i))->GetObject());
        return objects;
    };
    const std::vector<void*> before = folderObjects();
    ASSERT_EQ(before.size(), 1u);

    // The slot's page is the datatype editor; OK stamps the datatype.
    Window* page = OpenSlotPage(mode);
    ASSERT_NE(page, nullptr);
    DialogDriver(*page).Type("EditorControl", 481, "The drawing mode.");
    DialogDriver(*page).Press("OKButton", 1);
    Pump();
    EXPECT_EQ(std::string(local->GetComment().GetStr()), "The drawing mode.");
    EXPECT_EQ(folderObjects(), before) << "the slot's datatype is no global one";

    // A node made for it all the same (as a stale entry would be) neither
    // asks nor deletes.
    const size_t asked = ScriptedResponder::Log().size();
    BrowserDatatypeNode stray(browser, local);
    stray.ExecuteCommand(CmdBrowserDeleteDatatype, pane);
    EXPECT_EQ(ScriptedResponder::Log().size(), asked);
    EXPECT_EQ(mode->GetLocalDatatype(), local);

    // The slot goes with its datatype, once.
    delete mode;
    EXPECT_EQ(shape->GetSlotList().Count(), 0);
    delete browser;
    Pump();
}

TEST_F(OwnedElementsTest, EditSlotsDropsASlotThatWentWithoutReadingIt) {
    ModelClass* shape = AddClass("Shape");
    Slot* area = AddSlot(shape, "area", SlotLong);
    Slot* size = AddSlot(shape, "size", SlotLong);
    ClassWin* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenClassWindow(shape, {area, size}, window));

    // While "Edit slots" is up the user types an initial value, and another
    // window deletes one of the slots; then OK.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    answer.action = [area](void* dialog) {
        DialogDriver(*static_cast<Window*>(static_cast<ModalDialog*>(dialog))).Type("Edit", 480, "7");
        delete area;
    };
    ScriptedResponder::Push(answer);
    EXPECT_TRUE(window->ExecuteCommand(8914));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "Edit slots ran";
    ASSERT_EQ(shape->GetSlotList().Count(), 1);
    EXPECT_EQ(std::string(size->GetInitialValue().GetStr()), "7") << "the slot still there is edited";
}

}  // namespace
}  // namespace dialogtest
