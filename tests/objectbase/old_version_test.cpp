// Files of older format versions, built field by field by the test's own
// writer from the version tables: each gate reads the fields it should and
// gives the rest their rule's values.
#include <gtest/gtest.h>

#include <string>

#include "foundation/file_primitives.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/method_signature.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "model/sql_type_conversion.h"
#include "model/view.h"
#include "objectbase/object_base_file.h"
#include "platform/tools/direntry.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/objectbase/fixture_writer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

// Describes a file of a chosen format version as a fixture::File, has it written to bytes, reads
// the bytes into a new object base and compares the model with what that version could carry.
// Tests start from OneClass, add records or settings, and go through Load, which also settles what
// happens to empty modules. Where a version gate is checked, the same input is loaded on both
// sides of it, so a field must appear on one side and fall back to its default on the other. The
// clock is fixed for the length of a test, which makes values taken from the load time exactly
// comparable.
constexpr uint32_t LoadTime = 1500000000;

// Sets the clock in the constructor and clears it in the destructor, so the fixed time does not
// outlast the test. Object bases made by several loads in one test live side by side, so an
// earlier one can still be inspected after a later load.
class OldVersionTest : public testob::ObjectBaseTest {
protected:
    // The base fixture is built before this body runs, so whatever it reads from the clock during
    // its own construction does not yet see LoadTime. Object bases made by the tests themselves
    // come later and do.
    OldVersionTest() { SetClockSource([] { return static_cast<time_t>(LoadTime); }); }
    ~OldVersionTest() override {
        SetClockSource(nullptr);
        // This has to be checked here: the responder is a member of the base fixture, which is
        // destroyed only after this body ends. An answer that was queued but not used means the
        // reader kept silent where a question was due.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an expected question was not asked";
    }

    // Reads the file; with an answer, the empty-modules question is expected
    // and answered.
    ObjectBase* Load(const fixture::File& file, int emptyModulesAnswer = -1) {
        ObjectBase* base = NewObjectBase();
        // The default of -1 stands for no question; any value from 0 on counts as an answer,
        // including a button code that happens to be 0.
        if (emptyModulesAnswer >= 0) {
            // Queued ahead of the read because the question comes up while the bytes are being
            // read. Warnings stay on in this branch, otherwise the question would not be asked and
            // the answer would still be pending at the end of the test.
            ScriptedResponder::PushButton(emptyModulesAnswer);
        } else {
            // Empty modules go without a question.
            base->SetWarningsEnabled(false);
        }
        // EXPECT rather than ASSERT, since the ASSERT macros work only in functions that return
        // void. After a failed read the caller therefore still gets the object base, with whatever
        // was read into it.
        EXPECT_EQ(testob::ReadFromBytes(*base, fixture::WriteFile(file)), FileReadResult::Ok) << "version " << file.version;
        return base;
    }

    // Gives the class index 1. Links, slots and instances refer to classes by their position in
    // file.classes counted from 1, so a second class pushed by a test gets index 2, and 0 names no
    // class. Slots that set no classIndex end up in this class.
    static fixture::File OneClass(int version, int kind = 4713) {
        fixture::File file;
        file.version = version;
        file.kind = kind;
        file.withRelationshipPart = true;
        fixture::Class a;
        a.name = "A";
        file.classes.push_back(a);
        return file;
    }
};

// A null module becomes "-", so a test can compare present and absent modules in one expression
// and a failure prints readable text instead of dereferencing null. No module in these tests may
// be called "-", or the two cases could not be told apart.
std::string ModuleName(const Module* module) { return module ? module->GetName().GetStr() : "-"; }
std::string Text(const StringI& text) { return text.GetStr(); }

// List positions count from 1, so GetObject(1) is the first slot. The class has to exist under
// this full name, for example "Outer" or "A::Part", because the result of FindClass is used at
// once.
Slot* FirstSlot(ObjectBase* base, const char* cls) {
    return static_cast<Slot*>(base->FindClass(cls)->GetSlotList().GetObject(1));
}

// Makes one load for each of the four ways a class record has named its modules: not at all, by
// file names, by a base name, and by module names. Passing false when asking for a module leaves a
// missing one missing, so null is a possible result and can be tested for.
TEST_F(OldVersionTest, ClassRecordTakesItsModulesInTheFormOfItsVersion) {
    // Before version 10 the first naming makes the header module.
    ObjectBase* v9 = Load(OneClass(9));
    EXPECT_EQ(ModuleName(v9->FindClass("A")->GetHeaderModule(false)), "A header");
    // A class without definitions gets no source module just by being read. Slots and instances
    // that need a place for their definition are what bring "A source" into being, as later tests
    // show.
    EXPECT_EQ(v9->FindClass("A")->GetSourceModule(false), nullptr);

    // 10 to 24: file names of "<class> header" and "<class> source".
    fixture::File f20 = OneClass(20);
    f20.classes[0].headerFile = "a.h";
    f20.classes[0].sourceFile = "a.c";
    // "A source" has no elements, so the question about empty modules comes up. The answer No
    // keeps the module, and the check of its name further down depends on that.
    ObjectBase* v20 = Load(f20, MessageResultNo);
    ModelClass* a20 = v20->FindClass("A");
    EXPECT_EQ(ModuleName(a20->GetHeaderModule(false)), "A header");
    // Files before version 44 get absolute module file names.
    EXPECT_EQ(Text(a20->GetHeaderModule(false)->GetFileName()), std::string(DirEntry("a.h").GetFull().GetStr()));
    EXPECT_EQ(ModuleName(a20->GetSourceModule(false)), "A source");

    // 25 to 35: the stored base name + " header"; the source by the class name.
    fixture::File f30 = OneClass(30);
    // In these versions one module record stands for a pair, here "Io header" and "Io source". The
    // source half holds nothing, which is why this load has to answer the question too.
    fixture::Module io;
    io.name = "Io";
    io.headerFile = "io.h";
    io.sourceFile = "io.c";
    f30.modules.push_back(io);
    f30.classes[0].headerBase = "Io";
    f30.classes[0].persistence = 2;
    f30.classes[0].library = true;
    ObjectBase* v30 = Load(f30, MessageResultNo);
    ModelClass* a30 = v30->FindClass("A");
    EXPECT_EQ(ModuleName(a30->GetHeaderModule(false)), "Io header");
    // The source module is looked for as "A source", while the only module record yields "Io
    // source". Nothing matches, so the class is left without one.
    EXPECT_EQ(a30->GetSourceModule(false), nullptr);
    EXPECT_EQ(a30->GetPersistence(), 2);
    EXPECT_TRUE(a30->IsLibraryClass());

    // 36 on: both modules by name.
    fixture::File f36 = OneClass(36);
    fixture::Module hdr, src;
    hdr.name = "hdr";
    hdr.header = true;
    src.name = "src";
    // No element belongs to src, and this file is loaded without a question, which removes empty
    // modules. Marked as a library module, src is still found after the load.
    src.library = true;
    f36.modules = {hdr, src};
    f36.classes[0].headerModule = "hdr";
    f36.classes[0].sourceModule = "src";
    ObjectBase* v36 = Load(f36);
    EXPECT_EQ(ModuleName(v36->FindClass("A")->GetHeaderModule(false)), "hdr");
    EXPECT_EQ(ModuleName(v36->FindClass("A")->GetSourceModule(false)), "src");
}

