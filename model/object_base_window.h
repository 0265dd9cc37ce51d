// What the model asks of the windows and modeless dialogs that show an object
// base or one of its elements. The window classes implement this face beside
// their window base; the model keeps and calls them only through it, so that
// it needs no window code. Every operation has a body that does nothing, so a
// window implements only what it is told about.
#pragma once

#include <cstdint>

#include "foundation/object.h"
#include "platform/tools/string.h"

class Config;
class Datatype;
class ModelClass;
class Module;
class ModuleElement;
class ObjectBase;
class Slot;
class View;
class Window;
struct WindowLayout;

// Kinds of windows an object base keeps.
enum ObjectBaseWindowType : int {
    WindowInheritance = 0,      // inheritance diagram
    WindowRelationship = 1,     // relationship diagram
    WindowBrowser = 2,          // explorer
    WindowQuery = 3,
    WindowQuickReference = 4,
    WindowClass = 5,            // slot list of one class
    WindowDialog = 6,           // a modeless dialog
};

// Update kinds of Refresh.
enum WindowUpdateKind : int {
    UpdateRebuild = 0,          // rebuild from the model at the next paint
    UpdateRepaint = 1,          // repaint at the next paint
    UpdateTitle = 2,            // title and side panes, at once
};

class ObjectBaseWindow : public Object {
public:
    ObjectBaseWindow() = default;
    ObjectBaseWindow(const ObjectBaseWindow&) = delete;
    ObjectBaseWindow& operator=(const ObjectBaseWindow&) = delete;
    ~ObjectBaseWindow() override = default;

    virtual int GetWindowType() const = 0;
    // The model lets go of the window because what it shows goes: deleted at
    // once, unless the window must finish first (a dialog whose modal
    // question is still up goes after it).
    virtual void Discard() { delete this; }
    // The window as the window layer sees it (parent of questions); none here.
    virtual Window* GetWindow() { return nullptr; }

    // Graph windows.
    virtual void Refresh(int /*kind*/) {}
    virtual View* GetView() const { return nullptr; }
    virtual bool IsViewExclusive() const { return false; }
    // The object base shown; none when the window is detached from it.
    virtual void SetObjectBase(ObjectBase* /*base*/) {}

    // Browser windows and the list dialogs: an item changed or is about to go.
    // With removed set the item may be half destroyed: use only its address.
    virtual void UpdateModule(Module* /*module*/, bool /*removed*/) {}
    virtual void UpdateModuleElement(Module* /*module*/, ModuleElement* /*element*/, bool /*removed*/) {}
    virtual void UpdateClass(ModelClass* /*cls*/, bool /*removed*/) {}
    virtual void UpdateSlot(ModelClass* /*cls*/, Slot* /*slot*/, bool /*removed*/) {}
    virtual void UpdateDatatype(Datatype* /*datatype*/, bool /*removed*/) {}
    // Query and quick-reference windows recompute their titles.
    virtual void UpdateTitle() {}
    // Graph windows: the title the object base made for the window (its tab
    // follows).
    virtual void SetWindowText(const String& /*text*/) {}

    // Modeless dialogs kept by an element.
    virtual void Show() {}
    virtual void ToTop() {}
    virtual void GrabFocus() {}

    // Hides the window and has it deleted later (browser windows).
    virtual void Close() {}

    // The window's entries of the desktop file (the current user's layout).
    virtual void SaveLayout(Config& /*desktop*/, const String& /*keyPrefix*/) const {}
    // The window's place and setup for the desktop file; false when the
    // window keeps none. ApplyLayout places and sets it up from a record.
    virtual bool GetLayout(WindowLayout& /*layout*/) const { return false; }
    virtual void ApplyLayout(const WindowLayout& /*layout*/) {}
};

// Discard of a window the model held (none: nothing).
inline void DiscardWindow(ObjectBaseWindow* window) {
    if (window) window->Discard();
}
