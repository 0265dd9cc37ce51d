/*
 * Keeps the layout of generated documentation tables: headings, column order, widths, frames and
 * page breaks. A static catalogue defines which tables and columns exist; BuildTables makes
 * objects from it, ApplyDefaults fills in positions and widths for a phase, and Read then overlays
 * what the Config holds, so these steps must run in that order. Write stores the values in the
 * form Read parses, with "$" between the parts. Configurations and tables own their objects
 * through containers of untyped pointers and delete them themselves. The lists of style names live
 * in Config groups of their own.
 */
#include "doclayout/docu_layout.h"

#include <algorithm>

#include "foundation/consistency.h"
#include "platform/tools/config.h"
#include "services/text_loader.h"

namespace {

constexpr const char* kDocuConfSource = "DOCUCONF";

// The row index must equal the table id, because GetDocuTableKey indexes with it. Without the row
// for id 0, each id would pick the key of its neighbour.
const std::vector<DocuTableCatalogueRow> kDocuTableRows = {
    {0, 2201, 0, 0, 0},
    {1, 2202, 10300, 23, 1},
    {2, 2219, 10334, 199, 0},
    {3, 2210, 10316, 125, 0},
    {4, 2211, 10318, 134, 0},
    {5, 2213, 10322, 154, 0},
    {6, 2212, 10320, 143, 0},
    {7, 2204, 10304, 45, 0},
    {8, 2203, 10302, 30, 0},
    {9, 2205, 10306, 0, 1},
    {10, 2206, 10308, 67, 0},
    {11, 2207, 10310, 78, 0},
    {12, 2208, 10312, 97, 0},
    {13, 2209, 10314, 116, 0},
    {14, 2214, 10324, 165, 0},
    {15, 2215, 10326, 175, 0},
    {16, 2216, 10328, 177, 0},
    {17, 2217, 10330, 179, 0},
    {18, 2218, 10332, 184, 0},
};

// By column id.
const std::vector<DocuColumnCatalogueRow> kDocuColumnRows = {
    {1, 1, 10000, 24, 25},   // dciInfoTableColName
    {1, 2, 10002, 26, 27},   // dciInfoTableColBeschreibung
    {1, 3, 10004, 28, 29},   // dciInfoTableColKommentar
    {2, 4, 10006, 200, 201},   // dciStatisticTableColInfo
    {2, 5, 10008, 202, 203},   // dciStatisticTableColNonlib
    {2, 6, 10010, 204, 205},   // dciStatisticTableColLib
    {2, 7, 10012, 206, 207},   // dciStatisticTableColTotal
    {8, 8, 10014, 31, 32},   // dciClassTableColKlassenname
    {8, 9, 10016, 33, 34},   // dciClassTableColSuperklassen
    {8, 10, 10018, 35, 36},   // dciClassTableColSubklassen
    {8, 11, 10020, 37, 38},   // dciClassTableColKommentar
    {8, 12, 10022, 41, 42},   // dciClassTableColBibliotheksKlasse
    {8, 13, 10024, 43, 44},   // dciClassTableColModul
    {8, 14, 10026, 39, 40},   // dciClassTableColTemplateParameter
    {8, 15, 10168, 208, 209},   // dciClassTableColImplModul
    {8, 16, 10170, 210, 211},   // dciClassTableColClassType
    {8, 17, 10172, 212, 213},   // dciClassTableColModifier
    {8, 18, 10174, 214, 215},   // dciClassTableColStorage
    {7, 19, 10028, 46, 47},   // dciRelationTableColFromClassName
    {7, 20, 10030, 48, 49},   // dciRelationTableColToClassName
    {7, 21, 10032, 50, 51},   // dciRelationTableColRelationType
    {7, 22, 10034, 52, 53},   // dciRelationTableColRelationCard
    {7, 23, 10036, 54, 55},   // dciRelationTableColRelationName
    {7, 24, 10038, 56, 57},   // dciRelationTableColRelationComment
    {7, 25, 10040, 58, 59},   // dciRelationTableColAutoren
    {7, 26, 10042, 60, 61},   // dciRelationTableColRelationSlots
    {9, 27, 10044, 63, 64},   // dciClassSuperAndSubTableColSuperklassen
    {9, 28, 10046, 65, 66},   // dciClassSuperAndSubTableColSubklassen
    {10, 29, 10048, 68, 69},   // dciClassLocalTypedefsTableColSlotname
    {10, 30, 10050, 70, 71},   // dciClassLocalTypedefsTableColAccess
    {10, 31, 10052, 72, 73},   // dciClassLocalTypedefsTableColKommentar
    {10, 32, 10054, 74, 75},   // dciClassLocalTypedefsTableColDataTypeDefinition
    {10, 33, 10056, 76, 77},   // dciClassLocalTypedefsTableColAutoren
    {11, 34, 10058, 79, 80},   // dciClassDataSlotsTableColSlotname
    {11, 35, 10060, 81, 82},   // dciClassDataSlotsTableColTyp
    {11, 36, 10062, 83, 84},   // dciClassDataSlotsTableColStatic
    {11, 37, 10064, 86, 0},   // dciClassDataSlotsTableColCmin
    {11, 38, 10066, 87, 88},   // dciClassDataSlotsTableColCmax
    {11, 39, 10068, 89, 90},   // dciClassDataSlotsTableColAccess
    {11, 40, 10070, 91, 92},   // dciClassDataSlotsTableColInitialValue
    {11, 41, 10072, 93, 94},   // dciClassDataSlotsTableColKommentar
    {11, 42, 10074, 95, 96},   // dciClassDataSlotsTableColAutoren
    {11, 43, 10176, 216, 217},   // dciClassDataSlotsTableColModule
    {11, 44, 10178, 218, 219},   // dciClassDataSlotsTableColStorage
    {11, 45, 10180, 220, 221},   // dciClassDataSlotsTableColConst
    {12, 46, 10076, 98, 99},   // dciClassMethodsTableColSlotname
    {12, 47, 10078, 100, 101},   // dciClassMethodsTableColFlags
    {12, 48, 10080, 102, 103},   // dciClassMethodsTableColAccess
    {12, 49, 10082, 104, 105},   // dciClassMethodsTableColReturnTypeInitializer
    {12, 50, 10084, 106, 107},   // dciClassMethodsTableColParameter
    {12, 51, 10086, 108, 109},   // dciClassMethodsTableColKommentar
    {12, 52, 10166, 108, 109},   // dciClassMethodsTableColImplKommentar
    {12, 53, 10088, 112, 113},   // dciClassMethodsTableColAutoren
    {12, 54, 10090, 115, 0},   // dciClassMethodsTableColMethodenrumpf
    {12, 55, 10184, 222, 223},   // dciClassMethodsTableColThrow
    {13, 56, 10092, 117, 118},   // dciClassInstancesTableColInstanzname
    {13, 57, 10094, 119, 120},   // dciClassInstancesTableColKommentar
    {13, 58, 10096, 121, 122},   // dciClassInstancesTableColAutoren
    {13, 59, 10098, 123, 124},   // dciClassInstancesTableColKonstruktorParameter
    {3, 60, 10100, 126, 127},   // dciGlobalTypedefsTableColName
    {3, 61, 10102, 128, 129},   // dciGlobalTypedefsTableColTypedef
    {3, 62, 10104, 130, 131},   // dciGlobalTypedefsTableColKommentar
    {3, 63, 10106, 132, 133},   // dciGlobalTypedefsTableColAutoren
    {4, 64, 10108, 135, 136},   // dciGlobalEnumsTableColName
    {4, 65, 10110, 137, 138},   // dciGlobalEnumsTableColElemente
    {4, 66, 10112, 139, 140},   // dciGlobalEnumsTableColKommentar
    {4, 67, 10114, 141, 142},   // dciGlobalEnumsTableColAutoren
    {6, 68, 10116, 144, 145},   // dciViewsTableColViewname
    {6, 69, 10118, 146, 147},   // dciViewsTableColKommentar
    {6, 70, 10120, 148, 149},   // dciViewsTableColKlassen
    {6, 71, 10122, 150, 151},   // dciViewsTableColNeueKlassenHinzufuegen
    {6, 72, 10124, 152, 153},   // dciViewsTableColDocumentation
    {5, 73, 10126, 155, 156},   // dciContainerClassesTableColName
    {5, 74, 10128, 157, 157},   // dciContainerClassesTableColClass
    {5, 75, 10130, 159, 159},   // dciContainerClassesTableColIsTemplate
    {5, 76, 10132, 161, 162},   // dciContainerClassesTableColUseInclude
    {5, 77, 10134, 163, 163},   // dciContainerClassesTableColIncludeFile
    {14, 78, 10136, 166, 167},   // dciModulesTableColModuleName
    {14, 79, 10138, 168, 169},   // dciModulesTableColLibraryModule
    {14, 80, 10140, 170, 170},   // dciModulesTableColModuleDocumentation
    {14, 81, 10142, 172, 172},   // dciModulesTableColModuleComment
    {14, 82, 10186, 224, 225},   // dciModulesTableColModuleFileName
    {15, 83, 10144, 175, 176},   // dciModuleElementsTableColModuleElements
    {16, 84, 10146, 178, 0},   // dciModuleSourceTableColSourceCodes
    {17, 85, 10148, 180, 181},   // dciGroupListTableColGruppenname
    {17, 86, 10150, 182, 183},   // dciGroupListTableColEbene
    {18, 87, 10152, 185, 186},   // dciUserListTableColUsername
    {18, 88, 10154, 187, 188},   // dciUserListTableColInitialen
    {18, 89, 10156, 189, 189},   // dciUserListTableColGruppe
    {18, 90, 10158, 191, 191},   // dciUserListTableColChangeOwnPassword
    {18, 91, 10160, 193, 194},   // dciUserListTableColNewUsers
    {18, 92, 10162, 195, 196},   // dciUserListTableColSuperuser
    {18, 93, 10164, 197, 197},   // dciUserListTableColLocked
};

// Tables in the order 1, 2, 8, 7, 9, 10, 11, 12, 13, 3, 4, 6, 5, 14 .. 18;
// within a table by column, then phase. Column 52 has no row.
const std::vector<DocuDefaultColumnLayout> kDefaultColumnRows = {
    {1, 1, 1, 1, 1},
    {1, 1, 2, 1, 1},
    {1, 1, 3, 1, 1},
    {1, 2, 1, 2, 1},
    {1, 2, 2, 2, 1},
    {1, 2, 3, 2, 1},
    {1, 3, 1, 3, 1},
    {1, 3, 2, 3, 1},
    {1, 3, 3, 3, 1},
    {2, 4, 1, 1, 2},
    {2, 4, 2, 1, 2},
    {2, 4, 3, 1, 2},
    {2, 5, 1, 2, 1},
    {2, 5, 2, 2, 1},
    {2, 5, 3, 2, 1},
    {2, 6, 1, 3, 1},
    {2, 6, 2, 3, 1},
    {2, 6, 3, 3, 1},
    {2, 7, 1, 4, 1},
    {2, 7, 2, 4, 1},
    {2, 7, 3, 4, 1},
    {8, 8, 1, 1, 20},
    {8, 8, 2, 1, 10},
    {8, 8, 3, 1, 10},
    {8, 9, 1, 2, 20},
    {8, 9, 2, 2, 10},
    {8, 9, 3, 2, 10},
    {8, 10, 1, 3, 20},
    {8, 10, 2, 3, 10},
    {8, 10, 3, 3, 10},
    {8, 11, 1, 4, 35},
    {8, 11, 2, 4, 40},
    {8, 11, 3, 4, 40},
    {8, 12, 1, 5, 5},
    {8, 12, 2, 6, 3},
    {8, 12, 3, 6, 3},
    {8, 13, 1, 0, 10},
    {8, 13, 2, 7, 10},
    {8, 13, 3, 7, 10},
    {8, 14, 1, 0, 10},
    {8, 14, 2, 5, 10},
    {8, 14, 3, 5, 10},
    {8, 15, 1, 0, 10},
    {8, 15, 2, 0, 10},
    {8, 15, 3, 8, 10},
    {8, 16, 1, 0, 10},
    {8, 16, 2, 0, 10},
    {8, 16, 3, 9, 10},
    {8, 17, 1, 0, 10},
    {8, 17, 2, 0, 10},
    {8, 17, 3, 10, 10},
    {8, 18, 1, 6, 10},
    {8, 18, 2, 8, 10},
    {8, 18, 3, 11, 10},
    {7, 19, 1, 1, 4},
    {7, 19, 2, 1, 4},
    {7, 19, 3, 1, 4},
    {7, 20, 1, 2, 4},
    {7, 20, 2, 2, 4},
    {7, 20, 3, 2, 4},
    {7, 21, 1, 3, 1},
    {7, 21, 2, 3, 1},
    {7, 21, 3, 3, 1},
    {7, 22, 1, 4, 1},
    {7, 22, 2, 4, 1},
    {7, 22, 3, 4, 1},
    {7, 23, 1, 5, 2},
    {7, 23, 2, 5, 2},
    {7, 23, 3, 5, 2},
    {7, 24, 1, 6, 4},
    {7, 24, 2, 7, 4},
    {7, 24, 3, 7, 4},
    {7, 25, 1, 7, 4},
    {7, 25, 2, 0, 4},
    {7, 25, 3, 0, 4},
    {7, 26, 1, 0, 4},
    {7, 26, 2, 6, 4},
    {7, 26, 3, 6, 4},
    {9, 27, 1, 1, 1},
    {9, 27, 2, 1, 1},
    {9, 27, 3, 1, 1},
    {9, 28, 1, 2, 1},
    {9, 28, 2, 2, 1},
    {9, 28, 3, 2, 1},
    {10, 29, 1, 1, 10},
    {10, 29, 2, 1, 10},
    {10, 29, 3, 1, 10},
    {10, 30, 1, 2, 5},
    {10, 30, 2, 2, 5},
    {10, 30, 3, 2, 5},
    {10, 31, 1, 3, 30},
    {10, 31, 2, 3, 30},
    {10, 31, 3, 3, 30},
    {10, 32, 1, 0, 10},
    {10, 32, 2, 4, 10},
    {10, 32, 3, 4, 10},
    {10, 33, 1, 4, 10},
    {10, 33, 2, 5, 10},
    {10, 33, 3, 5, 10},
    {11, 34, 1, 1, 8},
    {11, 34, 2, 1, 8},
    {11, 34, 3, 1, 8},
    {11, 35, 1, 2, 4},
    {11, 35, 2, 2, 4},
    {11, 35, 3, 2, 4},
    {11, 36, 1, 3, 2},
    {11, 36, 2, 3, 2},
    {11, 36, 3, 3, 2},
    {11, 37, 1, 4, 2},
    {11, 37, 2, 4, 2},
    {11, 37, 3, 4, 2},
    {11, 38, 1, 5, 2},
    {11, 38, 2, 5, 2},
    {11, 38, 3, 5, 2},
    {11, 39, 1, 6, 4},
    {11, 39, 2, 6, 4},
    {11, 39, 3, 6, 4},
    {11, 40, 1, 7, 2},
    {11, 40, 2, 7, 2},
    {11, 40, 3, 7, 2},
    {11, 41, 1, 8, 12},
    {11, 41, 2, 8, 12},
    {11, 41, 3, 8, 12},
    {11, 42, 1, 9, 8},
    {11, 42, 2, 9, 8},
    {11, 42, 3, 9, 8},
    {11, 43, 1, 0, 8},
    {11, 43, 2, 0, 8},
    {11, 43, 3, 10, 8},
    {11, 44, 1, 0, 8},
    {11, 44, 2, 0, 8},
    {11, 44, 3, 11, 8},
    {11, 45, 1, 10, 8},
    {11, 45, 2, 10, 8},
    {11, 45, 3, 12, 8},
    {12, 46, 1, 1, 2},
    {12, 46, 2, 1, 10},
    {12, 46, 3, 0, 10},
    {12, 47, 1, 0, 3},
    {12, 47, 2, 2, 3},
    {12, 47, 3, 0, 3},
    {12, 48, 1, 0, 3},
    {12, 48, 2, 3, 3},
    {12, 48, 3, 0, 3},
    {12, 49, 1, 0, 10},
    {12, 49, 2, 4, 10},
    {12, 49, 3, 0, 10},
    {12, 50, 1, 0, 10},
    {12, 50, 2, 5, 10},
    {12, 50, 3, 0, 10},
    {12, 51, 1, 2, 6},
    {12, 51, 2, 6, 20},
    {12, 51, 3, 0, 20},
    {12, 53, 1, 3, 2},
    {12, 53, 2, 7, 10},
    {12, 53, 3, 0, 10},
    {12, 54, 1, 0, 1},
    {12, 54, 2, 0, 0},
    {12, 54, 3, 1, 1},
    {12, 55, 1, 0, 10},
    {12, 55, 2, 8, 10},
    {12, 55, 3, 0, 10},
    {13, 56, 1, 1, 2},
    {13, 56, 2, 1, 2},
    {13, 56, 3, 1, 2},
    {13, 57, 1, 2, 6},
    {13, 57, 2, 3, 4},
    {13, 57, 3, 3, 4},
    {13, 58, 1, 3, 2},
    {13, 58, 2, 0, 0},
    {13, 58, 3, 0, 2},
    {13, 59, 1, 0, 4},
    {13, 59, 2, 2, 4},
    {13, 59, 3, 2, 4},
    {3, 60, 1, 1, 2},
    {3, 60, 2, 1, 2},
    {3, 60, 3, 1, 2},
    {3, 61, 1, 2, 2},
    {3, 61, 2, 2, 2},
    {3, 61, 3, 2, 2},
    {3, 62, 1, 3, 4},
    {3, 62, 2, 3, 4},
    {3, 62, 3, 3, 4},
    {3, 63, 1, 4, 2},
    {3, 63, 2, 4, 2},
    {3, 63, 3, 4, 2},
    {4, 64, 1, 1, 2},
    {4, 64, 2, 1, 2},
    {4, 64, 3, 1, 2},
    {4, 65, 1, 2, 2},
    {4, 65, 2, 2, 2},
    {4, 65, 3, 2, 2},
    {4, 66, 1, 3, 4},
    {4, 66, 2, 3, 4},
    {4, 66, 3, 3, 4},
    {4, 67, 1, 4, 2},
    {4, 67, 2, 4, 2},
    {4, 67, 3, 4, 2},
    {6, 68, 1, 1, 10},
    {6, 68, 2, 1, 10},
    {6, 68, 3, 1, 10},
    {6, 69, 1, 2, 40},
    {6, 69, 2, 2, 40},
    {6, 69, 3, 2, 40},
    {6, 70, 1, 3, 10},
    {6, 70, 2, 3, 10},
    {6, 70, 3, 3, 10},
    {6, 71, 1, 4, 5},
    {6, 71, 2, 4, 5},
    {6, 71, 3, 4, 5},
    {6, 72, 1, 5, 10},
    {6, 72, 2, 5, 10},
    {6, 72, 3, 5, 10},
    {5, 73, 1, 1, 10},
    {5, 73, 2, 1, 10},
    {5, 73, 3, 1, 10},
    {5, 74, 1, 2, 20},
    {5, 74, 2, 2, 20},
    {5, 74, 3, 2, 20},
    {5, 75, 1, 0, 5},
    {5, 75, 2, 3, 5},
    {5, 75, 3, 3, 5},
    {5, 76, 1, 0, 5},
    {5, 76, 2, 4, 5},
    {5, 76, 3, 4, 5},
    {5, 77, 1, 0, 20},
    {5, 77, 2, 5, 20},
    {5, 77, 3, 5, 20},
    {14, 78, 1, 1, 30},
    {14, 78, 2, 1, 30},
    {14, 78, 3, 1, 30},
    {14, 79, 1, 2, 10},
    {14, 79, 2, 2, 10},
    {14, 79, 3, 2, 10},
    {14, 80, 1, 3, 10},
    {14, 80, 2, 3, 10},
    {14, 80, 3, 3, 10},
    {14, 81, 1, 0, 30},
    {14, 81, 2, 4, 30},
    {14, 81, 3, 4, 30},
    {14, 82, 1, 0, 30},
    {14, 82, 2, 0, 30},
    {14, 82, 3, 5, 30},
    {15, 83, 1, 0, 1},
    {15, 83, 2, 0, 1},
    {15, 83, 3, 1, 1},
    {16, 84, 1, 0, 1},
    {16, 84, 2, 0, 1},
    {16, 84, 3, 1, 1},
    {17, 85, 0, 1, 4},
    {17, 86, 0, 2, 2},
    {18, 87, 0, 1, 2},
    {18, 88, 0, 2, 1},
    {18, 89, 0, 3, 2},
    {18, 90, 0, 4, 1},
    {18, 91, 0, 5, 1},
    {18, 92, 0, 6, 1},
    {18, 93, 0, 7, 1},
};

// These arrays are lent to the constant defaults below, whose last field false keeps the
// destructor from calling delete[] on static memory. BuildTables copies them for each table that
// needs them.
int32_t kInfoTableWeights[2] = {8, 8};
int32_t kSuperAndSubWeights[2] = {2, 4};
const DocuFixedWidths kDefaultFixedWidths[2] = {
    {dtiInfoTable, 2, kInfoTableWeights, false},
    {dtiClassSuperAndSubTable, 2, kSuperAndSubWeights, false},
};

// A number of 0 or less stands for no text and gives an empty string without a resource lookup.
String TextOfNumber(int32_t number) { return number > 0 ? LoadResString(number) : String(); }

// "" past the last token.
String LayoutToken(const String& value, uint16_t index) {
    return index < value.GetTokenCount('$') ? value.GetToken(index, '$') : String();
}

// Everything after the second "$" (a heading may itself hold "$").
String LayoutRestAfterTwoTokens(const String& value) {
    // "1$0$Price $ net" has its first separators at 1 and 3, so the copy from 4 gives "Price $
    // net". With fewer than two separators the result is empty.
    const uint16_t first = value.Search('$');
    if (first == String::NotFound) return String();
    const uint16_t second = value.Search('$', first + 1);
    if (second == String::NotFound) return String();
    return value.Copy(second + 1);
}

// Turns a width of 0 into 1, whether it comes from the Config or from a default row such as the
// one of column 54 in phase 2.
int32_t WidthOrOne(int32_t width) { return width == 0 ? 1 : width; }

// Collects the values of a group by index and ignores the key names. A repeated value is dropped
// and its first place kept. The Config is left set to this group, which is one reason why Read and
// Write set their own group before they use it.
std::vector<String> ReadLayoutNameGroup(Config& config, const String& group) {
    config.SetGroup(group);
    std::vector<String> names;
    const uint16_t count = config.GetKeyCount();
    for (uint16_t i = 0; i < count; ++i) {
        const String value = config.ReadKey(i);
        if (std::find(names.begin(), names.end(), value) == names.end()) names.push_back(value);
    }
    return names;
}

void WriteLayoutNameGroup(Config& config, const String& group, const std::vector<String>& names) {
    // The old keys must go first: when a list of five names is replaced by three, keys "3" and "4"
    // would otherwise remain and be read back as names.
    config.DeleteGroup(group);
    config.SetGroup(group);
    for (size_t i = 0; i < names.size(); ++i) config.WriteKey(String(static_cast<unsigned long>(i)), names[i]);
}

}  // namespace

