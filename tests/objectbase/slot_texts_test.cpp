// The type of a slot set from text, the three list texts, the description,
// the collection of a class's slots and the two slot orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/datatype.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "model/slot_lists.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using testob::AddClass;
using testob::AddSlot;

// Turns type text into the structure of a slot and slots back into text, then collects, orders and
// measures them. The fixture supplies one object base with the classes Shape and Node, so that
// type texts can name a known class and slots have an owner to be qualified with. Expected texts
// are compared whole, doubled blanks and line breaks included, so a change in spacing fails a
// test. Slots made by AddSlot print as Protected until a test sets another access.
class SlotTextsTest : public testob::ObjectBaseTest {
protected:
    SlotTextsTest() : base(NewObjectBase()), shape(AddClass(base, "Shape")), node(AddClass(base, "Node")) {}

    // Members are initialised in the order of their declaration, and base must stay first because
    // the two AddClass calls use it.
    ObjectBase* base;
    ModelClass* shape;
    ModelClass* node;
};

std::string StdText(const StringI& text) { return text.GetStr(); }

// Keeps the order of the list, so a comparison with its result checks the sequence as well as the
// members.
std::vector<std::string> Names(const IndexedListBase& slots) {
    std::vector<std::string> names;
    for (Slot* slot : slots.Items<Slot>()) names.push_back(slot->GetName().GetStr());
    return names;
}

TEST_F(SlotTextsTest, SetTypeClassifiesTheText) {
    // List must exist as a class for "List<int> *" to resolve; Matrix and Nowhere are left
    // undefined on purpose of the rows that expect a user type.
    AddClass(base, "List");
    struct Case {
        const char* text;
        uint32_t kind;
        bool reference;
        const char* valueClass;
        const char* detail;   // user type text or template parameters
    };
    // The name decides first, then the signs behind it. For "Shape*&" the class is found, the star
    // makes the slot a reference and the ampersand sets the C++ reference flag; without the star,
    // Shape is a member class. "char *" has a kind of its own and is no reference. An unknown name
    // keeps its whole text, star included, and empty text is accepted as an empty user type.
    const Case cases[] = {
        {"Shape*&", SlotReference, true, "Shape", ""},
        {" Shape ", SlotMemberClass, false, "Shape", ""},
        {"unsigned long &", SlotUnsignedLong, true, "", ""},
        {"char *", SlotCharPointer, false, "", ""},
        {"List<int> *", SlotReference, false, "List", "int"},
        {"Nowhere *", SlotUserDefined, false, "", "Nowhere *"},
        {"Matrix", SlotUserDefined, false, "", "Matrix"},
        {"", SlotUserDefined, false, "", ""},
        {"Money", SlotOfSlotType, false, "", ""},
    };
    for (const Case& c : cases) {
        Slot* slot = AddSlot(node, "s", SlotInteger);
        slot->SetType(c.text);
        // The declared kind of a Money slot stays SlotOfSlotType, although the display filter
        // judges such a slot by the kind of its slot type.
        EXPECT_EQ(slot->GetDeclaredKind(), c.kind) << c.text;
        EXPECT_EQ(slot->IsCppReference(), c.reference) << c.text;
        ModelClass* value = slot->GetValueClass();
        EXPECT_EQ(std::string(value ? value->GetName().GetStr() : ""), c.valueClass) << c.text;
        if (c.kind == SlotUserDefined) {
            EXPECT_EQ(StdText(slot->GetUserTypeName()), c.detail) << c.text;
        }
        if (c.kind == SlotReference) {
            EXPECT_EQ(StdText(slot->GetValueClassTemplateParameters()), c.detail) << c.text;
        }
        if (c.kind == SlotOfSlotType) {
            EXPECT_EQ(slot->GetSlotType(), base->FindSlotType("Money"));
        }
    }
    // A kept template argument list goes behind the first name of a user type.
    Slot* slot = AddSlot(node, "t", SlotInteger);
    // The arguments must be in place before SetType runs, which then turns "Vector v" into
    // "Vector<int> v".
    slot->SetValueClassTemplateParameters("int");
    slot->SetType("Vector v");
    EXPECT_EQ(StdText(slot->GetUserTypeName()), "Vector<int> v");
}

