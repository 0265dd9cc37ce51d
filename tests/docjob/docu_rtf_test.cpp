// The documentation as an RTF file: the table print job's blocks in RTF, model
// texts escaped wherever they land, the file read back by a real RTF reader,
// and a cancelled build that produces nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "docgen/rtf_writer.h"
#include "model/slot.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "tests/docjob/docjob_fixture.h"
#include "tests/support/test_support.h"

namespace docjobtest {
namespace {

using testsupport::CommandOutput;
using testsupport::HaveTool;

// A job of its own blocks.
class BlocksRtfJob : public TablePrintJob {
public:
    // Passes no window, as these blocks need neither a diagram nor an object base.
    explicit BlocksRtfJob(PrintDevice* printer) : TablePrintJob(nullptr, printer) {}
    // Gives one block of each kind the RTF output treats differently: a table with a heading, a
    // lone text and a one-cell table. Their styles 23, 9 and 14 appear in the file as 123, 109 and
    // 114.
    void BuildTables() override {
        auto* heading = new TableBlock;
        heading->table = std::make_unique<DocTable>(1, 2);
        heading->table->SetCell(0, 0, "a", 24);
        heading->table->SetCell(0, 1, "b", 25);
        heading->heading = "Table {1}";
        heading->headingStyle = 23;
        // The 1 asks for one blank line after the block, which the file shows as an empty
        // paragraph behind the table.
        AppendBlock(heading, 1);
        AddTextBlock("lone", 9, 0, false);
        // Has one cell like the text block above, but comes out as a table because it was not made
        // by AddTextBlock.
        auto* framed = new TableBlock;
        framed->table = std::make_unique<DocTable>(1, 1);
        framed->table->SetCell(0, 0, "boxed", 14);
        AppendBlock(framed, 0);
    }
};

class RtfJobTest : public DocJobTest {
protected:
    // Writes into the test directory and returns the file's bytes. It uses EXPECT because an
    // ASSERT cannot be used in a function that returns a value; after a failed write the caller's
    // own checks go on.
    std::string Write(PrintJob& job, const char* name = "doc.rtf") {
        EXPECT_TRUE(job.WriteRtfFile(String(Path(name).c_str())));
        return testsupport::ReadFileBytes(dir / name);
    }
};

TEST_F(RtfJobTest, BlocksBecomeHeadingParagraphsTablesAndBlankParagraphs) {
    BlocksRtfJob job(&printer);
    job.Prepare();
    job.SetTitle("Title {x}");
    const std::string file = Write(job);
    // The text before a paragraph's style number; each search below appends the number and the
    // content.
    const std::string start = "\\pard\r\n\\plain\r\n\\s";
    // Header with the escaped title, footer with the date line, then the blocks.
    const size_t header = file.find(start + "100\r\n{\\header\r\nTitle \\{x\\}\r\n}" + start + "101\r\n{\\footer\r\n");
    ASSERT_NE(header, std::string::npos);
    // Each search starts at the previous hit, so the order of the parts is checked as well as
    // their presence. In block text an escaped brace starts on a new line, unlike in the title
    // above.
    const size_t heading = file.find(start + "123\r\nTable \r\n\\{1\r\n\\}\r\n\\par\r\n\\trowd\r\n", header);
    ASSERT_NE(heading, std::string::npos);
    // The two columns share the width evenly: the first ends at 4536, half of 9072, and the second
    // at 9072.
    EXPECT_LT(file.find("\\cellx4536\r\n", heading), file.find("\\cellx9072\r\n", heading));
    const size_t blank = file.find("\\row\r\n\\pard\r\n\\par\r\n" + start + "101\r\n\r\n\\par\r\n", heading);
    ASSERT_NE(blank, std::string::npos);
    // The unframed one-cell block is a paragraph, the framed one a table.
    const size_t lone = file.find(start + "109\r\nlone\r\n\\par\r\n\\trowd\r\n\\clbrdrt\r\n", blank);
    ASSERT_NE(lone, std::string::npos);
    EXPECT_NE(file.find(start + "114\r\n\\intbl\r\nboxed\r\n\\cell\r\n", lone), std::string::npos);
    // The closing brace of the outermost RTF group must be the last byte.
    EXPECT_EQ(file.substr(file.size() - 3), "\r\n}");
}

TEST_F(RtfJobTest, AFileThatCannotBeWrittenKeepsTheOldOneAndShowsTheBox) {
    BlocksRtfJob job(&printer);
    job.Prepare();
    testsupport::WriteFileBytes(dir / "keep.rtf", "old");
    {
        WriteFailureScope full(200);   // the disk fills inside the style sheet
        // The answer is queued before the call, since the message box opens inside WriteRtfFile.
        ScriptedResponder::PushButton(1);
        EXPECT_FALSE(job.WriteRtfFile(String(Path("keep.rtf").c_str())));
    }
    // The failure came after writing had begun, so the old content survives only if the target is
    // not overwritten before the new file is complete.
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "keep.rtf"), "old");
    ScriptedResponder::PushButton(1);
    // The directory "missing" does not exist, so this write fails without the failure scope, which
    // has already ended.
    EXPECT_FALSE(job.WriteRtfFile(String(Path("missing/x.rtf").c_str())));
    std::vector<uint32_t> helpIds;
    // Keeps the message boxes alone; the expected list then means exactly one box per failed
    // write.
    for (const AskedDialog& asked : ScriptedResponder::Log())
        if (asked.kind == DialogKind::MessageBox) helpIds.push_back(asked.helpId);
    EXPECT_EQ(helpIds, (std::vector<uint32_t>{3172, 3172}));
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1409));
}

