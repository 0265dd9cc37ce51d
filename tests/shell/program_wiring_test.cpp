// The program as main starts it reaches what its parts provide: every command
// of the menu bars, the tool box and the diagram popups is available exactly
// where it is meant to be, and every installable hook is filled at start-up.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "browser/browser_install.h"
#include "classwin/list_window.h"
#include "codegen/code_generation.h"
#include "commands/auto_save.h"
#include "commands/object_base_commands.h"
#include "diagrams/graph_label.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/graph_window_commands.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "dialogs/objectbase/new_object_base_dialog.h"
#include "model/edit_dialogs.h"
#include "model/model_hooks.h"
#include "model/object_base_relations.h"
#include "model/view.h"
#include "objectbase/desktop_file.h"
#include "objectbase/object_base_importer.h"
#include "objectbase/object_base_services.h"
#include "objectbase/statistics.h"
#include "platform/tools/clipboard_data.h"
#include "print/print_job.h"
#include "services/shell_services.h"
#include "tests/shell/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// ---- Where and when commands are available ----------------------------------------------

enum Place : unsigned {
    // Each place has a bit of its own, so a row can name several places at once and
    // CheckEveryAvailableCommandShown can walk them by shifting from StartBar (1) to LabelPopup
    // (256). A new place takes the next free bit, and needs a name in PlaceName and a new end for
    // that loop if it comes after LabelPopup.
    StartBar = 1u << 0,                 // no object base open: the start bar
    InheritanceBar = 1u << 1,           // an inheritance window active
    RelationshipBar = 1u << 2,          // a relationship window active
    InheritancePopup = 1u << 3,         // right click on an inheritance diagram's background
    InheritanceClassPopup = 1u << 4,    // ... on a class box of it
    RelationshipPopup = 1u << 5,        // right click on a relationship diagram's background
    RelationshipClassPopup = 1u << 6,   // ... on a class box
    RelationshipLinePopup = 1u << 7,    // ... on a relationship line
    LabelPopup = 1u << 8,               // ... on a free text label
    // From here on the values are masks for the rows, not places: DiagramBars is 2 | 4 = 6 and
    // Bars is 7. PlaceName knows single bits only, so a mask must not be passed where one place is
    // meant.
    DiagramBars = InheritanceBar | RelationshipBar,
    Bars = StartBar | DiagramBars,
    BackgroundPopups = InheritancePopup | RelationshipPopup,
    ClassPopups = InheritanceClassPopup | RelationshipClassPopup,
};

// The checks pass one state at a time, Plain or Focused, and test it against the row's mask.
// Always (3) matches both. A row with states 0 is expected greyed wherever it turns up, as with
// 655 and 659.
enum State : unsigned {
    Plain = 1,     // the object base as opened: no view shown, nothing selected, an empty clipboard
    Focused = 2,   // the window shows a view and every class of it is selected
    Always = Plain | Focused,
};

// A command is in each of `places` and enabled there during `states`;
// wherever else it appears it is greyed, for the reason given.
struct Row {
    uint16_t id;
    // The range includes both ends: {758, 761} covers 758, 759, 760 and 761. Every id of the range
    // shares the row's places and states, but a single one of them is enough for
    // CheckEveryAvailableCommandShown.
    uint16_t last;   // a range of ids up to this one (0: the id alone)
    // Used in failure messages only; it is not compared with the text of the menu item.
    const char* command;
    // A set bit asks for two things: the command must be present in that place, and it may be
    // enabled there. With no bit set the command need not appear at all, but if it does it must be
    // greyed.
    unsigned places;
    // Which states enable the command in the places above; the places not named stay greyed in
    // both states.
    unsigned states;
    // Added to the failure message when the command was expected greyed. It is appended to a
    // std::string, so a row without a reason needs "" and not a null pointer.
    const char* greyed;
};

const char* const kNoView = "only while the window shows a view";
const char* const kNoSelection = "only while classes are selected";