TEST_F(SlotTextsTest, ListTextsOfAReferenceSlot) {
    Slot* next = AddSlot(node, "next", SlotReference);
    next->SetValueClass(node);
    EXPECT_EQ(StdText(next->GetListTextCpp(false)), "Protected Node*  next");
    EXPECT_EQ(StdText(next->GetListTextByName(false)), "Reference Node next");
    EXPECT_EQ(StdText(next->GetListTextDeclaration(false)), "Protected Reference Node next");
    next->SetMaxCardinality("m");
    next->SetCppReference(true);
    // Passing true qualifies the name with the owning class. The cardinality "m" reads "many" here
    // but stays "m" in the C++ text, and the ampersand stands behind the name here but behind the
    // type there.
    EXPECT_EQ(StdText(next->GetListTextByName(true)), "Reference Node Node::next[many]&");
    EXPECT_EQ(StdText(next->GetListTextCpp(false)), "Protected Node*&  next[m]");
    // A reference slot may lose its class: the text then says "unknown" and keeps the cardinality
    // and the ampersand.
    next->SetValueClass(nullptr);
    EXPECT_EQ(StdText(next->GetListTextByName(false)), "Reference unknown next[many]&");
}

TEST_F(SlotTextsTest, ListTextsOfMethods) {
    // A method named like its class is recognised as the constructor, and one with a tilde in
    // front as the destructor. The design texts print that role in place of the name, while the
    // C++ text prints the name itself.
    Slot* constructor = AddSlot(shape, "Shape", SlotMethod);
    constructor->SetAccess(AccessPublic);
    constructor->SetParameters("int a = 1");
    Slot* destructor = AddSlot(shape, "~Shape", SlotMethod);
    destructor->SetAccess(AccessPublic);
    destructor->SetVirtual(true);
    Slot* area = AddSlot(shape, "Area", SlotMethod);
    area->SetVirtual(true);
    // The body "=0" on a virtual method makes it "pv." in the texts; the destructor, virtual
    // without that body, gets "v." only.
    area->SetBody("=0");
    area->SetConst(true);
    area->SetInline(true);
    area->SetStatic(true);
    area->SetReturnType("double");
    area->SetParameters("int p");

    EXPECT_EQ(StdText(constructor->GetListTextDeclaration(false)), "Public Constructor(int a = 1)");
    // The qualifier and the name part bring their own blank.
    EXPECT_EQ(StdText(constructor->GetListTextDeclaration(true)), "Public  Shape::Constructor(int a = 1)");
    EXPECT_EQ(StdText(destructor->GetListTextDeclaration(false)), "Public v. Destructor");
    EXPECT_EQ(StdText(constructor->GetListTextByName(false)), "Constructor");
    // The text by name leaves out access, flags, parameters and return type, all of which are set
    // on this method.
    EXPECT_EQ(StdText(area->GetListTextByName(false)), "Method Area");
    // The design text puts the return type last, behind "=>"; the C++ text below puts it before
    // the name.
    EXPECT_EQ(StdText(area->GetListTextDeclaration(false)), "Protected static pv. i. Method Area(int p) const => double");
    EXPECT_EQ(StdText(area->GetListTextCpp(false)), "Protected static pv. i.  double Area(int p) const");
    EXPECT_EQ(StdText(constructor->GetListTextCpp(false)), "Public  Shape(int a = 1)");
}

TEST_F(SlotTextsTest, ExcerptsOfTextSlots) {
    Slot* comment = AddSlot(shape, "", SlotComment);
    comment->SetComment(std::string(37, 'c').c_str());   // "// " and 37: exactly 40
    EXPECT_EQ(StdText(comment->GetListTextByName(false)), "// " + std::string(37, 'c'));
    // One character more makes 41 with the "// " in front. The text is cut back to 40 and " ..."
    // is added behind, so the result is 44 long.
    comment->SetComment(std::string(38, 'c').c_str());
    EXPECT_EQ(StdText(comment->GetListTextByName(false)), "// " + std::string(37, 'c') + " ...");
    // A tab becomes a blank and the excerpt ends at the first line break, without the " ..." that
    // marks a cut by length.
    comment->SetComment("a\tb\r\nsecond line");
    EXPECT_EQ(StdText(comment->GetListTextByName(false)), "// a b");
    Slot* preprocessor = AddSlot(shape, "", SlotPreprocessor);
    // The character outside ASCII is replaced by a blank, which is why the expected text ends in
    // two of them.
    preprocessor->SetPreprocessorStatement("define X \xE4");
    EXPECT_EQ(StdText(preprocessor->GetListTextDeclaration(false)), "Protected #define X  ");
    Slot* include = AddSlot(shape, "", SlotInclude);
    EXPECT_EQ(StdText(include->GetListTextCpp(false)), "Protected include module ");
}

