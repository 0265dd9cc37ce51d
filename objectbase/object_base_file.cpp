// The body of the object base file: modules, classes, inheritance links,
// slots, instances, global datatypes and the settings with views, container
// classes and module element lists, in the order of format version 49, and
// the version gates with which every older version is read.
#include "objectbase/object_base_file.h"

#include <stdio_ext.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/class_index_table.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/file_version.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "model/sql_type_conversion.h"
#include "model/view.h"
#include "objectbase/file_check.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Status texts of the passes.
constexpr long TextClasses = 1003;
constexpr long TextInstances = 1004;
constexpr long TextDatatypes = 1005;
constexpr long TextSettings = 1112;
constexpr long TextInheritance = 1113;
constexpr long TextSlotsOfClass = 1114;

// Instance names and the obsolete text of item 39 were read into fields of
// this size.
constexpr size_t OldFieldSize = 200;

// The map is built on the first call and then shared by the streams of this file: OpenStream
// enters a stream, the destructor of ObjectBaseInput takes it out, and Of looks it up. No lock
// guards it.
std::unordered_map<FILE*, ObjectBaseInput*>& Inputs() {
    static std::unordered_map<FILE*, ObjectBaseInput*> inputs;
    return inputs;
}

// The text with its first "%s" replaced by the argument.
String FormatOne(const StringI& format, const StringI& argument) {
    std::string text(format.GetStr());
    auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, argument.GetStr());
    return String(text.c_str());
}

void ShowStatusText(const StringI& format, const StringI& argument) {
    // The finished text goes in as an argument of "%s", not as the format itself, so a percent
    // sign in a class name is shown as it stands.
    GetBusyIndicator().SetStatusText("%s", FormatOne(format, argument).GetStr());
}

void ShowStatus(long number, const StringI& argument = StringI()) { ShowStatusText(LoadResText(number), argument); }

void Reschedule() { GetBusyIndicator().Reschedule(); }

// Per-class status lines and event processing, at most one every 40 ms: the
// eye cannot tell that from one per class, and a large file reads far faster.
class Pacer {
public:
    // The first call passes the counter test because calls_ is still 0, and next_ starts at the
    // clock's epoch, so the first status line appears at once. Calls 2 to 16 return false without
    // asking the clock, and call 17 asks it again.
    bool Due() {
        // The clock is asked on every 16th call only (and on the first).
        if ((calls_++ & 15) != 0) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now < next_) return false;
        // The next moment is counted from now, not from the previous moment, so a slow stretch is
        // not followed by a burst of updates.
        next_ = now + std::chrono::milliseconds(40);
        return true;
    }

private:
    // Unsigned, so it may wrap: 2^32 is a multiple of 16 and the rhythm of every 16th call goes on
    // unbroken.
    uint32_t calls_ = 0;
    std::chrono::steady_clock::time_point next_{};
};

StringI ReadText(FILE* file) {
    StringI text;
    LoadStringI(file, text);
    return text;
}

void SkipText(FILE* file) { (void)ReadText(file); }

bool ReadFlag(FILE* file) {
    bool flag = false;
    LoadBool(file, flag);
    return flag;
}

int32_t ReadShort(FILE* file) {
    int32_t value = 0;
    LoadShort(file, value);
    return value;
}