TEST_F(OldVersionTest, NestedClassesAreNamedByTheirEnclosingClass) {
    // Both versions must lead to the same model: the class is found by its full name, it knows its
    // enclosing class, and the slot in Outer points back to the very same class object.
    for (int version : {40, 41}) {
        fixture::File file = OneClass(version);
        file.classes[0].name = "Outer";
        fixture::AddNestedClass(file, 1, "Outer", "Inner");
        ObjectBase* base = Load(file);
        ModelClass* cls = base->FindClass("Outer::Inner");
        ASSERT_NE(cls, nullptr) << version;
        EXPECT_TRUE(cls->IsNested());
        EXPECT_EQ(cls->GetEnclosingClass(), base->FindClass("Outer"));
        EXPECT_EQ(FirstSlot(base, "Outer")->GetNestedClass(), cls);
    }
}

TEST_F(OldVersionTest, NestedClassSlotWithoutClassGetsANewOne) {
    fixture::File file = OneClass(37);
    fixture::Slot holder;
    holder.name = "Part";
    holder.kind = SlotNestedClass;
    // Index 0 says that the slot has no class. The reader then makes one and names it after the
    // slot, so "Part" in class A becomes "A::Part".
    holder.nestedClassIndex = 0;
    file.slots.push_back(holder);
    ObjectBase* base = Load(file);
    ModelClass* made = base->FindClass("A::Part");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetEnclosingSlot(), FirstSlot(base, "A"));
    // A itself and the class made for the slot. A third would mean that the class was made twice.
    EXPECT_EQ(base->GetClassList().Count(), 2);
}

TEST_F(OldVersionTest, InheritanceRecordsFollowTheirVersion) {
    // The first five fields go into the file and the last four are what the model must hold. A
    // value the version has no room for must leave no trace: the row for version 11 gives "T" and
    // SQL mode 1, and expects an empty text and 0.
    struct Case {
        int version;
        bool isVirtual;
        uint16_t access;
        std::string arguments;
        uint16_t sqlMode;
        // expected
        bool expectVirtual;
        int32_t expectAccess;
        std::string expectArguments;
        int32_t expectSqlMode;
    };
    // The rows together show how the stored access is understood: 0 gives private, 1 public and 2
    // protected. Protected is expected only from version 39 on. The row for version 11 also gives
    // 2, but nothing is stored there and the link comes out public.
    const Case cases[] = {
        {11, true, 2, "T", 1, false, AccessPublic, "", 0},       // neither flag stored: public
        {12, true, 0, "T", 1, true, AccessPrivate, "", 0},       // a flag: 0 private
        {19, false, 1, "T", 1, false, AccessPublic, "T", 0},     // template arguments
        {26, true, 1, "U", 1, true, AccessPublic, "U", 0},       // one record per edge
        {27, true, 1, "U", 1, true, AccessPublic, "U", 0},       // two halves
        {39, false, 2, "", 1, false, AccessProtected, "", 0},    // access as a number
        {46, false, 2, "", 2, false, AccessProtected, "", 2},    // SQL mode
    };
    for (const Case& c : cases) {
        fixture::File file = OneClass(c.version);
        fixture::Class b;
        b.name = "B";
        file.classes.push_back(b);
        fixture::Link link;
        link.isVirtual = c.isVirtual;
        link.access = c.access;
        link.templateArguments = c.arguments;
        link.sqlMode = c.sqlMode;
        // From version 27 an edge is stored once in each class's list, and the reader joins the
        // two. Both halves must be in the file, because a half without its partner is dropped and
        // the counts below would be 0 instead of 1.
        if (c.version >= 27) {
            // Copied after the flags are set, so both halves carry the same flags, access,
            // arguments and SQL mode and differ only in owner, other and direction.
            fixture::Link down = link;   // A's subclass-list half
            down.owner = 1;
            down.other = 2;
            down.direction = 0;
            fixture::Link up = link;     // B's superclass-list half
            up.owner = 2;
            up.other = 1;
            up.direction = 1;
            file.links = {down, up};
        } else {
            link.owner = 1;              // one edge, superclass first
            link.other = 2;
            file.links = {link};
        }
        ObjectBase* base = Load(file);
        ModelClass* a = base->FindClass("A");
        ModelClass* b2 = base->FindClass("B");
        // A count of 1 on either side shows that a single record is entered in both classes and
        // that two halves are not taken for two edges.
        ASSERT_EQ(b2->GetSuperclassLinks().Count(), 1) << c.version;
        ASSERT_EQ(a->GetSubclassLinks().Count(), 1) << c.version;
        auto* super = static_cast<InheritanceLink*>(b2->GetSuperclassLinks().GetObject(1));
        EXPECT_EQ(super->GetClass(), a);
        EXPECT_EQ(super->IsVirtual(), c.expectVirtual) << c.version;
        EXPECT_EQ(super->GetAccess(), c.expectAccess) << c.version;
        EXPECT_EQ(Text(super->GetTemplateParameters()), c.expectArguments) << c.version;
        EXPECT_EQ(super->GetSqlMode(), c.expectSqlMode) << c.version;
    }
}

