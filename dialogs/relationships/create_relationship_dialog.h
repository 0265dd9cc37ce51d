// "Create relationship" (880): the target class of a new relationship, picked
// from every class of the source class's object base. Modal.
#pragma once

#include "gui/layouts/create_relationship_dialog_layout.h"

class ModelClass;

class CreateRelationshipDialog : public CreateRelationshipDialogLayout {
public:
    CreateRelationshipDialog(Window* parent, ModelClass* source);

    // The chosen class, none until one was selected or after Cancel.
    ModelClass* GetTargetClass() const { return target_; }

    long OnOk(void*);
    long OnCancel(void*);
    long OnClassSelected(void*);

private:
    void Fill();

    ModelClass* source_;
    ModelClass* target_ = nullptr;
};

// Runs the dialog: the confirmed class, none when cancelled or when no class
// was chosen.
ModelClass* RunCreateRelationship(Window* parent, ModelClass* source);
