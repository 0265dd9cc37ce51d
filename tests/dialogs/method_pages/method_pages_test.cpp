// The constructor, destructor and method pages: which page a method gets, the
// fill, the write-back field by field with the flags it raises, the first
// focus, the rights rule and Cancel.
#include <gtest/gtest.h>


#include <functional>
#include <string>
#include <vector>

#include "tests/dialogs/method_pages/method_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// What the cases may touch besides the slot.
struct MethodModel {
    // The case lambdas sit in a static table shared by the tests and cannot capture a fixture, so
    // the fixture's class and modules are handed to them through these pointers. Nothing here is
    // owned.
    ModelClass* cls;
    Module* header;
    Module* source;
};

// ---------------------------------------------------------------------------
// Write-back

struct MethodApplyCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    PageKind page;
    // May be null when the slot can stay as AddSlotFor leaves it.
    std::function<void(Slot&, const MethodModel&)> before;  // the slot before the page opens
    std::function<void(DialogDriver&)> edit;                 // what the user changes
    // Called without a null check, so a row with nothing to verify passes NoCheck.
    std::function<void(Slot&, const MethodModel&)> check;    // the slot after OK
    // In this table a declaration change always comes with a definition change; a row with true
    // here and false below does not occur.
    bool declaration;                                        // Slot::Changed called
    // False is a strict claim: the slot's change count stays the same and the object base stays
    // unmodified.
    bool definition;                                         // definition module marked, slot stamped
};

class MethodApplyTest : public MethodPageTest, public ::testing::WithParamInterface<MethodApplyCase> {
protected:
    MethodModel Model() const { return {cls, header, source}; }
};

// The order matters: the slot is prepared, the modified flag cleared, the page opened and edited,
// and only then are the counts taken. Everything that differs afterwards was caused by OK. The
// row's check reads the slot's contents, while the two flags say how far the change was announced.
TEST_P(MethodApplyTest, OkWritesWhatDiffersAndRaisesItsFlags) {
    const MethodApplyCase& row = GetParam();
    Slot* slot = AddSlotFor(row.page);
    // Calling an empty std::function throws, hence the test.
    if (row.before) row.before(*slot, Model());
    // AddSlotFor cleared the flag already, but the row's preparation ran after that and may have
    // raised it again.
    base->SetModified(false);
    Window* page = OpenSlotPage(slot);
    ASSERT_TRUE(IsPageOf(row.page, page));
    DialogDriver driver(*page);
    row.edit(driver);
    // Holds for the rows that end without a change too: the edit has enabled OK even if the values
    // are back where they were.
    ASSERT_TRUE(driver.IsEnabled("OKButton", 1));
    const Counts before = CountsOf(slot);
    driver.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr) << "OK closes the page";
    row.check(*slot, Model());
    EXPECT_EQ(DeclarationChanged(before), row.declaration);
    // Checked in one direction only. A row without a declaration change makes no statement about
    // the header module's count.
    if (row.declaration) {
        EXPECT_GT(header->GetChangeCount(), before.header);
    }
    if (row.definition) {
        // The helper asks for the definition module the slot has now and compares it with that
        // module's earlier count, so after a move from source to header it is the header that must
        // have been marked. When the slot has no definition module any more, as after becoming
        // pure virtual, only the slot's count and the modified flag are tested.
        EXPECT_TRUE(DefinitionChanged(slot, before));
    } else {
        // Reached by the rows whose final values equal the stored ones. One of them types "int
        // a;\r\nreturn a;" over a body stored with a bare \n: the difference in line ends does not
        // count, and the stored text keeps its \n.
        EXPECT_EQ(slot->GetChangeCount(), before.slot) << "nothing stamped";
        EXPECT_FALSE(base->IsModified());
    }
}