// Whether `to` is reached from `from` through the superclass links (up) or
// the subclass links (down).
bool Reaches(ModelClass* from, ModelClass* to, bool up) {
    // The walk keeps its own stack instead of recursing, so a deep hierarchy costs no call stack.
    // A class enters the stack once at most, so the walk ends even if the links should form a
    // ring. If `from` and `to` are the same class, the answer is true at once.
    std::vector<ModelClass*> todo{from};
    std::unordered_set<ModelClass*> seen{from};
    while (!todo.empty()) {
        ModelClass* cls = todo.back();
        todo.pop_back();
        if (cls == to) return true;
        IndexedList& links = up ? cls->GetSuperclassLinks() : cls->GetSubclassLinks();
        for (InheritanceLink* link : links.Items<InheritanceLink>()) {
            ModelClass* next = link->GetClass();
            if (next && seen.insert(next).second) todo.push_back(next);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Reading the body

class BodyReader {
public:
    // The questions of the reader go to the application window.
    BodyReader(ObjectBase& base, FILE* file, int32_t kind) : base_(base), file_(file), check_(file), kind_(kind) {}
    // A copy read back keeps the empty modules, and nothing is asked.
    void KeepEmptyModules() { keepEmptyModules_ = true; }

    FileReadResult Read();

private:
    // The two sources of damage are joined here: check_ is marked when an element list runs out of
    // step, classes_ when an inheritance record would close a ring. Passes stop their loops on
    // this test, and Read turns it into the result.
    bool Damaged() const { return check_.IsDamaged() || classes_.IsDamaged(); }
    void ReadModules();
    void ReadClasses();
    void ReadLinks();
    void DropUnpairedHalves(std::vector<ModelClass*> owners);
    void ReadSlots();
    void AfterSlots();
    void ReadInstances();
    void ReadDatatypes();
    void ReadSettings();
    void ReadViews();
    void ReadContainerClasses();
    void ReadElementLists();
    void ReadObjectStoreBlock();
    void ReadConversions();
    void RestoreStoredStamps();
    void Finish();

    // The format of the records being read.
    FileFormat Format() const { return FileFormat{version_, kind_}; }

    ObjectBase& base_;
    FILE* file_;
    bool keepEmptyModules_ = false;
    FileCheck check_;
    // Turns the class numbers in the file into classes. ReadClasses fills it, counting from 1, and
    // the links, slots and instances are resolved through it, so those passes must come later.
    FileClassTable classes_;
    int32_t kind_;
    int32_t version_ = 0;
    // The stamps of modules from files up to version 35, copied after the module pass and put back
    // after the last pass.
    std::vector<std::pair<Module*, ElementStamp>> storedStamps_;
};

FileReadResult BodyReader::Read() {
    // The version is the first value of the body and decides the layout of what follows. A newer
    // version is reported before damage is considered, so the user hears of the format and not of
    // a broken file. Nothing has been put into the object base up to here.
    version_ = ReadShort(file_);
    if (version_ > CurrentFileFormatVersion) return FileReadResult::NewerVersion;
    if (version_ < 1 || Damaged()) return FileReadResult::Damaged;
    ShowStatus(TextClasses);
    {
        // What the file holds is no change; the empty-module check after it
        // changes the model as at any other time.
        const ObjectBaseRoot::UnmarkedScope reading(base_);
        using Pass = void (BodyReader::*)();
        // The passes follow the order of the parts in the file, since the stream is read straight
        // through. The order also serves their needs: links and slots want the classes, and the
        // settings look up modules by name. Adding or moving a part means changing
        // BodyWriter::Write to match.
        for (Pass pass : {&BodyReader::ReadModules, &BodyReader::ReadClasses, &BodyReader::ReadLinks,
                          &BodyReader::ReadSlots, &BodyReader::AfterSlots, &BodyReader::ReadInstances,
                          &BodyReader::ReadDatatypes, &BodyReader::ReadSettings}) {
            (this->*pass)();
            // A pass that meets damage just ends early, so the test has to come after each one.
            // The object base is then left partly filled, with stored stamps not put back, and is
            // of no use to the caller.
            if (Damaged()) return FileReadResult::Damaged;
            Reschedule();
        }
        RestoreStoredStamps();
    }
    // Runs after the settings because it needs the header and source paths that ReadSettings has
    // filled in.
    Finish();
    return FileReadResult::Ok;
}

void BodyReader::ReadModules() {
    // Before version 25 the body has no module part. Not even a count may be read here, or the
    // class count would be taken for it.
    if (version_ < 25) return;
    const int32_t count = check_.ReadCount(min_record::Module);
    if (count > 0 && !Damaged()) {
        // Room is made for the modules already there plus those to come. This waits for the damage
        // test, so a count found to be bad does not lead to a huge reservation.
        const size_t modules = static_cast<size_t>(base_.GetModuleList().Count() + count);
        base_.GetModuleHash().Reserve(modules);
        base_.GetModuleFileHash().Reserve(modules);
    }
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        auto* module = new Module(&base_, Module::ToBeLoaded{});
        module->Load(file_, Format());
        if (module->IsDefault()) base_.SetDefaultModule(module);
    }
    // Before version 36 the module records carry the stamps; placing the
    // declarations into the modules must not count as a change.
    if (version_ <= 35) {
        // The pair copies just the ElementStamp part of the module, not the module. A version 30
        // file fills this list, while a version 36 file leaves it empty.
        for (Module* module : base_.GetModuleList().Items<Module>()) storedStamps_.emplace_back(module, *module);
    }
}

void BodyReader::RestoreStoredStamps() {
    for (auto& [module, stamp] : storedStamps_) {
        // The pointer is looked up in the module list before it is followed, because a module may
        // have left the list since its stamp was copied. The lookup must stay in front of the
        // assignment.
        if (base_.GetModuleList().GetPos(module)) static_cast<ElementStamp&>(*module) = stamp;
    }
    storedStamps_.clear();
}

void BodyReader::ReadClasses() {
    const int32_t count = check_.ReadCount(min_record::ClassEntry);
    // The table gets its size before the loop enters classes 1 to count. Later records may name a
    // number outside that range, and the readers below test for a null class.
    classes_.SetCount(static_cast<uint32_t>(count));
    if (count > 0 && !Damaged()) base_.GetClassHash().Reserve(static_cast<size_t>(base_.GetClassList().Count() + count));
    // Counted from 1 because the class numbers in the file start there. The number stored with the
    // record is read to keep the stream in step, but the class is entered under its position i.
    for (int32_t i = 1; i <= count && !Damaged(); ++i) {
        uint32_t index = 0;
        LoadLong(file_, index);
        StringI name = ReadText(file_);
        bool nested = false;
        // Just the low byte of the short holds the flag: a stored 0x0101 means nested, a stored
        // 0x0100 does not.
        if (version_ >= 37) nested = (ReadShort(file_) & 0xFF) != 0;
        // Versions 37 to 40 have the nested flag but no enclosing name, so this text may be read
        // from version 41 on only. With enclosing name "Outer" and own name "Inner" the class is
        // first named "Outer::Inner". The writer stores an empty text when it finds no enclosing
        // class, and the name then stays as read.
        if (version_ >= 41 && nested) {
            StringI enclosing = ReadText(file_);
            if (!enclosing.IsEmpty()) {
                enclosing += "::";
                enclosing += name;
                name = enclosing;
            }
        }
        auto* cls = new ModelClass(&base_);
        // Files from version 10 on name the class's modules in its record, so
        // the first naming must not make a module of its own.
        if (nested || version_ >= 10) cls->SetEnclosingSlotPending();
        cls->SetName(name);
        // A class that is not nested is settled as top-level right away. A nested one stays
        // pending until a slot claims it, and AfterSlots settles those that none has claimed.
        if (!nested && version_ >= 10) cls->SetEnclosingSlot(nullptr);
        base_.GetClassList().Append(cls);
        classes_.Set(static_cast<uint32_t>(i), cls);
        cls->Read(file_, Format());
    }
}

void BodyReader::ReadLinks() {
    ShowStatus(TextInheritance);
    // From version 27 on the count is one of edges, but each edge comes as two records, one for
    // either class. A count of 3 therefore means 6 records to read, and the least size handed to
    // the count check is doubled to match.
    const int32_t edges = check_.ReadCount(min_record::Link * (version_ >= 27 ? 2 : 1));
    const int32_t records = version_ >= 27 ? 2 * edges : edges;
    std::vector<ModelClass*> owners;   // the classes given halves
    for (int32_t i = 0; i < records && !Damaged(); ++i) {
        uint32_t ownerIndex = 0;
        uint32_t otherIndex = 0;
        LoadLong(file_, ownerIndex);
        LoadLong(file_, otherIndex);
        bool isVirtual = false;
        // These defaults stand for files before version 12, whose records hold neither value: the
        // link is then public and not virtual.
        int32_t access = AccessPublic;
        if (version_ >= 39) {
            isVirtual = ReadFlag(file_);
            access = ReadShort(file_);
        } else if (version_ >= 12) {
            isVirtual = ReadFlag(file_);
            // Versions 12 to 38 store the access as a flag, which can tell public from private and
            // nothing else. From version 39 on it is a number.
            access = ReadFlag(file_) ? AccessPublic : AccessPrivate;
        }
        StringI templateArguments;
        if (version_ >= 19) templateArguments = ReadText(file_);
        int32_t direction = 0;
        if (version_ >= 27) direction = ReadShort(file_);
        int32_t sqlMode = 0;
        if (version_ >= 46) sqlMode = ReadShort(file_);

        ModelClass* owner = classes_.Get(ownerIndex);
        ModelClass* other = classes_.Get(otherIndex);
        // The record is dropped only after its last field has been read, so the stream stands at
        // the next record. If it was one half of an edge, the other half is left without a partner
        // and DropUnpairedHalves removes it.
        if (!owner || !other) continue;
        // A class that inherits from itself is the shortest ring and cannot come from a sound
        // model, so the whole file counts as damaged.
        if (owner == other) {
            classes_.MarkDamaged();
            break;
        }
        // In these files the owner is the superclass and the other class the subclass. The new
        // edge closes a ring if the subclass is already found above the owner. After A over B, a
        // record B over A makes Reaches(B, A, true) succeed through B's superclass link, and the
        // file is refused.
        if (version_ < 27) {
            // One whole edge, superclass first.
            if (Reaches(owner, other, true)) {
                classes_.MarkDamaged();
                break;
            }
            // The links alone: the "is a" relationship is the relationship
            // part's, or is made for a file without one.
            base_.AddInheritanceLinks(owner, other, isVirtual, access, templateArguments.GetStr(), 0);
            continue;
        }
        // A half: a subclass-list half (direction 0) must not lead back down
        // to its owner, a superclass-list half not back up.
        const bool up = direction != 0;
        // Either direction is checked within its own lists, because the partner half may not have
        // been read yet. If A already lists B as a subclass and B is now to list A as one, the
        // walk down from A reaches B and the file is refused. Later passes rely on the links
        // having no rings.
        if (Reaches(other, owner, up)) {
            classes_.MarkDamaged();
            break;
        }
        auto* link = new InheritanceLink(other, isVirtual, access, templateArguments.GetStr());
        link->SetSqlMode(sqlMode);
        (up ? owner->GetSuperclassLinks() : owner->GetSubclassLinks()).Append(link);
        // A class is entered once for each of its halves. DropUnpairedHalves sorts the duplicates
        // out.
        owners.push_back(owner);
    }
    // The pairing can be judged only when all records are in, since until then a sound half may
    // still be waiting for its partner. Older files give whole edges and need no such check.
    if (version_ >= 27 && !Damaged()) DropUnpairedHalves(std::move(owners));
}

// Every edge is kept by both of its classes. A half whose partner record
// named no class, or a half given twice, is dropped. Only the owners of the
// halves just read have links to look at.
void BodyReader::DropUnpairedHalves(std::vector<ModelClass*> owners) {
    // Sorting brings equal pointers together so that unique can remove them. This is needed for
    // more than speed: a class visited twice below would put the same unpaired link into the drop
    // list twice, and the link would be deleted twice.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    // The halves of each direction as (owner, other) pairs, so that a
    // partner is found at once also for a class with many subclasses.
    using Half = std::pair<const ModelClass*, const ModelClass*>;
    struct HalfHash {
        // The factor 31 on the first pointer makes the order of the pair count, since (A, B) and
        // (B, A) are different halves.
        size_t operator()(const Half& h) const {
            return std::hash<const void*>()(h.first) * 31 + std::hash<const void*>()(h.second);
        }
    };
    std::unordered_set<Half, HalfHash> halves[2];   // [0] subclass lists, [1] superclass lists
    // The halves of all owners are gathered before any is judged, because a partner may belong to
    // a class that comes later in the sorted order.
    for (ModelClass* cls : owners) {
        for (int up = 0; up < 2; ++up) {
            IndexedList& links = up ? cls->GetSuperclassLinks() : cls->GetSubclassLinks();
            for (InheritanceLink* link : links.Items<InheritanceLink>()) halves[up].emplace(cls, link->GetClass());
        }
    }
    // Links to be removed are collected first and taken out after the walk, so no list changes
    // while it is being walked.
    std::vector<std::pair<IndexedList*, InheritanceLink*>> drop;
    for (ModelClass* cls : owners) {
        for (int up = 0; up < 2; ++up) {
            IndexedList& links = up ? cls->GetSuperclassLinks() : cls->GetSubclassLinks();
            // Kept per list, so the first link to a class stays and a further one to the same
            // class goes.
            std::unordered_set<const ModelClass*> seen;
            for (InheritanceLink* link : links.Items<InheritanceLink>()) {
                ModelClass* other = link->GetClass();
                // The partner lies in the set of the opposite direction with its classes swapped.
                // The subclass half (Base, Derived) in halves[0] needs (Derived, Base) in
                // halves[1].
                const bool paired = halves[up ? 0 : 1].count(Half(other, cls)) != 0;
                if (!seen.insert(other).second || !paired) drop.emplace_back(&links, link);
            }
        }
    }
    for (auto& [links, link] : drop) {
        // The list lets go of the link before the delete, so it holds no dangling pointer. One
        // round is enough: a link without a partner leaves nothing behind that depended on it, and
        // of a doubled link the first copy remains to serve its partner.
        if (links->Seek(link)) links->RemoveCurrent();
        delete link;
    }
}

void BodyReader::ReadSlots() {
    const int32_t count = check_.ReadCount(min_record::SlotEntry);
    // Loaded once before the loop, as the same text serves for every class shown.
    const StringI slotsOfClass = LoadResText(TextSlotsOfClass);
    Pacer pacer;
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        uint32_t index = 0;
        LoadLong(file_, index);
        ModelClass* cls = classes_.Get(index);
        // Asked before the test for a missing class, so events are handled even during a long run
        // of records that are skipped.
        if (pacer.Due()) {
            if (cls) ShowStatusText(slotsOfClass, cls->GetQualifiedName());
            Reschedule();
        }
        if (!cls) {
            // The length of a slot record depends on its contents, so the record has to be walked
            // through field by field to reach the next one.
            Slot::Skip(file_, Format(), classes_, base_);
            continue;
        }
        auto* slot = new Slot(cls);
        slot->Read(file_, Format(), classes_);
    }
}

void BodyReader::AfterSlots() {
    IndexedList& list = base_.GetClassList();
    // A nested class that no slot claimed becomes a top-level class.
    std::vector<ModelClass*> unclaimed;
    for (ModelClass* cls : list.Items<ModelClass>()) {
        // The classes are collected first and changed afterwards, so the class list is not walked
        // while SetEnclosingSlot works on its members.
        if (cls->IsEnclosingSlotPending()) unclaimed.push_back(cls);
    }
    for (ModelClass* cls : unclaimed) cls->SetEnclosingSlot(nullptr);
    // Nested classes were linked in file order: recompute the qualified
    // names from the top-level classes down. Without any nested class every
    // name stands as read, entered in the order of the list already.
    std::vector<ModelClass*> topLevel;
    // Starts as true when classes were just released: they no longer count as nested in the loop
    // below, yet they still carry names read for nested classes and need the recomputation.
    bool anyNested = !unclaimed.empty();
    for (ModelClass* cls : list.Items<ModelClass>()) {
        if (!cls->IsNested()) topLevel.push_back(cls);
        else anyNested = true;
    }
    if (anyNested) {
        for (ModelClass* cls : topLevel) cls->SetName(cls->GetOwnName());
    }
    if (version_ < 39) {
        // Nested classes too; each recomputes its subclasses in turn.
        std::vector<ModelClass*> roots;
        for (ModelClass* cls : list.Items<ModelClass>()) {
            // Starting at the classes without a superclass reaches the others as well: ReadLinks
            // has refused rings, so going up from any class ends at one of these roots.
            if (cls->GetSuperclassLinks().Count() == 0) roots.push_back(cls);
        }
        for (ModelClass* cls : roots) cls->UpdateAbstractFlag();
    }
}

void BodyReader::ReadInstances() {
    ShowStatus(TextInstances);
    const int32_t count = check_.ReadCount(min_record::InstanceEntry);
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        uint32_t index = 0;
        LoadLong(file_, index);
        // The name goes through a field of 200 bytes in both directions: BodyWriter::Write copies
        // it into a buffer of the same size. Changing OldFieldSize on one side only would cut
        // names differently on the other.
        char name[OldFieldSize] = "";
        LoadCStr(file_, name, sizeof name);
        ModelClass* cls = classes_.Get(index);
        if (!cls) {
            Instance::Skip(file_, Format());
            continue;
        }
        auto* instance = new Instance(name);
        instance->SetClass(cls);
        instance->Read(file_, Format());
        // The class's list, made here, is sorted: an instance that sorts
        // after the last goes at the end without a walk.
        IndexedList& instances = cls->GetInstanceList();
        if (instances.Last() && !InstanceSortsBefore(static_cast<Instance*>(instances.Current()), instance))
            instances.Append(instance);
        else
            cls->AddInstance(instance);
    }
}

