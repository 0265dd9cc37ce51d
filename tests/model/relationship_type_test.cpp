// Relationship types and their two record forms.
#include "model/relationship_type.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/file_primitives.h"
#include "tests/model/relations_fixture.h"

namespace {

using testrelations::TempFile;

// Both forms are written from kind 1. The first stores it and gives 1 back; the second has no room
// for it, so the reader settles on 2.
TEST(RelationshipTypeTest, FormWithoutKindReadsBackAsReference) {
    struct Case {
        int form;
        int32_t expectedKind;
    } cases[] = {{RelationshipType::FormWithKind, 1}, {RelationshipType::FormWithoutKind, 2}};
    for (const Case& c : cases) {
        TempFile file;
        // Kind 1 is used because it differs from the reader's default; with 2 the two forms could
        // not be told apart.
        RelationshipType written(StringI("owns"), 1);
        written.SetComment("whole and part");
        written.Write(file.Get(), c.form);
        file.Rewind();
        RelationshipType read;
        read.Read(file.Get(), c.form);
        EXPECT_STREQ(read.GetName().GetStr(), "owns");
        EXPECT_STREQ(read.GetComment().GetStr(), "whole and part");
        EXPECT_EQ(read.GetKind(), c.expectedKind) << "form " << c.form;
    }
}

TEST(RelationshipTypeTest, EmptyCommentIsStoredAsTheTerminatingZeroAlone) {
    TempFile file;
    RelationshipType(StringI("a"), 0).Write(file.Get(), RelationshipType::FormWithKind);
    // name: count 2, "a\0"; kind: 2 bytes; comment: count 1, "\0".
    EXPECT_EQ(file.Size(), 4 + 2 + 2 + 4 + 1);
    file.Rewind();
    uint8_t bytes[13] = {};
    ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, file.Get()), sizeof bytes);
    // The name takes bytes 0 to 5 and the kind 6 and 7, so the comment's count starts at byte 8,
    // low byte first, and its single zero is byte 12.
    EXPECT_EQ(bytes[8], 1);
    EXPECT_EQ(bytes[12], 0);
    file.Rewind();
    // Starts with other values in every field, so that the empty comment and kind 0 must really
    // overwrite what was there.
    RelationshipType read(StringI("x"), 2);
    read.SetComment("old");
    read.Read(file.Get(), RelationshipType::FormWithKind);
    EXPECT_TRUE(read.GetComment().IsEmpty());
    EXPECT_EQ(read.GetKind(), 0);
}

}  // namespace
