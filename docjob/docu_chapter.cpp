// The chapter of one class: title, module line, inheritance, stamp, comments,
// and the tables of its local types, data slots, methods and instances.
#include <string>
#include <vector>

#include "codegen/template_variables.h"
#include "docgen/docu_table.h"
#include "docjob/docu_job.h"
#include "model/datatype.h"
#include "model/element_stamp.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/text_loader.h"

namespace {

// Separates the lines within one cell or text. RtfWriter::WriteText makes a line break of the LF
// and copies the CR as it is.
const char* const kChapterCrLf = "\r\n";

// An unknown access value gives an empty text, so the cell stays blank.
const char* ChapterAccessName(uint32_t access) {
    switch (access) {
    case AccessPrivate: return "Private";
    case AccessPublic: return "Public";
    case AccessProtected: return "Protected";
    default: return "";
    }
}

std::string ChapterText(long number) { return LoadResText(number).GetStr(); }

std::string ChapterExpandedSlot(const StringI& text, Slot* slot) {
    // The expansion changes its argument, so it works on a copy and the comment in the model keeps
    // its placeholders.
    StringI copy(text);
    ExpandTemplateForSlot(copy, slot);
    return copy.GetStr();
}

bool IsLocalTypeKind(uint32_t kind) { return kind == SlotDatatype || kind == SlotNestedClass; }
// Kinds 19 to 25 are excluded with both ends. A slot that fits neither this test nor the local
// types nor SlotMethod appears in no table of the chapter.
bool IsDataSlotKind(uint32_t kind) { return kind != SlotMethod && kind != SlotDatatype && (kind < 19 || kind > 25); }

}  // namespace

void DocumentationPrintJob::GetStampLines(const ElementStamp& stamp, String& created, String& changed) {
    created = String(stamp.GetCreatedLine().GetStr());
    changed = String(stamp.GetChangedLine().GetStr());
}

void DocumentationPrintJob::AddClassChapters() {
    // A result other than 0 means that the job was cancelled, so the remaining classes are not
    // started. A class that is left out returns 0 and the loop goes on.
    for (ModelClass* cls : classes_)
        if (AddClassChapter(cls)) return;
}

int DocumentationPrintJob::AppendInheritanceEntry(InheritanceLink* link, StringI& text, bool withAccess,
                                                  bool withTemplateArguments) {
    if (Cancelled()) return 1;
    ModelClass* other = link ? link->GetClass() : nullptr;
    // A link without a class, or to a class that is not part of this documentation, is skipped
    // with 0 so that the caller carries on with the next link.
    if (!other || !IsClassIncluded(other)) return 0;
    // Each entry brings its own line end in front, the first one included, so entries can be
    // appended without knowing what the text already holds.
    std::string entry = kChapterCrLf;
    if (withAccess) {
        if (link->IsVirtual()) entry += "virtual ";
        // Access 1 is public, 2 is protected and every other value prints as private. A virtual
        // link with access 1 to the class Base gives "virtual public Base".
        entry += link->GetAccess() == 1 ? "public " : link->GetAccess() == 2 ? "protected " : "private ";
    }
    entry += other->GetName().GetStr();
    // The arguments are those stored in the link, while the class only decides whether it is a
    // template. With arguments "int" the entry ends in "Base < int >".
    if (withTemplateArguments && other->IsTemplate())
        entry += std::string(" < ") + link->GetTemplateParameters().GetStr() + " >";
    text += entry.c_str();
    return 0;
}

