// The object base side of the object base dialogs (no control headers here).
#include "dialogs/objectbase/object_base_bridge.h"

#include <cstdio>
#include <memory>

#include "foundation/file_primitives.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_importer.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextCannotCreate = 1409;

// The pointer carries no type, so the mode must be the kind the element was listed under. It is
// cast to the concrete class first, because only from there can the compiler find the ElementStamp
// part, which need not lie at the start of the object. A mode outside 644 to 647 gives null, which
// both callers check.
ElementStamp* StampOf(int mode, void* element) {
    switch (mode) {
    case 644: return static_cast<ModelClass*>(element);
    case 645: return static_cast<Module*>(element);
    case 646: return static_cast<Instance*>(element);
    case 647: return static_cast<Datatype*>(element);
    default: return nullptr;
    }
}

}  // namespace

AutoSaveSettings ReadAutoSaveSettings(ObjectBase& base) {
    AutoSaveSettings settings;
    settings.on = base.IsAutoSaveOn();
    settings.query = base.IsQueryAutoSave();
    settings.frequency = base.GetAutoSaveFrequency();
    settings.repeat = base.GetAutoSaveRepeatFrequency();
    return settings;
}

void WriteAutoSaveSettings(ObjectBase& base, const AutoSaveSettings& settings) {
    base.SetAutoSaveOn(settings.on);
    base.SetAutoSaveFrequency(settings.frequency);
    base.SetAutoSaveRepeatFrequency(settings.repeat);
    base.SetQueryAutoSave(settings.query);
}

bool AreWarningsOn(ObjectBase& base) { return base.AreWarningsEnabled(); }
bool AreBackupsOn(ObjectBase& base) { return base.AreBackupFilesOn(); }
int32_t GetBackupCount(ObjectBase& base) { return base.GetBackupCount(); }

void SetBackups(ObjectBase& base, bool on, int32_t count) {
    base.SetBackupFiles(on);
    base.SetBackupCount(count);
}

// The returned addresses are the live elements themselves, typed only by the mode; they have to
// come back to AssignAccessGroup or IsOwnedByGroup with the same mode. An unknown mode gives an
// empty list.
std::vector<AccessEntry> ListAccessElements(ObjectBase& base, int mode) {
    std::vector<ControlEntry> entries;
    switch (mode) {
    case 644: entries = base.CollectClassEntries(false); break;
    case 645:
        entries = base.CollectModuleEntries(false, ModuleListLibraries | ModuleListHeaders | ModuleListSources);
        break;
    case 646: entries = base.CollectInstanceEntries(false); break;
    case 647:
        for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>())
            entries.push_back({datatype->GetName().AsString(), datatype});
        break;
    default: break;
    }
    std::vector<AccessEntry> result;
    for (ControlEntry& entry : entries) {
        // The cast holds because under 645 the entries come from CollectModuleEntries alone; the
        // mode is tested first so that no other kind reaches it.
        if (mode == 645 && static_cast<Module*>(entry.object)->IsDefault()) continue;
        result.push_back({entry.text, entry.object});
    }
    return result;
}

// False means that nothing was changed: either the mode is unknown or MayModify refused. The
// group's address is passed on, not a copy, so it should be an entry of the application's group
// list rather than a temporary.
bool AssignAccessGroup(int mode, void* element, const UserGroup& group) {
    ElementStamp* stamp = StampOf(mode, element);
    if (!stamp || !stamp->MayModify()) return false;
    stamp->SetOwnerGroup(&group);
    return true;
}

bool IsOwnedByGroup(int mode, void* element, const UserGroup& group) {
    ElementStamp* stamp = StampOf(mode, element);
    return stamp && stamp->IsOwnedBy(&group);
}

void MarkBaseModified(ObjectBase& base) { base.SetModified(true); }

int32_t CountSelectedClasses(ObjectBase& base, ObjectBaseWindow* window) {
    return window ? base.CountSelectedClasses(window) : 0;
}

ObjectBase* CreateObjectBase() { return new ObjectBase; }

void DiscardObjectBase(ObjectBase* base) {
    if (!base) return;
    // Clearing the flag comes before the closing, so that no unsaved change is left to ask about.
    base->SetModified(false);
    // A template it was read from was only read: the close leaves the file
    // history alone.
    base->CloseObjectBaseFile();
    ObjectBaseDocument::Close(*base, false);
}

bool HasObjectStoreSupport(ObjectBase& base) { return base.HasObjectStoreSupport(); }
bool HasPoetSupport(ObjectBase& base) { return base.HasPoetSupport(); }
bool HasSqlSupport(ObjectBase& base) { return base.HasSqlSupport(); }

