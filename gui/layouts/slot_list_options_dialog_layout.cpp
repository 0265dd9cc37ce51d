/*
 * Builds the options window from its resource: the base opens it, the check boxes, radio buttons
 * and group boxes attach by id, and the finishing call comes last.
 */
#include "gui/layouts/slot_list_options_dialog_layout.h"

#include "gui/dialog_layout.h"

// The radio buttons come in two id runs, 439 to 443 and 617 to 619. The check box ids are not
// consecutive: 8948 to 8950 and 444 stand between 435 and 436.
SlotListOptionsDialogLayout::SlotListOptionsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      checkBox434(this, ResId(434)),
      checkBox435(this, ResId(435)),
      checkBox8948(this, ResId(8948)),
      checkBox8949(this, ResId(8949)),
      checkBox8950(this, ResId(8950)),
      checkBox444(this, ResId(444)),
      checkBox436(this, ResId(436)),
      checkBox437(this, ResId(437)),
      checkBox438(this, ResId(438)),
      radioButton439(this, ResId(439)),
      radioButton440(this, ResId(440)),
      radioButton441(this, ResId(441)),
      radioButton442(this, ResId(442)),
      radioButton443(this, ResId(443)),
      radioButton617(this, ResId(617)),
      radioButton618(this, ResId(618)),
      radioButton619(this, ResId(619)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox101(this, ResId(101)),
      groupBox108(this, ResId(108)),
      groupBox117(this, ResId(117)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