// The object base opened is the rich test object base: it makes a Borland
// 3.1 project file and has SQL support; the users file has no user and no group.
const Row kRows[] = {
    // The application's commands, in every bar.
    {359, 0, "Printer selection...", Bars, Always, ""},
    {361, 0, "Exit", Bars, Always, ""},
    {654, 0, "About...", Bars, Always, ""},
    {655, 0, "Logout", 0, 0, "the user list holds no user: nobody to log in as"},
    {673, 0, "Printer configuration...", Bars, Always, ""},
    {682, 0, "Editor...", Bars, Always, ""},
    {691, 0, "Edit users...", 0, 0, "the group list holds no group for a user to belong to"},
    {692, 0, "Edit groups...", Bars, Always, ""},
    {693, 0, "Open...", Bars, Always, ""},
    {711, 0, "Index", Bars, Always, ""},
    {712, 0, "Help on help", StartBar | InheritanceBar, Always, ""},
    {717, 0, "Actual topic", Bars, Always, ""},
    {743, 0, "Options > Editor...", Bars, Always, ""},
    {806, 0, "Help on Help (relationship bar)", RelationshipBar, Always, ""},
    {906, 0, "Toolbar", Bars, Always, ""},
    {908, 0, "Statusbar", Bars, Always, ""},
    {8609, 0, "New...", Bars, Always, ""},
    {8866, 0, "QuickInfo", Bars, Always, ""},
    {8997, 0, "Save desktop file", Bars, Always, ""},
    {9194, 0, "Tips and tricks", Bars, Always, ""},
    // File with an object base.
    {7900, 0, "Close", DiagramBars, Always, ""},
    {669, 0, "Save", DiagramBars, Always, ""},
    {671, 0, "Save as...", DiagramBars, Always, ""},
    {683, 0, "Import from objectbase...", DiagramBars, Always, ""},
    {714, 0, "Edit objectbase comments", DiagramBars, Always, ""},
    {8961, 0, "Statistics: all classes", DiagramBars, Always, ""},
    {8962, 0, "Statistics: classes in view", DiagramBars, Focused, kNoView},
    {8963, 0, "Statistics: selected classes", DiagramBars, Focused, kNoSelection},
    {713, 0, "Generate Documentation ...", DiagramBars, Always, ""},
    {672, 0, "Print Graphic > Diagram...", DiagramBars, Always, ""},
    {747, 0, "Print classes horizontally", InheritanceBar, Always, ""},
    {748, 0, "Print classes vertically", InheritanceBar, Always, ""},
    {8500, 8598, "File history entry", DiagramBars, Always, ""},
    // Edit.
    {657, 0, "Cut", DiagramBars, Focused, kNoSelection},
    {658, 0, "Copy", DiagramBars, Focused, kNoSelection},
    {659, 0, "Paste", 0, 0, "the clipboard holds no classes, slots or datatypes"},
    {652, 0, "Delete (inheritance)", InheritanceBar, Focused, kNoSelection},
    {660, 0, "Delete (relationships)", RelationshipBar, Focused, kNoSelection},
    {708, 0, "Select all", InheritanceBar, Always, ""},
    {846, 0, "Select all classes", RelationshipBar, Always, ""},
    {869, 0, "Remove selection", RelationshipBar, Focused, kNoSelection},
    {9181, 0, "Copy diagram as bitmap", DiagramBars, Always, ""},
    {9182, 0, "Copy diagram as metafile", DiagramBars, Always, ""},
    {656, 0, "New class...", DiagramBars | BackgroundPopups, Always, ""},
    {749, 0, "Edit multiple classes...", DiagramBars, Always, ""},
    {766, 0, "Edit access...", DiagramBars, Always, ""},
    {8721, 0, "Find/Replace...", DiagramBars, Always, ""},
    // View.
    {744, 0, "Select view...", DiagramBars | BackgroundPopups, Always, ""},
    {745, 0, "View off", DiagramBars | BackgroundPopups, Focused, kNoView},
    {746, 0, "Edit views...", DiagramBars | BackgroundPopups, Always, ""},
    {796, 0, "Add connected classes into view", DiagramBars | RelationshipClassPopup, Focused, kNoView},
    {797, 0, "Remove selected classes from view", DiagramBars, Focused,
     "only while the window shows a view and classes are selected"},
    {674, 0, "Overview", DiagramBars, Always, ""},
    {679, 0, "Class list", DiagramBars, Always, ""},
    {9111, 0, "Explorer", DiagramBars, Always, ""},
    {8843, 0, "Query", DiagramBars, Always, ""},
    {750, 0, "Quick reference", DiagramBars, Always, ""},
    {765, 0, "Slot filter...", DiagramBars, Always, ""},
    {675, 0, "Multiple inheritance tree display", InheritanceBar, Always, ""},
    {680, 0, "Show instances", InheritanceBar, Always, ""},
    {741, 0, "Show inheritance handles", InheritanceBar, Always, ""},
    {774, 0, "Sort alphabetically", InheritanceBar, Always, ""},
    {710, 0, "Font...", InheritanceBar, Always, ""},
    {758, 761, "Show/hide slots and subclasses", InheritanceBar, Focused, kNoSelection},
    {762, 0, "Show all subclasses", InheritanceBar, Always, ""},
    {828, 830, "Show inheritance/contains/reference relationships", RelationshipBar, Always, ""},
    {798, 0, "Show relationship labels", RelationshipBar, Always, ""},
    {857, 0, "Reformat like class hierarchy", RelationshipBar, Always, ""},
    {9097, 0, "Grid", RelationshipBar, Always, ""},
    {863, 0, "Font for classes", RelationshipBar, Always, ""},
    {842, 0, "Font for relationships", RelationshipBar, Always, ""},
    // Source, datatypes.
    {668, 0, "Generate all...", DiagramBars, Always, ""},
    {707, 0, "Update source...", DiagramBars, Always, ""},
    {699, 0, "Import source code...", DiagramBars, Always, ""},
    {9031, 0, "Import changed modules...", DiagramBars, Always, ""},
    {690, 0, "Global filenames...", DiagramBars, Always, ""},
    {767, 0, "Modules...", DiagramBars, Always, ""},
    {686, 0, "Edit datatypes...", DiagramBars, Always, ""},
    {764, 0, "Container classes...", DiagramBars, Always, ""},
    // Make: the menu state update knows the Make popup 365 of the inheritance
    // bar only; with a Borland project file it leaves Execute alone enabled.
    {695, 0, "Make program", RelationshipBar, Always, "a Borland 3.1 project file is made: Make offers Execute only"},
    {751, 0, "Build program", RelationshipBar, Always, "a Borland 3.1 project file is made: Make offers Execute only"},
    {706, 0, "Generate makefile", RelationshipBar, Always, "a Borland 3.1 project file is made: Make offers Execute only"},
    {742, 0, "Edit makefile scheme...", RelationshipBar, Always,
     "a Borland 3.1 project file is made: Make offers Execute only"},
    {696, 0, "Edit makefile...", RelationshipBar, Always, "a Borland 3.1 project file is made: Make offers Execute only"},
    {8814, 0, "Edit linkfile...", RelationshipBar, Always, "a Borland 3.1 project file is made: Make offers Execute only"},
    {705, 0, "Make options...", RelationshipBar, Always, "a Borland 3.1 project file is made: Make offers Execute only"},
    {697, 0, "Execute...", DiagramBars, Always, ""},
    // Options with an object base.
    {740, 0, "Inheritance...", DiagramBars, Always, ""},
    {769, 0, "Code generator...", DiagramBars, Always, ""},
    {775, 0, "Edit default comments...", DiagramBars, Always, ""},
    {752, 0, "Backup files", DiagramBars, Always, ""},
    {8967, 0, "Automatic save...", DiagramBars, Always, ""},
    {753, 0, "Warnings", DiagramBars, Always, ""},
    {763, 0, "Create Borland 3.1 projectfile", DiagramBars, Always, ""},
    {784, 0, "Borland OWL-support", DiagramBars, Always, ""},
    {8612, 0, "Microsoft Foundation Class support", DiagramBars, Always, ""},
    {8610, 0, "POET database support", DiagramBars, Always, ""},
    {8611, 0, "ObjectStore database support", DiagramBars, Always, ""},
    {9004, 0, "SQL database support", DiagramBars, Always, ""},
    {9005, 0, "SQL options... (with SQL support)", DiagramBars, Always, ""},
    // Window.
    {372, 377, "Cascade ... Close all", DiagramBars, Always, ""},
    {9070, 9090, "New inheritance window (no view, views)", DiagramBars, Always, ""},
    {9040, 9060, "New relationship window (no view, views)", DiagramBars, Always, ""},
    // The diagrams' popups.
    {8947, 0, "Edit slots...", ClassPopups, Always, ""},
    {663, 0, "Edit class...", ClassPopups, Always, ""},
    {718, 0, "Edit class info...", ClassPopups, Always, ""},
    {666, 0, "Delete class", ClassPopups, Always, ""},
    {664, 665, "Add new/existing subclass", InheritanceClassPopup, Always, ""},
    {702, 703, "Add new/existing superclass", InheritanceClassPopup, Always, ""},
    {676, 0, "Add instance...", InheritanceClassPopup, Always, ""},
    {667, 0, "Delete class and subclasses", InheritanceClassPopup, Always, ""},
    {8909, 8914, "The class box's slot commands", InheritanceClassPopup, Always, ""},
    {754, 757, "Show/hide the class's slots and subclasses", InheritanceClassPopup, Always, ""},
    {770, 771, "Subclass and superclass order", InheritanceClassPopup, Always, ""},
    {844, 0, "Create relationship", RelationshipClassPopup, Always, ""},
    {845, 0, "Edit relationship...", RelationshipLinePopup, Always, ""},
    {9002, 0, "Delete relationship", RelationshipLinePopup, Always, ""},
    {9003, 0, "Reformat selection", RelationshipPopup | RelationshipClassPopup | RelationshipLinePopup, Always, ""},
    {9098, 9099, "Align vertically/horizontally", RelationshipClassPopup, Always, ""},
    {8999, 0, "Add label...", RelationshipPopup, Always, ""},
    {9000, 0, "Edit label...", LabelPopup, Always, ""},
    {9001, 0, "Delete label", LabelPopup, Always, ""},
};

