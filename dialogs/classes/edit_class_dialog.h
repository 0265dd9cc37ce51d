// "Edit class" (259): the declaration properties of one class - name, class
// type, modifier, template parameters, the declaration and default
// implementation modules, the library flag and, with database support, the
// persistence. Modeless, one per class; the class keeps it as its edit dialog.
#pragma once

#include <cstdint>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_class_dialog_layout.h"
#include "model/model_class.h"

class Module;

class EditClassDialog : public ElementDialog<EditClassDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditClassDialog(Window* parent, ModelClass* cls);

    ModelClass* GetClass() const { return class_; }

    // The module lists are refilled (modules made meanwhile appear, the
    // choices stay); then the refill check.
    void Activate() override;
    void Refresh() override;
    int32_t GetModelStamp() override { return StampOf(class_); }
    // Checks every input, then writes them back; false (nothing written)
    // when a check failed.
    bool Apply();

    long OnOk(void*);
    long OnCancel(void*);
    long OnChanged(void* control);
    long OnSlots(void*);
    long OnInfo(void*);
    long OnSql(void*);

private:
    // The persistence entries of a support flavour: ObjectStore, SQL or POET
    // support (first one on decides); none without database support.
    static const char* const* PersistenceEntries(const ModelClass& cls, uint16_t& count);
    void FillModuleLists();
    // The module list's choice (none when nothing is selected).
    static Module* ChosenModule(const ObjectListBox& list);
    static void SelectObject(ObjectListBox& list, const void* object);
    // The persistence the list stands for: the chosen position, or the stored
    // value while nothing is chosen (a value the list lacks).
    uint16_t ChosenPersistence() const;
    void UpdateSqlButton();
    bool Refuse(long textNumber, uint32_t helpId, ObjectListBox* focus);

    ModelClass* class_;
};
