// Faults of the copy and backup helpers found in review: each test shows a file
// that was deleted or a backup that was lost.
#include "foundation/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tools/file_stream.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/foundation/text_table.h"
#include "tests/support/test_support.h"

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

String PathString(const std::filesystem::path& p) { return String(p.string()); }

class ReviewFileTest : public ::testing::Test {
protected:
    void SetUp() override { SetTextLibraries(&texts_, nullptr, nullptr); }
    void TearDown() override { SetTextLibraries(nullptr, nullptr, nullptr); }
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                                 std::filesystem::directory_iterator()));
    }
    TempDir dir;
    TextTable table_{{{1422, "The backup file could not be created."}}};
    ResMgr texts_{table_.Directory()};
};

}  // namespace

// Copying a file onto itself, also under another spelling, must leave it alone.
TEST_F(ReviewFileTest, CopyFileToOntoItselfKeepsTheFile) {
    WriteFileBytes(dir / "Model.zub", "the model");
    for (const char* name : {"Model.zub", "model.ZUB"}) {
        EXPECT_NE(CopyFileTo(PathString(dir / "Model.zub"), PathString(dir / name)), 0) << name;
        EXPECT_EQ(ReadFileBytes(dir / "Model.zub"), "the model") << name;
    }
    EXPECT_EQ(EntryCount(), 1u);
}

// A file whose extension is a backup number (an editor file "rules.001") is never
// the target of its own backup ring, nor deleted as the number after it.
TEST_F(ReviewFileTest, BackupRingSkipsTheFileItself) {
    const auto file = dir / "rules.001";
    WriteFileBytes(file, "rules v1");
    MakeNumberedBackup(PathString(file), nullptr, 999);
    EXPECT_EQ(ReadFileBytes(file), "rules v1");
    EXPECT_EQ(ReadFileBytes(dir / "rules.000"), "rules v1");

    WriteFileBytes(file, "rules v2");
    MakeNumberedBackup(PathString(file), nullptr, 999);   // 000 taken, 001 is the file: 002
    EXPECT_EQ(ReadFileBytes(file), "rules v2");
    EXPECT_EQ(ReadFileBytes(dir / "rules.002"), "rules v2");
    EXPECT_EQ(ReadFileBytes(dir / "rules.000"), "rules v1");

    // a full ring of count 2: only 000 and 002 can hold backups
    WriteFileBytes(file, "rules v3");
    MakeNumberedBackup(PathString(file), nullptr, 2);
    EXPECT_EQ(ReadFileBytes(file), "rules v3");
    EXPECT_EQ(ReadFileBytes(dir / "rules.002"), "rules v3");
    EXPECT_FALSE(std::filesystem::exists(dir / "rules.000"));

    // the one number of count 0 is the file itself: no backup, reported
    const auto zero = dir / "only.000";
    WriteFileBytes(zero, "keep me");
    {
        ScopedResponder responder;
        ScriptedResponder::PushButton(MessageResultOk);
        MakeNumberedBackup(PathString(zero), nullptr, 0);
        EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    }
    EXPECT_EQ(ReadFileBytes(zero), "keep me");
}

// With count 0 the one backup is replaced each time; a replacement that fails
// must leave the previous backup, not nothing.
TEST_F(ReviewFileTest, FailedBackupKeepsThePreviousOne) {
    const auto file = dir / "model.zub";
    WriteFileBytes(file, "version one");
    MakeNumberedBackup(PathString(file), nullptr, 0);
    ASSERT_EQ(ReadFileBytes(dir / "model.000"), "version one");

    WriteFileBytes(file, "version two, longer than a few bytes");
    {
        ScopedResponder responder;
        ScriptedResponder::PushButton(MessageResultOk);
        WriteFailureScope full(4);
        MakeNumberedBackup(PathString(file), nullptr, 0);
        EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    }
    EXPECT_EQ(ReadFileBytes(dir / "model.000"), "version one");
    EXPECT_EQ(EntryCount(), 2u);

    // the same from the object base's open stream
    FILE* stream = OpenReadFile(PathString(file), OpenModeRead, ShareAll);
    ASSERT_NE(stream, nullptr);
    {
        ScopedResponder responder;
        ScriptedResponder::PushButton(MessageResultOk);
        WriteFailureScope full(4);
        MakeNumberedBackup(PathString(file), stream, 0);
        EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    }
    EXPECT_EQ(ReadFileBytes(dir / "model.000"), "version one");
    EXPECT_EQ(EntryCount(), 2u);
    MakeNumberedBackup(PathString(file), stream, 0);
    EXPECT_EQ(ReadFileBytes(dir / "model.000"), "version two, longer than a few bytes");
    CloseFile(stream);
    EXPECT_EQ(EntryCount(), 2u);
    WriteFileBytes(dir / "model.000", "version one");

    // and a plain copy onto an existing file keeps it the same way
    {
        WriteFailureScope full(4);
        EXPECT_NE(CopyFileTo(PathString(file), PathString(dir / "model.000")), 0);
    }
    EXPECT_EQ(ReadFileBytes(dir / "model.000"), "version one");
    EXPECT_EQ(CopyFileTo(PathString(file), PathString(dir / "model.000")), 0);
    EXPECT_EQ(ReadFileBytes(dir / "model.000"), "version two, longer than a few bytes");
    EXPECT_EQ(EntryCount(), 2u);
}

// Generated texts are built as std::string without a length limit; writing one
// must not cut it to String's 65535 characters and still report success.
TEST_F(ReviewFileTest, LongTextsAreWrittenWhole) {
    std::string text;
    while (text.size() < 100000) text += "int member" + std::to_string(text.size()) + ";\r\n";
    FILE* f = OpenFile(PathString(dir / "long.h"), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(WriteText(f, text), static_cast<long>(text.size()));
    EXPECT_EQ(WriteText(f, text.c_str()), static_cast<long>(text.size()));
    EXPECT_EQ(WriteText(f, std::string_view(text).substr(0, 5)), 5);
    EXPECT_EQ(WriteText(f, String("ok")), 2);
    ASSERT_TRUE(SyncAndClose(f));
    EXPECT_TRUE(ReadFileBytes(dir / "long.h") == text + text + text.substr(0, 5) + "ok");

    SetPathStyleSource([] { return 5; });
    f = OpenFile(PathString(dir / "lf.h"), "wb");
    EXPECT_EQ(WriteText(f, text), static_cast<long>(text.size()));
    ASSERT_TRUE(SyncAndClose(f));
    SetPathStyleSource(nullptr);
    std::string lf = text;
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    EXPECT_TRUE(ReadFileBytes(dir / "lf.h") == lf);
}