// Items the object base's state puts into both diagram bars when their popup
// opens (the menu state update), whichever window is active.
const uint16_t kPresentWithTheObjectBase[] = {
    9005,   // SQL options..., with SQL support
    9041,   // Window > New relationship window > the view
    9071,   // Window > New inheritance window > the view
    8500,   // File > the file history's first entry
};

// Takes exactly one place bit. The lookup is by `at`, which throws std::out_of_range for a mask
// such as DiagramBars or for a place added to the enum without a name here.
std::string PlaceName(unsigned place) {
    static const std::map<unsigned, const char*> names = {
        {StartBar, "start bar"},
        {InheritanceBar, "inheritance bar"},
        {RelationshipBar, "relationship bar"},
        {InheritancePopup, "inheritance diagram popup"},
        {InheritanceClassPopup, "inheritance class popup"},
        {RelationshipPopup, "relationship diagram popup"},
        {RelationshipClassPopup, "relationship class popup"},
        {RelationshipLinePopup, "relationship line popup"},
        {LabelPopup, "label popup"}};
    return names.at(place);
}

// Finds the row by a linear search in table order, so with overlapping ranges the earlier row
// would win. Id 9075 is found through the row {9070, 9090}, while a row whose `last` is 0 matches
// its own id alone. Null means that no row covers the id, which CheckStates reports as a failure.
const Row* FindRow(uint16_t id) {
    for (const Row& row : kRows)
        if (id == row.id || (row.last && id >= row.id && id <= row.last)) return &row;
    return nullptr;
}

// The commands each place showed, in any state, menu and tool box together.
using Shown = std::map<unsigned, std::set<uint16_t>>;

// Compares what the user finds with the rows; every command found needs a row.
void CheckStates(const CommandStates& found, unsigned place, State state, const char* what, Shown& shown) {
    // Greyed commands are noted as well: the later check for missing commands asks for presence
    // only, and whether they are enabled is settled here. The ids of menu, tool box and popup end
    // up in the same set when they belong to the same place.
    for (const auto& [id, enabled] : found) shown[place].insert(id);
    // With nothing found the loops below would have nothing to compare and would pass, so an empty
    // result is a fatal failure. It leaves this function only; the calling steps go on to the next
    // place.
    ASSERT_FALSE(found.empty()) << PlaceName(place) << " (" << what << ") shows no command";
    // Three of these ids lie inside ranges, where the presence check is content with any one id:
    // 9040 alone would satisfy the row {9040, 9060} although 9041 is missing. They are therefore
    // asked for one by one, and in the menus only, not in the tool box.
    if ((place & DiagramBars) && std::string(what) == "menu") {
        for (uint16_t id : kPresentWithTheObjectBase) {
            EXPECT_TRUE(found.count(id)) << "the " << PlaceName(place) << " lacks " << id;
        }
    }
    for (const auto& [id, enabled] : found) {
        const Row* row = FindRow(id);
        if (!row) {
            // A new command in a menu, tool box or popup fails here until it gets a row. The
            // failure is not fatal, so one run reports all the commands without a row.
            ADD_FAILURE() << "command " << id << " of the " << PlaceName(place) << " (" << what << ") has no row";
            continue;
        }
        // Both masks must match. Cut has places 6 and states 2: on the inheritance bar (2) in
        // Plain (1), 6 & 2 is set but 2 & 1 is 0, so it is expected greyed; in Focused it is
        // expected enabled. On the start bar (1), 6 & 1 is 0 and it would be greyed in either
        // state.
        const bool expected = (row->places & place) && (row->states & state);
        // The comparison works both ways: a command enabled where its row greys it fails just like
        // one greyed where it should be enabled.
        EXPECT_EQ(enabled, expected) << row->command << " (" << id << ") in the " << PlaceName(place) << ", "
                                     << what << ", " << (state == Plain ? "plain" : "view and selection")
                                     << (expected ? "" : std::string(": greyed, ") + row->greyed);
    }
}

// Every command is in each place where its row makes it available (for a
// range, one command of it).
void CheckEveryAvailableCommandShown(const Shown& shown) {
    // CheckStates looks only at commands it was given, so it cannot notice one that has vanished
    // from a menu. This pass goes from the rows to the commands found and closes that gap. It
    // needs every place to have been visited before, since an unvisited place has no entry in
    // `shown`.
    for (const Row& row : kRows) {
        // Shifting yields the single bits 1, 2, 4 and so on up to 256; the combined masks of the
        // enum never come up as a place.
        for (unsigned place = StartBar; place <= LabelPopup; place <<= 1) {
            // Rows such as 655, 659 and 691 have no places, so their absence is no failure.
            if (!(row.places & place) || !row.states) continue;
            const auto it = shown.find(place);
            bool present = false;
            // For a single id `last` is 0 and the maximum is the id itself, so 693 is tried once.
            // For 8500 to 8598 the search stops at the first id present, since the number of
            // history entries varies. The counter is wider than uint16_t, so it could step past
            // 65535 and still end the loop; the lookup casts it back.
            for (unsigned id = row.id; id <= std::max(row.id, row.last) && !present; ++id)
                present = it != shown.end() && it->second.count(static_cast<uint16_t>(id));
            EXPECT_TRUE(present) << row.command << " (" << row.id << ") is in no menu, tool box or popup of the "
                                 << PlaceName(place);
        }
    }
}

// ---- Hooks ---------------------------------------------------------------------------------

// A hook whose state can be read after start-up; `empty` empties it (none
// for a hook its own definition fills).
struct Hook {
    // Has to be spelled exactly as DeclaredHooks spells it, "Struct::member" or "header.h:Name",
    // because the test matches the two lists by name.
    std::string name;
    // Reads the hook at the time of the call, not when the list is built, so the same entry can be
    // asked again after start-up.
    std::function<bool()> filled;
    // May itself be null. The test then leaves the hook as it is and only checks that it is
    // filled.
    std::function<void()> empty;
};

