// The view and option dialogs drawn once each, filled as in use, into PNG
// files to look at ($ZUB_DIALOG_SHOTS).
#include <gtest/gtest.h>

#include "dialogs/views/option_dialogs.h"
#include "dialogs/views/select_view_dialog.h"
#include "model/object_base.h"
#include "model/slot_list_options.h"
#include "tests/dialogs/views/view_dialog_fixture.h"

namespace dialogtest {
namespace {

using ViewShotsTest = ViewDialogTest;

// Fills the view and option dialogs with sample data and saves a picture of each through Shot.
// Shot checks just that the file was written and is larger than 1000 bytes, so the look itself is
// left to a person. The classes and views come first because the view dialogs list them.
TEST_F(ViewShotsTest, EachDialogDrawsFilled) {
    auto classes = AddClasses({"Shape", "Circle", "Rectangle", "Square", "Polygon", "Triangle", "Canvas", "Brush",
                               "Pen", "ColorTable"});
    View* drawing = AddView("Drawing", {classes[0], classes[1], classes[2], classes[3]});
    drawing->SetComment("The shapes a canvas draws.\r\nBrushes and pens live in \"Tools\".");
    View* tools = AddView("Tools", {classes[7], classes[8]});
    AddView("all shapes", {classes[0], classes[4], classes[5]});

    EditViewDialog* editor = OpenViewEditor(drawing);
    ASSERT_NE(editor, nullptr);
    // "Drawing" holds the first four classes, so "Polygon" is among those outside it and can be
    // picked here.
    editor->GetOutList().SelectItemText(String("Polygon"));
    // The handler is called directly, so that the dialog is drawn in the state that follows a
    // selection.
    editor->OnOutSelect(nullptr);
    Shot(*editor, "8972_edit_view");

    EditViewsDialog* list = OpenViewsList();
    ASSERT_NE(list, nullptr);
    list->GetList().SelectItemText(String("Tools"));
    list->OnSelect(nullptr);
    Shot(*list, "8968_edit_views");

    // The find dialog is opened on the views list, which must therefore still exist here.
    FindClassDialog find(list);
    DialogDriver(find).Type("Edit", 484, "Shape");
    Shot(find, "9109_find_class");

    // There is no window to take a view from, so nothing is preselected and the parent is passed
    // separately.
    SelectViewDialog select(nullptr, base, main.get());
    DialogDriver(select).Choose("ObjectListBox", 601, "Tools");
    Shot(select, "316_select_view");
    (void)tools;

    SlotListOptions options(true);
    SlotListOptionsDialog slotList(main.get(), &options);
    Shot(slotList, "263_slot_list_options");

    SnapGrid grid;
    // Width and height differ, so the picture would show the two fields swapped.
    grid.Set(true, Size(16, 12));
    ChangeGridDialog gridDialog(main.get(), &grid);
    Shot(gridDialog, "9096_change_grid");

    base->SetObjectStoreSupport(true);
    ObjectStoreOptionsDialog store(main.get(), base);
    Shot(store, "306_object_store_options");
}

}  // namespace
}  // namespace dialogtest
