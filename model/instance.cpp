#include "model/instance.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cpptext/text_utils.h"
#include "foundation/file_primitives.h"
#include "foundation/transfer_archive.h"
#include "model/edit_dialogs.h"
#include "model/file_version.h"
#include "model/find_session.h"
#include "model/find_visit.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"

namespace {

InstanceNameIndex* currentIndex = nullptr;

// The name InstanceHasName compares.
std::string_view ComparedName(const Instance* instance) {
    return std::string_view(instance->GetName().GetStr()).substr(0, InstanceNameCompareLength);
}

const Module* PlacedModule(const Instance* instance, int kind) {
    return kind == ElementInstanceDeclaration ? instance->GetDeclarationModule() : instance->GetDefinitionModule();
}

size_t HashPair(size_t a, size_t b) { return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2)); }

// A name as instances hold it: its first InstanceNameCompareLength characters.
std::string_view CutName(std::string_view name) { return name.substr(0, InstanceNameCompareLength); }

// The name padded with blanks to InstanceNameCompareLength characters: the
// head of a position record name.
std::string PaddedName(const Instance& instance) {
    std::string padded(CutName(instance.GetName().GetStr()));
    padded.resize(InstanceNameCompareLength, ' ');
    return padded;
}

// The longest position record name: "#" and at most 10 digits.
constexpr size_t PositionRecordNameLimit = InstanceNameCompareLength + 11;

// The position a position record name gives (zeros may lead its digits), 0
// when the text is none.
uint32_t PositionOfRecordName(std::string_view text) {
    constexpr size_t head = InstanceNameCompareLength;
    if (text.size() < head + 2 || text.size() > PositionRecordNameLimit || text[head] != '#') return 0;
    uint64_t position = 0;
    for (char c : text.substr(head + 1)) {
        if (c < '0' || c > '9') return 0;
        position = position * 10 + static_cast<uint64_t>(c - '0');
    }
    return position <= UINT32_MAX ? static_cast<uint32_t>(position) : 0;
}

}  // namespace

std::vector<Instance*> InstancesInFileOrder(const ModelClass& cls) {
    std::vector<Instance*> instances;
    instances.reserve(static_cast<size_t>(cls.GetInstanceList().Count()));
    for (Instance* instance : cls.GetInstanceList().Items<Instance>()) instances.push_back(instance);
    // The reader inserts each after those that do not sort after it: a stable
    // sort (the list is sorted already, as a rule).
    const auto before = [](Instance* a, Instance* b) { return InstanceSortsBefore(b, a); };
    if (!std::is_sorted(instances.begin(), instances.end(), before))
        std::stable_sort(instances.begin(), instances.end(), before);
    return instances;
}

StringI PositionRecordName(const Instance& instance, uint32_t position, size_t zeros) {
    std::string text = PaddedName(instance);
    text += '#';
    text.append(zeros, '0');
    text += std::to_string(position);
    return StringI(text.c_str());
}

struct InstanceNameIndex::Tables {
    static constexpr uint32_t None = UINT32_MAX;
    struct Member {
        Instance* instance;
        const ModelClass* owner;   // the class whose list holds it
        std::string_view name;     // the instance's own text
        size_t hash;
        uint32_t next = None;      // the next member of the name
    };
    // Of a name of several instances, those whose element of a kind is in a
    // module, by their members.
    struct PlaceKey {
        uint32_t first;
        int kind;
        const Module* module;
        bool operator==(const PlaceKey&) const = default;
    };
    struct PlaceHash {
        size_t operator()(const PlaceKey& key) const {
            return HashPair(HashPair(key.first, static_cast<size_t>(key.kind)), std::hash<const Module*>()(key.module));
        }
    };
    struct ClassKey {
        uint32_t first;
        const ModelClass* owner;
        bool operator==(const ClassKey&) const = default;
    };
    struct ClassHash {
        size_t operator()(const ClassKey& key) const {
            return HashPair(key.first, std::hash<const ModelClass*>()(key.owner));
        }
    };

    // Every instance, classes in list order.
    std::vector<Member> members;
    // The first member of each name, open-addressed (member + 1; 0: empty).
    std::vector<uint32_t> slots;
    // Only for names of several instances: their first members, and the
    // first member of such a name in each class.
    std::vector<uint32_t> repeated;
    std::unordered_map<ClassKey, uint32_t, ClassHash> firstInClass;
    // The modules of such instances' elements, made on first use (reading
    // element lists).
    bool placesMade = false;
    std::unordered_map<const Instance*, std::pair<uint32_t, uint32_t>> memberOf;   // member, first of its name
    std::unordered_map<PlaceKey, std::set<uint32_t>, PlaceHash> placed;
    // The position of each instance (member + 1), made on first use.
    std::unordered_map<const Instance*, uint32_t> positions;

