/*
 * Holds a fixed table that describes the dialog layouts and answers questions from it by resource
 * id or by class name. The same table drives the last step of building a layout:
 * FinishDialogLayout looks up the id, takes the row's showsItself flag and hands it to
 * FinishUnlistedDialogLayout, which shows the window or leaves it hidden. A layout without a row
 * can call that second function directly with its own flag. The table is constant and nothing here
 * changes it, so the lookups need no set-up and may be called in any order.
 */
#include "gui/dialog_layout.h"

#include <cstring>

#include "platform/gui/window.h"

namespace {

// The resource id and the class name are the keys of a row, and both must stay unique, because the
// lookups stop at the first match and a later duplicate would never be found. Titles and help ids
// are no keys: ids 266, 272, 8604 and 9018 all carry "Edit data slot" with help id 20. A title may
// be null, as for 8905 and 284, so test it before use. The class name must not be null, since it
// goes straight to strcmp. Values are positional and have to follow the field order of
// DialogLayoutInfo.
constexpr DialogLayoutInfo kLayouts[] = {
    {"EditClassDialogLayout", 259, DialogLayoutKind::Modeless, "Edit class", 15, true},
    {"EditClassInfoDialogLayout", 261, DialogLayoutKind::Modeless, "Edit class information", 16, true},
    {"EditMultipleClassesDialogLayout", 262, DialogLayoutKind::Modal, "Edit multiple classes", 38, false},
    {"DuplicateClassNamesDialogLayout", 1388, DialogLayoutKind::Modal, "Duplicate class names", 12, false},
    {"SqlClassOptionsDialogLayout", 9007, DialogLayoutKind::Modal, "SQL class options", 101, false},
    {"EditDatatypesDialogLayout", 257, DialogLayoutKind::Modeless, "Edit datatypes", 22, true},
    {"EditDatatypeDialogLayout", 256, DialogLayoutKind::Modeless, "Edit Datatype", 21, true},
    {"ContainerClassesDialogLayout", 276, DialogLayoutKind::Modal, "Edit container classes", 19, false},
    {"ContainerClassDialogLayout", 8951, DialogLayoutKind::Modal, "Edit container class", 18, false},
    {"CreateRelationshipDialogLayout", 880, DialogLayoutKind::Modal, "Create relationship", 10, false},
    {"EditRelationshipDialogLayout", 885, DialogLayoutKind::Modeless, "Edit relationship", 41, true},
    {"EditSlotsDialogLayout", 275, DialogLayoutKind::Modal, "Edit slots", 39, false},
    {"ObjectStoreOptionsDialogLayout", 306, DialogLayoutKind::Modal, "ObjectStore options", 76, false},
    {"EditSlotDialogLayout", 265, DialogLayoutKind::Modeless, "Edit slot", 43, true},
    {"EditDataSlotDialogLayout", 266, DialogLayoutKind::Modeless, "Edit data slot", 20, true},
    {"EditReferenceDialogLayout", 267, DialogLayoutKind::Modeless, "Edit reference", 40, true},
    {"EditEnumSlotDialogLayout", 268, DialogLayoutKind::Modeless, "Edit enumeration slot", 24, true},
    {"PoetDataSlotDialogLayout", 272, DialogLayoutKind::Modeless, "Edit data slot", 20, true},
    {"PoetEnumSlotDialogLayout", 273, DialogLayoutKind::Modeless, "Edit enumeration slot", 24, true},
    {"PoetReferenceDialogLayout", 274, DialogLayoutKind::Modeless, "Edit reference slot", 40, true},
    {"OsDataSlotDialogLayout", 8604, DialogLayoutKind::Modeless, "Edit data slot", 20, true},
    {"OsEnumSlotDialogLayout", 8605, DialogLayoutKind::Modeless, "Edit enumeration slot", 24, true},
    {"OsReferenceDialogLayout", 8606, DialogLayoutKind::Modeless, "Edit reference slot", 40, true},
    {"SqlDataSlotDialogLayout", 9018, DialogLayoutKind::Modeless, "Edit data slot", 20, false},
    {"SqlReferenceDialogLayout", 9019, DialogLayoutKind::Modeless, "Edit reference", 40, false},
    {"SqlEnumSlotDialogLayout", 9020, DialogLayoutKind::Modeless, "Edit enumeration slot", 24, false},
    {"EditSlotCommentDialogLayout", 277, DialogLayoutKind::Modal, "Edit comment", 17, false},
    {"EditConstructorDialogLayout", 269, DialogLayoutKind::Modeless, "Edit constructor", 31, true},
    {"EditDestructorDialogLayout", 270, DialogLayoutKind::Modeless, "Edit destructor", 31, true},
    {"EditMethodDialogLayout", 271, DialogLayoutKind::Modeless, "Edit method", 31, true},
    {"OwlMethodDialogLayout", 8602, DialogLayoutKind::Modeless, "Edit method", 31, true},
    {"MfcMethodDialogLayout", 8603, DialogLayoutKind::Modeless, "Edit method", 31, true},
    {"EditMessageMapDialogLayout", 8902, DialogLayoutKind::Modeless, "Edit MESSAGE_MAP", 30, true},
    {"EditResponseTableDialogLayout", 8903, DialogLayoutKind::Modeless, "Edit RESPONSE_TABLE", 42, true},
    {"NewObjectBaseDialogLayout", 8827, DialogLayoutKind::Modal, "New ObjectBase", 72, false},
    {"ObjectBaseInfoDialogLayout", 290, DialogLayoutKind::Modal, "Objectbase information...", 73, false},
    {"EditGlobalFilenamesDialogLayout", 288, DialogLayoutKind::Modal, "Edit global filenames", 60, false},
    {"MakefileOptionsDialogLayout", 292, DialogLayoutKind::Modal, "Edit makefile options", 68, false},
    {"ExecuteDialogLayout", 289, DialogLayoutKind::Modal, "Execute...", 56, false},
    {"CodeGeneratorOptionsDialogLayout", 304, DialogLayoutKind::Modal, "Code generator options", 9, false},
    {"EditDefaultCommentsDialogLayout", 305, DialogLayoutKind::Modal, "Edit default comments", 23, false},
    {"EditAccessDialogLayout", 303, DialogLayoutKind::Modal, "Edit access", 14, false},
    {"SlotListOptionsDialogLayout", 263, DialogLayoutKind::Modal, "Edit slotlist options", 92, false},
    {"EditorOptionsDialogLayout", 264, DialogLayoutKind::Modal, "Editor options", 120, false},
    {"AutoSaveDialogLayout", 8966, DialogLayoutKind::Modal, "Automatic save", 8, false},
    {"BackupFilesDialogLayout", 9108, DialogLayoutKind::Modal, "Backup files", 112, false},
    {"ChangeGridDialogLayout", 9096, DialogLayoutKind::Modal, "Change grid", 131, false},
    {"DocumentationContentsDialogLayout", 309, DialogLayoutKind::PlainModal, "Documentation Contents", 116, false},
    {"OrderItemsDialogLayout", 314, DialogLayoutKind::Modal, "Change order of items", 94, false},
    {"AboutDialogLayout", 287, DialogLayoutKind::Modal, "About ZUB", 0, false},
    {"AddNewClassDialogLayout", 302, DialogLayoutKind::Modal, "Add new class", 71, false},
    {"AddExistingSubclassDialogLayout", 297, DialogLayoutKind::Modal, "Add existing subclass", 0, false},
    {"AddNewSubclassDialogLayout", 298, DialogLayoutKind::Modal, "Add new subclass", 0, false},
    {"AddInstanceDialogLayout", 299, DialogLayoutKind::Modal, "Add instance", 5, false},
    {"DefaultInheritanceDialogLayout", 300, DialogLayoutKind::Modal, "Default inheritance mode", 11, false},
    {"SqlDefaultInheritanceDialogLayout", 9010, DialogLayoutKind::Modal, "Default inheritance mode", 11, false},
    {"EditInheritanceDialogLayout", 301, DialogLayoutKind::Modeless, "Edit inheritance", 28, true},
    {"SqlEditInheritanceDialogLayout", 9008, DialogLayoutKind::Modeless, "Edit inheritance", 28, true},
    {"EditInstanceDialogLayout", 286, DialogLayoutKind::Modeless, "Edit instance", 29, true},
    {"EditModulesDialogLayout", 293, DialogLayoutKind::Modeless, "Edit modules", 32, false},
    {"EditModuleDialogLayout", 7911, DialogLayoutKind::Modeless, "Edit module", 13, true},
    {"EditModuleCommentDialogLayout", 295, DialogLayoutKind::Modeless, "Edit module comment...", 17, true},
    {"MoveInDialogLayout", 8040, DialogLayoutKind::Modal, "Move in", 69, false},
    {"MoveOutDialogLayout", 8030, DialogLayoutKind::Modal, "Move out", 70, false},
    {"GeneratedFilesDialogLayout", 8905, DialogLayoutKind::Modal, nullptr, 96, false},
    {"EditCommentElementDialogLayout", 8101, DialogLayoutKind::Modeless, "Edit comment", 33, true},
    {"EditIncludeDialogLayout", 8000, DialogLayoutKind::Modeless, "Edit include", 34, true},
    {"EditPreprocessorDialogLayout", 8010, DialogLayoutKind::Modeless, "Edit preprocessor statement", 36, false},
    {"EditUserEntryDialogLayout", 8012, DialogLayoutKind::Modeless, "Edit userdefined entry", 37, true},
    {"EditMetaCommandDialogLayout", 8020, DialogLayoutKind::Modeless, "Edit meta command", 35, true},
    {"EditIncludeSlotDialogLayout", 8613, DialogLayoutKind::Modeless, "Edit include slot", 27, true},
    {"EditPreprocessorSlotDialogLayout", 8614, DialogLayoutKind::Modeless, "Edit preprocessor statement", 36, true},
    {"EditUserEntrySlotDialogLayout", 8615, DialogLayoutKind::Modeless, "Edit userdefined entry", 37, true},
    {"SelectViewDialogLayout", 316, DialogLayoutKind::Modal, "Select view", 91, false},
    {"EditViewsDialogLayout", 8968, DialogLayoutKind::Modeless, "Edit Views", 47, false},
    {"EditViewDialogLayout", 8972, DialogLayoutKind::Modeless, "Edit view", 46, false},
    {"FindClassDialogLayout", 9109, DialogLayoutKind::Modal, "Find class", 111, false},
    {"LoginDialogLayout", 281, DialogLayoutKind::Modal, "Login", 66, false},
    {"EditUserDialogLayout", 282, DialogLayoutKind::Modal, "Edit user", 44, false},
    {"EditGroupDialogLayout", 283, DialogLayoutKind::Modal, "Edit group", 25, false},
    {"UserGroupListDialogLayout", 284, DialogLayoutKind::Modal, nullptr, 0, false},
    {"ImportObjectBaseDialogLayout", 280, DialogLayoutKind::Modal, "Import from Objectbase...", 62, false},
    {"SelectImportFilesDialogLayout", 7890, DialogLayoutKind::Modal, "Select files to import", 88, false},
    {"ImportSourceDialogLayout", 311, DialogLayoutKind::Modeless, "Import from source", 78, true},
    {"ProgressDialogLayout", 315, DialogLayoutKind::Modeless, "ZUB/C++", 67, true},
    {"EditLabelDialogLayout", 8998, DialogLayoutKind::Modal, "Edit label", 99, false},
    {"SqlOptionsDialogLayout", 9029, DialogLayoutKind::Modal, "SQL options", 101, false},
    {"SqlTypeConversionsDialogLayout", 9025, DialogLayoutKind::Modal, "SQL type conversions", 102, false},
    {"EditSqlConversionDialogLayout", 9028, DialogLayoutKind::Modal, "Edit SQL conversion", 103, false},
    {"FindReplaceDialogLayout", 8700, DialogLayoutKind::Modal, "Find and Replace", 58, false},
    {"FoundDialogLayout", 8720, DialogLayoutKind::Modal, "Found...", 59, false},
    {"SelectSymbolDialogLayout", 8844, DialogLayoutKind::Modal, "More than one symbol found", 90, false},
    {"PrintProgressDialogLayout", 1390, DialogLayoutKind::Modeless, "printing document...", 83, true},
    {"DocumentationDialogLayout", 9102, DialogLayoutKind::Modal, "Generate Documentation", 118, false},
    {"ConfigureDocuDialogLayout", 9107, DialogLayoutKind::Modal, "Configure Documentation", 115, false},
    {"CopyLayoutStyleDialogLayout", 9100, DialogLayoutKind::Modal, "Copy Layout", 110, false},
    {"NewLayoutStyleDialogLayout", 9101, DialogLayoutKind::Modal, "Create new layout", 114, false},
    {"ContentsSettingsDialogLayout", 9106, DialogLayoutKind::Modal, "New Settings for \"Contents\"", 113, false},
    {"PrintGraphicDialogLayout", 9103, DialogLayoutKind::Modal, "Print Graphic", 117, false},
    {"PageMarginsDialogLayout", 9104, DialogLayoutKind::Modal, "Page margins", 119, false},
};

}  // namespace

