// Slot editing: the properties dialog by kind and flavour, the kept dialogs,
// the cardinality combo boxes, the find visits of slots and classes (also
// reached through their module elements) and the replace pass over a slot.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cpptext/text_utils.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/find_session.h"
#include "model/instance.h"
#include "model/module_dialogs.h"
#include "model/object_base_relations.h"
#include "model/relationship.h"
#include "model/slot_editing.h"
#include "model/slot_list_options.h"
#include "services/zub_app_services.h"
#include "tests/model/model_elements_fixture.h"

namespace testmodel {
namespace {

// A find run that records each text it is shown and, where replacing is
// allowed, replaces the find text as the "Found..." dialog's "Replace all"
// does (case-sensitive, whole words when asked).
class ReplaceAllSession : public FindSession {
public:
    ReplaceAllSession(const char* find, const char* replacement, bool wholeWords = false)
        : find_(find), replacement_(replacement), wholeWords_(wholeWords) {}

    // The label and the replace right are recorded first, so labels and allowed stay in step even
    // for texts that may not change. The text whose number equals stopAt raises the stop flag but
    // is still replaced if allowed, because the flag takes effect when the caller asks IsStopped.
    // With replaceAllowed false the && skips ReplaceInString, so the text stays untouched and the
    // result is false.
    bool SearchText(StringI& text, const String& label, bool replaceAllowed) override {
        labels.push_back(label.GetStr());
        allowed.push_back(replaceAllowed);
        if (stopAt && labels.size() == stopAt) stopped = true;
        return replaceAllowed && ReplaceInString(text, find_, replacement_, wholeWords_);
    }
    // insert reports true for a new element, so the negation answers true when the element was
    // already seen in this run. Elements are told apart by address, and a new session starts with
    // an empty set.
    bool MarkSearched(const void* element) override { return !searched.insert(element).second; }
    bool IsStopped() const override { return stopped; }
    bool IsFindOnly() const override { return findOnly; }
    Window* GetParent() const override { return nullptr; }

    // Adds the comparison result as 0 or 1 for each label that begins with prefix. Ending the
    // prefix with ": ", as in "Class Shape: ", keeps a longer name such as "Class Shape2" from
    // being counted too.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const std::string& label : labels) n += label.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

    // allowed[i] belongs to labels[i], since SearchText appends to both on each call.
    std::vector<std::string> labels;
    std::vector<bool> allowed;
    std::set<const void*> searched;
    // Counted from 1: with 2, the second text shown raises stopped. The default 0 switches this
    // off and the run goes through to its end.
    size_t stopAt = 0;
    bool stopped = false;
    bool findOnly = false;

private:
    const char* find_;
    const char* replacement_;
    bool wholeWords_;
};

class SlotEditingTest : public ModelElementsTest {
protected:
    // The maker notes the resource and datatype before it returns the window, so a test can check
    // both without a real dialog. The window logs under "properties" plus the resource number,
    // which is why later tests count entries such as "properties266:Show".
    SlotEditingTest() {
        GetModelDialogMakers().slotProperties = [this](Window*, Slot*, int resource, Datatype* datatype) {
            made.push_back({resource, datatype});
            return new RecordingWindow(log, "properties" + std::to_string(resource), WindowDialog);
        };
    }

    // A user of the group "Dev" who may not change elements of "Other".
    void LogInAsDeveloper() {
        app.GetGroupList().Append(new UserGroup("Dev", 1));
        app.GetGroupList().Append(new UserGroup("Other", 1));
        User user("dev", "DV", false);
        user.SetGroupName("Dev");
        app.LogIn(user);
    }

