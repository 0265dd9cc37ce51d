// "Move out" (8030) and "Move in" (8040): modal dialogs of the module editor
// that only choose; the editor moves or copies the elements.
#pragma once

#include <vector>

#include "gui/layouts/move_in_dialog_layout.h"
#include "gui/layouts/move_out_dialog_layout.h"

class Module;
class ModuleElement;

// Chooses the module that receives the selected elements: every module the
// current user may change but the default module and the edited one.
class MoveOutDialog : public MoveOutDialogLayout {
public:
    MoveOutDialog(Window* parent, Module* module);

    // The destination after RunModal gave 1.
    Module* GetTargetModule() const { return target_; }

    long OnOk(void*);
    long OnSelect(void*);

private:
    Module* module_;
    Module* target_ = nullptr;
};

// Chooses another module, some of its elements and whether they are moved or
// copied into the edited module.
class MoveInDialog : public MoveInDialogLayout {
public:
    MoveInDialog(Window* parent, Module* module);

    // Back from the lists beside it: modules and elements that went are
    // listed no more.
    void Activate() override;

    // After RunModal gave 1: the source, the chosen elements in the order of
    // the source module, and move (true) or copy.
    Module* GetSourceModule() const { return source_; }
    const std::vector<ModuleElement*>& GetElements() const { return elements_; }
    bool IsMove() const { return move_; }

    long OnOk(void*);
    long OnSourceSelect(void*);
    long OnElementSelect(void*);
    long OnMove(void*);
    long OnCopy(void*);

private:
    Module* module_;
    Module* source_ = nullptr;
    std::vector<ModuleElement*> elements_;   // not owned
    bool move_ = true;
};