// The span only refers to the table and copies nothing. The table has static storage, so the span
// and pointers to its rows stay valid for the whole run of the program. Its length follows from
// the array, so a new row is included without a count to update.
std::span<const DialogLayoutInfo> GetDialogLayoutIndex() { return kLayouts; }

// Searches the rows from the top and returns a pointer into the table, which the caller must not
// free. The rows are grouped by dialog and not sorted by id (259, 261, 262, then 1388), so a
// binary search would not work here. For 315 the result is the row of ProgressDialogLayout.
const DialogLayoutInfo* FindDialogLayout(uint16_t resourceId) {
    for (const DialogLayoutInfo& info : kLayouts)
        if (info.resourceId == resourceId) return &info;
    // An id without a row is an ordinary result, not an error. Callers have to test for null
    // before they read a field, as FinishDialogLayout does.
    return nullptr;
}

// Compares whole names, with case: "ProgressDialogLayout" finds the row with id 315, while
// "progressdialoglayout" or "ProgressDialog" finds nothing. The text is compared and not the
// pointer, so the caller's string may live anywhere and is not kept.
const DialogLayoutInfo* FindDialogLayoutClass(const char* className) {
    // strcmp has no defined behaviour for a null pointer, so a null name is answered here like an
    // unknown one.
    if (!className) return nullptr;
    for (const DialogLayoutInfo& info : kLayouts)
        if (std::strcmp(info.className, className) == 0) return &info;
    return nullptr;
}

