// Pictures of the relationship dialogs, filled as in use, for a look by eye.
#include <gtest/gtest.h>

#include "tests/dialogs/relationships/relationship_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using RelationshipShotsTest = RelationshipDialogTest;

// The relationship is stored by pressing OK in its new-relationship dialog and then opened again,
// so the picture shows values read back from the model. Open gives null if the window is not the
// expected dialog, hence the check before drawing.
TEST_F(RelationshipShotsTest, EditRelationship) {
    Relationship* relationship = MakeWithDialog(shape, canvas, [](DialogDriver& d) {
        d.Choose("ObjectComboBox", 841, "referencedBy");
        d.Type("ObjectComboBox", 864, "n");
        d.Type("EditorControl", 481, "The canvas the shape is drawn on.\r\nEvery shape is drawn on one canvas.");
    });
    EditRelationshipDialog* dialog = Open(relationship);
    ASSERT_NE(dialog, nullptr);
    Pump();
    Shot(*dialog, "885_edit_relationship");
}

// Show returns at once for this local dialog, which lets the test pump, choose and draw before it
// goes out of scope.
TEST_F(RelationshipShotsTest, CreateRelationship) {
    AddClass("Circle");
    AddClass("Rectangle");
    CreateRelationshipDialog dialog(main.get(), shape);
    dialog.Show();
    Pump();
    DialogDriver(dialog).Choose("ObjectListBox", 843, "Circle");
    Pump();
    Shot(dialog, "880_create_relationship");
}

}  // namespace
}  // namespace dialogtest
