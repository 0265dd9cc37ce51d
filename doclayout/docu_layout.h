// Documentation layout styles: for each of the 18 documentation tables, which
// columns are printed, in which order, with which relative widths and headings,
// whether cells get frame lines and whether the table starts a new page.
//
// A style is named and lives in the user settings file in the group
// "DocuConfig_" + name; the style names are listed in "DocuLayoutStyles".
// "Analysis", "Design" and "Implementation" carry built-in defaults.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/string.h"
#include "platform/tools/table.h"

class Config;

enum DocuLayoutPhase : int32_t {
    dlpAny = 0,
    dlpAnalysis = 1,
    dlpDesign = 2,
    dlpImplementation = 3,
};

// Table ids.
enum DocuTableId : int32_t {
    dtiNoTable = 0,
    dtiInfoTable = 1,
    dtiStatisticsTable = 2,
    dtiGlobalTypedefsTable = 3,
    dtiGlobalEnumsTable = 4,
    dtiContainerClassesTable = 5,
    dtiViewsTable = 6,
    dtiRelationTable = 7,
    dtiClassTable = 8,
    dtiClassSuperAndSubTable = 9,
    dtiClassLocalTypedefsTable = 10,
    dtiClassDataSlotsTable = 11,
    dtiClassMethodsTable = 12,
    dtiClassInstancesTable = 13,
    dtiModulesTable = 14,
    dtiModuleElementsTable = 15,
    dtiModuleSourceTable = 16,
    dtiGroupListTable = 17,
    dtiUserListTable = 18,
};
constexpr int32_t kDocuTableCount = 18;    // ids 1..18
constexpr int32_t kDocuColumnCount = 93;   // ids 1..93

// Column ids.
enum DocuColumnId : int32_t {
    dciNoColumn = 0,
    dciInfoTableColName = 1,
    dciInfoTableColBeschreibung = 2,
    dciInfoTableColKommentar = 3,
    dciStatisticTableColInfo = 4,
    dciStatisticTableColNonlib = 5,
    dciStatisticTableColLib = 6,
    dciStatisticTableColTotal = 7,
    dciClassTableColKlassenname = 8,
    dciClassTableColSuperklassen = 9,
    dciClassTableColSubklassen = 10,
    dciClassTableColKommentar = 11,
    dciClassTableColBibliotheksKlasse = 12,
    dciClassTableColModul = 13,
    dciClassTableColTemplateParameter = 14,
    dciClassTableColImplModul = 15,
    dciClassTableColClassType = 16,
    dciClassTableColModifier = 17,
    dciClassTableColStorage = 18,
    dciRelationTableColFromClassName = 19,
    dciRelationTableColToClassName = 20,
    dciRelationTableColRelationType = 21,
    dciRelationTableColRelationCard = 22,
    dciRelationTableColRelationName = 23,
    dciRelationTableColRelationComment = 24,
    dciRelationTableColAutoren = 25,
    dciRelationTableColRelationSlots = 26,
    dciClassSuperAndSubTableColSuperklassen = 27,
    dciClassSuperAndSubTableColSubklassen = 28,
    dciClassLocalTypedefsTableColSlotname = 29,
    dciClassLocalTypedefsTableColAccess = 30,
    dciClassLocalTypedefsTableColKommentar = 31,
    dciClassLocalTypedefsTableColDataTypeDefinition = 32,
    dciClassLocalTypedefsTableColAutoren = 33,
    dciClassDataSlotsTableColSlotname = 34,
    dciClassDataSlotsTableColTyp = 35,
    dciClassDataSlotsTableColStatic = 36,
    dciClassDataSlotsTableColCmin = 37,
    dciClassDataSlotsTableColCmax = 38,
    dciClassDataSlotsTableColAccess = 39,
    dciClassDataSlotsTableColInitialValue = 40,
    dciClassDataSlotsTableColKommentar = 41,
    dciClassDataSlotsTableColAutoren = 42,
    dciClassDataSlotsTableColModule = 43,
    dciClassDataSlotsTableColStorage = 44,
    dciClassDataSlotsTableColConst = 45,
    dciClassMethodsTableColSlotname = 46,
    dciClassMethodsTableColFlags = 47,
    dciClassMethodsTableColAccess = 48,
    dciClassMethodsTableColReturnTypeInitializer = 49,
    dciClassMethodsTableColParameter = 50,
    dciClassMethodsTableColKommentar = 51,
    dciClassMethodsTableColImplKommentar = 52,
    dciClassMethodsTableColAutoren = 53,
    dciClassMethodsTableColMethodenrumpf = 54,
    dciClassMethodsTableColThrow = 55,
    dciClassInstancesTableColInstanzname = 56,
    dciClassInstancesTableColKommentar = 57,
    dciClassInstancesTableColAutoren = 58,
    dciClassInstancesTableColKonstruktorParameter = 59,
    dciGlobalTypedefsTableColName = 60,
    dciGlobalTypedefsTableColTypedef = 61,
    dciGlobalTypedefsTableColKommentar = 62,
    dciGlobalTypedefsTableColAutoren = 63,
    dciGlobalEnumsTableColName = 64,
    dciGlobalEnumsTableColElemente = 65,
    dciGlobalEnumsTableColKommentar = 66,
    dciGlobalEnumsTableColAutoren = 67,
    dciViewsTableColViewname = 68,
    dciViewsTableColKommentar = 69,
    dciViewsTableColKlassen = 70,
    dciViewsTableColNeueKlassenHinzufuegen = 71,
    dciViewsTableColDocumentation = 72,
    dciContainerClassesTableColName = 73,
    dciContainerClassesTableColClass = 74,
    dciContainerClassesTableColIsTemplate = 75,
    dciContainerClassesTableColUseInclude = 76,
    dciContainerClassesTableColIncludeFile = 77,
    dciModulesTableColModuleName = 78,
    dciModulesTableColLibraryModule = 79,
    dciModulesTableColModuleDocumentation = 80,
    dciModulesTableColModuleComment = 81,
    dciModulesTableColModuleFileName = 82,
    dciModuleElementsTableColModuleElements = 83,
    dciModuleSourceTableColSourceCodes = 84,
    dciGroupListTableColGruppenname = 85,
    dciGroupListTableColEbene = 86,
    dciUserListTableColUsername = 87,
    dciUserListTableColInitialen = 88,
    dciUserListTableColGruppe = 89,
    dciUserListTableColChangeOwnPassword = 90,
    dciUserListTableColNewUsers = 91,
    dciUserListTableColSuperuser = 92,
    dciUserListTableColLocked = 93,
};

