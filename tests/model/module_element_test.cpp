// Module elements: list texts, equality and copies, moving
// between modules with their notifications, and the element list record.
#include "model/module_element.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/file_version.h"
#include "model/module.h"
#include "services/text_loader.h"
#include "tests/model/module_elements_fixture.h"

namespace {

using testmodel::ElementTest;
using testmodel::Entry;
using testmodel::ListTexts;
using testmodel::RecordingWindow;
using testmodel::WindowLog;

TEST_F(ElementTest, ListTextsShowTheFirstLine) {
    // The tab becomes a blank, and the text is cut at the line break, with dots to show that more
    // follows.
    Entry(module, "first\tline\r\nsecond");
    auto* longComment = new CommentElement(module);
    // Of the 500 characters 400 are shown. The comment sign in front is not counted in that limit,
    // and the dots come on top.
    longComment->SetText(std::string(500, 'c').c_str());
    auto* block = new CommentElement(module);
    block->SetText("short");
    block->SetLineComment(false);
    auto* pre = new PreprocessorElement(module);
    pre->SetStatement("if\tX");
    new MetaCommandElement(module, MetaForwards);
    // An include without a module is still listed; its text simply ends after the word module.
    new IncludeModuleElement(module, nullptr, false);
    Module* other = new Module(&base, StringI("other"));
    new IncludeModuleElement(module, other, false);
    // A byte outside ASCII is shown as a blank, so the list text ends in a space.
    Entry(module, "caf\xe9");
    auto texts = ListTexts(module);
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], "first line ...");
    EXPECT_EQ(texts[1], "// " + std::string(400, 'c') + " ...");
    EXPECT_EQ(texts[2], "/* short");
    EXPECT_EQ(texts[3], "#if X");
    EXPECT_EQ(texts[4], "@@Forwards");
    EXPECT_EQ(texts[5], "#include module ");
    EXPECT_EQ(texts[6], "#include module other");
    EXPECT_EQ(texts[7], "caf ");
}

TEST_F(ElementTest, BitmapsFollowTheKindOfElementAndSlot) {
    EXPECT_EQ(Entry(module, "")->GetBitmapId(), 8210);
    EXPECT_EQ((new CommentElement(module))->GetBitmapId(), 8206);
    EXPECT_EQ((new MetaCommandElement(module))->GetBitmapId(), 8209);
    EXPECT_EQ((new PreprocessorElement(module))->GetBitmapId(), 8208);
    EXPECT_EQ((new IncludeModuleElement(module, nullptr, false))->GetBitmapId(), 8207);
    // Each row gives a slot kind, a special value and the bitmap they lead to. The special value
    // differs only in the rows for kind 5, where 1 and 2 select other bitmaps than 0.
    struct Case {
        int kind, special;
        uint16_t bitmap;
    } cases[] = {{4, 0, 8204},  {5, 1, 9121},  {5, 2, 9122},  {5, 0, 8200},  {8, 0, 8205},  {17, 0, 8202},
                 {18, 0, 8200}, {19, 0, 8206}, {21, 0, 8206}, {22, 0, 8208}, {23, 0, 8207}, {25, 0, 8203},
                 {0, 0, 8213},  {24, 0, 8213}};
    for (const auto& c : cases) EXPECT_EQ(SlotDefinitionBitmap(c.kind, c.special), c.bitmap) << c.kind;
}

TEST_F(ElementTest, EqualityComparesKindAndContents) {
    Module* other = new Module(&base, StringI("other"));
    auto* a = Entry(module, "x");
    // Module and last argument both differ from those of the first entry, yet the two are equal,
    // because the text is the same.
    auto* b = Entry(other, "x", false);
    auto* c = Entry(other, "y");
    // The same text in an element of another kind must not count as equal.
    auto* comment = new CommentElement(other);
    comment->SetText("x");
    EXPECT_TRUE(a->IsEqual(a));
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_FALSE(a->IsEqual(c));
    EXPECT_FALSE(a->IsEqual(comment));
    auto* m1 = new MetaCommandElement(module, 1);
    EXPECT_TRUE(m1->IsEqual(new MetaCommandElement(other, 1)));
    EXPECT_FALSE(m1->IsEqual(new MetaCommandElement(other, 2)));
    auto* i1 = new IncludeModuleElement(module, other, false);
    // Equality of includes looks at the included module only. This one differs in the library flag
    // and in the module that holds it and is still equal; the next one includes another module and
    // is not.
    EXPECT_TRUE(i1->IsEqual(new IncludeModuleElement(other, other, true)));
    EXPECT_FALSE(i1->IsEqual(new IncludeModuleElement(other, module, false)));
}

