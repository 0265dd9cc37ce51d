// The datatype dialogs drawn once each, filled as in use, into PNG files to
// look at ($ZUB_DIALOG_SHOTS).
#include <gtest/gtest.h>

#include "gui/drag_outline_list.h"
#include "tests/dialogs/datatypes/datatype_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using DatatypeShotsTest = DatatypeDialogTest;

// Draws the datatype editor in both of its forms, as enumeration and as typedef, and then the list
// of all datatypes. Area and LineStyle are never opened; they only give the list more rows.
TEST_F(DatatypeShotsTest, EachDialogDrawsFilled) {
    Datatype* color = AddEnum("Color", {"Red", "Green", "Blue", "Cyan"});
    color->SetComment("The colours a shape is filled with.\r\nBlue is the default.");
    Datatype* length = AddTypedef("Length", "double");
    length->SetModule(header);
    length->SetComment("A length in metres.");
    AddTypedef("Area", "double");
    AddEnum("LineStyle", {"Solid", "Dashed"});

    EditDatatypeDialog* enumeration = OpenEditor(color);
    ASSERT_NE(enumeration, nullptr);
    // The element box opens with an empty text, so an element is chosen to have one in the
    // picture.
    DialogDriver(*enumeration).Choose("ObjectComboBox", 509, "Green");
    Shot(*enumeration, "256_edit_datatype_enum");
    EditDatatypeDialog* typedefDialog = OpenEditor(length);
    ASSERT_NE(typedefDialog, nullptr);
    Shot(*typedefDialog, "256_edit_datatype_typedef");

    EditDatatypesDialog* list = OpenList();
    ASSERT_NE(list, nullptr);
    list->GetList().SelectItemText(String("Length"));
    // The selection was set from code, so the handler is called directly to let the dialog follow
    // it.
    list->OnSelect(nullptr);
    Shot(*list, "257_edit_datatypes");
}

}  // namespace
}  // namespace dialogtest
