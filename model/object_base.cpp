/*
 * Sets up and takes down the object base and carries changes of its model to the windows that show
 * it. Graph windows are owned here and refreshed by the UpdateWindows functions, which can be
 * switched off; browsers are merely listed and hear of changes through the Notify functions,
 * whatever that switch says. A notification first marks the model as changed, then goes to the
 * windows. Once destruction has begun, updates and notifications return at once, so the destructor
 * can delete the contents without reaching half-destroyed windows.
 */
#include "model/object_base.h"

#include "foundation/file_utils.h"

#include "model/model_class.h"
#include "model/object_base_window.h"
#include "model/view.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

// ---------------------------------------------------------------------------
// Document: construction and destruction

// The name of an object base never saved (first text library).
constexpr long TextUnnamed = 1132;

// Name and file name start as the same resource text, which is what IsUnnamed later looks for.
ObjectBase::ObjectBase() {
    // A new object base is unmodified.
    const UnmarkedScope made(*this);
    const StringI unnamed = LoadResText(TextUnnamed);
    SetName(unnamed.GetStr());
    SetFileName(unnamed.GetStr());
}

ObjectBase::~ObjectBase() {
    // Must come first: deleting the contents below may send notifications, and this flag stops
    // them.
    MarkBeingDestroyed();
    windowUpdates_ = false;
    // The dialogs the object base keeps go before the elements they show.
    ObjectBaseWindow* kept[] = {viewsDialog_, GetDatatypesDialog(), GetModulesDialog()};
    // The members are cleared while `kept` still holds the windows, so the object base no longer
    // points to a dialog while it is being discarded.
    viewsDialog_ = nullptr;
    ForgetDatatypeDialog();
    ForgetModuleDialog();
    for (ObjectBaseWindow* dialog : kept) DiscardWindow(dialog);
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    // The hashes are emptied before the items they lead to are deleted, so no lookup can return a
    // deleted one.
    GetModuleHash().Clear();
    GetModuleFileHash().Clear();
    // Takes an item out of the list before deleting it and starts again from the first, so the
    // destructor doesn't find its own item there.
    auto deleteAll = [](IndexedList& list) {
        while (list.First()) delete list.RemoveCurrent();
    };
    // These two point to modules in the list deleted next, and would otherwise be left dangling.
    SetDefaultModule(nullptr);
    SetGlobalTypesModule(nullptr);
    deleteAll(GetModuleList());
    GetClassHash().Clear();
    deleteAll(GetClassList());
    deleteAll(GetContainerClassList());
    deleteAll(GetViewList());
    deleteAll(GetSlotTypeList());
    deleteAll(GetClassTypeList());
    deleteAll(GetDatatypeList());
    DeleteRelationLists();
    // The graph windows outlive the model items above; with updates off, they aren't redrawn from
    // a model that is partly gone.
    deleteAll(graphWindows_);
    busy.EndWait();
    if (ZubAppServices* app = GetZubApp()) {
        app->ForgetObjectBase(this);
        app->RemoveObjectBase(this);
    }
    ObjectBaseWindow* window = quickReference_;
    // Cleared before the delete, so the object base doesn't refer to a window in destruction; the
    // query window is treated alike.
    quickReference_ = nullptr;
    delete window;
    window = queryWindow_;
    queryWindow_ = nullptr;
    delete window;
    // A browser closes later: it must not come back to this object base.
    while (browserWindows_.First()) {
        auto* browser = static_cast<ObjectBaseWindow*>(browserWindows_.RemoveCurrent());
        browser->SetObjectBase(nullptr);
        browser->Close();
    }
}

// ---------------------------------------------------------------------------
// Windows

void ObjectBase::AddWindow(ObjectBaseWindow* window) {
    // A window listed twice would be refreshed twice and, in the destructor, deleted twice.
    if (window && !graphWindows_.Seek(window)) graphWindows_.Append(window);
}

// The window loses its object base even if it wasn't listed. Once out of the list, it is no longer
// deleted by the destructor.
void ObjectBase::DetachGraphWindow(ObjectBaseWindow* window) {
    if (!window) return;
    window->SetObjectBase(nullptr);
    if (graphWindows_.Seek(window)) graphWindows_.RemoveCurrent();
}

void ObjectBase::AddBrowser(ObjectBaseWindow* window) {
    if (window && !browserWindows_.Seek(window)) browserWindows_.Append(window);
}

void ObjectBase::RemoveBrowser(ObjectBaseWindow* window) {
    // Seek makes the window found the current one, which RemoveCurrent then takes out.
    if (window && browserWindows_.Seek(window)) browserWindows_.RemoveCurrent();
}

// Returns the former state for the caller to put back. In nested use the inner pair gets false and
// restores false, with no effect; the outer one restores true and causes a single rebuild for all
// the changes between.
bool ObjectBase::EnableWindowUpdates(bool on) {
    bool was = windowUpdates_;
    windowUpdates_ = on;
    if (!was && on) UpdateWindows(UpdateRebuild, nullptr, nullptr);
    return was;
}