TEST_F(OldVersionTest, SlotRecordsOfEveryGate) {
    // Version 1: the parameters as text, the maximum as a number, no stamp.
    fixture::File f1 = OneClass(1);
    fixture::Slot method;
    method.name = "run";
    method.kind = SlotMethod;
    // The default value contains quotes, and a comma separates the two parameters. The text has to
    // be split into a list of 2 and still come back unchanged when it is asked for as text.
    method.parameterText = "int a, char b = 'x'";
    method.maxCount = 3;
    method.stamp.creator = "OLD";
    f1.slots.push_back(method);
    ObjectBase* v1 = Load(f1);
    Slot* s1 = FirstSlot(v1, "A");
    EXPECT_EQ(s1->GetParameterList().GetCount(), 2);
    EXPECT_EQ(Text(s1->GetParameterText()), "int a, char b = 'x'");
    EXPECT_EQ(Text(s1->GetMaxCardinality()), "3");
    // Version 1 stores no stamp, so the creation time is the moment of loading, which the fixed
    // clock makes 1500000000.
    EXPECT_EQ(s1->GetCreationTime(), LoadTime);
    EXPECT_FALSE(s1->IsInline());

    // Versions 12 and 13: inline and const, the maximum as text; 2: the stamp.
    fixture::File f13 = OneClass(13);
    fixture::Slot data;
    data.isInline = true;
    data.isConst = true;
    data.maxCardinality = "m";
    data.stamp.creator = "NEW";
    f13.slots.push_back(data);
    Slot* s13 = FirstSlot(Load(f13), "A");
    EXPECT_TRUE(s13->IsInline());
    EXPECT_TRUE(s13->IsConst());
    EXPECT_EQ(Text(s13->GetMaxCardinality()), "m");
    EXPECT_EQ(Text(s13->GetCreator()), "NEW");

    // The local datatype from 17 (from 18 in POET files, whose three flags
    // come from 17).
    struct DatatypeCase {
        int version, kind;
        bool datatypeRead, poetFlags;
    };
    // Each gate is tried from both sides. Version 17 separates the two rules: kind 4713 reads the
    // datatype but no flags, while kind 4714 reads the flags and not yet the datatype, which
    // follows at 18. A single shared gate would fail one of these two rows.
    for (const DatatypeCase& c : {DatatypeCase{16, 4713, false, false}, DatatypeCase{17, 4713, true, false},
                                  DatatypeCase{17, 4714, false, true}, DatatypeCase{18, 4714, true, true}}) {
        fixture::File file = OneClass(c.version, c.kind);
        fixture::Slot slot;
        slot.kind = SlotDatatype;
        slot.transient = slot.depend = true;
        slot.localDatatype.name = "A::E";
        slot.localDatatype.kind = 0;
        slot.localDatatype.elements = {"X", "Y"};
        file.slots.push_back(slot);
        Slot* s = FirstSlot(Load(file), "A");
        // The local datatype is dereferenced in every case, also where nothing was stored for it.
        // A slot of this kind therefore has a datatype object from the start, and only its
        // elements are missing, hence 0 and not null.
        EXPECT_EQ(s->GetLocalDatatype()->GetElements().Count(), c.datatypeRead ? 2 : 0) << c.version << "/" << c.kind;
        EXPECT_EQ(s->IsTransient(), c.poetFlags) << c.version << "/" << c.kind;
        EXPECT_EQ(s->IsDepend(), c.poetFlags);
    }

    // 19 to 46, each field from its version on.
    auto rich = [](int version) {
        // An ObjectStore kind, so that the indexable flag, which belongs to such files, can be
        // checked along with the other fields.
        fixture::File file = OneClass(version, 4716);
        fixture::Slot slot;
        slot.name = "s";
        slot.kind = SlotMethod;
        slot.templateMethod = true;
        slot.templateParameters = "class U";
        slot.implementationComment = "impl";
        slot.ddvtIndex = "9";
        slot.afxMsg = true;
        slot.indexable = true;
        slot.cppReference = true;
        slot.hasThrowList = true;
        slot.throwList = "E";
        // The parameter is given both as a list entry and as text. Whichever form the version
        // stores, the slot must answer with the same "int a = 1", so this expectation has no
        // version condition.
        slot.parameters = {{"int a", "1", "int"}};
        slot.parameterText = "int a = 1";
        slot.sqlPrimaryKey = true;
        slot.sqlType = "INT";
        file.slots.push_back(slot);
        return file;
    };
    struct FieldCase {
        int version;
        bool templateMethod, implementation, ddvt, afx, reference, throws, sql;
    };
    // Reading down the rows, a field switches on at its first version and stays on. At 34, for
    // instance, the reference flag is seen but the throw list "E" is not; that appears at 38. The
    // row for 18 has nothing set, and the one for 40 repeats the expectations of 38.
    for (const FieldCase& c : {FieldCase{18, 0, 0, 0, 0, 0, 0, 0}, FieldCase{19, 1, 0, 0, 0, 0, 0, 0},
                               FieldCase{23, 1, 1, 0, 0, 0, 0, 0}, FieldCase{32, 1, 1, 1, 0, 0, 0, 0},
                               FieldCase{33, 1, 1, 1, 1, 0, 0, 0}, FieldCase{34, 1, 1, 1, 1, 1, 0, 0},
                               FieldCase{38, 1, 1, 1, 1, 1, 1, 0}, FieldCase{40, 1, 1, 1, 1, 1, 1, 0},
                               FieldCase{46, 1, 1, 1, 1, 1, 1, 1}}) {
        // Before 36 the method's definition goes to a new "A source" module,
        // whose class record names no module of its own.
        ObjectBase* base = Load(rich(c.version));
        Slot* s = FirstSlot(base, "A");
        EXPECT_EQ(s->IsTemplateMethod(), c.templateMethod) << c.version;
        EXPECT_EQ(Text(s->GetImplementationComment()), c.implementation ? "impl" : "") << c.version;
        EXPECT_EQ(Text(s->GetDdvtIndex()), c.ddvt ? "9" : "") << c.version;
        EXPECT_EQ(s->IsAfxMsg(), c.afx) << c.version;
        EXPECT_EQ(s->GetIndexableFlag(), c.reference) << c.version;   // ObjectStore files, from 34 too
        EXPECT_EQ(s->IsCppReference(), c.reference) << c.version;
        EXPECT_EQ(s->HasThrowList(), c.throws) << c.version;
        EXPECT_EQ(s->IsSqlPrimaryKey(), c.sql) << c.version;
        EXPECT_EQ(Text(s->GetSqlType()), c.sql ? "INT" : "") << c.version;
        EXPECT_EQ(Text(s->GetParameterText()), "int a = 1") << c.version;
    }
}

TEST_F(OldVersionTest, DefinitionModulesBeforeAndFromVersion36) {
    // 35: inline definitions go to the header module, others to the class's
    // implementation module, made when missing.
    fixture::File f35 = OneClass(35);
    fixture::Slot inlined;
    inlined.name = "f";
    inlined.kind = SlotMethod;
    inlined.isInline = true;
    // A copy of the inline method, so f and g differ only in name and inline flag. Any difference
    // in where their definitions land must come from that flag.
    fixture::Slot plain = inlined;
    plain.name = "g";
    plain.isInline = false;
    f35.slots = {inlined, plain};
    ObjectBase* v35 = Load(f35);
    ModelClass* a = v35->FindClass("A");
    auto* f = static_cast<Slot*>(a->GetSlotList().GetObject(1));
    auto* g = static_cast<Slot*>(a->GetSlotList().GetObject(2));
    // Needed before the comparison that follows: if the class had no header module and f no
    // definition module, two null pointers would compare equal and the test would pass for the
    // wrong reason.
    ASSERT_NE(a->GetHeaderModule(false), nullptr);
    EXPECT_EQ(f->GetDefinitionElement().GetModule(), a->GetHeaderModule(false));
    EXPECT_EQ(ModuleName(g->GetDefinitionElement().GetModule()), "A source");

    // 36: by name.
    fixture::File f36 = OneClass(36);
    fixture::Module impl;
    impl.name = "impl";
    f36.modules.push_back(impl);
    // The vector in f35 holds its own copies, so plain can be changed and used again here without
    // touching the earlier file.
    plain.definitionModule = "impl";
    f36.slots = {plain};
    ObjectBase* v36 = Load(f36);
    EXPECT_EQ(ModuleName(FirstSlot(v36, "A")->GetDefinitionElement().GetModule()), "impl");
}

TEST_F(OldVersionTest, KindSpecificPartsFromVersion37) {
    // Two gates, each with the version before it: 36 and 37 for the parts that belong to a slot's
    // kind, 41 and 42 for the mark on user entries.
    for (int version : {36, 37, 41, 42}) {
        fixture::File file = OneClass(version);
        fixture::Module lib;
        lib.name = "lib";
        lib.library = true;
        if (version >= 25) file.modules.push_back(lib);
        fixture::Slot include, preprocessor, entry;
        include.kind = SlotInclude;
        include.includeModule = "lib";
        include.libraryInclude = true;
        preprocessor.kind = SlotPreprocessor;
        preprocessor.preprocessor = "define X";
        entry.kind = SlotUserEntry;
        entry.userEntry = "text";
        // Given as false on purpose. Version 41 stores no mark, so the slot reads as marked in
        // spite of this value, while version 42 must return the false that was written.
        entry.userEntryMarked = false;
        file.slots = {include, preprocessor, entry};
        ObjectBase* base = Load(file);
        // Slots keep the order of the file, so positions 1 to 3 are the include, the preprocessor
        // line and the user entry. At version 36 all three must still be there, with their own
        // parts empty.
        IndexedList& slots = base->FindClass("A")->GetSlotList();
        auto* s1 = static_cast<Slot*>(slots.GetObject(1));
        auto* s2 = static_cast<Slot*>(slots.GetObject(2));
        auto* s3 = static_cast<Slot*>(slots.GetObject(3));
        const bool present = version >= 37;
        EXPECT_EQ(ModuleName(s1->GetIncludeModule()), present ? "lib" : "-") << version;
        EXPECT_EQ(s1->IsLibraryInclude(), present) << version;
        EXPECT_EQ(Text(s2->GetPreprocessorStatement()), present ? "define X" : "") << version;
        EXPECT_EQ(Text(s3->GetUserEntryText()), present ? "text" : "") << version;
        // Before 42 a user entry is marked.
        EXPECT_EQ(s3->IsUserEntryMarked(), version < 42) << version;
    }
}