void BodyReader::ReadDatatypes() {
    ShowStatus(TextDatatypes);
    // The list is emptied first, so that afterwards it holds the datatypes of the file and none
    // that the object base had before.
    IndexedList& list = base_.GetDatatypeList();
    while (list.First()) delete list.RemoveCurrent();
    const int32_t count = check_.ReadCount(min_record::Datatype);
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        auto* datatype = new Datatype(&base_, nullptr);
        datatype->Read(file_, Format());
        list.Append(datatype);
        base_.NotifyDatatypeChanged(datatype, false);
    }
}

void BodyReader::ReadViews() {
    if (version_ < 15) return;
    const int32_t count = check_.ReadCount(min_record::View);
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        auto* view = new View(&base_);
        view->Read(file_, &base_, Format());
        base_.GetViewList().Append(view);
    }
}

void BodyReader::ReadContainerClasses() {
    // The return stands before the list is emptied. An object base read from a file older than
    // version 20 therefore keeps the container classes it has, while a later file replaces them.
    if (version_ < 20) return;
    IndexedList& list = base_.GetContainerClassList();
    while (list.First()) delete list.RemoveCurrent();
    const int32_t count = check_.ReadCount(min_record::ContainerClass);
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        auto* container = new ContainerClass(&base_, "", "", false);
        container->Read(file_);
        list.Append(container);
    }
}

