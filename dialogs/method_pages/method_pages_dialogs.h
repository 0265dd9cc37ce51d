// The pages of method slots: constructor (269), destructor (270), method
// (271), and the method pages of object bases with OWL (8602) or MFC (8603)
// support; and the pages of the map macros: MESSAGE_MAP (8902) and
// RESPONSE_TABLE (8903). Each states its fill, its write-back in its order
// and where the focus goes first; the frame does the rest. The three method
// pages share theirs (MethodPage) but for one control of the OWL and the MFC
// page.
#pragma once

#include "dialogs/method_pages/commented_slot_page.h"
#include "dialogs/method_pages/method_page.h"
#include "gui/layouts/edit_constructor_dialog_layout.h"
#include "gui/layouts/edit_destructor_dialog_layout.h"
#include "gui/layouts/edit_message_map_dialog_layout.h"
#include "gui/layouts/edit_method_dialog_layout.h"
#include "gui/layouts/edit_response_table_dialog_layout.h"
#include "gui/layouts/mfc_method_dialog_layout.h"
#include "gui/layouts/owl_method_dialog_layout.h"

class EditConstructorDialog : public CommentedSlotPage<EditConstructorDialogLayout> {
public:
    explicit EditConstructorDialog(Slot* slot);
    void Refresh() override;
    void Apply() override;
};

class EditDestructorDialog : public CommentedSlotPage<EditDestructorDialogLayout> {
public:
    explicit EditDestructorDialog(Slot* slot);
    void Refresh() override;
    void Apply() override;
};

class EditMethodDialog : public MethodPage<EditMethodDialogLayout> {
public:
    explicit EditMethodDialog(Slot* slot);
};

// The DDVT index: filled after the return type, written after the throw list.
class OwlMethodDialog : public MethodPage<OwlMethodDialogLayout> {
public:
    explicit OwlMethodDialog(Slot* slot);

protected:
    Window* ExtraControl() override { return &edit381; }
    void FillExtra() override;
    void WriteAfterThrow(MethodWriteBack& write) override;
};

// The afx_msg marker: filled after the return type, written after the
// parameters.
class MfcMethodDialog : public MethodPage<MfcMethodDialogLayout> {
public:
    explicit MfcMethodDialog(Slot* slot);

protected:
    Window* ExtraControl() override { return &checkBox8608; }
    void FillExtra() override;
    void WriteAfterParameters(MethodWriteBack& write) override;
};

class EditMessageMapDialog : public CommentedSlotPage<EditMessageMapDialogLayout> {
public:
    explicit EditMessageMapDialog(Slot* slot);
    void Refresh() override;
    void Apply() override;
};

// The parameters of the DEFINE_RESPONSE_TABLE macro come in three states:
// "" generates them from the superclasses ("generate default parameters"
// on), "-" gives none, any other text is written as it is.
class EditResponseTableDialog : public CommentedSlotPage<EditResponseTableDialogLayout> {
public:
    explicit EditResponseTableDialog(Slot* slot);
    void Refresh() override;
    void Apply() override;
    // The check box: the parameter edit only while it is off; OK enabled.
    long OnDefaultParameters(void*);
};