// The database choices exclude each other: whichever is taken, the other two supports are switched
// off explicitly, since a base read from a template may arrive with one of them on. For example,
// database 3 with gui 1 gives POET and OWL on, and SQL, ObjectStore and MFC off.
void ApplyNewObjectBaseOptions(ObjectBase& base, int database, int gui, bool warnings, bool backups) {
    switch (database) {
    case 2:
        base.SetObjectStoreSupport(true);
        base.SetPoetSupport(false);
        base.SetSqlSupport(false);
        break;
    case 3:
        base.SetPoetSupport(true);
        base.SetSqlSupport(false);
        base.SetObjectStoreSupport(false);
        // Only POET touches this option; the other choices leave it as the base had it.
        base.SetIncludeForReferences(true);
        break;
    case 1:
        base.SetPoetSupport(false);
        base.SetObjectStoreSupport(false);
        base.SetSqlSupport(true);
        break;
    default:
        base.SetSqlSupport(false);
        base.SetPoetSupport(false);
        base.SetObjectStoreSupport(false);
        break;
    }
    if (gui == 2) {
        base.SetMfcSupport(true);
        base.SetOwlSupport(false);
        // Smart includes are switched off for MFC alone; OWL and other leave the setting as it
        // was.
        base.SetSmartIncludes(false);
    } else {
        base.SetOwlSupport(gui == 1);
        base.SetMfcSupport(false);
    }
    // Called for its effect, as the result is dropped. It stands before the flag is cleared, so
    // the base does not count as modified because of it or of the options above.
    base.GetGlobalTypesModule();
    base.SetModified(false);
    base.SetWarningsEnabled(warnings);
    base.SetBackupFiles(backups);
}

// The new base enters the application's list before the file is read. From the release on the list
// holds it and raw is merely a second pointer, which is why a failed read goes through
// DiscardObjectBase instead of a delete.
ObjectBase* LoadTemplate(const String& path, Window* parent) {
    auto base = std::make_unique<ObjectBase>();
    ObjectBase* raw = base.get();
    GetZubApp()->AppendObjectBase(base.release());
    if (!ObjectBaseDocument::Open(*raw, path, parent)) {
        DiscardObjectBase(raw);
        return nullptr;
    }
    return raw;
}

void AddToOpenObjectBases(ObjectBase* base) {
    if (ZubAppServices* app = GetZubApp()) app->AppendObjectBase(base);
}

bool IsPathOfOpenObjectBase(const String& path) { return ObjectBaseDocument::FindOpen(path) != nullptr; }

bool IsOpenObjectBase(ObjectBase* base) {
    ZubAppServices* app = GetZubApp();
    return app && app->IsObjectBaseOpen(base);
}

bool WriteNewObjectBase(ObjectBase& base, const String& path, Window* parent) {
    // The file must be creatable; an existing one is replaced by the save,
    // which keeps it until the new file is complete.
    const bool existed = DirEntry(path).Exists();
    // "r+b" asks for write access without truncating, so an existing file keeps its content if the
    // save fails later. "w+b" creates the missing one and so tests the directory too.
    FILE* probe = existed ? OpenFile(path, "r+b", ShareDenyNone) : OpenFile(path, "w+b", ShareDenyNone);
    if (!probe) {
        auto box = std::make_unique<ErrorMessageBox>(parent, MessageStyleOk, path + ": " + LoadResString(TextCannotCreate));
        box->ChangeHelpId(3131);
        ShowMessageBox(box.get());
        return false;
    }
    std::fclose(probe);
    // The probe leaves no empty file behind: the save would keep it as a
    // numbered backup.
    if (!existed) DirEntry(path).Kill();
    const String name = DirEntry(path).GetName();
    // At most the first 99 characters of the file name become the object base's name.
    base.SetName(name.Std().substr(0, 99).c_str());
    // The base lets go of the file it was read from, if there was one, before it is saved under
    // the new path. The flag is then set again because ApplyNewObjectBaseOptions left it cleared.
    base.CloseObjectBaseFile();
    base.SetModified(true);
    if (!ObjectBaseDocument::Save(base, parent, path)) {
        // A partly written file is removed only where none stood before; a file that was already
        // there is never deleted here. The history is reached only after a successful save.
        if (!existed) DirEntry(path).Kill();
        return false;
    }
    if (ZubAppServices* app = GetZubApp()) app->AddToHistory(path);
    return true;
}

void SetBackupsAndWarnings(ObjectBase& base, bool backups, bool warnings) {
    base.SetBackupFiles(backups);
    base.SetWarningsEnabled(warnings);
}

void ShowDefaultModuleEditor(ObjectBase& base, Window* parent) {
    if (Module* module = base.GetDefaultModule()) module->ShowEditDialog(parent);
}

String SourceFileName(ObjectBaseImporter& importer) {
    String name = importer.GetSource()->GetFileName().AsString();
    name.ToLower();
    return name;
}
