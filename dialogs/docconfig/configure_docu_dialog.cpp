/*
 * Edits how each table of a documentation style is printed: heading, frames, page break, and the
 * choice, order, width and heading of its columns. The list boxes carry pointers into copy_, so
 * the handlers write straight into the working copy and switching tables needs no save step. The
 * list of used columns and the width editor run in parallel: entry i of one belongs to column i of
 * the other. Handlers that move columns change both, then WidthsChangedHdl turns the list order
 * into stored positions and widths. Only OkHdl changes the caller's style.
 */
#include "dialogs/docconfig/configure_docu_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dialogs/docconfig/docu_style_dialogs.h"
#include "services/text_loader.h"

// Keeps a pointer to the caller's style, which must outlive the dialog, and makes the working copy
// that the handlers edit.
ConfigureDocuDialog::ConfigureDocuDialog(Window* parent, DocuConfig& style)
    : ConfigureDocuDialogLayout(parent), style_(&style), copy_(style) {
    SetText(GetText() + " - " + style.GetName());
    okButton1.ChangeClickHdl(Link(this, &ConfigureDocuDialog::OkHdl));
    pushButton7.ChangeClickHdl(Link(this, &ConfigureDocuDialog::CopyHdl));
    objectListBox1.ChangeSelectHdl(Link(this, &ConfigureDocuDialog::TableSelectHdl));
    objectMultiListBox1.ChangeSelectHdl(Link(this, &ConfigureDocuDialog::AvailableSelectHdl));
    objectMultiListBox2.ChangeSelectHdl(Link(this, &ConfigureDocuDialog::UsedSelectHdl));
    pushButton1.ChangeClickHdl(Link(this, &ConfigureDocuDialog::AddHdl));
    pushButton2.ChangeClickHdl(Link(this, &ConfigureDocuDialog::AddAllHdl));
    pushButton3.ChangeClickHdl(Link(this, &ConfigureDocuDialog::RemoveHdl));
    pushButton4.ChangeClickHdl(Link(this, &ConfigureDocuDialog::RemoveAllHdl));
    pushButton5.ChangeClickHdl(Link(this, &ConfigureDocuDialog::SmallerHdl));
    pushButton6.ChangeClickHdl(Link(this, &ConfigureDocuDialog::BiggerHdl));
    pushButton8.ChangeClickHdl(Link(this, &ConfigureDocuDialog::LeftHdl));
    pushButton9.ChangeClickHdl(Link(this, &ConfigureDocuDialog::RightHdl));
    edit2.ChangeModifyHdl(Link(this, &ConfigureDocuDialog::ColumnHeadingHdl));
    edit3.ChangeModifyHdl(Link(this, &ConfigureDocuDialog::TableSettingsHdl));
    checkBox1.ChangeClickHdl(Link(this, &ConfigureDocuDialog::TableSettingsHdl));
    checkBox2.ChangeClickHdl(Link(this, &ConfigureDocuDialog::TableSettingsHdl));
    docuColumnWidthEditor1.SetWidthsChangedHdl(Link(this, &ConfigureDocuDialog::WidthsChangedHdl));
    for (PushButton* button : {&pushButton1, &pushButton3, &pushButton5, &pushButton6, &pushButton8, &pushButton9})
        button->Disable();
    // The entries point at tables inside copy_, not inside the caller's style, so edits made
    // through them stay in the working copy.
    for (DocuTableLayout* table : copy_.Tables()) objectListBox1.InsertObject(LoadResString(table->nameTextId), table);
    objectListBox1.SelectEntryPos(0);
    // Called directly so that the controls show the first table before the dialog is run.
    TableSelectHdl(nullptr);
}

ConfigureDocuDialog::~ConfigureDocuDialog() = default;

// Maps the selected entry back to its table in copy_. The result is null when nothing is selected,
// and callers have to test for that.
DocuTableLayout* ConfigureDocuDialog::GetShownTable() const {
    const uint16_t pos = objectListBox1.GetSelectEntryPos();
    return pos == LISTBOX_ENTRY_NOTFOUND ? nullptr : static_cast<DocuTableLayout*>(objectListBox1.GetObject(pos));
}

// pos must be an existing entry of the used list; the entry data is cast back without a check.
DocuColumnLayout* ConfigureDocuDialog::UsedColumn(uint16_t pos) const {
    return static_cast<DocuColumnLayout*>(objectMultiListBox2.GetObject(pos));
}

DocuColumnLayout* ConfigureDocuDialog::AvailableColumn(uint16_t pos) const {
    return static_cast<DocuColumnLayout*>(objectMultiListBox1.GetObject(pos));
}