void NoCheck(Slot&, const MethodModel&) {}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<MethodApplyCase>& MethodApplyCases() {
    static const std::vector<MethodApplyCase> cases = {
        {"BodyOnlyRaisesOnlyTheDefinitionFlag", PageKind::Method, nullptr,
         [](DialogDriver& d) { d.Type("EditorControl", 497, "return w * h;\r\nx = 1;"); },
         [](Slot& s, const MethodModel& m) {
             EXPECT_EQ(s.GetBody().AsString().Std(), "return w * h;\r\nx = 1;");
             // The method is not inline, so its definition belongs in the source module. The slot
             // had not been given a module by the row beforehand.
             EXPECT_EQ(s.GetDefinitionModule(false), m.source);
         },
         false, true},
        {"ReturnType", PageKind::Method, nullptr, [](DialogDriver& d) { d.Type("Edit", 495, "double"); },
         [](Slot& s, const MethodModel&) { EXPECT_EQ(s.GetReturnType().AsString().Std(), "double"); }, true, true},
        {"ParametersWithDefaultValues", PageKind::Method, nullptr,
         [](DialogDriver& d) { d.Type("Edit", 496, "int w = 1,int h"); },
         [](Slot& s, const MethodModel&) {
             // Typed as "int w = 1,int h", stored with a space after the comma: the text is not
             // kept character for character.
             EXPECT_EQ(s.GetParameterText().AsString().Std(), "int w = 1, int h");
             // The same parameters as a definition needs them, since C++ allows a default value to
             // be given only once: " = 1" is gone, names and types stay.
             EXPECT_EQ(s.GetParameterTextNoDefaults().AsString().Std(), "int w, int h");
         },
         true, true},
        {"ThrowOnTakesTheList", PageKind::Method, nullptr,
         [](DialogDriver& d) {
             // The box and the list are two separate values in the slot, so the row sets both and
             // checks both.
             d.Check("CheckBox", 8812, true);
             d.Type("Edit", 8811, "range_error");
         },
         [](Slot& s, const MethodModel&) {
             EXPECT_TRUE(s.HasThrowList());
             EXPECT_EQ(s.GetThrowList().AsString().Std(), "range_error");
         },
         true, true},
        {"ThrowOffEmptiesTheList", PageKind::Method,
         [](Slot& s, const MethodModel&) {
             // Flag and list are both set, so the page starts with something to take away.
             s.SetHasThrowList(true);
             s.SetThrowList("range_error");
         },
         [](DialogDriver& d) { d.Check("CheckBox", 8812, false); },
         [](Slot& s, const MethodModel&) {
             EXPECT_FALSE(s.HasThrowList());
             // The edit only clears the box and never touches the list field; the stored list must
             // go empty all the same.
             EXPECT_EQ(s.GetThrowList().AsString().Std(), "");
         },
         true, true},
        {"Virtual", PageKind::Method, nullptr, [](DialogDriver& d) { d.Check("CheckBox", 494, true); },
         [](Slot& s, const MethodModel&) { EXPECT_TRUE(s.IsVirtual()); }, true, true},
        {"Const", PageKind::Method, nullptr, [](DialogDriver& d) { d.Check("CheckBox", 598, true); },
         [](Slot& s, const MethodModel&) { EXPECT_TRUE(s.IsConst()); }, true, true},
        {"InlineMovesTheDefinitionToTheHeader", PageKind::Method,
         [](Slot& s, const MethodModel&) { s.GetDefinitionModule(true); },
         [](DialogDriver& d) { d.Check("CheckBox", 597, true); },
         [](Slot& s, const MethodModel& m) {
             EXPECT_TRUE(s.IsInline());
             // An inline function has to be defined in every translation unit that uses it, which
             // is why its definition moves to the header module.
             EXPECT_EQ(s.GetDefinitionModule(false), m.header);
         },
         true, true},
        {"NotInlineMovesTheDefinitionToTheSource", PageKind::Method,
         [](Slot& s, const MethodModel& m) {
             // The flag and the module are set separately, so that the slot starts as a consistent
             // inline method defined in the header.
             s.SetInline(true);
             s.SetDefinitionModule(m.header);
         },
         [](DialogDriver& d) { d.Check("CheckBox", 597, false); },
         [](Slot& s, const MethodModel& m) {
             EXPECT_FALSE(s.IsInline());
             EXPECT_EQ(s.GetDefinitionModule(false), m.source);
         },
         true, true},
        {"BecomingPureVirtualTakesTheDefinitionOutAndReachesTheDeclaration", PageKind::Method,
         [](Slot& s, const MethodModel&) {
             // C++ allows "= 0" on a virtual function only, so the slot is virtual before the body
             // is changed. The body and the definition module give the change something to remove.
             s.SetVirtual(true);
             s.SetBody("return 0;");
             s.GetDefinitionModule(true);
         },
         [](DialogDriver& d) { d.Type("EditorControl", 497, "=0"); },
         [](Slot& s, const MethodModel&) {
             // There is no control for pure virtual: it follows from the body text. This row types
             // "=0" and others use "= 0", so the blank makes no difference.
             EXPECT_TRUE(s.IsPureVirtual());
             // A pure virtual method written this way has only its declaration, so no module may
             // keep a definition of it.
             EXPECT_EQ(s.GetDefinitionModule(false), nullptr);
         },
         true, true},
        {"EndingPureVirtualGivesTheDefinitionBack", PageKind::Method,
         [](Slot& s, const MethodModel&) {
             // Virtual together with "= 0" makes the slot pure virtual from the start, so the edit
             // has that state to end.
             s.SetVirtual(true);
             s.SetBody("= 0");
         },
         [](DialogDriver& d) { d.Type("EditorControl", 497, ""); },
         [](Slot& s, const MethodModel& m) {
             EXPECT_FALSE(s.IsPureVirtual());
             // The body is now empty, but that is still a definition, so the method needs a module
             // again.
             EXPECT_EQ(s.GetDefinitionModule(false), m.source);
         },
         true, true},
        {"EndingPureVirtualOfAnInlineMethodDefinesItInTheHeader", PageKind::Method,
         [](Slot& s, const MethodModel&) {
             // The three settings together describe a pure virtual method that is also inline.
             // Inline has no effect on a definition until there is one; once the body becomes real
             // it decides for the header instead of the source.
             s.SetVirtual(true);
             s.SetInline(true);
             s.SetBody("= 0");
         },
         [](DialogDriver& d) { d.Type("EditorControl", 497, "return 0;"); },
         [](Slot& s, const MethodModel& m) { EXPECT_EQ(s.GetDefinitionModule(false), m.header); }, true, true},
        {"NothingChangedStampsNothing", PageKind::Method, nullptr,
         [](DialogDriver& d) {
             // On and off again: the control was touched, but its value equals the slot's. OK must
             // compare values and not go by which controls were used.
             d.Check("CheckBox", 494, true);
             d.Check("CheckBox", 494, false);
         },
         NoCheck, false, false},
        {"LineEndsAloneAreNoChange", PageKind::Method,
         [](Slot& s, const MethodModel&) { s.SetBody("int a;\nreturn a;"); },
         [](DialogDriver& d) { d.Type("EditorControl", 497, "int a;\r\nreturn a;"); },
         [](Slot& s, const MethodModel&) { EXPECT_EQ(s.GetBody().AsString().Std(), "int a;\nreturn a;"); }, false,
         false},
        {"ConstructorInitializersBehaveLikeTheBody", PageKind::Constructor, nullptr,
         [](DialogDriver& d) { d.Type("EditorControl", 536, "m_w(1), m_h(2)"); },
         [](Slot& s, const MethodModel&) { EXPECT_EQ(s.GetReturnType().AsString().Std(), "m_w(1), m_h(2)"); }, false,
         true},
        {"ConstructorParameters", PageKind::Constructor, nullptr, [](DialogDriver& d) { d.Type("Edit", 496, "int w"); },
         [](Slot& s, const MethodModel&) { EXPECT_EQ(s.GetParameterText().AsString().Std(), "int w"); }, true, true},
        {"ConstructorInline", PageKind::Constructor, nullptr, [](DialogDriver& d) { d.Check("CheckBox", 597, true); },
         [](Slot& s, const MethodModel& m) { EXPECT_EQ(s.GetDefinitionModule(false), m.header); }, true, true},
        {"DestructorBecomesPureVirtual", PageKind::Destructor,
         [](Slot& s, const MethodModel&) { s.GetDefinitionModule(true); },
         [](DialogDriver& d) {
             // Both steps are needed here, because the destructor starts out not virtual and "= 0"
             // counts only for a virtual one.
             d.Check("CheckBox", 494, true);
             d.Type("EditorControl", 497, "= 0");
         },
         [](Slot& s, const MethodModel&) {
             EXPECT_TRUE(s.IsPureVirtual());
             EXPECT_EQ(s.GetDefinitionModule(false), nullptr);
         },
         true, true},
        {"DestructorThrowList", PageKind::Destructor, nullptr,
         [](DialogDriver& d) {
             d.Check("CheckBox", 8812, true);
             // An empty list with the box on is a state of its own: in C++ "throw()" differs from
             // having no throw list. That is why the check asks for the flag and not for the text.
             d.Type("Edit", 8811, "");
         },
         [](Slot& s, const MethodModel&) { EXPECT_TRUE(s.HasThrowList()); }, true, true},
        {"OwlDdvtIndexReachesTheDeclaration", PageKind::OwlMethod, nullptr,
         [](DialogDriver& d) { d.Type("Edit", 381, "12"); },
         [](Slot& s, const MethodModel&) { EXPECT_EQ(s.GetDdvtIndex().AsString().Std(), "12"); }, true, true},
        {"OwlBodyOnly", PageKind::OwlMethod, nullptr, [](DialogDriver& d) { d.Type("EditorControl", 497, "x();"); },
         [](Slot& s, const MethodModel&) { EXPECT_EQ(s.GetBody().AsString().Std(), "x();"); }, false, true},
        {"MfcAfxMsg", PageKind::MfcMethod, nullptr, [](DialogDriver& d) { d.Check("CheckBox", 8608, true); },
         [](Slot& s, const MethodModel&) { EXPECT_TRUE(s.IsAfxMsg()); }, true, true},
        {"MfcPureVirtual", PageKind::MfcMethod, [](Slot& s, const MethodModel&) { s.SetVirtual(true); },
         [](DialogDriver& d) { d.Type("EditorControl", 497, "=0"); },
         [](Slot& s, const MethodModel&) { EXPECT_EQ(s.GetDefinitionModule(false), nullptr); }, true, true},
    };
    return cases;
}

