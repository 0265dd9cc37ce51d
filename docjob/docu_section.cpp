// The object-base-wide tables of the documentation.
#include <memory>
#include <string>

#include "codegen/template_variables.h"
#include "docgen/docu_table.h"
#include "docjob/docu_job.h"
#include "foundation/file_utils.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/view.h"
#include "objectbase/statistics.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "services/zub_app_services.h"

namespace {

const char* const kSectionLineBreak = "\r\n";

// A list text: the entries one per line.
void AppendSectionLine(std::string& text, const char* entry) {
    // The break goes before an entry, not after it, so "A" and "B" give "A\r\nB" with no empty
    // line at the end. An empty first entry leaves no line, because the text is still empty when
    // the next one arrives.
    if (!text.empty()) text += kSectionLineBreak;
    text += entry;
}

// The text is a by-value parameter because expand changes the string it is given. The result goes
// into a std::string, which stays valid after that parameter is gone.
std::string SectionExpanded(StringI text, void (*expand)(StringI&)) {
    expand(text);
    return text.GetStr();
}

// Element is deduced from both the expander and the pointer, so passing a view together with the
// datatype expander does not compile.
template <class Element>
std::string SectionExpandedFor(StringI text, void (*expand)(StringI&, Element*), Element* element) {
    expand(text, element);
    return text.GetStr();
}

const char* SectionFlag(bool on) { return on ? "x" : ""; }

}  // namespace

// The object base is the single record, number 0. With one row there is nothing to sort, hence
// sort column 0.
void DocumentationPrintJob::AddInfoTable() {
    if (!BeginTable(dtiInfoTable, 1)) return;
    SetCell(dciInfoTableColName, 0, base_->GetName());
    SetCell(dciInfoTableColBeschreibung, 0, SectionExpanded(base_->GetDescription(), &ExpandTemplate).c_str());
    SetCell(dciInfoTableColKommentar, 0, SectionExpanded(base_->GetComment(), &ExpandTemplate).c_str());
    FinishTable(dtiInfoTable, 0, false);
}

void DocumentationPrintJob::AddStatisticsTable() {
    ObjectBaseStatistics stats;
    // The number of the class choice is cast straight to the scope, so the two numberings must
    // stay in step.
    CollectStatistics(*base_, stats, StatisticsScope(GetClassChoice()), window_);
    std::unique_ptr<DocTable> counts = BuildStatisticsTable(stats);
    // Row 0 of the counts table is its heading and is left out: 8 rows give 7 records, and row 1
    // fills record 0. Without a counts table there are 0 records, and the loop never touches the
    // null pointer.
    const int32_t records = counts ? counts->GetRows() - 1 : 0;
    if (!BeginTable(dtiStatisticsTable, records)) return;
    for (int32_t i = 0; i < records; ++i) {
        SetCell(dciStatisticTableColInfo, i, counts->GetCell(i + 1, 0));
        SetCell(dciStatisticTableColNonlib, i, counts->GetCell(i + 1, 1));
        SetCell(dciStatisticTableColLib, i, counts->GetCell(i + 1, 2));
        SetCell(dciStatisticTableColTotal, i, counts->GetCell(i + 1, 3));
    }
    // Sort column 0 keeps the rows in the order the statistics deliver them.
    FinishTable(dtiStatisticsTable, 0, true);
}

// Returns 1 when the build was cancelled and 0 when the row was filled; the other row methods here
// follow the same convention. The caller must stop on 1 without calling FinishTable, so that a
// partly filled table is not printed.
int DocumentationPrintJob::AddTypedefRow(Datatype* datatype, int32_t record) {
    if (Cancelled()) return 1;
    SetCell(dciGlobalTypedefsTableColName, record, datatype->GetName());
    SetCell(dciGlobalTypedefsTableColTypedef, record, datatype->GetDefinition());
    SetCell(dciGlobalTypedefsTableColKommentar, record,
            SectionExpandedFor(datatype->GetComment(), &ExpandTemplateForDatatype, datatype).c_str());
    SetCell(dciGlobalTypedefsTableColAutoren, record, datatype->GetStampText());
    return 0;
}

