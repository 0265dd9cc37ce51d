// The commands both diagram windows share (GraphWindow::ExecuteCommand): the
// view commands, the two pane toggles, documentation, editing several
// classes, the access rights and the statistics of the view or of the selection.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class GraphHost;
class GraphWindow;
class HierarchyLayout;
class ObjectBase;

enum GraphWindowCommandId : uint16_t {
    CmdOverviewPane = 674,
    CmdClassListPane = 679,
    CmdGenerateDocumentation = 713,
    CmdSelectView = 744,
    CmdViewOff = 745,
    CmdEditViews = 746,
    CmdEditMultipleClasses = 749,
    CmdEditAccess = 766,
    CmdStatisticsView = 8962,
    CmdStatisticsSelection = 8963,
};

// The object base operations behind some of the commands, filled by the
// layers that build them; an empty entry leaves its command unbuilt.
struct GraphWindowCommandServices {
    // The Select view dialog; on OK the window shows the chosen view.
    std::function<void(ObjectBase& base, GraphWindow& window)> selectView;
    // The modeless Edit views dialog of the object base, brought to the top.
    std::function<void(ObjectBase& base, GraphWindow& window)> showViewsDialog;
    std::function<void(ObjectBase& base, GraphWindow& window)> generateDocumentation;
    // The Edit multiple classes dialog for the window's selected classes.
    std::function<void(ObjectBase& base, GraphWindow& window)> editMultipleClasses;
    // The Edit access dialog on the object base, over the window (its
    // selected classes are the dialog's "selected classes").
    std::function<void(ObjectBase& base, GraphWindow& window)> editAccess;
    // Prints the inheritance diagram: "Diagram..." without slots, the
    // horizontal and vertical class prints with them.
    std::function<void(ObjectBase& base, GraphHost& window, HierarchyLayout* layout, bool withSlots, bool vertical)>
        printHierarchy;
};
GraphWindowCommandServices& GetGraphWindowCommandServices();

// True for a shared command whose work is there; false for others (their
// menu items stay disabled) and for ids that are not shared commands.
bool IsGraphWindowCommandBuilt(uint16_t id);
// The shared commands that are built, for the shell to announce.
std::vector<uint16_t> GetBuiltGraphWindowCommands();

// Every diagram window of every open object base paints itself again: after
// a diagram print, which lays a window's diagram out for the printer and back.
void RepaintEveryGraphWindow();