// The getter expression is pasted into both lambdas and evaluated anew at each call; the lambdas
// capture nothing, so the getter must be reachable from namespace scope. MEMBER(ShellServices,
// GetShellServices(), runLogin) gets the name "ShellServices::runLogin", which means the first
// argument must be the struct's name as its header declares it.
#define MEMBER(Struct, getter, member) \
    Hook { #Struct "::" #member, [] { return bool(getter.member); }, [] { getter.member = nullptr; } }
// Same naming as MEMBER, but without a way to empty the hook: its value comes from its definition,
// and the test must not count on start-up to put it back.
#define DEFINED(Struct, getter, member) \
    Hook { #Struct "::" #member, [] { return bool(getter.member); }, nullptr }
// Here the name is written out as a string, because the accessor may be qualified while the scan
// records the header and the bare function name: KELWin::PopupCommandHandler() is listed as
// "relationship_window.h:PopupCommandHandler". The accessor has to return a reference, as the
// emptying lambda assigns to its result.
#define ACCESSOR(name, accessor) \
    Hook { name, [] { return bool(accessor); }, [] { accessor = nullptr; } }

// A hook belongs here when its present value can be read back. One that only has a setter goes
// into kSetAtStartUp, one that stays empty into kLeftEmpty, and a callback that is no hook into
// kNoHooks. A hook found in the headers but in none of these lists fails the test, and so does an
// entry whose hook the headers no longer declare.
std::vector<Hook> ReadableHooks() {
    return {
        MEMBER(ShellServices, GetShellServices(), objectBaseCommand),
        MEMBER(ShellServices, GetShellServices(), autoSaveTick),
        MEMBER(ShellServices, GetShellServices(), openObjectBase),
        MEMBER(ShellServices, GetShellServices(), readDesktop),
        MEMBER(ShellServices, GetShellServices(), runLogin),
        MEMBER(ShellServices, GetShellServices(), runUserGroupList),
        MEMBER(ShellServices, GetShellServices(), runNewObjectBase),
        MEMBER(ShellServices, GetShellServices(), runAbout),
        MEMBER(ShellServices, GetShellServices(), runEditorOptions),
        MEMBER(ShellServices, GetShellServices(), newInheritanceWindow),
        MEMBER(ShellServices, GetShellServices(), newRelationshipWindow),
        MEMBER(ShellServices, GetShellServices(), mdiCommand),
        MEMBER(ShellServices, GetShellServices(), mdiObjectBase),
        MEMBER(ShellServices, GetShellServices(), isExternalEditor),
        MEMBER(ShellServices, GetShellServices(), externalEditorName),
        MEMBER(ShellServices, GetShellServices(), setExternalEditor),
        MEMBER(ShellServices, GetShellServices(), openInternalEditor),
        MEMBER(ShellServices, GetShellServices(), queryCloseEditors),
        MEMBER(ShellServices, GetShellServices(), installEditorHandlers),
        MEMBER(ShellServices, GetShellServices(), popupHighlight),
        MEMBER(ShellServices, GetShellServices(), popupActivate),
        MEMBER(ShellServices, GetShellServices(), popupDeactivate),
        MEMBER(ObjectBaseFileServices, GetObjectBaseFileServices(), askSavePath),
        MEMBER(ObjectBaseFileServices, GetObjectBaseFileServices(), writeDesktop),
        MEMBER(ObjectBaseFileServices, GetObjectBaseFileServices(), measureRelationshipCell),
        MEMBER(ObjectBaseFileServices, GetObjectBaseFileServices(), importChangedModules),
        MEMBER(ObjectBaseFileServices, GetObjectBaseFileServices(), loadGraphLabel),
        MEMBER(ObjectBaseFileServices, GetObjectBaseFileServices(), storeGraphLabel),
        MEMBER(DesktopWindowServices, GetDesktopWindowServices(), createDiagramWindow),
        MEMBER(DesktopWindowServices, GetDesktopWindowServices(), openClassWindow),
        MEMBER(DesktopWindowServices, GetDesktopWindowServices(), createExplorerWindow),
        MEMBER(DesktopWindowServices, GetDesktopWindowServices(), createQuickReference),
        MEMBER(RelationsServices, GetRelationsServices(), editRelationship),
        MEMBER(RelationsServices, GetRelationsServices(), editView),
        MEMBER(RelationsServices, GetRelationsServices(), runChangeGrid),
        MEMBER(RelationsServices, GetRelationsServices(), runCreateRelationship),
        MEMBER(RelationsServices, GetRelationsServices(), reconnectRelationship),
        MEMBER(RelationsServices, GetRelationsServices(), nodeClass),
        MEMBER(RelationsServices, GetRelationsServices(), setWindowView),
        MEMBER(RelationsServices, GetRelationsServices(), printRelationshipGraph),
        MEMBER(ModelHooks, GetModelHooks(), onClassRemoved),
        MEMBER(ModelHooks, GetModelHooks(), onSlotChanged),
        MEMBER(ModelHooks, GetModelHooks(), onSlotRemoved),
        MEMBER(ModelHooks, GetModelHooks(), removeClassFromViews),
        MEMBER(ModelHooks, GetModelHooks(), viewContainsClass),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), editClass),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), editClassInfo),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runSqlClassOptions),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runSqlOptions),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), classWindow),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), restoreWindow),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), editSlot),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), slotProperties),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runEditSlots),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), editDatatype),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), editInstance),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), editInheritance),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), sqlEditInheritance),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), edgeTargetClass),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runDuplicateClassNames),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runAddNewClass),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runAddInstance),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runAddNewSubclass),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), runAddExistingSubclass),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), showModulesDialog),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), showDatatypesDialog),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), showViewsDialog),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), findAndReplace),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), selectView),
        MEMBER(ModelDialogMakers, GetModelDialogMakers(), querySymbol),
        MEMBER(PrintJobServices, GetPrintJobServices(), makeProgress),
        MEMBER(PrintJobServices, GetPrintJobServices(), setupPrinter),
        MEMBER(PrintJobServices, GetPrintJobServices(), runFontDialog),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), setStartMenu),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), setKELWinMenu),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), setInheritanceMenu),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), windowClosed),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), executeCommand),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), popupHighlight),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), getKELClassFont),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), setKELClassFont),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), getKELRelationFont),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), setKELRelationFont),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), inheritanceClassFont),
        MEMBER(DiagramShellServices, GetDiagramShellServices(), setInheritanceClassFont),
        MEMBER(GraphWindowCommandServices, GetGraphWindowCommandServices(), selectView),
        MEMBER(GraphWindowCommandServices, GetGraphWindowCommandServices(), showViewsDialog),
        MEMBER(GraphWindowCommandServices, GetGraphWindowCommandServices(), generateDocumentation),
        MEMBER(GraphWindowCommandServices, GetGraphWindowCommandServices(), editMultipleClasses),
        MEMBER(GraphWindowCommandServices, GetGraphWindowCommandServices(), editAccess),
        MEMBER(GraphWindowCommandServices, GetGraphWindowCommandServices(), printHierarchy),
        MEMBER(ClassPasteServices, GetClassPasteServices(), readSlotTransfer),
        MEMBER(ClassPasteServices, GetClassPasteServices(), pasteClasses),
        MEMBER(ClassPasteServices, GetClassPasteServices(), copyClasses),
        MEMBER(ClassPasteServices, GetClassPasteServices(), createClassesInGraph),
        MEMBER(ClassPasteServices, GetClassPasteServices(), addNewClassAtPoint),
        DEFINED(FileDropServices, GetFileDropServices(), importObjectBase),
        DEFINED(FileDropServices, GetFileDropServices(), importSources),
        MEMBER(AutoSaveServices, GetAutoSaveServices(), dispatchCommand),
        MEMBER(CommandWindowServices, GetCommandWindowServices(), createQueryWindow),
        MEMBER(CommandWindowServices, GetCommandWindowServices(), createQuickReference),
        MEMBER(CommandWindowServices, GetCommandWindowServices(), restoreWindow),
        MEMBER(CommandWindowServices, GetCommandWindowServices(), findReplace),
        MEMBER(BrowserShellServices, GetBrowserShellServices(), setQueryMenu),
        MEMBER(BrowserShellServices, GetBrowserShellServices(), windowClosed),
        MEMBER(ListWindowShellHooks, GetListWindowShellHooks(), executeCommand),
        MEMBER(ListWindowShellHooks, GetListWindowShellHooks(), setMenu),
        MEMBER(ListWindowShellHooks, GetListWindowShellHooks(), windowClosed),
        ACCESSOR("relationship_window.h:PopupCommandHandler", KELWin::PopupCommandHandler()),
        ACCESSOR("new_object_base_dialog.h:DefaultInheritanceRunner", NewObjectBaseDialog::DefaultInheritanceRunner()),
        ACCESSOR("object_base_importer.h:GetImportDialogService", GetImportDialogService()),
        ACCESSOR("statistics.h:GetSelectedClassesService", GetSelectedClassesService()),
        ACCESSOR("statistics.h:GetStatisticsDialogService", GetStatisticsDialogService()),
        Hook{"graph_label.h:SetEditor", [] { return GraphLabel::HasEditor(); }, [] { GraphLabel::SetEditor(nullptr); }},
    };
}