const std::vector<DocuTableCatalogueRow>& DocuTableCatalogue() { return kDocuTableRows; }
const std::vector<DocuColumnCatalogueRow>& DocuColumnCatalogue() { return kDocuColumnRows; }
const std::vector<DocuDefaultColumnLayout>& DefaultColumnLayouts() { return kDefaultColumnRows; }

// Searches the static defaults and returns a pointer into them, so the caller must not delete it.
// nullptr means that the table has no fixed widths.
const DocuFixedWidths* GetDefaultDocuFixedWidths(int32_t tableId) {
    for (const DocuFixedWidths& w : kDefaultFixedWidths)
        if (w.tableId == tableId) return &w;
    return nullptr;
}

// --- DocuFixedWidths --------------------------------------------------------

DocuFixedWidths::DocuFixedWidths(const DocuFixedWidths& other)
    : tableId(other.tableId), count(other.count < 0 ? 0 : other.count), ownsArray(true) {
    // The copy owns its array even when the source only borrowed a static one. count is already
    // clamped to at least 0 here, and one element is allocated even for 0, so weights is not null
    // afterwards. A source without an array yields zeros.
    weights = new int32_t[count > 0 ? count : 1]();
    for (int32_t i = 0; i < count; ++i) weights[i] = other.weights ? other.weights[i] : 0;
}