void BodyReader::ReadElementLists() {
    // The element lists begin with version 27. For older files nothing may be read here, as the
    // next bytes belong to the settings that follow.
    if (version_ < 27) return;
    const int32_t count = check_.ReadCount(min_record::ElementList);
    // The lists come in the order of the module list: the next module is
    // tried before the name is looked up.
    auto modules = base_.GetModuleList().Items<Module>();
    auto next = modules.begin();
    InstanceNameIndex instanceNames(&base_);   // the records name instances
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        StringI name = ReadText(file_);
        // Before version 36 the lists name their modules without this ending: a stored "shapes"
        // has to be looked up as "shapes header".
        if (version_ < 36) name += " header";
        Module* module = nullptr;
        // The position moves on only when the name fits. With modules A, B, C and lists for A, X,
        // B, the list of A is matched directly, X goes through FindModule, and B is matched
        // directly again.
        if (next != modules.end() && (*next)->GetName() == name) {
            module = *next;
            ++next;
        } else {
            module = base_.FindModule(name.GetStr());
        }
        // A list whose module is not found is still read through, so that the next name is read
        // from the right place. When either call reports that it lost its place, the rest of the
        // file cannot be understood, hence the damage mark.
        const bool inStep = module ? module->LoadElements(file_, Format()) : Module::SkipElements(file_, Format());
        if (!inStep) check_.MarkDamaged();
    }
}

void BodyReader::ReadObjectStoreBlock() {
    // The block exists in files of this kind only. The test uses the kind read from the file, and
    // BodyWriter::WriteSettings makes the matching test with GetFileKindFor. If the two disagreed,
    // the fields after the block would shift.
    if (version_ < 32 || !IsObjectStoreKind(kind_)) return;
    base_.SetObjectStoreBlockFlag(ReadFlag(file_));
    // The text returned by ReadText lives until the end of the statement, so the pointer from
    // GetStr is good for the length of the call and no longer.
    base_.SetObjectStoreSchemaFile(ReadText(file_).GetStr());
    base_.SetObjectStoreSchemaScheme(ReadText(file_).GetStr());
    base_.SetObjectStoreTypespecHeaderFile(ReadText(file_).GetStr());
    base_.SetObjectStoreTypespecHeaderScheme(ReadText(file_).GetStr());
    base_.SetObjectStoreTypespecSourceFile(ReadText(file_).GetStr());
    base_.SetObjectStoreTypespecSourceScheme(ReadText(file_).GetStr());
    base_.SetBackPointerName(version_ >= 34 ? ReadText(file_).GetStr() : "os_bptr");
}

void BodyReader::ReadConversions() {
    SqlTypeConversionTable& table = base_.GetSqlTypeConversions();
    // Cleared first, so the table ends up with the pairs of the file alone, in their order.
    table.Clear();
    const int32_t count = check_.ReadCount(min_record::Conversion);
    for (int32_t i = 0; i < count && !Damaged(); ++i) {
        StringI cppType = ReadText(file_);
        StringI sqlType = ReadText(file_);
        table.Append(cppType, sqlType);
    }
}

void BodyReader::ReadSettings() {
    ShowStatus(TextSettings);
    FILE* f = file_;
    const int32_t v = version_;
    if (v >= 36) {
        StringI name = ReadText(f);
        // An empty name stands for "no such module", which is what the writer stores when none is
        // set. Looking up the name requires that ReadModules has run.
        base_.SetGlobalTypesModule(name.IsEmpty() ? nullptr : base_.FindModule(name.GetStr()));
    } else {
        // Files before version 36 have texts in this place that are no longer used: six from
        // version 25 on, four before it. They are read past to keep the stream in step.
        for (int i = 0, n = v >= 25 ? 6 : 4; i < n; ++i) SkipText(f);
    }
    if (v >= 4) {
        base_.SetMakefileName(ReadText(f).GetStr());
        base_.SetReservedText(ReadText(f).GetStr());
    }
    if (v >= 5) {
        ReadFlag(f);   // the class-information flag is never set
        base_.SetClassInfoObject(ReadText(f).GetStr());
    }
    // Versions 6 to 35 hold one more text here that has no use now.
    if (v >= 6 && v <= 35) SkipText(f);
    if (v >= 14) base_.SetMakefileScheme(ReadText(f).GetStr());
    if (v >= 31) {
        base_.SetBorlandProjectFile(ReadText(f).GetStr());
        base_.SetBorlandDefaultProject(ReadText(f).GetStr());
        base_.SetReservedString(ReadText(f).GetStr());
    } else {
        // Files before version 31 lack these fields, so the makefile name and scheme stand in for
        // them. That works only because both were read a few lines above; this block must not move
        // in front of them.
        base_.SetBorlandProjectFile(base_.GetMakefileName());
        base_.SetBorlandDefaultProject(base_.GetMakefileScheme());
        base_.SetReservedString("unknown.cod");
    }
    if (v >= 7) {
        base_.SetCompilerName(ReadText(f).GetStr());
        base_.SetCompilerOptions(ReadText(f).GetStr());
        base_.SetLinkerName(ReadText(f).GetStr());
        base_.SetLinkerOptions(ReadText(f).GetStr());
        base_.SetExeFileName(ReadText(f).GetStr());
        base_.SetMapFileName(ReadText(f).GetStr());
        base_.SetLibraries(ReadText(f).GetStr());
        base_.SetDefFileName(ReadText(f).GetStr());
    }
    if (v >= 8) {
        base_.SetName(ReadText(f).GetStr());
        base_.SetDescription(ReadText(f).GetStr());
        base_.SetComment(ReadText(f).GetStr());
    }
    ReadViews();
    // After damage the position in the stream means nothing, so the remaining settings are not
    // read from it. The same test follows the container classes, the element lists and the
    // conversions.
    if (Damaged()) return;
    if (v >= 16) {
        base_.SetHeaderPath(ReadText(f).GetStr());
        base_.SetSourcePath(ReadText(f).GetStr());
        base_.SetHeaderExtension(ReadText(f).GetStr());
        base_.SetSourceExtension(ReadText(f).GetStr());
    }
    ReadContainerClasses();
    if (Damaged()) return;
    // This is the overload taking a flag, not the one taking a text that was used further up. It
    // receives what the writer took from HasBorlandProjectFile.
    if (v >= 21) base_.SetBorlandProjectFile(ReadFlag(f));
    if (v >= 32) base_.SetOwlSupport(ReadFlag(f));
    if (v >= 33) base_.SetMfcSupport(ReadFlag(f));
    if (v >= 26) {
        // The cast brings back the sign of a 16-bit value: a stored 0xFFFF becomes -1, in step
        // with the writer's cast to uint16_t. The value is a static one of ObjectBaseRoot, so
        // reading a file sets it for every object base in the program.
        ObjectBaseRoot::SetFileMarkerValue(static_cast<int16_t>(ReadShort(f)));
        base_.SetIncludeForReferences(ReadFlag(f));
        // The flag tells whether an obsolete text follows, which is then read and dropped. The
        // writer stores false here and no text.
        if (ReadFlag(f)) {
            char obsolete[OldFieldSize];
            LoadCStr(f, obsolete, sizeof obsolete);
        }
        ReadShort(f);
    }
    ReadElementLists();
    if (Damaged()) return;
    if (v >= 28) {
        base_.SetSmartIncludes(ReadFlag(f));
        base_.SetOemOutput(ReadFlag(f));
    } else if (v >= 26) {
        // Versions 26 and 27 get both settings switched off. Files older than that leave the
        // object base's own values untouched.
        base_.SetSmartIncludes(false);
        base_.SetOemOutput(false);
    }
    // One variable serves both times. From version 49 on the second read overwrites it after the
    // class time has been handed over. Versions 30 to 48 give the class time alone, and the schema
    // time is then the present moment. Before version 30 both are.
    uint32_t time = 0;
    if (v >= 30) LoadLong(f, time);
    base_.SetClassChangeTime(v >= 30 ? time : GetClockTime());
    if (v >= 49) LoadLong(f, time);
    base_.SetSchemaChangeTime(v >= 49 ? time : GetClockTime());
    ReadObjectStoreBlock();
    if (v >= 35) {
        SlotListOptions& options = base_.GetSlotListOptions();
        // The mask keeps the low 16 bits, so a short that comes back as -1 becomes 65535 instead
        // of a filter with the upper bits set.
        options.SetDisplayFilter(static_cast<uint32_t>(ReadShort(f)) & 0xFFFF);
        options.SetDisplayMode(ReadShort(f));
        options.SetSortMode(ReadShort(f));
    }
    if (v >= 43) base_.SetReplaceCommentVariables(ReadFlag(f));
    if (v >= 46) {
        ReadConversions();
        if (Damaged()) return;
        base_.SetSqlScriptFile(ReadText(f).GetStr());
        // A file of the POET kind with the SQL flag set (written when choosing
        // POET left SQL on) opens in POET mode, the one chosen last.
        const bool sql = ReadFlag(f) && !base_.HasPoetSupport();
        // Switching SQL on stamps the schema time, which the file has given.
        const uint32_t schemaTime = base_.GetSchemaChangeTime();
        // In the condition above, the flag is read before the POET test. With the operands
        // swapped, the short-circuit would leave the flag in the stream for POET files, and the
        // fields after it would be read one place too early.
        base_.SetSqlSupport(sql);
        base_.SetSchemaChangeTime(schemaTime);
        base_.SetSqlInheritanceByColumns(ReadFlag(f));
    }
    if (v >= 47) base_.SetSqlAccessBasic(ReadFlag(f));
    if (v >= 48) base_.GetSnapGrid().Read(f);
}