    // The slot of the name: its first member's, or the empty one it would take.
    uint32_t& SlotOf(std::string_view name, size_t hash) {
        const size_t mask = slots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            uint32_t& slot = slots[at];
            if (slot == 0) return slot;
            const Member& member = members[slot - 1];
            if (member.hash == hash && member.name == name) return slot;
        }
    }
    // The first member of the name (cut as names are), or None.
    uint32_t First(const char* name) {
        if (!name || slots.empty()) return None;
        const std::string_view text = CutName(name);
        return SlotOf(text, std::hash<std::string_view>()(text)) - 1;   // None when the slot is empty
    }
    bool Alone(uint32_t first) const { return members[first].next == None; }

    void MakePlaces() {
        placesMade = true;
        for (uint32_t first : repeated)
            for (uint32_t member = first; member != None; member = members[member].next) {
                Instance* instance = members[member].instance;
                memberOf.try_emplace(instance, member, first);
                for (int kind : {ElementInstanceDeclaration, ElementInstanceDefinition})
                    if (const Module* module = PlacedModule(instance, kind)) placed[{first, kind, module}].insert(member);
            }
    }
};

InstanceNameIndex::InstanceNameIndex(ObjectBase* base)
    : base_(base), outer_(currentIndex), tables_(std::make_unique<Tables>()) {
    Tables& t = *tables_;
    if (base) {
        size_t count = 0;
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
            count += static_cast<size_t>(cls->GetInstanceList().Count());
        t.members.reserve(count);
        t.slots.assign(std::bit_ceil(2 * count + 1), 0);
        // The last member of each name so far, by its first.
        std::vector<uint32_t> last(count, Tables::None);
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
            for (Instance* instance : InstancesInFileOrder(*cls)) {
                const std::string_view name = ComparedName(instance);
                const size_t hash = std::hash<std::string_view>()(name);
                const auto member = static_cast<uint32_t>(t.members.size());
                t.members.push_back({instance, cls, name, hash});
                uint32_t& slot = t.SlotOf(name, hash);
                if (slot == 0) {
                    slot = member + 1;
                    last[member] = member;
                } else {
                    const uint32_t first = slot - 1;
                    if (t.Alone(first)) {
                        t.repeated.push_back(first);
                        t.firstInClass.try_emplace({first, t.members[first].owner}, first);
                    }
                    t.members[last[first]].next = member;
                    last[first] = member;
                    t.firstInClass.try_emplace({first, cls}, member);
                }
            }
    }
    currentIndex = this;
}

InstanceNameIndex::~InstanceNameIndex() { currentIndex = outer_; }

InstanceNameIndex* InstanceNameIndex::Of(const ObjectBase* base) {
    for (InstanceNameIndex* index = currentIndex; index; index = index->outer_)
        if (index->base_ == base) return index;
    return nullptr;
}

Instance* InstanceNameIndex::First(const char* name) const {
    const uint32_t first = tables_->First(name);
    return first == Tables::None ? nullptr : tables_->members[first].instance;
}

Instance* InstanceNameIndex::AtPosition(uint32_t position) const {
    if (position == 0 || position > tables_->members.size()) return nullptr;
    return tables_->members[position - 1].instance;
}

uint32_t InstanceNameIndex::PositionOf(const Instance* instance) const {
    Tables& t = *tables_;
    if (t.positions.empty())
        for (uint32_t member = 0; member < t.members.size(); ++member) t.positions.emplace(t.members[member].instance, member + 1);
    const auto found = t.positions.find(instance);
    return found == t.positions.end() ? 0 : found->second;
}

Instance* InstanceNameIndex::FirstInClass(const ModelClass* cls, const char* name) const {
    const uint32_t first = tables_->First(name);
    if (first == Tables::None) return nullptr;
    const Tables::Member& member = tables_->members[first];
    if (tables_->Alone(first)) return member.owner == cls ? member.instance : nullptr;
    const auto found = tables_->firstInClass.find({first, cls});
    return found == tables_->firstInClass.end() ? nullptr : tables_->members[found->second].instance;
}

