/*
 * Checks a list of untyped pointers that carries its own cursor. A test fills the fixture's list
 * with addresses of its ints, then compares what the list returns by pointer, by position or
 * through the cursor. Insertion, seeking, walking and removal move that shared cursor, so the
 * order of statements in a test decides what the later expectations see.
 */
#include "platform/tools/container.h"

#include <gtest/gtest.h>

namespace {

class ContainerTest : public ::testing::Test {
protected:
    // Distinct addresses are what matter here; the expectations compare pointers and never read
    // the int values.
    int a = 1, b = 2, c = 3, d = 4;
    Container list;

    void FillAbc() {
        list.Insert(&a);
        list.Insert(&b);
        list.Insert(&c);
    }
};

TEST_F(ContainerTest, AppendAndInsertPositions) {
    EXPECT_EQ(CONTAINER_ENTRY_NOTFOUND, 0xFFFFFFFFu);
    list.Insert(&b, CONTAINER_APPEND);
    // The list grows as b, then a b, then a b d, then a b c d. Position 1000 is accepted and acts
    // like an append.
    list.Insert(&a, 0);
    list.Insert(&d, 1000);            // past the end appends
    list.Insert(&c, 2);
    ASSERT_EQ(list.Count(), 4u);
    EXPECT_EQ(list.GetObject(0), &a);
    EXPECT_EQ(list.GetObject(1), &b);
    EXPECT_EQ(list.GetObject(2), &c);
    EXPECT_EQ(list.GetObject(3), &d);
    EXPECT_EQ(list.GetObject(4), nullptr);
    EXPECT_EQ(list.GetCurObject(), &c);   // the inserted entry is current
    EXPECT_EQ(list.GetCurPos(), 2u);
}

TEST_F(ContainerTest, NotFound) {
    EXPECT_EQ(list.GetPos(&a), CONTAINER_ENTRY_NOTFOUND);
    EXPECT_EQ(list.GetCurPos(), CONTAINER_ENTRY_NOTFOUND);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.Remove(), nullptr);
    FillAbc();
    EXPECT_EQ(list.GetPos(&d), CONTAINER_ENTRY_NOTFOUND);
    EXPECT_EQ(list.Remove(&d), nullptr);
    EXPECT_EQ(list.Remove(7u), nullptr);
    EXPECT_EQ(list.Replace(&d, 3), nullptr);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.GetPos(&c), 2u);
    EXPECT_FALSE(list.IsInContainer(nullptr));
}

TEST_F(ContainerTest, GetPosFromStartBothWays) {
    FillAbc();
    list.Insert(&a);   // a b c a
    EXPECT_EQ(list.GetPos(&a), 0u);
    EXPECT_EQ(list.GetPos(&a, 1), 3u);
    // Backwards from position 2 the search passes c and b and reaches the a at 0. A start of 100
    // is beyond the end, so the search begins at the last entry and finds the a at 3.
    EXPECT_EQ(list.GetPos(&a, 2, false), 0u);
    EXPECT_EQ(list.GetPos(&a, 100, false), 3u);
    EXPECT_EQ(list.GetPos(&b, 2), CONTAINER_ENTRY_NOTFOUND);
}

TEST_F(ContainerTest, CursorWalk) {
    FillAbc();
    std::vector<void*> forward, backward;
    // A null return ends the walk, so this loop form only suits lists without null entries.
    for (void* p = list.First(); p; p = list.Next()) forward.push_back(p);
    for (void* p = list.Last(); p; p = list.Prev()) backward.push_back(p);
    EXPECT_EQ(forward, (std::vector<void*>{&a, &b, &c}));
    EXPECT_EQ(backward, (std::vector<void*>{&c, &b, &a}));
    EXPECT_EQ(list.GetCurPos(), CONTAINER_ENTRY_NOTFOUND);   // ran off the front
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Seek(&b), &b);
    EXPECT_EQ(list.GetCurPos(), 1u);
}

TEST_F(ContainerTest, RemoveKeepsTheWalkOnTrack) {
    FillAbc();
    list.Insert(&d);   // a b c d
    // Removing the current entry makes the next one current.
    list.Seek(1u);
    EXPECT_EQ(list.Remove(), &b);
    EXPECT_EQ(list.GetCurObject(), &c);
    // Removing before the current entry keeps it current.
    EXPECT_EQ(list.Remove(0u), &a);
    EXPECT_EQ(list.GetCurObject(), &c);
    EXPECT_EQ(list.GetCurPos(), 0u);
    // Removing the last entry while it is current falls back to the one before.
    list.Last();
    EXPECT_EQ(list.Remove(), &d);
    EXPECT_EQ(list.GetCurObject(), &c);
    // Removing the only remaining entry leaves nothing to fall back to, so the cursor has no
    // position.
    EXPECT_EQ(list.Remove(&c), &c);
    EXPECT_EQ(list.GetCurPos(), CONTAINER_ENTRY_NOTFOUND);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ContainerTest, ReplaceAndClear) {
    FillAbc();
    EXPECT_EQ(list.Replace(&d, 1), &b);
    EXPECT_EQ(list.GetObject(1), &d);
    list.First();
    EXPECT_EQ(list.Replace(&b), &a);
    EXPECT_EQ(list.GetObject(0), &b);
    Container copy = list;
    EXPECT_EQ(copy, list);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.GetCurObject(), nullptr);
    EXPECT_EQ(copy.Count(), 3u);
}

TEST_F(ContainerTest, NullEntriesAreEntries) {
    // With nulls stored, a null from a lookup no longer proves absence; count and position do.
    list.Insert(nullptr);
    list.Insert(&a);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.GetPos(nullptr), 0u);
}

}  // namespace
