/*
 * Holds one end of an inheritance and owns its edit dialog, which is made on demand, reused while
 * open and discarded with the link.
 */
#include "model/inheritance_link.h"

#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_window.h"

InheritanceLink::InheritanceLink(ModelClass* cls, bool isVirtual, int32_t access, const char* templateParameters)
    : class_(cls), virtual_(isVirtual), access_(access), templateParameters_(templateParameters ? templateParameters : "") {}

InheritanceLink::~InheritanceLink() {
    // Cleared first, so the link no longer points to the window while it is being discarded.
    ObjectBaseWindow* dialog = editDialog_;
    editDialog_ = nullptr;
    DiscardWindow(dialog);
}

void InheritanceLink::ShowEditDialog(Window* parent, EdgeFigure* edge) {
    if (!editDialog_) {
        ModelDialogMakers& makers = GetModelDialogMakers();
        ModelClass* subclass = makers.edgeTargetClass ? makers.edgeTargetClass(edge) : nullptr;
        ObjectBase* base = subclass ? subclass->GetObjectBase() : nullptr;
        // A base is found only through a subclass, so the subclass needs no test of its own.
        const bool sql = base && base->HasSqlSupport() && subclass->GetPersistence() != 0;
        auto& make = sql ? makers.sqlEditInheritance : makers.editInheritance;
        if (make) editDialog_ = make(parent, edge);
    }
    ShowAndFocus(editDialog_);
}