TEST_F(OldVersionTest, InstanceRecordsFollowTheirVersion) {
    struct Case {
        int version;
        bool comment, constructor, templateArguments;
    };
    // After the bare version 1, each row is the first version to store one more field: the comment
    // at 2, the constructor parameters at 8 and the template parameters at 19. The instance is the
    // same each time, so only the version decides what is seen.
    for (const Case& c : {Case{1, 0, 0, 0}, Case{2, 1, 0, 0}, Case{8, 1, 1, 0}, Case{19, 1, 1, 1}}) {
        fixture::File file = OneClass(c.version);
        fixture::Instance instance;
        instance.name = "x";
        instance.comment = "c";
        instance.constructorParameters = "1";
        instance.templateParameters = "int";
        file.instances.push_back(instance);
        // The definition goes to "A source", made empty for it.
        ObjectBase* base = Load(file);
        ModelClass* a = base->FindClass("A");
        ASSERT_EQ(a->GetInstanceList().Count(), 1) << c.version;
        auto* loaded = static_cast<Instance*>(a->GetInstanceList().GetObject(1));
        EXPECT_EQ(Text(loaded->GetComment()), c.comment ? "c" : "") << c.version;
        EXPECT_EQ(Text(loaded->GetConstructorParameters()), c.constructor ? "1" : "") << c.version;
        EXPECT_EQ(Text(loaded->GetTemplateParameters()), c.templateArguments ? "int" : "") << c.version;
        // Before 36 the declaration goes to the class's header module and the
        // definition to its implementation module.
        EXPECT_EQ(loaded->GetDeclarationModule(), a->GetHeaderModule(true)) << c.version;
        EXPECT_EQ(ModuleName(loaded->GetDefinitionModule()), "A source") << c.version;
    }
    fixture::File f36 = OneClass(36);
    fixture::Module m;
    m.name = "m";
    f36.modules.push_back(m);
    fixture::Instance instance;
    instance.declarationModule = "m";
    f36.instances.push_back(instance);
    ObjectBase* v36 = Load(f36);
    auto* loaded = static_cast<Instance*>(v36->FindClass("A")->GetInstanceList().GetObject(1));
    EXPECT_EQ(ModuleName(loaded->GetDeclarationModule()), "m");
    // The record names a module for the declaration but none for the definition. From 36 on that
    // absence is taken as it stands, and no "A source" is made as it was for the older files
    // above.
    EXPECT_EQ(loaded->GetDefinitionModule(), nullptr);
}

TEST_F(OldVersionTest, DatatypeRecordsFollowTheirVersion) {
    struct Case {
        int version;
        bool stamp, library, module;
    };
    // The gates lie between the pairs 2 and 3 for the stamp, 10 and 11 for the library flag, and
    // 35 and 36 for the module.
    for (const Case& c : {Case{2, 0, 0, 0}, Case{3, 1, 0, 0}, Case{10, 1, 0, 0}, Case{11, 1, 1, 0}, Case{35, 1, 1, 0},
                          Case{36, 1, 1, 1}}) {
        fixture::File file = OneClass(c.version);
        fixture::Module types;
        types.name = "types";
        types.header = true;
        // Module records exist only from version 25, so older files cannot hold this one and the
        // datatype cannot be given a place in it.
        if (c.version >= 25) file.modules.push_back(types);
        fixture::Datatype datatype;
        datatype.name = "Size";
        datatype.library = true;
        datatype.stamp.creator = "DT";
        datatype.module = "types";
        file.datatypes.push_back(datatype);
        // From 25 to 35 the datatype record does not say which module it belongs to, so the
        // modules made from "types" stay empty and the question is asked. At 36 the datatype sits
        // in its module, nothing is empty and no answer may be queued, or it would be left over.
        ObjectBase* base = Load(file, c.version >= 25 && c.version < 36 ? MessageResultNo : -1);
        ASSERT_EQ(base->GetDatatypeList().Count(), 1) << c.version;
        auto* loaded = static_cast<Datatype*>(base->GetDatatypeList().GetObject(1));
        EXPECT_EQ(Text(loaded->GetName()), "Size");
        // Compares two truth values, so one line serves both sides of the gate. Before version 3
        // the creator may be anything other than "DT".
        EXPECT_EQ(Text(loaded->GetCreator()) == "DT", c.stamp) << c.version;
        EXPECT_EQ(loaded->IsLibraryType(), c.library) << c.version;
        EXPECT_EQ(ModuleName(loaded->GetModuleElement().GetModule()), c.module ? "types" : "-") << c.version;
    }
}

