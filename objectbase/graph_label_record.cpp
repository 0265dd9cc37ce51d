/*
 * Loads and stores one diagram label as a fixed sequence of fields, in which the view travels by
 * name and not as a pointer.
 */
#include "objectbase/graph_label_record.h"

#include "foundation/file_primitives.h"
#include "model/object_base_root.h"
#include "model/view.h"

View* GraphLabelRecord::GetView() const {
    // A view deleted since is no view.
    return view_ && base_ && base_->GetViewList().GetPos(view_) ? view_ : nullptr;
}

void GraphLabelRecord::Load(FILE* file) {
    StringI viewName;
    LoadStringI(file, viewName);
    // The base's views must be loaded before this; an unknown name leaves no view, and Store then
    // writes an empty name.
    view_ = base_ && !viewName.IsEmpty() ? base_->FindView(viewName.GetStr()) : nullptr;
    LoadStringI(file, text_);
    for (int16_t& value : rect) LoadShort(file, value);
    LoadStringI(file, fontName);
    for (int16_t& value : fontValues) LoadShort(file, value);
}

void GraphLabelRecord::Store(FILE* file) const {
    View* view = GetView();
    StoreStringI(file, view ? view->GetName() : StringI());
    StoreStringI(file, text_);
    // The cast keeps the 16 bits: -5 is passed as 65531.
    for (int16_t value : rect) StoreShort(file, static_cast<uint16_t>(value));
    StoreStringI(file, fontName);
    for (int16_t value : fontValues) StoreShort(file, static_cast<uint16_t>(value));
}
