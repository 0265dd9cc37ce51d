/*
 * Stops at the first element that refuses modification and reports it in an error box, so several
 * refused elements still give one message; an empty list passes.
 */
#include "diagrams/modify_rights.h"

#include "model/element_stamp.h"
#include "services/message_box.h"
#include "services/text_loader.h"

void ShowNoAccessMessage(Window* parent) {
    ErrorMessageBox box(parent, MessageStyleOk, String(LoadResText(2054).GetStr()));
    box.ChangeHelpId(3115);
    ShowMessageBox(&box);
}

bool CheckMayModify(Window* parent, const std::vector<const ElementStamp*>& elements, bool quiet) {
    for (const ElementStamp* element : elements) {
        if (element && !element->MayModify()) {
            if (!quiet) ShowNoAccessMessage(parent);
            return false;
        }
    }
    return true;
}
