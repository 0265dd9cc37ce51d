// The outline lists inside dialog forms get keys, clicks and drops through the
// dialog, as the user gives them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../control_test_support.h"
#include "../gui_test_app.h"
#include "gui/dialog_base.h"
#include "gui/layouts/edit_datatypes_dialog_layout.h"
#include "gui/layouts/edit_views_dialog_layout.h"
#include "gui/layouts/select_symbol_dialog_layout.h"
#include "gui/modeless_dialog.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"

namespace {

constexpr long Line = 15;
// Only the addresses serve, as the data of the items.
int g_data[8];

struct DatatypesForm : EditDatatypesDialogLayout {
    DatatypesForm() : EditDatatypesDialogLayout(nullptr) {}
    DragOutlineList& List() { return dragOutlineList515; }
    int32_t GetModelStamp() override { return 0; }
};

struct ViewsForm : EditViewsDialogLayout {
    ViewsForm() : EditViewsDialogLayout(nullptr) {}
    DragOutlineList& List() { return dragOutlineList601; }
    int32_t GetModelStamp() override { return 0; }
};

// This list is a plain OutlineList without drop handlers, so its test covers mouse and keys only.
struct SymbolForm : SelectSymbolDialogLayout {
    SymbolForm() : SelectSymbolDialogLayout(nullptr) {}
    OutlineList& List() { return outlineList524; }
};

// What the list tells its owner.
struct Heard {
    std::vector<std::string> events;
    // Both handlers capture this object, so it must live as long as the list may still call them.
    void Listen(OutlineList& list) {
        list.ChangeSelectHdl(Link([this](void* p) -> long {
            events.push_back("select " + std::to_string(static_cast<OutlineList*>(p)->GetEventPos()));
            return 0;
        }));
        list.ChangeReturnHdl(Link([this](void*) -> long {
            events.push_back("return");
            return 0;
        }));
    }
};

// Clicks the second line, moves down by key, presses Return, all through the dialog.
void Operate(OutlineList& list, Heard& heard) {
    for (int i = 0; i < 5; ++i) list.InsertItem(&g_data[i], String(("entry " + std::to_string(i)).c_str()));
    list.Update();
    // Hooked up after filling and painting, so that only the user's steps are recorded.
    heard.Listen(list);
    Click(list, Point(20, Line + 7));
    // TypeKey names no target: the keys go where the focus is, so the click must have brought it
    // to the list.
    EXPECT_TRUE(list.HasFocus());
    TypeKey(Qt::Key_Down);
    TypeKey(Qt::Key_Down, "", Qt::ShiftModifier);
    TypeKey(Qt::Key_Return);
    // The click selects 1, Down moves to 2, and Shift+Down extends to 3, which leaves 2 and 3
    // selected. If the dialog kept Return for itself, the last event would be missing.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"select 1", "select 2", "select 3", "return"}));
    EXPECT_EQ(list.GetSelectCount(), 2);
}

// A drop on the fourth line reaches the list's handlers with its position.
void DropOn(DragOutlineList& list) {
    std::vector<uint16_t> drops;
    list.ChangeQueryDropHdl(Link([](void*) -> long { return DragServer::HasFormat(0, FORMAT_STRING); }));
    list.ChangeDropHdl(Link([&](void* p) -> long {
        drops.push_back(static_cast<DragOutlineList*>(p)->GetDropPos());
        return 1;
    }));
    DragServer::Clear();
    DragServer::CopyString(String("dropped"));
    // y is 3 * 15 + 7 = 52, inside the line from 45 to 59, hence position 3. The result is the
    // action the list accepted.
    EXPECT_EQ(SimulateDrop(&list, Point(20, 3 * Line + 7), DROP_COPY), DROP_COPY);
    EXPECT_EQ(drops, (std::vector<uint16_t>{3}));
}

class DialogListsTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        DeleteModelessDialogs();
        Pump();
    }
    // Keeps a line at 15 pixels, which the click and drop points rely on.
    ScopedControlMetrics metrics_;
};

TEST_F(DialogListsTest, EditDatatypesList) {
    auto* form = new DatatypesForm;
    form->Show();
    form->ToTop();
    form->GrabFocus();
    // Lets the show and focus requests take effect before any input is sent.
    Pump(1);
    Heard heard;
    Operate(form->List(), heard);
    // Needs the five entries that Operate inserted; without them there is no fourth line to drop
    // on.
    DropOn(form->List());
    delete form;
}

TEST_F(DialogListsTest, EditViewsList) {
    auto* form = new ViewsForm;
    form->Show();
    form->ToTop();
    form->GrabFocus();
    Pump(1);
    Heard heard;
    Operate(form->List(), heard);
    DropOn(form->List());
    delete form;
}

TEST_F(DialogListsTest, SelectSymbolListInAModalDialog) {
    SymbolForm form;
    Heard heard;
    bool ran = false;
    // Must be set up before RunModal, which returns only once the dialog has ended. The flag
    // proves that the steps ran at all; without it the test could pass with nothing checked.
    WhenModal([&](ModalDialog* dialog) {
        Operate(form.List(), heard);
        ran = true;
        dialog->EndDialog(0);
    });
    RunModal(&form);
    EXPECT_TRUE(ran);
}

}  // namespace