// The row's own name replaces the running index, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Fields, MethodApplyTest, ::testing::ValuesIn(MethodApplyCases()),
                         [](const ::testing::TestParamInfo<MethodApplyCase>& info) { return info.param.name; });

class MethodPagesTest : public MethodPageTest {};

TEST_F(MethodPagesTest, UncheckingInlineCreatesTheSourceModuleOfAClassWithoutOne) {
    ModelClass* circle = AddClass("Circle");
    // Makes sure the class starts without a source module, whatever AddClass gave it.
    circle->SetSourceModule(nullptr);
    Slot* slot = AddMethod(circle, "radius", "double", "");
    slot->SetInline(true);
    // With no source module the header is the only place the definition can be; it is also where
    // an inline method belongs.
    slot->SetDefinitionModule(header);
    DialogDriver driver(*OpenSlotPage(slot));
    // The definition has to leave the header, and there is no module yet for it to go to.
    driver.Check("CheckBox", 597, false);
    driver.Press("OKButton", 1);
    Module* created = circle->GetSourceModule(false);
    // Has to stop the test: with two null pointers the comparison of the slot's module with this
    // one would pass.
    ASSERT_NE(created, nullptr);
    // Rules out that the header module was simply entered as the source module too.
    EXPECT_NE(created, header);
    EXPECT_EQ(slot->GetDefinitionModule(false), created);
    EXPECT_TRUE(base->IsModified());
}