TEST_F(ElementTest, ClonesAreCopiesInNoModule) {
    auto* entry = Entry(module, "code", false);
    // A clone belongs to no module, so nothing else takes care of it and the test deletes it.
    auto* copy = static_cast<UserEntryElement*>(entry->Clone());
    EXPECT_EQ(copy->GetModule(), nullptr);
    EXPECT_STREQ(copy->GetText().GetStr(), "code");
    // The copy is marked although the entry was made with false as its last argument; the flag is
    // not carried over.
    EXPECT_TRUE(copy->IsMarked());
    delete copy;
    auto* block = new CommentElement(module);
    // Comments start out as line comments, so the flag is changed first to show that the copy
    // takes it from the original.
    block->SetLineComment(false);
    auto* blockCopy = static_cast<CommentElement*>(block->Clone());
    EXPECT_FALSE(blockCopy->IsLineComment());
    delete blockCopy;
    Module* other = new Module(&base, StringI("other"));
    auto* include = new IncludeModuleElement(module, other, true);
    auto* includeCopy = static_cast<IncludeModuleElement*>(include->Clone());
    EXPECT_EQ(includeCopy->GetIncludedModule(), other);
    EXPECT_TRUE(includeCopy->IsLibraryInclude());
    // A clone registers with the module it includes even though it sits in no module itself, and
    // it must withdraw when deleted. The count therefore goes from 1 to 2 and back.
    EXPECT_EQ(other->GetIncluders().GetCount(), 2);
    delete includeCopy;
    EXPECT_EQ(other->GetIncluders().GetCount(), 1);
}