// Disables the controls that act on a single used column or on the selection in the used list. The
// heading field is emptied under filling_, because a used column may still be selected and
// ColumnHeadingHdl would otherwise store the empty text as its heading.
void ConfigureDocuDialog::ResetColumnControls() {
    for (PushButton* button : {&pushButton5, &pushButton6, &pushButton8, &pushButton9}) button->Disable();
    filling_ = true;
    edit2.SetText(String());
    filling_ = false;
    edit2.Disable();
}

// Writes the headings into the preview again by index, so the used list must already be in its
// final order. Positions for which the editor returns no column are skipped.
void ConfigureDocuDialog::ResetPreviewTexts() {
    for (uint16_t i = 0; i < objectMultiListBox2.GetEntryCount(); ++i)
        if (DocuPreviewColumn* column = docuColumnWidthEditor1.GetColumn(i)) column->SetRowText(0, UsedColumn(i)->heading);
}

// A description is shown for exactly one selected column; with none or several selected the text
// is emptied.
void ConfigureDocuDialog::SetDescription(const ObjectListBox& list) {
    if (list.GetSelectEntryCount() == 1)
        fixedText3.SetText(static_cast<DocuColumnLayout*>(list.GetObject(list.GetSelectEntryPos()))->description);
    else
        fixedText3.SetText(String());
}

// Rebuilds all controls from the table now selected. It is also called by hand, at construction
// and after a copy, whenever the contents of copy_ have to be shown afresh.
long ConfigureDocuDialog::TableSelectHdl(void*) {
    DocuTableLayout* table = GetShownTable();
    if (!table) return 0;
    ResetColumnControls();
    // At this point the check boxes still show the previous table. If the modify handler ran now,
    // TableSettingsHdl would store their states in the newly selected table, so filling_ holds it
    // off.
    filling_ = true;
    edit3.SetText(table->heading);
    filling_ = false;
    fixedText3.SetText(table->description);
    checkBox1.Check(table->frames != 0);
    checkBox2.Check(table->newPage != 0);
    objectMultiListBox1.Clear();
    objectMultiListBox2.Clear();
    const bool fixed = table->HasFixedColumns();
    objectMultiListBox1.Enable(!fixed);
    objectMultiListBox2.Enable(!fixed);
    // Updates stay off until the columns are complete, so the half-built states in between are not
    // painted.
    docuColumnWidthEditor1.SetUpdateMode(false);
    // A table with fixed columns leaves both lists empty and disabled; only its widths can be
    // changed. Its preview columns are labelled with their index, 0, 1, 2 and so on, and a table
    // without width data shows no columns.
    if (fixed) {
        const DocuFixedWidths* widths = table->fixedWidths;
        const int32_t count = widths ? widths->count : 0;
        docuColumnWidthEditor1.SetColumnCount(count);
        for (int32_t i = 0; i < count; ++i) {
            docuColumnWidthEditor1.SetWidth(i, float(widths->weights[i]));
            docuColumnWidthEditor1.GetColumn(i)->SetRowText(0, String(long(i)));
        }
    } else {
        // Printed columns in order of position; two of one position (an edited
        // settings file) both show, by column id.
        std::vector<std::pair<std::pair<int32_t, int32_t>, DocuColumnLayout*>> used;
        for (DocuColumnLayout* column : table->Columns()) {
            // Position 0 marks a column that is not printed; such columns go to the available
            // list.
            if (column->position == 0) objectMultiListBox1.InsertObject(LoadResString(column->nameTextId), column);
            else used.push_back({{column->position, column->columnId}, column});
        }
        // Sorting fixes only the order shown. Stored positions 3, 3 and 7 appear as entries 0, 1
        // and 2, and become 1, 2 and 3 the next time WidthsChangedHdl runs.
        std::sort(used.begin(), used.end());
        docuColumnWidthEditor1.SetColumnCount(int32_t(used.size()));
        for (size_t i = 0; i < used.size(); ++i) {
            DocuColumnLayout* column = used[i].second;
            objectMultiListBox2.InsertObject(LoadResString(column->nameTextId), column, uint16_t(i));
            docuColumnWidthEditor1.SetWidth(int32_t(i), float(column->width));
            docuColumnWidthEditor1.GetColumn(int32_t(i))->SetRowText(0, column->heading);
        }
    }
    UpdateMoveButtons();
    docuColumnWidthEditor1.SetUpdateMode(true);
    docuColumnWidthEditor1.Invalidate();
    return 1;
}