TEST_F(SlotTextsTest, DisplayTextFollowsTheOptions) {
    Slot* count = AddSlot(shape, "count", SlotInteger);
    count->SetMaxCardinality("5");
    // The argument makes this a class-list record, which SetOwnSlotsOnly(false) needs below to
    // bring in the "Shape::" qualifier.
    SlotListOptions options(true);
    options.SetDisplayMode(DisplayAnalysis);
    EXPECT_EQ(StdText(count->GetDisplayText(options)), "integer count[5]");
    options.SetDisplayMode(DisplayCpp);
    EXPECT_EQ(StdText(count->GetDisplayText(options)), "Protected int count[5]");
    options.SetOwnSlotsOnly(false);
    EXPECT_EQ(StdText(count->GetDisplayText(options)), "Protected int Shape::count[5]");
    // A mode without a text of its own yields an empty string, not a fallback to another mode.
    options.SetDisplayMode(3);
    EXPECT_EQ(StdText(count->GetDisplayText(options)), "");
}

TEST_F(SlotTextsTest, CollectSlotsOwnAndInherited) {
    ModelClass* left = AddClass(base, "Left");
    ModelClass* right = AddClass(base, "Right");
    // The superclass comes first in AddInheritance. The four calls build a diamond: Node derives
    // from Left and Right, and both derive from Shape.
    base->AddInheritance(shape, left, false, AccessPublic, "", 0);
    base->AddInheritance(shape, right, false, AccessPublic, "", 0);
    base->AddInheritance(left, node, false, AccessPublic, "", 0);
    base->AddInheritance(right, node, false, AccessPublic, "", 0);
    AddSlot(node, "own", SlotInteger)->SetAccess(AccessPublic);
    AddSlot(node, "hidden", SlotInteger)->SetAccess(AccessPrivate);
    AddSlot(left, "fromLeft", SlotInteger);
    AddSlot(right, "fromRight", SlotInteger);
    AddSlot(shape, "fromShape", SlotInteger);

    SlotListOptions options;
    // Taking ShowPrivate out drops "hidden". The inherited slots are missing for another reason:
    // this record is not for a class list.
    options.SetDisplayFilter(SlotListOptions::DefaultFilter & ~static_cast<uint32_t>(ShowPrivate));
    IndexedRefList list;
    node->CollectSlots(list, options, false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"own"}));
    list.Clear();

    SlotListOptions window(true);
    window.SetOwnSlotsOnly(false);
    // Superclasses are followed in depth: Node's own slots, then Left, up to Shape, and only then
    // Right. Shape is met again through Right and adds nothing. The last argument, false, leaves
    // this order unsorted.
    node->CollectSlots(list, window, false);
    // A slot reached through two superclasses is listed once, at its first place.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"own", "hidden", "fromLeft", "fromShape", "fromRight"}));
}

TEST_F(SlotTextsTest, OrdersOfListsAndOfTheOrderDialog) {
    Slot* member = AddSlot(shape, "b", SlotInteger);
    Slot* upper = AddSlot(shape, "A", SlotInteger);
    Slot* method = AddSlot(shape, "draw", SlotMethod);
    Slot* nested = AddSlot(shape, "Inner", SlotNestedClass);
    Slot* constructor = AddSlot(shape, "Shape", SlotMethod);
    method->SetAccess(AccessPublic);
    constructor->SetAccess(AccessProtected);
    Slot* nodeMember = AddSlot(node, "z", SlotInteger);

    // By type, constructors come before nested classes, these before other methods, and methods
    // before attributes. Slots of the same kind go by name.
    EXPECT_LT(CompareSlotsForList(nested, method, SortByType), 0);
    EXPECT_LT(CompareSlotsForList(method, member, SortByType), 0);
    EXPECT_LT(CompareSlotsForList(upper, member, SortByType), 0);   // A before b
    EXPECT_LT(CompareSlotsForList(constructor, nested, SortByType), 0);

    SlotListOptions byAccess;
    byAccess.SetSortMode(SortByAccess);
    // The dialog orders strictly by access, so the public method precedes the protected
    // constructor; the list puts the constructor first even when sorted by access.
    EXPECT_LT(CompareSlotsForOrderDialog(method, constructor, byAccess), 0);
    EXPECT_GT(CompareSlotsForList(method, constructor, SortByAccess), 0);

    SlotListOptions byClass;
    byClass.SetSortMode(SortByClass);
    // The list puts the constructors of all classes first, the dialog keeps
    // each class's slots together (Node before Shape).
    EXPECT_LT(CompareSlotsForList(constructor, nodeMember, SortByClass), 0);
    EXPECT_GT(CompareSlotsForOrderDialog(constructor, nodeMember, byClass), 0);
    // Zero means no preference, so SortNone leaves slots as they are; a null slot also compares as
    // equal instead of being read.
    EXPECT_EQ(CompareSlotsForList(member, upper, SortNone), 0);
    EXPECT_EQ(CompareSlotsForOrderDialog(nullptr, upper, byClass), 0);

    IndexedRefList list;
    SlotListOptions sorted;
    sorted.SetSortMode(SortByName);
    shape->CollectSlots(list, sorted, true);
    // After the constructor, names are ordered without regard to case: a comparison by character
    // code would put "Inner" before "b".
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Shape", "A", "b", "draw", "Inner"}));
}

