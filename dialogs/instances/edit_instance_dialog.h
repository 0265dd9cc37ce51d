// "Edit instance" (286): the name, template and constructor arguments and the
// comment of a global instance of a class, and the modules that receive its
// extern declaration and its definition. Modeless, one per instance.
#pragma once

#include <cstdint>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_instance_dialog_layout.h"

class Instance;
class Module;

class EditInstanceDialog : public ElementDialog<EditInstanceDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditInstanceDialog(Window* parent, Instance* instance);

    Instance* GetInstance() const { return instance_; }

    // The fill from the instance; the rights rule at its end.
    void Refresh() override;
    // The instance's change count.
    int32_t GetModelStamp() override;
    // Fresh module lists (keeping the chosen modules), then the refill check.
    void Activate() override;

    // The write-back; false when a check failed (nothing written then).
    bool Apply();

    long OnOk(void*);
    long OnCancel(void*);
    long OnModules(void*);

private:
    void FillModuleLists();
    static Module* SelectedModule(const ObjectListBox& list);
    static void SelectModule(ObjectListBox& list, Module* module);
    void ShowError(long textNumber, uint32_t helpId);

    Instance* instance_;
};