// One row of the table catalogue.
struct DocuTableCatalogueRow {
    int32_t tableId;
    int32_t keyTextId;          // the settings key (second text library)
    int32_t nameTextId;         // the description text is the next number
    int32_t headingStyleKey;
    int32_t fixedColumns;       // only the low byte counts
};

// One row of the column catalogue.
struct DocuColumnCatalogueRow {
    int32_t tableId;
    int32_t columnId;
    int32_t nameTextId;         // the description text is the next number
    int32_t headingStyleKey;    // 0: no style
    int32_t bodyStyleKey;       // 0: no style
};

// One row of the built-in defaults.
struct DocuDefaultColumnLayout {
    int32_t tableId;
    int32_t columnId;
    int32_t phase;              // 0: every phase
    int32_t position;           // 0: not printed
    int32_t width;              // 0 becomes 1 when applied
};

// The catalogues and defaults, in their stored order (tables 0..18, columns
// 1..93, the 258 default rows without the closing row of zeros).
const std::vector<DocuTableCatalogueRow>& DocuTableCatalogue();
const std::vector<DocuColumnCatalogueRow>& DocuColumnCatalogue();
const std::vector<DocuDefaultColumnLayout>& DefaultColumnLayouts();

// Weights of the two printed columns of a fixed-column table.
struct DocuFixedWidths {
    int32_t tableId = 0;
    int32_t count = 0;
    int32_t* weights = nullptr;
    bool ownsArray = false;

    DocuFixedWidths() = default;
    // Borrows the array unless owns is set.
    DocuFixedWidths(int32_t table, int32_t n, int32_t* array, bool owns)
        : tableId(table), count(n), weights(array), ownsArray(owns) {}
    // A copy that owns its array.
    DocuFixedWidths(const DocuFixedWidths& other);
    DocuFixedWidths& operator=(const DocuFixedWidths& other);
    ~DocuFixedWidths();
};