DocuFixedWidths& DocuFixedWidths::operator=(const DocuFixedWidths& other) {
    if (this == &other) return *this;
    // The new array is made before the old one is deleted, so a failed allocation leaves this
    // object as it was.
    DocuFixedWidths copy(other);
    if (ownsArray) delete[] weights;
    tableId = copy.tableId;
    count = copy.count;
    weights = copy.weights;
    ownsArray = true;
    // The array now belongs to this object. If copy did not give it up here, its destructor would
    // delete the array on return.
    copy.weights = nullptr;
    copy.ownsArray = false;
    return *this;
}

DocuFixedWidths::~DocuFixedWidths() {
    if (ownsArray) delete[] weights;
}

// --- DocuColumnLayout / DocuTableLayout -------------------------------------

DocuColumnLayout& DocuColumnLayout::operator=(const DocuColumnLayout& other) {
    // Copies just the values that a stored layout can change, plus the description. Ids, text
    // numbers and style keys come from the catalogue and stay those of this column.
    position = other.position;
    width = other.width;
    heading = other.heading;
    description = other.description;
    return *this;
}

DocuTableLayout::~DocuTableLayout() {
    // The container holds untyped pointers and cannot run destructors, so the columns are deleted
    // here through a separate list. Clear then drops the pointers, which no longer lead to
    // objects.
    for (DocuColumnLayout* column : Columns()) delete column;
    columns.Clear();
    delete fixedWidths;
}