int DocumentationPrintJob::AddEnumRow(Datatype* datatype, int32_t record) {
    if (Cancelled()) return 1;
    SetCell(dciGlobalEnumsTableColName, record, datatype->GetName());
    std::string elements;
    // The elements share one cell, one name per line in the order of the datatype's own list, so
    // an enumeration takes a single record however many elements it has.
    for (EnumerationElement* element : datatype->GetElements().Items<EnumerationElement>())
        AppendSectionLine(elements, element->GetName().GetStr());
    SetCell(dciGlobalEnumsTableColElemente, record, elements.c_str());
    SetCell(dciGlobalEnumsTableColKommentar, record,
            SectionExpandedFor(datatype->GetComment(), &ExpandTemplateForDatatype, datatype).c_str());
    SetCell(dciGlobalEnumsTableColAutoren, record, datatype->GetStampText());
    return 0;
}

void DocumentationPrintJob::AddDatatypeTables() {
    // BeginTable needs the number of records in advance, so the datatypes are sorted into two
    // lists before either table is opened.
    std::vector<Datatype*> typedefs, enumerations;
    for (Datatype* datatype : base_->GetDatatypeList().Items<Datatype>()) {
        // Local datatypes get no row in these global tables. Whatever is not a typedef is treated
        // as an enumeration.
        if (datatype->IsLocal()) continue;
        (datatype->IsTypedef() ? typedefs : enumerations).push_back(datatype);
    }
    if (BeginTable(dtiGlobalTypedefsTable, int32_t(typedefs.size()))) {
        int32_t record = 0;
        // Returning here leaves the open table in current_. The end of BuildTables discards it,
        // and the enumerations are not started.
        for (Datatype* datatype : typedefs)
            if (AddTypedefRow(datatype, record++)) return;
        FinishTable(dtiGlobalTypedefsTable, dciGlobalTypedefsTableColName, true);
    }
    if (Cancelled()) return;
    if (BeginTable(dtiGlobalEnumsTable, int32_t(enumerations.size()))) {
        int32_t record = 0;
        for (Datatype* datatype : enumerations)
            if (AddEnumRow(datatype, record++)) return;
        FinishTable(dtiGlobalEnumsTable, dciGlobalEnumsTableColName, true);
    }
}

void DocumentationPrintJob::AddContainerTable() {
    IndexedList& list = base_->GetContainerClassList();
    // The table is sized by the whole list, so each container must take exactly one record; a
    // filter in the loop would leave empty rows at the end.
    if (!BeginTable(dtiContainerClassesTable, list.Count())) return;
    int32_t record = 0;
    for (ContainerClass* container : list.Items<ContainerClass>()) {
        if (Cancelled()) return;
        SetCell(dciContainerClassesTableColName, record, container->GetCardinalityName());
        SetCell(dciContainerClassesTableColClass, record, container->GetContainerClassName());
        SetCell(dciContainerClassesTableColIsTemplate, record, SectionFlag(container->IsTemplate()));
        SetCell(dciContainerClassesTableColUseInclude, record, SectionFlag(container->HasIncludeModule()));
        // Without an include module the file cell stays unset, while the other cells of the record
        // are still filled.
        if (Module* include = container->GetIncludeModule())
            SetCell(dciContainerClassesTableColIncludeFile, record, include->GetName());
        ++record;
    }
    FinishTable(dtiContainerClassesTable, dciContainerClassesTableColName, true);
}

// Lists the views of the whole object base. Neither the views nor the classes named in them go
// through IsClassIncluded, so a narrower class choice does not shorten this table.
void DocumentationPrintJob::AddViewTable() {
    IndexedList& list = base_->GetViewList();
    if (!BeginTable(dtiViewsTable, list.Count())) return;
    int32_t record = 0;
    for (View* view : list.Items<View>()) {
        if (Cancelled()) return;
        SetCell(dciViewsTableColViewname, record, view->GetName());
        SetCell(dciViewsTableColKommentar, record,
                SectionExpandedFor(view->GetComment(), &ExpandTemplateForView, view).c_str());
        std::string classes;
        // This list uses the plain class name, whereas the document order of the classes comes
        // from the qualified name.
        for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) AppendSectionLine(classes, cls->GetName().GetStr());
        SetCell(dciViewsTableColKlassen, record, classes.c_str());
        SetCell(dciViewsTableColNeueKlassenHinzufuegen, record, SectionFlag(view->AddsNewClasses()));
        SetCell(dciViewsTableColDocumentation, record, view->GetStampText());
        ++record;
    }
    FinishTable(dtiViewsTable, dciViewsTableColViewname, true);
}