// Has to run after each change of the lists' entries or selection. Fixed tables get all four
// buttons disabled, which RemoveAllHdl relies on: it does not test for such a table itself and
// would empty its preview.
void ConfigureDocuDialog::UpdateMoveButtons() {
    // A button that would move nothing is disabled.
    const DocuTableLayout* table = GetShownTable();
    const bool movable = table && !table->HasFixedColumns();
    pushButton1.Enable(movable && objectMultiListBox1.GetSelectEntryCount() > 0);
    pushButton2.Enable(movable && objectMultiListBox1.GetEntryCount() > 0);
    pushButton3.Enable(movable && objectMultiListBox2.GetSelectEntryCount() > 0);
    pushButton4.Enable(movable && objectMultiListBox2.GetEntryCount() > 0);
}

// Stores the state of the lists and the width editor in the shown table. It serves as the editor's
// change handler and is also called by the move and width handlers, which must bring list and
// editor into step first.
long ConfigureDocuDialog::WidthsChangedHdl(void*) {
    DocuTableLayout* table = GetShownTable();
    if (!table) return 0;
    // Fixed columns have no list entries, so the widths go by index into the weights, with
    // fractions cut off.
    if (table->HasFixedColumns()) {
        for (int32_t i = 0; table->fixedWidths && i < table->fixedWidths->count; ++i)
            table->fixedWidths->weights[i] = int32_t(docuColumnWidthEditor1.GetWidthPercent(i));
        return 1;
    }
    for (uint16_t i = 0; i < objectMultiListBox2.GetEntryCount(); ++i) {
        DocuColumnLayout* column = UsedColumn(i);
        // Positions count from 1 because 0 means not printed. The used list is therefore
        // renumbered without gaps on each call.
        column->position = i + 1;
        // The fraction is cut off and the result kept at 1 or more: 33.3 is stored as 33, and 0.6
        // would become 0 but is stored as 1.
        column->width = std::max<int32_t>(1, int32_t(docuColumnWidthEditor1.GetWidthPercent(i)));
    }
    for (uint16_t i = 0; i < objectMultiListBox1.GetEntryCount(); ++i) {
        DocuColumnLayout* column = AvailableColumn(i);
        // Columns that are not printed lose their former width, so one that is added again does
        // not get it back.
        column->position = 0;
        column->width = 1;
    }
    return 1;
}

// Expects both lists and the editor's column count to be final, since the preview texts and the
// stored positions are read from them by index. It also ends the update lock that the calling
// handler started.
void ConfigureDocuDialog::FinishColumnMove() {
    ResetPreviewTexts();
    WidthsChangedHdl(nullptr);
    UpdateMoveButtons();
    docuColumnWidthEditor1.SetUpdateMode(true);
    docuColumnWidthEditor1.Invalidate();
}

// Appends the selected available columns to the used list, keeping their relative order.
long ConfigureDocuDialog::AddHdl(void*) {
    ResetColumnControls();
    std::vector<uint16_t> selected;
    for (uint16_t i = 0; i < objectMultiListBox1.GetEntryCount(); ++i)
        if (objectMultiListBox1.IsEntryPosSelected(i)) selected.push_back(i);
    // The old end of the used list is the insertion point for the list and for the editor, so the
    // new entries and the new preview columns get the same indexes.
    const uint16_t m = objectMultiListBox2.GetEntryCount();
    docuColumnWidthEditor1.SetUpdateMode(false);
    docuColumnWidthEditor1.InsertColumns(m, int32_t(selected.size()), 5);
    // Going from the highest position down keeps the remaining positions valid while entries are
    // removed. Each column is inserted at the same place m, pushing the earlier ones back: with 1
    // and 4 selected, 4 goes in first, then 1 in front of it, which restores the order 1, 4.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        DocuColumnLayout* column = AvailableColumn(*it);
        const String text = objectMultiListBox1.GetEntry(*it);
        objectMultiListBox1.RemoveEntryPos(*it);
        objectMultiListBox2.InsertObject(text, column, m);
    }
    FinishColumnMove();
    return 1;
}

long ConfigureDocuDialog::AddAllHdl(void*) {
    ResetColumnControls();
    const uint16_t k = objectMultiListBox1.GetEntryCount();
    const uint16_t m = objectMultiListBox2.GetEntryCount();
    docuColumnWidthEditor1.SetUpdateMode(false);
    docuColumnWidthEditor1.InsertColumns(m, k, 5);
    // The available list is cleared only after this loop, because the texts and column pointers
    // are read from it.
    for (uint16_t i = 0; i < k; ++i)
        objectMultiListBox2.InsertObject(objectMultiListBox1.GetEntry(i), AvailableColumn(i), uint16_t(m + i));
    objectMultiListBox1.Clear();
    FinishColumnMove();
    return 1;
}