Instance* InstanceNameIndex::FirstPlaced(const char* name, int kind, const Module* module) {
    const uint32_t first = tables_->First(name);
    if (first == Tables::None) return nullptr;
    if (module && !tables_->Alone(first)) {
        if (!tables_->placesMade) tables_->MakePlaces();
        const auto places = tables_->placed.find({first, kind, module});
        if (places != tables_->placed.end()) {
            std::set<uint32_t>& there = places->second;
            for (auto it = there.begin(); it != there.end();) {
                Instance* instance = tables_->members[*it].instance;
                if (PlacedModule(instance, kind) == module) return instance;
                it = there.erase(it);   // moved away meanwhile
            }
        }
    }
    return tables_->members[first].instance;
}

void InstanceNameIndex::Moved(const Instance* instance, int kind, const Module* from) {
    const Module* to = PlacedModule(instance, kind);
    if (to == from || !tables_->placesMade) return;   // places not made yet: made as they are then
    const auto found = tables_->memberOf.find(instance);
    if (found == tables_->memberOf.end()) return;
    const auto [member, first] = found->second;
    if (from) {
        const auto places = tables_->placed.find({first, kind, from});
        if (places != tables_->placed.end()) places->second.erase(member);
    }
    if (to) tables_->placed[{first, kind, to}].insert(member);
}

Instance* FindInstanceInBase(ObjectBase* base, const char* name) {
    if (!base || !name) return nullptr;
    if (const InstanceNameIndex* index = InstanceNameIndex::Of(base)) return index->First(name);
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        if (Instance* found = cls->FindInstance(name)) return found;
    return nullptr;
}

namespace {

// The instance at the 1-based position among all instances of the object base.
Instance* InstanceAtPosition(ObjectBase* base, const InstanceNameIndex* index, uint32_t position) {
    if (index) return index->AtPosition(position);
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        const auto count = static_cast<uint32_t>(cls->GetInstanceList().Count());
        if (position <= count) return position ? InstancesInFileOrder(*cls)[position - 1] : nullptr;
        position -= count;
    }
    return nullptr;
}

// Of the instances of the name (cut as names are), the first whose element of
// the kind is in the module, else the first; none without one of the name.
Instance* FirstOfRecordName(ObjectBase* base, InstanceNameIndex* index, const char* name, int kind,
                            const Module* module) {
    if (index) return index->FirstPlaced(name, kind, module);
    Instance* first = nullptr;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        for (Instance* instance : cls->GetInstanceList().Items<Instance>()) {
            if (!InstanceHasName(instance, name)) continue;
            if (!module || PlacedModule(instance, kind) == module) return instance;
            if (!first) first = instance;
        }
    }
    return first;
}

uint32_t PositionOfInstance(ObjectBase* base, const InstanceNameIndex* index, const Instance* instance) {
    if (index) return index->PositionOf(instance);
    uint32_t position = 0;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        for (Instance* listed : InstancesInFileOrder(*cls)) {
            ++position;
            if (listed == instance) return position;
        }
    return 0;
}

}  // namespace

Instance* FindInstanceOfElementRecord(ObjectBase* base, const char* name, int kind, const Module* module) {
    if (!base || !name) return nullptr;
    InstanceNameIndex* index = InstanceNameIndex::Of(base);
    const std::string_view text(name);
    StringI member;
    ModelClass* cls = nullptr;
    // The instance the class part names by the member part (cut as names are).
    const auto inClass = [&]() -> Instance* {
        if (!cls) return nullptr;
        return index ? index->FirstInClass(cls, member.GetStr()) : cls->FindInstance(member.GetStr());
    };
    // First as records were read before the position form: a name that an
    // instance can bear whole, then a qualified name whose member one can.
    if (text.size() <= InstanceNameCompareLength) {
        if (Instance* found = FirstOfRecordName(base, index, name, kind, module)) return found;
        cls = base->SplitQualifiedName(name, member);
        return inClass();
    }
    cls = base->SplitQualifiedName(name, member);
    if (member.Length() <= InstanceNameCompareLength)
        if (Instance* found = inClass()) return found;
    // A position record name: the instance there, when the record begins with
    // its name and its own record put its element of the kind in the module.
    if (const uint32_t position = PositionOfRecordName(text)) {
        Instance* instance = InstanceAtPosition(base, index, position);
        if (instance && (!module || PlacedModule(instance, kind) == module) &&
            PaddedName(*instance) == text.substr(0, InstanceNameCompareLength))
            return instance;
    }
    // A longer name, cut as names are.
    if (Instance* found = FirstOfRecordName(base, index, name, kind, module)) return found;
    return inClass();
}

