// How the creation dialogs look, filled as a user would meet them: one
// picture each, written to $ZUB_DIALOG_SHOTS to look at.
#include <gtest/gtest.h>

#include "dialogs/creation/add_dialogs.h"
#include "dialogs/creation/default_inheritance_dialog.h"
#include "gui/progress_dialog.h"
#include "tests/dialogs/creation/creation_fixture.h"

namespace dialogtest {
namespace {

using CreationShotsTest = CreationDialogTest;

// Sets up one object base and then draws each creation dialog once from it. The dialogs are put up
// with Show and not executed, so no scripted answer is needed, and each block scope ends its
// dialog before the next one is made. The pictures of the inheritance editor come last because
// they need the open diagram window.
TEST_F(CreationShotsTest, EveryDialog) {
    base->SetSqlSupport(true);
    base->SetDefaultInheritanceVirtual(true);
    base->SetDefaultInheritanceAccess(2);
    ModelClass* container = AddClass("Container");
    container->SetTemplate(true);
    container->SetTemplateParameters("class T");
    ModelClass* stack = AddClass("Stack");
    stack->SetPersistence(1);
    // Further classes, so that the lists of existing classes have entries to pick from; Queue and
    // Deque are chosen by name further down.
    for (const char* name : {"Queue", "Deque", "PriorityQueue", "RingBuffer"}) AddClass(name);
    InheritanceLink* link = Inherit(container, stack, false, 1, "Element");
    link->SetSqlMode(SqlModeForeignKey);

    {
        DefaultInheritanceDialog plain(main.get(), base);
        plain.Show();
        Shot(plain, "300_default_inheritance");
        SqlDefaultInheritanceDialog sql(main.get(), base);
        sql.Show();
        Shot(sql, "9010_sql_default_inheritance");
    }
    {
        AddNewClassDialog dialog(main.get());
        DialogDriver(dialog).Type("Edit", 484, "Shape, Circle, Square");
        dialog.Show();
        Shot(dialog, "302_add_new_class");
    }
    {
        AddInstanceDialog dialog(main.get());
        DialogDriver(dialog).Type("Edit", 500, "theStack, spareStack");
        dialog.Show();
        Shot(dialog, "299_add_instance");
    }
    {
        AddExistingSubclassDialog dialog(main.get(), base, false, container);
        DialogDriver d(dialog);
        d.Choose("ObjectMultiListBox", 483, "Queue");
        d.Choose("ObjectMultiListBox", 483, "Deque");
        dialog.Show();
        Shot(dialog, "297_add_existing_subclass");
    }
    {
        AddNewSubclassDialog dialog(main.get(), true, false, 1);
        DialogDriver(dialog).Type("Edit", 484, "Collection, Printable");
        dialog.Show();
        Shot(dialog, "298_add_new_subclass");
    }

    {
        // The busy indicator's box of a long operation that may be stopped.
        auto* progress = new ProgressDialog(main.get());
        // This dialog lives on the heap and is ended by Close; the events are pumped afterwards so
        // that the closing is worked off before the diagram window opens.
        progress->SetTitleText(String("Generating code"));
        progress->SetStatusText(String("Module shapes.h"));
        progress->Show();
        Shot(*progress, "315_progress");
        progress->Close();
        PumpEvents();
    }

    OpenInheritanceWindow();
    // The same link is edited twice, since the object base's SQL support decides which dialog
    // comes up. Both are reached through the link's GetEditDialog, so the first has to be
    // cancelled and its events pumped before the second is opened.
    window->EditInheritanceLine(EdgeOf(container, stack));
    Window* sqlEdit = WindowOf(link->GetEditDialog());
    ASSERT_NE(sqlEdit, nullptr);
    Shot(*sqlEdit, "9008_sql_edit_inheritance");
    DialogDriver(*sqlEdit).Press("CancelButton", 2);
    PumpEvents();
    base->SetSqlSupport(false);
    window->EditInheritanceLine(EdgeOf(container, stack));
    Window* edit = WindowOf(link->GetEditDialog());
    ASSERT_NE(edit, nullptr);
    Shot(*edit, "301_edit_inheritance");
}

}  // namespace
}  // namespace dialogtest
