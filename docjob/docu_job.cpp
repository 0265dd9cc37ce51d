/*
 * Builds the printed documentation of one object base and starts the manual, WinHelp and HTML
 * writers for the same class choice. BuildTables prepares the style, the sorted classes and a
 * snapshot of the selection, then calls the sections in a fixed order. A section opens a table
 * with BeginTable, fills it through SetCell and passes it to the document with FinishTable, so one
 * table at most is open at a time. The prepared state is dropped when BuildTables ends, and
 * sections called outside it get no table. The other writers skip the tables and ask
 * IsClassIncluded through a small adapter.
 */
#include "docjob/docu_job.h"

#include <algorithm>
#include <string>

#include "codegen/template_variables.h"
#include "docgen/docu_table.h"
#include "hyperdoc/hypertext_builder.h"
#include "hyperdoc/manual_document.h"
#include "model/diagram_services.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/view.h"
#include "objectbase/statistics.h"
#include "platform/tools/config.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Letters A to Z fold to a to z, the rest compares by byte value.
int CompareClassNamesFolded(const char* a, const char* b) {
    // The shorter of two names with a common start comes first, because its closing 0 is the
    // lowest byte: "Ab" against "abc" compares 0 with 'c' and gives -1. Unsigned bytes keep values
    // from 0x80 up behind the ASCII letters, whatever the sign of plain char.
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

Window* WindowOfGraph(ObjectBaseWindow* window) { return window ? window->GetWindow() : nullptr; }

}  // namespace

std::vector<ModelClass*> SelectedClassesOf(ObjectBaseWindow* window) {
    std::vector<ModelClass*> classes;
    if (!window) return classes;
    // The service is asked only when the diagrams yield nothing. With neither source the list is
    // empty, which makes choice 2 include no class.
    if (DiagramServices* diagrams = GetDiagramServices()) diagrams->CollectSelectedClasses(window, classes);
    if (classes.empty() && GetSelectedClassesService()) classes = GetSelectedClassesService()(window);
    return classes;
}

DocumentationPrintJob::DocumentationPrintJob(ObjectBaseWindow* window, PrintDevice* printer, ObjectBase* base)
    : TablePrintJob(WindowOfGraph(window), printer, base), base_(base), window_(window) {}

DocumentationPrintJob::~DocumentationPrintJob() = default;

String DocumentationPrintJob::GetTitle() const { return LoadResString(1526); }

std::vector<ModelClass*> DocumentationPrintJob::SortedClasses() const {
    std::vector<ModelClass*> classes;
    if (!base_) return classes;
    for (ModelClass* cls : base_->GetClassList().Items<ModelClass>()) classes.push_back(cls);
    // A strict "less than 0" is what the sort requires of its comparison. Names such as "Node" and
    // "node" count as equal, and only a stable sort keeps them in list order.
    std::stable_sort(classes.begin(), classes.end(), [](ModelClass* a, ModelClass* b) {
        return CompareClassNamesFolded(a->GetQualifiedNameText(), b->GetQualifiedNameText()) < 0;
    });
    return classes;
}

bool DocumentationPrintJob::IsClassIncluded(ModelClass* cls) {
    if (!cls) return false;
    switch (GetClassChoice()) {
    case 0: return true;
    case 1: {
        View* view = window_ ? window_->GetView() : nullptr;
        return view && view->ContainsClass(cls);
    }
    case 2:
        // During a build the snapshot answers, so the document keeps one choice even if the
        // selection changes meanwhile. Outside a build the selection is collected anew on each
        // call.
        if (choiceKnown_) return chosen_.count(cls) != 0;
        for (ModelClass* selected : SelectedClassesOf(window_))
            if (selected == cls) return true;
        return false;
    default: return false;
    }
}

namespace {

// The job as the hypertext and manual writers see it.
class DocumentationHypertextJob : public HypertextJob {
public:
    explicit DocumentationHypertextJob(DocumentationPrintJob& job) : job_(job) {}
    bool IsClassIncluded(const ModelClass& cls) override { return job_.IsClassIncluded(const_cast<ModelClass*>(&cls)); }
    Window* GetMessageParent() override { return job_.GetParentWindow(); }

private:
    // The adapter holds only a reference, so it must not outlive the job; the writers below create
    // it on the stack for one call.
    DocumentationPrintJob& job_;
};

}  // namespace

bool DocumentationPrintJob::WriteManual(const String& fileName) {
    if (!base_) return false;
    DocumentationHypertextJob job(*this);
    return WriteManualDocumentation(*base_, job, fileName);
}

