#include "foundation/indexed_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An element that records its deletion.
struct Item : Object {
    Item(int k, std::vector<int>* log = nullptr) : key(k), deleted(log) {}
    ~Item() override {
        if (deleted) deleted->push_back(key);
    }
    int key;
    std::vector<int>* deleted;
};

int32_t CompareKeys(Item* a, Item* b) { return a->key - b->key; }

std::vector<int> Keys(IndexedList& list) {
    std::vector<int> keys;
    for (IndexedListIter it(list); it.IsValid(); it.Next()) keys.push_back(static_cast<Item*>(it.Current())->key);
    return keys;
}

class IndexedListTest : public ::testing::Test {
protected:
    Item* Add(int key) {
        auto* item = new Item(key, &deleted);
        list.Append(item);
        return item;
    }
    std::vector<int> deleted;
    IndexedList list;
};

}  // namespace

TEST_F(IndexedListTest, EmptyList) {
    EXPECT_FALSE(list.First());
    EXPECT_FALSE(list.Last());
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.GetObject(1), nullptr);
    EXPECT_EQ(list.Count(), 0);
    int calls = 0;
    EXPECT_EQ(list.ForEach([&](Object*) { ++calls; return 1; }), 0);
    EXPECT_EQ(calls, 0);
    list.Sort(CompareKeys);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.RemoveCurrent(), nullptr);
    list.DeleteCurrent();
}

TEST_F(IndexedListTest, PositionsCountFromOne) {
    Item* a = Add(10);
    Item* b = Add(20);
    Item* c = Add(30);
    EXPECT_EQ(list.GetObject(0), a);
    EXPECT_EQ(list.GetObject(-5), a);
    EXPECT_EQ(list.GetObject(1), a);
    EXPECT_EQ(list.GetObject(3), c);
    EXPECT_EQ(list.Current(), c);
    EXPECT_EQ(list.GetObject(4), nullptr);
    EXPECT_FALSE(list.HasCurrent());
    EXPECT_EQ(list.GetPos(b), 2);
    EXPECT_EQ(list.Current(), b);
    Item absent(0);
    EXPECT_EQ(list.GetPos(&absent), 0);
    EXPECT_FALSE(list.HasCurrent());
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(IndexedListTest, CursorMovesAndInsertBeforeCurrent) {
    Add(1);
    Add(3);
    ASSERT_TRUE(list.First());
    ASSERT_TRUE(list.Next());
    auto* two = new Item(2, &deleted);
    list.Insert(two);
    EXPECT_EQ(list.Current(), two);
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3}));

    list.SetCurrentNode(nullptr);
    list.Insert(new Item(4, &deleted));   // no current node: at the tail
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(list.Last());
    EXPECT_FALSE(list.Next());
    EXPECT_FALSE(list.Next());            // from null it stays null
    EXPECT_FALSE(list.Prev());
}

TEST_F(IndexedListTest, RemoveCurrentKeepsElementAndMovesOn) {
    Item* a = Add(1);
    Item* b = Add(2);
    list.First();
    EXPECT_EQ(list.RemoveCurrent(), a);
    EXPECT_EQ(list.Current(), b);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(list.RemoveCurrent(), b);   // the tail: no node current afterwards
    EXPECT_FALSE(list.HasCurrent());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Seek(a));
    delete a;
    delete b;
}

TEST_F(IndexedListTest, SeekFindsByPointerAndDeleteCurrentDeletes) {
    Add(1);
    Item* b = Add(2);
    Add(3);
    list.First();
    ASSERT_TRUE(list.Seek(b));
    EXPECT_EQ(list.Current(), b);
    list.DeleteCurrent();
    EXPECT_EQ(deleted, std::vector<int>{2});
    EXPECT_EQ(static_cast<Item*>(list.Current())->key, 3);
    Item absent(9);
    EXPECT_FALSE(list.Seek(&absent));
    EXPECT_FALSE(list.HasCurrent());
}

TEST_F(IndexedListTest, NodeMapUsesFullPointerWidth) {
    // Two addresses that agree in their low 32 bits must stay two entries.
    if (sizeof(uintptr_t) < 8) GTEST_SKIP();
    Item* a = Add(1);
    uintptr_t fake = reinterpret_cast<uintptr_t>(a) ^ (uintptr_t{1} << 40);
    auto* alias = reinterpret_cast<Object*>(fake);   // never dereferenced
    list.Append(alias);
    EXPECT_TRUE(list.Seek(alias));
    EXPECT_EQ(list.Current(), alias);
    EXPECT_TRUE(list.Seek(a));
    EXPECT_EQ(list.Current(), a);
    list.Seek(alias);
    list.RemoveCurrent();
    EXPECT_TRUE(list.Seek(a));
}

