/*
 * Carries out the commands that both kinds of diagram window accept and tells which of them can
 * run. Work done by other layers goes through one shared table of callbacks; the availability
 * query and the dispatcher both read it at call time, so a command counts as built once its entry
 * is filled. The pane toggles, switching the view off and the statistics need no entry. A separate
 * helper requests a repaint across the open object bases.
 */
#include "diagrams/window/graph_window_commands.h"

#include "diagrams/window/graph_window.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "objectbase/statistics.h"
#include "services/zub_app_services.h"

// Returns a reference to the one instance, created on the first call, so entries set through it
// are seen by every later caller.
GraphWindowCommandServices& GetGraphWindowCommandServices() {
    static GraphWindowCommandServices services;
    return services;
}

bool IsGraphWindowCommandBuilt(uint16_t id) {
    const GraphWindowCommandServices& s = GetGraphWindowCommandServices();
    switch (id) {
    case CmdSelectView: return bool(s.selectView);
    case CmdEditViews: return bool(s.showViewsDialog);
    case CmdGenerateDocumentation: return bool(s.generateDocumentation);
    case CmdEditMultipleClasses: return bool(s.editMultipleClasses);
    case CmdEditAccess: return bool(s.editAccess);
    case CmdViewOff:
    case CmdOverviewPane:
    case CmdClassListPane:
    case CmdStatisticsView:
    case CmdStatisticsSelection: return true;
    default: return false;
    }
}

std::vector<uint16_t> GetBuiltGraphWindowCommands() {
    std::vector<uint16_t> ids;
    for (uint16_t id : {CmdOverviewPane, CmdClassListPane, CmdGenerateDocumentation, CmdSelectView, CmdViewOff,
                        CmdEditViews, CmdEditMultipleClasses, CmdEditAccess, CmdStatisticsView,
                        CmdStatisticsSelection})
        if (IsGraphWindowCommandBuilt(id)) ids.push_back(id);
    return ids;
}

void RepaintEveryGraphWindow() {
    ZubAppServices* app = GetZubApp();
    if (!app) return;
    // The walk stops at the first index that yields no object base.
    for (size_t i = 0; ObjectBase* base = app->GetObjectBase(i); ++i)
        for (ObjectBaseWindow* window : base->GetGraphWindows().Items<ObjectBaseWindow>()) {
            const int type = window->GetWindowType();
            if (type == WindowInheritance || type == WindowRelationship) window->Refresh(UpdateRepaint);
        }
}

namespace {

// Calling an empty std::function throws, so an unfilled entry, like a missing object base, turns
// the command into a no-op.
void RunService(const std::function<void(ObjectBase&, GraphWindow&)>& fn, ObjectBase* base, GraphWindow& window) {
    if (fn && base) fn(*base, window);
}

}  // namespace

bool GraphWindow::ExecuteCommand(uint16_t id) {
    // A class deleted elsewhere may still stand in a graph awaiting its rebuild.
    CarryOutPendingRebuild();
    const GraphWindowCommandServices& services = GetGraphWindowCommandServices();
    ObjectBase* base = GetObjectBase();
    switch (id) {
    case CmdViewOff:
        if (GetView()) {
            SetView(nullptr);
            // Two requests because they differ in timing: 0 leaves the rebuild to the next paint,
            // 2 retitles the window and its panes at once.
            Refresh(0);
            Refresh(2);
        }
        return true;
    case CmdSelectView:
        RunService(services.selectView, base, *this);
        // The service returns nothing, so the rebuild is requested whether or not a view was
        // chosen.
        Refresh(0);
        Refresh(2);
        return true;
    case CmdEditViews: RunService(services.showViewsDialog, base, *this); return true;
    case CmdOverviewPane:
        if (IsZoomPaneVisible()) HideZoomPane();
        else ShowZoomPane();
        return true;
    case CmdClassListPane:
        if (IsListPaneVisible()) HideListPane();
        else ShowListPane();
        return true;
    case CmdGenerateDocumentation: RunService(services.generateDocumentation, base, *this); return true;
    case CmdEditMultipleClasses: RunService(services.editMultipleClasses, base, *this); return true;
    case CmdEditAccess: RunService(services.editAccess, base, *this); return true;
    case CmdStatisticsView:
        if (base && GetView()) ShowStatistics(*base, this, eView, GetModelFace());
        return true;
    case CmdStatisticsSelection:
        // With no class node selected nothing is shown, yet the id still counts as handled.
        if (base && CountSelectedClassNodes() != 0) ShowStatistics(*base, this, eSelection, GetModelFace());
        return true;
    default: return false;
    }
}