long ConfigureDocuDialog::RemoveHdl(void*) {
    ResetColumnControls();
    std::vector<uint16_t> selected;
    for (uint16_t i = 0; i < objectMultiListBox2.GetEntryCount(); ++i)
        if (objectMultiListBox2.IsEntryPosSelected(i)) selected.push_back(i);
    // Fixed before the loop: the reverse walk inserts each column at this one place, so the
    // removed columns end up behind the existing entries in their former order.
    const uint16_t at = objectMultiListBox1.GetEntryCount();
    docuColumnWidthEditor1.SetUpdateMode(false);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        DocuColumnLayout* column = UsedColumn(*it);
        const String text = objectMultiListBox2.GetEntry(*it);
        objectMultiListBox2.RemoveEntryPos(*it);
        objectMultiListBox1.InsertObject(text, column, at);
        // The editor column is removed at the same index and in the same descending order as the
        // list entry, which keeps the two in step.
        docuColumnWidthEditor1.RemoveColumn(*it);
    }
    FinishColumnMove();
    return 1;
}

long ConfigureDocuDialog::RemoveAllHdl(void*) {
    ResetColumnControls();
    for (uint16_t i = 0; i < objectMultiListBox2.GetEntryCount(); ++i)
        objectMultiListBox1.InsertObject(objectMultiListBox2.GetEntry(i), UsedColumn(i));
    objectMultiListBox2.Clear();
    // The used list is empty by now, so this call only resets the columns in the available list to
    // position 0 and width 1.
    WidthsChangedHdl(nullptr);
    docuColumnWidthEditor1.SetColumnCount(0);
    UpdateMoveButtons();
    return 1;
}

// Moves each selected column one place to the left. Selected columns already packed against the
// left edge stay put, so repeated clicks gather the selection there without changing its order.
long ConfigureDocuDialog::LeftHdl(void*) {
    const uint16_t count = objectMultiListBox2.GetEntryCount();
    std::vector<uint16_t> selected;
    for (uint16_t i = 0; i < count; ++i)
        if (objectMultiListBox2.IsEntryPosSelected(i)) selected.push_back(i);
    // Counts the selected entries that cannot move. With 0, 1 and 3 selected the block is 2, and
    // only 3 moves, to 2. Beyond the block a position is at least 1, so p - 1 cannot fall below
    // zero.
    uint16_t block = 0;
    while (block < selected.size() && selected[block] == block) ++block;
    docuColumnWidthEditor1.SetUpdateMode(false);
    for (uint16_t i = 0; i < block; ++i) objectMultiListBox2.SelectEntryPos(i, false);
    // Ascending order matters for neighbours: with 1 and 2 selected, 1 moves to 0 first and 2 then
    // follows to 1. The other way round they would swap with each other.
    for (size_t s = block; s < selected.size(); ++s) {
        const uint16_t p = selected[s];
        DocuColumnLayout* column = UsedColumn(p);
        const String text = objectMultiListBox2.GetEntry(p);
        objectMultiListBox2.RemoveEntryPos(p);
        objectMultiListBox2.InsertObject(text, column, uint16_t(p - 1));
        docuColumnWidthEditor1.SwapColumns(p, p - 1);
        // Selecting the moved entry keeps the same columns selected, so another click moves them
        // on.
        objectMultiListBox2.SelectEntryPos(uint16_t(p - 1));
    }
    docuColumnWidthEditor1.SetUpdateMode(true);
    // Stores the new order, which so far exists only in the list and the editor.
    WidthsChangedHdl(nullptr);
    for (uint16_t i = 0; i < block; ++i) objectMultiListBox2.SelectEntryPos(i);
    return 1;
}

