// "Edit Datatype" (256): one typedef or enumeration - its name, library flag,
// module, kind with the elements or the definition, and comment. Modeless;
// a global datatype keeps it as its edit dialog, a kind-17 slot keeps the
// dialog of its local datatype as its properties page.
//
// Enumeration elements are added by typing a name into the elements box and
// pressing OK (the dialog stays open), and removed by clearing the box's text
// right after choosing the element.
#pragma once

#include <cstdint>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_datatype_dialog_layout.h"
#include "model/datatype.h"

class Module;

class EditDatatypeDialog : public ElementDialog<EditDatatypeDialogLayout> {
public:
    static constexpr uint16_t NoElement = 0xFFFF;

    // The parent is not used (the dialog belongs to the application window).
    EditDatatypeDialog(Window* parent, Datatype* datatype);

    Datatype* GetDatatype() const { return datatype_; }

    // The module list is refilled (modules made meanwhile appear, the choice
    // stays); then the refill check.
    void Activate() override;
    void Refresh() override;
    int32_t GetModelStamp() override { return StampOf(datatype_); }
    // Writes the controls back; false (nothing written) when the chosen
    // module may not be changed.
    bool Apply();

    long OnOk(void*);
    long OnCancel(void*);
    long OnDefault(void*);
    long OnModules(void*);
    long OnSort(void*);
    long OnEnumeration(void*);
    long OnTypedef(void*);
    long OnElementSelected(void*);
    long OnElementModified(void*);

    // The element position and the pending-element flag (tests).
    uint16_t GetElementPos() const { return elementPos_; }
    bool IsElementPending() const { return pending_; }

private:
    void ShowTypedefControls();
    void ShowEnumerationControls();
    void FillElements();
    void FillModuleList();
    void SelectModule(const Module* module);
    Module* ChosenModule() const;
    // The name as the field shows it (cut to the field's length), and the
    // name the field stands for.
    String ShownName() const;
    StringI NameFromField() const;
    // The position of the element entry showing the box's text, or NoElement.
    uint16_t PosOfElementText() const;
    void Refuse(long textNumber, uint32_t helpId, Window* focus);

    Datatype* datatype_;
    uint16_t elementPos_ = NoElement;
    bool pending_ = false;
};
