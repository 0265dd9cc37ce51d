// "Edit inheritance" (301) and its SQL variant (9008): the mode of one
// inheritance link - virtual, access, template arguments and, in the SQL
// variant, how SQL resolves it. Modeless, one per link. The dialog keeps the
// link (the subclass's entry for the superclass) and its two classes, never a
// diagram figure; the link deletes its dialog when it goes, so the dialog
// never outlives it. It is never refilled on activation.
#pragma once

#include <cstdint>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_inheritance_dialog_layout.h"
#include "gui/layouts/sql_edit_inheritance_dialog_layout.h"

class InheritanceLink;
class ModelClass;

// The part both variants share, over their layouts.
template <class Layout>
class EditInheritanceDialogBase : public ElementDialog<Layout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditInheritanceDialogBase(Window* parent, InheritanceLink* link, ModelClass* superclass, ModelClass* subclass);

    InheritanceLink* GetLink() const { return link_; }
    ModelClass* GetSuperclass() const { return superclass_; }
    ModelClass* GetSubclass() const { return subclass_; }

    // Never refilled.
    int32_t GetModelStamp() override { return 0; }

    long OnOk(void*);
    long OnCancel(void*);

protected:
    // The names, the mode and the template arguments; locked without the
    // right to change the subclass.
    void FillMode();
    // Writes what differs; true when the declaration changed.
    bool ApplyMode();
    // Ends the write-back: the subclass changed (without notification), its
    // header module marked when the declaration changed.
    void FinishApply(bool declarationChanged);
    virtual void Apply() = 0;

    InheritanceLink* link_;
    ModelClass* superclass_;
    ModelClass* subclass_;
};

class EditInheritanceDialog : public EditInheritanceDialogBase<EditInheritanceDialogLayout> {
public:
    EditInheritanceDialog(Window* parent, InheritanceLink* link, ModelClass* superclass, ModelClass* subclass);

    void Refresh() override;
    void Apply() override;
};

class SqlEditInheritanceDialog : public EditInheritanceDialogBase<SqlEditInheritanceDialogLayout> {
public:
    SqlEditInheritanceDialog(Window* parent, InheritanceLink* link, ModelClass* superclass, ModelClass* subclass);

    // Adds the SQL mapping: "default", "use foreign key", "add columns" at
    // the positions of the link's mode 0, 1, 2.
    void Refresh() override;
    // Adds the SQL mapping; a changed mapping stamps the schema.
    void Apply() override;
};