// Decides which relationships are counted and printed. The inverse half of a pair is refused,
// because the row of the other half already shows both directions. One included end is enough: a
// relationship from a chosen class to one outside the choice still gets its row.
bool DocumentationPrintJob::RelationshipGetsRow(Relationship* relationship) {
    const int32_t kind = relationship->GetKind();
    if ((kind != 1 && kind != 2) || relationship->IsInverse()) return false;
    return IsClassIncluded(relationship->GetSourceClass()) || IsClassIncluded(relationship->GetTargetClass());
}

int DocumentationPrintJob::AddRelationshipRow(Relationship* relationship, int32_t record) {
    if (Cancelled()) return 1;
    Relationship* inverse = relationship->GetInverse();
    SetCell(dciRelationTableColFromClassName, record, relationship->GetSourceClass()->GetName());
    SetCell(dciRelationTableColToClassName, record, relationship->GetTargetClass()->GetName());
    // Kind 1 gives "has a" and kind 2 "reference"; RelationshipGetsRow has let no other kind
    // through. An inverse adds a second line, so kind 1 with an inverse reads "has a" above
    // "reference".
    std::string type = relationship->GetKind() == 1 ? "has a" : "reference";
    if (inverse) type += "\r\nreference";
    SetCell(dciRelationTableColRelationType, record, type.c_str());
    // The inverse maximum stands on the left, the side of the from class. An inverse maximum of
    // "1" and a maximum of "n" give "1:n".
    const std::string cardinality = std::string(relationship->GetInverseMaxCardinality().GetStr()) + ":" +
                                    relationship->GetMaxCardinality().GetStr();
    SetCell(dciRelationTableColRelationCard, record, cardinality.c_str());
    // Names as stored; an empty one shows the slot's name (nothing is written
    // back into the model).
    std::string name = relationship->GetStoredName().GetStr();
    if (name.empty()) name = relationship->GetSlotName().GetStr();
    std::string inverseName = inverse ? inverse->GetStoredName().GetStr() : "";
    if (inverseName.empty()) inverseName = relationship->GetInverseSlotName().GetStr();
    // The break is written even when a name is empty, so the first line belongs to the
    // relationship itself and the second to its inverse direction. The slots cell below keeps the
    // same order.
    SetCell(dciRelationTableColRelationName, record, (name + "\r\n" + inverseName).c_str());
    SetCell(dciRelationTableColRelationComment, record,
            SectionExpandedFor(relationship->GetComment(), &ExpandTemplateForRelationship, relationship).c_str());
    SetCell(dciRelationTableColAutoren, record, relationship->GetStampText());
    const std::string slots =
        std::string(relationship->GetSlotName().GetStr()) + "\r\n" + relationship->GetInverseSlotName().GetStr();
    SetCell(dciRelationTableColRelationSlots, record, slots.c_str());
    return 0;
}

// Inheritance shares the relation table: the from column takes the derived class and the to column
// its superclass. The name, comment, author and slot cells stay unset for these rows. A link
// without a class gives an empty to cell.
int DocumentationPrintJob::AddInheritanceRow(ModelClass* cls, InheritanceLink* link, int32_t record) {
    if (Cancelled()) return 1;
    SetCell(dciRelationTableColFromClassName, record, cls->GetName());
    SetCell(dciRelationTableColToClassName, record, link->GetClass() ? link->GetClass()->GetName() : StringI());
    SetCell(dciRelationTableColRelationType, record, "is a");
    SetCell(dciRelationTableColRelationCard, record, "1:1");
    return 0;
}

// Relationships and inheritance links are gathered first, because one table holds both and needs
// their total. The links come from classes_, which BuildTables must have filled.
void DocumentationPrintJob::AddRelationTable() {
    std::vector<Relationship*> relationships;
    for (Relationship* relationship : base_->GetRelationshipList().Items<Relationship>())
        if (RelationshipGetsRow(relationship)) relationships.push_back(relationship);
    std::vector<std::pair<ModelClass*, InheritanceLink*>> links;
    for (ModelClass* cls : classes_) {
        if (!IsClassIncluded(cls)) continue;
        // Only the derived class is tested against the choice, so a superclass outside it still
        // appears in the to column.
        for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>()) links.emplace_back(cls, link);
    }
    if (!BeginTable(dtiRelationTable, int32_t(relationships.size() + links.size()))) return;
    int32_t record = 0;
    for (Relationship* relationship : relationships)
        if (AddRelationshipRow(relationship, record++)) return;
    // The record counter runs on from the relationships: with 3 of them and 2 links, the links
    // fill records 3 and 4. Sorting by the from class afterwards mixes both kinds, so the
    // relations of one class stand together.
    for (auto& [cls, link] : links)
        if (AddInheritanceRow(cls, link, record++)) return;
    FinishTable(dtiRelationTable, dciRelationTableColFromClassName, true);
}