TEST_F(OldVersionTest, SettingsOfEveryGate) {
    // The values checked below differ from what an object base holds on its own, so each check can
    // tell a stored value from a default. New settings added here need the same care.
    auto settings = [] {
        fixture::Settings s;
        s.makefile = "my.mak";
        s.reservedText = "r1";
        s.classInfoObject = "ci.obj";
        s.makefileScheme = "my.mtp";
        s.borlandProjectFile = "b.prj";
        s.borlandDefaultProject = "bd.prj";
        s.reservedString = "r2";
        s.compiler = "cc";
        s.exe = "x.exe";
        s.name = "Named";
        s.headerPath = "hp";
        s.headerExtension = "hh";
        s.containerClasses = {fixture::ContainerClass{"q", "Queue", false, "", false}};
        s.borlandProject = true;
        s.owl = true;
        s.mfc = true;
        s.reservedWord = 5;
        s.includeForReferences = true;
        s.obsoleteText = "old text";
        s.smartIncludes = true;
        s.oem = true;
        s.classChangeTime = 111;
        s.schemaChangeTime = 222;
        s.displayFilter = 0x1F;
        s.displayMode = 0;
        s.sortMode = 4;
        s.replaceCommentVariables = true;
        s.conversions = {{"int", "NUMBER"}};
        s.sqlScript = "s.sql";
        s.sqlByColumns = true;
        s.accessBasic = true;
        s.gridEnabled = false;
        s.gridWidth = 3;
        s.gridHeight = 4;
        fixture::View view;
        view.name = "V";
        view.classes = {"A"};
        s.views = {view};
        return s;
    };
    // Nothing is read into this object base, so it supplies the default names to expect from
    // versions that do not store them. Its name is asked for inside the loop, so it has to outlive
    // the loads made there.
    ObjectBase* fresh = NewObjectBase();
    const std::string defaultMakefile = fresh->GetMakefileName();
    const std::string defaultScheme = fresh->GetMakefileScheme();

    for (int version : {3, 4, 5, 7, 8, 14, 15, 16, 20, 21, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 42, 43, 46, 47, 48, 49}) {
        // The marker is set through the class ObjectBaseRoot and not through one object base, so a
        // value read from one file would still be there for the next. Starting from 1 each time
        // makes the 5 expected from version 26 on prove that this file was read.
        ObjectBaseRoot::SetFileMarkerValue(1);
        fixture::File file = OneClass(version);
        file.settings = settings();
        ObjectBase* base = Load(file);
        const int v = version;
        SCOPED_TRACE(v);
        EXPECT_EQ(std::string(base->GetMakefileName()), v >= 4 ? "my.mak" : defaultMakefile);
        EXPECT_EQ(std::string(base->GetReservedText()), v >= 4 ? "r1" : "");
        EXPECT_EQ(std::string(base->GetClassInfoObject()), v >= 5 ? "ci.obj" : "classes.");
        EXPECT_FALSE(base->GetClassInfoFlag());
        EXPECT_EQ(std::string(base->GetMakefileScheme()), v >= 14 ? "my.mtp" : defaultScheme);
        // Before 31 the Borland names are copies of the makefile names.
        EXPECT_EQ(std::string(base->GetBorlandProjectFile()), v >= 31 ? "b.prj" : base->GetMakefileName());
        // For version 20 both Borland names follow the makefile settings just read: the project
        // file is "my.mak" and the default project "my.mtp". From 31 they have fields of their own
        // and become "b.prj" and "bd.prj".
        EXPECT_EQ(std::string(base->GetBorlandDefaultProject()), v >= 31 ? "bd.prj" : base->GetMakefileScheme());
        EXPECT_EQ(Text(base->GetReservedString()), v >= 31 ? "r2" : "unknown.cod");
        EXPECT_EQ(Text(base->GetCompilerName()), v >= 7 ? "cc" : "");
        EXPECT_EQ(std::string(base->GetExeFileName()), v >= 7 ? "x.exe" : "main.exe");
        EXPECT_EQ(std::string(base->GetName()), v >= 8 ? "Named" : fresh->GetName());
        EXPECT_EQ(base->GetViewList().Count(), v >= 15 ? 1 : 0);
        EXPECT_EQ(Text(base->GetHeaderPath()), v >= 16 ? "hp" : "");
        EXPECT_EQ(std::string(base->GetHeaderExtension()), v >= 16 ? "hh" : "hpp");
        // One entry in all versions: a new object base already has the container class "m", and
        // the stored list replaces it from version 20 on. Were the list added to the defaults, the
        // count would be 2.
        ASSERT_EQ(base->GetContainerClassList().Count(), 1);
        auto* container = static_cast<ContainerClass*>(base->GetContainerClassList().GetObject(1));
        EXPECT_EQ(Text(container->GetCardinalityName()), v >= 20 ? "q" : "m");
        EXPECT_EQ(base->HasBorlandProjectFile(), v >= 21);
        EXPECT_EQ(base->HasOwlSupport(), v >= 32);
        EXPECT_EQ(base->HasMfcSupport(), v >= 33);
        EXPECT_EQ(ObjectBaseRoot::GetFileMarkerValue(), v >= 26 ? 5 : 1);
        EXPECT_EQ(base->GetIncludeForReferences(), v >= 26);
        // 26 and 27 say false, older files keep the defaults (true, false).
        EXPECT_EQ(base->GetSmartIncludes(), v >= 28 || v < 26);
        EXPECT_EQ(base->IsOemOutput(), v >= 28);
        // Where the file has no time, the load time stands in. The class change time is stored
        // from 30 and the schema change time only from 49, so a file of version 48 gives 111 for
        // the first and 1500000000 for the second.
        EXPECT_EQ(base->GetClassChangeTime(), v >= 30 ? 111u : LoadTime);
        EXPECT_EQ(base->GetSchemaChangeTime(), v >= 49 ? 222u : LoadTime);
        const SlotListOptions& options = base->GetSlotListOptions();
        EXPECT_EQ(options.GetDisplayFilter(), v >= 35 ? 0x1Fu : SlotListOptions::DefaultFilter);
        EXPECT_EQ(options.GetSortMode(), v >= 35 ? 4 : 0);
        EXPECT_EQ(base->GetReplaceCommentVariables(), v >= 43);
        EXPECT_EQ(Text(base->GetSqlTypeConversions().FindSqlType(StringI("int"))), v >= 46 ? "NUMBER" : "");
        EXPECT_EQ(Text(base->GetSqlScriptFile()), v >= 46 ? "s.sql" : "makedb.sql");
        EXPECT_EQ(base->IsSqlInheritanceByColumns(), v >= 46);
        EXPECT_EQ(base->IsSqlAccessBasic(), v >= 47);
        // The grid is on by default and the file says off, so the condition runs the other way
        // round from its neighbours: it is true for the versions that do not store the setting.
        EXPECT_EQ(base->GetSnapGrid().IsEnabled(), v < 48);
        EXPECT_EQ(base->GetSnapGrid().GetSize().Width(), v >= 48 ? 3 : 10);
    }
    // Puts the shared marker back, as the last file read has left it at 5 and later tests would
    // otherwise start from that.
    ObjectBaseRoot::SetFileMarkerValue(1);
}

TEST_F(OldVersionTest, ObjectStoreBlockOnlyInObjectStoreFiles) {
    struct Case {
        int version, kind;
        std::string schema, backPointer;
    };
    // The schema file is stored from version 32 and the back pointer from 34. The two rows for
    // version 49 show that a recent version is not enough: with kinds 4713 and 4714 both names
    // keep their defaults.
    for (const Case& c : {Case{31, 4716, "scheme.cpp", "os_bptr"}, Case{32, 4716, "my.sch", "os_bptr"},
                          Case{34, 4716, "my.sch", "bp"}, Case{34, 4715, "my.sch", "bp"},
                          Case{49, 4713, "scheme.cpp", "os_bptr"}, Case{49, 4714, "scheme.cpp", "os_bptr"}}) {
        fixture::File file = OneClass(c.version, c.kind);
        file.settings.osSchemaFile = "my.sch";
        file.settings.osBackPointer = "bp";
        // Set for each file, also for the kinds without ObjectStore. The check at the end of the
        // loop shows that support follows from the kind of the file and not from this value.
        file.settings.objectStoreFlag = true;
        ObjectBase* base = Load(file);
        EXPECT_EQ(Text(base->GetObjectStoreSchemaFile()), c.schema) << c.version << "/" << c.kind;
        EXPECT_EQ(Text(base->GetBackPointerName()), c.backPointer) << c.version << "/" << c.kind;
        EXPECT_EQ(base->HasObjectStoreSupport(), c.kind == 4715 || c.kind == 4716);
    }
}

TEST_F(OldVersionTest, KindTagsWithoutRelationshipPart) {
    for (int kind : {4711, 4712, 4715}) {
        fixture::File file = OneClass(30, kind);
        fixture::Slot reference;
        reference.kind = SlotReference;
        // The class refers to itself, so one class is enough to need a relationship, and exactly
        // one is expected.
        reference.valueClass = "A";
        file.slots.push_back(reference);
        fixture::View view;
        view.name = "V";
        view.classes = {"A"};
        file.settings.views = {view};
        ObjectBase* base = Load(file);
        EXPECT_EQ(base->HasPoetSupport(), kind == 4712) << kind;
        // Without positions a view keeps its classes, each with a record for it.
        View* loaded = base->FindView("V");
        EXPECT_EQ(loaded->GetClassList().Count(), 1);
        EXPECT_NE(base->FindClass("A")->FindViewRecord(loaded), nullptr);
        EXPECT_EQ(base->HasObjectStoreSupport(), kind == 4715) << kind;
        // No part to read; the slot still gets its relationship.
        ASSERT_EQ(base->GetRelationshipList().Count(), 1) << kind;
        // The slot and the list must share one relationship object; an equal copy would not do.
        // The cast gives both sides the same pointer type for the comparison.
        EXPECT_EQ(static_cast<Object*>(FirstSlot(base, "A")->GetRelationship()), base->GetRelationshipList().GetObject(1));
    }
}

