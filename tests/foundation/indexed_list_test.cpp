/*
 * Checks the owning and non-owning pointer lists: who deletes the elements, the cursor each list
 * carries, lookup by address, sorting, and walks whose body changes the list. Seek, GetObject and
 * GetPos answer a question and move the cursor too, while Contains and Items leave it alone, so
 * the order of calls in a test matters. Elements log their key when deleted, which shows what was
 * deleted and in which order; such a log must outlive the list that owns the elements. The walk
 * tests run one table of changes through three ways of walking.
 */
#include "foundation/indexed_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// An element that records its deletion.
struct Item : Object {
    Item(int k, std::vector<int>* log = nullptr) : key(k), deleted(log) {}
    // Without a log the deletion goes unrecorded, which suits elements on the stack. With one, the
    // vector must still be alive here.
    ~Item() override {
        if (deleted) deleted->push_back(key);
    }
    int key;
    std::vector<int>* deleted;
};

// Negative, zero or positive as a sorts before, with or after b. The plain difference is enough
// because the test keys are small.
int32_t CompareKeys(Item* a, Item* b) { return a->key - b->key; }

// Walks with IndexedListIter, which moves the list's own cursor and stops at a null element. Tests
// that care about the cursor must look at it before calling this, or use ItemKeys.
std::vector<int> Keys(IndexedList& list) {
    std::vector<int> keys;
    for (IndexedListIter it(list); it.IsValid(); it.Next()) keys.push_back(static_cast<Item*>(it.Current())->key);
    return keys;
}

// Fixture with an owning list and the log of its deletions.
class IndexedListTest : public ::testing::Test {
protected:
    // The list owns the new element, and the returned pointer is for comparing and seeking; it
    // dangles once the list has deleted the element.
    Item* Add(int key) {
        auto* item = new Item(key, &deleted);
        list.Append(item);
        return item;
    }
    // Declared before the list so that it is destroyed after it: the list's destructor deletes the
    // remaining elements, and each of them still writes here.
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
    // The callback would return 1, so the result 0 also shows that it was not called.
    EXPECT_EQ(list.ForEach([&](Object*) { ++calls; return 1; }), 0);
    EXPECT_EQ(calls, 0);
    list.Sort(CompareKeys);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.RemoveCurrent(), nullptr);
    // Has no result to check; on an empty list the call must simply do nothing.
    list.DeleteCurrent();
}

TEST_F(IndexedListTest, PositionsCountFromOne) {
    Item* a = Add(10);
    Item* b = Add(20);
    Item* c = Add(30);
    // Positions below 1 are treated as 1, so 0 and -5 both give the first element.
    EXPECT_EQ(list.GetObject(0), a);
    EXPECT_EQ(list.GetObject(-5), a);
    EXPECT_EQ(list.GetObject(1), a);
    // GetObject leaves the cursor on the element it returns. A position past the end, as with 4
    // below, returns null and leaves no node current.
    EXPECT_EQ(list.GetObject(3), c);
    EXPECT_EQ(list.Current(), c);
    EXPECT_EQ(list.GetObject(4), nullptr);
    EXPECT_FALSE(list.HasCurrent());
    // GetPos moves the cursor as well: to the element when found, and to no node when it answers
    // 0.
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
    // The new element goes in front of the current one, 3, and becomes current itself.
    list.Insert(two);
    EXPECT_EQ(list.Current(), two);
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3}));

    list.SetCurrentNode(nullptr);
    list.Insert(new Item(4, &deleted));   // no current node: at the tail
    EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(list.Last());
    EXPECT_FALSE(list.Next());
    EXPECT_FALSE(list.Next());            // from null it stays null
    // Once the cursor has run off the end, Prev does not bring it back to the tail; only a call
    // such as Last or First gives it a node again.
    EXPECT_FALSE(list.Prev());
}