// Replaces a real device with fixed metrics, 7 wide per character and 13 high, so expected sizes
// can be worked out by hand. It also keeps the last font weight asked for.
class FixedMeasure : public ClassBoxMeasure {
public:
    Size GetTextSize(const String& text, int weight) override {
        lastWeight = weight;
        return Size(static_cast<long>(text.Len()) * 7, 13);
    }
    int lastWeight = 0;
};

TEST_F(SlotTextsTest, MeasureWidensTheRunningMaximum) {
    Slot* count = AddSlot(shape, "count", SlotInteger);   // "Protected integer count" in design mode
    FixedMeasure device;
    // The text needs 23 * 7 = 161, less than 500, so the width stays, while the height grows from
    // 0 to 13. Starting again from 10, the width is raised to 161.
    int32_t width = 500;
    int32_t height = 0;
    MeasureSlotText(count, device, width, height);
    EXPECT_EQ(width, 500);
    EXPECT_EQ(height, 13);
    width = 10;
    MeasureSlotText(count, device, width, height);
    EXPECT_EQ(width, 7 * 23);
    EXPECT_EQ(device.lastWeight, ModelClass::FontWeightNormal);
    EXPECT_FALSE(SlotHasContainerCardinality(count));
    // The cardinality "m" makes the slot a container; without one it is a single value.
    count->SetMaxCardinality("m");
    EXPECT_TRUE(SlotHasContainerCardinality(count));
}

TEST_F(SlotTextsTest, DescriptionText) {
    Slot* data = AddSlot(shape, "count", SlotInteger);
    data->SetComment("how many");
    data->SetMinCardinality(0);
    data->SetMaxCardinality("10");
    data->SetStatic(true);
    EXPECT_EQ(StdText(data->GetInfoText()),
              "Slot count, Protected\r\nDescription:\r\nhow many\r\n\r\nMin. cardinality: 0\r\n"
              "Max. cardinality: 10\r\nProperties:\r\nStatic\r\n");

    Slot* local = AddSlot(shape, "Colour", SlotDatatype);
    // The description block is printed even when there is no comment, but a local datatype gets no
    // cardinality lines.
    EXPECT_EQ(StdText(local->GetInfoText()), "Slot Colour, Protected\r\nDescription:\r\n\r\n\r\nProperties:\r\n");

    // Transient is set on both slots while this support is on, yet only the method's text lists
    // it; the data slot's text must not.
    base->SetPoetSupport(true);
    Slot* method = AddSlot(shape, "draw", SlotMethod);
    method->SetAccess(AccessPublic);
    method->SetReturnType("void");
    method->SetVirtual(true);
    method->SetTransient(true);
    data->SetTransient(true);
    EXPECT_EQ(StdText(method->GetInfoText()),
              "Slot draw, Public\r\nDescription:\r\n\r\n\r\nReturn type: void\r\nParameters: \r\nBody: \r\n"
              "Properties:\r\nvirtual\r\ntransient\r\n");
    EXPECT_EQ(StdText(data->GetInfoText()).find("transient"), std::string::npos);

    Slot* constructor = AddSlot(shape, "Shape", SlotMethod);
    // A constructor has no return type, so that field holds its initializer list and is printed
    // under that label.
    constructor->SetReturnType("count(0)");
    EXPECT_NE(StdText(constructor->GetInfoText()).find("Initializer list: count(0)\r\n"), std::string::npos);
}

}  // namespace
