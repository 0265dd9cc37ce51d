// The inheritance window reaches "Edit instance" once it is installed: the
// instance box's "Edit..." item, the class commands on an instance box and
// the double click on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "diagrams/diagram_services.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/inheritance_window.h"
#include "platform/gui/menu.h"
#include "tests/dialogs/instances/instance_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Holds an inheritance window opened over the fixture's object base, and the figure drawn in it
// for theShape. The tests act on that figure and look at the edit dialog its instance reports.
class InstanceWindowCommandsTest : public InstanceDialogTest {
protected:
    // The base constructor has already made theShape, so the window finds it when it opens. The
    // figure is looked up only after Settle has run the pending events and painting.
    InstanceWindowCommandsTest() {
        InstallDiagrams();
        window = new ZubWin(base, main.get());
        window->SetSizePixel(Size(800, 600));
        window->Show();
        Settle();
        node = window->GetHierarchy()->FindNode(instance);
    }
    // The window goes while the diagrams are still installed. The base destructor takes the
    // instance dialogs out after that.
    ~InstanceWindowCommandsTest() override {
        delete window;
        UninstallDiagrams();
    }
    // Update forces the paint that Invalidate asks for. If a refresh is still pending after the
    // second Pump, Paint is called directly with an empty rectangle.
    void Settle() {
        Pump();
        window->GetCanvasWindow()->Invalidate();
        window->GetCanvasWindow()->Update();
        Pump();
        if (window->refreshPending) window->Paint(Rectangle(0, 0, 0, 0));
    }
    // The instance box's popup: its items with their states; `choose` picks one.
    std::vector<std::pair<uint16_t, bool>> Popup(uint16_t choose = 0) {
        std::vector<std::pair<uint16_t, bool>> items;
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        answer.code = choose;
        answer.action = [&items](void* menu) {
            auto* popup = static_cast<PopupMenu*>(menu);
            for (uint16_t pos = 0; pos < popup->GetItemCount(); ++pos) {
                const uint16_t id = popup->GetItemId(pos);
                // Entries with id 0 are left out, so the default choose of 0 names none of the
                // items returned.
                if (id != 0) items.push_back({id, popup->IsItemEnabled(id)});
            }
        };
        // The answer is queued before the popup opens. Its action fills the local items by
        // reference, so the popup has to run before this method returns.
        ScriptedResponder::Push(answer);
        window->SetFocusNode(node);
        window->ShowNodePopup(Point(0, 0), node);
        return items;
    }
    // True only for an item that is both present and enabled; a missing item and a disabled one
    // both give false.
    static bool Offered(const std::vector<std::pair<uint16_t, bool>>& items, uint16_t id) {
        return std::find(items.begin(), items.end(), std::pair<uint16_t, bool>{id, true}) != items.end();
    }
    EditInstanceDialog* OpenDialog() { return dynamic_cast<EditInstanceDialog*>(WindowOf(instance->GetEditDialog())); }
    // Without the close and the null check, the next row could find the previous row's dialog and
    // pass although its own command opened nothing.
    void CloseDialog() {
        if (EditInstanceDialog* dialog = OpenDialog()) DialogDriver(*dialog).Press("CancelButton", 2);
        Pump();
        ASSERT_EQ(instance->GetEditDialog(), nullptr);
    }

    ZubWin* window = nullptr;
    NodeFigure* node = nullptr;
};

// The window stays open while the maker is taken out and put back, so the item's state has to be
// worked out each time the popup opens.
TEST_F(InstanceWindowCommandsTest, EditItemFollowsTheMaker) {
    ASSERT_NE(node, nullptr);
    UninstallInstanceDialogs();
    EXPECT_FALSE(Offered(Popup(), 677));
    InstallInstanceDialogs();
    EXPECT_TRUE(Offered(Popup(), 677));
}

TEST_F(InstanceWindowCommandsTest, CommandsOnTheInstanceBoxOpenItsDialog) {
    ASSERT_NE(node, nullptr);
    struct Row {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Row> rows = {
        {"popup Edit...", [this] { Popup(677); }},
        {"Edit class on an instance",
         [this] {
             // ExecuteCommand gets only the command number, so the box has to be made the focus
             // node first.
             window->SetFocusNode(node);
             window->ExecuteCommand(663);
         }},
        {"double click",
         [this] {
             // A point 4 to the right of and 6 below the box's top left corner, in logical units;
             // LogicToPixel turns it into the canvas position. The press carries a click count of
             // 2, with no single click sent before it.
             const Point at(node->GetLeft() + 4, node->GetTop() + 6);
             Window* canvas = window->GetCanvasWindow();
             canvas->MouseButtonDown(MouseEvent(canvas->LogicToPixel(at), 2, MousePressMode(0), MOUSE_LEFT, 0));
             canvas->MouseButtonUp(MouseEvent(canvas->LogicToPixel(at), 1, MousePressMode(0), MOUSE_LEFT, 0));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        EditInstanceDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetInstance(), instance);
        EXPECT_EQ(DialogDriver(*dialog).Text("Edit", 500), "theShape");
        CloseDialog();
    }
}

}  // namespace
}  // namespace dialogtest
