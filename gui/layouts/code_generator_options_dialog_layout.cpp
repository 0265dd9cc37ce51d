/*
 * Loads four check boxes, the closing buttons and a frame by id, then finishes the layout. The
 * boxes follow the member order 409, 403, 404, 8995, not the order of their numbers.
 */
#include "gui/layouts/code_generator_options_dialog_layout.h"

#include "gui/dialog_layout.h"

CodeGeneratorOptionsDialogLayout::CodeGeneratorOptionsDialogLayout(Window* parent, const ResId& resId,
                                                                   bool freeResource)
    : DialogBase(parent, resId),
      checkBox409(this, ResId(409)),
      checkBox403(this, ResId(403)),
      checkBox404(this, ResId(404)),
      checkBox8995(this, ResId(8995)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox105(this, ResId(105)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