// One field of each kind is edited, the return type for the declaration and the body for the
// definition, so a write-back of either would show.
TEST_F(MethodPagesTest, CancelWritesNothing) {
    Slot* slot = AddSlotFor(PageKind::Method);
    DialogDriver driver(*OpenSlotPage(slot));
    driver.Type("Edit", 495, "int");
    driver.Type("EditorControl", 497, "return 1;");
    const Counts before = CountsOf(slot);
    driver.Press("CancelButton", 2);
    Pump();
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr);
    // AddSlotFor made the slot with an empty return type and body, so empty means untouched.
    EXPECT_EQ(slot->GetReturnType().AsString().Std(), "");
    EXPECT_EQ(slot->GetBody().AsString().Std(), "");
    EXPECT_EQ(slot->GetChangeCount(), before.slot);
    // The flag was cleared when the slot was made and not since, so this covers opening, typing
    // and cancelling.
    EXPECT_FALSE(base->IsModified());
}

// Return in a one-line field presses OK; the body keeps its line breaks.
TEST_F(MethodPagesTest, ReturnPressesOkOutsideTheBody) {
    Slot* slot = AddSlotFor(PageKind::Method);
    Window* page = OpenSlotPage(slot);
    // Lets the pending events run, so that the first focus is settled before it is read.
    Pump();
    DialogDriver driver(*page);
    ASSERT_TRUE(driver.Find("Edit", 495)->HasFocus());
    driver.Type("Edit", 495, "int");
    driver.Type("EditorControl", 497, "return 1;");
    // Line breaks of the body come in with its text (Return in a dialog's
    // editor control is the dialog's, as for every control).
    driver.Type("EditorControl", 497, "\r\nreturn 1;");
    // A key goes to whatever has the focus, and the typing went on in the body, so the focus is
    // put back into a one-line field.
    driver.Find("Edit", 495)->GrabFocus();
    // A real key event instead of driver.Press, because the way from Return to the OK button is
    // what is being tested.
    TypeKey(Qt::Key_Return, "\r");
    Pump();
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr);
    EXPECT_EQ(slot->GetReturnType().AsString().Std(), "int");
    const std::string body = slot->GetBody().AsString().Std();
    // The body is searched for its parts and not compared as a whole; npos means not found.
    EXPECT_NE(body.find("return 1;"), std::string::npos);
    EXPECT_NE(body.find("\r\n"), std::string::npos) << "the new line of the Return in the body";
}

