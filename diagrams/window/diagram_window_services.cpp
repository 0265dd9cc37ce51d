#include "diagrams/window/diagram_window_services.h"

#include "diagrams/relationship_graph.h"
#include "diagrams/window/inheritance_window.h"
#include "gui/dialog_base.h"
#include "model/object_base.h"
#include "model/object_base_relations.h"
#include "objectbase/desktop_file.h"
#include "platform/gui/fontdialog.h"
#include "services/message_box.h"
#include "services/shell_services.h"

namespace {

// What the services held before the install, given back by the uninstall.
struct Previous {
    std::function<ObjectBaseWindow*(ObjectBase& base, int32_t type)> createDiagramWindow;
    std::function<long(Window* child, uint16_t command)> mdiCommand;
    std::function<ObjectBase*(Window* child)> mdiObjectBase;
    std::function<void(ObjectBaseWindow* window, View* view)> setWindowView;
    bool installed = false;
};

Previous& Saved() {
    static Previous previous;
    return previous;
}

}  // namespace

DiagramShellHooks& GetDiagramShellHooks() {
    static DiagramShellHooks hooks;
    return hooks;
}

void ResetDiagramShellHooks() { GetDiagramShellHooks() = DiagramShellHooks(); }

void InstallDiagramWindowServices() {
    SetFontChooser([](Font& font, OutputDevice* /*device*/, const String& title) {
        FontDialog dialog(GetApplicationWindow());
        dialog.SetText(title);
        dialog.ChangeFont(font);
        if (RunModal(&dialog) != 1) return false;
        font = dialog.GetFont();
        return true;
    });
    Previous& saved = Saved();
    if (saved.installed) return;
    saved.installed = true;
    RegisterInheritancePopupItems();
    // The inheritance window's menu bar commands.
    AnnounceCommands({657, 658, 659, 652, 708, 9181, 9182, 796, 797, 675, 680, 741, 774, 758, 759, 760, 761, 762});

    DesktopWindowServices& desktop = GetDesktopWindowServices();
    saved.createDiagramWindow = desktop.createDiagramWindow;
    // The relationship window is not made here; a type it does not know goes on.
    desktop.createDiagramWindow = [previous = saved.createDiagramWindow](ObjectBase& base,
                                                                        int32_t type) -> ObjectBaseWindow* {
        if (type == 0) return new ZubWin(&base);
        return previous ? previous(base, type) : nullptr;
    };

    ShellServices& shell = GetShellServices();
    saved.mdiCommand = shell.mdiCommand;
    shell.mdiCommand = [previous = saved.mdiCommand](Window* child, uint16_t id) -> long {
        if (auto* window = dynamic_cast<ZubWin*>(child)) return window->ExecuteCommand(id) ? 1 : 0;
        return previous ? previous(child, id) : 0;
    };
    saved.mdiObjectBase = shell.mdiObjectBase;
    shell.mdiObjectBase = [previous = saved.mdiObjectBase](Window* child) -> ObjectBase* {
        if (auto* window = dynamic_cast<GraphWindow*>(child)) return window->GetObjectBase();
        return previous ? previous(child) : nullptr;
    };

    RelationsServices& relations = GetRelationsServices();
    saved.setWindowView = relations.setWindowView;
    relations.setWindowView = [previous = saved.setWindowView](ObjectBaseWindow* window, View* view) {
        if (auto* zub = dynamic_cast<ZubWin*>(window)) zub->SetView(view);
        else if (previous) previous(window, view);
    };
}

void UninstallDiagramWindowServices() {
    SetFontChooser(nullptr);
    Previous& saved = Saved();
    if (!saved.installed) return;
    GetDesktopWindowServices().createDiagramWindow = saved.createDiagramWindow;
    GetShellServices().mdiCommand = saved.mdiCommand;
    GetShellServices().mdiObjectBase = saved.mdiObjectBase;
    GetRelationsServices().setWindowView = saved.setWindowView;
    saved = Previous();
}
