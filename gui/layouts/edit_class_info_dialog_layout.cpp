/*
 * Builds a modeless dialog by constructing its base and then its controls from numbered resources,
 * and finally passes the object to FinishDialogLayout.
 */
#include "gui/layouts/edit_class_info_dialog_layout.h"

#include "gui/dialog_layout.h"

// The base is constructed before the members, so this already refers to a window when the controls
// take it as their parent.
EditClassInfoDialogLayout::EditClassInfoDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : ModelessDialogBase(parent, resId),
      fixedText527(this, ResId(527)),
      fixedText528(this, ResId(528)),
      editorControl481(this, ResId(481)),
      pushButton507(this, ResId(507)),
      editorButton383(this, ResId(383)),
      editorControl421(this, ResId(421)),
      pushButton901(this, ResId(901)),
      editorButton384(this, ResId(384)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      helpButton324(this, ResId(324)),
      groupBox345(this, ResId(345)),
      groupBox346(this, ResId(346)),
      groupBox347(this, ResId(347)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
