// Each page and "Edit comment" drawn once, filled with a realistic slot
// ($ZUB_DIALOG_SHOTS/<resource>_<name>.png), to look at.
#include <gtest/gtest.h>

#include "dialogs/method_pages/slot_comment_dialog.h"
#include "tests/dialogs/method_pages/method_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Each shot gets a slot of its own, opened through the same call as in the other page tests.
class MethodPageShotsTest : public MethodPageTest {
protected:
    // Adds a new slot of the kind and fills it before opening, so that the page comes up with text
    // to show; the pump lets pending events run before the shot is taken.
    Window* OpenFilled(PageKind kind) {
        Slot* slot = AddSlotFor(kind);
        switch (kind) {
        case PageKind::Constructor:
            slot->SetParameters("double width = 1.0, double height = 1.0");
            // A constructor slot carries its member initialisers in the return type field, one per
            // line.
            slot->SetReturnType("m_width(width),\r\nm_height(height)");
            slot->SetBody("Validate();");
            break;
        case PageKind::Destructor:
            slot->SetVirtual(true);
            slot->SetBody("delete m_outline;");
            break;
        case PageKind::MessageMap:
            slot->SetBody("ON_WM_PAINT()\r\nON_WM_SIZE()\r\nON_COMMAND(ID_EDIT_COPY, OnEditCopy)");
            break;
        case PageKind::ResponseTable:
            slot->SetParameters("TWindow");
            slot->SetBody("EV_WM_PAINT,\r\nEV_WM_SIZE,");
            break;
        // Reached by Method, OwlMethod and MfcMethod, which all get the same values.
        default:
            slot->SetReturnType("double");
            slot->SetParameters("const Unit& unit = Unit::Metre");
            slot->SetBody("return m_width * m_height * unit.Factor();");
            slot->SetVirtual(true);
            slot->SetConst(true);
            slot->SetHasThrowList(true);
            slot->SetThrowList("std::range_error");
            slot->SetDdvtIndex("12");
            slot->SetAfxMsg(true);
            break;
        }
        Window* page = OpenSlotPage(slot);
        Pump();
        return page;
    }
};

TEST_F(MethodPageShotsTest, EveryPageAndTheCommentDialog) {
    Shot(*OpenFilled(PageKind::Constructor), "269_edit_constructor");
    Shot(*OpenFilled(PageKind::Destructor), "270_edit_destructor");
    Shot(*OpenFilled(PageKind::Method), "271_edit_method");
    Shot(*OpenFilled(PageKind::OwlMethod), "8602_owl_method");
    // Falls between the OWL page and the MFC page, so the order of these shots matters.
    base->SetOwlSupport(false);
    Shot(*OpenFilled(PageKind::MfcMethod), "8603_mfc_method");
    Shot(*OpenFilled(PageKind::MessageMap), "8902_edit_message_map");
    Window* table = OpenFilled(PageKind::ResponseTable);
    Shot(*table, "8903_edit_response_table");

    // The cast holds because this page was opened for a ResponseTable slot. The comment is set
    // before the button is pressed, since the dialog takes its text from the slot.
    Slot* slot = static_cast<EditResponseTableDialog*>(table)->GetSlot();
    slot->SetImplementationComment("Handles the window messages of the shape.\r\nSee also the paint handlers.");
    // Code 0 ends the dialog as Cancel does. The action runs while the dialog is still open, which
    // is when it can be drawn.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;
    answer.action = [this](void* dialog) {
        Shot(*static_cast<ModalDialog*>(dialog), "277_edit_slot_comment");
    };
    // Queued before the press, because the modal dialog runs inside it and needs its answer by
    // then.
    ScriptedResponder::Push(answer);
    DialogDriver(*table).Press("PushButton", 420);
}

}  // namespace
}  // namespace dialogtest