// The built-in weights of a fixed-column table; none for any other table.
const DocuFixedWidths* GetDefaultDocuFixedWidths(int32_t tableId);

struct DocuColumnLayout {
    int32_t tableId = 0;
    int32_t columnId = 0;
    int32_t nameTextId = 0;
    int32_t descriptionTextId = 0;
    int32_t headingStyleKey = 0;
    int32_t bodyStyleKey = 0;
    int32_t position = 0;       // 0: not printed; 1, 2, ...: order from the left
    int32_t width = 0;          // relative weight
    String heading;             // the printed column heading
    String description;         // shown by the configuration dialog; never stored

    // Copies position, width, heading and description.
    DocuColumnLayout& operator=(const DocuColumnLayout& other);
};

struct DocuTableLayout {
    int32_t tableId = 0;
    int32_t nameTextId = 0;
    int32_t descriptionTextId = 0;
    int32_t headingStyleKey = 0;
    int32_t fixedColumns = 0;   // only the low byte counts
    Table columns{16, 16};      // DocuColumnLayout* by column id, owned
    DocuFixedWidths* fixedWidths = nullptr;   // owned; set exactly for fixed-column tables
    String heading;
    String description;         // never stored
    uint8_t frames = 1;
    uint8_t newPage = 0;

    DocuTableLayout() = default;
    DocuTableLayout(const DocuTableLayout&) = delete;
    ~DocuTableLayout();

    bool HasFixedColumns() const { return (fixedColumns & 0xFF) != 0; }
    DocuColumnLayout* GetColumn(int32_t columnId) const;
    // The columns in ascending id.
    std::vector<DocuColumnLayout*> Columns() const;

    // Copies heading, description, frames, new page, the fixed weights and,
    // column by column, position, width, heading and description.
    DocuTableLayout& operator=(const DocuTableLayout& other);
};

class DocuConfig : public Table {
public:
    // Bound to a settings file: built, named, given the defaults of the name's
    // phase and read from its group.
    DocuConfig(Config& config, const String& name);
    // Unbound, with the built-in defaults of phase 1, 2 or 3 and its name.
    explicit DocuConfig(DocuLayoutPhase phase);
    // Unbound copy with the same name, group and settings.
    DocuConfig(const DocuConfig& other);
    // Copies the settings of every table and column; name, group and config stay.
    DocuConfig& operator=(const DocuConfig& other);
    ~DocuConfig();

    const String& GetName() const { return name_; }
    void SetName(const String& name);
    const String& GetGroup() const { return group_; }
    void SetConfig(Config* config) { config_ = config; }
    Config* GetConfig() const { return config_; }

    void ApplyDefaults(int32_t phase);
    // Both do nothing for an unbound style.
    void Read();
    void Write();

    DocuTableLayout* GetTable(int32_t tableId) const;
    // The tables in ascending id.
    std::vector<DocuTableLayout*> Tables() const;

    // The phase whose defaults a name carries (exact match of the three
    // built-in names, else dlpAny).
    static DocuLayoutPhase PhaseOfName(const String& name);

private:
    void BuildTables();
    void DeleteTables();

    String name_;
    Config* config_ = nullptr;
    String group_;
};

// The built-in style names.
String DocuLayoutPhaseName(DocuLayoutPhase phase);   // "" for dlpAny

// Settings keys of tables (0..18) and columns (0..93); texts of the second
// text library.
String GetDocuTableKey(int32_t tableId);
String GetDocuColumnKey(int32_t columnId);

// The style names to offer: the group "DocuLayoutStyles" of the settings file
// (duplicates skipped), then "Analysis", "Design" and "Implementation" where
// missing. The list-box filling on top of it is in the dialogs.
std::vector<String> ReadDocuLayoutStyleNames(Config& config);
// The contents-setting names: "DocuSettingStyles", completed with "Standard".
std::vector<String> ReadDocuSettingStyleNames(Config& config);
// Replace the list groups by the names (keys "0", "1", ...).
void WriteDocuLayoutStyleNames(Config& config, const std::vector<String>& names);
void WriteDocuSettingStyleNames(Config& config, const std::vector<String>& names);