DocuColumnLayout* DocuTableLayout::GetColumn(int32_t columnId) const {
    // A negative id is refused before the cast, which would turn it into a huge unsigned key.
    return columnId < 0 ? nullptr : static_cast<DocuColumnLayout*>(columns.Get(uintptr_t(columnId)));
}

// The vector is a snapshot in container order. The table still owns the columns, so the pointers
// end with it.
std::vector<DocuColumnLayout*> DocuTableLayout::Columns() const {
    std::vector<DocuColumnLayout*> result;
    result.reserve(columns.Count());
    for (uint32_t i = 0; i < columns.Count(); ++i) result.push_back(static_cast<DocuColumnLayout*>(columns.GetObject(i)));
    return result;
}

DocuTableLayout& DocuTableLayout::operator=(const DocuTableLayout& other) {
    if (this == &other) return *this;
    heading = other.heading;
    description = other.description;
    frames = other.frames;
    newPage = other.newPage;
    // A source without fixed widths leaves the present ones untouched. Otherwise the array is
    // copied and not shared, since each table deletes its own.
    if (other.fixedWidths) {
        if (fixedWidths) *fixedWidths = *other.fixedWidths;
        else fixedWidths = new DocuFixedWidths(*other.fixedWidths);
    }
    // Both tables have the same catalogue columns; walk them side by side.
    const std::vector<DocuColumnLayout*> mine = Columns();
    // Pairs are formed by index and not by columnId, so a table must not be assigned from one with
    // another tableId. Should the lengths differ, the surplus columns keep their values.
    const std::vector<DocuColumnLayout*> theirs = other.Columns();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) *mine[i] = *theirs[i];
    return *this;
}

// --- DocuConfig ---------------------------------------------------------------

DocuLayoutPhase DocuConfig::PhaseOfName(const String& name) {
    // Only the exact built-in names have a phase. A style called "Draft" gets dlpAny, which limits
    // the default rows it receives in ApplyDefaults.
    if (name == "Analysis") return dlpAnalysis;
    if (name == "Design") return dlpDesign;
    if (name == "Implementation") return dlpImplementation;
    return dlpAny;
}

// Reverses PhaseOfName for the three built-in phases. dlpAny can stand for many names and so gives
// an empty string.
String DocuLayoutPhaseName(DocuLayoutPhase phase) {
    switch (phase) {
        case dlpAnalysis: return "Analysis";
        case dlpDesign: return "Design";
        case dlpImplementation: return "Implementation";
        default: return String();
    }
}

DocuConfig::DocuConfig(Config& config, const String& name) : Table(16, 16), config_(&config) {
    BuildTables();
    // SetName comes before Read because it forms the group that Read looks in. ApplyDefaults comes
    // before Read because Read changes only what has a stored value; the other way round, the
    // defaults would overwrite saved positions and widths.
    SetName(name);
    ApplyDefaults(PhaseOfName(name));
    Read();
}

// Takes no Config and does not call Read, so the object holds the catalogue texts with the
// defaults of one phase. The phase must be one of the three built-in ones.
DocuConfig::DocuConfig(DocuLayoutPhase phase) : Table(16, 16) {
    ZUB_CHECK(phase >= dlpAnalysis && phase <= dlpImplementation, kDocuConfSource, __LINE__);
    BuildTables();
    name_ = DocuLayoutPhaseName(phase);
    ApplyDefaults(phase);
}

// The base Table starts empty instead of being copied, because with copied pointers two objects
// would delete the same tables. BuildTables makes a separate set and the assignment then fills in
// the values. Name and group are taken over, the Config pointer is not.
DocuConfig::DocuConfig(const DocuConfig& other) : Table(16, 16), name_(other.name_), group_(other.group_) {
    BuildTables();
    *this = other;
}

// Copies the contents of the tables but not the name, group or Config. A Write afterwards
// therefore saves the copied layout under this object's own name.
DocuConfig& DocuConfig::operator=(const DocuConfig& other) {
    if (this == &other) return *this;
    const std::vector<DocuTableLayout*> mine = Tables();
    const std::vector<DocuTableLayout*> theirs = other.Tables();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) *mine[i] = *theirs[i];
    return *this;
}

DocuConfig::~DocuConfig() { DeleteTables(); }

// Changes only where later calls of Read and Write look: "Design" leads to the group
// "DocuConfig_Design". Nothing is loaded, saved or deleted here, so what was stored under the
// former name stays there.
void DocuConfig::SetName(const String& name) {
    name_ = name;
    group_ = String("DocuConfig_") + name;
}

// Expects an empty container, as the constructors provide it; a second run would create another
// set without deleting the first. Columns are matched to their table by id, so the order of the
// catalogue rows decides only the order of insertion.
void DocuConfig::BuildTables() {
    for (const DocuTableCatalogueRow& row : kDocuTableRows) {
        if (row.tableId == dtiNoTable) continue;
        auto* table = new DocuTableLayout;
        table->tableId = row.tableId;
        table->nameTextId = row.nameTextId;
        // Texts are numbered in pairs: table 1 has its name at 10300 and its description at 10301.
        // A new catalogue row, for a table or a column, needs both numbers.
        table->descriptionTextId = row.nameTextId + 1;
        table->headingStyleKey = row.headingStyleKey;
        table->fixedColumns = row.fixedColumns;
        table->heading = TextOfNumber(table->nameTextId);
        table->description = TextOfNumber(table->descriptionTextId);
        if (table->HasFixedColumns()) {
            // A table with fixed columns needs an entry in kDefaultFixedWidths as well, which the
            // next check demands. The defaults are copied so that Read can change the weights
            // without altering the shared arrays.
            const DocuFixedWidths* defaults = GetDefaultDocuFixedWidths(row.tableId);
            ZUB_CHECK(defaults != nullptr, kDocuConfSource, __LINE__);
            table->fixedWidths = new DocuFixedWidths(*defaults);
        }
        Insert(uintptr_t(row.tableId), table);
        // Position and width are not set in this loop. They keep their constructed values until
        // ApplyDefaults finds a matching row.
        for (const DocuColumnCatalogueRow& c : kDocuColumnRows) {
            if (c.tableId != row.tableId) continue;
            auto* column = new DocuColumnLayout;
            column->tableId = c.tableId;
            column->columnId = c.columnId;
            column->nameTextId = c.nameTextId;
            column->descriptionTextId = c.nameTextId + 1;
            column->headingStyleKey = c.headingStyleKey;
            column->bodyStyleKey = c.bodyStyleKey;
            column->heading = TextOfNumber(column->nameTextId);
            column->description = TextOfNumber(column->descriptionTextId);
            table->columns.Insert(uintptr_t(c.columnId), column);
        }
    }
}

void DocuConfig::DeleteTables() {
    // The list is fetched once, so deleting does not disturb the loop, and each table deletes its
    // own columns. Clear must follow, or the container would keep pointers to deleted tables.
    for (DocuTableLayout* table : Tables()) delete table;
    Clear();
}

DocuTableLayout* DocuConfig::GetTable(int32_t tableId) const {
    return tableId < 0 ? nullptr : static_cast<DocuTableLayout*>(Get(uintptr_t(tableId)));
}

std::vector<DocuTableLayout*> DocuConfig::Tables() const {
    std::vector<DocuTableLayout*> result;
    result.reserve(Count());
    for (uint32_t i = 0; i < Count(); ++i) result.push_back(static_cast<DocuTableLayout*>(GetObject(i)));
    return result;
}

// Sets positions and widths from the default rows and leaves headings, frames and page breaks
// alone. In phase 2, column 12 of table 8 matches {8, 12, 2, 6, 3} and gets position 6 and width
// 3. Position 0 leaves a column out of the numbering: in phase 1, table 8 numbers columns 8 to 12
// and 18 as 1 to 6 and gives the others 0. A column without a matching row, such as 52, keeps what
// it had.
void DocuConfig::ApplyDefaults(int32_t phase) {
    ZUB_CHECK(phase != 4, kDocuConfSource, __LINE__);
    for (DocuTableLayout* table : Tables()) {
        // The fixed-column tables' rows are alike in every phase; a style of
        // no built-in phase takes them too, so that it prints these tables.
        const int32_t wanted = (table->HasFixedColumns() && phase == dlpAny) ? int32_t(dlpAnalysis) : phase;
        for (DocuColumnLayout* column : table->Columns()) {
            for (const DocuDefaultColumnLayout& row : kDefaultColumnRows) {
                if (row.tableId != column->tableId || row.columnId != column->columnId) continue;
                // Rows marked dlpAny apply whatever the phase is; in a style of no built-in phase
                // they are the only ones an ordinary table gets. A column in the list has either a
                // single row or one per phase, so at most one matches. If two did, the later one
                // would win, as the loop does not stop.
                if (row.phase != wanted && row.phase != dlpAny) continue;
                column->position = row.position;
                column->width = WidthOrOne(row.width);
            }
        }
    }
}

// Overlays stored values on what the object already holds. A missing or empty key leaves the
// present values, so a partly filled group works too.
void DocuConfig::Read() {
    if (!config_) return;
    config_->SetGroup(group_);
    for (DocuTableLayout* table : Tables()) {
        const String tableKey = GetDocuTableKey(table->tableId);
        const String value = config_->ReadKey(tableKey);
        if (!value.IsEmpty()) {
            // The table value has the form frames$newPage$heading, such as "1$0$Classes". The two
            // numbers are cut to 16 bits and then reduced to 0 or 1.
            table->frames = uint16_t(LayoutToken(value, 0).ToLong()) != 0 ? 1 : 0;
            table->newPage = uint16_t(LayoutToken(value, 1).ToLong()) != 0 ? 1 : 0;
            // Once a value exists it replaces the heading, even by an empty text when it has fewer
            // than two separators.
            table->heading = LayoutRestAfterTwoTokens(value);
        }
        if (table->HasFixedColumns()) {
            // The weights of a fixed-column table share one extra key, with a value such as "8$8"
            // and one token per weight in order. count comes from the defaults, so surplus tokens
            // are ignored.
            const String widths = config_->ReadKey(tableKey + "widths");
            if (!widths.IsEmpty() && table->fixedWidths) {
                for (int32_t i = 0; i < table->fixedWidths->count; ++i)
                    table->fixedWidths->weights[i] = WidthOrOne(LayoutToken(widths, uint16_t(i)).ToLong());
            }
            // The columns of such a table have no keys of their own, and Write skips them in the
            // same way. Their positions and headings stay as they were before the call.
            continue;
        }
        for (DocuColumnLayout* column : table->Columns()) {
            const String columnValue = config_->ReadKey(GetDocuColumnKey(column->columnId));
            if (columnValue.IsEmpty()) continue;
            // The column value has the form position$width$heading: "3$10$Notes" gives position 3,
            // width 10 and the heading "Notes".
            column->position = LayoutToken(columnValue, 0).ToLong();
            column->width = WidthOrOne(LayoutToken(columnValue, 1).ToLong());
            column->heading = LayoutRestAfterTwoTokens(columnValue);
        }
    }
}