// Mirror image of LeftHdl: the selection is collected from the right end, so that neighbours move
// right without overtaking each other.
long ConfigureDocuDialog::RightHdl(void*) {
    const uint16_t count = objectMultiListBox2.GetEntryCount();
    std::vector<uint16_t> selected;
    for (uint16_t i = count; i > 0; --i)
        if (objectMultiListBox2.IsEntryPosSelected(uint16_t(i - 1))) selected.push_back(uint16_t(i - 1));
    // The block is counted from the right edge. With five entries and 4 and 2 selected the block
    // is 1: 4 stays and 2 moves to 3. Beyond the block p is at most count - 2, so p + 1 is a valid
    // position.
    uint16_t block = 0;
    while (block < selected.size() && selected[block] == count - 1 - block) ++block;
    docuColumnWidthEditor1.SetUpdateMode(false);
    for (uint16_t i = 0; i < block; ++i) objectMultiListBox2.SelectEntryPos(selected[i], false);
    for (size_t s = block; s < selected.size(); ++s) {
        const uint16_t p = selected[s];
        DocuColumnLayout* column = UsedColumn(p);
        const String text = objectMultiListBox2.GetEntry(p);
        objectMultiListBox2.RemoveEntryPos(p);
        objectMultiListBox2.InsertObject(text, column, uint16_t(p + 1));
        docuColumnWidthEditor1.SwapColumns(p, p + 1);
        objectMultiListBox2.SelectEntryPos(uint16_t(p + 1));
    }
    docuColumnWidthEditor1.SetUpdateMode(true);
    WidthsChangedHdl(nullptr);
    for (uint16_t i = 0; i < block; ++i) objectMultiListBox2.SelectEntryPos(uint16_t(count - 1 - i));
    return 1;
}

// The editor changes the width of exactly one column; WidthsChangedHdl then reads all widths back,
// so a change to the neighbours would be stored too.
long ConfigureDocuDialog::SmallerHdl(void*) {
    if (objectMultiListBox2.GetSelectEntryCount() != 1) return 0;
    docuColumnWidthEditor1.MakeSmaller(objectMultiListBox2.GetSelectEntryPos());
    WidthsChangedHdl(nullptr);
    return 1;
}

long ConfigureDocuDialog::BiggerHdl(void*) {
    if (objectMultiListBox2.GetSelectEntryCount() != 1) return 0;
    docuColumnWidthEditor1.MakeBigger(objectMultiListBox2.GetSelectEntryPos());
    WidthsChangedHdl(nullptr);
    return 1;
}

long ConfigureDocuDialog::AvailableSelectHdl(void*) {
    UpdateMoveButtons();
    ResetColumnControls();
    SetDescription(objectMultiListBox1);
    return 1;
}

// Heading and width apply to a single column, so they need exactly one selected entry, while
// moving left or right works on any selection that is not empty.
void ConfigureDocuDialog::UpdateColumnControls() {
    const uint16_t selected = objectMultiListBox2.GetSelectEntryCount();
    filling_ = true;
    if (selected == 1) {
        edit2.SetText(UsedColumn(objectMultiListBox2.GetSelectEntryPos())->heading);
        edit2.Enable();
    } else {
        edit2.SetText(String());
        edit2.Disable();
    }
    filling_ = false;
    pushButton5.Enable(selected == 1);
    pushButton6.Enable(selected == 1);
    pushButton8.Enable(selected > 0);
    pushButton9.Enable(selected > 0);
}

long ConfigureDocuDialog::UsedSelectHdl(void*) {
    UpdateMoveButtons();
    UpdateColumnControls();
    SetDescription(objectMultiListBox2);
    return 1;
}

// Stores each change of the text at once in the column and in its preview. Changes made by the
// dialog itself are ignored through filling_.
long ConfigureDocuDialog::ColumnHeadingHdl(void*) {
    if (filling_ || objectMultiListBox2.GetSelectEntryCount() != 1) return 0;
    const uint16_t pos = objectMultiListBox2.GetSelectEntryPos();
    UsedColumn(pos)->heading = edit2.GetText();
    if (DocuPreviewColumn* column = docuColumnWidthEditor1.GetColumn(pos)) column->SetRowText(0, edit2.GetText());
    return 1;
}

// Shared by the table heading and both check boxes; any change to one of them stores all three.
long ConfigureDocuDialog::TableSettingsHdl(void*) {
    DocuTableLayout* table = GetShownTable();
    if (filling_ || !table) return 0;
    table->heading = edit3.GetText();
    table->frames = checkBox1.IsChecked() ? 1 : 0;
    table->newPage = checkBox2.IsChecked() ? 1 : 0;
    return 1;
}

long ConfigureDocuDialog::CopyHdl(void*) {
    CopyLayoutDialog dialog(this, copy_, GetShownTable());
    // The copy may have replaced headings, positions and widths in copy_, so the controls are
    // filled again from the table.
    if (RunModal(&dialog) == 1) TableSelectHdl(nullptr);
    ResetColumnControls();
    return 1;
}

// The style takes over the working copy before it is written; Write works on the caller's object,
// not on copy_.
long ConfigureDocuDialog::OkHdl(void*) {
    *style_ = copy_;
    style_->Write();
    EndDialog(1);
    return 1;
}

short ShowConfigureDocumentation(Window* parent, DocuConfig& style) {
    ConfigureDocuDialog dialog(parent, style);
    return RunModal(&dialog);
}
