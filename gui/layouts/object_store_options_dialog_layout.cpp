/*
 * Creates the window from the resource, fills it with label and edit pairs and buttons, then
 * finishes the layout.
 */
#include "gui/layouts/object_store_options_dialog_layout.h"

#include "gui/dialog_layout.h"

// Pairs keep an offset of 53 between label and edit: 332 leads to 385, and 337 leads to 390.
ObjectStoreOptionsDialogLayout::ObjectStoreOptionsDialogLayout(Window* parent, const ResId& resId, bool freeResource)
    : DialogBase(parent, resId),
      fixedText332(this, ResId(332)),
      edit385(this, ResId(385)),
      fixedText333(this, ResId(333)),
      edit386(this, ResId(386)),
      fixedText334(this, ResId(334)),
      edit387(this, ResId(387)),
      fixedText335(this, ResId(335)),
      edit388(this, ResId(388)),
      fixedText336(this, ResId(336)),
      edit389(this, ResId(389)),
      fixedText337(this, ResId(337)),
      edit390(this, ResId(390)),
      okButton1(this, ResId(1)),
      cancelButton2(this, ResId(2)),
      pushButton507(this, ResId(507)),
      helpButton324(this, ResId(324)),
      groupBox101(this, ResId(101)) {
    FinishDialogLayout(*this, ResourceId, freeResource);
}
