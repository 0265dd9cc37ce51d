// The symbol query as the editors reach it: the object base's handler with a
// word, through the maker the class windows install.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classwin/classwin_install.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "tests/classwin/classwin_fixture.h"

namespace {

class SymbolQueryLinkTest : public classwintest::ClassWinTest {
protected:
    SymbolQueryLinkTest() {
        shape = AddClass("Shape");
        AddMethod(shape, "area", "double");
        AddMethod(shape, "perimeter", "double");
    }
    void Ask(const char* text) {
        String word(text);
        base->QuerySymbolLink().Call(&word);
    }
    ModelClass* shape = nullptr;
};

TEST_F(SymbolQueryLinkTest, OneExactHitOpensItsEditDialog) {
    struct Case {
        const char* word;
        std::vector<std::string> opened;
    };
    for (const Case& c : {Case{"area", {"edit area"}}, Case{"perimeter", {"edit perimeter"}}}) {
        opened.clear();
        Ask(c.word);
        EXPECT_EQ(opened, c.opened) << c.word;
    }
    EXPECT_NE(base->GetQueryWindow(), nullptr) << "the search runs in the object base's query window";
    // A class is edited in its class window.
    opened.clear();
    Ask("Shape");
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(ClassWindowOf(shape), nullptr);
}

TEST_F(SymbolQueryLinkTest, WithoutTheQueryMakerNothingHappens) {
    UninstallClassWindows();
    Ask("area");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(base->GetQueryWindow(), nullptr);
    // A link without a word does nothing either.
    InstallClassWindows();
    EXPECT_EQ(base->QuerySymbolLink().Call(nullptr), 0);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
