// Views: named subsets of the classes of an object base, each with its own
// snap grid for the mouse operations of its diagrams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/indexed_list.h"
#include "foundation/linked_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"
#include "model/element_stamp.h"
#include "platform/tools/geometry.h"

struct FileFormat;
class ModelClass;
class ObjectBase;
class ObjectBaseRoot;
class ObjectBaseWindow;
class Window;

// The grid that points dragged in a diagram snap to. Width and height are at
// least 1: a smaller size is taken as 1, so snapping never divides by zero.
class SnapGrid : public Object {
public:
    static constexpr long DefaultStep = 10;
    static constexpr long MaxStep = 32767;

    SnapGrid() = default;
    // A copy has the values and no owner.
    SnapGrid(const SnapGrid& other) : Object(other), size_(other.size_), enabled_(other.enabled_) {}
    SnapGrid& operator=(const SnapGrid& other) = delete;
    ~SnapGrid() override = default;

    // The object base whose file holds the grid (its own or a view's): a new
    // value marks it modified.
    void SetOwner(ObjectBaseRoot* owner) { owner_ = owner; }

    Size GetSize() const { return size_; }
    bool IsEnabled() const { return enabled_; }
    void Set(bool enabled, Size size);

    // x to the nearest multiple of the width, y of the height; a value
    // exactly halfway goes away from zero. A disabled grid keeps the point.
    Point SnapPoint(const Point& point) const;
    // The top-left corner snapped, the size kept.
    Rectangle SnapRectangle(const Rectangle& rectangle) const;

    // Record: enabled (bool), width (u16), height (u16).
    void Read(FILE* file);
    void Write(FILE* file) const;

    // One coordinate to the nearest multiple of step (step >= 1), clamped to
    // the 16-bit coordinate range.
    static long SnapValue(long value, long step);

private:
    Size size_{DefaultStep, DefaultStep};
    bool enabled_ = true;
    ObjectBaseRoot* owner_ = nullptr;
};

// Runs the modal "Change grid" dialog on the grid; true when confirmed.
bool ShowChangeGridDialog(SnapGrid* grid, Window* parent);

class View : public ElementStamp {
public:
    // The name is text 1132; no classes; takes new classes automatically.
    explicit View(ObjectBase* base);
    // Deletes the open edit dialog, the classes' records of this view, and
    // turns every window that shows the view to all classes, rebuilt.
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    StringI GetName() const { return name_; }
    const StringI& GetNameText() const { return name_; }
    // At most size - 1 characters and a NUL.
    void CopyNameTo(char* buffer, size_t size) const;
    void SetName(const char* name) { name_ = name ? name : ""; }
    void SetName(const StringI& name) { name_ = name; }
    const StringI& GetComment() const { return comment_; }
    void SetComment(const char* text) { comment_ = text ? text : ""; }
    bool AddsNewClasses() const { return addsNewClasses_; }
    void SetAddsNewClasses(bool on) { addsNewClasses_ = on; }
    IndexedRefList& GetClassList() { return classes_; }
    bool ContainsClass(const ModelClass* cls);
    ObjectBase* GetObjectBase() const { return objectBase_; }
    SnapGrid& GetSnapGrid() { return snapGrid_; }
    const SnapGrid& GetSnapGrid() const { return snapGrid_; }

    // Without force, only a view that takes new classes automatically accepts
    // the class. A class already in the view changes nothing; otherwise the
    // class gets a record for this view (unless it has one) and joins the
    // list; the view is touched and the object base marked modified.
    void AddClass(ModelClass* cls, bool force);
    // The class leaves the list and loses its record for this view; nothing
    // when it is not in the view.
    void RemoveClass(ModelClass* cls);

    // The diagram windows that show the view (not owned). A window joins when
    // it starts to show the view and leaves when it stops or goes.
    void AddWindow(ObjectBaseWindow* window);
    void RemoveWindow(ObjectBaseWindow* window);
    LinkedList<ObjectBaseWindow>& GetWindowList() { return windows_; }

    // The modeless "Edit view" dialog: made on first use, then shown in front.
    void ShowEditDialog(Window* parent);
    void DialogClosed() { editDialog_ = nullptr; }
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }

    // The view record of the object base file. Reading looks the classes up
    // in the object base (unknown names and repeats are skipped) and reads the
    // grid only from format version 48 on.
    void Read(FILE* file, ObjectBase* base, const FileFormat& format);
    void Write(FILE* file) const;

private:
    LinkedList<ObjectBaseWindow> windows_;
    SnapGrid snapGrid_;
    ObjectBaseWindow* editDialog_ = nullptr;
    StringI name_;
    StringI comment_;
    bool addsNewClasses_ = true;
    IndexedRefList classes_;
    ObjectBase* objectBase_;
};
