// Counting the statistics and building their table.
#include "objectbase/statistics.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/doc_table.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"

namespace {

// Resource numbers used with offsets: the three access names start at TextPublic and the labels
// run on from TextFirstLabel, so row 34 takes text 2041. The texts must stay consecutive in that
// order.
constexpr long TextCollecting = 2091;
constexpr long TextPublic = 2001;
constexpr long TextHeader = 2004;      // 2004 to 2007: the header row
constexpr long TextFirstLabel = 2008;  // labels of rows 1 to 34

bool ModuleIsLibrary(Module* module) { return module && module->IsLibrary(); }

// Divides column by column, so library counts are set against library counts only. A zero divisor
// leaves the average at its initial -1, the mark for no value. With 7 slots in 2 classes the
// result is 3.5.
void Divide(StatAverage& average, const StatCount& count, const StatCount& by) {
    for (int c = 0; c < 3; ++c) {
        if (by.v[c] != 0) average.v[c] = static_cast<float>(count.v[c]) / static_cast<float>(by.v[c]);
    }
}

// A negative value is the mark Divide leaves for no average and becomes an empty text. A true
// average of zero still prints as 0.00.
std::string FormatAverage(float value) {
    if (value < 0) return std::string();
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

// The function object lives in a local static and is handed out by reference, so assigning to the
// result installs the service. Calling it while it is empty would throw, hence callers test it
// first.
std::function<std::vector<ModelClass*>(ObjectBaseWindow* window)>& GetSelectedClassesService() {
    static std::function<std::vector<ModelClass*>(ObjectBaseWindow*)> service;
    return service;
}

std::function<void(Window* parent, const DocTable& table)>& GetStatisticsDialogService() {
    static std::function<void(Window*, const DocTable&)> service;
    return service;
}

// Kinds 0 to 25 each fall into one group; kind 7 lies among the attribute numbers but counts as
// other. Anything above 25 gives -1, and CollectStatistics then counts the slot under SlotsAll
// alone.
int StatisticsSlotGroup(uint32_t kind) {
    if (kind == 5) return SlotsMethods;
    if (kind <= 4 || kind == 6 || (kind >= 8 && kind <= 16)) return SlotsAttributes;
    if (kind == 17) return SlotsDatatypes;
    if (kind == 25) return SlotsClasses;
    if (kind == 21) return SlotsComments;
    if (kind == 7 || kind == 18 || kind == 19 || kind == 20 || kind == 22 || kind == 23 || kind == 24)
        return SlotsOther;
    return -1;
}

// Values 0 and 3 both count as private. For an unknown value the result is -1, so the three access
// columns can add up to less than StatAccessAll.
int StatisticsAccess(uint32_t access) {
    switch (access) {
    case 1: return StatPublic;
    case 2: return StatProtected;
    case 0:
    case 3: return StatPrivate;
    default: return -1;
    }
}

void CollectStatistics(ObjectBase& base, ObjectBaseStatistics& stats, StatisticsScope what,
                       ObjectBaseWindow* window) {
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(window ? window->GetWindow() : nullptr, LoadResString(TextCollecting), false, nullptr,
                    !busy.IsBusy());
    // Starts from an empty record, since everything below only adds; a reused record would
    // otherwise keep its old counts.
    stats = ObjectBaseStatistics();

    std::vector<ModelClass*> scope;
    if (what == eAll) {
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) scope.push_back(cls);
    } else if (what == eView) {
        if (View* view = window ? window->GetView() : nullptr)
            for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) scope.push_back(cls);
    } else if (window && GetSelectedClassesService()) {
        scope = GetSelectedClassesService()(window);
    }
    // The vector drives the loops over the classes, while this set answers whether a class met
    // through a view or a relationship belongs to the scope.
    const std::set<ModelClass*> inScope(scope.begin(), scope.end());

