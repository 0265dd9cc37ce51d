/*
 * Builds object bases for tests and turns them into text or bytes that can be compared. The
 * fixture writes the settings the sample data relies on and registers new bases with the
 * application object; the small helpers and FillRichObjectBase then populate a base. Describe
 * flattens a base into lines of text, naming linked objects instead of printing addresses, so two
 * separate bases in memory can give equal strings. WriteToBytes and ReadFromBytes run the file
 * writer and reader without a named file, which lets a test fill a base, write it, read it into a
 * second one and compare the two descriptions.
 */
#include "tests/objectbase/object_base_test_support.h"

#include <cstdio>
#include <sstream>

#include "foundation/file_primitives.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/relationship.h"
#include "model/relationship_type.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "model/sql_type_conversion.h"
#include "model/view.h"
#include "objectbase/graph_label_record.h"
#include "platform/tools/config.h"

namespace testob {

// Defines one slot type, Money, and one class type, interface, in the system settings.
// FillRichObjectBase looks up both by name, so it depends on a test built on this fixture. Each
// group holds a Count and entries numbered from Def0; adding a second entry means raising Count to
// 2 and writing Def1.
ObjectBaseTest::ObjectBaseTest() {
    Config& system = app.GetSystemSettings();
    system.SetGroup("SlotTypes");
    system.WriteKey("Count", "1");
    system.WriteKey("Def0", "Money:15");
    // The group is a state of the settings object: WriteKey names no group itself. Without this
    // switch the next Count and Def0 would overwrite those of SlotTypes.
    system.SetGroup("ClassTypes");
    system.WriteKey("Count", "1");
    system.WriteKey("Def0", "interface:s");
    app.OpenTextLibraries();
}

ObjectBaseTest::~ObjectBaseTest() = default;

// Hands the new base to the application object, so it counts in GetObjectBaseCount from here on. A
// test that checks the count has to close its extra bases first, as the import tests do with their
// source.
ObjectBase* ObjectBaseTest::NewObjectBase() {
    auto* base = new ObjectBase();
    app.AppendObjectBase(base);
    return base;
}

// Constructing a class with its base is not enough; the explicit append puts it into the class
// list, which Describe walks in order. This function makes no check for a name already in use.
ModelClass* AddClass(ObjectBase* base, const char* name) {
    auto* cls = new ModelClass(base);
    cls->SetName(name);
    base->GetClassList().Append(cls);
    return cls;
}

// Unlike AddClass there is no append here: the constructor receives the owning class, and that is
// the slot's only tie to it. The kind is set before the slot is returned, so callers can go
// straight on to setters that belong to that kind.
Slot* AddSlot(ModelClass* cls, const char* name, uint32_t kind) {
    auto* slot = new Slot(cls);
    slot->SetName(name);
    slot->SetKind(kind);
    return slot;
}

// The change time is derived from the creation time, so 5000 gives 5007. As the two differ, a
// reader or writer that swapped them would alter the text from StampText.
void SetStamp(ElementStamp& stamp, const char* creator, uint32_t time) {
    stamp.SetCreator(creator);
    stamp.SetCreationTime(time);
    stamp.SetOwnerGroupName("Team");
    stamp.SetLastChanger("LC");
    stamp.SetChangeTime(time + 7);
}

// Fills a base with one or more examples of each part that Describe prints, mostly with values
// that differ from each other so that a mix-up shows. The order matters: modules come before the
// classes and slots that refer to them, classes before the slots typed by them, slots before their
// relationships, and the view before the layout and label tied to it.
void FillRichObjectBase(ObjectBase* base) {
    // Settings.
    base->SetMakefileName("project.mak");
    base->SetReservedText("reserved text");
    base->SetClassInfoObject("info.obj");
    base->SetMakefileScheme("scheme.mtp");
    base->SetBorlandProjectFile("proj.prj");
    base->SetBorlandDefaultProject("default.prj");
    base->SetReservedString("reserved string");
    base->SetCompilerName("cc");
    base->SetCompilerOptions("-O2 -g");
    base->SetLinkerName("ld");
    base->SetLinkerOptions("-lm");
    base->SetExeFileName("app.exe");
    base->SetMapFileName("app.map");
    base->SetLibraries("libx.a");
    base->SetDefFileName("app.def");
    base->SetName("Rich model");
    // Carriage return and line feed are both part of the text, so a conversion of line ends on the
    // way through a file would change the description.
    base->SetDescription("A model with\r\nevery part");
    base->SetComment("Comment of the base");
    base->SetHeaderPath("inc");
    base->SetSourcePath("src");
    base->SetHeaderExtension("h");
    base->SetSourceExtension("cc");
    // Same name as the earlier call with "proj.prj", but the bool argument selects another
    // setting: Describe prints this one as borland= and the text as prj=.
    base->SetBorlandProjectFile(true);
    base->SetOwlSupport(true);
    base->SetMfcSupport(true);
    base->SetIncludeForReferences(true);
    base->SetSmartIncludes(false);
    base->SetOemOutput(true);
    base->SetClassChangeTime(123456);
    base->SetSchemaChangeTime(654321);
    base->SetReplaceCommentVariables(true);
    base->SetSqlSupport(true);
    base->SetSqlScriptFile("db.sql");
    base->SetSqlInheritanceByColumns(true);
    base->SetSqlAccessBasic(true);
    // Set once more after the SQL settings, so the time stands at 654321 here whatever those
    // setters did to it.
    base->SetSchemaChangeTime(654321);
    base->GetSnapGrid().Set(false, Size(7, 9));
    SlotListOptions& options = base->GetSlotListOptions();
    // In binary 1 1011 1111: of the lowest nine bits only bit 6 is off, so neither an all-ones nor
    // an all-zero value could pass for it. It equals 447 in decimal.
    options.SetDisplayFilter(0x01BF);
    options.SetDisplayMode(2);
    options.SetSortMode(3);
    SqlTypeConversionTable& conversions = base->GetSqlTypeConversions();
    // Drops any entries the table already has, so exactly the two below remain, in this order.
    conversions.Clear();
    conversions.Append(StringI("int"), StringI("INTEGER"));
    // An empty SQL type is a case of its own: the entry must survive as "conversion double=" and
    // not be dropped.
    conversions.Append(StringI("double"), StringI(""));

    // Modules with elements of every plain kind.
    Module* pattern = base->GetDefaultModule();
    // The new module gets its base through the pattern module passed in, and no append follows.
    // The same holds for lib below.
    auto* io = new Module(*pattern, StringI("io"));
    io->SetHeader(true);
    io->SetFileName("io.h");
    io->SetComment("I/O module");
    io->SetIncludeBlockerName("IO_H");
    io->SetFileTimeStamp(777);
    SetStamp(*io, "IO", 5000);
    auto* lib = new Module(*pattern, StringI("lib"));
    lib->SetLibrary(true);
    // Elements are attached through the module given to their constructor. That is why the include
    // and meta command elements further down can be created without keeping the pointer; Describe
    // finds them again through GetElements.
    auto* entry = new UserEntryElement(io);
    entry->SetText("int x;");
    entry->SetMarked(false);
    auto* comment = new CommentElement(io);
    comment->SetText("a comment");
    comment->SetLineComment(true);
    auto* preprocessor = new PreprocessorElement(io);
    preprocessor->SetStatement("define X 1");
    // Refers to lib, which therefore has to exist before this element is made.
    new IncludeModuleElement(io, lib, true);
    new MetaCommandElement(io, MetaForwards);
    base->SetGlobalTypesModule(base->GetGlobalTypesModule());

    // Classes: plain, template, library, nested two deep.
    ModelClass* shape = AddClass(base, "Shape");
    shape->SetComment("A shape");
    shape->SetImplementationComment("impl");
    shape->SetPersistence(1);
    shape->SetModifier("EXPORT");
    shape->SetSqlTableConstraints("PRIMARY KEY (id)");
    shape->SetShowSlotsFlag(true);
    shape->SetHideSubclasses(true);
    shape->SetAbstract(true);
    SetStamp(*shape, "SH", 1000);
    ModelClass* circle = AddClass(base, "Circle");
    circle->SetTemplate(true);
    circle->SetTemplateParameters("class T");
    // Found only because the fixture constructor wrote the interface entry to the ClassTypes
    // group.
    circle->SetClassType(base->FindClassType("interface"));
    circle->SetSourceModule(io);
    circle->SetHeaderModule(io);
    // Deleted only after circle has been pointed at io, so the class is not left referring to a
    // destroyed module. If no module has this name, deleting the null pointer does nothing.
    delete base->FindModule("Circle header");
    ModelClass* node = AddClass(base, "Node");
    node->SetLibraryClass(true);
    // Superclass first, subclass second. The two links differ in every further argument (virtual,
    // access, template arguments, SQL mode), so a value taken from the wrong link becomes visible.
    // Shape ends up with two subclasses.
    base->AddInheritance(shape, circle, true, AccessProtected, "int", 2);
    base->AddInheritance(shape, node, false, AccessPublic, "", 0);

    // Slots of the interesting kinds.
    Slot* next = AddSlot(node, "next", SlotReference);
    // The slot's value class is the class that owns it, so a reader meets a reference to a class
    // whose own slots are still being described.
    next->SetValueClass(node);
    // The maximum is text and may be a letter, while the minimum below is a number.
    next->SetMaxCardinality("m");
    next->SetMinCardinality(0);
    next->SetCppReference(true);
    next->SetSqlPrimaryKey(true);
    next->SetSqlNotNull(true);
    next->SetSqlConstraints("CHECK");
    next->SetSqlDefault("0");
    next->SetSqlType("INT");
    next->SetSqlForeignKeyConstraints("FK");
    next->SetSqlSeparateTable(true);
    Slot* center = AddSlot(circle, "center", SlotMemberClass);
    center->SetValueClass(shape);
    Slot* area = AddSlot(shape, "Area", SlotMethod);
    area->SetAccess(AccessPublic);
    area->SetVirtual(true);
    area->SetConst(true);
    area->SetInline(true);
    area->SetReturnType("double");
    area->SetParameters("int precision, char* unit = 0");
    area->SetBody("return 0;");
    area->SetHasThrowList(true);
    area->SetThrowList("std::bad_alloc");
    area->SetTemplateMethod(true);
    area->SetValueClassTemplateParameters("typename U");
    area->SetDefinitionModule(io);
    area->SetImplementationComment("computes");
    area->SetDdvtIndex("7");
    area->SetAfxMsg(true);
    SetStamp(*area, "AR", 3000);
    Slot* count = AddSlot(shape, "count", SlotInteger);
    count->SetStatic(true);
    count->SetInitialValue("5");
    count->SetComment("how many");
    count->SetEnumValue("e");
    Slot* money = AddSlot(shape, "price", SlotOfSlotType);
    // Depends on the Money entry that the fixture constructor wrote to the SlotTypes group.
    money->SetSlotType(base->FindSlotType("Money"));
    Slot* user = AddSlot(shape, "blob", SlotUserDefined);
    user->SetUserTypeText("Blob<int>");
    Slot* colour = AddSlot(shape, "Colour", SlotDatatype);
    // The local datatype is not created here: it has to exist as soon as AddSlot has set the kind
    // to SlotDatatype, since the result is used unchecked. Its name is given in full, with the
    // class in front.
    colour->GetLocalDatatype()->SetName("Shape::Colour");
    colour->GetLocalDatatype()->SetKind(DatatypeEnumeration);
    colour->GetLocalDatatype()->AppendElement("Red");
    colour->GetLocalDatatype()->AppendElement("Green");
    // This slot and several that follow have an empty name, so they can be told apart only by
    // kind, content and position in the list, not looked up by name.
    AddSlot(shape, "", SlotComment)->SetComment("a comment slot");
    AddSlot(shape, "", SlotPreprocessor)->SetPreprocessorStatement("ifdef X");
    Slot* include = AddSlot(shape, "", SlotInclude);
    include->SetIncludeModule(lib);
    include->SetLibraryInclude(true);
    Slot* userEntry = AddSlot(shape, "", SlotUserEntry);
    userEntry->SetUserEntryText("// user text");
    userEntry->SetUserEntryMarked(false);
    AddSlot(shape, "", SlotAfxMsgBegin);
    // A nested class is held in two places: the slot points to it and it also stands in the base's
    // flat class list. The link is set in both directions, slot to class and class to slot. Only
    // the slots are named here, not the classes themselves.
    Slot* innerSlot = AddSlot(shape, "Inner", SlotNestedClass);
    auto* inner = new ModelClass(base, innerSlot);
    base->GetClassList().Append(inner);
    innerSlot->SetNestedClass(inner);
    inner->SetEnclosingSlot(innerSlot);
    // Repeats the pattern one level down, with inner as the owner, so qualified names and links
    // have to work through more than one enclosing class.
    Slot* deepSlot = AddSlot(inner, "Deep", SlotNestedClass);
    auto* deep = new ModelClass(base, deepSlot);
    base->GetClassList().Append(deep);
    deepSlot->SetNestedClass(deep);
    deep->SetEnclosingSlot(deepSlot);
    AddSlot(deep, "depth", SlotLong);

    // A relationship with an inverse half, and one of a member class.
    Slot* owner = AddSlot(shape, "owner", SlotReference);
    // Must precede AddSlotRelationship below: that call is given the source class and the slot but
    // no target, so the target can only come from the slot's value class.
    owner->SetValueClass(node);
    Slot* back = AddSlot(node, "shapes", SlotReference);
    back->SetValueClass(shape);
    base->AddSlotRelationship(shape, owner, nullptr);
    // Fetches the relationship just added, using the slot as the key, so that its name, comment
    // and inverse can be set.
    Relationship* ownership = base->FindSlotRelationship(owner);
    ownership->SetName("owns");
    ownership->SetStoredComment("ownership");
    // Source and target are swapped against ownership. The half is not appended to the
    // relationship list; it is reached through ownership, and Describe shows it there as
    // "inverse=owned by/shapes".
    auto* half = new Relationship(node, shape, RelationshipReference, back);
    half->SetIsInverse(true);
    half->SetName("owned by");
    ownership->SetInverse(half);
    half->SetInverse(ownership);
    // The slots are paired separately from the relationships, again in both directions; Describe
    // prints this pairing in the slot lines.
    owner->SetInverseSlot(back);
    back->SetInverseSlot(owner);
    // A null key stands for the layout that belongs to no view. The true argument matters: the
    // relationship is new and the result is used unchecked, so the call has to supply a layout if
    // there is none.
    RelationshipLineLayout* layout = ownership->FindLineLayout(nullptr, true);
    layout->GetNodes().Append(new LineLayoutNode(10, 20));
    layout->GetNodes().Append(new LineLayoutNode(400, -400));
    // The first number is a node index, the second part a position. With the two nodes above,
    // Describe prints "layout - n10,20 n400,-400 p1:5,6".
    layout->GetPoints().Append(new LineLayoutPoint(1, Point(5, 6)));
    // Source and target are both Node here, a relationship of a class with itself.
    base->AddSlotRelationship(node, next, nullptr);
    base->AddSlotRelationship(circle, center, nullptr);
    // An inverse half known by its name only.
    Relationship* membership = base->FindSlotRelationship(center);
    // The slot argument is null, unlike in the half made for ownership, so no slots are paired
    // either. The two SetInverse calls still link both directions.
    auto* partOf = new Relationship(shape, circle, RelationshipMemberClass, nullptr);
    partOf->SetIsInverse(true);
    partOf->SetName("part of");
    membership->SetInverse(partOf);
    partOf->SetInverse(membership);

    // Instances.
    auto* instance = new Instance("theShape");
    instance->SetComment("the one");
    instance->SetConstructorParameters("1, 2");
    instance->SetTemplateParameters("int");
    shape->AddInstance(instance);
    instance->SetDeclarationModule(io);
    instance->SetDefinitionModule(io);
    SetStamp(*instance, "IN", 4000);
    // Has nothing but its name, so the defaults of the remaining fields are covered beside the
    // filled instance above.
    shape->AddInstance(new Instance("another"));

    // Global datatypes.
    auto* size = new Datatype(base, io);
    size->SetName("Size");
    size->SetDefinition("unsigned long");
    size->SetLibraryType(true);
    size->SetComment("bytes");
    base->GetDatatypeList().Append(size);
    auto* state = new Datatype(base);
    state->SetName("State");
    state->SetKind(DatatypeEnumeration);
    state->AppendElement("On");
    state->AppendElement("Off");
    base->GetDatatypeList().Append(state);

    // Views, with positions in them and in the whole diagram.
    auto* view = new View(base);
    view->SetName("Main view");
    view->SetComment("the main one");
    view->SetAddsNewClasses(false);
    view->GetSnapGrid().Set(true, Size(4, 6));
    base->GetViewList().Append(view);
    view->AddClass(shape, true);
    view->AddClass(node, true);
    // The position record can be looked up only once the class has been added to the view, and the
    // result is used unchecked. Circle is deliberately absent from the view list, so not every
    // class has such a record.
    shape->FindViewRecord(view)->SetPosition(100, 200);
    node->FindViewRecord(view)->SetPosition(-50, 700);
    shape->GetViewRecords().Append(new ClassViewRecord(nullptr, 11, 12));
    // A line of the relationship drawn in the view.
    RelationshipLineLayout* inView = ownership->FindLineLayout(view, true);
    inView->GetNodes().Append(new LineLayoutNode(-3, 4));
    inView->GetPoints().Append(new LineLayoutPoint(0, Point(7, 8)));

    // Container classes beside the default one.
    base->GetContainerClassList().Append(new ContainerClass(base, "v", "Vector", true, true, lib));

    // Relationship types and a diagram label.
    base->GetForwardRelationshipTypes().Append(new RelationshipType(StringI("uses"), 1));
    auto* backward = new RelationshipType(StringI("used by"), 2);
    backward->SetComment("backward");
    base->GetBackwardRelationshipTypes().Append(backward);
    auto* label = new GraphLabelRecord(base);
    label->SetView(view);
    label->SetText("Note");
    label->rect[0] = 1;
    label->rect[1] = 2;
    label->rect[2] = 30;
    label->rect[3] = 40;
    label->fontName = "Courier";
    // Gives -4, -1, 2 and so on up to 23: ten different values, some negative, so that a lost sign
    // or a shifted position changes the text. The array must have room for at least ten.
    for (int i = 0; i < 10; ++i) label->fontValues[i] = static_cast<int16_t>(i * 3 - 4);
    base->GetGraphLabelList().Append(label);
}

// ---------------------------------------------------------------------------

namespace {

// A null module gives a dash, which spares the callers a check of their own and keeps "no module"
// distinct from an empty name.
const char* ModuleName(const Module* module) { return module ? module->GetName().GetStr() : "-"; }

// Puts creator and creation time first, then the owner group, then last changer and change time.
// The stamp of Shape reads "SH@1000/Team/LC@1007".
std::string StampText(const ElementStamp& s) {
    std::ostringstream out;
    out << s.GetCreator().GetStr() << "@" << s.GetCreationTime() << "/" << s.GetOwnerGroup().GetStr() << "/"
        << s.GetLastChanger().GetStr() << "@" << s.GetChangeTime();
    return out.str();
}

// Serves both the global datatypes and the local one of a slot, and ends the line itself. Each
// element is followed by a comma, so State ends in "elements=On,Off,".
void DescribeDatatype(std::ostream& out, Datatype& d) {
    out << "datatype " << d.GetName().GetStr() << " lib=" << d.IsLibraryType() << " kind=" << d.GetKind() << " def="
        << d.GetDefinition().GetStr() << " comment=" << d.GetComment().GetStr()
        << " module=" << ModuleName(d.GetModuleElement().GetModule()) << " stamp=" << StampText(d) << " elements=";
    for (EnumerationElement* element : d.GetElements().Items<EnumerationElement>())
        out << element->GetName().GetStr() << ",";
    out << "\n";
}

// The caller supplies the word super or sub. The link must have a class, as its name is read
// without a check.
void DescribeLink(std::ostream& out, const char* what, InheritanceLink* link) {
    out << "  " << what << " " << link->GetClass()->GetQualifiedName().GetStr() << " virtual=" << link->IsVirtual()
        << " access=" << link->GetAccess() << " args=" << link->GetTemplateParameters().GetStr()
        << " sql=" << link->GetSqlMode() << "\n";
}

// Prints all fields whatever the slot's kind, so a value that strays into a slot of another kind
// shows too. Optional links become a dash when null. Some flags have no separator: the SQL part of
// "next" reads "sql=11CHECK|0|INT|FK|1", where 11 is primary key and not null. The relationship
// appears only as yes or no, since Describe lists relationships on their own lines.
void DescribeSlot(std::ostream& out, Slot& s) {
    out << "  slot " << s.GetName().GetStr() << " kind=" << s.GetDeclaredKind() << " access=" << s.GetAccess()
        << " static=" << s.IsStatic() << " comment=" << s.GetComment().GetStr() << " virtual=" << s.IsVirtual()
        << " return=" << s.GetReturnType().GetStr() << " params=" << s.GetParameterText().GetStr()
        << " body=" << s.GetBody().GetStr() << " inline=" << s.IsInline() << " const=" << s.IsConst()
        << " min=" << s.GetMinCardinality() << " max=" << s.GetMaxCardinality().GetStr()
        << " init=" << s.GetInitialValue().GetStr() << " value="
        << (s.GetValueClass() ? s.GetValueClass()->GetQualifiedName().GetStr() : "-")
        << " user=" << s.GetUserTypeName().GetStr() << " enum=" << s.GetEnumValue().GetStr()
        << " stamp=" << StampText(s) << " transient=" << s.IsTransient() << s.IsOnDemand() << s.IsDepend()
        << " tmethod=" << s.IsTemplateMethod() << " tparams=" << s.GetValueClassTemplateParameters().GetStr()
        << " slottype=" << (s.GetSlotType() ? s.GetSlotType()->GetName().GetStr() : "-")
        << " impl=" << s.GetImplementationComment().GetStr() << " ddvt=" << s.GetDdvtIndex().GetStr()
        << " afx=" << s.IsAfxMsg() << " indexable=" << s.GetIndexableFlag() << " ref=" << s.IsCppReference()
        << " defmodule=" << ModuleName(s.GetDefinitionElement().GetModule())
        << " nested=" << (s.GetNestedClass() ? s.GetNestedClass()->GetQualifiedName().GetStr() : "-")
        << " include=" << ModuleName(s.GetIncludeModule()) << s.IsLibraryInclude()
        << " preproc=" << s.GetPreprocessorStatement().GetStr() << " entry=" << s.GetUserEntryText().GetStr()
        << s.IsUserEntryMarked() << " throw=" << s.HasThrowList() << s.GetThrowList().GetStr()
        << " sql=" << s.IsSqlPrimaryKey() << s.IsSqlNotNull() << s.GetSqlConstraints().GetStr() << "|"
        << s.GetSqlDefault().GetStr() << "|" << s.GetSqlType().GetStr() << "|"
        << s.GetSqlForeignKeyConstraints().GetStr() << "|" << s.IsSqlSeparateTable()
        << " inverse=" << (s.GetInverseSlot() ? s.GetInverseSlot()->GetName().GetStr() : "-")
        << " relationship=" << (s.GetRelationship() ? "yes" : "no") << "\n";
    // Present only for slots with a datatype of their own. It follows on an extra line, which
    // DescribeDatatype ends.
    if (Datatype* local = s.GetLocalDatatype()) {
        out << "   local ";
        DescribeDatatype(out, *local);
    }
}

}  // namespace

// Lists are printed in stored order, so a changed order counts as a difference just as a changed
// value does. Equal texts say nothing about a field that is not printed; a new persistent field
// needs an entry here to be covered.
std::string Describe(ObjectBase& base) {
    std::ostringstream out;
    // The marker value comes from a static call and not from the base passed in. The grid flag
    // stands directly before the size: a disabled grid of 7 by 9 reads "grid=07x9".
    out << "makefile=" << base.GetMakefileName() << " reserved=" << base.GetReservedText()
        << " infoflag=" << base.GetClassInfoFlag() << " info=" << base.GetClassInfoObject()
        << " scheme=" << base.GetMakefileScheme() << " prj=" << base.GetBorlandProjectFile()
        << " defprj=" << base.GetBorlandDefaultProject() << " reserved2=" << base.GetReservedString().GetStr()
        << " cc=" << base.GetCompilerName().GetStr() << " ccopt=" << base.GetCompilerOptions().GetStr()
        << " ld=" << base.GetLinkerName() << " ldopt=" << base.GetLinkerOptions() << " exe=" << base.GetExeFileName()
        << " map=" << base.GetMapFileName() << " libs=" << base.GetLibraries() << " def=" << base.GetDefFileName()
        << " name=" << base.GetName() << " description=" << base.GetDescription().GetStr()
        << " comment=" << base.GetComment().GetStr() << " hpath=" << base.GetHeaderPath().GetStr()
        << " cpath=" << base.GetSourcePath().GetStr() << " hext=" << base.GetHeaderExtension()
        << " cext=" << base.GetSourceExtension() << " borland=" << base.HasBorlandProjectFile()
        << " owl=" << base.HasOwlSupport() << " mfc=" << base.HasMfcSupport()
        << " marker=" << ObjectBaseRoot::GetFileMarkerValue() << " increfs=" << base.GetIncludeForReferences()
        << " smart=" << base.GetSmartIncludes() << " oem=" << base.IsOemOutput()
        << " classtime=" << base.GetClassChangeTime() << " schematime=" << base.GetSchemaChangeTime()
        << " poet=" << base.HasPoetSupport() << " os=" << base.HasObjectStoreSupport()
        << " osflag=" << base.GetObjectStoreBlockFlag() << " os1=" << base.GetObjectStoreSchemaFile().GetStr()
        << " os2=" << base.GetObjectStoreSchemaScheme().GetStr()
        << " os3=" << base.GetObjectStoreTypespecHeaderFile().GetStr()
        << " os4=" << base.GetObjectStoreTypespecHeaderScheme().GetStr()
        << " os5=" << base.GetObjectStoreTypespecSourceFile().GetStr()
        << " os6=" << base.GetObjectStoreTypespecSourceScheme().GetStr()
        << " os7=" << base.GetBackPointerName().GetStr()
        << " filter=" << base.GetSlotListOptions().GetDisplayFilter()
        << " mode=" << base.GetSlotListOptions().GetDisplayMode()
        << " sort=" << base.GetSlotListOptions().GetSortMode()
        << " replacevars=" << base.GetReplaceCommentVariables() << " sql=" << base.HasSqlSupport()
        << " script=" << base.GetSqlScriptFile().GetStr() << " bycolumns=" << base.IsSqlInheritanceByColumns()
        << " access=" << base.IsSqlAccessBasic() << " grid=" << base.GetSnapGrid().IsEnabled()
        << base.GetSnapGrid().GetSize().Width() << "x" << base.GetSnapGrid().GetSize().Height() << "\n";
    // Asks first whether the base has such a module and calls the getter only then; otherwise a
    // dash is printed.
    out << "globaltypes=" << (base.HasGlobalTypesModule() ? ModuleName(base.GetGlobalTypesModule()) : "-") << "\n";
    for (SqlTypeConversion* c : base.GetSqlTypeConversions().GetEntries().Items<SqlTypeConversion>()) {
        out << "conversion " << c->GetCppType().GetStr() << "=" << c->GetSqlType().GetStr() << "\n";
    }
    for (Module* m : base.GetModuleList().Items<Module>()) {
        out << "module " << m->GetName().GetStr() << " comment=" << m->GetOwnComment().GetStr()
            << " file=" << m->GetFileName().GetStr() << " lib=" << m->GetLibraryFlag() << " header=" << m->IsHeader()
            << " blocker=" << m->GetIncludeBlockerSetting().GetStr() << " time=" << m->GetFileTimeStamp()
            << " default=" << m->IsDefault() << " stamp=" << StampText(*m) << "\n";
        for (ModuleElement* element : m->GetElements().Items<ModuleElement>()) {
            out << "  element " << element->GetKind() << " " << element->GetListText().GetStr() << "\n";
        }
    }
    // Nested classes stand in this same list, so no recursion is needed: the enclosing slot prints
    // just the nested class's qualified name, and its details follow under its own entry.
    for (ModelClass* c : base.GetClassList().Items<ModelClass>()) {
        out << "class " << c->GetQualifiedName().GetStr() << " name=" << c->GetName().GetStr()
            << " nested=" << c->IsNested() << " comment=" << c->GetComment().GetStr()
            << " header=" << ModuleName(c->GetHeaderModule(false)) << " source=" << ModuleName(c->GetSourceModule(false))
            << " persistence=" << c->GetPersistence() << " lib=" << c->IsLibraryClass() << " stamp=" << StampText(*c)
            << " template=" << c->IsTemplate() << c->GetTemplateParameters().GetStr()
            << " type=" << (c->GetClassType() ? c->GetClassType()->GetName().GetStr() : "-")
            << " impl=" << c->GetImplementationComment().GetStr() << " show=" << c->IsShowSlots()
            << " hide=" << c->IsHideSubclasses() << " abstract=" << c->IsAbstract()
            << " modifier=" << c->GetModifier().GetStr() << " sql=" << c->GetSqlTableConstraints().GetStr() << "\n";
        // Superclass and subclass links are both printed, so an inheritance is checked from either
        // end and a link restored on one side only would show.
        for (InheritanceLink* link : c->GetSuperclassLinks().Items<InheritanceLink>())
            DescribeLink(out, "super", link);
        for (InheritanceLink* link : c->GetSubclassLinks().Items<InheritanceLink>())
            DescribeLink(out, "sub", link);
        for (Slot* slot : c->GetSlotList().Items<Slot>()) DescribeSlot(out, *slot);
        for (Instance* n : c->GetInstanceList().Items<Instance>()) {
            out << "  instance " << n->GetName().GetStr() << " comment=" << n->GetComment().GetStr()
                << " ctor=" << n->GetConstructorParameters().GetStr() << " targs=" << n->GetTemplateParameters().GetStr()
                << " decl=" << ModuleName(n->GetDeclarationModule()) << " defn=" << ModuleName(n->GetDefinitionModule())
                << " stamp=" << StampText(*n) << "\n";
        }
        for (ClassViewRecord* record : c->GetViewRecords().Items<ClassViewRecord>()) {
            // A record without a view prints a dash, as for the position 11,12 that
            // FillRichObjectBase gives Shape.
            out << "  position " << (record->GetView() ? record->GetView()->GetName().GetStr() : "-") << " "
                << record->GetX() << "," << record->GetY() << "\n";
        }
    }
    for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>())
        DescribeDatatype(out, *datatype);
    for (View* v : base.GetViewList().Items<View>()) {
        out << "view " << v->GetName().GetStr() << " comment=" << v->GetComment().GetStr()
            << " adds=" << v->AddsNewClasses() << " stamp=" << StampText(*v) << " grid=" << v->GetSnapGrid().IsEnabled()
            << v->GetSnapGrid().GetSize().Width() << "x" << v->GetSnapGrid().GetSize().Height() << " classes=";
        for (ModelClass* cls : v->GetClassList().Items<ModelClass>())
            out << cls->GetQualifiedName().GetStr() << ",";
        out << "\n";
    }
    for (ContainerClass* c : base.GetContainerClassList().Items<ContainerClass>()) {
        out << "container " << c->GetCardinalityName().GetStr() << " " << c->GetContainerClassName().GetStr()
            << " template=" << c->IsTemplate() << " include=" << ModuleName(c->GetIncludeModule())
            << c->HasIncludeModule() << "\n";
    }
    for (GraphLabelRecord* l : base.GetGraphLabelList().Items<GraphLabelRecord>()) {
        out << "label " << (l->GetView() ? l->GetView()->GetName().GetStr() : "-") << " " << l->GetText().GetStr()
            << " " << l->rect[0] << "," << l->rect[1] << "," << l->rect[2] << "," << l->rect[3] << " "
            << l->fontName.GetStr();
        // Walks the whole array, so its length is part of the text as well.
        for (int16_t value : l->fontValues) out << "," << value;
        out << "\n";
    }
    // Source and target class must be set, as both are read without a check. The inverse half is
    // shown only by its name and slot name, because it has no line of its own unless it stands in
    // this list.
    for (Relationship* r : base.GetRelationshipList().Items<Relationship>()) {
        out << "relationship kind=" << r->GetKind() << " " << r->GetSourceClass()->GetQualifiedName().GetStr() << "->"
            << r->GetTargetClass()->GetQualifiedName().GetStr() << " slot=" << r->GetSlotName().GetStr()
            << " name=" << r->GetStoredName().GetStr() << " comment=" << r->GetStoredComment().GetStr()
            << " inverse=" << r->GetInverseName().GetStr() << "/" << r->GetInverseSlotName().GetStr() << "\n";
        for (RelationshipLineLayout* layout : r->GetLineLayouts().Items<RelationshipLineLayout>()) {
            // The key is the view the layout belongs to; a dash marks the one with no view.
            out << "  layout " << (layout->GetKey() ? layout->GetKey()->GetName().GetStr() : "-");
            for (LineLayoutNode* node : layout->GetNodes().Items<LineLayoutNode>()) {
                out << " n" << node->GetX() << "," << node->GetY();
            }
            for (LineLayoutPoint* point : layout->GetPoints().Items<LineLayoutPoint>()) {
                out << " p" << point->GetNodeIndex() << ":" << point->GetPoint().X() << "," << point->GetPoint().Y();
            }
            out << "\n";
        }
    }
    for (RelationshipType* t : base.GetForwardRelationshipTypes().Items<RelationshipType>()) {
        out << "forward " << t->GetName().GetStr() << " kind=" << t->GetKind() << " comment=" << t->GetComment().GetStr()
            << "\n";
    }
    for (RelationshipType* t : base.GetBackwardRelationshipTypes().Items<RelationshipType>()) {
        out << "backward " << t->GetName().GetStr() << " kind=" << t->GetKind()
            << " comment=" << t->GetComment().GetStr() << "\n";
    }
    return out.str();
}

// Writes to a temporary file, which the C library opens in binary mode and removes on closing,
// then reads it back. An empty string means that no file could be made or that the writer reported
// failure, so tests should check for it before comparing.
std::string WriteToBytes(ObjectBase& base) {
    FILE* file = std::tmpfile();
    if (!file) return std::string();
    std::string bytes;
    if (WriteObjectBaseFile(base, file)) {
        // The stream was just written to; C requires a repositioning before reading from it, and
        // the read has to start at the first byte.
        std::rewind(file);
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    }
    // Reached after a failed write too, so the temporary file is released on both paths.
    std::fclose(file);
    return bytes;
}

// Counterpart of WriteToBytes. The input object owns the stream and lives only until the return,
// so reading has to be complete by then. The reader's result is passed on unchanged, and it is up
// to the caller to check it before using the base.
FileReadResult ReadFromBytes(ObjectBase& base, const std::string& bytes) {
    ObjectBaseInput input(bytes);
    return ReadObjectBaseFile(base, input.GetStream(), nullptr);
}

}  // namespace testob