bool DocumentationPrintJob::WriteWinHelp(const String& fileName) {
    if (!base_) return false;
    DocumentationHypertextJob job(*this);
    return WriteWinHelpDocumentation(*base_, job, fileName);
}

bool DocumentationPrintJob::WriteHtml(const String& fileName, bool shortNames) {
    if (!base_) return false;
    DocumentationHypertextJob job(*this);
    return WriteHtmlDocumentation(*base_, job, fileName, shortNames);
}

bool DocumentationPrintJob::Cancelled() {
    // The indicator runs before the flag is read, so an abort raised while it runs is already seen
    // by this call.
    GetBusyIndicator().Reschedule();
    const uint8_t* flag = GetBuildAbortFlag();
    return flag && *flag;
}

void DocumentationPrintJob::BuildTables() {
    if (!base_) return;
    Config* config = GetZubApp() ? GetZubApp()->GetConfig() : nullptr;
    if (config)
        style_ = std::make_unique<DocuConfig>(*config, layoutStyleName_);
    else
        style_ = std::make_unique<DocuConfig>(dlpDesign);
    // The model's class list keeps its order; the document follows a sorted copy.
    classes_ = SortedClasses();
    if (GetClassChoice() == 2) {
        chosen_.clear();
        for (ModelClass* selected : SelectedClassesOf(window_)) chosen_.insert(selected);
        choiceKnown_ = true;
    }
    base_->ChangeToBaseDirectory();
    SetTemplateObjectBase(base_);

    // A cancelled section simply returns. The check before each section then skips the remaining
    // ones as long as the abort flag stays set.
    const auto run = [&](uint8_t flag, void (DocumentationPrintJob::*section)()) {
        if (flag && !Cancelled()) (this->*section)();
    };
    run(settings_.info, &DocumentationPrintJob::AddInfoTable);
    run(settings_.statistics, &DocumentationPrintJob::AddStatisticsTable);
    run(settings_.datatypes, &DocumentationPrintJob::AddDatatypeTables);
    run(settings_.containers, &DocumentationPrintJob::AddContainerTable);
    run(settings_.views, &DocumentationPrintJob::AddViewTable);
    run(settings_.relations, &DocumentationPrintJob::AddRelationTable);
    run(settings_.classes, &DocumentationPrintJob::AddClassTable);
    run(settings_.dataslots || settings_.methods || settings_.instances, &DocumentationPrintJob::AddClassChapters);
    run(settings_.modules, &DocumentationPrintJob::AddModuleTables);
    run(settings_.sources, &DocumentationPrintJob::AddSourceTables);
    run(settings_.userlist, &DocumentationPrintJob::AddUserTables);

    // A cancelled section leaves its partly filled table here; it is dropped and never reaches the
    // document. Clearing choiceKnown_ below sends later IsClassIncluded calls back to the live
    // selection.
    current_.reset();
    style_.reset();
    classes_.clear();
    chosen_.clear();
    choiceKnown_ = false;
}

bool DocumentationPrintJob::BeginTable(int32_t tableId, int32_t records) {
    current_.reset();
    if (Cancelled() || !style_) return false;
    const DocuTableLayout* layout = style_->GetTable(tableId);
    if (!layout) return false;
    current_ = std::make_unique<DocTable>(*layout, records);
    if (current_->IsEmpty()) {
        current_.reset();
        return false;
    }
    return true;
}

void DocumentationPrintJob::FinishTable(int32_t tableId, int32_t sortColumn, bool repeatHeading,
                                        const String& headingSuffix) {
    if (!current_) return;
    // The id must be the one given to BeginTable, since the heading and page settings are looked
    // up again by it. The lookup succeeds then, because BeginTable makes no table without a
    // layout.
    const DocuTableLayout* layout = style_->GetTable(tableId);
    if (sortColumn != 0) current_->SortByColumn(sortColumn);
    auto* block = new TableBlock;
    // The move leaves current_ empty, so SetCell does nothing until the next BeginTable.
    block->table = std::move(current_);
    block->heading = layout->heading;
    if (!headingSuffix.IsEmpty()) block->heading += headingSuffix;
    block->headingStyle = uint32_t(layout->headingStyleKey);
    block->repeatHeading = repeatHeading;
    block->indent = 0;
    block->framed = layout->frames != 0;
    block->startsNewPage = layout->newPage != 0;
    AppendBlock(block, 2);
}

void DocumentationPrintJob::SetCell(int32_t columnId, int32_t record, const StringI& text) {
    if (current_) current_->SetByKey(columnId, record, text.GetStr());
}

void DocumentationPrintJob::SetCell(int32_t columnId, int32_t record, const char* text) {
    if (current_) current_->SetByKey(columnId, record, text);
}