void BodyReader::Finish() {
    if (!keepEmptyModules_) DeleteEmptyModules(GetApplicationWindow(), &base_);
    // The work below is for files before version 44 only, whose module file names still have to be
    // joined with a path.
    if (version_ >= 44) return;
    // Older files kept module file names relative to the generation paths.
    for (Module* module : base_.GetModuleList().Items<Module>()) {
        if (module->IsLibrary()) continue;
        StringI name = module->GetFileName();
        // A module without a file name gets its default name, which then goes through the same
        // joining with the path.
        if (name.IsEmpty()) name = module->MakeDefaultFileName();
        DirEntry entry(name.AsString());
        const char* text = name.GetStr();
        // "shapes.h" counts as relative, while "/work/shapes.h" and "c:\shapes.h" do not. The test
        // of text[0] before text[1] keeps an empty name from being read beyond its end.
        const bool relative = text[0] != '/' && text[0] != '\\' && !(text[0] && text[1] == ':');
        const StringI& path = module->IsHeader() ? base_.GetHeaderPath() : base_.GetSourcePath();
        if (relative && !path.IsEmpty()) {
            std::string first(path.GetStr());
            // The path may be a list separated by semicolons, and the first folder is taken:
            // "inc;lib" gives "inc". Without a semicolon find returns npos and substr keeps the
            // whole text.
            first = first.substr(0, first.find(';'));
            entry = DirEntry(String(first.c_str())) + entry;
        }
        // The time stamp is saved before the renaming and put back after it, so that giving the
        // name another form does not alter the file time known for the module.
        const uint32_t stamp = module->GetFileTimeStamp();
        module->SetFileName(entry.GetFull().GetStr());
        module->SetFileTimeStamp(stamp);
    }
}

// ---------------------------------------------------------------------------
// Writing the body

void StoreText(FILE* file, const char* text) { StoreCStr(file, text); }

// Writes one format, the current one, with no version gates. Its fields mirror the newest branch
// of each gate in BodyReader, in the same order. A new field needs a higher
// CurrentFileFormatVersion and a gate in the reader, or files already written would be misread.
class BodyWriter {
public:
    BodyWriter(ObjectBase& base, FILE* file, const ClassIndexTable& classes)
        : base_(base), file_(file), classes_(classes) {}

    void Write();

private:
    void WriteSettings();

    ObjectBase& base_;
    FILE* file_;
    // Held by reference: the table belongs to the caller, must outlive the writer and must have
    // been built from the present class list.
    const ClassIndexTable& classes_;
};