// Hooks the program leaves empty on purpose: their empty state is the real
// behaviour, and tests put a stand-in there.
const std::map<std::string, const char*> kLeftEmpty = {
    {"program_start.h:GetProgramStarter", "empty: programs are really started (tests record the starts)"},
    {"editor_button.h:SetLauncher", "empty: the external editor is really started (tests record the starts)"},
    {"import_progress.h:SetImportClock", "empty: the import's time is the system clock"},
    {"file_primitives.h:SetClockSource", "empty: element stamps take the system clock"},
    {"datetime.h:SetClockSource", "empty: dates and times are the system clock's"},
    {"direntry.h:SetDirectoryListingClock", "empty: the listing cache ages by the system clock"},
    {"timer.h:SetClock", "empty: timers run on the system clock"},
    {"timer.h:SetDelayHook", "empty: the splash really waits"},
    {"sound.h:SetBeepHook", "empty: the beep is the system's"},
    {"application.h:SetAbortHandler", "empty: Abort ends the program"},
    {"scripted_responder.h:SetFailureHandler", "the scripted responder exists for tests only"},
    {"display.h:SetRealDisplayDepthProvider", "the companion programs' hook (palette, installer); modeler asks no depth"},
};

// Hooks only a setter reaches: a call of it in the program's own code (not
// in tests) must exist; the value names the install step.
const std::map<std::string, const char*> kSetAtStartUp = {
    {"generation_dialogs.h:SetGeneratedFilesListMaker", "InstallProjectDialogs"},
    {"makefile_generator.h:SetMakeStarter", "InstallObjectBaseCommands"},
    {"relationship_graph.h:SetFontChooser", "InstallDiagramWindowServices"},
    {"file_utils.h:SetPathStyleSource", "ZubAppServices"},
    {"gui_services.h:SetStatusTextHandler", "MainWindow"},
    {"slot_list_options.h:SetSlotListOptionsEditor", "InstallViewDialogs"},
    {"import_progress.h:SetImportProgressMaker", "InstallImportDialogs"},
    {"import_progress.h:SetImportFileSelection", "InstallImportDialogs"},
    {"bitmap.h:SetDecoder", "the platform's painter"},
    {"message_box.h:SetMessageBoxPresenter", "InstallGuiServices"},
    {"message_box.h:SetApplicationWindowProvider", "InstallGuiServices"},
    {"modal_tracker.h:SetRunHoldHandlers", "InstallGuiServices"},
    {"clipboard_data.h:SetPictureEncoders", "the platform's system clipboard"},
};

// Callbacks the scan finds that are no installable hooks of the program.
const std::map<std::string, const char*> kNoHooks = {
    {"ItemOrderDescriptor::name", "one order dialog's description"},
    {"ItemOrderDescriptor::compare", "one order dialog's description"},
    {"ItemOrderDescriptor::changed", "one order dialog's description"},
    {"ItemOrderDescriptor::listLives", "one order dialog's description"},
    {"ScriptedAnswer::action", "a test's answer"},
    {"ModalRun::end", "one modal run's end"},
    {"RunHoldHandlers::hold", "the value SetRunHoldHandler takes"},
    {"RunHoldHandlers::release", "the value SetRunHoldHandler takes"},
    {"RunHoldHandlers::held", "the value SetRunHoldHandler takes"},
    {"PictureEncoders::bitmapPng", "the value SetPictureEncoders takes"},
    {"PictureEncoders::metaFilePng", "the value SetPictureEncoders takes"},
    {"PictureEncoders::metaFileSvg", "the value SetPictureEncoders takes"},
};

// Decides by the first component of the path only: tests/shell gives "tests" and is left out,
// while a folder of that name deeper in the tree is not. The prefix test also leaves out top
// folders such as build-debug. The path must be relative to the source root and not empty.
bool IsTestFolder(const fs::path& relative) {
    const std::string top = relative.begin()->string();
    return top == "tests" || top == "fuzz" || top == "bench" || top == "build" || top.rfind("build", 0) == 0 ||
           top == ".git";
}