TEST_F(IndexedListTest, RemoveCurrentKeepsElementAndMovesOn) {
    Item* a = Add(1);
    Item* b = Add(2);
    list.First();
    // Removing hands the element back to the caller and makes the following node current, so
    // repeated calls empty the list from the front.
    EXPECT_EQ(list.RemoveCurrent(), a);
    EXPECT_EQ(list.Current(), b);
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(list.RemoveCurrent(), b);   // the tail: no node current afterwards
    EXPECT_FALSE(list.HasCurrent());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Seek(a));
    // The list no longer owns these two, so the test has to delete them.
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
    // Only the element sought is deleted, and the cursor moves on to the one after it. A failed
    // Seek, by contrast, leaves no current node.
    EXPECT_EQ(deleted, std::vector<int>{2});
    EXPECT_EQ(static_cast<Item*>(list.Current())->key, 3);
    Item absent(9);
    EXPECT_FALSE(list.Seek(&absent));
    EXPECT_FALSE(list.HasCurrent());
}

TEST_F(IndexedListTest, NodeMapUsesFullPointerWidth) {
    // Two addresses that agree in their low 32 bits must stay two entries,
    // in a long list (found through its map) as in a short one.
    if (sizeof(uintptr_t) < 8) GTEST_SKIP();
    // Makes the list long enough to be searched through its map rather than node by node.
    for (int k = 0; k < 20; ++k) Add(100 + k);
    Item* a = Add(1);
    // Flipping bit 40 leaves the low 32 bits equal, so a key cut to 32 bits would confuse the two
    // addresses.
    uintptr_t fake = reinterpret_cast<uintptr_t>(a) ^ (uintptr_t{1} << 40);
    auto* alias = reinterpret_cast<Object*>(fake);   // never dereferenced
    list.Append(alias);
    EXPECT_TRUE(list.Seek(alias));
    EXPECT_EQ(list.Current(), alias);
    EXPECT_TRUE(list.Seek(a));
    EXPECT_EQ(list.Current(), a);
    // The false address must leave the list before the fixture is destroyed, because the owning
    // list would otherwise try to delete it.
    list.Seek(alias);
    list.RemoveCurrent();
    EXPECT_TRUE(list.Seek(a));
}

TEST(IndexedListLookup, EveryElementIsFoundWhateverTheLengthAndOneListedTwiceStaysFound) {
    // Lengths around the one from which a list maps its elements.
    for (int length : {1, 3, 8, 9, 10, 40}) {
        SCOPED_TRACE(length);
        std::vector<Item> items;
        // The list stores the addresses of these elements, so the vector must not reallocate while
        // it grows.
        items.reserve(static_cast<size_t>(length));
        for (int k = 0; k < length; ++k) items.emplace_back(k);
        // The elements belong to the vector, hence a list that does not delete them.
        IndexedRefList list;
        for (Item& item : items) list.Append(&item);
        Item* twice = &items[static_cast<size_t>(length / 2)];
        // The element now has two nodes and the list length + 1 entries. The map has to go on
        // finding it after one of the two is removed.
        list.Append(twice);
        for (Item& item : items) ASSERT_TRUE(list.Contains(&item));
        Item absent(-1);
        EXPECT_FALSE(list.Contains(&absent));

        // Taking out one of its two nodes leaves the element listed.
        ASSERT_TRUE(list.Remove(twice));
        EXPECT_TRUE(list.Contains(twice));
        EXPECT_EQ(list.Count(), length);
        ASSERT_TRUE(list.Remove(twice));
        EXPECT_FALSE(list.Contains(twice));

        // Every other element leaves; the rest stay found, and the list
        // can be filled again after a Clear.
        for (size_t i = 0; i < items.size(); i += 2) list.Remove(&items[i]);
        for (size_t i = 0; i < items.size(); ++i) {
            // Both of its nodes are out, yet its index can be odd, as with 3 / 2 = 1, where the
            // check below would expect it to be listed.
            if (&items[i] == twice) continue;
            EXPECT_EQ(list.Contains(&items[i]), i % 2 == 1) << i;
        }
        list.Clear();
        for (Item& item : items) list.Append(&item);
        EXPECT_TRUE(list.Seek(&items.back()));
        EXPECT_EQ(list.Current(), &items.back());
        EXPECT_EQ(list.GetPos(&items.front()), 1);
    }
}

