/*
 * Edits an object base's SQL settings in three nested dialogs: the script file and its kind, the
 * list of type conversions, and a single conversion. The options dialog holds its values in the
 * controls until OK. The conversions dialog instead works straight on the table it was given, and
 * its list entries carry pointers to the table's conversions. The innermost dialog writes into the
 * conversion it was handed, after checking that no other entry has the same C++ type, and its
 * result tells the list whether to redraw the entry.
 */
#include "dialogs/project/sql_dialogs.h"

#include <vector>

#include "dialogs/project/object_base_settings.h"
#include "gui/center_window.h"
#include "model/sql_type_conversion.h"
#include "platform/tools/direntry.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// These are suggestions for the combo box. A conversion's own SQL type is shown as text even when
// it is not among them.
constexpr const char* OfferedSqlTypes[] = {
    "BINARY", "CHAR", "DATE", "DECIMAL", "DOUBLE", "FLOAT", "INT", "INTEGER", "LONG BINARY", "LONG VARCHAR",
    "NUMERIC", "REAL", "SMALLINT", "TIME", "TIMESTAMP", "VARCHAR",
};

}  // namespace

// ---------------------------------------------------------------------------
// SQL options

SqlOptionsDialog::SqlOptionsDialog(Window* parent, ObjectBase* base) : SqlOptionsDialogLayout(parent), base_(base) {
    CenterWindow(this);
    edit502.ChangeModifyHdl(Link(this, &SqlOptionsDialog::OnModify));
    radioButton9090.ChangeClickHdl(Link(this, &SqlOptionsDialog::OnCommandFile));
    radioButton9091.ChangeClickHdl(Link(this, &SqlOptionsDialog::OnAccessBasic));
    okButton1.ChangeClickHdl(Link(this, &SqlOptionsDialog::OnOk));
    pushButton9022.ChangeClickHdl(Link(this, &SqlOptionsDialog::OnTypes));
    if (base_) {
        const SqlSettings settings = ReadSqlSettings(*base_);
        edit502.SetText(settings.scriptFile);
        radioButton9091.Check(settings.accessBasic);
        radioButton9090.Check(!settings.accessBasic);
    }
    // This comes after the fields are filled, so that loading the settings does not count as a
    // change.
    okButton1.Disable();
}

long SqlOptionsDialog::OnModify(void*) {
    okButton1.Enable();
    return 1;
}

// Replaces the extension only when it is the one of the other kind, compared in lower case, and
// makes the path absolute in either case. From "bas" to "sql", plan.BAS becomes plan.sql in the
// object base's directory, while plan.txt keeps its extension and only gains the directory.
void SqlOptionsDialog::SwitchExtension(const char* from, const char* to) {
    DirEntry entry(edit502.GetText());
    if (entry.GetExtension().Lower() == String(from)) entry.ChangeExtension(to);
    edit502.SetText(base_ ? ResolveObjectBaseFile(*base_, entry.GetText()) : entry.GetFull());
    okButton1.Enable();
}

long SqlOptionsDialog::OnCommandFile(void*) {
    radioButton9090.Check(true);
    SwitchExtension("bas", "sql");
    return 1;
}

long SqlOptionsDialog::OnAccessBasic(void*) {
    radioButton9091.Check(true);
    SwitchExtension("sql", "bas");
    return 1;
}

long SqlOptionsDialog::OnOk(void*) {
    // One radio button decides the kind: if 9091 is not checked, the file counts as a command
    // file.
    if (base_) WriteSqlSettings(*base_, {edit502.GetText(), radioButton9091.IsChecked()});
    EndDialog(1);
    return 1;
}

// The conversions are edited in place in the object base's table. Changes made there do not wait
// for this dialog's OK, and its Cancel does not undo them.
long SqlOptionsDialog::OnTypes(void*) {
    if (!base_) return 0;
    SqlTypeConversionsDialog conversions(this, &GetSqlConversions(*base_));
    conversions.Execute();
    return 1;
}

// ---------------------------------------------------------------------------
// SQL type conversions

SqlTypeConversionsDialog::SqlTypeConversionsDialog(Window* parent, SqlTypeConversionTable* table)
    : SqlTypeConversionsDialogLayout(parent), table_(table) {
    CenterWindow(this);
    pushButton507.Hide();
    objectMultiListBox8939.ChangeSelectHdl(Link(this, &SqlTypeConversionsDialog::OnSelect));
    objectMultiListBox8939.ChangeDoubleClickHdl(Link(this, &SqlTypeConversionsDialog::OnEdit));
    pushButton415.ChangeClickHdl(Link(this, &SqlTypeConversionsDialog::OnNew));
    pushButton525.ChangeClickHdl(Link(this, &SqlTypeConversionsDialog::OnEdit));
    pushButton514.ChangeClickHdl(Link(this, &SqlTypeConversionsDialog::OnDelete));
    Fill();
}

String SqlTypeConversionsDialog::EntryText(const SqlTypeConversion& conversion) {
    return conversion.GetCppType().AsString() + " -> " + conversion.GetSqlType().AsString();
}

// Rebuilds the list from the table. The selection is lost with the old entries, so the buttons are
// set again at the end.
void SqlTypeConversionsDialog::Fill() {
    objectMultiListBox8939.Clear();
    if (table_) {
        for (SqlTypeConversion* conversion : table_->GetEntries().Items<SqlTypeConversion>())
            objectMultiListBox8939.InsertObject(EntryText(*conversion), conversion);
    }
    UpdateButtons();
}

// Editing needs exactly one entry, deleting at least one: with three selected, only Delete is
// enabled.
void SqlTypeConversionsDialog::UpdateButtons() {
    const uint16_t selected = objectMultiListBox8939.GetSelectEntryCount();
    pushButton525.Enable(selected == 1);
    pushButton514.Enable(selected >= 1);
}

