// The view dialogs and the option dialogs plug into the model and the
// commands: "Edit view" for View::ShowEditDialog, "Change grid" for
// ShowChangeGridDialog, "Edit slotlist options" for SlotListOptions::Edit,
// and plain functions for the commands that open the others.
#pragma once

class GraphWindow;
class ObjectBase;
class SlotListOptions;
class SnapGrid;
class Window;

// Fills the makers editView and runChangeGrid and the slot list options editor.
void InstallViewDialogs();
// Empties them again.
void UninstallViewDialogs();

// "Edit Views" (the diagram windows' command 746, "Edit..." of "Select view"):
// the object base's views list, made on first use and kept by the object
// base, shown and brought to the front.
void ShowViewsDialog(ObjectBase& base, Window* parent);
// "Select view" (the diagram windows' command 744) for the window: on OK the
// window shows only the chosen view's classes; true when a view was chosen.
bool SelectViewForWindow(ObjectBase& base, GraphWindow& window);
// "ObjectStore options" (command 779): true, and the object base marked
// modified, when confirmed.
bool EditObjectStoreOptions(ObjectBase& base, Window* parent);
// "Edit slotlist options" on the options; true when confirmed (the options
// then hold the new filter, display and sort mode). The object base's slot
// filter command (765) reaches it through ObjectBase::EditSlotListOptions.
bool RunSlotListOptions(SlotListOptions& options, Window* parent);
// "Change grid" on the grid; true when confirmed.
bool RunChangeGrid(SnapGrid& grid, Window* parent);
