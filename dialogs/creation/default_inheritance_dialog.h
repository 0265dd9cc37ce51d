// "Default inheritance mode" (300) and its SQL variant (9010): the object
// base's default virtual flag and access, which every new inheritance starts
// from, and in the SQL variant how SQL resolves inheritance. Modal; OK stores
// the values and becomes usable only after a mode control was clicked.
#pragma once

#include "gui/layouts/default_inheritance_dialog_layout.h"
#include "gui/layouts/sql_default_inheritance_dialog_layout.h"

class ObjectBase;

// The part both variants share, over their layouts.
template <class Layout>
class DefaultInheritanceDialogBase : public Layout {
public:
    DefaultInheritanceDialogBase(Window* parent, ObjectBase* base);

    // Apply, then end with 1.
    long OnOk(void*);
    // End with 0.
    long OnCancel(void*);
    // A mode control was clicked: OK becomes usable.
    long OnModeChanged(void*);

    ObjectBase* GetObjectBase() const { return base_; }

protected:
    // The default virtual flag and access from the object base.
    void FillMode();
    // The default virtual flag and access into the object base; whether
    // either changed.
    bool ApplyMode();
    virtual void Apply() = 0;

    ObjectBase* base_;
};

class DefaultInheritanceDialog : public DefaultInheritanceDialogBase<DefaultInheritanceDialogLayout> {
public:
    DefaultInheritanceDialog(Window* parent, ObjectBase* base);

    void Fill();
    // Stores the mode and marks the object base modified.
    void Apply() override;
};

class SqlDefaultInheritanceDialog : public DefaultInheritanceDialogBase<SqlDefaultInheritanceDialogLayout> {
public:
    SqlDefaultInheritanceDialog(Window* parent, ObjectBase* base);

    // Adds "Inheritance as foreign key": checked when the superclass's columns
    // are not generated into the derived table.
    void Fill();
    // Adds the SQL option; a changed option stamps the schema.
    void Apply() override;
};