TEST_F(ElementTest, ElementsMoveBetweenModulesAndTellTheBrowsers) {
    auto* browser = new RecordingWindow(log, "browser", WindowBrowser);
    base.AddBrowser(browser);
    Module* other = new Module(&base, StringI("other"));
    auto* a = Entry(module, "a");
    auto* b = Entry(module, "b");
    auto* c = Entry(module, "c");
    log.calls.clear();

    // Positions count from 1, so c moves to the front, and within the same module it leaves its
    // old place.
    c->InsertIntoModule(module, 1);
    EXPECT_EQ(ListTexts(module), (std::vector<std::string>{"c", "a", "b"}));
    a->MoveToEnd(module);
    EXPECT_EQ(ListTexts(module), (std::vector<std::string>{"c", "b", "a"}));
    // Setting the module an element is already in changes nothing: b keeps its place in the middle
    // and is not moved to the end.
    b->SetModule(module);
    EXPECT_EQ(ListTexts(module), (std::vector<std::string>{"c", "b", "a"}));

    log.calls.clear();
    // A move to another module appends there and reports one removal and one update to the
    // browser.
    b->SetModule(other);
    EXPECT_EQ(ListTexts(module), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(ListTexts(other), (std::vector<std::string>{"b"}));
    EXPECT_EQ(log.Count("browser:UpdateElement(removed)"), 1u);
    EXPECT_EQ(log.Count("browser:UpdateElement"), 1u);
    // Positions out of range are brought into it: 99 appends after b, and 0 inserts in front,
    // which gives c, b, a.
    a->InsertIntoModule(other, 99);
    c->InsertIntoModule(other, 0);
    EXPECT_EQ(ListTexts(other), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(module->GetElements().GetCount(), 0);

    // An element made without a module joins the object base with its first module.
    auto* loose = new PreprocessorElement(nullptr);
    EXPECT_EQ(loose->GetObjectBase(), nullptr);
    loose->SetModule(module);
    EXPECT_EQ(loose->GetObjectBase(), &base);
    EXPECT_TRUE(base.GetModuleElementList().Contains(loose));
    delete loose;
    // The address is only compared here, to see that the destructor took the element out of the
    // registry.
    EXPECT_FALSE(base.GetModuleElementList().Contains(loose));
    // The move of b accounted for one removal, so at least one more must have come from the later
    // moves or the deletion.
    EXPECT_GE(log.Count("browser:UpdateElement(removed)"), 2u);
    // The base outlives this test body, so the browser is taken off its list before it is deleted.
    base.RemoveBrowser(browser);
    delete browser;
}

TEST_F(ElementTest, ElementListRecordRoundTrip) {
    Module* other = new Module(&base, StringI("other"));
    Entry(module, "int x;", false);
    auto* comment = new CommentElement(module);
    comment->SetText("block");
    comment->SetLineComment(false);
    new MetaCommandElement(module, MetaDatatypeInclude);
    auto* pre = new PreprocessorElement(module);
    pre->SetStatement("define N 3");
    new IncludeModuleElement(module, other, true);
    new IncludeModuleElement(module, nullptr, false);
    module->SetCreator("AB");
    module->SetChangeTime(77);

    // The mode allows writing and then reading through the same handle, with the rewind between
    // the two.
    FILE* file = std::fopen(Path("elements.bin").c_str(), "w+b");
    ASSERT_TRUE(module->StoreElements(file));
    std::rewind(file);
    Module* loaded = new Module(&base, StringI("loaded"));
    {
        // Version 49 is above 42, so the marked flag of user entries is part of the record.
        EXPECT_TRUE(loaded->LoadElements(file, FileFormat{49, FileKindPlain}));
    }
    std::fclose(file);
    EXPECT_EQ(ListTexts(loaded), ListTexts(module));
    EXPECT_TRUE(loaded->HasSameElements(*module));
    auto* entry = static_cast<UserEntryElement*>(loaded->GetElements().GetObject(1));
    // The list texts do not show the marked flag or the library flag, and equality of includes
    // ignores the latter, so the flags are checked one by one.
    EXPECT_FALSE(entry->IsMarked());
    EXPECT_FALSE(static_cast<CommentElement*>(loaded->GetElements().GetObject(2))->IsLineComment());
    auto* include = static_cast<IncludeModuleElement*>(loaded->GetElements().GetObject(5));
    // The record holds the name of the included module, which leads back to the same module
    // because it is still in the base.
    EXPECT_EQ(include->GetIncludedModule(), other);
    EXPECT_TRUE(include->IsLibraryInclude());
    EXPECT_STREQ(loaded->GetCreator().GetStr(), "AB");
    // The stored time must survive: loading elements does not put the current time in its place.
    EXPECT_EQ(loaded->GetChangeTime(), 77u);
}

TEST_F(ElementTest, ElementListRecordsOfOlderFilesAndDamagedOnes) {
    // Before version 42 a user entry has no marked flag and is marked.
    FILE* file = std::fopen(Path("old.bin").c_str(), "w+b");
    // A list starts with its element count, and each element follows as its kind and then its own
    // fields.
    StoreShort(file, 2);
    StoreShort(file, ElementUserEntry);
    StoreStringI(file, StringI("old"));
    StoreShort(file, ElementIncludeModule);
    // An include whose module cannot be found by name is kept with no module and does not make the
    // loading fail.
    StoreStringI(file, StringI("no such module"));
    StoreBool(file, 0);
    // The stamp closes the list. The next list starts right behind it, so the first load must
    // consume it completely.
    ElementStamp().Write(file);
    // An element of an unknown kind stops the list.
    StoreShort(file, 1);
    StoreShort(file, 12);
    std::rewind(file);
    Module* loaded = new Module(&base, StringI("loaded"));
    // Version 41 is the last one without the marked flag.
    const FileFormat format{41, FileKindPlain};
    EXPECT_TRUE(loaded->LoadElements(file, format));
    Module* damaged = new Module(&base, StringI("damaged"));
    EXPECT_FALSE(damaged->LoadElements(file, format));
    // The written bytes are used up by now, so this attempt fails for want of data and not because
    // of the element kind.
    EXPECT_FALSE(damaged->LoadElements(file, format));
    std::fclose(file);
    ASSERT_EQ(loaded->GetElements().GetCount(), 2);
    EXPECT_TRUE(static_cast<UserEntryElement*>(loaded->GetElements().GetObject(1))->IsMarked());
    EXPECT_EQ(ListTexts(loaded)[1], "#include module ");
    EXPECT_EQ(damaged->GetElements().GetCount(), 0);
}

TEST_F(ElementTest, ElementsLeaveTheRegistryWhenTheyGo) {
    int32_t before = base.GetModuleElementList().GetCount();
    auto* e = Entry(module, "x");
    EXPECT_EQ(base.GetModuleElementList().GetCount(), before + 1);
    // Deleting an element must take it out of both the registry of the base and the list of its
    // module.
    e->Delete();
    EXPECT_EQ(base.GetModuleElementList().GetCount(), before);
    EXPECT_EQ(module->GetElements().GetCount(), 0);

    // Whichever element goes, the others stay registered.
    std::vector<ModuleElement*> elements;
    for (const char* text : {"a", "b", "c", "d"}) elements.push_back(Entry(module, text));
    // The positions refer to the shrinking vector: 1 removes b from a, b, c, d, then 0 removes a,
    // then 1 removes d. That covers an element in the middle, at the front and at the end; c
    // remains.
    for (size_t gone : {1u, 0u, 1u}) {
        ModuleElement* element = elements[gone];
        // The element leaves the vector before it is deleted, so the loop below looks only at
        // elements that still exist.
        elements.erase(elements.begin() + static_cast<long>(gone));
        element->Delete();
        EXPECT_FALSE(base.GetModuleElementList().Contains(element));
        for (ModuleElement* kept : elements) EXPECT_TRUE(base.GetModuleElementList().Contains(kept));
        // The count also catches an element that is registered twice, which the lookups alone
        // would miss.
        EXPECT_EQ(base.GetModuleElementList().GetCount(), before + static_cast<int32_t>(elements.size()));
    }
}

}  // namespace