// A method page shows the present state of the slot after a change elsewhere.
TEST_F(MethodPagesTest, AChangeElsewhereRefillsThePageOnActivation) {
    Slot* slot = AddSlotFor(PageKind::Method);
    Window* page = OpenSlotPage(slot);
    DialogDriver driver(*page);
    // This text is never confirmed with OK. The refill replaces it: the field ends with "long"
    // from the slot, not "int".
    driver.Type("Edit", 495, "int");
    slot->SetReturnType("long");
    // Announces the change; the setter is followed by this call here as in the refill test of the
    // response table.
    slot->Changed(true);
    // The cast is valid because a plain method slot, without OWL or MFC support, gets exactly this
    // page class.
    static_cast<EditMethodDialog*>(page)->Activate();
    EXPECT_EQ(driver.Text("Edit", 495), "long");
    EXPECT_EQ(page->GetText().Std(), "Shape::area");
}

// ---------------------------------------------------------------------------
// Which page, and its fill

struct PageChoiceCase {
    const char* name;
    // The name carries the decision for constructor, destructor and map macros; "Shape" is the
    // class the fixture creates.
    const char* slotName;
    // Support is a property of the object base, not of the slot, so a row may switch on both kinds
    // at once.
    bool owl;
    bool mfc;
    PageKind page;
};

class MethodPageChoiceTest : public MethodPageTest, public ::testing::WithParamInterface<PageChoiceCase> {};

TEST_P(MethodPageChoiceTest, TheSlotGetsThePageOfItsKindAndSupport) {
    const PageChoiceCase& row = GetParam();
    // Set by hand and not through AddSlotFor, which switches on only what the wanted page needs.
    // The rows here want combinations, such as both supports on a constructor.
    base->SetOwlSupport(row.owl);
    base->SetMfcSupport(row.mfc);
    Slot* slot = AddMethod(cls, row.slotName, "", "");
    Window* page = OpenSlotPage(slot);
    EXPECT_TRUE(IsPageOf(row.page, page));
    // A second request must return the window already open; two pages on one slot could overwrite
    // each other's edits.
    EXPECT_EQ(OpenSlotPage(slot), page) << "one page per slot";
}