TEST_F(OldVersionTest, AbstractFlagIsRecomputedBefore39) {
    for (int version : {38, 39}) {
        fixture::File file = OneClass(version);
        // Contradicts the pure virtual method added below. Version 38 has no flag to go by, so the
        // class comes out abstract because of that method; version 39 stores the flag, and the 0
        // is believed.
        file.classes[0].abstract = 0;
        fixture::Slot pure;
        pure.name = "f";
        pure.kind = SlotMethod;
        pure.isVirtual = true;
        pure.body = "=0";
        file.slots.push_back(pure);
        ObjectBase* base = Load(file);
        EXPECT_EQ(base->FindClass("A")->IsAbstract(), version < 39) << version;
    }
}

TEST_F(OldVersionTest, ModuleFileNamesBecomeAbsoluteBefore44) {
    for (int version : {43, 44}) {
        fixture::File file = OneClass(version);
        fixture::Module header;
        header.name = "h";
        header.header = true;
        header.fileName = "x.h";
        header.timeStamp = 99;
        // Same file name as the other module, but marked as library. Its name must stay "x.h" in
        // both versions, while the name of h gets the header path in front at version 43.
        fixture::Module library = header;
        library.name = "l";
        library.library = true;
        file.modules = {header, library};
        // Puts the declaration of A into h. Without an element h would be empty and would be
        // removed by a load that asks no question.
        file.classes[0].headerModule = "h";
        file.settings.headerPath = dir.Str() + "/inc";
        ObjectBase* base = Load(file);
        Module* h = base->FindModule("h");
        EXPECT_EQ(Text(h->GetFileName()), version < 44 ? dir.Str() + "/inc/x.h" : "x.h") << version;
        EXPECT_EQ(h->GetFileTimeStamp(), 99u);
        EXPECT_EQ(Text(base->FindModule("l")->GetFileName()), "x.h");
    }
}

TEST_F(OldVersionTest, ElementListsOfBothForms) {
    // 27 to 35: class names, the module named by its base name.
    fixture::File f30 = OneClass(30);
    fixture::Class b;
    b.name = "B";
    f30.classes.push_back(b);
    fixture::Module io;
    io.name = "Io";
    fixture::Module moduleA;
    moduleA.name = "A";
    f30.modules = {moduleA, io};
    f30.classes[0].headerBase = "A";
    // Names a module the file does not have. Its entry for A must have no effect, so A stays in "A
    // header", where its own record puts it.
    fixture::ElementList unknown;
    unknown.moduleName = "Nothing";
    unknown.classNames = {"A"};
    fixture::ElementList list;
    list.moduleName = "Io";
    // B gets its module through this list alone, as its class record names none. "Missing" is no
    // class of the file and has to be passed over without ending the list early.
    list.classNames = {"B", "Missing"};
    f30.settings.elementLists = {unknown, list};
    ObjectBase* v30 = Load(f30);
    EXPECT_EQ(ModuleName(v30->FindClass("B")->GetHeaderModule(false)), "Io header");
    EXPECT_EQ(ModuleName(v30->FindClass("A")->GetHeaderModule(false)), "A header");

    // 36 on: typed elements with the module's stamp; an unknown module's list
    // is stepped over.
    fixture::File f42 = OneClass(42);
    fixture::Module m;
    m.name = "m";
    f42.modules.push_back(m);
    fixture::ElementList skipped;
    skipped.moduleName = "gone";
    // Entries of several kinds with different fields filled. The list is dropped, but each entry
    // must still be read to its proper end; otherwise the list for m that follows would start at
    // the wrong place.
    skipped.elements = {{0, "entry", false}, {3, "A", true, 1}, {6, "", true, 1, 3}, {8, "m", true}};
    fixture::ElementList elements;
    elements.moduleName = "m";
    elements.elements = {{0, "int x;", false}, {2, "A"}, {7, "define Y"}};
    elements.stamp.creator = "EL";
    f42.settings.elementLists = {skipped, elements};
    ObjectBase* v42 = Load(f42);
    Module* loaded = v42->FindModule("m");
    ASSERT_EQ(loaded->GetElements().Count(), 3);
    EXPECT_EQ(static_cast<ModuleElement*>(loaded->GetElements().GetObject(1))->GetKind(), ElementUserEntry);
    EXPECT_EQ(static_cast<ModuleElement*>(loaded->GetElements().GetObject(2))->GetKind(), ElementClassDeclaration);
    EXPECT_EQ(Text(loaded->GetCreator()), "EL");
    // The class record names no header module here. The element of kind 2 in the list is what
    // places the declaration of A in m.
    EXPECT_EQ(v42->FindClass("A")->GetHeaderModule(false), loaded);
}

TEST_F(OldVersionTest, UnpairedAndRepeatedHalvesAreDropped) {
    fixture::File file = OneClass(46);
    for (const char* name : {"B", "C"}) {
        fixture::Class cls;
        cls.name = name;
        file.classes.push_back(cls);
    }
    fixture::Link down, up, lonely;
    down.owner = 1;   // A's subclass B, given twice
    down.other = 2;
    up.owner = 2;     // B's superclass A
    up.other = 1;
    up.direction = 1;
    lonely.owner = 3; // C's superclass A, which A does not know
    lonely.other = 1;
    lonely.direction = 1;
    // The first down pairs with up and becomes the edge from A to B, the second down is a
    // repetition and is dropped, and lonely finds no partner in A's list. That leaves A and B with
    // one link each and C with none.
    file.links = {down, down, up, lonely};
    ObjectBase* base = Load(file);
    EXPECT_EQ(base->FindClass("A")->GetSubclassLinks().Count(), 1);
    EXPECT_EQ(base->FindClass("B")->GetSuperclassLinks().Count(), 1);
    EXPECT_EQ(base->FindClass("C")->GetSuperclassLinks().Count(), 0);
    // Written again, the link section is whole.
    ObjectBase* again = NewObjectBase();
    EXPECT_EQ(testob::ReadFromBytes(*again, testob::WriteToBytes(*base)), FileReadResult::Ok);
}

TEST_F(OldVersionTest, UnpairedHalvesAreDroppedAmongManySubclasses) {
    fixture::File file = OneClass(46);
    constexpr uint32_t subclasses = 60;
    for (uint32_t i = 0; i < subclasses; ++i) {
        fixture::Class cls;
        cls.name = "B" + std::to_string(i);
        file.classes.push_back(cls);
    }
    // A (index 1) and its subclasses B0.. (index 2..): B7 is known to A only,
    // B9 knows A but A does not know it.
    for (uint32_t i = 0; i < subclasses; ++i) {
        fixture::Link down, up;
        down.owner = 1;
        // A has index 1, so B0 has 2 and B59 has 61. The same sum is used for both halves, which
        // is what makes them a pair.
        down.other = i + 2;
        up.owner = i + 2;
        up.other = 1;
        up.direction = 1;
        if (i != 9) file.links.push_back(down);
        if (i != 7) file.links.push_back(up);
    }
    ObjectBase* base = Load(file);
    ModelClass* a = base->FindClass("A");
    // 60 subclasses less B7 and B9, each of which has only one half in the file, gives 58.
    EXPECT_EQ(a->GetSubclassLinks().Count(), static_cast<int32_t>(subclasses - 2));
    EXPECT_EQ(a->FindSubclassLink(base->FindClass("B7")), nullptr);
    EXPECT_EQ(a->FindSubclassLink(base->FindClass("B9")), nullptr);
    EXPECT_EQ(base->FindClass("B7")->GetSuperclassLinks().Count(), 0);
    EXPECT_EQ(base->FindClass("B9")->GetSuperclassLinks().Count(), 0);
    // B8 stands between the two damaged pairs and B59 at the end of the list. Both must survive,
    // so dropping a half may not disturb its neighbours or cut the list short.
    EXPECT_NE(base->FindClass("B8")->FindSuperclassLink(a), nullptr);
    EXPECT_NE(a->FindSubclassLink(base->FindClass("B59")), nullptr);
}