// The old selection is cleared first, otherwise the list could end with two entries selected and
// Edit disabled. The position comes from the insertion itself, so nothing is assumed about where
// the list puts the entry.
void SqlTypeConversionsDialog::InsertAndSelect(SqlTypeConversion* conversion) {
    objectMultiListBox8939.SetNoSelection();
    const uint16_t pos = objectMultiListBox8939.InsertObject(EntryText(*conversion), conversion);
    objectMultiListBox8939.SelectEntryPos(pos);
    UpdateButtons();
}

long SqlTypeConversionsDialog::OnSelect(void*) {
    UpdateButtons();
    return 1;
}

// The new conversion stays outside the table while it is edited, and this method owns it until
// then. OK hands it to the table; after Cancel it is deleted here.
long SqlTypeConversionsDialog::OnNew(void*) {
    if (!table_) return 0;
    auto* conversion = new SqlTypeConversion();
    EditSqlConversionDialog edit(this, conversion, table_);
    if (edit.Execute()) {
        table_->Append(conversion);
        InsertAndSelect(conversion);
    } else {
        delete conversion;
    }
    return 1;
}

long SqlTypeConversionsDialog::OnEdit(void*) {
    // A double click arrives here as well as the button, so the count is checked again instead of
    // relying on the button's state.
    if (objectMultiListBox8939.GetSelectEntryCount() != 1) return 0;
    const uint16_t pos = objectMultiListBox8939.GetSelectEntryPos(0);
    auto* conversion = static_cast<SqlTypeConversion*>(objectMultiListBox8939.GetObject(pos));
    if (!conversion) return 0;
    EditSqlConversionDialog edit(this, conversion, table_);
    if (!edit.Execute()) return 1;
    // The entry's text was built from the old types, so the entry is taken out and inserted anew.
    // The conversion object stays the same.
    objectMultiListBox8939.RemoveEntryPos(pos);
    InsertAndSelect(conversion);
    return 1;
}

long SqlTypeConversionsDialog::OnDelete(void*) {
    if (!table_ || objectMultiListBox8939.GetSelectEntryCount() == 0) return 0;
    QueryMessageBox question(this, MessageStyleYesNo, LoadResString(1407));
    question.ChangeHelpId(3238);
    if (ShowMessageBox(&question) != MessageResultYes) return 1;
    // The chosen conversions are collected before the first one is removed, so the selection is
    // read while list and table still agree.
    std::vector<SqlTypeConversion*> chosen;
    for (uint16_t i = 0; i < objectMultiListBox8939.GetSelectEntryCount(); ++i)
        chosen.push_back(
            static_cast<SqlTypeConversion*>(objectMultiListBox8939.GetObject(objectMultiListBox8939.GetSelectEntryPos(i))));
    for (SqlTypeConversion* conversion : chosen) {
        table_->Remove(conversion);
    }
    // The list still holds entries for the removed conversions, so it is rebuilt at once.
    Fill();
    return 1;
}

// ---------------------------------------------------------------------------
// Edit SQL conversion

EditSqlConversionDialog::EditSqlConversionDialog(Window* parent, SqlTypeConversion* conversion,
                                                 SqlTypeConversionTable* table)
    : EditSqlConversionDialogLayout(parent), conversion_(conversion), table_(table) {
    CenterWindow(this);
    for (const char* type : OfferedSqlTypes) objectComboBox489.InsertEntry(String(type));
    edit9027.ChangeModifyHdl(Link(this, &EditSqlConversionDialog::OnModify));
    objectComboBox489.ChangeModifyHdl(Link(this, &EditSqlConversionDialog::OnModify));
    objectComboBox489.ChangeSelectHdl(Link(this, &EditSqlConversionDialog::OnModify));
    okButton1.ChangeClickHdl(Link(this, &EditSqlConversionDialog::OnOk));
    if (conversion_) {
        edit9027.SetText(conversion_->GetCppType().AsString());
        objectComboBox489.SetText(conversion_->GetSqlType().AsString());
    }
    okButton1.Disable();
}

long EditSqlConversionDialog::OnModify(void*) {
    // A C++ type is required, while the SQL type may be left empty.
    okButton1.Enable(!edit9027.GetText().IsEmpty());
    return 1;
}

long EditSqlConversionDialog::OnOk(void*) {
    if (!conversion_) return 0;
    const StringI cppType(edit9027.GetText());
    // The duplicate check applies only to a changed C++ type, because an unchanged one would find
    // this very conversion in the table. Changing "int -> INTEGER" to "int -> SMALLINT" therefore
    // passes, while renaming int to a type that already has an SQL type is refused and the dialog
    // stays open.
    const bool changed = !(cppType == conversion_->GetCppType());
    if (changed && table_ && !table_->FindSqlType(cppType).IsEmpty()) {
        ErrorMessageBox refused(this, MessageStyleOk, LoadResString(962));
        refused.ChangeHelpId(3237);
        ShowMessageBox(&refused);
        return 0;
    }
    // An unchanged C++ type is passed on as it was stored, not as it now stands in the field.
    const StringI newCppType = changed ? cppType : conversion_->GetCppType();
    const StringI sqlType(objectComboBox489.GetText());
    // With a table the change goes through it, so that the table takes part in it; the conversion
    // is written directly only when there is none.
    if (table_) {
        table_->SetTypes(conversion_, newCppType, sqlType);
    } else {
        conversion_->SetCppType(newCppType);
        conversion_->SetSqlType(sqlType);
    }
    EndDialog(1);
    return 1;
}
