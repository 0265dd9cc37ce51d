/*
 * Snaps diagram coordinates to a grid and manages named subsets of an object base's classes
 * together with the windows that show them. Membership has two sides, the view's class list and a
 * ClassViewRecord held by the class; AddClass() and RemoveClass() change both, the destructor
 * clears both, and Read() fills only the list. A changed grid and a changed class list are
 * reported to the object base.
 */
#include "model/view.h"

#include <algorithm>
#include <cstdint>

#include "foundation/file_primitives.h"
#include "model/diagram_services.h"
#include "model/file_version.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_relations.h"
#include "model/object_base_window.h"
#include "model/relationship.h"
#include "services/text_loader.h"

// ---------------------------------------------------------------------------
// SnapGrid

namespace {

long ClampStep(long step) { return std::clamp(step, 1L, SnapGrid::MaxStep); }

}  // namespace

void SnapGrid::Set(bool enabled, Size size) {
    const Size clamped(ClampStep(size.Width()), ClampStep(size.Height()));
    // Compared after clamping, so asking for width 0 on a grid that already has 1 is no change.
    if (enabled_ == enabled && size_ == clamped) return;
    enabled_ = enabled;
    size_ = clamped;
    if (owner_) owner_->NoteChange();
}

// Adds half a step before dividing, with everything doubled so that odd steps need no fraction.
// With step 10, 14 gives 38 / 20 = 1 and so 10, 15 gives 40 / 20 = 2 and so 20, and -15 gives -40
// / 20 = -2 and so -20.
long SnapGrid::SnapValue(long value, long step) {
    const int64_t v = value;
    const int64_t g = step < 1 ? 1 : step;
    // Division truncates toward zero: halves go away from zero.
    const int64_t q = v >= 0 ? (2 * v + g) / (2 * g) : (2 * v - g) / (2 * g);
    // Clamping comes last and may leave the grid: 32767 with step 10 rounds to 32770 and is cut
    // back to 32767.
    return ClampCoord(q * g);
}

Point SnapGrid::SnapPoint(const Point& point) const {
    if (!enabled_) return point;
    return Point(SnapValue(point.X(), size_.Width()), SnapValue(point.Y(), size_.Height()));
}

Rectangle SnapGrid::SnapRectangle(const Rectangle& rectangle) const {
    Rectangle snapped(rectangle);
    if (!snapped.IsEmpty()) snapped.SetPos(SnapPoint(rectangle.TopLeft()));
    else {
        // An empty rectangle gets only a new left and top; its right and bottom stay as they are.
        Point p = SnapPoint(rectangle.TopLeft());
        snapped.Left() = p.X();
        snapped.Top() = p.Y();
    }
    return snapped;
}

void SnapGrid::Read(FILE* file) {
    bool enabled = true;
    int32_t width = 0;
    int32_t height = 0;
    LoadBool(file, enabled);
    LoadShort(file, width);
    LoadShort(file, height);
    // The stored values are unsigned 16-bit; 0 would make snapping divide by zero.
    Set(enabled, Size(width & 0xFFFF, height & 0xFFFF));
}

void SnapGrid::Write(FILE* file) const {
    StoreBool(file, enabled_ ? 1 : 0);
    StoreShort(file, static_cast<uint32_t>(size_.Width()));
    StoreShort(file, static_cast<uint32_t>(size_.Height()));
}

bool ShowChangeGridDialog(SnapGrid* grid, Window* parent) {
    if (!grid) return false;
    // The dialog comes from a hook; without one the call counts as not confirmed.
    auto& run = GetRelationsServices().runChangeGrid;
    if (!run) return false;
    return run(parent, grid);
}

// ---------------------------------------------------------------------------
// View

View::View(ObjectBase* base) : name_(LoadResText(1132)), objectBase_(base) { snapGrid_.SetOwner(base); }