TEST_F(IndexedListTest, ForEachMayDeleteEveryElementItIsGiven) {
    for (int k = 1; k <= 5; ++k) Add(k);
    int calls = 0;
    // The arguments after the callback are passed on to each call. The callback deletes the
    // element it was given, so the walk cannot depend on that node to find the next one.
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
    // Stops at key 3 and returns the callback's own 7, with the cursor left on that element. The
    // null between 1 and 3 is passed over without a call.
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
        // The iterator keeps the list's cursor on its element, so DeleteCurrent removes exactly
        // that one. The list then moves the cursor on, yet the next step must not skip 3 or 5.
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
    // The result is 0 when the element lands before another one and 1 when it goes to the tail.
    // Equal keys keep their order of arrival, so the new 2 takes position 4, after both older
    // ones.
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
    // The sign -1 reverses the order: for 5 and 2 the compare gives -1 * (5 - 2) = -3, so 5 goes
    // ahead of 2.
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
    // Moves the cursor off the element first, so the Seek that follows has to find it again.
    list.Last();
    ASSERT_TRUE(list.Seek(three));
    EXPECT_EQ(list.Current(), three);
    // Sorting relinks the elements in new nodes but must not delete any of them.
    EXPECT_TRUE(deleted.empty());
}

TEST_F(IndexedListTest, SortOrdersLargerListsWithExtraArguments) {
    // 100 elements: gaps 45, 20, 9, 4 and 1.
    for (int i = 0; i < 100; ++i) Add((i * 37) % 100);
    int calls = 0;
    // The pointer after the compare function reaches every comparison, as with the extra arguments
    // of ForEach.
    list.Sort([](Item* a, Item* b, int* n) { ++*n; return a->key - b->key; }, &calls);
    std::vector<int> keys = Keys(list);
    ASSERT_EQ(keys.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(keys[static_cast<size_t>(i)], i);
    EXPECT_GT(calls, 0);
}

TEST_F(IndexedListTest, OwnershipOnDestructionReferencesAndMoves) {
    std::vector<int> log;
    {
        IndexedList owner;
        owner.Append(new Item(1, &log));
        owner.Append(new Item(2, &log));
        {
            IndexedRefList refs;   // shares, and says so
            // Copies the pointers, so both lists name the same elements while only the owner
            // deletes them. The log is still empty after this list is gone.
            refs.AppendRefs(owner);
            EXPECT_EQ(refs.Count(), 2);
        }
        EXPECT_TRUE(log.empty());
        IndexedList other;
        other.Append(new Item(3, &log));
        // The destination's own element must be deleted first, since nothing else refers to it.
        other = std::move(owner);   // deletes 3, then takes 1 and 2
        EXPECT_EQ(log, std::vector<int>{3});
        EXPECT_EQ(Keys(other), (std::vector<int>{1, 2}));
        EXPECT_EQ(owner.Count(), 0);

        // A list moved from is empty and usable; its map went with its nodes.
        auto* four = new Item(4, &log);
        owner.Append(four);
        IndexedList taken(std::move(owner));
        EXPECT_FALSE(owner.Seek(four));
        EXPECT_TRUE(taken.Seek(four));
        EXPECT_EQ(taken.Count(), 1);
    }
    // Locals are destroyed in reverse order of declaration: the list holding 4 goes first, then
    // the one holding 1 and 2, and the emptied owner adds nothing.
    EXPECT_EQ(log, (std::vector<int>{3, 4, 1, 2}));

    std::vector<int> all;
    {
        IndexedList l;
        for (int k = 1; k <= 3; ++k) l.Append(new Item(k, &all));
        // Deletes the elements but leaves the list usable; the 4 appended afterwards is deleted at
        // the end of the scope.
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
            // Runs while the list itself is being destroyed, so Seek and RemoveCurrent must still
            // work on the nodes not yet handled.
            if (partner && list->Seek(partner)) list->RemoveCurrent();
        }
    };
    std::vector<int> log;
    // Allocated with new so that the test chooses the moment of destruction while the second
    // element is still alive.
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
    // Its partner is null, so this destructor does not touch the list, which no longer exists.
    delete b;
}

// ---------------------------------------------------------------------------
// Ownership in the type, typed walks