struct Sources {
    // A header is held here and in `program`: the search for declarations reads headers alone, the
    // search for calls reads both kinds of file.
    std::map<std::string, std::string> headers;   // relative path -> text
    std::map<std::string, std::string> program;   // every .h and .cpp outside the test folders
};

// Reads the source tree from the folder compiled in as ZUB_SOURCE_DIR, so the sources have to be
// there when the test runs, not just when it is built. Keys are paths relative to that folder,
// which keeps files of the same name in different folders apart.
Sources ReadSources() {
    Sources sources;
    const fs::path root = ZUB_SOURCE_DIR;
    // The iterator is spelled out, rather than hidden in a range-based loop, because a folder is
    // skipped by a call on the iterator itself.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (it->is_directory()) {
            // Must happen before the loop's increment, which is the step that would descend into
            // the folder.
            if (IsTestFolder(relative)) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::string text = testsupport::ReadFileBytes(it->path());
        // The header's copy is taken before the next line moves the text away; the other way
        // round, `headers` would be left with a moved-from string.
        if (ext == ".h") sources.headers[relative.string()] = text;
        sources.program[relative.string()] = std::move(text);
    }
    return sources;
}

// The names of std::function aliases ("using X = std::function<...>", also
// across a line break).
std::set<std::string> FunctionAliases(const Sources& sources) {
    std::set<std::string> aliases;
    // The first alternative catches a line that ends after the equals sign and puts the name in
    // group 1; the second catches an alias complete on one line and puts it in group 2.
    const std::regex alias(R"(using\s+(\w+)\s*=\s*$|using\s+(\w+)\s*=\s*std::function)");
    for (const auto& [path, text] : sources.headers) {
        std::istringstream lines(text);
        std::string line, pending;
        while (std::getline(lines, line)) {
            std::smatch m;
            // Settles the name left over from the line before: "using Handler =" followed by a
            // line with std::function< adds Handler. The name is then dropped whatever this line
            // holds, so the type has to stand on the very next line. This has to come before the
            // line's own match, which may set a new pending name.
            if (!pending.empty() && line.find("std::function<") != std::string::npos) aliases.insert(pending);
            pending.clear();
            if (std::regex_search(line, m, alias)) {
                if (m[2].matched) aliases.insert(m[2]);
                else pending = m[1];
            }
        }
    }
    return aliases;
}

// The installable hooks the program's headers declare: std::function members
// of structs ("Struct::member"), and the setters and accessors of hooks kept
// elsewhere, at namespace scope or static ("header.h:Name").
std::set<std::string> DeclaredHooks(const Sources& sources) {
    // Aliases are gathered from all headers before any declaration is judged, since a setter in
    // one header may take an alias declared in another.
    const std::set<std::string> aliases = FunctionAliases(sources);
    // Nothing after the name may be a semicolon or an opening bracket, which rules out forward
    // declarations such as "class Menu;". A line starting with "enum class" does not match either,
    // because struct or class must be the first word.
    const std::regex owner(R"(^\s*(?:struct|class)\s+(\w+)\b[^;(]*$)");
    // The parameter group is greedy and runs to the last closing bracket of the line, since the
    // types hold brackets themselves: in "void SetClock(std::function<uint32_t()> clock);" it
    // yields "std::function<uint32_t()> clock". Name and parameters must stand on one line to be
    // found.
    const std::regex setter(R"(^(?:\s*static\s+|static\s+)?void\s+(Set\w+)\s*\((.*)\))");
    // Matches a function without parameters that returns a reference, with the type in group 1 and
    // the name in group 2. A trailing const does not match. An accessor of a whole struct, such as
    // GetShellServices, is turned down later by its type; the hooks in that struct are found as
    // members instead.
    const std::regex accessor(R"(^(?:\s*static\s+|static\s+)?(.+)&\s*(\w+)\s*\(\s*\)\s*[;{])");
    // True for a type that names std::function directly or holds a known alias as a whole word; an
    // alias Handler is not found inside HandlerList. For setters the text passed in is the full
    // parameter list, names included.
    auto isFunctionType = [&](const std::string& type) {
        if (type.find("std::function<") != std::string::npos) return true;
        const std::regex word(R"(\w+)");
        for (std::sregex_iterator w(type.begin(), type.end(), word), end; w != end; ++w)
            if (aliases.count(w->str())) return true;
        return false;
    };
    std::set<std::string> hooks;
    for (const auto& [path, text] : sources.headers) {
        const std::string file = fs::path(path).filename().string();
        // Where each struct or class begins (offset, name).
        std::vector<std::pair<size_t, std::string>> owners;
        std::istringstream lines(text);
        std::string line;
        // `offset` is the position of the line's first character in `text`; the added 1 stands for
        // the newline that getline drops. After a first line of 12 characters the next begins at
        // 13. The step is in the loop header so that the `continue` below cannot skip it, and the
        // member search relies on these offsets to find the owner.
        for (size_t offset = 0; std::getline(lines, line); offset += line.size() + 1) {
            std::smatch m;
            // The plain searches spare most lines the much slower regular expression.
            if ((line.find("struct ") != std::string::npos || line.find("class ") != std::string::npos) &&
                std::regex_search(line, m, owner))
                owners.emplace_back(offset, m[1]);
            const size_t indent = line.find_first_not_of(" \t");
            // A line counts when it starts in the first column or, after its indent, with "static
            // ". An indented "void SetName(...)" is a setter of one object and is passed over. A
            // blank line has an indent of npos, which must be ruled out before compare, as compare
            // throws for a position beyond the end.
            const bool outsideObject = indent == 0 || (indent != std::string::npos && line.compare(indent, 7, "static ") == 0);
            if (!outsideObject) continue;
            // Besides function types, a parameter list mentioning "Encoders" is accepted, because
            // SetPictureEncoders takes a struct of callbacks rather than a single function.
            if (line.find("Set") != std::string::npos && std::regex_search(line, m, setter) &&
                (isFunctionType(m[2]) || m[2].str().find("Encoders") != std::string::npos))
                hooks.insert(file + ":" + std::string(m[1]));
            if (line.find("&") != std::string::npos && line.find("()") != std::string::npos &&
                std::regex_search(line, m, accessor) && isFunctionType(m[1]))
                hooks.insert(file + ":" + std::string(m[2]));
        }
        // Members: a std::function<...> (possibly over several lines) and its name.
        for (size_t at = text.find("std::function<"); at != std::string::npos; at = text.find("std::function<", at + 1)) {
            // Starts on the opening angle bracket and follows the nesting until the outer one
            // closes. For "std::function<std::vector<int>(bool)> load;" the depth runs 1, 2, 1, 0,
            // so the bracket after int does not end the type. The search is in the whole text and
            // not in single lines, which is how a type spread over several lines is covered.
            size_t i = at + std::string("std::function").size();
            int depth = 0;
            for (; i < text.size(); ++i) {
                if (text[i] == '<') ++depth;
                else if (text[i] == '>' && --depth == 0) break;
            }
            // From here `j` is the start of the name and `k` the position just after it. If the
            // brackets never closed, `i` is at the end of the text and `j` beyond it; the bounds
            // in the loops keep both still, so the name comes out empty and is skipped below.
            size_t j = i + 1;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            size_t k = j;
            while (k < text.size() && (std::isalnum(static_cast<unsigned char>(text[k])) || text[k] == '_')) ++k;
            size_t semi = k;
            while (semi < text.size() && text[semi] == ' ') ++semi;
            // Only a name followed directly by a semicolon is a member here. A parameter is
            // followed by a comma or bracket, a function returning the type by its parameter list,
            // and an alias has no name after the type at all.
            if (k == j || semi >= text.size() || text[semi] != ';') continue;
            const std::string name = text.substr(j, k - j);
            if (name.back() == '_') continue;   // private, the class's own
            // The struct it belongs to: the last struct or class begun before it.
            std::string ownerName = "?";
            // `owners` is in the order of the text, so the last one that begins before the member
            // wins. Where a struct ends is not tracked: a member declared after a nested struct
            // has closed is credited to the nested one, and the lists must use that name. With no
            // struct before it the owner stays "?".
            for (const auto& [offset, found] : owners)
                if (offset < at) ownerName = found;
            hooks.insert(ownerName + "::" + name);
        }
    }
    return hooks;
}