int DocumentationPrintJob::AddClassRow(ModelClass* cls, int32_t record) {
    if (Cancelled()) return 1;
    SetCell(dciClassTableColKlassenname, record, cls->GetName());
    SetCell(dciClassTableColKommentar, record,
            SectionExpandedFor(cls->GetComment(), &ExpandTemplateForClass, cls).c_str());
    StringI supers, subs;
    // The arguments ask for entries without access words but with template arguments. A non-zero
    // result means cancelled and is passed up, so AddClassTable gives up the table.
    for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>())
        if (AppendInheritanceEntry(link, supers, false, true)) return 1;
    for (InheritanceLink* link : cls->GetSubclassLinks().Items<InheritanceLink>())
        if (AppendInheritanceEntry(link, subs, false, true)) return 1;
    SetCell(dciClassTableColSuperklassen, record, supers);
    SetCell(dciClassTableColSubklassen, record, subs);
    SetCell(dciClassTableColTemplateParameter, record, cls->GetTemplateParameters());
    SetCell(dciClassTableColBibliotheksKlasse, record, SectionFlag(cls->IsLibraryClass()));
    Module* header = cls->GetHeaderModule(false);
    SetCell(dciClassTableColModul, record, header ? header->GetName().GetStr() : "?");
    Module* source = cls->GetSourceModule(false);
    SetCell(dciClassTableColImplModul, record, source ? source->GetName().GetStr() : "?");
    static const char* const types[4] = {"class", "struct", "union", "Poet Index"};
    // A class without a class type gets -1, which fails the range check before the array is
    // indexed. Kind 1 shows "struct", while -1 or 4 shows "?".
    const int32_t kind = cls->GetClassType() ? cls->GetClassType()->GetKind() : -1;
    SetCell(dciClassTableColClassType, record, kind >= 0 && kind < 4 ? types[kind] : "?");
    SetCell(dciClassTableColModifier, record, cls->GetModifier());
    std::string storage;
    const uint16_t persistence = cls->GetPersistence();
    // The first supported database decides the wording, in the order ObjectStore, SQL, Poet;
    // without any of them the cell is empty. Persistence 2 therefore reads "persistent" with
    // ObjectStore, "create table" with SQL and "_persistent" with Poet.
    if (base_->HasObjectStoreSupport()) {
        storage = persistence == 0 ? "transient" : "persistent";
    } else if (base_->HasSqlSupport()) {
        if (persistence == 0) {
            storage = "transient";
        } else {
            storage = "create table";
            if (!cls->GetSqlTableConstraints().IsEmpty())
                storage += std::string(LoadResText(11008).GetStr()) + cls->GetSqlTableConstraints().GetStr();
        }
    } else if (base_->HasPoetSupport()) {
        // Only 1 and 2 count as persistent here. A value of 3 shows "transient", though the two
        // branches above treat any value but 0 as persistent.
        storage = persistence == 1 ? "persistent" : persistence == 2 ? "_persistent" : "transient";
    }
    SetCell(dciClassTableColStorage, record, storage.c_str());
    return 0;
}

void DocumentationPrintJob::AddClassTable() {
    std::vector<ModelClass*> included;
    // The included classes are counted before the table is opened, so classes outside the choice
    // leave no empty records. They arrive ordered by qualified name, but FinishTable sorts the
    // rows by the class name column.
    for (ModelClass* cls : classes_)
        if (IsClassIncluded(cls)) included.push_back(cls);
    if (!BeginTable(dtiClassTable, int32_t(included.size()))) return;
    int32_t record = 0;
    for (ModelClass* cls : included)
        if (AddClassRow(cls, record++)) return;
    FinishTable(dtiClassTable, dciClassTableColKlassenname, true);
}