    struct Made {
        int resource;
        Datatype* datatype;
    };
    std::vector<Made> made;
};

// The dialog each stored kind opens, in each persistence flavour.
TEST_F(SlotEditingTest, PropertiesDialogByKindAndFlavour) {
    // The values serve as indexes into Case::dialog, so their order must match its columns: a
    // SlotReference under the third flavour reads dialog[2], which is 8606.
    enum Flavour { Plain, Poet, ObjectStore, Sql };
    struct Case {
        uint32_t kind;
        int dialog[4];   // plain, POET, ObjectStore, SQL; 0: none
    } cases[] = {
        {SlotInteger, {266, 272, 8604, 9018}},      {SlotCharPointer, {266, 272, 8604, 9018}},
        {SlotLong, {266, 272, 8604, 9018}},         {SlotSignedChar, {266, 272, 8604, 9018}},
        {SlotLongDouble, {266, 272, 8604, 9018}},   {SlotReference, {267, 274, 8606, 9019}},
        {SlotMemberClass, {267, 274, 8606, 9019}},  {SlotMethod, {271, 271, 271, 271}},
        {SlotUserDefined, {266, 272, 8604, 9018}},  {SlotOfSlotType, {266, 272, 8604, 9018}},
        {SlotPreprocessor, {8614, 8614, 8614, 8614}}, {SlotInclude, {8613, 8613, 8613, 8613}},
        {SlotUserEntry, {8615, 8615, 8615, 8615}},  {SlotAfxMsgBegin, {0, 0, 0, 0}},
        {SlotAfxMsgEnd, {0, 0, 0, 0}},              {SlotComment, {0, 0, 0, 0}},
    };
    for (Flavour flavour : {Plain, Poet, ObjectStore, Sql}) {
        // A new object base per flavour keeps slots and switches of the previous round out of this
        // one. The switches are set by comparison with flavour, so at most one is on, and Plain
        // leaves them off.
        base = std::make_unique<ObjectBase>();
        base->SetPoetSupport(flavour == Poet);
        base->SetObjectStoreSupport(flavour == ObjectStore);
        base->SetSqlSupport(flavour == Sql);
        ModelClass* cls = NewClass("C");
        for (const Case& c : cases) {
            made.clear();
            Slot* slot = NewSlot(cls, c.kind, "s");
            slot->ShowPropertiesDialog(nullptr);
            const int expected = c.dialog[flavour];
            if (!expected) {
                EXPECT_TRUE(made.empty()) << c.kind;
                EXPECT_EQ(slot->GetPropertiesDialog(), nullptr);
                continue;
            }
            ASSERT_EQ(made.size(), 1u) << "kind " << c.kind << " flavour " << flavour;
            EXPECT_EQ(made[0].resource, expected) << "kind " << c.kind << " flavour " << flavour;
            EXPECT_EQ(made[0].datatype, nullptr);
            EXPECT_NE(slot->GetPropertiesDialog(), nullptr);
        }
    }
    // The first switch that is on decides.
    base = std::make_unique<ObjectBase>();
    // With the three switches on together a SlotInteger opens 272, the second column of its row,
    // so that flavour wins over the other two. The check does not settle which of the remaining
    // two would come next.
    base->SetSqlSupport(true);
    base->SetObjectStoreSupport(true);
    base->SetPoetSupport(true);
    made.clear();
    NewSlot(NewClass("D"), SlotInteger, "s")->ShowPropertiesDialog(nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].resource, 272);
}

TEST_F(SlotEditingTest, MethodDialogsByNameAndFramework) {
    // The rows show which rule wins. A DECLARE_ name gets its dialog even with both switches off
    // or with just the other framework on, and "Window" opens 269 although owl is on. Other names
    // depend on the switches: "Paint" gives 8602 with both on, 8603 with mfc alone and 271 with
    // neither.
    struct Case {
        const char* name;
        bool owl, mfc;
        int dialog;
    } cases[] = {
        {"DECLARE_MESSAGE_MAP", true, true, 8902},
        {"DECLARE_DISPATCH_MAP", false, false, 8902},
        {"DECLARE_RESPONSE_TABLE", false, true, 8903},
        {"Window", true, false, 269},   // a constructor
        {"~Window", false, true, 270},
        {"Paint", true, true, 8602},
        {"Paint", false, true, 8603},
        {"Paint", false, false, 271},
    };
    ModelClass* cls = NewClass("Window");
    for (const Case& c : cases) {
        // The switches change on one and the same base between cases, so the choice of dialog must
        // read them when the dialog is requested, not when the class was made.
        base->SetOwlSupport(c.owl);
        base->SetMfcSupport(c.mfc);
        made.clear();
        NewMethod(cls, c.name)->ShowPropertiesDialog(nullptr);
        ASSERT_EQ(made.size(), 1u) << c.name;
        EXPECT_EQ(made[0].resource, c.dialog) << c.name << " owl " << c.owl << " mfc " << c.mfc;
    }
}

TEST_F(SlotEditingTest, UserTypeNamingAnEnumerationOpensTheEnumerationDialog) {
    auto* colour = new Datatype(base.get());
    colour->SetName("Colour");
    colour->SetKind(DatatypeEnumeration);
    base->GetDatatypeList().Append(colour);
    auto* size = new Datatype(base.get());
    size->SetName("Size");
    base->GetDatatypeList().Append(size);
    ModelClass* cls = NewClass("C");
    // This enumeration is not appended to the datatype list by the test: it is the local datatype
    // of a slot and is found by class and slot name, as in "C::Mode".
    Slot* local = NewSlot(cls, SlotDatatype, "Mode");
    local->GetLocalDatatype()->SetKind(DatatypeEnumeration);
    struct Case {
        const char* type;
        bool sql;
        int dialog;
        Datatype* datatype;
    } cases[] = {
        {"Colour", false, 268, colour},
        {"Colour", true, 9020, colour},
        {"C::Mode", false, 268, local->GetLocalDatatype()},
        {"Size", false, 266, nullptr},   // a typedef
        {"Unknown", false, 266, nullptr},
    };
    for (const Case& c : cases) {
        // The two Colour rows differ in this switch alone: the dialog goes from 268 to 9020 while
        // the same datatype is passed along.
        base->SetSqlSupport(c.sql);
        made.clear();
        Slot* slot = NewSlot(cls, SlotUserDefined, "value");
        slot->SetUserTypeText(c.type);
        slot->ShowPropertiesDialog(nullptr);
        ASSERT_EQ(made.size(), 1u) << c.type;
        EXPECT_EQ(made[0].resource, c.dialog) << c.type;
        EXPECT_EQ(made[0].datatype, c.datatype) << c.type;
    }
}

TEST_F(SlotEditingTest, PropertiesDialogIsKeptUntilItCloses) {
    ModelClass* cls = NewClass("C");
    Slot* slot = NewSlot(cls, SlotInteger, "x");
    slot->ShowPropertiesDialog(nullptr);
    ObjectBaseWindow* first = slot->GetPropertiesDialog();
    // The second request must reuse the kept window: made stays at 1 while the Show and GrabFocus
    // counts rise to 2, so the existing dialog is brought forward again.
    slot->ShowPropertiesDialog(nullptr);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(slot->GetPropertiesDialog(), first);
    EXPECT_EQ(log.Count("properties266:Show"), 2u);
    EXPECT_EQ(log.Count("properties266:GrabFocus"), 2u);
    // The dialog goes: the next request makes a new one.
    slot->DeletePropertiesDialog();
    EXPECT_EQ(log.Count("properties266:deleted"), 1u);
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr);
    slot->ShowPropertiesDialog(nullptr);
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(SlotEditingTest, LocalDatatypeIsNamedAndEditedByTheDatatypeDialog) {
    ModelClass* cls = NewClass("Shape");
    Slot* slot = NewSlot(cls, SlotDatatype, "Kind");
    // A wrong name is planted first, so the "Shape::Kind" check proves that opening the dialog
    // writes the qualified name of class and slot into the datatype.
    slot->GetLocalDatatype()->SetName("old");
    slot->ShowPropertiesDialog(nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].resource, 256);
    EXPECT_EQ(made[0].datatype, slot->GetLocalDatatype());
    EXPECT_STREQ(slot->GetLocalDatatype()->GetName().GetStr(), "Shape::Kind");
}