// Program code outside the hook's own header and source calls it.
bool CalledByProgram(const Sources& sources, const std::string& hook) {
    // Splits at the first colon, so it serves the "header.h:Name" form only:
    // "gui_services.h:SetStatusTextHandler" gives the name SetStatusTextHandler and the stem
    // gui_services. It is used for the entries of kSetAtStartUp, which all have that form.
    const std::string file = hook.substr(0, hook.find(':'));
    const std::string name = hook.substr(hook.find(':') + 1);
    const std::string own = file.substr(0, file.rfind('.'));
    for (const auto& [path, text] : sources.program) {
        // The header declares the setter and its source defines it, and both would look like a
        // call. They are recognised by the file name without extension, in whatever folder they
        // are.
        if (fs::path(path).stem().string() == own) continue;
        for (size_t at = text.find(name + "("); at != std::string::npos; at = text.find(name + "(", at + 1)) {
            // The character before the match decides whether the whole name was found: in
            // "Bitmap::SetDecoder(" it is a colon and counts, in "MySetDecoder(" it is a letter
            // and does not. A match at the very start of the file is treated as if a space came
            // before it.
            const char before = at ? text[at - 1] : ' ';
            // The cast matters for bytes above 127, which may be negative as char; isalnum is
            // undefined for those.
            if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') return true;
        }
    }
    return false;
}

// Adds what the command test needs to aim its clicks: logical points on each kind of figure, as
// Click expects them, and the choice between windows with and without a view. The point helpers
// record a failure and return a default point when the diagram lacks the figure, so the steps
// carry on but the test fails.
class ProgramWiringTest : public ProgramTest {
protected:
    // Takes the first class node in the graph's order and returns its centre; nodes of other kinds
    // are passed over.
    static Point ClassBoxOf(GraphWindow& window) {
        for (NodeFigure* node : window.GetGraph()->GetNodes())
            if (node->GetKind() == FigureClass) return Point(node->GetCenterX(), node->GetCenterY());
        ADD_FAILURE() << "no class box";
        return Point();
    }
    static Point LineOf(GraphWindow& window) {
        // Returns in the first round; the loop is just a way to take the first edge if there is
        // one.
        for (EdgeFigure* edge : window.GetGraph()->GetEdges()) return Point(edge->GetCenterX(), edge->GetCenterY());
        ADD_FAILURE() << "no relationship line";
        return Point();
    }
    static Point FreeLabelOf(GraphWindow& window) {
        // The list also holds labels that belong to a relationship. Only one without an edge is
        // free text, and only there is the label popup expected.
        for (Figure* figure : window.GetGraph()->GetLabelFigures())
            if (auto* label = dynamic_cast<LineLabel*>(figure); label && !label->GetEdge())
                return Point(label->GetCenterX(), label->GetCenterY());
        ADD_FAILURE() << "no free label";
        return Point();
    }
    // Somewhere on the diagram's background, away from every figure.
    static Point Background(GraphWindow& window) {
        const Rectangle bounds = window.GetGraph()->GetBounds();
        // Lies 200 units right of and below the rectangle around the whole graph: with a right
        // edge at 1000 and a bottom at 600 the point is (1200, 800).
        return Point(bounds.Right() + 200, bounds.Bottom() + 200);
    }
    // Goes through the whole list without stopping, so with several matches the last one is
    // returned, whereas FindWindow gives the first. `withView` false asks for a window that shows
    // no view, not for any window. Null when nothing matches.
    template <class W> W* WindowWithView(ObjectBase* base, bool withView) {
        W* found = nullptr;
        for (ObjectBaseWindow* w : base->GetGraphWindows().Items<ObjectBaseWindow>())
            if (auto* window = dynamic_cast<W*>(w); window && (window->GetView() != nullptr) == withView)
                found = window;
        return found;
    }
};

}  // namespace