void DocumentationPrintJob::AddModuleTables() {
    IndexedList& list = base_->GetModuleList();
    if (BeginTable(dtiModulesTable, list.Count())) {
        int32_t record = 0;
        for (Module* module : list.Items<Module>()) {
            if (Cancelled()) return;
            SetCell(dciModulesTableColModuleName, record, module->GetName());
            SetCell(dciModulesTableColModuleFileName, record, module->GetFileName());
            SetCell(dciModulesTableColLibraryModule, record, SectionFlag(module->IsLibrary()));
            SetCell(dciModulesTableColModuleDocumentation, record, module->GetStampText());
            SetCell(dciModulesTableColModuleComment, record,
                    SectionExpandedFor(module->GetComment(), &ExpandTemplateForModule, module).c_str());
            ++record;
        }
        FinishTable(dtiModulesTable, dciModulesTableColModuleName, true);
    }
    // After the table of all modules, each module gets a table of its own for its elements, in
    // list order rather than in the sorted order of the first table.
    for (Module* module : list.Items<Module>()) {
        if (Cancelled()) return;
        // A false result can mean a cancelled build or a layout that prints none of the columns.
        // Going on covers both, since the check at the top of the next round ends the loop after a
        // cancel.
        if (!BeginTable(dtiModuleElementsTable, module->GetElements().Count())) continue;
        int32_t record = 0;
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
            SetCell(dciModuleElementsTableColModuleElements, record++, element->GetListText());
        // These tables share one layout and so one heading; the suffix tells them apart. A module
        // named Parser adds " Parser". Sort column 0 keeps the elements in the module's order.
        FinishTable(dtiModuleElementsTable, 0, true, String(" ") + String(module->GetName().GetStr()));
    }
}

void DocumentationPrintJob::AddSourceTables() {
    for (Module* module : base_->GetModuleList().Items<Module>()) {
        if (Cancelled()) return;
        // Library modules appear in the module tables, but their source text is not printed.
        if (module->IsLibrary()) continue;
        // The table is opened before the file is read, so no file is loaded when the layout prints
        // none of the columns. The single record holds the whole text of the module.
        if (!BeginTable(dtiModuleSourceTable, 1)) continue;
        // A file that cannot be read (missing, unreadable, 65535 bytes or more)
        // shows the note instead.
        std::unique_ptr<char[]> content(ReadWholeFile(String(module->GetFullPath().GetStr())));
        // The text is handed over without a length, so a zero byte inside the file ends what the
        // cell receives. The buffer belongs to this round of the loop and is freed at its end.
        if (content)
            SetCell(dciModuleSourceTableColSourceCodes, 0, content.get());
        else
            SetCell(dciModuleSourceTableColSourceCodes, 0, LoadResText(1095));
        // The heading gets a space, the word for a header or for another module, and the file
        // name, as in " <text 1265>: parser.h" for a header.
        const String suffix = String(" ") + LoadResString(module->IsHeader() ? 1265 : 1266) + String(": ") +
                              String(module->GetFileName().GetStr());
        FinishTable(dtiModuleSourceTable, 0, true, suffix);
    }
}

// Groups and users come from the application, not from the object base, so the class choice has no
// effect here. Without an application both tables are left out.
void DocumentationPrintJob::AddUserTables() {
    ZubAppServices* app = GetZubApp();
    if (!app) return;
    IndexedList& groups = app->GetGroupList();
    if (BeginTable(dtiGroupListTable, groups.Count())) {
        int32_t record = 0;
        for (UserGroup* group : groups.Items<UserGroup>()) {
            if (Cancelled()) return;
            SetCell(dciGroupListTableColGruppenname, record, group->GetName());
            // Cells take text only, so the level is converted to decimal digits.
            SetCell(dciGroupListTableColEbene, record, std::to_string(group->GetLevel()).c_str());
            ++record;
        }
        FinishTable(dtiGroupListTable, dciGroupListTableColGruppenname, true);
    }
    if (Cancelled()) return;
    IndexedList& users = app->GetUserList();
    if (BeginTable(dtiUserListTable, users.Count())) {
        int32_t record = 0;
        // Locked users get a row like the others and are marked only by their flag cell, which
        // keeps the number of rows equal to the count given to BeginTable.
        for (User* user : users.Items<User>()) {
            if (Cancelled()) return;
            SetCell(dciUserListTableColUsername, record, user->GetName());
            SetCell(dciUserListTableColInitialen, record, user->GetInitials());
            SetCell(dciUserListTableColGruppe, record, user->GetGroupName());
            SetCell(dciUserListTableColChangeOwnPassword, record, SectionFlag(user->CanChangePassword()));
            SetCell(dciUserListTableColNewUsers, record, SectionFlag(user->CanAddUsers()));
            SetCell(dciUserListTableColSuperuser, record, SectionFlag(user->IsSupervisor()));
            SetCell(dciUserListTableColLocked, record, SectionFlag(user->IsLocked()));
            ++record;
        }
        FinishTable(dtiUserListTable, dciUserListTableColUsername, true);
    }
}