TEST_F(RtfJobTest, ModelTextsAreEscapedAndARealReaderFindsTheClasses) {
    testob::FillRichObjectBase(base);
    base->SetName("Rich {model}");
    ModelClass* evil = testob::AddClass(base, "Evil");
    // Holds the characters that need escaping: braces, a backslash, quotes and single bytes above
    // 0x7F. Byte 0xFC must appear as \'fc, for instance.
    evil->SetComment("Brace {x} back\\slash \"q\" Gr\xFC\xDF \xE9t\xE9");
    auto job = MakeJob({kInfo, kClasses, kDataslots, kMethods}, "Implementation");
    const std::string file = Write(*job);
    // Escaped braces have a backslash before the closing one, so the plain text "{x}" can be found
    // only if some place wrote it unescaped.
    EXPECT_EQ(file.find("{x}"), std::string::npos);
    EXPECT_EQ(file.find("{model}"), std::string::npos);
    EXPECT_NE(file.find("Brace \r\n\\{x\r\n\\} back\r\n\\\\slash \r\n\\'22q\r\n\\'22 Gr\r\n\\'fc\r\n\\'df \r\n\\'e9t\r\n\\'e9"),
              std::string::npos);
    // The cast matters: where char is signed, a byte such as 0xFC would be negative and pass the
    // comparison.
    for (size_t i = 0; i < file.size(); ++i) ASSERT_LT(static_cast<unsigned char>(file[i]), 0x80) << i;

    // The skip comes after the checks on the raw file, so those run even on a machine without the
    // reader.
    if (!HaveTool("unrtf")) GTEST_SKIP() << "no RTF reader (unrtf) installed";
    const std::string text = CommandOutput("unrtf --text '" + Path("doc.rtf") + "' 2>/dev/null");
    for (const char* name : {"Shape", "Circle", "Node", "Evil", "Rich {model}", "Brace {x} back\\slash"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

// Aborts the build at the n-th reschedule, as the progress box's Cancel does.
class CancellingHooks : public BusyIndicatorHooks {
public:
    explicit CancellingHooks(int after) : after_(after) {}
    void SetWaitState(bool on) override { wait_ = on; }
    bool GetWaitState() const override { return wait_; }
    void EnableWindow(Window*, bool) override {}
    void ShowStatusText(const String&) override {}
    void OpenProgressBox(const String&, bool) override {}
    void SetProgressTitle(const String&) override {}
    void SetProgressStatus(const String&) override {}
    void CloseProgressBox() override {}
    // Counts down and aborts once, when the counter reaches 0; later calls make it negative and do
    // nothing. With 5 the fifth call aborts.
    void Reschedule() override {
        if (--after_ == 0) GetBusyIndicator().Abort();
    }
    int after_;
    bool wait_ = false;
};

TEST_F(RtfJobTest, ACancelledBuildKeepsNothingAndALaterBuildStartsAfresh) {
    testob::FillRichObjectBase(base);
    // Block count of an undisturbed build, the measure for the rebuilds below.
    const int32_t whole = [&] {
        auto job = MakeJob({kInfo, kRelations, kClasses, kDataslots, kMethods, kModules});
        job->EnsureTablesBuilt();
        return job->GetBlockCount();
    }();
    BusyIndicatorHooks* old = GetBusyIndicator().GetHooks();
    // Cancels at the very start and at two later points. The build must reschedule at least 40
    // times, or the last case would finish and fail the check.
    for (int after : {1, 5, 40}) {
        CancellingHooks hooks(after);
        GetBusyIndicator().SetHooks(&hooks);
        auto job = MakeJob({kInfo, kRelations, kClasses, kDataslots, kMethods, kModules});
        EXPECT_FALSE(job->EnsureTablesBuilt()) << after;
        // Blocks finished before the abort must be dropped too.
        EXPECT_EQ(job->GetBlockCount(), 0) << after;
        // The hooks object lives for one pass of the loop, so the old hooks must be back before it
        // goes. The second build also needs them to run through.
        GetBusyIndicator().SetHooks(old);
        // Uses the same job again: neither the abort nor leftover blocks may carry over, so the
        // count must equal whole.
        EXPECT_TRUE(job->EnsureTablesBuilt());
        EXPECT_EQ(job->GetBlockCount(), whole) << after;
    }
}

}  // namespace
}  // namespace docjobtest
