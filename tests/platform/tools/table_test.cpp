/*
 * Checks a table that maps integer keys to object pointers and keeps its entries in ascending key
 * order. Lookups go by key or by sorted index, while First, Next, Last and Prev move one cursor
 * held in the table itself. The walks end at a null pointer, so the values stored in them must not
 * be null.
 */
#include "platform/tools/table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the addresses matter: the tests compare pointers, not the numbers.
int v1 = 1, v2 = 2, v3 = 3;

static_assert(sizeof(uintptr_t) >= sizeof(void*));

TEST(TableTest, KeysMoreThan2Pow32ApartStayDistinct) {
    Table t;
    const uintptr_t low = 0x1000;
    const uintptr_t high = low + (uintptr_t{1} << 32);   // same low 32 bits
    ASSERT_TRUE(t.Insert(low, &v1));
    ASSERT_TRUE(t.Insert(high, &v2));
    EXPECT_EQ(t.Count(), 2u);
    EXPECT_EQ(t.Get(low), &v1);
    EXPECT_EQ(t.Get(high), &v2);
    EXPECT_EQ(t.Remove(low), &v1);
    EXPECT_EQ(t.Get(high), &v2);
    EXPECT_FALSE(t.IsKeyValid(low));
}

TEST(TableTest, InsertRefusesPresentKey) {
    Table t;
    EXPECT_TRUE(t.Insert(42, &v1));
    EXPECT_FALSE(t.Insert(42, &v2));
    EXPECT_EQ(t.Get(42), &v1);
    EXPECT_EQ(t.Count(), 1u);
    // Replace hands back the former pointer, so the caller can still reach the old object.
    EXPECT_EQ(t.Replace(42, &v2), &v1);
    EXPECT_EQ(t.Get(42), &v2);
    EXPECT_EQ(t.Replace(43, &v3), nullptr);   // absent: nothing inserted
    EXPECT_FALSE(t.IsKeyValid(43));
    EXPECT_EQ(t.Get(43), nullptr);
    EXPECT_EQ(t.Remove(43), nullptr);
}

TEST(TableTest, WalkInAscendingKeyOrder) {
    Table t;
    // Unsorted on purpose, with both ends of the key range, so 0 and UINTPTR_MAX must work as
    // ordinary keys.
    const uintptr_t keys[] = {500, 7, UINTPTR_MAX, 0, uintptr_t{1} << 40, 8};
    std::vector<int> values(std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i) ASSERT_TRUE(t.Insert(keys[i], &values[i]));

    std::vector<uintptr_t> walked;
    for (void* p = t.First(); p; p = t.Next()) {
        walked.push_back(t.GetCurKey());
        EXPECT_EQ(p, t.Get(t.GetCurKey()));
    }
    EXPECT_EQ(walked, (std::vector<uintptr_t>{0, 7, 8, 500, uintptr_t{1} << 40, UINTPTR_MAX}));

    std::vector<uintptr_t> back;
    for (void* p = t.Last(); p; p = t.Prev()) back.push_back(t.GetCurKey());
    EXPECT_EQ(back, (std::vector<uintptr_t>{UINTPTR_MAX, uintptr_t{1} << 40, 500, 8, 7, 0}));
    EXPECT_EQ(t.GetKey(2), 8u);
    // Sorted index 2 holds key 8, which was inserted last, hence values[5] and not values[2].
    EXPECT_EQ(t.GetObject(2), &values[5]);
    EXPECT_EQ(t.GetObject(6), nullptr);
}

TEST(TableTest, WalkSurvivesRemovalOfCurrentAndInsertions) {
    Table t;
    for (uintptr_t k = 1; k <= 5; ++k) t.Insert(k * 10, &v1);
    std::vector<uintptr_t> seen;
    for (void* p = t.First(); p; p = t.Next()) {
        seen.push_back(t.GetCurKey());
        if (t.GetCurKey() == 20) {
            // The current entry vanishes but the cursor keeps its place in the key order, so Next
            // goes on to 25, the smallest key above 20.
            t.Remove(20);
            EXPECT_EQ(t.GetCurObject(), nullptr);
            t.Insert(25, &v2);   // ahead of the cursor: visited
            t.Insert(5, &v2);    // behind it: not visited
        }
    }
    EXPECT_EQ(seen, (std::vector<uintptr_t>{10, 20, 25, 30, 40, 50}));
    // Five entries, less one removed, plus two inserted.
    EXPECT_EQ(t.Count(), 6u);
}

TEST(TableTest, EmptyAndClear) {
    Table t(16, 16);
    EXPECT_EQ(t.First(), nullptr);
    EXPECT_EQ(t.Next(), nullptr);
    EXPECT_FALSE(t.HasCurrent());
    t.Insert(1, &v1);
    t.Insert(2, nullptr);   // a null value is still an entry
    EXPECT_TRUE(t.IsKeyValid(2));
    EXPECT_EQ(t.Count(), 2u);
    // Puts the cursor on an entry first, so the checks below show that Clear resets it too.
    t.First();
    t.Clear();
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_EQ(t.GetCurObject(), nullptr);
    EXPECT_EQ(t.Next(), nullptr);
    EXPECT_EQ(t.Seek(1), nullptr);
}

}  // namespace