namespace {

// A list cannot be copied: a copy would share the elements and both would
// delete them. Moving hands them over.
template <class L> constexpr bool kMoveOnly = !std::is_copy_constructible_v<L> && !std::is_copy_assignable_v<L> &&
                                             std::is_nothrow_move_constructible_v<L> &&
                                             std::is_nothrow_move_assignable_v<L>;
// The moves must also be noexcept, which lets standard containers move lists when they grow.
static_assert(kMoveOnly<IndexedList> && kMoveOnly<IndexedRefList>);
static_assert(kMoveOnly<OwningList<Item>> && kMoveOnly<RefList<Item>>);
// Neither kind of list passes for the other.
static_assert(!std::is_convertible_v<IndexedList*, IndexedRefList*>);
// Keeps an owning list from being passed where a non-owning one is expected, or the other way
// round, which would change who deletes the elements.
static_assert(!std::is_convertible_v<IndexedRefList*, IndexedList*>);
// A typed list takes and hands out its own type only.
static_assert(std::is_same_v<decltype(std::declval<OwningList<Item>&>().Current()), Item*>);
// A plain Object* is refused at compile time, as the typed list hands its elements out as Item*
// without a check.
static_assert(!std::is_invocable_v<decltype(&RefList<Item>::Append), RefList<Item>&, Object*>);
static_assert(std::ranges::input_range<IndexedListItems<Item>&>);

// Takes the base shared by owning and non-owning lists and needs only const access. Unlike Keys it
// leaves the cursor where it is and passes over null elements.
std::vector<int> ItemKeys(const IndexedListBase& list) {
    std::vector<int> keys;
    for (Item* item : list.Items<Item>()) keys.push_back(item->key);
    return keys;
}

// Returns the first match, or null when no element has the key, without moving the cursor.
Item* ByKey(const IndexedListBase& list, int key) {
    for (Item* item : list.Items<Item>())
        if (item->key == key) return item;
    return nullptr;
}

// The three ways to walk a list, each calling body(element) for every element.
using Body = std::function<void(Item*)>;
// Gives the different walks one signature, so the same table of cases can run through each of
// them; the name labels a failure.
struct WalkKind {
    const char* name;
    std::function<void(IndexedList&, const Body&)> walk;
};
const WalkKind kWalks[] = {
    {"Items", [](IndexedList& l, const Body& body) {
         for (Item* item : l.Items<Item>()) body(item);
     }},
    {"IndexedListIter", [](IndexedList& l, const Body& body) {
         for (IndexedListIter it(l); it.IsValid(); it.Next()) body(static_cast<Item*>(it.Current()));
     }},
    {"ForEach", [](IndexedList& l, const Body& body) { l.ForEach([&](Item* item) { body(item); }); }},
};

}  // namespace