    // Slots, and the local datatypes among them.
    std::vector<Slot*> localDatatypes;
    for (ModelClass* cls : scope) {
        busy.Reschedule();
        // A slot has no library mark of its own here; it takes that of the class whose list holds
        // it.
        const bool library = cls->IsLibraryClass();
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            const uint32_t kind = slot->GetKind();
            const int group = StatisticsSlotGroup(kind);
            const int access = StatisticsAccess(slot->GetAccess());
            // Each slot is counted under SlotsAll and once more under its group. A method (kind 5)
            // with access 2 raises four counts: all slots and methods, each in the StatAccessAll
            // and the StatProtected entry.
            for (int g : {static_cast<int>(SlotsAll), group}) {
                if (g < 0) continue;
                stats.slots[g][StatAccessAll].Add(library);
                if (access >= 0) stats.slots[g][access].Add(library);
            }
            if (kind == 17) localDatatypes.push_back(slot);
        }
    }

    // Global datatypes are counted for the whole object base whatever the scope is, whereas the
    // local ones come only from classes in scope.
    for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>()) {
        busy.Reschedule();
        const bool library = ModuleIsLibrary(datatype->GetModule());
        stats.globalDatatypes.Add(library);
        (datatype->IsEnumeration() ? stats.enumerations : stats.typedefs).Add(library);
    }
    for (Slot* slot : localDatatypes) {
        const bool library = slot->GetOwnerClass() && slot->GetOwnerClass()->IsLibraryClass();
        stats.localDatatypes.Add(library);
        // A slot without a datatype object is counted as a typedef, so enumerations and typedefs
        // together still equal allDatatypes.
        Datatype* datatype = slot->GetLocalDatatype();
        (datatype && datatype->IsEnumeration() ? stats.enumerations : stats.typedefs).Add(library);
    }
    for (int c = 0; c < 3; ++c) stats.allDatatypes.v[c] = stats.localDatatypes.v[c] + stats.globalDatatypes.v[c];

    for (ModelClass* cls : scope) {
        const bool library = cls->IsLibraryClass();
        stats.classes.Add(library);
        (cls->IsNested() ? stats.localClasses : stats.globalClasses).Add(library);
        if (cls->IsAbstract()) stats.abstractClasses.Add(library);
        if (cls->GetViewRecords().Count() == 0) stats.classesInNoView.Add(library);
        // An instance is split by the module that declares it, not by its class, so a library
        // class can have non-library instances. No module counts as non-library.
        for (Instance* instance : cls->GetInstanceList().Items<Instance>())
            stats.instances.Add(ModuleIsLibrary(instance->GetDeclarationModule()));
    }

    // Must follow the loop over the classes, because stats.classes is the divisor.
    for (int g = 0; g < SlotGroupCount; ++g)
        for (int a = 0; a < StatAccessCount; ++a) Divide(stats.slotAverages[g][a], stats.slots[g][a], stats.classes);

    for (View* view : base.GetViewList().Items<View>()) {
        busy.Reschedule();
        // Stays true until a non-library class turns up, in or out of scope, so a view without
        // classes counts in the library column.
        bool libraryOnly = true;
        int32_t inView = 0;
        for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) {
            if (!cls->IsLibraryClass()) libraryOnly = false;
            if (what == eAll || inScope.count(cls)) ++inView;
        }
        stats.views.Add(libraryOnly);
        // All classes found go to the column of the view itself: a view with two library classes
        // and one other, all in scope, adds 3 to non-library. This keeps classesInViews and views
        // comparable for the division below.
        stats.classesInViews.Add(libraryOnly, inView);
    }
    Divide(stats.classesPerView, stats.classesInViews, stats.views);

    for (Relationship* relationship : base.GetRelationshipList().Items<Relationship>()) {
        busy.Reschedule();
        ModelClass* source = relationship->GetSourceClass();
        ModelClass* target = relationship->GetTargetClass();
        // One end in scope is enough. A missing end is simply not found in the set.
        if (!inScope.count(source) && !inScope.count(target)) continue;
        const bool library = source && target && source->IsLibraryClass() && target->IsLibraryClass();
        stats.relationships.Add(library);
        switch (relationship->GetKind()) {
        case 0: stats.inheritanceRelationships.Add(library); break;
        case 1: stats.memberRelationships.Add(library); break;
        case 2: stats.referenceRelationships.Add(library); break;
        // Other kinds appear only in the relationships total, so the three kinds need not add up
        // to it.
        default: break;
        }
    }

    // Modules and their elements are also counted for the whole object base, independent of the
    // scope.
    for (Module* module : base.GetModuleList().Items<Module>()) {
        busy.Reschedule();
        const bool library = module->IsLibrary();
        stats.modules.Add(library);
        stats.moduleElements.Add(library, module->GetElements().Count());
    }
    Divide(stats.elementsPerModule, stats.moduleElements, stats.modules);
}