TEST_F(OldVersionTest, RecordsNamingNoClassAreReadAndDropped) {
    fixture::File file = OneClass(46);
    fixture::Class b;
    b.name = "B";
    file.classes.push_back(b);
    fixture::Link stray;
    // The file has classes 1 and 2 only, so an owner of 7 names none.
    stray.owner = 7;
    stray.other = 1;
    fixture::Link down, up;
    down.owner = 1;
    down.other = 2;
    up.owner = 2;
    up.other = 1;
    up.direction = 1;
    file.links = {stray, stray, down, up};
    // Lower than the four records in the list. The reader has to get past the two stray ones and
    // still take the pair behind them; the superclass link expected for B shows that it did.
    file.linkCount = 2;
    fixture::Slot lost;
    lost.classIndex = 9;
    lost.kind = SlotNestedClass;
    // In a class that exists, index 0 would make the reader create a nested class. The slot
    // belongs to no class here, so nothing may be created and the class count below has to stay at
    // 2.
    lost.nestedClassIndex = 0;
    lost.localDatatype.elements = {"a", "b"};
    fixture::Slot kept;
    kept.classIndex = 2;
    kept.name = "kept";
    file.slots = {lost, kept};
    fixture::Instance lostInstance;
    // 0 is the other way to name no class, next to an index beyond the last class as used for the
    // slot.
    lostInstance.classIndex = 0;
    fixture::Instance keptInstance;
    keptInstance.classIndex = 1;
    keptInstance.name = "i2";
    file.instances = {lostInstance, keptInstance};
    ObjectBase* base = Load(file);
    EXPECT_EQ(base->GetClassList().Count(), 2);
    EXPECT_EQ(base->FindClass("B")->GetSuperclassLinks().Count(), 1);
    ASSERT_EQ(base->FindClass("B")->GetSlotList().Count(), 1);
    EXPECT_EQ(Text(FirstSlot(base, "B")->GetName()), "kept");
    ASSERT_EQ(base->FindClass("A")->GetInstanceList().Count(), 1);
    EXPECT_EQ(Text(static_cast<Instance*>(base->FindClass("A")->GetInstanceList().GetObject(1))->GetName()), "i2");
}

TEST_F(OldVersionTest, RecordsOfAbsentClassesAreSteppedOverAtEveryGate) {
    // A slot or instance of a class the file does not name is read past as
    // the record of a present class is read, in every version and kind.
    const int versions[] = {1, 2, 8, 12, 13, 17, 18, 19, 23, 32, 33, 34, 36, 37, 38, 40, 42, 46, 49};
    const int kinds[] = {4713, 4714, 4716};
    for (int kind : kinds) {
        for (int version : versions) {
            fixture::File file = OneClass(version, kind);
            // These kinds carry different parts of their own, so each needs its own path through
            // the record. The seven slots stand in a row, and a mistake in any of them shifts
            // whatever comes after.
            for (uint16_t slotKind : {uint16_t(SlotInteger), uint16_t(SlotMethod), uint16_t(SlotOfSlotType),
                                      uint16_t(SlotPreprocessor), uint16_t(SlotInclude), uint16_t(SlotUserEntry),
                                      uint16_t(SlotNestedClass)}) {
                fixture::Slot lost;
                lost.classIndex = 9;
                lost.kind = slotKind;
                // The texts are filled so that they take up room in the file. With empty fields, a
                // reader that left one out or read one too many would be harder to notice.
                lost.name = "lost";
                lost.comment = "a comment";
                lost.parameters = {{"int", "a", "1"}};
                lost.parameterText = "int a";
                lost.body = "{ return; }";
                lost.slotTypeName = "Money";
                lost.localDatatype.elements = {"x", "y"};
                lost.templateParameters = "class T";
                lost.implementationComment = "impl";
                lost.ddvtIndex = "7";
                lost.definitionModule = "m";
                lost.includeModule = "m";
                lost.preprocessor = "define X";
                lost.userEntry = "int y;";
                lost.throwList = "E";
                lost.sqlType = "INT";
                lost.sqlDefault = "0";
                file.slots.push_back(lost);
            }
            // Comes after the seven lost slots, so its name and comment are right only if each of
            // those was read to its exact end. The second instance does the same for the lost one
            // before it.
            fixture::Slot kept;
            kept.classIndex = 1;
            kept.name = "kept";
            kept.comment = "kept comment";
            file.slots.push_back(kept);
            fixture::Instance lostInstance;
            lostInstance.classIndex = 5;
            lostInstance.comment = "gone";
            lostInstance.constructorParameters = "1, 2";
            lostInstance.templateParameters = "int";
            lostInstance.declarationModule = "m";
            fixture::Instance keptInstance;
            keptInstance.name = "i2";
            keptInstance.constructorParameters = "3";
            file.instances = {lostInstance, keptInstance};
            ObjectBase* base = Load(file);
            const std::string where = "version " + std::to_string(version) + " kind " + std::to_string(kind);
            ASSERT_EQ(base->FindClass("A")->GetSlotList().Count(), 1) << where;
            EXPECT_EQ(Text(FirstSlot(base, "A")->GetName()), "kept") << where;
            EXPECT_EQ(Text(FirstSlot(base, "A")->GetComment()), "kept comment") << where;
            IndexedList& instances = base->FindClass("A")->GetInstanceList();
            ASSERT_EQ(instances.Count(), 1) << where;
            EXPECT_EQ(Text(static_cast<Instance*>(instances.GetObject(1))->GetName()), "i2") << where;
            // Constructor parameters are stored from version 8 on, so for 1 and 2 there is nothing
            // to compare.
            if (version >= 8) {
                EXPECT_EQ(Text(static_cast<Instance*>(instances.GetObject(1))->GetConstructorParameters()), "3") << where;
            }
        }
    }
}

}  // namespace

