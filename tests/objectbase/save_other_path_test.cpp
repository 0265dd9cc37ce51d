// A save to a path other than the file the object base holds open.
#include <gtest/gtest.h>

#include "model/model_class.h"
#include "objectbase/object_base_document.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using namespace testob;

class SaveOtherPathTest : public ObjectBaseTest {};

TEST_F(SaveOtherPathTest, WritesThatPathAndLeavesTheKeptFileAlone) {
    ObjectBase* first = NewObjectBase();
    first->SetWarningsEnabled(false);
    AddClass(first, "Kept");
    ASSERT_TRUE(ObjectBaseDocument::Save(*first, nullptr, String(Path("kept.zub"))));
    first->SetModified(false);
    ObjectBaseDocument::Close(*first, false);
    const std::string keptBytes = testsupport::ReadFileBytes(Path("kept.zub"));

    ObjectBase* base = NewObjectBase();
    ASSERT_TRUE(ObjectBaseDocument::Open(*base, String(Path("kept.zub")), nullptr));
    ASSERT_NE(base->GetFile(), nullptr);
    AddClass(base, "Added");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(Path("other.zub"))));
    EXPECT_EQ(testsupport::ReadFileBytes(Path("kept.zub")), keptBytes);
    EXPECT_EQ(base->GetPathName().Std(), Path("other.zub"));

    // The object base now holds the other file; it is read as an import would.
    ObjectBase* reread = NewObjectBase();
    reread->SetImporting(true);
    ASSERT_TRUE(ObjectBaseDocument::Open(*reread, String(Path("other.zub")), nullptr));
    EXPECT_NE(reread->FindClass("Added"), nullptr);
}

}  // namespace
