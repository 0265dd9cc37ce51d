#include "platform/tools/link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Button {
    int id = 0;
};

class Base {
public:
    virtual ~Base() = default;
    long OnBase(void* arg) { lastBase = arg; return 7; }
    virtual long OnVirtual(void*) { return 1; }
    void* lastBase = nullptr;
};

class Dialog : public Base {
public:
    long OnClick(Button* b) { clicked = b->id; return b->id * 10; }
    long OnOther(Button*) { return -1; }
    long OnConst(const Button* b) const { return b->id + 100; }
    long OnVirtual(void*) override { return 2; }
    int clicked = 0;
};

TEST(LinkTest, MemberLinksCallWithTypedArgument) {
    Dialog d;
    Button b{5};
    const Link link(&d, &Dialog::OnClick);
    EXPECT_TRUE(link.IsSet());
    EXPECT_EQ(link.Call(&b), 50);
    EXPECT_EQ(d.clicked, 5);
    EXPECT_EQ(Link(&d, &Dialog::OnConst).Call(&b), 105);
    EXPECT_EQ(link.GetInstance(), &d);
}

TEST(LinkTest, BaseMembersAndVirtualDispatch) {
    Dialog d;
    int x = 0;
    EXPECT_EQ(Link(&d, &Base::OnBase).Call(&x), 7);
    EXPECT_EQ(d.lastBase, &x);
    EXPECT_EQ(Link(&d, &Base::OnVirtual).Call(nullptr), 2);   // the override runs
}

TEST(LinkTest, EmptyLinks) {
    Link empty;
    EXPECT_FALSE(empty.IsSet());
    EXPECT_FALSE(static_cast<bool>(empty));
    EXPECT_EQ(empty.Call(nullptr), 0);
    EXPECT_EQ(empty, Link(nullptr));
    Dialog* none = nullptr;
    EXPECT_FALSE(Link(none, &Dialog::OnClick).IsSet());
    long (*noFunction)(void*) = nullptr;
    EXPECT_FALSE(Link(noFunction).IsSet());

    Dialog d;
    Link l(&d, &Dialog::OnClick);
    l.Clear();
    EXPECT_FALSE(l.IsSet());
}

TEST(LinkTest, EqualityOfMemberLinks) {
    Dialog a, b;
    EXPECT_EQ(Link(&a, &Dialog::OnClick), Link(&a, &Dialog::OnClick));   // made twice
    EXPECT_NE(Link(&a, &Dialog::OnClick), Link(&b, &Dialog::OnClick));
    EXPECT_NE(Link(&a, &Dialog::OnClick), Link(&a, &Dialog::OnOther));
    EXPECT_NE(Link(&a, &Base::OnBase), Link(&a, &Base::OnVirtual));
    EXPECT_NE(Link(&a, &Dialog::OnClick), Link());
}

TEST(LinkTest, CallablesEqualOnlyTheirCopies) {
    int calls = 0;
    const Link l1([&calls](void*) -> long { return ++calls; });
    const Link l2([&calls](void*) -> long { return ++calls; });
    const Link copy = l1;
    EXPECT_EQ(copy, l1);
    EXPECT_NE(l1, l2);
    EXPECT_EQ(copy.Call(nullptr), 1);
    EXPECT_EQ(l1(nullptr), 2);
}

// A stack of handlers as accelerators and menus keep them: pop removes the equal link.
TEST(LinkTest, PushPopHandlerList) {
    Dialog a, b;
    std::vector<Link> stack;
    stack.push_back(Link(&a, &Dialog::OnClick));
    stack.push_back(Link(&b, &Dialog::OnClick));
    const auto it = std::find(stack.begin(), stack.end(), Link(&a, &Dialog::OnClick));
    ASSERT_NE(it, stack.end());
    stack.erase(it);
    ASSERT_EQ(stack.size(), 1u);
    Button btn{3};
    stack.back().Call(&btn);
    EXPECT_EQ(b.clicked, 3);
    EXPECT_EQ(a.clicked, 0);
}

}  // namespace