// The classes narrow the refresh: a window with an exclusive view that contains neither is
// skipped. With both null, every graph window is refreshed.
void ObjectBase::UpdateWindows(int32_t kind, ModelClass* a, ModelClass* b) {
    if (!windowUpdates_ || IsBeingDestroyed()) return;
    for (ObjectBaseWindow* window : graphWindows_.Items<ObjectBaseWindow>()) {
        View* view = window->GetView();
        if (view && (a || b) && window->IsViewExclusive() && !ViewContainsClass(view, a) &&
            !ViewContainsClass(view, b))
            continue;
        window->Refresh(kind);
    }
}

// Reaches inheritance windows only; without a slot, all of them.
void ObjectBase::UpdateWindowsForSlot(int32_t kind, Slot* slot) {
    if (!windowUpdates_ || IsBeingDestroyed()) return;
    for (ObjectBaseWindow* window : graphWindows_.Items<ObjectBaseWindow>()) {
        if (window->GetWindowType() != WindowInheritance) continue;
        if (slot && !WindowShowsSlot(window, slot)) continue;
        window->Refresh(kind);
    }
}

void ObjectBase::UpdateWindowsForView(int32_t kind, View* view) {
    if (!windowUpdates_ || IsBeingDestroyed()) return;
    for (ObjectBaseWindow* window : graphWindows_.Items<ObjectBaseWindow>()) {
        if (window->GetView() == view) window->Refresh(kind);
    }
}

// Doesn't ask windowUpdates_, so titles follow even while other updates are off.
void ObjectBase::UpdateTitles() {
    if (IsBeingDestroyed()) return;
    for (ObjectBaseWindow* window : graphWindows_.Items<ObjectBaseWindow>()) window->Refresh(WindowUpdateKind::UpdateTitle);
    if (queryWindow_) queryWindow_->UpdateTitle();
    if (quickReference_) quickReference_->UpdateTitle();
    // The status bar names the file of the object base whose window is active.
    if (ZubAppServices* app = GetZubApp(); app && app->GetCurrentObjectBase() == this)
        app->ShowFileName(GetFileName().AsString());
}

// True means the dialog's changes were taken, even if no window was refreshed.
bool ObjectBase::EditSlotListOptions(Window* parent) {
    if (!GetSlotListOptions().Edit(parent)) return false;
    if (!windowUpdates_ || IsBeingDestroyed()) return true;
    for (ObjectBaseWindow* window : graphWindows_.Items<ObjectBaseWindow>()) {
        // Null stands for no restriction by view: then any class that shows its slots is reason
        // enough to rebuild the window.
        View* view = window->IsViewExclusive() ? nullptr : window->GetView();
        for (ModelClass* cls : GetClassList().Items<ModelClass>()) {
            if (cls->IsShowSlots() && (!view || view->ContainsClass(cls))) {
                window->Refresh(UpdateRebuild);
                // One such class is enough; going on would rebuild the same window again.
                break;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Change notifications: each is a change of the model, which marks the
// object base modified.

void ObjectBase::NotifyElementChanged(Module* module, ModuleElement* element, bool removed) {
    // Tested before NoteChange, so that destruction doesn't count as a modification.
    if (IsBeingDestroyed()) return;
    NoteChange();
    for (ObjectBaseWindow* window : browserWindows_.Items<ObjectBaseWindow>())
        window->UpdateModuleElement(module, element, removed);
}

void ObjectBase::NotifyModuleChanged(Module* module, bool removed) {
    if (IsBeingDestroyed()) return;
    NoteChange();
    for (ObjectBaseWindow* window : browserWindows_.Items<ObjectBaseWindow>())
        window->UpdateModule(module, removed);
}

void ObjectBase::NotifyClassChanged(ModelClass* cls, bool removed) {
    if (IsBeingDestroyed()) return;
    NoteChange();
    for (ObjectBaseWindow* window : browserWindows_.Items<ObjectBaseWindow>())
        window->UpdateClass(cls, removed);
    // Unlike a slot change, a class change also rebuilds the graph windows, narrowed to those
    // concerned with this class.
    UpdateWindows(UpdateRebuild, cls, nullptr);
}

void ObjectBase::NotifySlotChanged(ModelClass* cls, Slot* slot, bool removed) {
    if (IsBeingDestroyed()) return;
    NoteChange();
    for (ObjectBaseWindow* window : browserWindows_.Items<ObjectBaseWindow>())
        window->UpdateSlot(cls, slot, removed);
}

void ObjectBase::NotifyDatatypeChanged(Datatype* datatype, bool removed) {
    if (IsBeingDestroyed()) return;
    NoteChange();
    // The datatypes dialog isn't among the browsers, so it is told separately, if it is open.
    if (ObjectBaseWindow* dialog = GetDatatypesDialog()) dialog->UpdateDatatype(datatype, removed);
    for (ObjectBaseWindow* window : browserWindows_.Items<ObjectBaseWindow>())
        window->UpdateDatatype(datatype, removed);
}

// Changes the display alone: without NoteChange, the object base isn't marked modified.
void ObjectBase::RefreshModuleInDialog(Module* module, bool removed) {
    if (IsBeingDestroyed()) return;
    if (ObjectBaseWindow* dialog = GetModulesDialog()) dialog->UpdateModule(module, removed);
}

// True for an empty file name and for the text the constructor sets.
bool ObjectBase::IsUnnamed() const {
    const StringI& name = GetFileName();
    return name.IsEmpty() || name == LoadResText(TextUnnamed);
}

String ObjectBase::GetPathName() const { return JoinPathI(GetDirectory(), GetFileName()).AsString(); }
