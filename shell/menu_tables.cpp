/*
 * Builds the menu bars of the shell and some single menu items as resource tables, so that menus
 * can later be created by resource id. Small functions make the entries and popups, and a popup
 * used by several bars is either shared as a function or varied through its arguments.
 * RegisterShellMenus puts them together, registers them with the toolkit and records the bars in a
 * static store. It has to run before a menu is created from one of these ids; GetShellMenuBar sees
 * to that itself. Command ids mean the same as in MainWindow, which ticks, enables and extends
 * several of these entries when a popup opens.
 */
#include "shell/menu_tables.h"

#include <deque>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

#include "gui/menu_builder.h"
#include "platform/gui/menu.h"
#include "platform/tools/keycode.h"

namespace {

// Storage of the tables: built once, never moved.
struct MenuStore {
    // A deque, because appending to it does not move the elements already there, and RegisterItem
    // hands out references to them.
    std::deque<MenuItemResource> items;
    // Finds a bar's table by its resource id. The tables themselves are held by KeepMenu; this map
    // only points to them.
    std::map<uint16_t, const MenuResource*> bars;
};

// The store is created on first use, so it does not depend on the order in which static objects of
// different source files are initialised.
MenuStore& Store() {
    static MenuStore store;
    return store;
}

// These helpers name the key combinations of the tables: KEY_MOD1 stands for Ctrl and KEY_MOD2 for
// Alt.
constexpr KeyCode Ctrl(uint16_t key) { return KeyCode(key, KEY_MOD1); }
constexpr KeyCode CtrlShift(uint16_t key) { return KeyCode(key, KEY_MOD1 | KEY_SHIFT); }
constexpr KeyCode CtrlAlt(uint16_t key) { return KeyCode(key, KEY_MOD1 | KEY_MOD2); }
constexpr KeyCode Shift(uint16_t key) { return KeyCode(key, KEY_SHIFT); }
constexpr KeyCode Alt(uint16_t key) { return KeyCode(key, KEY_MOD2); }
constexpr KeyCode Plain(uint16_t key) { return KeyCode(key); }

// The default key is an empty KeyCode, which leaves the entry without a shortcut. The tilde in a
// text comes before the letter that selects the entry from the keyboard.
MenuItemResource Item(uint16_t id, const char* text, const char* help, KeyCode key = KeyCode(), uint16_t bits = 0) {
    return MenuItem(id, text, help, key, bits);
}

// The flag only makes the entry checkable. The tick itself is set at run time, for instance by
// MainWindow::UpdateOptions when the Options popup opens.
MenuItemResource Check(uint16_t id, const char* text, const char* help, KeyCode key = KeyCode()) {
    return Item(id, text, help, key, MIB_CHECKABLE);
}

MenuItemResource Sep() { return MenuSeparator(); }

// KeepMenu copies the entries into lasting storage, so the returned pointer can be put into a
// parent table although the braced list is gone after the call.
const MenuResource* MenuOf(uint16_t id, std::initializer_list<MenuItemResource> items) { return KeepMenu(id, items); }

// The parent entry points straight to the popup table. In the tables below the entry and its popup
// carry the same id, and MainWindow::MenuActivate recognises an opened popup by the id of the
// entry.
MenuItemResource Sub(uint16_t id, const char* text, const char* help, const MenuResource* popup) {
    return SubMenuItem(id, text, help, popup);
}

// ---- popups ------------------------------------------------------------------

const char* const kFileHelp = "File operations";
// Help texts of the top-level entries, shared by the bars so that the same popup is described
// alike in each. MainWindow::MenuHighlight shows them in the status bar.
const char* const kEditHelp = "Clipboard handling";
const char* const kSourceHelp = "operations on source code";
const char* const kDatatypesHelp = "Datatypes operations";
const char* const kMakeHelp = "Makefile operations";
const char* const kViewHelp = "Modify the display";
const char* const kUserHelp = "User and group management";
const char* const kOptionsHelp = "various options";
const char* const kWindowHelp = "Window operations";
const char* const kHelpHelp = "Help on various topics";

// Entries that occur in more than one File popup are made by functions, so their id, text, help
// and key cannot drift apart between the bars.
MenuItemResource New() { return Item(8609, "~New...", "Create a new ZUB project"); }
MenuItemResource Open() { return Item(693, "~Open...", "Open an existing ZUB project", Ctrl(KEY_O)); }
MenuItemResource Editor() { return Item(682, "~Editor...", "Open the editor", Ctrl(KEY_E)); }
MenuItemResource PrinterConfig() {
    return Item(673, "P~rinter configuration...", "Configure the current printer");
}
MenuItemResource PrinterSelect() { return Item(359, "Printer se~lection...", "Select a printer"); }
// MainWindow::MenuActivate enables this entry when the File popup opens, provided the user list is
// not empty and the command is available.
MenuItemResource Logout() { return Item(655, "Lo~gout", "Log out and log in as another user", Ctrl(KEY_X)); }
// MainWindow::Close runs this same id, so closing the main window and choosing Exit take one path.
MenuItemResource Exit() { return Item(361, "E~xit", "Exit ZUB", Alt(KEY_F4)); }

// The start bar is used without an object base, so the entries for closing, saving, importing and
// statistics are left out.
const MenuResource* FileStart() {
    return MenuOf(POPUP_FILE, {New(), Open(), Editor(), Sep(), PrinterConfig(), PrinterSelect(), Sep(), Logout(),
                             Exit(), Sep()});
}

// The File popup of the bars with an object base; `documentation` adds the
// documentation and print items, `printClasses` the class print submenu.
const MenuResource* FileWithBase(bool documentation, bool printClasses) {
    // Collected in a vector because the contents depend on the flags. The common part has 12
    // entries and the tail adds 6, so FileWithBase(false, false) gives 18 and the variants with
    // documentation give 20.
    std::vector<MenuItemResource> items = {
        New(),
        Open(),
        Editor(),
        Item(7900, "~Close", "Close the objectbase", Ctrl(KEY_C)),
        Item(669, "~Save", "Save the objectbase", Ctrl(KEY_S)),
        Item(671, "Save ~as...", "Save the objectbase under a new name", CtrlShift(KEY_S)),
        Sep(),
        Item(683, "I~mport from objectbase...", "Import classes from another objectbase"),
        Sep(),
        Item(714, "Edit objectbase ~comments", "Edit the comments of the objectbase", Ctrl(KEY_I)),
        Sub(8960, "Show s~tatistical information...", "Show statistical information",
            MenuOf(8960, {Item(8961, "~All classes", "Statistics of all classes"),
                        Item(8962, "Classes in ~view", "Statistics of the classes in the view"),
                        Item(8963, "~Selected classes", "Statistics of the selected classes")})),
        Sep(),
    };
    // The second flag counts only inside this branch. The hierarchy bar passes (true, true) and
    // gets both print entries, the relationship bar passes (true, false) and gets the diagram
    // alone.
    if (documentation) {
        items.push_back(Item(713, "Generate ~Documentation ...", "Generate the documentation"));
        std::vector<MenuItemResource> print = {Item(672, "~Diagram...", "Print the diagram")};
        if (printClasses)
            print.push_back(Sub(360, "Classes and ~slots", "Print the classes with their slots",
                                MenuOf(360, {Item(747, "~Horizontal...", "Print the classes horizontally"),
                                           Item(748, "~Vertical...", "Print the classes vertically")})));
        // The vector is handed over here and must not be used afterwards.
        items.push_back(Sub(358, "~Print Graphic", "Print graphics", KeepMenu(358, std::move(print))));
    }
    for (const MenuItemResource& item :
         {PrinterConfig(), PrinterSelect(), Sep(), Logout(), Exit(), Sep()})
        items.push_back(item);
    return KeepMenu(POPUP_FILE, std::move(items));
}

// Edit popup of the MENU_ZUBWIN bar. Delete is 652 and Select all is 708 here, while EditKelWin
// uses 660 and 846 for the same texts, so a handler cannot treat the two popups as one.
const MenuResource* EditZubWin() {
    return MenuOf(357, {Item(657, "~Cut", "Cut the selection to the clipboard", Ctrl(KEY_DELETE)),
                      Item(658, "C~opy", "Copy the selection to the clipboard", Ctrl(KEY_INSERT)),
                      Item(659, "~Paste", "Paste from the clipboard", Shift(KEY_INSERT)),
                      Item(652, "~Delete", "Delete the selection", Plain(KEY_DELETE)),
                      Sep(),
                      Item(708, "~Select all", "Select all classes"),
                      Sep(),
                      Sub(709, "Copy diagram", "Copy the diagram to the clipboard",
                          MenuOf(709, {Item(9182, "as ~metafile", "Copy the diagram as a metafile"),
                                     Item(9181, "as ~bitmap", "Copy the diagram as a bitmap")})),
                      Sep(),
                      Item(656, "~New class...", "Create a new class", Ctrl(KEY_N)),
                      Item(749, "Edit ~multiple classes...", "Edit several classes at once"),
                      Sep(),
                      Item(766, "Edit ~access...", "Edit the access rights"),
                      Sep(),
                      Item(8721, "~Find/Replace...", "Find and replace text")});
}

// Has its own popup id, 894, and its own ids for deleting and selecting. The clipboard entries,
// the diagram submenu and the class entries keep the ids of EditZubWin and so reach the same
// commands.
const MenuResource* EditKelWin() {
    return MenuOf(894, {Item(657, "~Cut", "Cut the selection to the clipboard", Ctrl(KEY_DELETE)),
                      Item(658, "C~opy", "Copy the selection to the clipboard", Ctrl(KEY_INSERT)),
                      Item(659, "~Paste", "Paste from the clipboard", Shift(KEY_INSERT)),
                      Item(660, "~Delete", "Delete the selection", Plain(KEY_DELETE)),
                      Sep(),
                      Item(846, "~Select all classes", "Select all classes"),
                      Item(869, "~Remove selection", "Remove the selection"),
                      Sep(),
                      Sub(709, "Copy diagram", "Copy the diagram to the clipboard",
                          MenuOf(709, {Item(9182, "as ~metafile", "Copy the diagram as a metafile"),
                                     Item(9181, "as ~bitmap", "Copy the diagram as a bitmap")})),
                      Sep(),
                      Item(656, "~New class...", "Create a new class", Ctrl(KEY_N)),
                      Item(749, "Edit ~multiple classes...", "Edit several classes at once"),
                      Sep(),
                      Item(766, "Edit ~access...", "Edit the access rights"),
                      Sep(),
                      Item(8721, "~Find/Replace...", "Find and replace text")});
}

// Uses the popup id and command ids of EditZubWin, but for slots: 708 selects all slots here and
// all classes there. This works because MainWindow::ExecuteCommand asks the active MDI window
// first. Cut, copy, paste and delete carry no shortcut in this table.
const MenuResource* EditClassWin() {
    return MenuOf(357, {Item(657, "~Cut", "Cut the selection to the clipboard"),
                      Item(658, "C~opy", "Copy the selection to the clipboard"),
                      Item(659, "~Paste", "Paste from the clipboard"),
                      Item(652, "~Delete", "Delete the selection"),
                      Sep(),
                      Item(708, "~Select all", "Select all slots"),
                      Sep(),
                      Item(8909, "~New slot...", "Create a new slot", Plain(KEY_F6)),
                      Sep(),
                      Item(8721, "~Find/Replace...", "Find and replace text")});
}

// Popup id 357 occurs a third time with other contents. That is possible because parent entries
// refer to a popup by pointer and not by id.
const MenuResource* EditQuery() {
    return MenuOf(357, {Item(656, "~New class...", "Create a new class", Ctrl(KEY_N)), Sep(),
                      Item(8721, "~Find/Replace...", "Find and replace text")});
}

// The three window commands share F5 with different modifiers: Alt, none and Ctrl. Shift+F5 is
// already taken by Cascade in WindowPopup.
MenuItemResource Explorer() { return Item(9111, "E~xplorer", "Open the explorer", Alt(KEY_F5)); }
MenuItemResource Query() { return Item(8843, "~Query", "Open a query window", Plain(KEY_F5)); }
MenuItemResource QuickRef() { return Item(750, "Q~uick reference", "Open the quick reference", Ctrl(KEY_F5)); }
MenuItemResource SlotFilter() { return Item(765, "Slo~t filter...", "Choose the slots shown"); }

// The first five entries of both large View popups. They are returned by value, so each caller
// appends to its own copy.
std::vector<MenuItemResource> ViewHead() {
    return {Item(744, "Select ~view...", "Select the view shown", Ctrl(KEY_V)),
            Item(745, "Vie~w off", "Show all classes, not only the view"),
            Item(746, "E~dit views...", "Edit the views", CtrlShift(KEY_V)),
            Item(796, "~Add connected classes into view", "Add the connected classes into the view", Ctrl(KEY_ADD)),
            Item(797, "R~emove selecteded classes from view", "Remove the selected classes from the view",
                 Ctrl(KEY_SUBTRACT))};
}

// Serves the popups that are collected in a vector first. A braced list still selects the overload
// with the initializer list, as that needs no conversion.
const MenuResource* MenuOf(uint16_t id, const std::vector<MenuItemResource>& items) { return KeepMenu(id, items); }

// View popup of the MENU_ZUBWIN bar: the shared head followed by the entries for the class tree.
// Ctrl+R switches the tree display here, but opens the grid settings in ViewKelWin, so the key
// depends on the installed bar.
const MenuResource* ViewZubWin() {
    std::vector<MenuItemResource> items = ViewHead();
    for (const MenuItemResource& item : {
             Sep(),
             Check(674, "~Overview", "Show or hide the overview"),
             Check(679, "~Class list", "Show or hide the class list"),
             Sep(),
             Explorer(),
             Query(),
             QuickRef(),
             Sep(),
             Check(675, "M~ultiple inheritance tree display", "Display multiple inheritance as a tree", Ctrl(KEY_R)),
             Check(680, "~Show instances", "Show or hide the instances"),
             Check(741, "Show inheritance ~handles", "Show or hide the inheritance handles"),
             Check(774, "Sort ~alphabetically", "Sort the classes alphabetically"),
             SlotFilter(),
             Sep(),
             Item(710, "~Font...", "Change font for class and slot names (class names are always bold)"),
             Sep(),
             Item(758, "Show slots", "Show slots of selected classes (show class tree banner)"),
             Item(759, "Hide slots", "Hide slots of selected classes"),
             Item(760, "Show subclasses", "Show the subclasses of the selected classes"),
             Item(761, "Hide subclasses", "Hide the subclasses of the selected classes"),
             Item(762, "Show all subclasses", "Show all subclasses"),
         })
        items.push_back(item);
    return MenuOf(366, items);
}

// Has the popup id 893 instead of 366. After the shared head come the relationship switches, and
// two separate font entries take the place of the single one in ViewZubWin.
const MenuResource* ViewKelWin() {
    std::vector<MenuItemResource> items = ViewHead();
    for (const MenuItemResource& item : {
             Sep(),
             Check(828, "Show inheritance relationships", "Show or hide the inheritance relationships"),
             Check(829, "show 'contains' relationships", "Show or hide the 'contains' relationships"),
             Check(830, "Show reference relationships", "Show or hide the reference relationships"),
             Sep(),
             Check(798, "Show relationship labels", "Show or hide the relationship labels"),
             Sep(),
             Check(674, "~Overview", "Show or hide the overview"),
             Check(679, "~Class list", "Show or hide the class list"),
             Sep(),
             Explorer(),
             Query(),
             QuickRef(),
             Sep(),
             Sub(896, "~Reformat", "Arrange the classes anew",
                 MenuOf(896, {Item(857, "Like class ~hierarchy", "formats the classes like the inheritance display")})),
             Item(9097, "G~rid", "Change the grid", Ctrl(KEY_R)),
             Sep(),
             Item(863, "~Font for classes", "Change the font for classes"),
             Item(842, "Font for re~lationships", "Change the font for relationships"),
             Sep(),
             SlotFilter(),
         })
        items.push_back(item);
    return MenuOf(893, items);
}

// The view selection of ViewHead is left out; only the slot entries and the three shared window
// commands remain.
const MenuResource* ViewClassWin() {
    return MenuOf(366, {SlotFilter(), Item(8921, "Sort slots...", "Define the order of the slots in the source code."),
                      Sep(), Explorer(), Query(), QuickRef()});
}

const MenuResource* ViewQuery() { return MenuOf(366, {Explorer(), Query(), QuickRef()}); }

// The popup id is an argument because the MENU_KELWIN bar uses 7896 where the others use 362. The
// command ids inside are the same, so both variants run the same commands.
const MenuResource* Source(uint16_t id) {
    return MenuOf(id, {Item(668, "~Generate all...", "Generate all source files", CtrlShift(KEY_G)),
                     Item(707, "~Update source...", "Update source code (only necessary files are generated)",
                          Ctrl(KEY_G)),
                     Sep(),
                     Item(699, "~Import source code...", "Import source code", CtrlShift(KEY_P)),
                     Item(9031, "~Import ~changed modules...", "Import the modules changed outside ZUB", Ctrl(KEY_P)),
                     Sep(),
                     Item(690, "Global ~filenames...", "Edit the global file names"),
                     Sep(),
                     Item(767, "~Modules...", "Edit the modules")});
}

// Called with 364, or with 7897 for the MENU_KELWIN bar.
const MenuResource* Datatypes(uint16_t id) {
    return MenuOf(id, {Item(686, "~Edit datatypes...", "Edit the datatypes"), Sep(),
                     Item(764, "~Container classes...", "Edit the container classes")});
}

// The eight command ids are those listed in MainWindow::UpdateMake. An entry added only here would
// not be switched with the object base, so the two lists belong together.
const MenuResource* Make(uint16_t id) {
    return MenuOf(id, {Item(695, "~Make program", "Start the make program", Ctrl(KEY_M)),
                     Item(751, "~Build program", "Update source code and start make program", Ctrl(KEY_B)),
                     Sep(),
                     Item(706, "~Generate makefile", "Generate the makefile", CtrlShift(KEY_M)),
                     Item(742, "Edit makefile ~scheme...", "Edit the makefile scheme"),
                     Item(696, "~Edit makefile...", "Edit the makefile"),
                     Item(8814, "Edit ~linkfile...", "Edit the link file"),
                     Sep(),
                     Item(697, "E~xecute...", "Execute the program", Ctrl(KEY_T)),
                     Sep(),
                     Item(705, "Make ~options...", "Edit the make options")});
}

// The users entry, 691, is usable only while the group list is not empty; ApplyUserItems and
// MainWindow::MenuActivate both apply that rule.
const MenuResource* UserPopup() {
    return MenuOf(POPUP_USER, {Item(692, "Edit ~groups...", "Edit the user groups"),
                             Item(691, "Edit ~users...", "Edit the users")});
}

// The tool bar, status bar and desktop entries appear in both Options popups.
// MainWindow::UpdateOptions ticks them before it looks for an object base, so their ticks are
// right in the start bar too.
MenuItemResource ToolBar() { return Check(906, "~Toolbar", "Show or hide the toolbar"); }
MenuItemResource StatusBar() { return Check(908, "~Statusbar", "Show or hide the statusbar"); }
MenuItemResource SaveDesktop() { return Check(8997, "Save desktop file", "Save open windows when saving the objectbase"); }
MenuItemResource EditorOptions() { return Item(743, "Editor...", "Choose the editor"); }

const MenuResource* OptionsStart() { return MenuOf(POPUP_OPTIONS, {ToolBar(), StatusBar(), SaveDesktop(), EditorOptions()}); }

// The entries for the SQL and ObjectStore options, 9005 and 779, are missing from this table on
// purpose: MainWindow::UpdateOptions appends them when the object base has the support switched
// on, and removes them on the next opening.
const MenuResource* OptionsWithBase() {
    return MenuOf(POPUP_OPTIONS,
                {Item(740, "~Inheritance...", "Default settings of new inheritances"),
                 Item(769, "~Code generator...", "Options of the code generator"),
                 EditorOptions(),
                 Item(775, "Edit ~default comments...", "Edit the default comments"),
                 Sep(),
                 Check(752, "~Backup files", "Keep backup copies of the objectbase"),
                 Check(8967, "~Automatic save...", "Save the objectbase automatically"),
                 Check(753, "~Warnings", "Show warnings"),
                 SaveDesktop(),
                 Sep(),
                 ToolBar(),
                 StatusBar(),
                 Sep(),
                 Check(763, "Create Bor~land 3.1 projectfile", "Create a Borland 3.1 project file"),
                 Check(784, "Borland ~OWL-support", "Current objectbase gets Borland OWL support"),
                 Check(8612, "~Microsoft Foundation Class support", "Current objectbase gets MFC support"),
                 Sep(),
                 Check(8610, "~POET database support", "Current objectbase gets POET database support"),
                 Check(8611, "Ob~jectStore database support", "Current objectbase gets ObjectStore database support"),
                 Check(9004, "S~QL database support", "Current objectbase gets SQL database support")});
}

// The argument changes only the label of entry 376; its id and help text stay the same. Each of
// the two submenus starts with one fixed entry, whose id equals the submenu's own.
// MainWindow::UpdateViewSubmenus keeps that entry at position 0 and adds the views behind it, so
// it must remain the first.
const MenuResource* WindowPopup(bool misspelt) {
    return MenuOf(POPUP_WINDOW,
                {Item(372, "~Cascade", "Cascade the windows", Shift(KEY_F5)),
                 Item(373, "~Tile", "Tile the windows", Shift(KEY_F4)),
                 Item(374, "Arrange ~horizontal", "Arrange the windows horizontally"),
                 Item(375, "Arrange ~vertical", "Arrange the windows vertically"),
                 Item(376, misspelt ? "Arrance ic~ons" : "Arrange ic~ons", "Arrange the icons"),
                 Item(377, "Close ~all", "Close all windows"),
                 Sep(),
                 Sub(9070, "New ~inheritance window", "Open a new inheritance window",
                     MenuOf(9070, {Item(9070, "No ~view", "Open a new inheritance window without view")})),
                 Sub(9040, "New ~relationship window", "Open a new relationship window",
                     MenuOf(9040, {Item(9040, "No ~view", "Open a new relationship window without view")}))});
}

// With false the entry has no shortcut; HelpKelWin is the one caller that asks for this.
MenuItemResource Index(bool key) {
    return Item(711, "~Index", "Show the index of the help", key ? CtrlAlt(KEY_F1) : KeyCode());
}
// MainWindow::MenuActivate sets the tick from the application's balloon help state when the
// POPUP_HELP popup opens.
MenuItemResource QuickInfo() {
    return Check(8866, "~QuickInfo", "Switch QuickInfo on and off. Shows a help text for every element.", Alt(KEY_F1));
}
MenuItemResource Topic() { return Item(717, "Actual ~topic", "Help on the current topic", Plain(KEY_F1)); }
MenuItemResource Tips() { return Item(9194, "~Tips and tricks", "Show the tips and tricks"); }
MenuItemResource About() { return Item(654, "~About...", "About ZUB"); }

const MenuResource* HelpStart() {
    return MenuOf(POPUP_HELP, {Index(true), QuickInfo(), Topic(), Tips(), Sep(),
                             Item(712, "~Help on help", "How to use the help"), Sep(), About()});
}

// Differs from HelpStart only in having no separator before "Help on help".
const MenuResource* HelpWithBase() {
    return MenuOf(POPUP_HELP, {Index(true), QuickInfo(), Topic(), Tips(),
                             Item(712, "~Help on help", "How to use the help"), Sep(), About()});
}

// Has its own popup id, and "Help on Help" is command 806 here instead of 712, so both ids need a
// handler.
const MenuResource* HelpKelWin() {
    return MenuOf(892, {Index(false), QuickInfo(), Topic(), Tips(), Item(806, "~Help on Help", "How to use the help"),
                      Sep(), About()});
}

// Records the table for GetShellMenuBar and registers it with the toolkit. The second step is what
// lets ZubApp::SetMenuMode create a MenuBar from nothing but the resource id.
void RegisterBar(uint16_t id, std::initializer_list<MenuItemResource> popups) {
    const MenuResource* bar = MenuOf(id, popups);
    Store().bars[id] = bar;
    RegisterMenuResource(*bar);
}

// Stand-alone menu-item resources.
void RegisterItem(uint16_t id, const char* text, const char* help, uint16_t bits = 0) {
    // The entry is stored first and the stored copy registered, so the reference passed on does
    // not point to a temporary.
    Store().items.push_back(Item(id, text, help, KeyCode(), bits));
    RegisterMenuItemResource(Store().items.back());
}

}  // namespace