// No single store is checked here. A failed write leaves the error mark on the stream, and
// StoreObjectBaseBody asks for it once at the end.
void BodyWriter::Write() {
    FILE* f = file_;
    IndexedList& classes = base_.GetClassList();
    StoreShort(f, CurrentFileFormatVersion);

    // The file holds each total in front of its records, so the classes are counted through before
    // anything is written. The loops below must write exactly as many records as were counted
    // here.
    int32_t slots = 0;
    int32_t instances = 0;
    int32_t links = 0;
    for (ModelClass* cls : classes.Items<ModelClass>()) {
        slots += cls->GetSlotList().Count();
        instances += cls->GetInstanceList().Count();
        // Both classes of an edge keep a link to it, so counting the subclass side alone gives the
        // number of edges. Two records are written for each, and ReadLinks doubles the count
        // again.
        links += cls->GetSubclassLinks().Count();
    }

    StoreShort(f, static_cast<uint32_t>(base_.GetModuleList().Count()));
    for (Module* module : base_.GetModuleList().Items<Module>())
        module->Store(f);
    Reschedule();

    StoreShort(f, static_cast<uint32_t>(classes.Count()));
    ShowStatus(TextClasses);
    for (ModelClass* cls : classes.Items<ModelClass>()) {
        StoreLong(f, classes_.Lookup(cls));
        StoreStringI(f, cls->GetName());
        StoreShort(f, cls->IsNested() ? 1 : 0);
        if (cls->IsNested()) {
            // The enclosing name is stored apart from the class's own name, and ReadClasses joins
            // the two with "::".
            ModelClass* enclosing = cls->GetEnclosingClass();
            StoreStringI(f, enclosing ? enclosing->GetQualifiedName() : StringI());
        }
        cls->Write(f);
    }
    Reschedule();

    StoreShort(f, static_cast<uint32_t>(links));
    ShowStatus(TextInheritance);
    for (ModelClass* cls : classes.Items<ModelClass>()) {
        // Direction 0 stands for the subclass list and 1 for the superclass list. ReadLinks
        // chooses the list from this number, so the meaning is part of the format.
        for (int direction = 0; direction < 2; ++direction) {
            IndexedList& halves = direction == 0 ? cls->GetSubclassLinks() : cls->GetSuperclassLinks();
            for (InheritanceLink* link : halves.Items<InheritanceLink>()) {
                StoreLong(f, classes_.Lookup(cls));
                StoreLong(f, classes_.Lookup(link->GetClass()));
                StoreBool(f, link->IsVirtual());
                StoreShort(f, static_cast<uint32_t>(link->GetAccess()));
                StoreStringI(f, link->GetTemplateParameters());
                StoreShort(f, static_cast<uint32_t>(direction));
                StoreShort(f, static_cast<uint32_t>(link->GetSqlMode()));
            }
        }
    }
    Reschedule();

    StoreShort(f, static_cast<uint32_t>(slots));
    const StringI slotsOfClass = LoadResText(TextSlotsOfClass);
    Pacer pacer;
    for (ModelClass* cls : classes.Items<ModelClass>()) {
        // The answer is kept because it is used twice. A second call of Due would advance the
        // counter and could answer differently for the same class.
        const bool due = pacer.Due();
        if (due) ShowStatusText(slotsOfClass, cls->GetQualifiedName());
        // The number is looked up once per class and not once per slot.
        const uint32_t index = classes_.Lookup(cls);
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            StoreLong(f, index);
            slot->Write(f, classes_);
        }
        if (due) Reschedule();
    }

    ShowStatus(TextInstances);
    StoreShort(f, static_cast<uint32_t>(instances));
    for (ModelClass* cls : classes.Items<ModelClass>()) {
        const uint32_t index = classes_.Lookup(cls);
        for (Instance* instance : InstancesInFileOrder(*cls)) {
            char name[OldFieldSize];
            CopyCString(name, instance->GetName().GetStr(), sizeof name);
            StoreLong(f, index);
            StoreText(f, name);
            instance->Write(f);
        }
    }
    Reschedule();

    ShowStatus(TextDatatypes);
    StoreShort(f, static_cast<uint32_t>(base_.GetDatatypeList().Count()));
    for (Datatype* datatype : base_.GetDatatypeList().Items<Datatype>())
        datatype->Write(f);
    Reschedule();

    ShowStatus(TextSettings);
    WriteSettings();
}

void BodyWriter::WriteSettings() {
    FILE* f = file_;
    // Without such a module an empty name is stored, which ReadSettings turns back into a null
    // module.
    Module* globalTypes = base_.HasGlobalTypesModule() ? base_.GetGlobalTypesModule() : nullptr;
    StoreStringI(f, globalTypes ? globalTypes->GetName() : StringI());
    StoreText(f, base_.GetMakefileName());
    StoreText(f, base_.GetReservedText());
    StoreBool(f, base_.GetClassInfoFlag());
    StoreText(f, base_.GetClassInfoObject());
    StoreText(f, base_.GetMakefileScheme());
    StoreText(f, base_.GetBorlandProjectFile());
    StoreText(f, base_.GetBorlandDefaultProject());
    StoreStringI(f, base_.GetReservedString());
    StoreStringI(f, base_.GetCompilerName());
    StoreStringI(f, base_.GetCompilerOptions());
    StoreText(f, base_.GetLinkerName());
    StoreText(f, base_.GetLinkerOptions());
    StoreText(f, base_.GetExeFileName());
    StoreText(f, base_.GetMapFileName());
    StoreText(f, base_.GetLibraries());
    StoreText(f, base_.GetDefFileName());
    StoreText(f, base_.GetName());
    StoreStringI(f, base_.GetDescription());
    StoreStringI(f, base_.GetComment());
    StoreShort(f, static_cast<uint32_t>(base_.GetViewList().Count()));
    for (View* view : base_.GetViewList().Items<View>()) view->Write(f);
    StoreStringI(f, base_.GetHeaderPath());
    StoreStringI(f, base_.GetSourcePath());
    StoreText(f, base_.GetHeaderExtension());
    StoreText(f, base_.GetSourceExtension());
    StoreShort(f, static_cast<uint32_t>(base_.GetContainerClassList().Count()));
    for (ContainerClass* container : base_.GetContainerClassList().Items<ContainerClass>())
        container->Write(f);
    StoreBool(f, base_.HasBorlandProjectFile());
    StoreBool(f, base_.HasOwlSupport());
    StoreBool(f, base_.HasMfcSupport());
    // The cast to uint16_t keeps the sign of a negative value from spreading into the upper bits:
    // -1 is handed on as 65535, and the reader's cast to int16_t makes it -1 again.
    StoreShort(f, static_cast<uint16_t>(ObjectBaseRoot::GetFileMarkerValue()));
    StoreBool(f, base_.GetIncludeForReferences());
    StoreBool(f, false);
    StoreShort(f, 1);
    // The module count is stored a second time, for the element lists. They are written in the
    // order of the module list, which lets ReadElementLists match most names without a lookup in
    // an ordinary file.
    StoreShort(f, static_cast<uint32_t>(base_.GetModuleList().Count()));
    const InstanceNameIndex instanceNames(&base_);   // the records name instances
    for (Module* module : base_.GetModuleList().Items<Module>()) {
        StoreStringI(f, module->GetName());
        module->StoreElements(f);
    }
    StoreBool(f, base_.GetSmartIncludes());
    StoreBool(f, base_.IsOemOutput());
    StoreLong(f, base_.GetClassChangeTime());
    StoreLong(f, base_.GetSchemaChangeTime());
    // WriteObjectBaseFile takes the kind tag from the same function, so the tag and the presence
    // of this block agree.
    if (IsObjectStoreKind(GetFileKindFor(base_))) {
        StoreBool(f, base_.GetObjectStoreBlockFlag());
        StoreStringI(f, base_.GetObjectStoreSchemaFile());
        StoreStringI(f, base_.GetObjectStoreSchemaScheme());
        StoreStringI(f, base_.GetObjectStoreTypespecHeaderFile());
        StoreStringI(f, base_.GetObjectStoreTypespecHeaderScheme());
        StoreStringI(f, base_.GetObjectStoreTypespecSourceFile());
        StoreStringI(f, base_.GetObjectStoreTypespecSourceScheme());
        StoreStringI(f, base_.GetBackPointerName());
    }
    const SlotListOptions& options = base_.GetSlotListOptions();
    StoreShort(f, options.GetDisplayFilter());
    StoreShort(f, static_cast<uint32_t>(options.GetDisplayMode()));
    StoreShort(f, static_cast<uint32_t>(options.GetSortMode()));
    StoreBool(f, base_.GetReplaceCommentVariables());
    base_.GetSqlTypeConversions().Store(f);
    StoreStringI(f, base_.GetSqlScriptFile());
    StoreBool(f, base_.HasSqlSupport());
    StoreBool(f, base_.IsSqlInheritanceByColumns());
    StoreBool(f, base_.IsSqlAccessBasic());
    base_.GetSnapGrid().Write(f);
}

// ---------------------------------------------------------------------------
// Count checks

class CountCheck {
public:
    explicit CountCheck(String* what) : what_(what) {}
    // False (and the list named) when the count cannot be stored.
    bool Fits(int64_t count, const char* list) {
        // A count equal to MaxFileCount still fits. The parameter has 64 bits so that totals over
        // many classes arrive here without wrapping.
        if (count <= MaxFileCount) return true;
        // The first list that does not fit is the one named, and later failures leave the text
        // alone. The pointer may be null when the caller wants just the answer.
        if (what_ && ok_) *what_ = list;
        ok_ = false;
        return false;
    }
    bool IsOk() const { return ok_; }

private:
    String* what_;
    bool ok_ = true;
};

