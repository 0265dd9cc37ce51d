// The commands of an object base and the application's object base commands,
// as the shell's dispatcher reaches them by command id:
//
//   ExecuteObjectBaseCommand (base, id, parent)   the object base's turn
//   ExecuteApplicationCommand (id, parent)        the application's turn
//   IsObjectBaseCommandBuilt / IsApplicationCommandBuilt (id)
//                                                 false: the menu item is disabled
//   OpenObjectBaseFile (path, parent)             File Open and the history
//   InstallObjectBaseCommands ()                  fills the lower layers' seams
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tools/string.h"

class ObjectBase;
class ObjectBaseWindow;
class View;
class Window;

// Command ids.
enum ObjectBaseCommandId : uint16_t {
    CmdGenerateAll = 668, CmdSave = 669, CmdSaveAs = 671, CmdImportObjectBase = 683, CmdEditDatatypes = 686,
    CmdGlobalFilenames = 690, CmdMake = 695, CmdEditMakefile = 696, CmdExecute = 697, CmdImportSource = 699,
    CmdMakeOptions = 705, CmdGenerateMakefile = 706, CmdUpdateSource = 707, CmdObjectBaseComments = 714,
    CmdDefaultInheritance = 740, CmdEditMakefileScheme = 742, CmdQuickReference = 750, CmdBuild = 751,
    CmdBackupFiles = 752, CmdWarnings = 753, CmdBorlandProject = 763, CmdContainerClasses = 764,
    CmdSlotFilter = 765, CmdModules = 767, CmdCodeGenerator = 769, CmdDefaultComments = 775,
    CmdObjectStoreOptions = 779, CmdOwlSupport = 784, CmdClose = 7900, CmdPoetSupport = 8610,
    CmdObjectStoreSupport = 8611, CmdMfcSupport = 8612, CmdFindReplace = 8721, CmdEditLinkfile = 8814,
    CmdQuery = 8843, CmdStatisticsAll = 8961, CmdAutoSave = 8967, CmdSqlSupport = 9004, CmdSqlOptions = 9005,
    CmdImportChangedModules = 9031, CmdNewRelationshipWindow = 9040, CmdNewInheritanceWindow = 9070,
    CmdExplorer = 9111,
    // Application commands.
    CmdAbout = 654, CmdNewObjectBase = 8609, CmdEditUsers = 691, CmdEditGroups = 692,
};
inline constexpr int MaxViewMenuEntries = 20;

// The object base's turn of the dispatcher; false when the id is not one of
// its commands (or its command is not built).
bool ExecuteObjectBaseCommand(ObjectBase& base, uint16_t id, Window* parent);
bool IsObjectBaseCommandBuilt(uint16_t id);
// The application's object base commands: "New..." (8609), "About..." (654),
// the group and user lists.
bool ExecuteApplicationCommand(uint16_t id, Window* parent);
bool IsApplicationCommandBuilt(uint16_t id);

// The views of the object base by name without regard to case, equal names
// in list order; the view of the window menu entry at position n is the n-th (from 1).
std::vector<View*> FillSortedViewList(ObjectBase& base);

// Opens an object base file with its windows (desktop file), enters it in
// the history and makes it current; none (the message shown) when it cannot
// be opened.
ObjectBase* OpenObjectBaseFile(const String& path, Window* parent);
// The quick-reference and query windows: made on first use, else shown,
// restored, brought to the top and given the focus.
void ShowQuickReference(ObjectBase& base);
void ShowQueryWindow(ObjectBase& base);

// Makes a new object base through the "New ObjectBase" dialog and opens the
// windows chosen there; none when cancelled.
ObjectBase* NewObjectBase(Window* parent);

// What the commands ask of the window layer. Unfilled entries do nothing.
// The Options popup's ObjectStore options item (779) and SQL options item
// (9005) follow the object base's flags each time the popup opens.
struct CommandWindowServices {
    // Makers of the single query and quick-reference windows of an object
    // base (the quick reference shows itself; the query window is made
    // hidden), and the restore of a minimised window.
    std::function<ObjectBaseWindow*(ObjectBase& base)> createQueryWindow;
    std::function<ObjectBaseWindow*(ObjectBase& base)> createQuickReference;
    std::function<void(ObjectBaseWindow* window)> restoreWindow;
    // The Find/Replace command (8721) over chosen classes or modules.
    std::function<void(ObjectBase& base, Window* parent)> findReplace;
};
CommandWindowServices& GetCommandWindowServices();

// Fills the seams of the lower layers: the file dialog and the desktop file
// writer of save and close, the statistics dialog.
void InstallObjectBaseCommands();