// Takes the program through the places in a fixed order, first in the Plain state and then with a
// view and a selection, and compares each with the rows as it goes. What was seen is collected in
// `shown` for the final check of missing commands.
TEST_F(ProgramWiringTest, EveryCommandIsAvailableWhereItsPartMakesIt) {
    const fs::path file = WriteRichObjectBase("rich.zub");
    // The rows expect Paste greyed, so classes or slots left on the clipboard by something earlier
    // must be gone before the program starts.
    Clipboard::Clear();
    Shown shown;
    // No file is passed, so the start bar can be checked before an object base is open. A failed
    // assertion inside the steps leaves only this lambda; Run still takes the program to its end.
    Run({}, [&] {
        CheckStates(BarStates(), StartBar, Plain, "menu", shown);
        CheckStates(ToolBoxStates(), StartBar, Plain, "tool box", shown);

        // File > Open..., then both diagram windows from the Window menu.
        ScriptedResponder::PushFile(String(file.string()));
        ASSERT_TRUE(Choose(693));
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        ObjectBase* base = app->GetObjectBase(0);
        // A window without a view is opened only if opening the object base has not already
        // brought one.
        if (!WindowWithView<ZubWin>(base, false)) {
            ASSERT_TRUE(Choose(9070));
        }
        if (!WindowWithView<KELWin>(base, false)) {
            ASSERT_TRUE(Choose(9040));
        }
        ZubWin* zub = WindowWithView<ZubWin>(base, false);
        KELWin* kel = WindowWithView<KELWin>(base, false);
        ASSERT_TRUE(zub && kel);

        // The bars are read for whichever window is active, so each window is activated before its
        // bar, tool box and popups are checked.
        ActivateWindow(zub);
        CheckStates(BarStates(), InheritanceBar, Plain, "menu", shown);
        CheckStates(ToolBoxStates(), InheritanceBar, Plain, "tool box", shown);
        // The popups come after the bars, because a right click may change the selection that the
        // bars' states depend on.
        CheckStates(PopupStates(*zub, Background(*zub)), InheritancePopup, Plain, "popup", shown);
        CheckStates(PopupStates(*zub, ClassBoxOf(*zub)), InheritanceClassPopup, Plain, "popup", shown);

        ActivateWindow(kel);
        CheckStates(BarStates(), RelationshipBar, Plain, "menu", shown);
        CheckStates(ToolBoxStates(), RelationshipBar, Plain, "tool box", shown);
        CheckStates(PopupStates(*kel, Background(*kel)), RelationshipPopup, Plain, "popup", shown);
        CheckStates(PopupStates(*kel, ClassBoxOf(*kel)), RelationshipClassPopup, Plain, "popup", shown);
        CheckStates(PopupStates(*kel, LineOf(*kel)), RelationshipLinePopup, Plain, "popup", shown);

        // New windows on the view (the Window menu's view entries), every
        // class selected.
        const std::string view = static_cast<View*>(base->GetViewList().GetObject(1))->GetName().GetStr();
        ASSERT_TRUE(Choose(9071)) << view;
        // The windows without a view are still open, so the new one is picked out by its having a
        // view.
        zub = WindowWithView<ZubWin>(base, true);
        ASSERT_NE(zub, nullptr);
        ActivateWindow(zub);
        // Choose looks the id up in the bar installed at that moment. Select all is 708 on the
        // inheritance bar and 846 on the relationship bar, so the right window must be active
        // first.
        ASSERT_TRUE(Choose(708));
        CheckStates(BarStates(), InheritanceBar, Focused, "menu", shown);
        CheckStates(ToolBoxStates(), InheritanceBar, Focused, "tool box", shown);
        CheckStates(PopupStates(*zub, Background(*zub)), InheritancePopup, Focused, "popup", shown);
        // The click on the background may have dropped the selection, so everything is selected
        // again before the next popup is read. The relationship window below is treated the same
        // way.
        ASSERT_TRUE(Choose(708));
        CheckStates(PopupStates(*zub, ClassBoxOf(*zub)), InheritanceClassPopup, Focused, "popup", shown);

        ASSERT_TRUE(Choose(9041));
        kel = WindowWithView<KELWin>(base, true);
        ASSERT_NE(kel, nullptr);
        ActivateWindow(kel);
        ASSERT_TRUE(Choose(846));
        CheckStates(BarStates(), RelationshipBar, Focused, "menu", shown);
        CheckStates(ToolBoxStates(), RelationshipBar, Focused, "tool box", shown);
        CheckStates(PopupStates(*kel, Background(*kel)), RelationshipPopup, Focused, "popup", shown);
        ASSERT_TRUE(Choose(846));
        CheckStates(PopupStates(*kel, ClassBoxOf(*kel)), RelationshipClassPopup, Focused, "popup", shown);
        ASSERT_TRUE(Choose(846));
        CheckStates(PopupStates(*kel, LineOf(*kel)), RelationshipLinePopup, Focused, "popup", shown);
        // Labels are visited in this state only. Their rows hold in both states and do not depend
        // on a selection, so nothing is selected again beforehand.
        CheckStates(PopupStates(*kel, FreeLabelOf(*kel)), LabelPopup, Focused, "popup", shown);
        // File > Exit closes the object base afterwards. Marked as unmodified, it gives no reason
        // to ask about saving, a question for which no answer is queued.
        base->SetModified(false);
    });
    // After a fatal failure some places may never have been visited, and the check would report
    // all their commands as missing on top of the real cause. Failures that are not fatal do not
    // hold it back.
    if (!HasFatalFailure()) CheckEveryAvailableCommandShown(shown);
}

// Works in two halves. The first compares the hooks found in the header text with the lists above,
// so that a new hook cannot go unnoticed; the second empties the readable hooks, runs the program
// and looks whether they are filled again.
TEST_F(ProgramWiringTest, EveryHookIsFilledAtStartUp) {
    const Sources sources = ReadSources();
    const std::set<std::string> declared = DeclaredHooks(sources);
    std::vector<Hook> readable = ReadableHooks();
    std::set<std::string> listed;
    for (const Hook& hook : readable) listed.insert(hook.name);
    // insert reports false for a name already present, so a hook moved from one list to another
    // without removing the old entry is caught here.
    for (const auto* list : {&kLeftEmpty, &kSetAtStartUp, &kNoHooks})
        for (const auto& [name, why] : *list) EXPECT_TRUE(listed.insert(name).second) << name << " is listed twice";
    // Every hook the headers declare is accounted for, and nothing else is.
    for (const std::string& name : declared) EXPECT_TRUE(listed.count(name)) << "hook " << name << " is not checked";
    // The opposite direction: an entry left behind after its hook was renamed or removed fails
    // too, which keeps the lists in step with the headers.
    for (const std::string& name : listed) EXPECT_TRUE(declared.count(name)) << name << " is no hook of the program";
    // These hooks offer no way to read them back, so a call found in the program's text stands in
    // for looking at the value. `step` only tells the reader of a failure where the call is
    // expected.
    for (const auto& [name, step] : kSetAtStartUp)
        EXPECT_TRUE(CalledByProgram(sources, name)) << name << " is never called by the program (" << step << ")";

    // The hooks are emptied; the program's start-up (and the object base it
    // opens) must fill them again.
    for (const Hook& hook : readable)
        if (hook.empty) hook.empty();
    const fs::path file = WriteRichObjectBase("rich.zub");
    // A test run earlier in the same process may have left the hooks filled; since they were
    // emptied above, whatever is found filled in these steps was set after that.
    Run({}, [&] {
        ScriptedResponder::PushFile(String(file.string()));
        ASSERT_TRUE(Choose(693));
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        // Comes after the object base is open, because some hooks may be filled only then. Each
        // empty hook is reported by name and the loop goes on.
        for (const Hook& hook : readable) EXPECT_TRUE(hook.filled()) << hook.name << " is empty";
        app->GetObjectBase(0)->SetModified(false);
    });
}
