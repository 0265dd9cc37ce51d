// Dialog layouts: one class per dialog resource that the program uses through a
// class. A layout derives from DialogBase (modal), ModelessDialogBase
// (modeless) or, for one dialog, ModalDialog directly, and holds one member per
// control by value, declared in the order of the resource's controls. Every
// member is built as (this, ResId(id)) and finds its control in the dialog's
// resource by its kind and id; the same id may appear for different kinds.
// A layout has no behaviour of its own; its dialog class derives from it.
//
//   class ProgressDialogLayout : public ModelessDialogBase {
//   public:
//       static constexpr uint16_t ResourceId = 315;
//       ProgressDialogLayout(Window* parent, const ResId& resId, bool freeResource);
//   protected:
//       FixedText fixedText589;
//       ...
//   };
//
//   ProgressDialogLayout::ProgressDialogLayout(Window* parent, const ResId& resId, bool freeResource)
//       : ModelessDialogBase(parent, resId), fixedText589(this, ResId(589)), ... {
//       FinishDialogLayout(*this, ResourceId, freeResource);
//   }
//
// Members are named after their kind and id (fixedText589, cancelButton2,
// objectListBox508). A modeless layout leaves GetModelStamp to its dialog class.
#pragma once

#include <cstdint>
#include <span>

class Window;

enum class DialogLayoutKind : uint8_t {
    Modal,        // on DialogBase
    Modeless,     // on ModelessDialogBase
    PlainModal,   // on ModalDialog, without DialogBase's behaviour
};

// One layout class of the program: its dialog resource, kind, title (none for
// the two dialogs whose classes set it), help id, and whether a modeless
// layout shows the dialog at the end of its construction.
struct DialogLayoutInfo {
    const char* className;
    uint16_t resourceId;
    DialogLayoutKind kind;
    const char* title;
    uint32_t helpId;
    bool showsItself;
};

// The layout classes of the program, in the order of their dialogs' groups.
std::span<const DialogLayoutInfo> GetDialogLayoutIndex();
const DialogLayoutInfo* FindDialogLayout(uint16_t resourceId);
const DialogLayoutInfo* FindDialogLayoutClass(const char* className);

// The end of a layout's construction, after its members: releases the
// resource (the forms hold no resource context, so nothing is left to free)
// and shows a modeless layout that shows itself, as the index says for the
// resource id. FinishUnlistedDialogLayout takes the flag for a layout outside
// the index.
void FinishDialogLayout(Window& dialog, uint16_t resourceId, bool freeResource);
void FinishUnlistedDialogLayout(Window& dialog, bool showsItself, bool freeResource);