namespace {

// Counts of up to 65535 before version 13 are unsigned.
TEST_F(OldVersionTest, MaximumCountBefore13IsUnsigned) {
    fixture::File file = OneClass(12);
    // The first two values do not fit a signed 16-bit number: 40000 would come out as -25536 and
    // 65535 as -1. The 7 reads the same either way and shows that ordinary counts are unaffected.
    for (uint16_t count : {40000, 65535, 7}) {
        fixture::Slot slot;
        slot.name = "s" + std::to_string(count);
        slot.maxCount = count;
        file.slots.push_back(slot);
    }
    ObjectBase* base = Load(file);
    std::vector<std::string> cardinalities;
    for (Slot* slot : base->FindClass("A")->GetSlotList().Items<Slot>())
        cardinalities.push_back(Text(slot->GetMaxCardinality()));
    EXPECT_EQ(cardinalities, (std::vector<std::string>{"40000", "65535", "7"}));
}

// Files without a stored abstract flag get it computed for nested classes too.
TEST_F(OldVersionTest, AbstractFlagOfNestedClassesBefore39) {
    for (int version : {37, 38, 39}) {
        fixture::File file = OneClass(version);
        file.classes[0].name = "Outer";
        fixture::Class inner;
        inner.name = "Inner";
        inner.nested = true;
        inner.enclosing = "Outer";
        // Gives Inner index 2. The slot in Outer refers to it as its nested class, and the pure
        // virtual method below uses the same number to say that it belongs to Inner.
        file.classes.push_back(inner);
        fixture::Slot holder;
        holder.name = "Inner";
        holder.kind = SlotNestedClass;
        holder.nestedClassIndex = 2;
        fixture::Slot pure;
        pure.classIndex = 2;
        pure.name = "f";
        pure.kind = SlotMethod;
        pure.isVirtual = true;
        pure.body = "=0";
        file.slots = {holder, pure};
        ObjectBase* base = Load(file);
        ModelClass* nested = base->FindClass("Outer::Inner");
        ASSERT_NE(nested, nullptr) << version;
        EXPECT_EQ(nested->IsAbstract(), version < 39) << version;
        // The pure virtual method makes only its own class abstract. Outer merely holds Inner and
        // must not take over the flag.
        EXPECT_FALSE(base->FindClass("Outer")->IsAbstract()) << version;
    }
}

// An element list naming a nested class does not put its declaration into
// the module: nested classes are declared inside their enclosing class.
TEST_F(OldVersionTest, ElementListsLeaveNestedDeclarationsWithTheirClass) {
    fixture::File file = OneClass(42);
    file.classes[0].name = "Outer";
    fixture::Module m;
    m.name = "m";
    file.modules.push_back(m);
    file.classes[0].headerModule = "m";
    fixture::AddNestedClass(file, 1, "Outer", "Inner");
    fixture::ElementList list;
    list.moduleName = "m";
    // The nested class is listed first and must be passed over, with Outer still placed after it.
    // One element remains, the declaration of Outer.
    list.elements = {{2, "Outer::Inner"}, {2, "Outer"}};
    file.settings.elementLists = {list};
    ObjectBase* base = Load(file);
    ModelClass* nested = base->FindClass("Outer::Inner");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetHeaderModule(false), nullptr);
    Module* module = base->FindModule("m");
    ASSERT_EQ(module->GetElements().Count(), 1);
    // Compares addresses: the module lists the declaration element that belongs to the class and
    // not a copy of it.
    EXPECT_EQ(module->GetElements().GetObject(1), &base->FindClass("Outer")->GetDeclarationElement());
}

// The module records of versions 25 to 35 carry the stamp; placing the
// declarations while the file is read does not change it.
TEST_F(OldVersionTest, ModuleStampsOfVersions25To35AreKept) {
    for (int version : {25, 27, 35}) {
        fixture::File file = OneClass(version);
        fixture::Class b;
        b.name = "B";
        file.classes.push_back(b);
        fixture::Module io;
        io.name = "io";
        // In order: creator, creation time, a third text that is not checked here, last changer
        // and change time. The times are far from the load time, so a stamp renewed during the
        // read would show as 1500000000 instead of 222.
        io.stamp = {"MK", 111, "G1", "CH", 222};
        file.modules.push_back(io);
        file.classes[0].headerBase = "io";
        // Two classes share the module, so declarations are placed in it more than once during the
        // read. Each placement is a change to the module that must not reach its stamp.
        file.classes[1].headerBase = "io";
        // Element lists exist from version 27 on. Naming B before A makes the reader arrange the
        // declarations once more, which is a further chance to alter the stamp.
        if (version >= 27) {
            fixture::ElementList list;
            list.moduleName = "io";
            list.classNames = {"B", "A"};
            file.settings.elementLists = {list};
        }
        // Both classes go to "io header", so "io source" is empty. The answer No keeps it, and its
        // stamp can be checked as well.
        ObjectBase* base = Load(file, MessageResultNo);
        for (const char* name : {"io header", "io source"}) {
            Module* module = base->FindModule(name);
            ASSERT_NE(module, nullptr) << name;
            EXPECT_EQ(Text(module->GetCreator()), "MK") << version << " " << name;
            EXPECT_EQ(module->GetCreationTime(), 111u) << version << " " << name;
            EXPECT_EQ(Text(module->GetLastChanger()), "CH") << version << " " << name;
            EXPECT_EQ(module->GetChangeTime(), 222u) << version << " " << name;
        }
        EXPECT_EQ(base->FindClass("A")->GetHeaderModule(false), base->FindModule("io header")) << version;
    }
}

// Before version 27 a link is one record; it stands for one "is a"
// relationship, also when the relationship part holds that relationship.
TEST_F(OldVersionTest, InheritanceBefore27GivesOneRelationship) {
    // Files of kind 4713 have a relationship part, which here repeats the edge given by the link.
    // Files of kind 4711 have none, so the relationship comes from the link alone. Either way the
    // result must be one relationship and not two or none.
    for (int kind : {4713, 4711}) {
        fixture::File file = OneClass(26, kind);
        fixture::Class b;
        b.name = "B";
        file.classes.push_back(b);
        fixture::Link link;
        link.owner = 1;
        link.other = 2;
        file.links = {link};
        fixture::Relationship isA;
        isA.kind = 0;
        isA.source = "A";
        isA.target = "B";
        file.relationshipPart.relationships = {isA};
        ObjectBase* base = Load(file);
        ModelClass* a = base->FindClass("A");
        ModelClass* sub = base->FindClass("B");
        // Counts again at each call, so the same lambda serves before and after the removal. Other
        // kinds of relationship are left out of the sum.
        auto inheritance = [base] {
            int n = 0;
            for (Relationship* r : base->GetRelationshipList().Items<Relationship>())
                n += r->GetKind() == RelationshipInheritance;
            return n;
        };
        EXPECT_EQ(inheritance(), 1) << kind;
        ASSERT_NE(sub->FindSuperclassLink(a), nullptr) << kind;
        // Removing the relationship removes the link and leaves no line.
        base->RemoveInheritanceRelationship(a, sub);
        EXPECT_EQ(sub->FindSuperclassLink(a), nullptr) << kind;
        // The edge is known to both classes, so the removal has to clear it on both sides.
        EXPECT_EQ(a->FindSubclassLink(sub), nullptr) << kind;
        EXPECT_EQ(inheritance(), 0) << kind;
    }
}

// A nested-class slot of a file that predates nested classes gets its class
// when it is read, so that the file written afterwards reads the same.
TEST_F(OldVersionTest, NestedClassSlotBefore37GetsItsClassOnce) {
    fixture::File file = OneClass(36);
    fixture::Slot holder;
    holder.name = "Part";
    holder.kind = SlotNestedClass;
    file.slots.push_back(holder);
    ObjectBase* base = Load(file);
    // The class exists right after the read and before anything is written. If it were made only
    // later, the saved file would differ from the model that was loaded.
    ASSERT_EQ(base->GetClassList().Count(), 2);
    ModelClass* part = base->FindClass("A::Part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetEnclosingSlot(), FirstSlot(base, "A"));
    const std::string saved = testob::WriteToBytes(*base);
    ObjectBase* again = NewObjectBase();
    ASSERT_EQ(testob::ReadFromBytes(*again, saved), FileReadResult::Ok);
    // Still A and A::Part. The saved file now names the class for the slot, so the second read
    // must find it and not make another.
    EXPECT_EQ(again->GetClassList().Count(), 2);
    // Compares a text of the whole model, which catches differences in fields that this test does
    // not look at one by one.
    EXPECT_EQ(testob::Describe(*again), testob::Describe(*base));
}

}  // namespace
