// The module dialogs drawn once each, filled as in use, into PNG files to look
// at ($ZUB_DIALOG_SHOTS).
#include <gtest/gtest.h>

#include "dialogs/modules/move_dialogs.h"
#include "model/instance.h"
#include "tests/dialogs/modules/module_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using ModuleShotsTest = ModuleDialogTest;

// Fills one object base with modules, elements, a class and an instance, opens the module dialogs
// on that data and saves a PNG of each. The modeless dialogs are opened through the model and stay
// open while the next ones are drawn; the two modal move dialogs come last and are drawn from
// inside their scripted answers. Little is asserted: a dialog must open, and its image must be
// saved and be larger than 1000 bytes, so what the pictures show is left to whoever looks at them.
TEST_F(ModuleShotsTest, EachDialogDrawsFilled) {
    header->SetHeader(true);
    header->SetIncludeBlockerName("SHAPES_H");
    header->SetComment("The shapes a canvas draws.\r\nEvery shape knows its bounding box.");
    new MetaCommandElement(header, MetaModuleComment);
    CommentElement* comment = AddComment(header, "Shapes of the canvas, drawn in list order.");
    Module* geometry = AddModule("geometry", true);
    AddComment(geometry, "Points and lengths.");
    auto* include = new IncludeModuleElement(header, geometry, false);
    PreprocessorElement* statement = AddStatement(header, "define MAX_SHAPES 64");
    new MetaCommandElement(header, MetaForwards);
    ModelClass* cls = AddClass("Shape");
    AddMethod(cls, "Draw", "void", "Canvas& canvas");
    auto* instance = new Instance("theShape");
    cls->AddInstance(instance);
    instance->SetDeclarationModule(header);
    UserEntryElement* entry = AddUserEntry(header, "typedef long Coordinate;");
    auto* meta = new MetaCommandElement(header, MetaIncludes);
    Module* library = AddModule("runtime", true);
    library->SetLibrary(true);
    AddModule("canvas", false);

    EditModuleDialog* editor = OpenModule(header);
    ASSERT_NE(editor, nullptr);
    Select(*editor, {comment});
    Shot(*editor, "7911_edit_module");

    base->SetModuleListFilter(7);
    EditModulesDialog* list = OpenList();
    ASSERT_NE(list, nullptr);
    DialogDriver(*list).Choose("ObjectMultiListBox", 416, Shown(header));
    list->OnSelect(nullptr);
    Shot(*list, "293_edit_modules");

    header->SetCreator("ZUB");
    // The creation time is copied from the module's own change time, so the comment dialog has a
    // time to show without the test reading a clock.
    header->SetCreationTime(header->GetChangeTime());
    header->ShowCommentDialog(main.get());
    ASSERT_NE(WindowOf(header->GetCommentDialog()), nullptr);
    Shot(*WindowOf(header->GetCommentDialog()), "295_edit_module_comment");

    auto* commentDialog = OpenElement<EditCommentElementDialog>(comment);
    ASSERT_NE(commentDialog, nullptr);
    Shot(*commentDialog, "8101_edit_comment_element");
    auto* includeDialog = OpenElement<EditIncludeDialog>(include);
    ASSERT_NE(includeDialog, nullptr);
    Shot(*includeDialog, "8000_edit_include");
    auto* statementDialog = OpenElement<EditPreprocessorDialog>(statement);
    ASSERT_NE(statementDialog, nullptr);
    Shot(*statementDialog, "8010_edit_preprocessor");
    auto* entryDialog = OpenElement<EditUserEntryDialog>(entry);
    ASSERT_NE(entryDialog, nullptr);
    Shot(*entryDialog, "8012_edit_user_entry");
    auto* metaDialog = OpenElement<EditMetaCommandDialog>(meta);
    ASSERT_NE(metaDialog, nullptr);
    Shot(*metaDialog, "8020_edit_meta_command");

    Slot* includeSlot = AddSlot(cls, "geometry", SlotInclude);
    includeSlot->SetIncludeModule(geometry);
    // The page is checked for null first, since Shot takes a reference; the second call asks for
    // the page of the same slot.
    ASSERT_NE(OpenSlotPage(includeSlot), nullptr);
    Shot(*OpenSlotPage(includeSlot), "8613_edit_include_slot");
    Slot* statementSlot = AddSlot(cls, "debug", SlotPreprocessor);
    statementSlot->SetPreprocessorStatement("ifdef DEBUG");
    ASSERT_NE(OpenSlotPage(statementSlot), nullptr);
    Shot(*OpenSlotPage(statementSlot), "8614_edit_preprocessor_slot");
    Slot* entrySlot = AddSlot(cls, "serial", SlotUserEntry);
    entrySlot->SetUserEntryText("DECLARE_SERIAL(Shape)");
    ASSERT_NE(OpenSlotPage(entrySlot), nullptr);
    Shot(*OpenSlotPage(entrySlot), "8615_edit_user_entry_slot");

    // Queued before the dialog runs, because RunModal does not return until the dialog has ended.
    // The picture is therefore taken in the action, while the dialog is open, and code 0 then
    // cancels it, so header keeps its elements for the next dialog.
    AnswerModal(0, [&](ModalDialog& dialog) {
        DialogDriver(dialog).Choose("ObjectListBox", 7901, Shown(geometry));
        Shot(dialog, "8030_move_out");
    });
    MoveOutDialog out(main.get(), header);
    RunModal(&out);
    // Queued only after the first RunModal has returned, so each answer meets its own dialog. The
    // direction is reversed here: the dialog belongs to geometry and header is the module chosen
    // in its list.
    AnswerModal(0, [&](ModalDialog& dialog) {
        DialogDriver d(dialog);
        d.Choose("ObjectListBox", 7901, Shown(header));
        Shot(dialog, "8040_move_in");
    });
    MoveInDialog in(main.get(), geometry);
    RunModal(&in);
}

}  // namespace
}  // namespace dialogtest