TEST_F(SlotEditingTest, NestedClassSlotShowsTheClassWindow) {
    int windows = 0;
    // This maker attaches the window to the class through SetClassWindow, which lets
    // GetClassWindow answer below. The slot keeps no dialog of its own: slotProperties is not
    // called and GetPropertiesDialog stays null.
    GetModelDialogMakers().classWindow = [&](ModelClass* cls) -> ObjectBaseWindow* {
        ++windows;
        auto* window = new RecordingWindow(log, "class", WindowClass);
        cls->SetClassWindow(window);
        return window;
    };
    ModelClass* outer = NewClass("Outer");
    ModelClass* inner = NewNestedClass(outer, "Inner");
    inner->GetEnclosingSlot()->ShowPropertiesDialog(nullptr);
    EXPECT_EQ(windows, 1);
    EXPECT_NE(inner->GetClassWindow(), nullptr);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(inner->GetEnclosingSlot()->GetPropertiesDialog(), nullptr);
}

TEST_F(SlotEditingTest, EditSlotsRunsTheModalDialog) {
    ModelClass* cls = NewClass("C");
    Slot* a = NewSlot(cls, SlotInteger, "a");
    Slot* b = NewSlot(cls, SlotInteger, "b");
    IndexedRefList chosen;
    chosen.Append(a);
    chosen.Append(b);
    // No runEditSlots maker has been set by this test yet, and EditSlots must then answer false.
    EXPECT_FALSE(cls->EditSlots(nullptr, chosen));
    // answer and seen are captured by reference, so one maker serves both outcomes: 1 becomes true
    // and 0 becomes false, while seen proves that both chosen slots arrive.
    int answer = 1;
    int32_t seen = 0;
    GetModelDialogMakers().runEditSlots = [&](Window*, ModelClass* owner, IndexedRefList& slots) {
        EXPECT_EQ(owner, cls);
        seen = slots.Count();
        return answer;
    };
    EXPECT_TRUE(cls->EditSlots(nullptr, chosen));
    EXPECT_EQ(seen, 2);
    answer = 0;
    EXPECT_FALSE(cls->EditSlots(nullptr, chosen));
}

TEST_F(SlotEditingTest, DeleteRelationshipDialogOfTheImplementedRelationship) {
    ModelClass* cls = NewClass("C");
    ModelClass* target = NewClass("T");
    Slot* slot = NewSlot(cls, SlotReference, "t");
    slot->DeleteRelationshipDialog();   // no relationship: nothing
    GetRelationsServices().editRelationship = [this](Window*, Relationship*, bool) -> ObjectBaseWindow* {
        return new RecordingWindow(log, "relationship", WindowDialog);
    };
    // Passing the slot as the last argument makes it the one that implements the relationship, and
    // this link is what DeleteRelationshipDialog follows from the slot to the open dialog.
    Relationship relationship(cls, target, RelationshipReference, slot);
    relationship.ShowEditDialog(nullptr, false);
    ASSERT_NE(relationship.GetEditDialog(), nullptr);
    slot->DeleteRelationshipDialog();
    EXPECT_EQ(relationship.GetEditDialog(), nullptr);
    EXPECT_EQ(log.Count("relationship:deleted"), 1u);
    // The maker captured this fixture, so it is taken out before the fixture goes; a later call
    // would otherwise reach into a destroyed object.
    ResetRelationsServices();
}

