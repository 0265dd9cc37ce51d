#include "diagrams/window/diagram_window_services.h"

#include <memory>

#include "diagrams/graph_label.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/edit_label_dialog.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "diagrams/window/slot_transfer_io.h"
#include "gui/dialog_base.h"
#include "model/class_transfer.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_relations.h"
#include "objectbase/desktop_file.h"
#include "objectbase/object_base_services.h"
#include "platform/gui/application.h"
#include "platform/gui/fontdialog.h"
#include "services/message_box.h"
#include "services/shell_services.h"


bool HasDiagramWindow(int32_t /*type*/) { return true; }

DiagramShellServices& GetDiagramShellServices() {
    static DiagramShellServices services;
    return services;
}

void ResetDiagramShellServices() { GetDiagramShellServices() = DiagramShellServices(); }

// The relationship window's class clipboard and new classes. The new-class
// entries need the "Add new class" dialog: without it they stay empty and
// their commands disabled.
static void InstallClassPasteServices() {
    ClassPasteServices& paste = GetClassPasteServices();
    paste.copyClasses = [](ObjectBase& base, ObjectBaseWindow* window) { return base.CopyClasses(window); };
    paste.pasteClasses = [](ObjectBase& base, ObjectBaseWindow* window, bool fromDrag) {
        return base.PasteClasses(window, fromDrag);
    };
    paste.readSlotTransfer = [](Window* /*parent*/, ModelClass* cls) {
        SlotTransferArchives archives;
        archives.PasteFromDragServer();
        return ReadSlotTransfer(cls, archives.classes, archives.datatypes, archives.slots);
    };
    if (GetModelDialogMakers().runAddNewClass) {
        paste.createClassesInGraph = [](ObjectBase& base, ObjectBaseWindow* window) {
            base.AddNewClassesDialog(window);
        };
        paste.addNewClassAtPoint = [](ObjectBase& base, ObjectBaseWindow* window, const Point& point) {
            base.AddNewClassesAtDialog(window, point);
        };
    } else {
        paste.createClassesInGraph = nullptr;
        paste.addNewClassAtPoint = nullptr;
    }
}

void InstallDiagramWindowServices() {
    SetFontChooser([](Font& font, OutputDevice* /*device*/, const String& title) {
        FontDialog dialog(GetApplicationWindow());
        dialog.SetText(title);
        dialog.ChangeFont(font);
        if (RunModal(&dialog) != 1) return false;
        font = dialog.GetFont();
        return true;
    });
    RegisterInheritancePopupItems();
    // The inheritance window's menu bar commands.
    AnnounceCommands(
        {657, 658, 659, 652, 708, 9181, 9182, 796, 797, 675, 680, 741, 774, 758, 759, 760, 761, 762, 710});
    GetDesktopWindowServices().createDiagramWindow = [](ObjectBase& base, int32_t type) -> ObjectBaseWindow* {
        // The window enters itself in the object base's window list.
        if (type == 0) return new ZubWin(&base);
        return new KELWin(GetApplicationWindow(), &base);
    };
    InstallClassPasteServices();
    // The "Edit label" dialog makes and edits the relationship diagrams' labels.
    GraphLabel::SetEditor(EditGraphLabel);
    // Files older than part version 5 keep relationship diagram positions in
    // cells: a cell is the class box of a relationship window made for the
    // measure, in the class font of relationship windows.
    GetObjectBaseFileServices().measureRelationshipCell = [](ObjectBase* base) {
        auto window = std::make_unique<KELWin>(GetApplicationWindow(), base);
        RelationshipGraph* graph = window->GetRelationshipGraph();
        graph->ApplyClassFont();
        return Size(graph->GetNodeWidth(), graph->GetNodeHeight());
    };
    RelationsServices& relations = GetRelationsServices();
    relations.reconnectRelationship = [](ObjectBaseWindow* window) -> Relationship* {
        auto* kel = dynamic_cast<KELWin*>(window);
        return kel ? kel->GetReconnectRelationship() : nullptr;
    };
    relations.nodeClass = ClassOfNode;
    relations.setWindowView = [](ObjectBaseWindow* window, View* view) {
        if (auto* zub = dynamic_cast<ZubWin*>(window)) zub->SetView(view);
        else if (auto* graph = dynamic_cast<GraphWindow*>(window)) graph->SetView(view);
    };
}

void UninstallDiagramWindowServices() {
    SetFontChooser(nullptr);
    GetDesktopWindowServices().createDiagramWindow = nullptr;
    GraphLabel::SetEditor(nullptr);
    GetObjectBaseFileServices().measureRelationshipCell = nullptr;
    RelationsServices& relations = GetRelationsServices();
    relations.reconnectRelationship = nullptr;
    relations.nodeClass = nullptr;
    relations.setWindowView = nullptr;
    GetClassPasteServices() = ClassPasteServices();
}