// Can be called as often as needed: the flag lets the tables be built and registered once.
// SetMenuMode calls it before each new bar, so no separate start-up step is required.
void RegisterShellMenus() {
    static bool done = false;
    if (done) return;
    done = true;

    // The start bar has just four popups, none of which needs an object base.
    RegisterBar(MENU_START, {Sub(POPUP_FILE, "~File", kFileHelp, FileStart()),
                             Sub(POPUP_USER, "~User", kUserHelp, UserPopup()),
                             Sub(POPUP_OPTIONS, "~Options", kOptionsHelp, OptionsStart()),
                             Sub(POPUP_HELP, "~Help", kHelpHelp, HelpStart())});

    // The fullest bar, with ten popups. The order of the entries is also the order of the button
    // groups in the tool box, because MainWindow::RebuildToolBox walks the bar from left to right.
    RegisterBar(MENU_ZUBWIN, {Sub(POPUP_FILE, "~File", kFileHelp, FileWithBase(true, true)),
                              Sub(357, "~Edit", kEditHelp, EditZubWin()),
                              Sub(366, "~View", kViewHelp, ViewZubWin()),
                              Sub(362, "~Source", kSourceHelp, Source(362)),
                              Sub(364, "~Datatypes", kDatatypesHelp, Datatypes(364)),
                              Sub(POPUP_MAKE, "~Make", kMakeHelp, Make(POPUP_MAKE)),
                              Sub(POPUP_USER, "~User", kUserHelp, UserPopup()),
                              Sub(POPUP_OPTIONS, "~Options", kOptionsHelp, OptionsWithBase()),
                              Sub(POPUP_WINDOW, "~Window", kWindowHelp, WindowPopup(false)),
                              Sub(POPUP_HELP, "~Help", kHelpHelp, HelpWithBase())});

    // Seven of these popups have the same ids as in other bars. Edit, View, Source, Datatypes,
    // Make and Help use ids of their own, and each must match the id given to the popup function
    // beside it.
    RegisterBar(MENU_KELWIN, {Sub(POPUP_FILE, "~File", kFileHelp, FileWithBase(true, false)),
                              Sub(894, "~Edit", kEditHelp, EditKelWin()),
                              Sub(893, "~View", kViewHelp, ViewKelWin()),
                              Sub(7896, "~Source", kSourceHelp, Source(7896)),
                              Sub(7897, "~Datatypes", kDatatypesHelp, Datatypes(7897)),
                              Sub(7898, "~Make", kMakeHelp, Make(7898)),
                              Sub(POPUP_USER, "~User", kUserHelp, UserPopup()),
                              Sub(POPUP_OPTIONS, "~Options", kOptionsHelp, OptionsWithBase()),
                              Sub(POPUP_WINDOW, "~Window", kWindowHelp, WindowPopup(true)),
                              Sub(892, "~Help", kHelpHelp, HelpKelWin())});

    // The class window bar leaves out documentation and printing, and takes its own Edit and View
    // popups; the remaining popups come from the shared functions.
    RegisterBar(MENU_CLASSWIN, {Sub(POPUP_FILE, "~File", kFileHelp, FileWithBase(false, false)),
                                Sub(357, "~Edit", kEditHelp, EditClassWin()),
                                Sub(366, "~View", kViewHelp, ViewClassWin()),
                                Sub(362, "~Source", kSourceHelp, Source(362)),
                                Sub(364, "~Datatypes", kDatatypesHelp, Datatypes(364)),
                                Sub(POPUP_MAKE, "~Make", kMakeHelp, Make(POPUP_MAKE)),
                                Sub(POPUP_USER, "~User", kUserHelp, UserPopup()),
                                Sub(POPUP_OPTIONS, "~Options", kOptionsHelp, OptionsWithBase()),
                                Sub(POPUP_WINDOW, "~Window", kWindowHelp, WindowPopup(true)),
                                Sub(POPUP_HELP, "~Help", kHelpHelp, HelpWithBase())});

    // Serves menu modes 7 and 8 alike.
    RegisterBar(MENU_QUERY, {Sub(POPUP_FILE, "~File", kFileHelp, FileWithBase(false, false)),
                             Sub(357, "~Edit", kEditHelp, EditQuery()),
                             Sub(366, "~View", kViewHelp, ViewQuery()),
                             Sub(362, "~Source", kSourceHelp, Source(362)),
                             Sub(364, "~Datatypes", kDatatypesHelp, Datatypes(364)),
                             Sub(POPUP_MAKE, "~Make", kMakeHelp, Make(POPUP_MAKE)),
                             Sub(POPUP_USER, "~User", kUserHelp, UserPopup()),
                             Sub(POPUP_OPTIONS, "~Options", kOptionsHelp, OptionsWithBase()),
                             Sub(POPUP_WINDOW, "~Window", kWindowHelp, WindowPopup(false)),
                             Sub(POPUP_HELP, "~Help", kHelpHelp, HelpWithBase())});

    // The class list's popup and the database options items.
    RegisterItem(8947, "Edit slots...", "Edit the slots of the class");
    RegisterItem(663, "Edit class...", "Edit the class");
    RegisterItem(718, "Edit class info...", "Edit the class information");
    RegisterItem(8922, "Add to view", "Add the selected classes to the view");
    RegisterItem(8923, "Delete from view", "Delete the selected classes from the view");
    // The only one of these single items that can carry a tick.
    RegisterItem(8816, "Show ~all classes", "List all classes of the objectbase", MIB_CHECKABLE);
    // These three ids also occur in ViewHead. The single items have no shortcut, and the text of
    // 744 lacks the tilde.
    RegisterItem(744, "Select view...", "Select the view shown");
    RegisterItem(745, "Vie~w off", "Show all classes, not only the view");
    RegisterItem(746, "E~dit views...", "Edit the views");
    // MainWindow::UpdateOptions loads this item by its id when SQL support is on, so it has to be
    // registered although no bar contains it.
    RegisterItem(9005, "SQL options...", "Options of the SQL database support");
}

// Returns null for an id that is not one of the registered bars. It searches with find, since
// indexing the map would add an empty entry for an unknown id.
const MenuResource* GetShellMenuBar(uint16_t id) {
    RegisterShellMenus();
    auto it = Store().bars.find(id);
    return it == Store().bars.end() ? nullptr : it->second;
}