void AttachInstanceOfElementRecord(ObjectBase* base, const char* name, int kind, Module* module) {
    Instance* instance = FindInstanceOfElementRecord(base, name, kind, module);
    if (!instance) return;
    const Module* from = PlacedModule(instance, kind);
    if (kind == ElementInstanceDeclaration) instance->GetDeclarationElement().MoveToEnd(module);
    else instance->GetDefinitionElement().MoveToEnd(module);
    if (InstanceNameIndex* index = InstanceNameIndex::Of(base)) index->Moved(instance, kind, from);
}

Instance::Instance(const StringI& name)
    : name_(std::string(CutName(name.GetStr())).c_str()), declarationElement_(this, nullptr),
      definitionElement_(this, nullptr) {}

void Instance::SetName(const char* name) {
    name_ = name ? name : "";
    NameChanged();
}

void Instance::NameChanged() {
    if (name_.Length() > InstanceNameCompareLength) name_ = std::string(CutName(name_.GetStr())).c_str();
    if (class_) class_->KeepInstanceInOrder(this);
}

ObjectBase* Instance::GetObjectBase() const { return class_ ? class_->GetObjectBase() : nullptr; }

bool Instance::IsClosing() const {
    ObjectBase* base = GetObjectBase();
    return base && base->IsBeingDestroyed();
}

Instance::~Instance() {
    ObjectBaseWindow* dialog = editDialog_;
    editDialog_ = nullptr;
    DiscardWindow(dialog);
    if (ModelClass* cls = class_) {
        IndexedList& instances = cls->GetInstanceList();
        if (instances.Seek(this)) instances.RemoveCurrent();
        if (!IsClosing() && cls->GetObjectBase()) cls->GetObjectBase()->UpdateWindows(0, cls, nullptr);
    }
}

bool Instance::MayModify() const {
    if (Module* module = declarationElement_.GetModule(); module && !module->MayModify()) return false;
    if (Module* module = definitionElement_.GetModule(); module && !module->MayModify()) return false;
    return ElementStamp::MayModify();
}

void Instance::Touch() {
    ElementStamp::Touch();
    definitionElement_.MarkChanged();
    declarationElement_.MarkChanged();
    // Its modules mark the object base only where they hold it: it is marked
    // here too, wherever the instance is placed.
    if (ObjectBase* base = GetObjectBase()) base->NoteChange();
}

void Instance::CopyNameTo(char* buffer, size_t size) const {
    if (buffer && size) CopyCString(buffer, name_.GetStr(), size);
}

void Instance::ShowEditDialog(Window* parent) {
    if (!editDialog_) {
        auto& make = GetModelDialogMakers().editInstance;
        if (make) editDialog_ = make(parent, this);
    }
    ShowAndFocus(editDialog_);
}

void Instance::ReplaceText(const char* find, const char* replacement, bool wholeWords, bool /*option*/) {
    if (!find || !*find) return;
    if (!replacement) replacement = "";
    if (ReplaceInString(name_, find, replacement, wholeWords)) {
        NameChanged();
        Touch();
    }
    if (ReplaceInString(constructorParameters_, find, replacement, wholeWords)) Touch();
    if (ReplaceInString(comment_, find, replacement, wholeWords)) Touch();
}

bool Instance::FindText(FindSession& found) {
    StringI display = class_ ? class_->GetName() : StringI();
    std::vector<FindField> fields = {{&name_, 2066}, {&comment_, 2058}, {&templateParameters_, 2079}};
    const StringI name = name_;
    return RunFindVisit(
        found, this, 2078, display, MayModify(), fields,
        [this, &name] {
            if (!(name_ == name)) NameChanged();
            Touch();
        },
        [this, &found] { ShowEditDialog(found.GetParent()); });
}

// ---------------------------------------------------------------------------
// Records

void Instance::Write(FILE* file) const {
    StoreStringI(file, comment_);
    ElementStamp::Write(file);
    StoreStringI(file, constructorParameters_);
    StoreStringI(file, templateParameters_);
    StoreStringI(file, ModuleNameOf(declarationElement_.GetModule()));
    StoreStringI(file, ModuleNameOf(definitionElement_.GetModule()));
}