// The rows fix an order of precedence. A special name wins over support: "Shape" with OWL and MFC
// on still gets the constructor page, and DECLARE_RESPONSE_TABLE keeps its page with only MFC on.
// For an ordinary name OWL is asked before MFC.
INSTANTIATE_TEST_SUITE_P(
    Slots, MethodPageChoiceTest,
    ::testing::Values(PageChoiceCase{"Method", "area", false, false, PageKind::Method},
                      PageChoiceCase{"Constructor", "Shape", true, true, PageKind::Constructor},
                      PageChoiceCase{"Destructor", "~Shape", false, true, PageKind::Destructor},
                      PageChoiceCase{"OwlBeatsMfc", "area", true, true, PageKind::OwlMethod},
                      PageChoiceCase{"Mfc", "area", false, true, PageKind::MfcMethod},
                      PageChoiceCase{"MessageMap", "DECLARE_MESSAGE_MAP", false, false, PageKind::MessageMap},
                      PageChoiceCase{"DispatchMap", "DECLARE_DISPATCH_MAP", true, false, PageKind::MessageMap},
                      PageChoiceCase{"ResponseTable", "DECLARE_RESPONSE_TABLE", false, true,
                                     PageKind::ResponseTable}),
    [](const ::testing::TestParamInfo<PageChoiceCase>& info) { return std::string(info.param.name); });

struct ShownText {
    // The control's class name; the driver looks controls up by this together with the id.
    const char* kind;
    uint16_t id;
    const char* text;
};
struct ShownCheck {
    uint16_t id;
    bool checked;
};
struct MethodFillCase {
    const char* name;
    PageKind page;
    // Lists only what is to be checked. A control left out is not tested, whether the page has it
    // or not.
    std::vector<ShownText> texts;
    std::vector<ShownCheck> checks;
};

class MethodFillTest : public MethodPageTest, public ::testing::WithParamInterface<MethodFillCase> {};

// Every page gets a slot with the same full set of values, including ones its row does not look
// at, and the row picks out what should be visible.
TEST_P(MethodFillTest, ThePageShowsTheSlot) {
    const MethodFillCase& row = GetParam();
    Slot* slot = AddSlotFor(row.page);
    // A constructor has no return type, and the slot keeps its initializer list in that place. The
    // constructor row therefore expects this text in editor 536 and not in a return type field.
    slot->SetReturnType(row.page == PageKind::Constructor ? "m_w(w), m_h(h)" : "double");
    slot->SetParameters("int w = 1, int h");
    slot->SetBody("return w * h;\r\n");
    slot->SetHasThrowList(true);
    slot->SetThrowList("range_error");
    slot->SetVirtual(true);
    slot->SetConst(true);
    // Only the OwlMethod row reads this value back, in edit 381; the AfxMsg flag below is likewise
    // read only by the MfcMethod row, in box 8608.
    slot->SetDdvtIndex("12");
    slot->SetAfxMsg(true);
    // Opened last, so that the first fill already finds all the values.
    Window* page = OpenSlotPage(slot);
    ASSERT_TRUE(IsPageOf(row.page, page));
    DialogDriver driver(*page);
    for (const ShownText& shown : row.texts) EXPECT_EQ(driver.Text(shown.kind, shown.id), shown.text) << shown.id;
    for (const ShownCheck& shown : row.checks) EXPECT_EQ(driver.IsChecked("CheckBox", shown.id), shown.checked) << shown.id;
    EXPECT_EQ(page->GetText().Std(), slot->GetQualifiedName().AsString().Std());
    // Filling the controls must not count as a change by the user.
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
    EXPECT_TRUE(driver.IsEnabled("PushButton", 420));
    EXPECT_TRUE(driver.IsEnabled("EditorButton", 532)) << "the full-screen editor";
}

