// The object base's container classes: "Edit container classes" (276), the
// sorted list with New, Edit and Delete, and "Edit container class" (8951),
// the fields of one of them. Both are modal.
#pragma once

#include "gui/layouts/container_class_dialog_layout.h"
#include "gui/layouts/container_classes_dialog_layout.h"

class ContainerClass;
class Module;
class ObjectBase;

class ContainerClassesDialog : public ContainerClassesDialogLayout {
public:
    ContainerClassesDialog(Window* parent, ObjectBase* base);

    // "M -> L", with "<...>" after a template class.
    static String GetEntryText(const ContainerClass& containerClass);
    // By cardinality name, folding only A-Z; equal names keep their order.
    static int CompareEntries(const void* newData, const void* itemData);

    long OnSelect(void*);
    long OnNew(void*);
    long OnEdit(void*);
    long OnDelete(void*);
    long OnClose(void*);

private:
    void Fill();
    // Inserts the entry at its sorted place as the only selected one.
    void InsertSelected(ContainerClass* containerClass);
    // The one selected container class; otherwise the message of texts 1705
    // or 1706 with the help id for none or the one for several, and none.
    ContainerClass* SingleSelection(uint32_t noneHelpId, uint32_t severalHelpId);
    // Runs "Edit container class" on it; true on OK.
    bool RunEditDialog(ContainerClass* containerClass);

    ObjectBase* base_;
};

class ContainerClassDialog : public ContainerClassDialogLayout {
public:
    ContainerClassDialog(Window* parent, ContainerClass* containerClass, ObjectBase* base);

    // Fresh module list (keeping the chosen module) before the activation.
    void Activate() override;

    // The write-back; false when a check failed (nothing written then).
    bool Apply();

    long OnOk(void*);
    long OnUseClassSelect(void*);
    long OnModules(void*);

private:
    void Fill();
    void FillModuleList();
    Module* SelectedModule() const;
    void SelectModule(Module* module);

    ContainerClass* containerClass_;
    ObjectBase* base_;
};
