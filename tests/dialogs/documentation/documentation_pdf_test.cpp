// The documentation in tables printed on the application's PDF printer and
// read back with the PDF tools (pdfinfo, pdftotext).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "docjob/docu_job.h"
#include "model/model_class.h"
#include "platform/gui/printer.h"
#include "tests/diagrams/diagram_fixture.h"
#include "tests/gui/gui_test_app.h"
#include "tests/objectbase/object_base_test_support.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

using testsupport::CommandOutput;
using testsupport::HaveTool;

class DocumentationPdfTest : public testdiagrams::DiagramTest {
protected:
    DocumentationPdfTest() : startDirectory(fs::current_path()), window(base, 0) { App(); }
    ~DocumentationPdfTest() override { fs::current_path(startDirectory); }

    fs::path startDirectory;
    testdiagrams::TestWindow window;
};

TEST_F(DocumentationPdfTest, EveryPageOfTheLayoutIsPrintedUpToTheLastClass) {
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "the PDF tools (poppler-utils) are missing";
    Printer printer;
    if (printer.GetName() != "Default") GTEST_SKIP() << "a real printer is installed";
    printer.ChangeFont(Font("Arial", Size(0, 10)));
    base->SetName("Tables");
    // Class chapters whose comments have from 0 to 46 lines: some page of the
    // document ends where a block ends and the next one does not fit below
    // the middle.
    for (int i = 0; i < 30; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Class%02d", i);
        std::string comment;
        for (int line = 0; line < i * 7 % 47; ++line) comment += "Line " + std::to_string(line) + "\r\n";
        AddClass(name)->SetComment(comment.c_str());
    }
    const fs::path pdf = dir / "documentation.pdf";
    printer.SetOutputFileName(String(pdf.string()));
    DocumentationPrintJob job(&window, &printer, base);
    job.Prepare();
    job.SetTitle(job.GetTitle());
    ASSERT_TRUE(job.Print());

    int pages = 0;
    while (job.HasPage(uint16_t(pages + 1))) ++pages;
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = CommandOutput("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(text.find("Class29"), std::string::npos);
    EXPECT_TRUE(job.IsLayoutComplete());
    EXPECT_EQ(testsupport::PdfPageCount(pdf), pages);
}

}  // namespace
