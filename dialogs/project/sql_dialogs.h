// The SQL dialogs: "SQL options" (9029) of an object base, its "SQL type
// conversions" (9025) and "Edit SQL conversion" (9028).
#pragma once

#include "gui/layouts/edit_sql_conversion_dialog_layout.h"
#include "gui/layouts/sql_options_dialog_layout.h"
#include "gui/layouts/sql_type_conversions_dialog_layout.h"

class ObjectBase;
class SqlTypeConversion;
class SqlTypeConversionTable;

// Holds the script file and its kind in the controls until OnOk writes them. A null object base is
// allowed: nothing is loaded or written then, and OnTypes returns 0.
class SqlOptionsDialog : public SqlOptionsDialogLayout {
public:
    SqlOptionsDialog(Window* parent, ObjectBase* base);

    long OnModify(void*);
    // The two kinds of scheme file: the file name's extension follows ("sql", "bas").
    long OnCommandFile(void*);
    long OnAccessBasic(void*);
    long OnOk(void*);
    long OnTypes(void*);

    Edit& GetFileNameEdit() { return edit502; }
    RadioButton& GetCommandFileButton() { return radioButton9090; }
    RadioButton& GetAccessBasicButton() { return radioButton9091; }
    OKButton& GetOkButton() { return okButton1; }
    PushButton& GetTypesButton() { return pushButton9022; }

private:
    // Exchanges one extension for another in the file name field. It expects both in lower case
    // and without a dot.
    void SwitchExtension(const char* from, const char* to);

    // Not owned, and may be null.
    ObjectBase* base_;
};

// Lists a table's conversions and changes the table at once, so there is no OK that would write
// them later.
class SqlTypeConversionsDialog : public SqlTypeConversionsDialogLayout {
public:
    SqlTypeConversionsDialog(Window* parent, SqlTypeConversionTable* table);

    long OnSelect(void*);
    long OnNew(void*);
    long OnEdit(void*);
    long OnDelete(void*);

    ObjectMultiListBox& GetList() { return objectMultiListBox8939; }
    PushButton& GetNewButton() { return pushButton415; }
    PushButton& GetEditButton() { return pushButton525; }
    PushButton& GetDeleteButton() { return pushButton514; }
    PushButton& GetDefaultButton() { return pushButton507; }

    // The list text of a conversion, for example "int -> INTEGER".
    static String EntryText(const SqlTypeConversion& conversion);

private:
    void Fill();
    void UpdateButtons();
    // Leaves the given conversion as the only selected entry.
    void InsertAndSelect(SqlTypeConversion* conversion);

    // Not owned. When it is null the list stays empty and nothing can be added or deleted.
    SqlTypeConversionTable* table_;
};

// Edits one conversion, which the caller keeps owning. Until OnOk accepts the input, the
// conversion is left unchanged.
class EditSqlConversionDialog : public EditSqlConversionDialogLayout {
public:
    EditSqlConversionDialog(Window* parent, SqlTypeConversion* conversion, SqlTypeConversionTable* table);

    long OnModify(void*);
    // Stores and ends with 1, or refuses a C++ type another conversion has.
    long OnOk(void*);

    Edit& GetCppTypeEdit() { return edit9027; }
    ObjectComboBox& GetSqlTypeBox() { return objectComboBox489; }
    OKButton& GetOkButton() { return okButton1; }

private:
    SqlTypeConversion* conversion_;
    // Used to refuse duplicates and to store the types. When it is null, OnOk writes to the
    // conversion directly.
    SqlTypeConversionTable* table_;
};