TEST_F(IndexedListTest, TypedWalksLeaveTheCursorAlone) {
    for (int k = 1; k <= 3; ++k) Add(k);
    Item* two = ByKey(list, 2);
    list.Seek(two);
    std::vector<int> pairs;
    for (Item* a : list.Items<Item>()) {
        // Two walks over one list at the same time: each keeps its own place, so the pairs come
        // out complete although the body moves the cursor each time.
        for (Item* b : list.Items<Item>()) {
            pairs.push_back(10 * a->key + b->key);
            list.Last();   // moving the shared cursor does not steer a walk
        }
    }
    EXPECT_EQ(pairs, (std::vector<int>{11, 12, 13, 21, 22, 23, 31, 32, 33}));

    // The loops above left the cursor on the last element, so it is placed again before checking
    // that a walk does not move it.
    list.Seek(two);
    const IndexedList& view = list;
    EXPECT_EQ(ItemKeys(view), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.Current(), two);

    // Null elements are skipped (an IndexedListIter stops at one).
    list.Insert(nullptr);
    EXPECT_EQ(ItemKeys(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Keys(list), (std::vector<int>{1}));

    // The range serves the standard algorithms.
    auto items = list.Items<Item>();
    // Returns an iterator to the first element whose key exceeds 1, which is the one with key 2.
    auto found = std::ranges::find_if(items, [](Item* item) { return item->key > 1; });
    ASSERT_NE(found, items.end());
    EXPECT_EQ(*found, two);
}

TEST_F(IndexedListTest, WalkBodyMayRemoveOrDeleteElements) {
    // One change made in the middle of a walk over the keys 1 to 5, with the keys expected to be
    // visited, left in the list and deleted, the last in order of deletion.
    struct Case {
        const char* what;
        int at;                                          // the key handed when the body acts
        std::function<void(IndexedList&, Item*)> act;
        std::vector<int> visited;
        std::vector<int> left;
        std::vector<int> deleted;
    };
    // Looks the key up at the moment of the call and requires the deletion to succeed, so a wrong
    // table entry fails here.
    auto del = [](IndexedList& l, int key) { EXPECT_TRUE(l.Delete(ByKey(l, key))); };
    // Elements removed ahead of the walk are not visited, and removing the current or an earlier
    // one does not disturb it. Deleting 3, 4 and then 2 while on 2 continues at 5. DeleteAll and
    // Sort end the walk: after a sort on 2 nothing more is visited, though all five are still
    // listed.
    const Case cases[] = {
        {"delete the handed one", 3, [](IndexedList& l, Item* i) { EXPECT_TRUE(l.Delete(i)); },
         {1, 2, 3, 4, 5}, {1, 2, 4, 5}, {3}},
        {"remove the handed one, then delete it", 3, [](IndexedList& l, Item* i) { l.Remove(i); delete i; },
         {1, 2, 3, 4, 5}, {1, 2, 4, 5}, {3}},
        {"delete the next one", 2, [&](IndexedList& l, Item*) { del(l, 3); },
         {1, 2, 4, 5}, {1, 2, 4, 5}, {3}},
        {"delete the next two, then the handed one", 2,
         [&](IndexedList& l, Item* i) { del(l, 3); del(l, 4); EXPECT_TRUE(l.Delete(i)); },
         {1, 2, 5}, {1, 5}, {3, 4, 2}},
        {"delete the handed one, then the next", 2,
         [&](IndexedList& l, Item* i) { EXPECT_TRUE(l.Delete(i)); del(l, 3); },
         {1, 2, 4, 5}, {1, 4, 5}, {2, 3}},
        {"delete the one before", 3, [&](IndexedList& l, Item*) { del(l, 2); },
         {1, 2, 3, 4, 5}, {1, 3, 4, 5}, {2}},
        {"delete the last while on it", 5, [](IndexedList& l, Item* i) { l.Seek(i); l.DeleteCurrent(); },
         {1, 2, 3, 4, 5}, {1, 2, 3, 4}, {5}},
        {"delete everything", 2, [](IndexedList& l, Item*) { l.DeleteAll(); },
         {1, 2}, {}, {1, 2, 3, 4, 5}},
        {"sort", 2, [](IndexedList& l, Item*) { l.Sort([](Item* a, Item* b) { return b->key - a->key; }); },
         {1, 2}, {5, 4, 3, 2, 1}, {}},
    };
    for (const WalkKind& kind : kWalks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            std::vector<int> log;
            IndexedList l;
            for (int k = 1; k <= 5; ++k) l.Append(new Item(k, &log));
            std::vector<int> visited;
            kind.walk(l, [&](Item* item) {
                // The key is recorded before the action, which may delete the element.
                visited.push_back(item->key);
                if (item->key == c.at) c.act(l, item);
            });
            EXPECT_EQ(visited, c.visited);
            EXPECT_EQ(ItemKeys(l), c.left);
            EXPECT_EQ(l.Count(), static_cast<int32_t>(c.left.size()));
            // Compared while the list is still alive, since its destruction at the end of the pass
            // logs the remaining elements too.
            EXPECT_EQ(log, c.deleted);
        }
    }
}