// A combo box that records what it is given.
struct RecordingCombo {
    void Clear() { entries.clear(); }
    uint16_t InsertEntry(const String& entry, uint16_t = 65535) {
        entries.push_back(entry.GetStr());
        return static_cast<uint16_t>(entries.size() - 1);
    }
    uint16_t InsertObject(const String& entry, void*, uint16_t position = 65535) {
        return InsertEntry(entry, position);
    }
    void SetText(const String& value) { text = value.GetStr(); }

    std::vector<std::string> entries;
    std::string text;
};

TEST_F(SlotEditingTest, CardinalityCombos) {
    ModelClass* cls = NewClass("C");
    Slot* slot = NewSlot(cls, SlotReference, "items");
    slot->SetMinCardinality(0);
    // 150 digits are more than the combo text takes: the check on max.text expects 99 of them, so
    // the filler cuts a longer cardinality.
    slot->SetMaxCardinality(std::string(150, '9').c_str());

    RecordingCombo min;
    // "kept" survives with "1" and "0" after it, so the minimum filler adds without clearing. The
    // maximum filler does clear, as "stale" is gone from its result. With a null slot the entries
    // are still inserted, but the text stays empty.
    min.entries = {"kept"};
    FillMinCardinalityCombo(min, slot);
    EXPECT_EQ(min.entries, (std::vector<std::string>{"kept", "1", "0"}));
    EXPECT_EQ(min.text, "0");
    RecordingCombo bare;
    FillMinCardinalityCombo(bare, nullptr);
    EXPECT_EQ(bare.entries, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(bare.text, "");

    std::vector<std::string> cardinalities{"1"};
    for (ContainerClass* container : base->GetContainerClassList().Items<ContainerClass>())
        cardinalities.push_back(container->GetCardinalityName().GetStr());
    ASSERT_GT(cardinalities.size(), 1u);
    RecordingCombo max;
    max.entries = {"stale"};
    // Here the object base is null and has to be reached through the slot, while the second call
    // gives the base and no slot. Both must list the same cardinalities.
    FillMaxCardinalityCombo(max, slot, nullptr);
    EXPECT_EQ(max.entries, cardinalities);
    EXPECT_EQ(max.text, std::string(99, '9'));
    RecordingCombo fromBase;
    FillMaxCardinalityCombo(fromBase, nullptr, base.get());
    EXPECT_EQ(fromBase.entries, cardinalities);
    EXPECT_EQ(fromBase.text, "");
}

// ---------------------------------------------------------------------------
// Find and replace

TEST_F(SlotEditingTest, FindInASlotSearchesItsTextsInOrder) {
    ModelClass* cls = NewClass("C");
    Slot* method = NewMethod(cls, "f", "int", "int a = 1");
    // "zzz" occurs in none of the texts, so this session alters nothing and just records the walk.
    // A true result from FindText means that the run was not stopped, not that something was
    // found.
    ReplaceAllSession session("zzz", "");
    EXPECT_TRUE(method->FindText(session));
    const std::vector<std::string> own = {
        "Slot C::f: Name",           "Slot C::f: CardMax",      "Slot C::f: Datatype",
        "Slot C::f: Enum value",     "Slot C::f: PreProc definition", "Slot C::f: User Entry",
        "Slot C::f: DDVT index",     "Slot C::f: Comment",      "Slot C::f: Implementation comment",
        "Slot C::f: Return type",    "Slot C::f: ",             "Slot C::f: Body",
        "Slot C::f: Initial value",  "Slot C::f: thrown exceptions", "Slot C::f: Column constraints",
        "Slot C::f: SQL default value", "Slot C::f: SQL datatype", "Slot C::f: Foreign key constraints",
    };
    ASSERT_GE(session.labels.size(), own.size());
    EXPECT_EQ(std::vector<std::string>(session.labels.begin(), session.labels.begin() + own.size()), own);
    // Then the local datatype's texts.
    EXPECT_GT(session.Count("Datatype "), 0u);
    EXPECT_EQ(session.labels.size(), own.size() + session.Count("Datatype "));
    // A constructor's return type is its initializer list.
    ReplaceAllSession constructor("zzz", "");
    NewMethod(cls, "C")->FindText(constructor);
    // Index 9 is the place of "Return type" in the list above, so a constructor shows the same
    // stored text under another label.
    EXPECT_EQ(constructor.labels[9], "Slot C::C: Initializers");
    // Searched once per run.
    const size_t count = session.labels.size();
    // MarkSearched already knows the slot, so the second call shows nothing; it still returns
    // true, since a skipped element is no reason to stop the run.
    EXPECT_TRUE(method->FindText(session));
    EXPECT_EQ(session.labels.size(), count);
}

TEST_F(SlotEditingTest, FindReachesTheImplementedRelationship) {
    ModelClass* cls = NewClass("C");
    ModelClass* target = NewClass("T");
    Slot* slot = NewSlot(cls, SlotReference, "t");
    Relationship relationship(cls, target, RelationshipReference, slot);
    relationship.SetName("owns");
    ASSERT_EQ(slot->GetRelationship(), &relationship);
    ReplaceAllSession session("owns", "holds");
    EXPECT_TRUE(slot->FindText(session));
    EXPECT_EQ(session.Count("Relationship C->T: "), 2u);
    EXPECT_STREQ(relationship.GetStoredName().GetStr(), "holds");
}

// What a replaced text sets off: the slot's change notice, the definition
// modules or the schema time.
TEST_F(SlotEditingTest, ReplacedTextsHaveTheEffectOfTheirField) {
    // Changed means a browser notice and a new stamp on the slot's own definition module.
    // Definition stamps that module without a notice. Initializers stamps the module of the
    // class's constructor instead, and Schema moves the schema time with both modules left alone.
    // The last four checks in the loop encode this table.
    enum Effect { Changed, Definition, Initializers, Schema };
    struct Case {
        const char* field;
        void (*set)(Slot*);
        std::string (*get)(Slot*);
        bool isStatic;
        Effect effect;
        bool constructor = false;
    } cases[] = {
        {"name", [](Slot* s) { s->SetName("Old"); }, [](Slot* s) { return std::string(s->GetName().GetStr()); },
         false, Changed},
        {"comment", [](Slot* s) { s->SetComment("Old"); },
         [](Slot* s) { return std::string(s->GetComment().GetStr()); }, false, Changed},
        {"implementation comment", [](Slot* s) { s->SetImplementationComment("Old"); },
         [](Slot* s) { return std::string(s->GetImplementationComment().GetStr()); }, false, Definition},
        {"body", [](Slot* s) { s->SetBody("Old();"); }, [](Slot* s) { return std::string(s->GetBody().GetStr()); },
         false, Definition},
        {"initial value", [](Slot* s) { s->SetInitialValue("Old"); },
         [](Slot* s) { return std::string(s->GetInitialValue().GetStr()); }, false, Initializers},
        {"static initial value", [](Slot* s) { s->SetInitialValue("Old"); },
         [](Slot* s) { return std::string(s->GetInitialValue().GetStr()); }, true, Definition},
        {"enum value", [](Slot* s) { s->SetEnumValue("Old"); },
         [](Slot* s) { return std::string(s->GetEnumValue().GetStr()); }, false, Initializers},
        {"parameters", [](Slot* s) { s->SetParameters("int Old"); },
         [](Slot* s) { return std::string(s->GetParameterText().GetStr()); }, false, Changed},
        {"SQL type", [](Slot* s) { s->SetSqlType("Old"); }, [](Slot* s) { return std::string(s->GetSqlType().GetStr()); },
         false, Schema},
        {"return type", [](Slot* s) { s->SetReturnType("Old"); },
         [](Slot* s) { return std::string(s->GetReturnType().GetStr()); }, false, Changed},
        // A constructor's initializer list: only its own definition.
        {"initializer list", [](Slot* s) { s->SetReturnType("base(Old)"); },
         [](Slot* s) { return std::string(s->GetReturnType().GetStr()); }, false, Definition, true},
    };
    for (const Case& c : cases) {
        // A new base per row drops the modules and stamps of the previous one. The shared browser
        // has to be added to each base by hand, and is removed at the end of the row before the
        // next assignment destroys that base.
        base = std::make_unique<ObjectBase>();
        base->AddBrowser(browser);
        ModelClass* cls = NewClass("C");
        Module* own = new Module(base.get(), StringI("own"));
        Module* constructors = new Module(base.get(), StringI("constructors"));
        // A separate constructor with its own module lets a stamp caused by an initial value be
        // told from a stamp on the slot's own module. In the initializer list row the class has
        // two constructors, and the module of this one must stay unstamped.
        NewMethod(cls, "C")->SetDefinitionModule(constructors);
        Slot* slot = NewMethod(cls, c.constructor ? "C" : "f");
        // In C++ a static data member is initialized at its definition, not by the constructors,
        // so the same field has the effect Definition when this is true and Initializers when it
        // is false.
        slot->SetStatic(c.isStatic);
        slot->SetDefinitionModule(own);
        c.set(slot);
        // The setup above may leave stamps and log entries of its own. The schema time goes back
        // to 1, the clock moves on and the log is emptied, so a stamp equal to now or an
        // UpdateSlot entry must come from the replace.
        base->SetSchemaChangeTime(1);
        Tick();
        log.calls.clear();
        ReplaceAllSession session("Old", "New");
        EXPECT_TRUE(slot->FindText(session)) << c.field;
        EXPECT_NE(c.get(slot).find("New"), std::string::npos) << c.field;
        const uint32_t time = static_cast<uint32_t>(now);
        EXPECT_EQ(log.Count("browser:UpdateSlot") > 0, c.effect == Changed) << c.field;
        EXPECT_EQ(own->GetChangeTime() == time, c.effect != Initializers && c.effect != Schema) << c.field;
        EXPECT_EQ(constructors->GetChangeTime() == time, c.effect == Initializers) << c.field;
        EXPECT_EQ(base->GetSchemaChangeTime() == time, c.effect == Schema) << c.field;
        base->RemoveBrowser(browser);
    }
}

TEST_F(SlotEditingTest, FindReplacesOnlyWhereTheUserMay) {
    LogInAsDeveloper();
    ModelClass* cls = NewClass("C");
    cls->GetHeaderModule(false)->SetOwnerGroupName("Dev");
    cls->SetOwnerGroupName("Dev");
    Slot* mine = NewMethod(cls, "Old");
    Slot* foreign = NewMethod(cls, "OldToo");
    Module* locked = new Module(base.get(), StringI("locked"));
    locked->SetOwnerGroupName("Other");
    // The right to the definition module counts as well: one module of another group is enough to
    // refuse replacing in the slot's 18 own texts, its name included, although the class belongs
    // to "Dev".
    foreign->SetDefinitionModule(locked);
    struct Case {
        Slot* slot;
        bool allowed;
        const char* name;
    } cases[] = {{mine, true, "New"}, {foreign, false, "OldToo"}};
    for (const Case& c : cases) {
        ReplaceAllSession session("Old", "New");
        EXPECT_TRUE(c.slot->FindText(session));
        ASSERT_GE(session.allowed.size(), 18u);
        for (size_t i = 0; i < 18; ++i) EXPECT_EQ(session.allowed[i], c.allowed) << session.labels[i];
        // The match is not limited to whole words, so with permission "OldToo" would become
        // "NewToo"; the unchanged name shows that the refusal was honoured.
        EXPECT_STREQ(c.slot->GetName().GetStr(), c.name);
    }
}

TEST_F(SlotEditingTest, StoppedFindOpensTheEditDialogOnlyWhenFindingOnly) {
    int dialogs = 0;
    GetModelDialogMakers().editSlot = [&](Window*, Slot*) -> ObjectBaseWindow* {
        ++dialogs;
        return new RecordingWindow(log, "edit", WindowDialog);
    };
    ModelClass* cls = NewClass("C");
    for (bool findOnly : {false, true}) {
        Slot* slot = NewSlot(cls, SlotInteger, "x");
        ReplaceAllSession session("x", "y");
        // Stopping on the second text must end the search there: two labels are recorded and the
        // slot's other texts are not shown. dialogs runs over both passes, so it is 0 after the
        // first and 1 after the second.
        session.stopAt = 2;
        session.findOnly = findOnly;
        EXPECT_FALSE(slot->FindText(session));
        EXPECT_EQ(session.labels.size(), 2u);
        EXPECT_EQ(dialogs, findOnly ? 1 : 0);
    }
}

TEST_F(SlotEditingTest, FindInAClassSearchesItsTextsThenSlotsAndInstances) {
    // The class name itself contains the find text, so the rename happens during the walk. The
    // five class labels still say "Class Old" while the slot labels say "Slot New::x", so the new
    // name is in force before the slots are visited.
    ModelClass* cls = NewClass("Old");
    cls->SetComment("an Old class");
    NewSlot(cls, SlotInteger, "x");
    auto* instance = new Instance("i");
    cls->AddInstance(instance);
    ReplaceAllSession session("Old", "New");
    EXPECT_TRUE(cls->FindText(session));
    ASSERT_GE(session.labels.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(session.labels.begin(), session.labels.begin() + 5),
              (std::vector<std::string>{"Class Old: Name", "Class Old: Comment", "Class Old: Implementation comment",
                                        "Class Old: Template parameters", "Class Old: Table constraints"}));
    EXPECT_EQ(session.Count("Slot New::x: "), 18u);
    EXPECT_EQ(session.labels.back(), "Instance New: Template parameters");
    EXPECT_EQ(base->FindClass("New"), cls);
    EXPECT_STREQ(cls->GetComment().GetStr(), "an New class");
    // Name and comment were both replaced, yet the browser gets one UpdateClass for the whole
    // visit, not one per text.
    EXPECT_EQ(log.Count("browser:UpdateClass"), 1u);

    // A comment alone: the class changes without a notice.
    log.calls.clear();
    ReplaceAllSession comment("an", "a");
    comment.searched = {};
    EXPECT_TRUE(cls->FindText(comment));
    EXPECT_STREQ(cls->GetComment().GetStr(), "a New class");
    EXPECT_EQ(log.Count("browser:UpdateClass"), 0u);
    EXPECT_TRUE(base->IsModified());
}

TEST_F(SlotEditingTest, FindInAClassStopsAtTheSlotThatStops) {
    int windows = 0;
    int dialogs = 0;
    // Both makers return null, since the test counts requests and needs no windows. After the stop
    // the slot asks for its edit dialog and the class for its window, once each.
    GetModelDialogMakers().classWindow = [&](ModelClass*) -> ObjectBaseWindow* {
        ++windows;
        return nullptr;
    };
    GetModelDialogMakers().editSlot = [&](Window*, Slot*) -> ObjectBaseWindow* {
        ++dialogs;
        return nullptr;
    };
    ModelClass* cls = NewClass("C");
    NewSlot(cls, SlotInteger, "a");
    NewSlot(cls, SlotInteger, "b");
    ReplaceAllSession session("zzz", "");
    session.stopAt = 6;   // the first text of slot a
    session.findOnly = true;
    EXPECT_FALSE(cls->FindText(session));
    EXPECT_EQ(session.Count("Slot C::b: "), 0u);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(windows, 1);
}

// The find over a module's elements reaches the texts of the class and slot
// whose declaration and definition it holds.
TEST_F(SlotEditingTest, FindOverModuleElementsReachesClassesAndSlots) {
    ModelClass* cls = NewClass("Shape");
    cls->SetComment("Old shape");
    Slot* slot = NewMethod(cls, "Area");
    slot->SetBody("return Old;");
    Module* header = cls->GetHeaderModule(false);
    Module* source = new Module(base.get(), StringI("source"));
    slot->SetDefinitionModule(source);

    ReplaceAllSession session("Old", "New");
    EXPECT_TRUE(header->FindText(session));
    EXPECT_STREQ(cls->GetComment().GetStr(), "New shape");
    EXPECT_STREQ(slot->GetBody().GetStr(), "return New;");
    EXPECT_EQ(session.Count("Class Shape: "), 5u);
    // The slot was searched with its class: its definition is not searched again.
    const size_t slotTexts = session.Count("Slot Shape::Area: ");
    EXPECT_EQ(slotTexts, 18u);
    EXPECT_TRUE(source->FindText(session));
    EXPECT_EQ(session.Count("Slot Shape::Area: "), slotTexts);

    // With an empty set of searched elements the source module must reach the slot by itself,
    // without the class. "New" is part of its own replacement, so the pass must not search
    // replaced text again: "return New;" becomes "return Newer;".
    ReplaceAllSession fresh("New", "Newer");
    EXPECT_TRUE(source->FindText(fresh));
    EXPECT_STREQ(slot->GetBody().GetStr(), "return Newer;");
}

// Sorts the items as the order dialog's "Sort" button does.
class SortingFactory : public ModuleDialogFactory {
public:
    ObjectBaseWindow* CreateModuleEditDialog(Window*, Module*) override { return nullptr; }
    ObjectBaseWindow* CreateModuleCommentDialog(Window*, Module*) override { return nullptr; }
    ObjectBaseWindow* CreateElementEditDialog(Window*, ModuleElement*) override { return nullptr; }
    int RunOrderItemsDialog(Window*, IndexedListBase& items, const std::function<StringI(Object*)>& name,
                            const std::function<int(Object*, Object*)>& compare) override {
        // Sorts a copy and leaves items in its order; the names are taken from the copy. compare
        // answers below 0 when a comes first, and testing for that gives the strict ordering that
        // std::stable_sort needs.
        std::vector<Object*> sorted;
        for (Object* item : items.Items<Object>()) sorted.push_back(item);
        std::stable_sort(sorted.begin(), sorted.end(), [&](Object* a, Object* b) { return compare(a, b) < 0; });
        for (Object* item : sorted) names.push_back(name(item).GetStr());
        return 1;
    }
    std::vector<std::string> names;
};

// A slot definition lists as the slot's design line with its class, whatever
// the object base's list options; the order dialog sorts by that text.
TEST_F(SlotEditingTest, SlotDefinitionListsAsTheDesignLine) {
    ModelClass* cls = NewClass("Shape");
    Slot* a = NewSlot(cls, SlotInteger, "a");
    a->SetAccess(AccessPublic);
    Slot* b = NewMethod(cls, "b", "double");
    Module* source = new Module(base.get(), StringI("source"));
    a->SetDefinitionModule(source);
    b->SetDefinitionModule(source);
    base->GetSlotListOptions().SetDisplayMode(DisplayCpp);
    base->GetSlotListOptions().SetDisplayFilter(ShowMethods);
    EXPECT_STREQ(a->GetDefinitionElement().GetListText().GetStr(), "Public integer Shape::a");
    EXPECT_STREQ(b->GetDefinitionElement().GetListText().GetStr(), "Protected Method Shape::b() => double");

    SortingFactory factory;
    // The factory is a local object behind a global setting, so it has to be unset again before
    // the test returns.
    SetModuleDialogFactory(&factory);
    EXPECT_EQ(source->OrderElements(nullptr), 1);
    SetModuleDialogFactory(nullptr);
    // a got its module first, yet b leads the list: "Protected" sorts before "Public" because 'r'
    // comes before 'u'.
    EXPECT_EQ(factory.names, (std::vector<std::string>{"Protected Method Shape::b() => double", "Public integer Shape::a"}));
}

// The replace pass of a rename: the texts of the slot's kind, every
// occurrence, case-sensitive, whole words when asked.
TEST_F(SlotEditingTest, ReplaceFollowsKindCaseAndWholeWords) {
    // A row puts before into one field and expects after. With whole words "count+count0" becomes
    // "total+count0", as the 0 makes count0 another word; without them both are replaced. Where
    // before equals after, either the kind does not have that field searched, as with the body of
    // a SlotInteger, or the case differs.
    struct Case {
        uint32_t kind;
        const char* field;
        const char* find;
        bool wholeWords;
        const char* before;
        const char* after;
    } cases[] = {
        {SlotInteger, "initial", "count", false, "count+count0", "total+total0"},
        {SlotInteger, "initial", "count", true, "count+count0", "total+count0"},
        {SlotInteger, "initial", "Count", false, "count", "count"},
        {SlotInteger, "body", "count", false, "count++", "count++"},
        {SlotInteger, "cardinality", "N", true, "N", "total"},
        {SlotMethod, "body", "count", true, "count++; my_count++;", "total++; my_count++;"},
        {SlotMethod, "return", "count", false, "count", "total"},
        {SlotMethod, "initial", "count", false, "count", "count"},
        {SlotMethod, "throw", "count", true, "count, xcount", "total, xcount"},
        {SlotUserDefined, "type", "count", true, "count<int>", "total<int>"},
        {SlotUserDefined, "enum", "count", false, "countA", "totalA"},
        {SlotUserDefined, "initial", "count", false, "count", "count"},
        {SlotInclude, "comment", "count", false, "the count", "the total"},
        {SlotReference, "sql", "count", true, "CHECK (count > 0)", "CHECK (total > 0)"},
    };
    ModelClass* cls = NewClass("C");
    for (const Case& c : cases) {
        Slot* slot = NewSlot(cls, c.kind, "s");
        const std::string field = c.field;
        auto set = [&](const char* text) {
            if (field == "initial") slot->SetInitialValue(text);
            if (field == "body") slot->SetBody(text);
            if (field == "cardinality") slot->SetMaxCardinality(text);
            if (field == "return") slot->SetReturnType(text);
            if (field == "throw") slot->SetThrowList(text);
            if (field == "type") slot->SetUserTypeText(text);
            if (field == "enum") slot->SetEnumValue(text);
            if (field == "comment") slot->SetComment(text);
            if (field == "sql") slot->SetSqlConstraints(text);
        };
        auto get = [&]() -> std::string {
            if (field == "initial") return slot->GetInitialValue().GetStr();
            if (field == "body") return slot->GetBody().GetStr();
            if (field == "cardinality") return slot->GetMaxCardinality().GetStr();
            if (field == "return") return slot->GetReturnType().GetStr();
            if (field == "throw") return slot->GetThrowList().GetStr();
            if (field == "type") return slot->GetUserTypeName().GetStr();
            if (field == "enum") return slot->GetEnumValue().GetStr();
            if (field == "comment") return slot->GetComment().GetStr();
            return slot->GetSqlConstraints().GetStr();
        };
        set(c.before);
        // The expected number of notices is derived from the row: equal texts mean none, and a
        // changed text means one even where two matches were replaced, as in "count+count0".
        const bool changes = std::string(c.before) != c.after;
        log.calls.clear();
        base->SetSchemaChangeTime(1);
        slot->ReplaceText(c.find, "total", c.wholeWords);
        EXPECT_EQ(get(), c.after) << c.kind << " " << c.field << " " << c.before;
        // One change notice per text changed.
        EXPECT_EQ(log.Count("browser:UpdateSlot"), changes ? 1u : 0u) << c.kind << " " << c.field;
        EXPECT_EQ(base->GetSchemaChangeTime() != 1, changes && field == "sql") << c.field;
    }
}

TEST_F(SlotEditingTest, RenamingANestedClassSlotRenamesTheClass) {
    ModelClass* outer = NewClass("Outer");
    ModelClass* inner = NewNestedClass(outer, "Part");
    // A nested class takes its name from its enclosing slot, so replacing in the slot's name must
    // also change the qualified name under which FindClass looks the class up.
    inner->GetEnclosingSlot()->ReplaceText("Part", "Piece", true);
    EXPECT_STREQ(inner->GetQualifiedName().GetStr(), "Outer::Piece");
    EXPECT_EQ(base->FindClass("Outer::Piece"), inner);
    ReplaceAllSession session("Piece", "Bit");
    EXPECT_TRUE(inner->GetEnclosingSlot()->FindText(session));
    EXPECT_EQ(base->FindClass("Outer::Bit"), inner);
    EXPECT_EQ(base->FindClass("Outer::Piece"), nullptr);
}

}  // namespace
}  // namespace testmodel