// Meant to be called from the body of a layout's constructor, when the control members exist
// already. The dialog class derived from the layout has not run its own constructor body by then,
// so a window shown here appears before that class has filled its controls. A row with showsItself
// false leaves the time of showing to other code. Rows with equal titles can differ in this: 8614
// is shown at once, 8010 is not, though both are called "Edit preprocessor statement".
void FinishDialogLayout(Window& dialog, uint16_t resourceId, bool freeResource) {
    const DialogLayoutInfo* info = FindDialogLayout(resourceId);
    // The test of info comes first, so an id missing from the table gives false and the dialog
    // stays hidden instead of a null pointer being read. The kind is not consulted: setting
    // showsItself on a modal row would show that dialog during construction too. The modal rows
    // therefore all hold false.
    FinishUnlistedDialogLayout(dialog, info && info->showsItself, freeResource);
}

// Both ways of finishing a layout end here, so a step added to this function applies to listed and
// unlisted layouts alike. The value of freeResource has no effect on the result; the cast to void
// only keeps the compiler from warning about an unused parameter.
void FinishUnlistedDialogLayout(Window& dialog, bool showsItself, bool freeResource) {
    (void)freeResource;
    // A false flag does not hide anything, it only leaves out the call, so a window that is
    // already visible stays so. While a base class constructor runs, virtual calls reach no
    // further than that base, so overrides in the derived dialog class do not take part in this
    // Show.
    if (showsItself) dialog.Show();
}