void CheckDatatype(CountCheck& check, Datatype* datatype) {
    if (datatype) check.Fits(datatype->GetElements().Count(), "enumeration elements");
}

}  // namespace

// ---------------------------------------------------------------------------
// The input stream

ObjectBaseInput::ObjectBaseInput(const std::string& data)
    : data_(std::make_unique_for_overwrite<char[]>(data.size())), size_(data.size()) {
    // The bytes are copied, so the caller's string may change or go away while the stream is in
    // use.
    std::memcpy(data_.get(), data.data(), size_);
    OpenStream();
}

// Takes over the block. It may be larger than the given size, as in FromFile, and the bytes beyond
// that size are not read.
ObjectBaseInput::ObjectBaseInput(std::unique_ptr<char[]> data, size_t size) : data_(std::move(data)), size_(size) {
    OpenStream();
}

void ObjectBaseInput::OpenStream() {
    cookie_io_functions_t io{};
    io.read = &ObjectBaseInput::ReadHook;
    io.seek = &ObjectBaseInput::SeekHook;
    // The stream keeps the address of this object, and SetStreamLength is given that of position_.
    // The object must therefore stay where it is for as long as the stream is open.
    stream_ = fopencookie(this, "rb", io);
    // On failure stream_ stays null and nothing has been registered. Callers have to test
    // GetStream before reading.
    if (!stream_) return;
    // Buffered and unlocked: the readers take a few bytes at a time, from
    // one thread.
    std::setvbuf(stream_, nullptr, _IOFBF, 1 << 16);
    __fsetlocking(stream_, FSETLOCKING_BYCALLER);
    SetStreamLength(stream_, static_cast<int64_t>(size_), &position_);
    Inputs()[stream_] = this;
}

ObjectBaseInput::~ObjectBaseInput() {
    if (!stream_) return;
    // The entries made under this stream's address go before the stream is closed, because a
    // stream opened later may get the same address and would be mistaken for this one.
    Inputs().erase(stream_);
    SetStreamLength(stream_, -1);
    std::fclose(stream_);
}

size_t ObjectBaseInput::GetPosition() const {
    // position_ tells how far the buffer has been filled, which can be up to 64 KB ahead of what
    // the reader has taken. The stream itself is therefore asked first, and position_ serves when
    // it gives no answer.
    const long position = stream_ ? TellStream(stream_) : -1;
    return position < 0 ? position_ : std::min(static_cast<size_t>(position), size_);
}

std::unique_ptr<ObjectBaseInput> ObjectBaseInput::FromFile(FILE* file) {
    // A null result covers a null stream, something other than a regular file, a failed seek or
    // read, a lack of memory and a stream that could not be opened. The file is not closed here
    // and remains the caller's.
    if (!file) return nullptr;
    // Only a regular file ends: a device (also behind a link) would be read
    // without end.
    struct stat st;
    const int fd = fileno(file);
    // A stream without a descriptor has no file status and is accepted as it is. The st structure
    // is then unset, and the size below is read from it only when the descriptor is valid.
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) return nullptr;
    if (std::fseek(file, 0, SEEK_SET) != 0) return nullptr;
    try {
        // Read straight into a block of the file's size (not cleared first);
        // a file that grew meanwhile is read on to its end.
        // One byte more than the file holds, so that its end shows at once.
        size_t capacity = fd >= 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 65536;
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        size_t size = 0;
        for (;;) {
            size += std::fread(data.get() + size, 1, capacity - size, file);
            // A read that does not fill the block means that the end was reached. A file of 1000
            // bytes gets a block of 1001, the first read returns 1000, and the loop ends without
            // growing.
            if (size < capacity) break;
            // Grows by half, but by 65536 bytes at least: a block of 1001 becomes 66537, one of
            // 200000 becomes 300000. This keeps the number of copies low when the file is much
            // longer than its reported size.
            const size_t larger = capacity + std::max<size_t>(capacity / 2, 65536);
            auto grown = std::make_unique_for_overwrite<char[]>(larger);
            std::memcpy(grown.get(), data.get(), size);
            data = std::move(grown);
            capacity = larger;
        }
        // A read error ends the loop just as the end of the file does, so it has to be told apart
        // here; otherwise a cut-off file would pass as complete.
        if (std::ferror(file)) return nullptr;
        std::unique_ptr<ObjectBaseInput> input(new ObjectBaseInput(std::move(data), size));
        if (!input->GetStream()) return nullptr;
        return input;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Lets code that was given just the FILE pointer find the object behind it. The answer is null for
// a stream not opened by this class.
ObjectBaseInput* ObjectBaseInput::Of(FILE* stream) {
    auto found = Inputs().find(stream);
    return found != Inputs().end() ? found->second : nullptr;
}

long ObjectBaseInput::ReadHook(void* cookie, char* buffer, size_t size) {
    auto* input = static_cast<ObjectBaseInput*>(cookie);
    if (size == 0) return 0;
    const size_t available = input->size_ - input->position_;
    if (available == 0) {
        // Set when bytes are asked for with none left. A request that is merely cut short at the
        // end returns what there is and does not count as an overrun.
        input->overrun_ = true;
        return 0;
    }
    const size_t n = std::min(size, available);
    std::memcpy(buffer, input->data_.get() + input->position_, n);
    input->position_ += n;
    input->endSeek_ = false;
    return static_cast<long>(n);
}

// The C library hands in the wanted offset and expects the resulting position back in the same
// variable. On failure -1 is returned with both the offset and position_ unchanged.
int ObjectBaseInput::SeekHook(void* cookie, int64_t* offset, int whence) {
    auto* input = static_cast<ObjectBaseInput*>(cookie);
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET:
        break;
    case SEEK_CUR:
        base = static_cast<int64_t>(input->position_);
        break;
    case SEEK_END:
        base = static_cast<int64_t>(input->size_);
        break;
    default:
        return -1;
    }
    const int64_t target = base + *offset;
    // The position right after the last byte is allowed, as a seek to the end needs it. Keeping
    // the position within the data also keeps the subtraction in ReadHook from wrapping below
    // zero.
    if (target < 0 || target > static_cast<int64_t>(input->size_)) return -1;
    input->position_ = static_cast<size_t>(target);
    // A reader sent to the end by a damaged count leaves the stream there;
    // the end probe of RemainingBytes goes back with SEEK_SET at once.
    if (whence == SEEK_END) input->endSeek_ = true;
    if (whence == SEEK_SET) input->endSeek_ = false;
    *offset = target;
    return 0;
}

// ---------------------------------------------------------------------------
// Kind tags

bool IsKnownFileKind(int32_t kind) { return kind >= FileKindPlainOld && kind <= FileKindObjectStore; }

bool HasRelationshipPart(int32_t kind) {
    // These are the three kinds that GetFileKindFor can return, so each file written now has the
    // part. For the other known kinds ReadWholeFile makes the missing records itself.
    return kind == FileKindPlain || kind == FileKindPoet || kind == FileKindObjectStore;
}

int32_t GetFileKindFor(const ObjectBaseRoot& base) {
    // The order decides when both supports are on: the file is then tagged as POET, and the
    // ObjectStore block is not written.
    if (base.HasPoetSupport()) return FileKindPoet;
    if (base.HasObjectStoreSupport()) return FileKindObjectStore;
    return FileKindPlain;
}