TEST_F(IndexedListTest, ForEachMayDeleteEveryElementItIsGiven) {
    for (int k = 1; k <= 5; ++k) Add(k);
    int calls = 0;
    int32_t result = list.ForEach(
        [](Item* item, IndexedList* l, int* count) {
            ++*count;
            l->Seek(item);
            l->DeleteCurrent();
            return 0;
        },
        &list, &calls);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(IndexedListTest, ForEachStopsAtFirstNonZeroAndSkipsNull) {
    Add(1);
    list.Append(nullptr);
    Item* three = Add(3);
    Add(4);
    std::vector<int> seen;
    int32_t result = list.FirstThat([&](Item* item) {
        seen.push_back(item->key);
        return item->key == 3 ? 7 : 0;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.Current(), three);

    // A plain function with a typed element and an argument.
    auto above = +[](Item* item, int* limit) -> int32_t { return item->key > *limit ? item->key : 0; };
    int limit = 3;
    EXPECT_EQ(list.ForEachV(above, &limit), 4);

    // An iterator stops at the null element.
    EXPECT_EQ(Keys(list), std::vector<int>{1});
}

TEST_F(IndexedListTest, IteratorAllowsDeletingTheCurrentElement) {
    for (int k = 1; k <= 6; ++k) Add(k);
    std::vector<int> visited;
    for (IndexedListIter it(list); it.IsValid(); it.Next()) {
        auto* item = static_cast<Item*>(it.Current());
        visited.push_back(item->key);
        EXPECT_EQ(list.Current(), item);
        if (item->key % 2 == 0) list.DeleteCurrent();
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(deleted, (std::vector<int>{2, 4, 6}));
}

TEST_F(IndexedListTest, InsertSortedGoesAfterEquals) {
    Add(1);
    Item* firstTwo = Add(2);
    Item* secondTwo = Add(2);
    Add(3);
    auto* newTwo = new Item(2, &deleted);
    EXPECT_EQ(list.InsertSorted(newTwo, CompareKeys), 0);
    EXPECT_EQ(list.Current(), newTwo);
    EXPECT_EQ(list.GetPos(firstTwo), 2);
    EXPECT_EQ(list.GetPos(secondTwo), 3);
    EXPECT_EQ(list.GetPos(newTwo), 4);

    EXPECT_EQ(list.InsertSorted(new Item(9, &deleted), CompareKeys), 1);   // at the tail
    EXPECT_EQ(list.InsertSorted(new Item(0, &deleted), nullptr), 1);       // no compare: appended
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 2, 2, 3, 9, 0}));

    // Extra arguments reach the compare function.
    auto descending = +[](Item* a, Item* b, int sign) -> int32_t { return sign * (a->key - b->key); };
    IndexedList down;
    for (int k : {2, 5, 1}) down.InsertSorted(new Item(k), descending, -1);
    EXPECT_EQ(Keys(down), (std::vector<int>{5, 2, 1}));
}

TEST_F(IndexedListTest, SortLeavesCursorOnLastElement) {
    for (int k : {5, 3, 9, 1, 7}) Add(k);
    list.First();
    list.Sort(CompareKeys);
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 3, 5, 7, 9}));
    list.Sort(CompareKeys);   // Keys() moved the cursor; sort again and look right away
    ASSERT_TRUE(list.HasCurrent());
    EXPECT_EQ(static_cast<Item*>(list.Current())->key, 9);
    // The node map was rebuilt with the new nodes.
    Item* three = static_cast<Item*>(list.GetObject(2));
    list.Last();
    ASSERT_TRUE(list.Seek(three));
    EXPECT_EQ(list.Current(), three);
    EXPECT_TRUE(deleted.empty());
}

TEST_F(IndexedListTest, SortOrdersLargerListsWithExtraArguments) {
    // 100 elements: gaps 45, 20, 9, 4 and 1.
    for (int i = 0; i < 100; ++i) Add((i * 37) % 100);
    int calls = 0;
    list.Sort([](Item* a, Item* b, int* n) { ++*n; return a->key - b->key; }, &calls);
    std::vector<int> keys = Keys(list);
    ASSERT_EQ(keys.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(keys[static_cast<size_t>(i)], i);
    EXPECT_GT(calls, 0);
}

TEST_F(IndexedListTest, OwnershipOnDestructionCopyAndAssignment) {
    std::vector<int> log;
    {
        IndexedList owner;
        owner.Append(new Item(1, &log));
        owner.Append(new Item(2, &log));
        {
            IndexedList copy(owner);   // shares
            EXPECT_EQ(copy.Count(), 2);
            copy.Clear();
        }
        EXPECT_TRUE(log.empty());
        IndexedList other;
        other.Append(new Item(3, &log));
        IndexedList shared(other);
        other = owner;   // deletes 3, then shares 1 and 2
        EXPECT_EQ(log, std::vector<int>{3});
        shared.Clear();
        other.Clear();
    }
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2}));

    std::vector<int> all;
    {
        IndexedList l;
        for (int k = 1; k <= 3; ++k) l.Append(new Item(k, &all));
        l.DeleteAll();
        EXPECT_EQ(l.Count(), 0);
        l.Append(new Item(4, &all));
    }
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(IndexedListTest, ElementDestructorMayRemoveOtherElements) {
    // An element whose destructor takes a partner out of the same list.
    struct Pair : Object {
        IndexedList* list = nullptr;
        Object* partner = nullptr;
        std::vector<int>* log = nullptr;
        int key = 0;
        ~Pair() override {
            log->push_back(key);
            if (partner && list->Seek(partner)) list->RemoveCurrent();
        }
    };
    std::vector<int> log;
    auto* l = new IndexedList;
    auto* a = new Pair;
    auto* b = new Pair;
    a->list = b->list = l;
    a->log = b->log = &log;
    a->key = 1;
    b->key = 2;
    a->partner = b;
    l->Append(a);
    l->Append(b);
    delete l;   // a's destructor unlinks b; b is then no longer the list's
    EXPECT_EQ(log, std::vector<int>{1});
    delete b;
}