void Instance::Read(FILE* file, const FileFormat& format) {
    const int32_t version = format.version;
    if (version >= 2) {
        LoadStringI(file, comment_);
        ElementStamp::Read(file);
    }
    if (version >= 8) LoadStringI(file, constructorParameters_);
    if (version >= 19) LoadStringI(file, templateParameters_);
    if (version < 36) {
        if (class_) {
            declarationElement_.SetModule(class_->GetHeaderModule(true));
            definitionElement_.SetModule(class_->GetSourceModule(true));
        }
        return;
    }
    StringI declarationName, definitionName;
    LoadStringI(file, declarationName);
    LoadStringI(file, definitionName);
    declarationElement_.SetModule(ModuleOfName(declarationName, false));
    definitionElement_.SetModule(ModuleOfName(definitionName, false));
}

void Instance::Skip(FILE* file, const FileFormat& format) {
    // An instance of no class reads the record and links nothing.
    Instance scratch("");
    scratch.Read(file, format);
}

Module* Instance::ModuleOfName(const StringI& name, bool createMissing) {
    ObjectBase* base = GetObjectBase();
    if (!base || name.IsEmpty()) return nullptr;
    Module* module = base->FindModule(name.GetStr());
    if (module || !createMissing) return module;
    Module* pattern = base->GetDefaultModule();
    if (!pattern) return nullptr;
    module = new (std::nothrow) Module(*pattern, name);
    if (module) module->SetLibrary(true);
    return module;
}

StringI Instance::GetElementRecordName(int kind) const {
    ObjectBase* base = GetObjectBase();
    if (!base || !class_) return name_;
    const Module* module = kind == ElementInstanceDeclaration ? GetDeclarationModule() : GetDefinitionModule();
    auto leadsHere = [&](const StringI& text) {
        return FindInstanceOfElementRecord(base, text.GetStr(), kind, module) == this;
    };
    // The first of its name leads back here wherever its element is: no
    // instance comes before it, and no name is a position record name.
    if (FindInstanceInBase(base, name_.GetStr()) == this) return name_;
    StringI qualified(class_->GetQualifiedNameText());
    qualified += "::";
    qualified += name_;
    if (leadsHere(qualified)) return qualified;
    if (leadsHere(name_)) return name_;
    // Zeros lead the position while the text reads as another instance's
    // qualified name.
    const uint32_t position = PositionOfInstance(base, InstanceNameIndex::Of(base), this);
    for (size_t zeros = 0;; ++zeros) {
        const StringI text = PositionRecordName(*this, position, zeros);
        if (text.Length() > PositionRecordNameLimit) break;
        if (leadsHere(text)) return text;
    }
    // No text leads here: the plain name leads to an instance of the name
    // whose element is in the module too.
    return name_;
}

void Instance::WriteTransfer(TransferArchive& archive) const {
    archive.WriteLong(TransferVersion);
    archive.WriteStringI(name_);
    archive.WriteStringI(comment_);
    archive.WriteStringI(constructorParameters_);
    ElementStamp::WriteToArchive(archive);
    archive.WriteStringI(templateParameters_);
    archive.WriteStringI(ModuleNameOf(declarationElement_.GetModule()));
    archive.WriteStringI(ModuleNameOf(definitionElement_.GetModule()));
}

void Instance::ReadTransfer(TransferArchive& archive) {
    if (archive.PeekLong() != TransferVersion) return;
    archive.GetLong();
    StringI stored;
    archive.ReadStringI(stored);
    ObjectBase* base = GetObjectBase();
    // The counter goes within the name's length limit.
    StringI name(std::string(CutName(stored.GetStr())).c_str());
    for (uint32_t counter = 1; FindInstanceInBase(base, name.GetStr()) && counter != 0; ++counter) {
        const std::string digits = std::to_string(counter);
        name = (std::string(CutName(stored.GetStr()).substr(0, InstanceNameCompareLength - digits.size())) + digits)
                   .c_str();
    }
    name_ = name;
    archive.ReadStringI(comment_);
    archive.ReadStringI(constructorParameters_);
    ElementStamp::ReadFromArchive(archive);
    archive.ReadStringI(templateParameters_);
    StringI declarationName, definitionName;
    archive.ReadStringI(declarationName);
    archive.ReadStringI(definitionName);
    declarationElement_.SetModule(ModuleOfName(declarationName, true));
    definitionElement_.SetModule(ModuleOfName(definitionName, true));
}