// ---------------------------------------------------------------------------
// Counts

bool CountsFitFile(ObjectBase& base, String* what) {
    CountCheck check(what);
    check.Fits(base.GetModuleList().Count(), "modules");
    for (Module* module : base.GetModuleList().Items<Module>())
        check.Fits(module->GetElements().Count(), "module elements");
    IndexedList& classes = base.GetClassList();
    check.Fits(classes.Count(), "classes");
    // These lists are stored with one count for all classes together, so the sums are what must
    // fit: 100 classes with 1000 slots each make one count of 100000. The links are counted from
    // the subclass side, as the writer does.
    int64_t links = 0, slots = 0, instances = 0;
    for (ModelClass* cls : classes.Items<ModelClass>()) {
        links += cls->GetSubclassLinks().Count();
        slots += cls->GetSlotList().Count();
        instances += cls->GetInstanceList().Count();
        check.Fits(cls->GetViewRecords().Count(), "diagram positions of a class");
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            check.Fits(slot->GetParameterList().GetCount(), "parameters");
            CheckDatatype(check, slot->GetLocalDatatype());
        }
    }
    check.Fits(links, "inheritance links");
    check.Fits(slots, "slots");
    check.Fits(instances, "instances");
    check.Fits(base.GetDatatypeList().Count(), "datatypes");
    for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>())
        CheckDatatype(check, datatype);
    check.Fits(base.GetViewList().Count(), "views");
    for (View* view : base.GetViewList().Items<View>())
        check.Fits(view->GetClassList().Count(), "classes of a view");
    check.Fits(base.GetContainerClassList().Count(), "container classes");
    check.Fits(base.GetSqlTypeConversions().Count(), "SQL type conversions");
    check.Fits(base.GetGraphLabelList().Count(), "diagram labels");
    check.Fits(base.GetRelationshipList().Count(), "relationships");
    for (Relationship* relationship : base.GetRelationshipList().Items<Relationship>()) {
        check.Fits(relationship->GetLineLayouts().Count(), "line layouts");
        for (RelationshipLineLayout* layout : relationship->GetLineLayouts().Items<RelationshipLineLayout>()) {
            check.Fits(layout->GetNodes().Count(), "line nodes");
            check.Fits(layout->GetPoints().Count(), "line points");
        }
    }
    check.Fits(base.GetForwardRelationshipTypes().Count(), "relationship types");
    check.Fits(base.GetBackwardRelationshipTypes().Count(), "relationship types");
    // The checks run through to the end even after a failure, and the result covers all of them.
    return check.IsOk();
}

// ---------------------------------------------------------------------------
// The body and the whole file

bool StoreObjectBaseBody(ObjectBase& base, FILE* file, const ClassIndexTable& classes) {
    BodyWriter(base, file, classes).Write();
    return !std::ferror(file);
}

FileReadResult LoadObjectBaseBody(ObjectBase& base, FILE* file, int32_t kind, Window* /*parent*/) {
    return BodyReader(base, file, kind).Read();
}

bool WriteObjectBaseFile(ObjectBase& base, FILE* file) {
    // Tested before the first byte is written, so an object base that does not fit leaves the
    // stream untouched.
    if (!CountsFitFile(base)) return false;
    ClassIndexTable classes(base.GetClassList());
    // The kind stands in front of the body and is not part of it, which is why the body functions
    // are given it or work it out for themselves.
    StoreShort(file, static_cast<uint32_t>(GetFileKindFor(base)));
    if (!StoreObjectBaseBody(base, file, classes)) return false;
    if (!WriteRelationshipPart(base, file)) return false;
    // Flushing sends out the bytes still in the buffer, so that an error such as a full disk shows
    // here and not unnoticed at closing. The stream stays open for the caller to close.
    return std::fflush(file) == 0 && !std::ferror(file);
}

namespace {

FileReadResult ReadWholeFile(ObjectBase& base, FILE* file, Window* parent, bool copy) {
    if (std::fseek(file, 0, SEEK_SET) != 0) return FileReadResult::Damaged;
    int32_t kind = 0;
    LoadShort(file, kind);
    if (!IsKnownFileKind(kind)) return FileReadResult::UnknownKind;
    {
        // The mode of the file's kind is no change either.
        const ObjectBaseRoot::UnmarkedScope reading(base);
        // The mode has to be set before the body is read, because ReadSettings asks for POET
        // support when it decides about the SQL flag.
        if (IsPoetKind(kind)) base.SetPoetSupport(true);
        if (IsObjectStoreKind(kind)) base.SetObjectStoreSupport(true);
    }
    BodyReader reader(base, file, kind);
    if (copy) reader.KeepEmptyModules();
    FileReadResult result = reader.Read();
    if (result != FileReadResult::Ok) return result;
    // The repairs at the end of the relationship part mark the object base
    // modified on their own.
    const ObjectBaseRoot::UnmarkedScope reading(base);
    if (HasRelationshipPart(kind)) return ReadRelationshipPart(base, file, parent, kind);
    // No positions in the file: every class a view lists gets its record
    // for the view, as a class added to a view does.
    for (View* view : base.GetViewList().Items<View>()) {
        for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) {
            // A record that is already there is kept, so a class gets no second one for the same
            // view. New records start at position 0, 0.
            if (!cls->FindViewRecord(view)) cls->GetViewRecords().Append(new ClassViewRecord(view, 0, 0));
        }
    }
    RepairRelationships(base);
    return result;
}

}  // namespace

FileReadResult ReadObjectBaseFile(ObjectBase& base, FILE* file, Window* parent) {
    return ReadWholeFile(base, file, parent, false);
}

std::string WriteObjectBaseBytes(ObjectBase& base) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* file = open_memstream(&buffer, &length);
    if (!file) return std::string();
    const bool written = WriteObjectBaseFile(base, file);
    // Closing comes before the buffer is used, since open_memstream guarantees the pointer and the
    // length only after a flush or a close.
    const bool closed = std::fclose(file) == 0;
    std::string bytes;
    if (written && closed && buffer) bytes.assign(buffer, length);
    // The buffer belongs to the caller of open_memstream and is released on failure too. An empty
    // string is the sign of failure, as a written file has at least its kind and version.
    std::free(buffer);
    return bytes;
}

std::unique_ptr<ObjectBase> CopyObjectBase(ObjectBase& base, String* tooMany) {
    // WriteObjectBaseFile makes the same check again but has no way to name the list, so it is
    // done here first to fill tooMany.
    if (!CountsFitFile(base, tooMany)) return nullptr;
    // Written into memory: the copy needs no file (nor room in a temporary folder).
    const std::string bytes = WriteObjectBaseBytes(base);
    if (bytes.empty()) return nullptr;
    auto copy = std::make_unique<ObjectBase>();
    // Directory and file name are not among the fields of the body, so the copy gets them
    // directly.
    copy->SetDirectory(base.GetDirectory().GetStr());
    copy->SetFileName(base.GetFileName().GetStr());
    ObjectBaseInput input(bytes);
    // On failure the partly filled copy is destroyed with its unique_ptr. The last argument keeps
    // the empty modules, so the copy has the same modules as the object base it was made from.
    if (!input.GetStream() || ReadWholeFile(*copy, input.GetStream(), nullptr, true) != FileReadResult::Ok)
        return nullptr;
    return copy;
}