int DocumentationPrintJob::AddClassChapter(ModelClass* cls) {
    // The steps below run in print order. A return of 1 means cancelled and travels up to
    // AddClassChapters; 0 means that the chapter is done or was not wanted.
    if (Cancelled()) return 1;
    if (!IsClassIncluded(cls)) return 0;
    const std::string name = cls->GetName().GetStr();
    AddTextBlock(String((ChapterText(cls->IsLibraryClass() ? 1260 : 1038) + ": " + name).c_str()), 9, 1, true);
    if (cls->IsTemplate())
        AddTextBlock(String((ChapterText(1261) + cls->GetTemplateParameters().GetStr()).c_str()), 15, 1, false);
    // A class without a header module still gets its module line, with "?" in place of the name.
    Module* header = cls->GetHeaderModule(false);
    AddTextBlock(String((ChapterText(1262) + (header ? header->GetName().GetStr() : "?")).c_str()), 15, 1, false);

    // The table has a single record: all superclasses share one cell and all subclasses the other.
    // When BeginTable refuses the table, the links are not walked at all. A cancel within the
    // loops returns before FinishTable.
    if (BeginTable(dtiClassSuperAndSubTable, 1)) {
        StringI supers, subs;
        for (InheritanceLink* link : cls->GetSuperclassLinks().Items<InheritanceLink>())
            if (AppendInheritanceEntry(link, supers, true, true)) return 1;
        for (InheritanceLink* link : cls->GetSubclassLinks().Items<InheritanceLink>())
            if (AppendInheritanceEntry(link, subs, true, true)) return 1;
        SetCell(dciClassSuperAndSubTableColSuperklassen, 0, supers);
        SetCell(dciClassSuperAndSubTableColSubklassen, 0, subs);
        FinishTable(dtiClassSuperAndSubTable, 0, false);
    }
    if (Cancelled()) return 1;

    String created, changed;
    GetStampLines(*cls, created, changed);
    AddTextBlock(created, 12, 0, false);
    AddTextBlock(changed, 12, 1, false);
    // An empty comment leaves out its title too. The text is expanded on a copy with the values of
    // this class; the implementation comment below is handled in the same way.
    if (!cls->GetComment().IsEmpty()) {
        StringI text(cls->GetComment());
        ExpandTemplateForClass(text, cls);
        AddTitledTextBlock(String(text.GetStr()), LoadResString(1041), 14, 13, 1, false);
    }
    if (!cls->GetImplementationComment().IsEmpty()) {
        StringI text(cls->GetImplementationComment());
        ExpandTemplateForClass(text, cls);
        AddTitledTextBlock(String(text.GetStr()), LoadResString(1258), 14, 13, 1, false);
    }
    // One setting governs two tables, the local types and the data slots. The table methods return
    // nothing, so a cancel inside them is noticed by asking Cancelled again after each.
    if (settings_.dataslots) {
        AddLocalTypeTable(cls);
        if (Cancelled()) return 1;
        AddDataSlotTable(cls);
        if (Cancelled()) return 1;
    }
    if (settings_.methods) {
        AddMethodTable(cls);
        if (Cancelled()) return 1;
    }
    if (settings_.instances) {
        AddInstanceTable(cls);
        if (Cancelled()) return 1;
    }
    // An empty block ends the chapter. It is reached only when no step was cancelled.
    AddTextBlock(String(), 1, 2, false);
    return 0;
}

int DocumentationPrintJob::AddLocalTypeRow(Slot* slot, int32_t record) {
    // Cancellation is asked for in every row, so a class with many slots can be stopped in the
    // middle of a table.
    if (Cancelled()) return 1;
    SetCell(dciClassLocalTypedefsTableColSlotname, record, slot->GetName());
    SetCell(dciClassLocalTypedefsTableColAccess, record, ChapterAccessName(slot->GetAccess()));
    SetCell(dciClassLocalTypedefsTableColKommentar, record, ChapterExpandedSlot(slot->GetComment(), slot).c_str());
    SetCell(dciClassLocalTypedefsTableColAutoren, record, slot->GetStampText());
    // The definition is put together only if the current table prints that column, which saves
    // walking the enumeration elements for nothing.
    if (current_ && current_->IsColumnVisible(dciClassLocalTypedefsTableColDataTypeDefinition)) {
        std::string definition;
        if (slot->GetKind() == SlotNestedClass) {
            definition = "Class";
        } else if (Datatype* datatype = slot->GetLocalDatatype()) {
            if (datatype->IsEnumeration()) {
                // Elements are listed one per line by name only. The break is added before every
                // element but the first, so Red and Green give two lines with no empty one at
                // either end. Other datatypes print their definition text, and a slot without a
                // local datatype gets an empty cell.
                for (EnumerationElement* element : datatype->GetElements().Items<EnumerationElement>()) {
                    if (!definition.empty()) definition += kChapterCrLf;
                    definition += element->GetName().GetStr();
                }
            } else {
                definition = datatype->GetDefinition().GetStr();
            }
        }
        SetCell(dciClassLocalTypedefsTableColDataTypeDefinition, record, definition.c_str());
    }
    return 0;
}

void DocumentationPrintJob::AddLocalTypeTable(ModelClass* cls) {
    // The matching slots are collected first because BeginTable needs the number of records before
    // the first row is filled.
    std::vector<Slot*> slots;
    for (Slot* slot : cls->GetSlotList().Items<Slot>())
        if (IsLocalTypeKind(slot->GetKind())) slots.push_back(slot);
    if (!BeginTable(dtiClassLocalTypedefsTable, int32_t(slots.size()))) return;
    int32_t record = 0;
    // Records count from 0 in list order. If a row reports a cancel, the method leaves without
    // FinishTable.
    for (Slot* slot : slots)
        if (AddLocalTypeRow(slot, record++)) return;
    FinishTable(dtiClassLocalTypedefsTable, dciClassLocalTypedefsTableColSlotname, true);
}

