/*
 * Checks who deletes the elements, in which order they are kept, and where the current position
 * lands for a set of pointer containers and a string dictionary. The linked list tests use
 * elements that log their own destruction, so a vector of keys shows both the order and the number
 * of deletions. The tree tests set the key and compare functions before the first insert, and the
 * items stay owned by the test. The list walks depend on the current position left by the previous
 * call, so the order of the calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/keyed_tree.h"
#include "foundation/linked_list.h"
#include "foundation/ptr_list.h"
#include "foundation/ptr_stack.h"
#include "foundation/string_dictionary.h"

namespace {

// Writes its key to a log when destroyed. The log is only pointed to, so it has to be declared
// before the elements and outlive them.
struct Tracked {
    Tracked(int k, std::vector<int>* log) : key(k), deleted(log) {}
    ~Tracked() { deleted->push_back(key); }
    int key;
    std::vector<int>* deleted;
};

}  // namespace

TEST(LinkedListTest, OwnedElementsAreDeletedFromTheEnd) {
    std::vector<int> log;
    Tracked notOwned(5, &log);
    {
        LinkedList<Tracked> list;
        for (int k = 1; k <= 3; ++k) list.Append(new Tracked(k, &log), true);
        EXPECT_EQ(list.Count(), 3);
        list.Clear();
        EXPECT_EQ(log, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.First(), nullptr);
        list.Append(new Tracked(4, &log), true);
        // Ownership is kept per element: when the list goes out of scope it deletes 4 and leaves
        // the local object 5 alone.
        list.Append(&notOwned, false);
    }
    EXPECT_EQ(log, (std::vector<int>{3, 2, 1, 4}));   // 5 was not owned
}

TEST(LinkedListTest, RemoveAndRemoveAllKeepTheElements) {
    std::vector<int> log;
    Tracked a(1, &log), b(2, &log), c(3, &log);
    LinkedList<Tracked> list;
    list.Append(&a, false);
    list.Append(&b, false);
    list.Append(&c, false);
    EXPECT_NE(list.Remove(&b), 0);
    EXPECT_EQ(list.Current(), &c);   // the following node becomes current
    EXPECT_EQ(list.Count(), 2);
    Tracked absent(9, &log);
    EXPECT_EQ(list.Remove(&absent), 0);
    // A failed Remove also loses the current position, so the walk below starts again with First.
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.Next(), &c);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);   // stays null
    EXPECT_EQ(list.Last(), &c);
    EXPECT_EQ(list.Prev(), &a);
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    // Read while a, b and c are still alive; their own destructors add to the log only at the end
    // of the test.
    EXPECT_TRUE(log.empty());
}

TEST(LinkedListTest, RemoveCurrentDeletesOwnedAndMovesOn) {
    std::vector<int> log;
    LinkedList<Tracked> list;
    list.Append(new Tracked(1, &log), true);
    auto* kept = new Tracked(2, &log);
    list.Append(kept, true);
    list.Append(new Tracked(3, &log), true);
    // Find also makes the found node current, and DetachCurrent works on that node.
    ASSERT_EQ(list.Find(kept), 1);
    // Takes the node out without deleting the element, even though it was appended as owned. From
    // here on the test owns it and deletes it at the end.
    list.DetachCurrent();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list.Current()->key, 3);
    list.First();
    list.RemoveCurrent();
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_EQ(list.Current()->key, 3);
    list.RemoveCurrent();   // nothing follows
    EXPECT_EQ(list.Current(), nullptr);
    list.RemoveCurrent();   // no current node: nothing happens
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    delete kept;
}

TEST(LinkedListTest, ElementMayTakeItselfOutWhileBeingCleared) {
    // The application's object bases leave its list in their destructors.
    struct SelfRemoving {
        LinkedList<SelfRemoving>* list;
        std::vector<int>* log;
        int key;
        ~SelfRemoving() {
            // Runs in the middle of RemoveCurrent or Clear, so the list is entered again while it
            // is deleting this very element. Each key must still reach the log exactly once.
            list->Remove(this);
            log->push_back(key);
        }
    };
    std::vector<int> log;
    LinkedList<SelfRemoving> list;
    for (int k = 1; k <= 3; ++k) list.Append(new SelfRemoving{&list, &log, k}, true);
    list.First();
    list.RemoveCurrent();
    EXPECT_EQ(list.Current()->key, 2);
    list.Clear();
    // RemoveCurrent deleted 1 first; Clear then went from the end, 3 before 2.
    EXPECT_EQ(log, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list.Count(), 0);
}

namespace {
// The item is its own key here, so items and search keys are both plain C strings.
const void* KeyOfText(const void* item) { return item; }
int CompareText(const void* a, const void* b) {
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}
}  // namespace

TEST(KeyedTreeTest, InsertFindAndRemoveKeepTheOrder) {
    char a[] = "a", b[] = "b", c[] = "c";
    KeyedTree tree;
    tree.SetKeyOf(KeyOfText);
    tree.SetCompare(CompareText);
    EXPECT_EQ(tree.Find("a"), nullptr);
    tree.Insert(b);
    tree.Insert(a);
    tree.Insert(c);
    EXPECT_EQ(tree.Find("a"), a);
    EXPECT_EQ(tree.Find("b"), b);
    EXPECT_EQ(tree.Find("c"), c);
    void* found = nullptr;
    EXPECT_FALSE(tree.Find("d", found));
    EXPECT_EQ(found, nullptr);

    // The root b has the children a and c. Its left child a moves up into its place and c becomes
    // the right child of a.
    tree.Remove(b);
    EXPECT_EQ(tree.RootItem(), a);
    EXPECT_EQ(tree.RightItem(a), c);
    EXPECT_EQ(tree.LeftItem(a), nullptr);
    EXPECT_EQ(tree.Find("b"), nullptr);
    tree.Remove("zz");   // absent: nothing changes
    EXPECT_EQ(tree.Find("c"), c);
}

TEST(KeyedTreeTest, RemovedNodesRightSubtreeHangsAtRightEndOfLeft) {
    // d(b(a, c), f(e, g)); removing d puts b in its place and f right of c.
    std::vector<std::string> keys = {"d", "b", "f", "a", "c", "e", "g"};
    KeyedTree tree;
    tree.SetKeyOf([](const void* item) -> const void* { return static_cast<const std::string*>(item)->c_str(); });
    tree.SetCompare(CompareText);
    // The tree holds the addresses of the vector's strings, so the vector must not grow or be
    // reordered after this.
    for (auto& k : keys) tree.Insert(&k);
    tree.Remove(&keys[0]);
    EXPECT_EQ(tree.RootItem(), &keys[1]);
    // c is the largest key below b, so hanging f to its right keeps the order a, b, c, e, f, g.
    EXPECT_EQ(tree.RightItem(&keys[4]), &keys[2]);   // c -> f
    for (size_t i = 1; i < keys.size(); ++i) EXPECT_EQ(tree.Find(keys[i].c_str()), &keys[i]) << keys[i];
}

TEST(KeyedTreeTest, EqualKeysGoLeftAndClearFreesADeepTree) {
    char first[] = "k", second[] = "k";
    KeyedTree tree;
    tree.SetKeyOf(KeyOfText);
    tree.SetCompare(CompareText);
    tree.Insert(first);
    tree.Insert(second);
    EXPECT_EQ(tree.Find("k"), first);          // the one met first on the path
    EXPECT_EQ(tree.LeftItem(first), second);

    // A degenerate tree (inserted in order) is cleared without recursion.
    std::vector<std::string> many;
    // All keys have six digits, 100000 to 119999, so text order equals number order and each
    // insert goes to the right. The result is a chain 20000 nodes deep. The vector is filled
    // completely before any address is taken.
    for (int i = 0; i < 20000; ++i) many.push_back(std::to_string(100000 + i));
    KeyedTree chain;
    chain.SetKeyOf([](const void* item) -> const void* { return static_cast<const std::string*>(item)->c_str(); });
    chain.SetCompare(CompareText);
    for (auto& s : many) chain.Insert(&s);
    EXPECT_EQ(chain.Find("119999"), &many.back());
    chain.Clear();
    EXPECT_TRUE(chain.IsEmpty());
}

TEST(StringDictionaryTest, AddLookupAndValueList) {
    StringDictionary dict;
    EXPECT_TRUE(dict.Add("alpha", 7));
    EXPECT_FALSE(dict.Add("alpha", 8));
    EXPECT_TRUE(dict.Add("Alpha", 9));    // keys are case-sensitive
    EXPECT_TRUE(dict.Add("zero", 0));
    EXPECT_TRUE(dict.Add("again", 7));    // the value list may hold a value twice
    EXPECT_EQ(dict.Lookup("alpha"), 7);
    EXPECT_EQ(dict.Lookup("Alpha"), 9);
    EXPECT_EQ(dict.Lookup("zero"), 0);
    // A missing key gives 0, the same as the stored value of "zero"; only Contains tells the two
    // apart.
    EXPECT_EQ(dict.Lookup("never"), 0);
    EXPECT_TRUE(dict.Contains("zero"));
    EXPECT_FALSE(dict.Contains("never"));
    EXPECT_EQ(dict.Count(), 4);
    std::vector<intptr_t> values;
    dict.First();
    // The stored 0 comes back as a null pointer, so a null cannot end the walk; the result of Next
    // does. The do loop needs at least one entry.
    do values.push_back(reinterpret_cast<intptr_t>(dict.Current()));
    while (dict.Next());
    EXPECT_EQ(values, (std::vector<intptr_t>{7, 9, 0, 7}));
}

TEST(PtrStackTest, PushPopAndEmpty) {
    PtrStack stack;
    void* p = &stack;
    bool empty = false;
    // The return value is a status, 0 here, and the answer comes through the reference. Pop on an
    // empty stack also returns 0 and signals the empty case by setting the pointer to null.
    EXPECT_EQ(stack.IsEmpty(empty), 0);
    EXPECT_TRUE(empty);
    EXPECT_EQ(stack.Pop(p), 0);
    EXPECT_EQ(p, nullptr);
    int a, b;
    EXPECT_EQ(stack.Push(&a), 0);
    EXPECT_EQ(stack.Push(&b), 0);
    stack.IsEmpty(empty);
    EXPECT_FALSE(empty);
    stack.Pop(p);
    EXPECT_EQ(p, &b);
    stack.Pop(p);
    EXPECT_EQ(p, &a);
    stack.Push(&a);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(PtrListTest, InsertWalkAndRemoveWithoutDeleting) {
    int a, b, c, d;
    PtrList list;
    list.Insert(&a);
    list.Append(&c);
    // Goes in before index 1, between a and c.
    list.Insert(&b, 1);
    list.Insert(&d, CONTAINER_APPEND);
    EXPECT_EQ(list.Count(), 4u);
    std::vector<void*> walked;
    for (void* p = list.First(); p; p = list.Next()) walked.push_back(p);
    EXPECT_EQ(walked, (std::vector<void*>{&a, &b, &c, &d}));
    EXPECT_EQ(list.Last(), &d);
    EXPECT_EQ(list.GetObject(2), &c);
    EXPECT_EQ(list.Remove(0), &a);
    // After Remove(0) the list is b, c, d, so First and Next stop at c.
    list.First();
    list.Next();
    EXPECT_EQ(list.RemoveCurrent(), &c);
    EXPECT_EQ(list.Count(), 2u);
    // The elements are local variables, so the list may only forget them, never delete them.
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.First(), nullptr);
}

// Copies would look like independent lists while holding the same pointers.
static_assert(!std::is_copy_constructible_v<PtrList> && !std::is_copy_assignable_v<PtrList>);
