// A documentation job on an object base of the model fixtures, printed on a
// recording printer, and the document it builds as texts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "docgen/docu_table.h"
#include "docjob/docu_job.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "platform/tools/recording_printer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace docjobtest {

// A diagram window that shows a view (or none).
class FakeGraphWindow : public ObjectBaseWindow {
public:
    int GetWindowType() const override { return WindowInheritance; }
    View* GetView() const override { return view; }
    // Stays null until a test sets it; ChoiceTest points it at its own View so that jobs with
    // class choice 1 have classes to pick from.
    View* view = nullptr;
};

// A copy of one TableBlock that owns its texts. Tests call Blocks on a temporary job, which is
// gone by the next statement, so nothing here may point back into the job.
struct DocBlock {
    std::string heading;
    std::vector<std::vector<std::string>> rows;   // cells by row
    bool newPage = false;
    bool framed = false;
    bool repeatHeading = false;
    int blankLinesAfter = 0;
    uint32_t headingStyle = 0;
    // Stays 0 when the block has no table.
    int32_t firstStyle = 0;                        // style of cell (0, 0)

    std::vector<std::string> Column(size_t c) const {
        std::vector<std::string> texts;
        for (const auto& row : rows) texts.push_back(c < row.size() ? row[c] : "<none>");
        return texts;
    }
};

class DocJobTest : public testob::ObjectBaseTest {
protected:
    // startDirectory must be read before a job is built, because building can change the current
    // directory that the destructor puts back.
    DocJobTest() : startDirectory(std::filesystem::current_path()) {
        printer.SetGeometry(Size(595, 842), Point(0, 0));
        base = NewObjectBase();
    }
    // The job makes the object base's directory the current one.
    ~DocJobTest() override { std::filesystem::current_path(startDirectory); }

    // A job with only the named sections on (indexes of DocuSettings::Flag).
    std::unique_ptr<DocumentationPrintJob> MakeJob(std::initializer_list<int> sections, const char* style = "Design",
                                                   int32_t choice = 0) {
        // The job gets the addresses of the fixture's window and printer, so it must not outlive
        // the test object.
        auto job = std::make_unique<DocumentationPrintJob>(&window, &printer, base);
        job->Prepare();
        job->SetTitle(job->GetTitle());
        // Clears every flag first, so that the sections depend on the caller's list alone and not
        // on defaults or on what Prepare left.
        for (int i = 0; i < DocuSettings::kFlagCount; ++i) job->GetSettings().Flag(i) = 0;
        for (int i : sections) job->GetSettings().Flag(i) = 1;
        job->SetLayoutStyleName(style);
        // In the tests 0 documents all classes, 1 those of the window's view and 2 those the
        // selected-classes service returns.
        job->SetClassChoice(choice);
        return job;
    }
    // Builds the tables if needed and copies them out. A refused or cancelled build gives an empty
    // vector, so check the size before indexing.
    static std::vector<DocBlock> Blocks(DocumentationPrintJob& job) {
        std::vector<DocBlock> blocks;
        if (!job.EnsureTablesBuilt()) return blocks;
        for (int32_t i = 0; i < job.GetBlockCount(); ++i) {
            TableBlock* source = job.GetBlock(i);
            DocBlock block;
            block.heading = source->heading.GetStr();
            block.newPage = source->startsNewPage;
            block.framed = source->framed;
            block.repeatHeading = source->repeatHeading;
            block.blankLinesAfter = source->blankLinesAfter;
            block.headingStyle = source->headingStyle;
            // A block without a table keeps its heading and flags but has no rows.
            if (DocTable* table = source->table.get()) {
                block.firstStyle = table->GetStyle(0, 0);
                for (int32_t r = 0; r < table->GetRows(); ++r) {
                    block.rows.emplace_back();
                    for (int32_t c = 0; c < table->GetColumns(); ++c) block.rows.back().emplace_back(table->GetCell(r, c));
                }
            }
            blocks.push_back(std::move(block));
        }
        return blocks;
    }
    // The printed heading of a table of a style.
    std::string Heading(int32_t tableId, const char* style = "Design") {
        // Reads the heading from the layout configuration, so the style passed here must be the
        // one the job was made with.
        DocuConfig config(app.GetUserSettings(), style);
        return config.GetTable(tableId)->heading.GetStr();
    }
    // Returns the names in the list's own order, unsorted, so a test can see whether documenting
    // moved anything.
    std::vector<std::string> ClassNames() {
        std::vector<std::string> names;
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) names.emplace_back(cls->GetName().GetStr());
        return names;
    }

    std::filesystem::path startDirectory;
    RecordingPrinter printer;
    FakeGraphWindow window;
    ObjectBase* base = nullptr;
};

// Indexes of the contents flags.
enum DocSection : int { kInfo, kStatistics, kDatatypes, kContainers, kViews, kRelations, kClasses, kDataslots,
                        kMethods, kInstances, kModules, kSources, kUserlist };

}  // namespace docjobtest
