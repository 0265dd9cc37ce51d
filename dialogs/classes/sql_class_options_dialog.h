// "SQL class options" (9007): the table constraints (UNIQUE, CHECK ...) the
// SQL schema adds to the CREATE TABLE statement of a class. Modal; ends with
// 1 after OK, 0 after Cancel.
#pragma once

#include "gui/layouts/sql_class_options_dialog_layout.h"
#include "model/element_ref.h"

class ModelClass;

class SqlClassOptionsDialog : public SqlClassOptionsDialogLayout {
public:
    SqlClassOptionsDialog(Window* parent, ModelClass* cls);

    long OnOk(void*);
    long OnChanged(void*);

private:
    ElementRef<ModelClass> class_;
    bool mayModify_;
};

// Runs the dialog over the class and deletes it; its end code.
int RunSqlClassOptions(Window* parent, ModelClass* cls);