// Box 597 is the one expected to be off, since the test never makes the slot inline. It shows that
// the boxes follow the slot and are not simply all checked. The body is expected with its final
// line break, so the fill may not trim it.
INSTANTIATE_TEST_SUITE_P(
    Pages, MethodFillTest,
    ::testing::Values(
        MethodFillCase{"Method",
                       PageKind::Method,
                       {{"Edit", 495, "double"},
                        {"Edit", 496, "int w = 1, int h"},
                        {"Edit", 8811, "range_error"},
                        {"EditorControl", 497, "return w * h;\r\n"}},
                       {{8812, true}, {494, true}, {598, true}, {597, false}}},
        MethodFillCase{"Constructor",
                       PageKind::Constructor,
                       {{"Edit", 496, "int w = 1, int h"},
                        {"EditorControl", 536, "m_w(w), m_h(h)"},
                        {"Edit", 8811, "range_error"},
                        {"EditorControl", 497, "return w * h;\r\n"}},
                       {{8812, true}, {597, false}}},
        MethodFillCase{"Destructor",
                       PageKind::Destructor,
                       {{"Edit", 8811, "range_error"}, {"EditorControl", 497, "return w * h;\r\n"}},
                       {{8812, true}, {494, true}, {597, false}}},
        MethodFillCase{"OwlMethod",
                       PageKind::OwlMethod,
                       {{"Edit", 495, "double"}, {"Edit", 496, "int w = 1, int h"}, {"Edit", 381, "12"}},
                       {{8812, true}, {494, true}, {598, true}}},
        MethodFillCase{"MfcMethod",
                       PageKind::MfcMethod,
                       {{"Edit", 495, "double"}, {"EditorControl", 497, "return w * h;\r\n"}},
                       {{8608, true}, {494, true}, {598, true}, {597, false}}}),
    [](const ::testing::TestParamInfo<MethodFillCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The first focus: the signature of a new method, else the body

struct FocusCase {
    const char* name;
    PageKind page;
    // Gives the slot its contents before the page opens; null leaves it new and empty.
    std::function<void(Slot&)> content;
    const char* kind;
    uint16_t id;
};

class MethodFocusTest : public MethodPageTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(MethodFocusTest, TheFirstFieldGetsTheFocus) {
    const FocusCase& row = GetParam();
    Slot* slot = AddSlotFor(row.page);
    if (row.content) row.content(*slot);
    Window* page = OpenSlotPage(slot);
    // The focus is read only after the pending events have run.
    Pump();
    DialogDriver driver(*page);
    Window* field = driver.Find(row.kind, row.id);
    // The pointer is used right below, so a missing control must end the test here.
    ASSERT_NE(field, nullptr);
    // Calls HasFocus through the editor's own type, so that a version declared there is the one
    // that answers.
    if (auto* editor = dynamic_cast<EditorControl*>(field)) {
        EXPECT_TRUE(editor->HasFocus());
    } else {
        EXPECT_TRUE(field->HasFocus());
    }
}

// A new method starts at the first field of its signature. One filled value is enough to send the
// focus to the body instead: parameters, a return type, a constructor's initializers or the body
// itself. The destructor goes to the body even when new, having no return type or parameters to
// enter, and so do the two map pages.
INSTANTIATE_TEST_SUITE_P(
    Pages, MethodFocusTest,
    ::testing::Values(
        FocusCase{"NewMethodAtTheReturnType", PageKind::Method, nullptr, "Edit", 495},
        FocusCase{"MethodWithParametersAtTheBody", PageKind::Method, [](Slot& s) { s.SetParameters("int w"); },
                  "EditorControl", 497},
        FocusCase{"MethodWithReturnTypeAtTheBody", PageKind::Method, [](Slot& s) { s.SetReturnType("int"); },
                  "EditorControl", 497},
        FocusCase{"NewConstructorAtTheParameters", PageKind::Constructor, nullptr, "Edit", 496},
        FocusCase{"ConstructorWithInitializersAtTheBody", PageKind::Constructor,
                  [](Slot& s) { s.SetReturnType("m_w(0)"); }, "EditorControl", 497},
        FocusCase{"DestructorAlwaysAtTheBody", PageKind::Destructor, nullptr, "EditorControl", 497},
        FocusCase{"NewOwlMethodAtTheReturnType", PageKind::OwlMethod, nullptr, "Edit", 495},
        FocusCase{"MfcMethodWithBodyAtTheBody", PageKind::MfcMethod, [](Slot& s) { s.SetBody("x();"); },
                  "EditorControl", 497},
        FocusCase{"MessageMapAtTheBody", PageKind::MessageMap, nullptr, "EditorControl", 497},
        FocusCase{"ResponseTableAtTheBody", PageKind::ResponseTable, nullptr, "EditorControl", 497}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Rights: without the right to modify, editors read-only, inputs disabled,
// OK disabled; "Comment..." still opens (read-only).

struct LockCase {
    const char* name;
    PageKind page;
    // Each row must include 497, because the test types into that editor for every page.
    std::vector<uint16_t> editors;
    // Control class and id of each input that must be disabled.
    std::vector<std::pair<const char*, uint16_t>> disabled;
};

class MethodLockTest : public MethodPageTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MethodLockTest, WithoutTheRightNothingCanBeChanged) {
    const LockCase& row = GetParam();
    Slot* slot = AddSlotFor(row.page);
    // Done after the slot is added and before the page opens, so the page is built without the
    // right.
    Protect(cls);
    Window* page = OpenSlotPage(slot);
    ASSERT_TRUE(IsPageOf(row.page, page));
    DialogDriver driver(*page);
    // Editors are tested for read-only and the other inputs for disabled: a long body should still
    // be open to reading.
    for (uint16_t editor : row.editors) EXPECT_TRUE(driver.IsReadOnly("EditorControl", editor)) << editor;
    for (const auto& [kind, id] : row.disabled) EXPECT_FALSE(driver.IsEnabled(kind, id)) << kind << " " << id;
    // An attempt to type anyway. OK must stay disabled afterwards, so that a page without the
    // right has no way to write back.
    driver.Type("EditorControl", 497, "x");
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
    EXPECT_TRUE(driver.IsEnabled("PushButton", 420));
    EXPECT_TRUE(driver.IsEnabled("CancelButton", 2));
}

// The message map row has an empty list, since its page is tested only by its editor and the
// buttons. The constructor row names two editors because the initializers have one of their own.
INSTANTIATE_TEST_SUITE_P(
    Pages, MethodLockTest,
    ::testing::Values(
        LockCase{"Method",
                 PageKind::Method,
                 {497},
                 {{"Edit", 495}, {"Edit", 496}, {"CheckBox", 8812}, {"Edit", 8811}, {"CheckBox", 494},
                  {"CheckBox", 598}, {"CheckBox", 597}}},
        LockCase{"Constructor",
                 PageKind::Constructor,
                 {536, 497},
                 {{"Edit", 496}, {"CheckBox", 8812}, {"Edit", 8811}, {"CheckBox", 597}}},
        LockCase{"Destructor",
                 PageKind::Destructor,
                 {497},
                 {{"CheckBox", 8812}, {"Edit", 8811}, {"CheckBox", 494}, {"CheckBox", 597}}},
        LockCase{"OwlMethod",
                 PageKind::OwlMethod,
                 {497},
                 {{"Edit", 495}, {"Edit", 496}, {"Edit", 381}, {"CheckBox", 8812}, {"Edit", 8811}, {"CheckBox", 494},
                  {"CheckBox", 598}, {"CheckBox", 597}}},
        LockCase{"MfcMethod",
                 PageKind::MfcMethod,
                 {497},
                 {{"Edit", 495}, {"Edit", 496}, {"CheckBox", 8608}, {"CheckBox", 8812}, {"Edit", 8811},
                  {"CheckBox", 494}, {"CheckBox", 598}, {"CheckBox", 597}}},
        LockCase{"MessageMap", PageKind::MessageMap, {497}, {}},
        LockCase{"ResponseTable", PageKind::ResponseTable, {497}, {{"CheckBox", 8904}, {"Edit", 496}}}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogtest
