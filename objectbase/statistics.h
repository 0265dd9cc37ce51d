// Statistics of an object base: datatypes, classes, views, slots by kind and
// access, relationships, instances, modules and module elements, each split
// into library and non-library elements, with averages; and the table that
// shows them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DocTable;
class ModelClass;
class ObjectBase;
class ObjectBaseWindow;
class Window;

enum StatisticsScope : int32_t {
    eAll = 0,         // all classes of the object base
    eView = 1,        // the classes of the view the diagram window shows
    eSelection = 2,   // the classes selected in the diagram window
};

// Columns of every triple.
enum StatisticsColumn : int { StatTotal = 0, StatLibrary = 1, StatNonLibrary = 2 };

struct StatCount {
    int32_t v[3] = {0, 0, 0};
    void Add(bool library, int32_t n = 1) {
        v[StatTotal] += n;
        v[library ? StatLibrary : StatNonLibrary] += n;
    }
};
struct StatAverage {
    float v[3] = {-1, -1, -1};
};

// Slot groups and accesses.
enum StatSlotGroup : int { SlotsAll, SlotsMethods, SlotsAttributes, SlotsDatatypes, SlotsClasses, SlotsComments,
                           SlotsOther, SlotGroupCount };
enum StatAccess : int { StatAccessAll, StatPublic, StatProtected, StatPrivate, StatAccessCount };

struct ObjectBaseStatistics {
    StatCount allDatatypes, enumerations, typedefs, localDatatypes, globalDatatypes;
    StatCount classes, localClasses, globalClasses, abstractClasses, classesInNoView;
    StatCount views, classesInViews;
    StatAverage classesPerView;
    StatCount slots[SlotGroupCount][StatAccessCount];
    StatAverage slotAverages[SlotGroupCount][StatAccessCount];
    StatCount relationships, inheritanceRelationships, memberRelationships, referenceRelationships;
    StatCount instances;
    StatCount modules, moduleElements;
    StatAverage elementsPerModule;
};

// The classes selected in a diagram window; the window layer fills it.
// Unfilled: none.
std::function<std::vector<ModelClass*>(ObjectBaseWindow* window)>& GetSelectedClassesService();

// The group a slot of this effective kind counts in besides all slots (none:
// only all slots); the access column of an access value (none: only all).
int StatisticsSlotGroup(uint32_t kind);
int StatisticsAccess(uint32_t access);

// Fills the record for the scope. A window is needed for eView (showing a
// view) and eSelection; without one the scope is empty.
void CollectStatistics(ObjectBase& base, ObjectBaseStatistics& stats, StatisticsScope what,
                       ObjectBaseWindow* window);
// The 35 x 4 table of the record (weights 2, 1, 1, 1); the caller owns it.
std::unique_ptr<DocTable> BuildStatisticsTable(const ObjectBaseStatistics& stats);
// Collects, builds the table and shows it in the statistics dialog (through
// the installed shower; unfilled: nothing is shown).
void ShowStatistics(ObjectBase& base, Window* parent, StatisticsScope what, ObjectBaseWindow* window);
std::function<void(Window* parent, const DocTable& table)>& GetStatisticsDialogService();
