#include "model/instance.h"

#include <cstring>
#include <new>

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

}  // namespace

InstanceNameIndex::InstanceNameIndex(ObjectBase* base) : base_(base), outer_(currentIndex) {
    if (base)
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
            for (Instance* instance : cls->GetInstanceList().Items<Instance>()) {
                // The names InstanceHasName compares.
                const std::string_view name(instance->GetName().GetStr());
                first_.try_emplace(std::string(name.substr(0, InstanceNameCompareLength)), instance);
            }
    currentIndex = this;
}

InstanceNameIndex::~InstanceNameIndex() { currentIndex = outer_; }

Instance* FindInstanceInBase(ObjectBase* base, const char* name) {
    if (!base || !name) return nullptr;
    for (const InstanceNameIndex* index = currentIndex; index; index = index->outer_) {
        if (index->base_ != base) continue;
        const auto found = index->first_.find(name);
        return found == index->first_.end() ? nullptr : found->second;
    }
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        if (Instance* found = cls->FindInstance(name)) return found;
    return nullptr;
}

Instance* FindInstanceOfElementRecord(ObjectBase* base, const char* name, int kind, const Module* module) {
    if (!base || !name) return nullptr;
    Instance* first = nullptr;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        for (Instance* instance : cls->GetInstanceList().Items<Instance>()) {
            if (!InstanceHasName(instance, name)) continue;
            const Module* placed = kind == ElementInstanceDeclaration ? instance->GetDeclarationModule()
                                                                      : instance->GetDefinitionModule();
            if (!module || placed == module) return instance;
            if (!first) first = instance;
        }
    }
    if (first) return first;
    StringI member;
    ModelClass* cls = base->SplitQualifiedName(name, member);
    return cls ? cls->FindInstance(member.GetStr()) : nullptr;
}

Instance::Instance(const StringI& name)
    : name_(name), declarationElement_(this, nullptr), definitionElement_(this, nullptr) {}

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
    if (ReplaceInString(name_, find, replacement, wholeWords)) Touch();
    if (ReplaceInString(constructorParameters_, find, replacement, wholeWords)) Touch();
    if (ReplaceInString(comment_, find, replacement, wholeWords)) Touch();
}

bool Instance::FindText(FindSession& found) {
    StringI display = class_ ? class_->GetName() : StringI();
    std::vector<FindField> fields = {{&name_, 2066}, {&comment_, 2058}, {&templateParameters_, 2079}};
    return RunFindVisit(
        found, this, 2078, display, MayModify(), fields, [this] { Touch(); },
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

StringI Instance::GetElementRecordName() const {
    ObjectBase* base = GetObjectBase();
    if (!base || !class_ || FindInstanceInBase(base, name_.GetStr()) == this) return name_;
    StringI qualified(class_->GetQualifiedNameText());
    qualified += "::";
    qualified += name_;
    // Only a name that leads back here; else the plain name, as ever.
    return FindInstanceOfElementRecord(base, qualified.GetStr(), ElementInstanceDefinition, nullptr) == this
               ? qualified
               : name_;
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
    StringI name(stored);
    for (uint32_t counter = 1; FindInstanceInBase(base, name.GetStr()) && counter != 0; ++counter) {
        name = stored;
        name += String(static_cast<unsigned long>(counter)).GetStr();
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