int DocumentationPrintJob::AddDataSlotRow(Slot* slot, int32_t record) {
    if (Cancelled()) return 1;
    SetCell(dciClassDataSlotsTableColSlotname, record, slot->GetName());
    SetCell(dciClassDataSlotsTableColKommentar, record, ChapterExpandedSlot(slot->GetComment(), slot).c_str());
    SetCell(dciClassDataSlotsTableColTyp, record, slot->GetTypeDisplayText());
    SetCell(dciClassDataSlotsTableColAccess, record, ChapterAccessName(slot->GetAccess()));
    const int32_t minimum = int32_t(slot->GetMinCardinality());
    // A negative minimum stands for "many" and prints as m: -1 gives "m", 0 gives "0".
    SetCell(dciClassDataSlotsTableColCmin, record, minimum < 0 ? std::string("m") : std::to_string(minimum));
    SetCell(dciClassDataSlotsTableColCmax, record, slot->GetMaxCardinality());
    SetCell(dciClassDataSlotsTableColStatic, record, slot->IsStatic() ? "x" : "");
    SetCell(dciClassDataSlotsTableColInitialValue, record, slot->GetInitialValue());
    SetCell(dciClassDataSlotsTableColAutoren, record, slot->GetStampText());
    // A slot without a definition module leaves this cell as it was, without a placeholder.
    if (Module* module = slot->GetDefinitionModule(false))
        SetCell(dciClassDataSlotsTableColModule, record, module->GetName());
    std::string storage;
    ModelClass* owner = slot->GetOwnerClass();
    // The owner's object base decides. The base of the job is used only for a slot without an
    // owner class; an owner that has no base gives an empty storage text.
    ObjectBase* base = owner ? owner->GetObjectBase() : base_;
    if (base && base->HasObjectStoreSupport()) {
        // The first kind of support that applies determines the wording, even if the base has
        // others. In this branch every slot counts as persistent; the two below ask IsTransient,
        // so a transient slot loaded on demand reads "transient, ondemand".
        storage = "persistent";
        if (slot->IsIndexable()) storage += ", os_indexable";
    } else if (base && base->HasPoetSupport()) {
        storage = slot->IsTransient() ? "transient" : "persistent";
        if (slot->IsOnDemand()) storage += ", ondemand";
        if (slot->IsDepend()) storage += ", depend";
    } else if (base && base->HasSqlSupport()) {
        storage = slot->IsTransient() ? "transient" : "persistent";
        if (slot->IsSqlPrimaryKey()) storage += ", PrimaryKey";
        if (slot->IsSqlNotNull()) storage += ", Not NULL";
        // Type, default and constraints follow their loaded texts directly. No comma is added
        // here, unlike for the fixed words above.
        if (!slot->GetSqlType().IsEmpty()) storage += ChapterText(11011) + slot->GetSqlType().GetStr();
        if (!slot->GetSqlDefault().IsEmpty()) storage += ChapterText(11010) + slot->GetSqlDefault().GetStr();
        if (!slot->GetSqlConstraints().IsEmpty()) storage += ChapterText(11009) + slot->GetSqlConstraints().GetStr();
    }
    SetCell(dciClassDataSlotsTableColStorage, record, storage.c_str());
    SetCell(dciClassDataSlotsTableColConst, record, slot->IsConst() ? "const" : "");
    return 0;
}

void DocumentationPrintJob::AddDataSlotTable(ModelClass* cls) {
    std::vector<Slot*> slots;
    for (Slot* slot : cls->GetSlotList().Items<Slot>())
        if (IsDataSlotKind(slot->GetKind())) slots.push_back(slot);
    if (!BeginTable(dtiClassDataSlotsTable, int32_t(slots.size()))) return;
    int32_t record = 0;
    for (Slot* slot : slots)
        if (AddDataSlotRow(slot, record++)) return;
    FinishTable(dtiClassDataSlotsTable, dciClassDataSlotsTableColSlotname, true);
}

