// The help document of an object base: its topics, class pages with their
// member declarations, method topics, datatype pages and browse sequences.
#include <gtest/gtest.h>

#include "cpptext/cpp_scanner.h"
#include "tests/hyperdoc/every_kind_model.h"

namespace {

using hypertexttest::DumpParagraph;
using hypertexttest::DumpTopic;

// Builds small object models, renders them into a help document and compares the topics, as dumped
// text, with the expected pages. A test fills the model first, then calls Build(), and only then
// looks topics up, because pages reflect the model as it stood at that build. In the dumps
// L[text>target] is a link, P[text>target] a popup, and names in angle brackets are paragraph
// styles or breaks. BuilderTest mostly uses the shared model that BuildEveryKind() fills, while
// ListingTest sets up small models and looks at the declaration lines between the braces.
class BuilderTest : public hypertexttest::EveryKindTest {};

// An access label is written when the access changes from one member to the next, with the label
// in the plain code style and the members in the indented one. Comments in the listing keep their
// placeholders, such as @@SlotName under Draw; the method's own topic shows them expanded.
TEST_F(BuilderTest, ClassPageListsEveryMemberKindAsDeclarations) {
    BuildEveryKind();
    Build();
    // A link does not prove that its target has a page: the type of secret links to Hidden,
    // although the list test below expects no topic of that name.
    EXPECT_EQ(DumpTopic(Topic("Widget")),
              "#include \"widget.hpp\"<tab>P[Specification Comment>WidgetSpecification Comment]<tab>"
              "P[Implementation Comment>WidgetImplementation Comment]<tab>P[Subclasses>WidgetSubclasses]<tab>\n"
              "<br>\n"
              "<Code Style>\n"
              "class Widget: public L[Base>Base], protected virtual L[Mixin>Mixin]\n"
              "{\n"
              "<Indented Code Style>\n"
              "<Code Style>\n"
              "public:\n"
              "<Indented Code Style>\n"
              "int count;\n"
              "// How many.\n"
              "static const char * names [3];\n"
              "L[Base>Base]* parent;\n"
              "L[Base>Base] holder;\n"
              "L[Colour>Colour] tint;\n"
              "L[ZubList>ZubList]< L[Button>Button]* > children;\n"
              "L[ZubArray>ZubArray] /*<short>*/ parts;\n"
              "L[Hidden>Hidden]* secret;\n"
              "int flagged;\n"
              "enum L[Widget::Mode>Widget::Mode]\n"
              "virtual void L[Draw>Widget::Draw (const Base& on, Size times = 1) const] "
              "(const L[Base>Base]& on, L[Size>Size] times = 1) const =0;\n"
              "// Draws @@SlotName.\n"
              "L[Widget>Widget::Widget (int n)] (int n);\n"
              "virtual L[~Widget>Widget::~Widget ()] ();\n"
              "static inline L[Widget>Widget]* L[Make>Widget::Make ()] ();\n"
              "int L[Check>Widget::Check ()] () throw (Base);\n"
              "<Code Style>\n"
              "protected:\n"
              "<Indented Code Style>\n"
              "// Section of @@ClassName\n"
              "#ifdef DEBUG\n"
              "#include <extras>\r\n\n"
              "int extra;\n"
              "//{{AFX_MSG(Widget\n"
              "//}}AFX_MSG\n"
              "class L[Part>Widget::Part] { ... };\n"
              "<Code Style>\n"
              "private:\n"
              "<Indented Code Style>\n"
              "double& weight;\n"
              "<Code Style>\n"
              "};\n"
              "<br>\n");
    // The popups, expanded for the class.
    EXPECT_EQ(DumpTopic(Topic("WidgetSpecification Comment")),
              "A widget.\n<Sub Title Style>\nUse\n<Default Style>\n"
              "Draw it with L[Draw>Widget::Draw (const Base& on, Size times = 1)].\n");
    EXPECT_EQ(DumpTopic(Topic("WidgetImplementation Comment")), "Kept in Widget.\n");
    // A popup's id is the class name with the popup's label joined on without a blank, so Widget
    // and Subclasses give WidgetSubclasses.
    EXPECT_EQ(DumpTopic(Topic("WidgetSubclasses")), "(,)L[Button>Button]\n");
}

// A method topic is found by its full signature, including default values and a trailing const,
// which keeps overloads apart. The keyword is the bare method name.
TEST_F(BuilderTest, MethodsGetTopicsOfTheirOwn) {
    BuildEveryKind();
    Build();
    const HelpTopic& draw = Topic("Widget::Draw (const Base& on, Size times = 1) const");
    // The title shortens the argument list to empty parentheses but keeps const; the alternative
    // title carries the whole signature.
    EXPECT_EQ(draw.GetTitle(), "Widget::Draw() const");
    EXPECT_EQ(draw.GetAltTitle(), "Widget::Draw (const Base& on, Size times = 1) const");
    EXPECT_EQ(draw.GetKeywords(), std::vector<String>{"Draw"});
    // The comments always expanded for the slot.
    EXPECT_EQ(DumpTopic(draw),
              "<Code Style>\n"
              "virtual void L[Draw>Widget::Draw (const Base& on, Size times = 1) const] "
              "(const L[Base>Base]& on, L[Size>Size] times = 1) const =0;\n"
              "<Default Style>\n<br>\nDraws Draw.\n<br>\nPure.\n");
    EXPECT_EQ(Topic("Widget::~Widget ()").GetTitle(), "Widget::~Widget()");
    // With no comment text to show, the topic ends at the switch back to the default style,
    // without the <br> that precedes each comment in Draw's topic.
    EXPECT_EQ(DumpTopic(Topic("Widget::Make ()")),
              "<Code Style>\nstatic inline L[Widget>Widget]* L[Make>Widget::Make ()] ();\n<Default Style>\n");
}

// A pure specifier typed with blanks or line ends around it is listed as the
// class window and the generated header show it.
TEST_F(BuilderTest, APureSpecifierIsListedWithoutTheBlanksAroundIt) {
    BuildEveryKind();
    // Only the blanks and line ends around the specifier go. A blank inside it stays, so " = 0 "
    // is listed as "= 0" while "\t=0\r\n" becomes "=0".
    for (const char* body : {"  =0", "=0  ", "\t=0\r\n", "\r\n=0\r\n\r\n", " = 0 "}) {
        draw->SetBody(body);
        // The document has to be built again for each body, and the topic looked up again
        // afterwards, since the listing is produced from the model during the build.
        Build();
        const std::string specifier = std::string(body).find("= 0") != std::string::npos ? "= 0" : "=0";
        // Paragraph 0 is the switch to the code style, so the declaration is paragraph 1.
        EXPECT_EQ(DumpParagraph(Topic("Widget::Draw (const Base& on, Size times = 1) const").GetParagraph(1)),
                  "virtual void L[Draw>Widget::Draw (const Base& on, Size times = 1) const] "
                  "(const L[Base>Base]& on, L[Size>Size] times = 1) const " + specifier + ";")
            << body;
    }
}

TEST_F(BuilderTest, ListsLeaveOutLibraryAndExcludedClassesAndPagesFormBrowseSequences) {
    BuildEveryKind();
    HelpDocument& doc = Build();
    // A nested class is listed under its qualified name among the global ones. Nested datatypes
    // are treated differently: Widget::Mode has a page but does not appear in the datatype list.
    EXPECT_EQ(DumpTopic(Topic("List Of Classes")),
              "L[Base>Base]\nL[Button>Button]\nL[Mixin>Mixin]\nL[Widget>Widget]\nL[Widget::Part>Widget::Part]\n");
    EXPECT_EQ(Topic("List Of Classes").GetKeywords(), std::vector<String>{"Classes"});
    EXPECT_EQ(DumpTopic(Topic("List Of Datatypes")), "L[Colour>Colour]\nL[Size>Size]\n");
    EXPECT_FALSE(HasTopic("Library"));
    EXPECT_FALSE(HasTopic("Hidden"));
    EXPECT_EQ(doc.GetMainId(), "Contents");
    EXPECT_EQ(doc.GetTitle(), "Demo");

    // The class pages in list order, then the global datatypes; the members of
    // a class in one sequence of their own; lists and popups in none.
    auto chain = [&](const char* first) {
        std::string names;
        // Follows the next pointers to the end of the sequence, so a chain that ran in a circle
        // would never finish. The blank is a usable separator because ids hold none.
        for (const HelpTopic* t = &Topic(first); t; t = t->GetNext()) names += t->GetId().Std() + " ";
        return names;
    };
    EXPECT_EQ(chain("Base"), "Base Button Mixin Widget WidgetaaPart ");
    EXPECT_EQ(chain("Colour"), "Colour Size ");
    // Widget::Part is absent here because it is a class page and already stands in the class
    // sequence. The data members have no topics and so do not appear either.
    EXPECT_EQ(chain("Widget::Mode"),
              "WidgetaaMode WidgetaaDrawAIconstABaseGAonMASizeAtimesAdA1JAconst WidgetaaWidgetAIintAnJ "
              "WidgetaakWidgetAIJ WidgetaaMakeAIJ WidgetaaCheckAIJ ");
    // The chains above only look forward. An empty previous pointer shows that Base and Colour
    // really begin their sequences and that the datatypes are not hung behind the last class.
    EXPECT_EQ(Topic("Base").GetPrev(), nullptr);
    EXPECT_EQ(Topic("Colour").GetPrev(), nullptr);
    for (const char* outside : {"Contents", "List Of Classes", "List Of Datatypes", "WidgetSubclasses"}) {
        EXPECT_TRUE(Topic(outside).GetBrowseString().IsEmpty()) << outside;
        EXPECT_EQ(Topic(outside).GetNext(), nullptr) << outside;
    }
}

TEST_F(BuilderTest, ContentsAndDatatypePages) {
    BuildEveryKind();
    Build();
    EXPECT_EQ(DumpTopic(Topic("Contents")),
              "<br>\nThe $Demo$ model.\nSee L[the widget>Widget].\n"
              "<br>\nL[List Of Classes>List Of Classes]\n<br>\nL[List Of Datatypes>List Of Datatypes]\n"
              "<br>\nMade by hand.\n");
    EXPECT_EQ(DumpTopic(Topic("Colour")),
              "<Code Style>\nenum Colour\n{\n<Indented Code Style>\nRed,\nGreen,\n<Code Style>\n};\n"
              "<Default Style>\n<br>\nTwo colours.\n");
    // Unlike a method without a comment, a datatype without one still gets the break after its
    // declaration.
    EXPECT_EQ(DumpTopic(Topic("Size")), "<Code Style>\ntypedef unsigned long L[Size>Size];\n<Default Style>\n<br>\n");
    // A nested datatype can be found in the index both by its qualified and by its bare name.
    EXPECT_EQ(Topic("Widget::Mode").GetKeywords(), (std::vector<String>{"Widget::Mode", "Mode"}));
}

// A class and a datatype that are both called Foo share one topic id, so neighbours cannot be told
// from the id alone. Each Foo has to keep its place among pages of its own kind: the class after
// Alpha, the datatype before Zeta.
TEST_F(BuilderTest, PagesOfTheSameNameStayInTheirOwnSequences) {
    NewClass("Alpha");
    NewClass("Foo");
    for (const char* name : {"Foo", "Zeta"}) {
        auto* datatype = new Datatype(&base);
        datatype->SetName(name);
        datatype->SetDefinition("int");
        datatype->SetComment("");
        base.GetDatatypeList().Append(datatype);
    }
    HelpDocument& doc = Build();
    std::vector<const HelpTopic*> foos;
    // Walks all topics because a lookup by name cannot say which of the two is meant.
    for (const HelpTopic* t : doc.GetTopics())
        if (t->GetId() == "Foo") foos.push_back(t);
    // Both entries are indexed below, so the test must stop here if one is absent.
    ASSERT_EQ(foos.size(), 2u);
    // The class page starts with its include line, the datatype page with its style.
    const bool classFirst = DumpParagraph(foos[0]->GetParagraph(0)).rfind("#include", 0) == 0;
    const HelpTopic* page = classFirst ? foos[0] : foos[1];
    const HelpTopic* type = page == foos[0] ? foos[1] : foos[0];
    // The number after the colon is the zero-based place in the sequence: Alpha is 00000 and class
    // Foo 00001. The datatype Foo starts a different sequence and is 00000 there.
    EXPECT_EQ(page->GetBrowseString(), "seq1:00001");
    EXPECT_EQ(page->GetPrev()->GetId(), "Alpha");
    EXPECT_EQ(page->GetNext(), nullptr);
    EXPECT_EQ(type->GetBrowseString(), "seq4:00000");
    EXPECT_EQ(type->GetNext()->GetId(), "Zeta");
}

// The text of resource 1132 serves as the name of an enumeration that has none. The topic is still
// found under that text, but the declaration leaves it out and shows the keyword alone.
TEST_F(BuilderTest, AnUnnamedEnumerationReadsEnumAlone) {
    auto* flags = new Datatype(&base);
    flags->SetName(LoadResText(1132));
    flags->SetKind(DatatypeEnumeration);
    flags->AppendElement("FlagA");
    flags->SetComment("");
    base.GetDatatypeList().Append(flags);
    Build();
    EXPECT_EQ(DumpParagraph(Topic(LoadResString(1132).Std()).GetParagraph(1)), "enum");
}

TEST_F(BuilderTest, AClassWithNothingToPointToHasNoHeaderParagraph) {
    ModelClass* plain = NewClass("Plain");
    // A class from NewClass otherwise has an include line on its page, which would be enough to
    // produce the header paragraph.
    plain->SetHeaderModule(nullptr);
    ModelClass* kept = NewClass("Kept");
    kept->SetHeaderModule(nullptr);
    kept->SetComment("Only a comment.");
    Build();
    // With no members there is no access label either, so the two style switches follow each other
    // directly between the braces.
    EXPECT_EQ(DumpTopic(Topic("Plain")), "<Code Style>\nclass Plain\n{\n<Indented Code Style>\n<Code Style>\n};\n<br>\n");
    // One popup is enough to bring the header paragraph back, even without an include line.
    EXPECT_EQ(DumpParagraph(Topic("Kept").GetParagraph(0)), "P[Specification Comment>KeptSpecification Comment]<tab>");
}

// Covers the line that opens a class declaration. A template gets its parameter line first,
// persistence values 1 and 2 give "persistent" and "_persistent", and an index names its
// superclass without an access word and shows no persistence.
TEST_F(BuilderTest, ClassHeadsByTypeAndFlavour) {
    ModelClass* holder = NewClass("Holder");
    holder->SetTemplate(true);
    holder->SetTemplateParameters("class T");
    holder->SetModifier("_export");
    ModelClass* key = NewClass("Key", ClassTypeIndex);
    ModelClass* item = NewClass("Item");
    // The superclass comes first. The access value 0 is listed as private, and the last argument
    // fills the template parameters after the link, giving Holder< int >.
    Inherit(holder, item, 0, false, "int");
    Inherit(item, key);
    base.SetPoetSupport(true);
    item->SetPersistence(1);
    key->SetPersistence(1);
    holder->SetPersistence(2);
    Build();
    // Collects the lines before the opening brace, without the header paragraph and the style
    // switches.
    auto head = [&](const char* name) {
        const HelpTopic& page = Topic(name);
        std::string lines;
        for (size_t i = 0; i < page.GetParagraphCount(); ++i) {
            const std::string line = DumpParagraph(page.GetParagraph(i));
            if (line == "{") break;
            // Lines are dropped by their first character, so a head that itself began with P or <
            // would be lost. An empty line does no harm, since index 0 of an empty std::string
            // yields a null character.
            if (line.find("#include") == std::string::npos && line[0] != '<' && line[0] != 'P') lines += line + "\n";
        }
        return lines;
    };
    EXPECT_EQ(head("Holder"), "template < class T >\n_persistent class _export Holder\n");
    EXPECT_EQ(head("Item"), "persistent class Item: private L[Holder>Holder]< int >\n");
    EXPECT_EQ(head("Key"), "index Key: L[Item>Item]\n");
}

// ---- the member listing ----

class ListingTest : public hypertexttest::HypertextTest {
protected:
    // The declaration lines of a class page, between its braces.
    std::string Body(const char* name) {
        const HelpTopic& page = Topic(name);
        std::string lines;
        bool inside = false;
        for (size_t i = 0; i < page.GetParagraphCount(); ++i) {
            const std::string line = DumpParagraph(page.GetParagraph(i));
            // Only a line that is exactly the closing brace ends the listing; a nested class shown
            // as "{ ... };" on one line does not.
            if (line == "};") break;
            if (inside && line[0] != '<') lines += line + "\n";
            // Tested after the append above, so that the opening brace itself stays out of the
            // result.
            if (line == "{") inside = true;
        }
        return lines;
    }
};

// Members keep their list order and are not grouped by access, so Mixed shows private: twice. A
// struct gets its label even though public is the default there, and a union gets none although
// its first member is marked private.
TEST_F(ListingTest, AccessLabelsOnlyForClassesAndStructs) {
    ModelClass* open = NewClass("Open", ClassTypeStruct);
    NewSlot(open, SlotInteger, "a");
    NewSlot(open, SlotLong, "b");
    ModelClass* mixed = NewClass("Mixed");
    NewSlot(mixed, SlotInteger, "a", AccessPrivate);
    NewSlot(mixed, SlotInteger, "b", AccessProtected);
    NewSlot(mixed, SlotInteger, "c", AccessProtected);
    NewSlot(mixed, SlotInteger, "d", AccessPrivate);
    ModelClass* both = NewClass("Both", ClassTypeUnion);
    NewSlot(both, SlotInteger, "i", AccessPrivate);
    NewSlot(both, SlotFloat, "f");
    Build();
    EXPECT_EQ(Body("Open"), "public:\nint a;\nlong b;\n");
    EXPECT_EQ(Body("Mixed"), "private:\nint a;\nprotected:\nint b;\nint c;\nprivate:\nint d;\n");
    EXPECT_EQ(Body("Both"), "int i;\nfloat f;\n");
}

TEST_F(ListingTest, FrameworkMacrosAndTheMacroList) {
    base.SetMfcSupport(true);
    ModelClass* foo = NewClass("Foo");
    NewMethod(foo, "DECLARE_DYNAMIC", "");
    NewMethod(foo, "DECLARE_MESSAGE_MAP", "");
    NewMethod(foo, "Run", "int", "long n");
    // The macro list belongs to the scanner class and outlives this test. Whether the entry was
    // there must be asked before AddMacro, as afterwards it would be found in either case.
    const bool known = CppScanner::FindMacro("DECLARE_DYNAMIC") != nullptr;
    CppMacro* entry = CppScanner::AddMacro("DECLARE_DYNAMIC", 0);
    const uint8_t flag = entry->endsWithSemicolon;
    // Cleared for the build so that DECLARE_DYNAMIC is listed without a semicolon;
    // DECLARE_MESSAGE_MAP keeps its own. The old value is put back once the page text has been
    // taken.
    entry->endsWithSemicolon = 0;
    Build();
    const std::string body = Body("Foo");
    entry->endsWithSemicolon = flag;
    // Only an entry that this test brought in is deleted; one that was known before stays for
    // others.
    if (!known) delete entry;
    // Under MFC no blank before "(", and the macro takes the class's name.
    EXPECT_EQ(body,
              "public:\n"
              "L[DECLARE_DYNAMIC>Foo::DECLARE_DYNAMIC ()](Foo)\n"
              "L[DECLARE_MESSAGE_MAP>Foo::DECLARE_MESSAGE_MAP ()]();\n"
              "int L[Run>Foo::Run (long n)](long n);\n");
    // The class name filled in as the argument is for display only. The topic is named after the
    // empty parameter list stored in the model.
    EXPECT_TRUE(HasTopic("Foo::DECLARE_DYNAMIC ()"));
}

// A macro without parameters gets the class name as plain text, while parameters that are given,
// such as "Win, 1", are kept and the known class in them is linked. Unlike under MFC, the ordinary
// method Paint keeps the blank before its parenthesis.
TEST_F(ListingTest, OwlMacrosAndPlainMethods) {
    base.SetOwlSupport(true);
    ModelClass* win = NewClass("Win");
    NewMethod(win, LoadResString(1548).GetStr(), "");
    NewMethod(win, LoadResString(1559).GetStr(), "", "Win, 1");
    NewMethod(win, "DECLARE_AUTOCLASS", "");
    NewMethod(win, "Paint", "void", "int dc")->SetConst(true);
    Build();
    EXPECT_EQ(Body("Win"),
              "public:\n"
              "L[DECLARE_RESPONSE_TABLE>Win::DECLARE_RESPONSE_TABLE ()](Win);\n"
              "L[DECLARE_STREAMER>Win::DECLARE_STREAMER (Win, 1)](L[Win>Win], 1);\n"
              "L[DECLARE_AUTOCLASS>Win::DECLARE_AUTOCLASS ()](Win);\n"
              "void L[Paint>Win::Paint (int dc) const] (int dc) const;\n");
}

// The less-than sign is coded as well, as c, so the id is made of letters only. The title drops
// the blank before the parentheses, and the alternative title keeps it.
TEST_F(ListingTest, OperatorTopicNamesAndContextIds) {
    ModelClass* foo = NewClass("Foo");
    NewMethod(foo, "operator<", "bool");
    Build();
    const HelpTopic& topic = Topic("Foo::operator< ()");
    EXPECT_EQ(topic.GetId(), "FooaaoperatorcAIJ");
    EXPECT_EQ(topic.GetAltTitle(), "Foo::operator< ()");
    EXPECT_EQ(topic.GetTitle(), "Foo::operator<()");
}

TEST_F(ListingTest, TemplateValueClassesAndContainers) {
    ModelClass* bar = NewClass("Bar");
    bar->SetTemplate(true);
    bar->SetTemplateParameters("class T");
    ModelClass* user = NewClass("User");
    Slot* one = NewSlot(user, SlotReference, "one");
    one->SetValueClass(bar);
    one->SetValueClassTemplateParameters("T");
    Slot* many = NewSlot(user, SlotReference, "many");
    many->SetValueClass(bar);
    many->SetValueClassTemplateParameters("T");
    // The cardinality "m" changes the form of the type: instead of a plain pointer like one, the
    // slot becomes a ZubList of pointers. Here only Bar is the link and <T> follows it as text.
    many->SetMaxCardinality("m");
    Slot* held = NewSlot(user, SlotMemberClass, "held");
    held->SetValueClass(bar);
    held->SetCppReference(true);
    Build();
    // Bar<T> names no page: the writers show it as plain text.
    EXPECT_EQ(Body("User"),
              "public:\n"
              "L[Bar<T>>Bar<T>]* one;\n"
              "L[ZubList>ZubList]< L[Bar>Bar]<T>* > many;\n"
              "L[Bar>Bar]& held;\n");
}

// Under Poet an on-demand reference is wrapped in ondemand<> in place of the pointer star. The
// words depend and transient go in front of the whole declaration.
TEST_F(ListingTest, PoetAndObjectStoreForms) {
    ModelClass* part = NewClass("Part");
    ModelClass* whole = NewClass("Whole");
    base.SetPoetSupport(true);
    Slot* lazy = NewSlot(whole, SlotReference, "lazy");
    lazy->SetValueClass(part);
    lazy->SetOnDemand(true);
    lazy->SetDepend(true);
    Slot* temp = NewSlot(whole, SlotInteger, "temp");
    temp->SetTransient(true);
    Build();
    EXPECT_EQ(Body("Whole"), "public:\ndepend ondemand<L[Part>Part]> lazy;\ntransient int temp;\n");
}

TEST_F(ListingTest, ObjectStoreRelationshipsAndIndexableMembers) {
    base.SetObjectStoreSupport(true);
    ModelClass* order = NewClass("Order");
    ModelClass* line = NewClass("Line");
    Slot* lines = NewSlot(order, SlotReference, "lines");
    lines->SetValueClass(line);
    ContainerClass* container = nullptr;
    // Takes the first container the base offers, so the expected text is built from its name and
    // not from a fixed one.
    for (ContainerClass* c : base.GetContainerClassList().Items<ContainerClass>()) {
        container = c;
        break;
    }
    ASSERT_NE(container, nullptr);
    lines->SetMaxCardinality(container->GetCardinalityName().GetStr());
    Slot* owner = NewSlot(line, SlotReference, "owner");
    owner->SetValueClass(order);
    // Each macro names the slot at the opposite end, so the inverse is set on both. The side with
    // many gives m_1 and the single side 1_m, with Order* as its type.
    lines->SetInverseSlot(owner);
    owner->SetInverseSlot(lines);
    Slot* number = NewSlot(line, SlotLong, "number");
    number->SetIndexable(true);
    Build();
    const std::string set = container->GetContainerClassName().GetStr();
    // A template container takes the element pointer as its argument, as in <Line*>; any other
    // container is named alone.
    const std::string type = container->IsTemplate() ? set + "<Line*>" : set;
    EXPECT_EQ(Body("Order"), "public:\nos_relationship_m_1(Order,lines,Line,owner," + type + ") lines;\n");
    EXPECT_EQ(Body("Line"),
              "public:\nos_relationship_1_m(Line,owner,Order,lines,Order*) owner;\n"
              "os_indexable_member(L[Line>Line],number,long ) number;\n");
}

// A comment member has no name, so it has a place only while the list keeps its own order. There
// each of its lines gets its own comment mark and the dollar signs around Part are dropped; sorted
// by name, the list leaves it out.
TEST_F(ListingTest, CommentMembersOnlyInAnUnsortedList) {
    ModelClass* note = NewClass("Note");
    NewSlot(note, SlotInteger, "b");
    NewSlot(note, SlotComment, "")->SetComment("$Part$\r\nsecond");
    NewSlot(note, SlotInteger, "a");
    Build();
    EXPECT_EQ(Body("Note"), "public:\nint b;\n// Part\n// second\nint a;\n");
    base.GetSlotListOptions().SetSortMode(SortByName);
    Build();
    EXPECT_EQ(Body("Note"), "public:\nint a;\nint b;\n");
}

TEST_F(ListingTest, InheritedMethodsGetTopicsUnderTheSubclass) {
    ModelClass* super = NewClass("Super");
    NewMethod(super, "Run", "void");
    ModelClass* sub = NewClass("Sub");
    Inherit(super, sub);
    // Taken by reference so that the settings reach the base, where the build reads them.
    SlotListOptions& options = base.GetSlotListOptions();
    options.SetClassList(true);
    options.SetShowInheritedSlots(true);
    Build();
    // The inherited method is linked to a topic under Sub, not to the one under Super, and both
    // topics must exist for the links on either page to work.
    EXPECT_EQ(Body("Sub"), "public:\nvoid L[Run>Sub::Run ()] ();\n");
    EXPECT_TRUE(HasTopic("Sub::Run ()"));
    EXPECT_TRUE(HasTopic("Super::Run ()"));
}

// A type text is cut into items, and known class names become links. A qualified name such as
// ListBox::Item is matched as a whole and not as ListBox followed by a rest, while a leading ::
// stays plain text.
TEST_F(ListingTest, TypeTextsLinkKnownNames) {
    ModelClass* list = NewClass("ListBox");
    NewNestedClass(list, "Item");
    // AddTypeText is called directly here, so the test makes the builder itself, after the classes
    // it should recognise are in the model.
    builder = std::make_unique<HypertextBuilder>(base, job);
    struct Case {
        const char* text;
        const char* items;
    };
    // The bar after each item makes the cuts visible: "unsigned int" gives two items, the first
    // with its trailing blank, and an empty text gives none.
    const Case cases[] = {
        {"const ListBox &", "const |L[ListBox>ListBox]| &|"},
        {"ListBox::Item*", "L[ListBox::Item>ListBox::Item]|*|"},
        {"Unknown*", "Unknown|*|"},
        {"unsigned int", "unsigned |int|"},
        {"ListBox", "L[ListBox>ListBox]|"},
        {"::ListBox x", "::|L[ListBox>ListBox]| |x|"},
        {"", ""},
    };
    for (const Case& c : cases) {
        HypertextBuilder::ItemQueue queue;
        builder->AddTypeText(c.text, queue);
        std::string items;
        for (const auto& item : queue) {
            HelpParagraph p;
            // The paragraph gets a copy, so the original item remains with the queue.
            p.AddItem(item->Clone());
            items += DumpParagraph(p) + "|";
        }
        EXPECT_EQ(items, c.items) << c.text;
    }
}

}  // namespace