// Fills the header row and then 34 rows from top to bottom. The lambdas share the row counter, and
// each call writes one full row and moves on, so the sequence of calls alone decides where a value
// lands.
std::unique_ptr<DocTable> BuildStatisticsTable(const ObjectBaseStatistics& stats) {
    auto table = std::make_unique<DocTable>(35, 4);
    table->ColumnWidth(0) = 2;
    for (int c = 1; c < 4; ++c) table->ColumnWidth(c) = 1;
    for (int c = 0; c < 4; ++c) table->SetCell(0, c, LoadResString(TextHeader + c).GetStr(), 200 + 2 * c);

    // Columns 1 to 3: non-library, library, total.
    const int order[3] = {StatNonLibrary, StatLibrary, StatTotal};
    int row = 1;
    auto label = [&](int r) { table->SetCell(r, 0, LoadResString(TextFirstLabel + r - 1).GetStr(), 201); };
    auto count = [&](const StatCount& value) {
        label(row);
        for (int c = 0; c < 3; ++c)
            table->SetCell(row, c + 1, String(static_cast<long>(value.v[order[c]])).GetStr(), 203 + 2 * c);
        ++row;
    };
    auto average = [&](const StatAverage& value) {
        label(row);
        for (int c = 0; c < 3; ++c) table->SetCell(row, c + 1, FormatAverage(value.v[order[c]]).c_str(), 203 + 2 * c);
        ++row;
    };
    // Builds cells of four lines: the figure for all accesses, then public, protected and private,
    // each followed by its access name. The callback takes the access and the column and returns
    // the text, which lets counts and averages share this layout.
    auto accessCell = [&](auto text) {
        label(row);
        for (int c = 0; c < 3; ++c) {
            std::string cell = text(StatAccessAll, order[c]);
            for (int a = StatPublic; a < StatAccessCount; ++a)
                cell += "\r\n" + text(a, order[c]) + " " + LoadResString(TextPublic + a - 1).Std();
            table->SetCell(row, c + 1, cell.c_str(), 203 + 2 * c);
        }
        ++row;
    };

    // The order must match the label texts, which are chosen by row number. Adding, dropping or
    // moving a call shifts the labels of all later rows and needs the texts and the table's 35
    // rows changed too.
    count(stats.allDatatypes);
    count(stats.enumerations);
    count(stats.typedefs);
    count(stats.localDatatypes);
    count(stats.globalDatatypes);
    count(stats.classes);
    count(stats.localClasses);
    count(stats.globalClasses);
    count(stats.abstractClasses);
    count(stats.classesInNoView);
    count(stats.views);
    average(stats.classesPerView);
    // The slot groups fill rows 13 to 19 with counts and rows 20 to 26 with averages, in the order
    // of StatSlotGroup.
    for (int g = 0; g < SlotGroupCount; ++g)
        accessCell([&](int a, int c) { return std::to_string(stats.slots[g][a].v[c]); });
    for (int g = 0; g < SlotGroupCount; ++g)
        accessCell([&](int a, int c) { return FormatAverage(stats.slotAverages[g][a].v[c]); });
    count(stats.relationships);
    count(stats.referenceRelationships);
    count(stats.memberRelationships);
    count(stats.inheritanceRelationships);
    count(stats.instances);
    count(stats.modules);
    count(stats.moduleElements);
    average(stats.elementsPerModule);
    return table;
}

// The table is destroyed on return, so the dialog service must be finished with the reference by
// then.
void ShowStatistics(ObjectBase& base, Window* parent, StatisticsScope what, ObjectBaseWindow* window) {
    ObjectBaseStatistics stats;
    CollectStatistics(base, stats, what, window);
    std::unique_ptr<DocTable> table = BuildStatisticsTable(stats);
    if (GetStatisticsDialogService()) GetStatisticsDialogService()(parent, *table);
}