int DocumentationPrintJob::AddMethodRow(Slot* slot, const StringI& className, int32_t record) {
    if (Cancelled()) return 1;
    const std::string name = slot->GetName().GetStr();
    // Constructors and destructors are recognised by name alone, with case respected. In the class
    // Shape, the slot Shape prints text 1252, ~Shape prints text 1079, and other methods print
    // their own name.
    const bool constructor = name == className.GetStr();
    const bool destructor = name == std::string("~") + className.GetStr();
    SetCell(dciClassMethodsTableColSlotname, record,
            constructor ? ChapterText(1252) : destructor ? ChapterText(1079) : name);
    SetCell(dciClassMethodsTableColKommentar, record, ChapterExpandedSlot(slot->GetComment(), slot).c_str());
    SetCell(dciClassMethodsTableColAutoren, record, slot->GetStampText());
    // The order must match the texts 1253 to 1256. A static const method prints texts 1253 and
    // 1255 with a space between them; the full method text below uses the same order with commas.
    const bool flags[4] = {slot->IsStatic(), slot->IsVirtual(), slot->IsConst(), slot->IsInline()};
    std::string flagText;
    for (int i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        if (!flagText.empty()) flagText += ' ';
        flagText += ChapterText(1253 + i);
    }
    SetCell(dciClassMethodsTableColFlags, record, flagText.c_str());
    const char* access = ChapterAccessName(slot->GetAccess());
    SetCell(dciClassMethodsTableColAccess, record, access);
    SetCell(dciClassMethodsTableColReturnTypeInitializer, record, slot->GetReturnType());
    const std::string parameters = slot->GetParameterText().GetStr();
    SetCell(dciClassMethodsTableColParameter, record, parameters.c_str());
    // Without a throw list the cell is not written at all and remains empty.
    if (slot->HasThrowList()) SetCell(dciClassMethodsTableColThrow, record, slot->GetThrowList());
    if (!current_ || !current_->IsColumnVisible(dciClassMethodsTableColMethodenrumpf)) return 0;

    // The whole method as one text, built only when the layout prints it.
    const std::string crlf = kChapterCrLf;
    // The stored name is used here, also for constructors and destructors; their kind follows on
    // the next line as text 1078 or 1079, or 1080 for an ordinary method.
    std::string body = ChapterText(1257) + ": " + name + crlf;
    body += ChapterText(1043) + ": " + ChapterText(constructor ? 1078 : destructor ? 1079 : 1080);
    for (int i = 0; i < 4; ++i)
        if (flags[i]) body += ", " + ChapterText(1253 + i);
    body += crlf + ChapterText(1046) + ": " + access + crlf + crlf;
    body += ChapterText(1041) + ":" + crlf + ChapterExpandedSlot(slot->GetComment(), slot) + crlf + crlf;
    const std::string returnType = slot->GetReturnType().GetStr();
    // Which parts appear depends on the kind. An ordinary method has return type and parameters, a
    // constructor has parameters and then the same stored return type under text 1089, and a
    // destructor has none of them.
    if (!constructor && !destructor) body += ChapterText(1088) + ": " + returnType + crlf + crlf;
    if (!destructor) body += ChapterText(1058) + ": " + parameters + crlf + crlf;
    if (constructor) body += ChapterText(1089) + ": " + returnType + crlf + crlf;
    body += ChapterText(1258) + ":" + crlf + ChapterExpandedSlot(slot->GetImplementationComment(), slot) + crlf + crlf;
    // The code of the method is inserted as stored. Only the two comments above go through
    // template expansion.
    body += ChapterText(1083) + ":" + crlf + crlf + slot->GetBody().GetStr() + crlf + crlf;
    String created, changed;
    GetStampLines(*slot, created, changed);
    body += std::string(created.GetStr()) + crlf + changed.GetStr() + crlf;
    SetCell(dciClassMethodsTableColMethodenrumpf, record, body.c_str());
    return 0;
}

void DocumentationPrintJob::AddMethodTable(ModelClass* cls) {
    std::vector<Slot*> slots;
    for (Slot* slot : cls->GetSlotList().Items<Slot>())
        if (slot->GetKind() == SlotMethod) slots.push_back(slot);
    if (!BeginTable(dtiClassMethodsTable, int32_t(slots.size()))) return;
    // The name is fetched once for all rows, which compare their slot names with it.
    const StringI className = cls->GetName();
    int32_t record = 0;
    for (Slot* slot : slots)
        if (AddMethodRow(slot, className, record++)) return;
    FinishTable(dtiClassMethodsTable, dciClassMethodsTableColSlotname, true);
}

int DocumentationPrintJob::AddInstanceRow(Instance* instance, int32_t record) {
    if (Cancelled()) return 1;
    SetCell(dciClassInstancesTableColInstanzname, record, instance->GetName());
    SetCell(dciClassInstancesTableColAutoren, record, instance->GetStampText());
    SetCell(dciClassInstancesTableColKonstruktorParameter, record, instance->GetConstructorParameters());
    // Instances have an expansion of their own, so the slot helper does not fit; the copy again
    // protects the text in the model.
    StringI comment(instance->GetComment());
    ExpandTemplateForInstance(comment, instance);
    SetCell(dciClassInstancesTableColKommentar, record, comment);
    return 0;
}

void DocumentationPrintJob::AddInstanceTable(ModelClass* cls) {
    std::vector<Instance*> instances;
    // No kind is filtered here, so every instance in the list becomes a record. The vector
    // supplies the count that BeginTable needs.
    for (Instance* instance : cls->GetInstanceList().Items<Instance>()) instances.push_back(instance);
    if (!BeginTable(dtiClassInstancesTable, int32_t(instances.size()))) return;
    int32_t record = 0;
    for (Instance* instance : instances)
        if (AddInstanceRow(instance, record++)) return;
    FinishTable(dtiClassInstancesTable, dciClassInstancesTableColInstanzname, true);
}