void DocuConfig::Write() {
    // What follows stores values even when they still equal the defaults. Once a style is saved,
    // later changes to the default lists no longer affect the values it holds.
    if (!config_) return;
    config_->SetGroup(group_);
    for (DocuTableLayout* table : Tables()) {
        const String tableKey = GetDocuTableKey(table->tableId);
        // The heading goes last because it may contain "$" itself. Read takes everything after the
        // second separator as the heading, so a new part cannot simply be added behind it.
        config_->WriteKey(tableKey, String(table->frames ? "1" : "0") + "$" + (table->newPage ? "1" : "0") + "$" +
                                        table->heading);
        if (table->HasFixedColumns()) {
            String widths;
            // Weights 2 and 4 give "2$4". Without an array the text stays empty, which Read treats
            // like a missing key.
            for (int32_t i = 0; table->fixedWidths && i < table->fixedWidths->count; ++i) {
                if (i > 0) widths += "$";
                widths += String(long(table->fixedWidths->weights[i]));
            }
            config_->WriteKey(tableKey + "widths", widths);
            continue;
        }
        for (DocuColumnLayout* column : table->Columns())
            config_->WriteKey(GetDocuColumnKey(column->columnId),
                              String(long(column->position)) + "$" + String(long(column->width)) + "$" + column->heading);
    }
}

// --- Keys and name lists ------------------------------------------------------

String GetDocuTableKey(int32_t tableId) {
    // The id serves directly as the row index, so it is checked first. The text found is the key
    // the settings are stored under; if it changed, Read would no longer find values saved before.
    ZUB_CHECK(tableId >= 0 && tableId <= kDocuTableCount, kDocuConfSource, __LINE__);
    return LoadResString(kDocuTableRows[size_t(tableId)].keyTextId);
}

String GetDocuColumnKey(int32_t columnId) {
    ZUB_CHECK(columnId >= 0 && columnId <= kDocuColumnCount, kDocuConfSource, __LINE__);
    long number;
    // The resource numbers do not rise evenly with the id. Columns 15 to 18, 43 to 45, 55 and 82
    // have theirs in a block from 2305 to 2313, while the others run from 2220 to 2304 with those
    // ids left out. So column 19 gives 2235, right after 2234 for column 14, and column 44 gives
    // 2309 + 1 = 2310.
    if (columnId <= 14) number = 2220 + columnId;
    else if (columnId <= 18) number = 2305 + (columnId - 15);
    else if (columnId <= 42) number = 2235 + (columnId - 19);
    else if (columnId <= 45) number = 2309 + (columnId - 43);
    else if (columnId <= 54) number = 2259 + (columnId - 46);
    else if (columnId == 55) number = 2312;
    else if (columnId <= 81) number = 2268 + (columnId - 56);
    else if (columnId == 82) number = 2313;
    else number = 2294 + (columnId - 83);
    return LoadResString(number);
}

std::vector<String> ReadDocuLayoutStyleNames(Config& config) {
    // The stored names come first in their own order, followed by those built-in names that are
    // missing. An empty group thus yields all three, and a built-in name left out on writing is
    // back at the next read.
    std::vector<String> names = ReadLayoutNameGroup(config, "DocuLayoutStyles");
    for (const char* builtIn : {"Analysis", "Design", "Implementation"})
        if (std::find(names.begin(), names.end(), String(builtIn)) == names.end()) names.emplace_back(builtIn);
    return names;
}

std::vector<String> ReadDocuSettingStyleNames(Config& config) {
    std::vector<String> names = ReadLayoutNameGroup(config, "DocuSettingStyles");
    // "Standard" is added at the end if it is not stored, so the returned list has at least one
    // name.
    if (std::find(names.begin(), names.end(), String("Standard")) == names.end()) names.emplace_back("Standard");
    return names;
}

void WriteDocuLayoutStyleNames(Config& config, const std::vector<String>& names) {
    // Replaces the whole list but touches only the names. The layouts stay in their "DocuConfig_"
    // groups, so taking a name off the list does not delete its layout.
    WriteLayoutNameGroup(config, "DocuLayoutStyles", names);
}

void WriteDocuSettingStyleNames(Config& config, const std::vector<String>& names) {
    // An empty list removes the old entries and writes none, after which reading gives just
    // "Standard".
    WriteLayoutNameGroup(config, "DocuSettingStyles", names);
}