View::~View() {
    // The member is cleared first, so code that runs while the window is discarded finds no dialog
    // here.
    ObjectBaseWindow* dialog = editDialog_;
    editDialog_ = nullptr;
    DiscardWindow(dialog);

    if (objectBase_) {
        // No label may keep the view's address.
        if (DiagramServices* diagrams = GetDiagramServices()) diagrams->ViewRemoved(objectBase_, this);
        for (ModelClass* cls : objectBase_->GetClassList().Items<ModelClass>()) {
            IndexedList& records = cls->GetViewRecords();
            for (ClassViewRecord* record : records.Items<ClassViewRecord>())
                if (record->GetView() == this) records.Delete(record);
        }
        // Lines drawn for this view's diagrams are of no use any more.
        if (!objectBase_->IsBeingDestroyed()) {
            for (Relationship* relationship : objectBase_->GetRelationshipList().Items<Relationship>())
                relationship->ForgetLineLayouts(this);
        }
        // A view deleted by itself must not stay listed in its object base.
        IndexedList& views = objectBase_->GetViewList();
        if (views.Seek(this)) views.RemoveCurrent();
    }
    classes_.Clear();

    while (ObjectBaseWindow* window = windows_.First()) {
        if (auto& setView = GetRelationsServices().setWindowView) setView(window, nullptr);
        // The window leaves the list as it stops showing the view; one that
        // does not is taken out here, so that the loop ends.
        if (windows_.Find(window)) windows_.DetachCurrent();
        window->Refresh(UpdateRebuild);
    }
}

void View::CopyNameTo(char* buffer, size_t size) const { CopyCString(buffer, name_.GetStr(), size); }

// Not const, because Seek() moves the list's current position to the class it finds.
bool View::ContainsClass(const ModelClass* cls) { return cls && classes_.Seek(cls); }

void View::AddClass(ModelClass* cls, bool force) {
    if (!cls) return;
    if (!addsNewClasses_ && !force) return;
    if (ContainsClass(cls)) return;
    // A record the class already has for this view is kept with its values, not replaced by a
    // zeroed one.
    if (!cls->FindViewRecord(this)) cls->GetViewRecords().Append(new ClassViewRecord(this, 0, 0));
    classes_.Append(cls);
    Touch();
    if (objectBase_) objectBase_->SetModified();
}

void View::RemoveClass(ModelClass* cls) {
    if (!ContainsClass(cls)) return;
    // Relies on ContainsClass() having just made this class the current entry; nothing that moves
    // the list position may come between.
    classes_.RemoveCurrent();
    IndexedList& records = cls->GetViewRecords();
    for (ClassViewRecord* record : records.Items<ClassViewRecord>())
        if (record->GetView() == this) records.Delete(record);
    Touch();
    if (objectBase_) objectBase_->SetModified();
}

void View::AddWindow(ObjectBaseWindow* window) {
    if (window && !windows_.Find(window)) windows_.Append(window, false);
}

void View::RemoveWindow(ObjectBaseWindow* window) {
    if (window) windows_.Remove(window);
}

void View::ShowEditDialog(Window* parent) {
    // DialogClosed() clears the pointer, after which the next call makes a new dialog.
    if (!editDialog_) {
        auto& make = GetRelationsServices().editView;
        if (!make) return;
        editDialog_ = make(parent, this);
        if (!editDialog_) return;
    }
    editDialog_->Show();
    editDialog_->ToTop();
}

void View::Read(FILE* file, ObjectBase* base, const FileFormat& format) {
    if (base) {
        objectBase_ = base;
        snapGrid_.SetOwner(base);
    }
    LoadStringI(file, name_);
    LoadStringI(file, comment_);
    LoadBool(file, addsNewClasses_);
    int32_t count = 0;
    LoadShort(file, count);
    StringI name;
    for (int32_t i = 0; i < count; ++i) {
        LoadStringI(file, name);
        // The file holds only names, so the classes must be in the object base before its views
        // are read.
        ModelClass* cls = objectBase_ ? objectBase_->FindClass(name.GetStr()) : nullptr;
        // Bypasses AddClass(), so that reading creates no record and does not touch the view.
        if (cls && !ContainsClass(cls)) classes_.Append(cls);
    }
    ElementStamp::Read(file);
    // Older records end with the stamp; reading a grid there would consume the bytes that follow
    // the view.
    if (format.version >= 48) snapGrid_.Read(file);
}

void View::Write(FILE* file) const {
    // Counts are signed 16-bit in the file.
    const int32_t count = std::min<int32_t>(classes_.Count(), INT16_MAX);
    StoreStringI(file, name_);
    StoreStringI(file, comment_);
    StoreBool(file, addsNewClasses_ ? 1 : 0);
    StoreShort(file, static_cast<uint32_t>(count));
    int32_t written = 0;
    for (ModelClass* cls : classes_.Items<ModelClass>()) {
        // The count is already written, so exactly that many names must follow: 40000 classes give
        // a count of 32767 and 32767 names.
        if (written++ == count) break;
        StoreStringI(file, cls->GetQualifiedName());
    }
    ElementStamp::Write(file);
    snapGrid_.Write(file);
}