TEST_F(IndexedListTest, WalkEndsWhenTheBodyDestroysOrMovesTheList) {
    for (const WalkKind& kind : kWalks) {
        SCOPED_TRACE(kind.name);
        std::vector<int> log;
        // Allocated with new because the body deletes it in the middle of the walk. The walk must
        // then end without reading the list or its nodes again.
        auto* doomed = new IndexedList;
        for (int k = 1; k <= 3; ++k) doomed->Append(new Item(k, &log));
        std::vector<int> visited;
        kind.walk(*doomed, [&](Item* item) {
            visited.push_back(item->key);
            if (item->key == 2) delete doomed;
        });
        EXPECT_EQ(visited, (std::vector<int>{1, 2}));
        // Destroying the list deletes the element being visited and also 3, which the walk had not
        // reached.
        EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));

        IndexedList moving, target;
        for (int k = 1; k <= 3; ++k) moving.Append(new Item(k));
        visited.clear();
        kind.walk(moving, [&](Item* item) {
            visited.push_back(item->key);
            // All three elements are still alive but now belong to the target, and the walk must
            // not follow them there.
            if (item->key == 2) target = std::move(moving);
        });
        EXPECT_EQ(visited, (std::vector<int>{1, 2}));
        EXPECT_EQ(ItemKeys(target), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(moving.Count(), 0);
    }
}

TEST_F(IndexedListTest, RemoveAndContainsLeaveTheCursorAlone) {
    for (int k = 1; k <= 4; ++k) Add(k);
    Item* one = ByKey(list, 1);
    Item* two = ByKey(list, 2);
    Item* three = ByKey(list, 3);
    list.Seek(two);
    EXPECT_TRUE(list.Contains(three));
    // The cursor is on 2, so removing 3 elsewhere leaves it in place. A second removal, or one of
    // null, answers false.
    EXPECT_TRUE(list.Remove(three));
    EXPECT_EQ(list.Current(), two);
    EXPECT_FALSE(list.Contains(three));
    EXPECT_FALSE(list.Remove(three));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_TRUE(deleted.empty());
    delete three;
    // The deletion just above was made by the test itself, so it is cleared from the log to leave
    // only the later ones, 2 and then 1.
    deleted.clear();

    EXPECT_TRUE(list.Remove(two));   // the cursor stood on it: the next one is current
    EXPECT_EQ(static_cast<Item*>(list.Current())->key, 4);
    delete two;
    list.SetCurrentNode(nullptr);
    // Delete both unlinks the element and destroys it, whereas Remove leaves it to the caller.
    EXPECT_TRUE(list.Delete(one));   // no cursor before, none after
    EXPECT_FALSE(list.HasCurrent());
    Item absent(9);
    EXPECT_FALSE(list.Delete(&absent));
    EXPECT_EQ(deleted, (std::vector<int>{2, 1}));
    EXPECT_EQ(ItemKeys(list), std::vector<int>{4});
}

TEST_F(IndexedListTest, NonOwningListsNeverDeleteTheirElements) {
    std::vector<int> log;
    {
        OwningList<Item> owner;
        for (int k = 1; k <= 3; ++k) owner.Append(new Item(k, &log));
        {
            IndexedRefList refs;
            // Refers to the owner's elements from a second list; the typed list below does the
            // same through Items.
            refs.AppendRefs(owner);
            RefList<Item> typed;
            for (Item* item : owner.Items()) typed.Append(item);
            EXPECT_EQ(typed.GetObject(2)->key, 2);
            // Empties the list by dropping its nodes; the elements remain alive with the owner.
            typed.Clear();
            EXPECT_EQ(ItemKeys(refs), (std::vector<int>{1, 2, 3}));
            // Appending a list to itself must stop at the 3 elements present at the start, giving
            // 6, not chase the ones it is adding.
            refs.AppendRefs(refs);   // once over, not without end
            EXPECT_EQ(ItemKeys(refs), (std::vector<int>{1, 2, 3, 1, 2, 3}));
            // Gives this list an element again, so its destruction is tested with something in it.
            typed.Append(owner.GetObject(1));
            IndexedRefList moved(std::move(refs));   // the destination does not own either
            EXPECT_EQ(moved.Count(), 6);
        }
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(owner.Count(), 3);

        owner.First();
        // The typed list returns an Item* without a cast, and the element now belongs to the test,
        // which deletes it below.
        Item* first = owner.RemoveCurrent();
        EXPECT_EQ(first->key, 1);
        EXPECT_EQ(owner.Current()->key, 2);
        delete first;
    }
    // The test deleted 1 itself and the owner deleted 2 and 3 at the end of the scope; a key
    // logged twice would mean that two places had deleted it.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));   // the owner deleted each once
}
