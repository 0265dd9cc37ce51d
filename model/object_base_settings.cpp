// Settings of an object base: defaults, the database-support switches with
// their container classes, and the copy of the makefile scheme.
#include <cstring>
#include <new>

#include "foundation/file_primitives.h"
#include "foundation/file_utils.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/object_base_root.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

// Sets the default file names of an object base and switches its database support, keeping the
// list of container classes in step with the switches. The tables below drive this: entering or
// leaving a mode adds or deletes the rows of its table through two helpers that match rows by
// name, and the default row comes back when the last database mode goes. SQL support first turns
// the other two modes off through their own setters. The rest keeps the autosave countdown and two
// change times, and copies the makefile scheme between directories.
const ContainerClassDef DefaultContainerClasses[1] = {{"m", "ZubList", true}};
const ContainerClassDef PoetContainerClasses[3] = {{"c", "cset", true}, {"l", "lset", true}, {"h", "hset", true}};
// The setters pass the row counts as literals, so a row added here also needs the 7 changed in
// both of them.
const ContainerClassDef ObjectStoreContainerClasses[7] = {
    {"m", "os_collection", false}, {"b", "os_bag", false}, {"l", "os_list", false}, {"s", "os_set", false},
    {"B", "os_Bag", true},         {"L", "os_List", true}, {"S", "os_Set", true}};

namespace {

// Letters with no row in the POET table; l is left out because both tables have it.
const char* const ObjectStoreOnlyCardinalities[] = {"m", "b", "s"};
const char* const PoetCardinalities[] = {"h", "l", "c"};

}  // namespace

void ObjectBaseRoot::SetSettingDefaults() {
    // Header and source paths and extensions come from the user's settings.
    ReadPathOptions();
    directory_ = DirEntry::GetCWD().GetFull();
    makefileScheme_ = "default.mtp";
    makefile_ = "makefile";
    borlandDefaultProject_ = "def.prj";
    borlandProjectFile_ = "project.prj";
    classInfoObject_ = "classes.";
    exeFile_ = "main.exe";
    sqlScriptFile_ = "makedb.sql";
    // The stem ends in the dot, so an extension of cpp gives scheme.cpp. ReadPathOptions must have
    // run before, since it supplies the extensions.
    objectStoreSchemaFile_ = "scheme.";
    objectStoreSchemaFile_ += sourceExtension_.Get();
    objectStoreSchemaScheme_ = "scheme.ctp";
    typespecHeaderFile_ = "ostypes.";
    typespecHeaderFile_ += headerExtension_.Get();
    typespecHeaderScheme_ = "ostypes.htp";
    typespecSourceFile_ = "ostypes.";
    typespecSourceFile_ += sourceExtension_.Get();
    typespecSourceScheme_ = "ostypes.ctp";
    backPointerType_ = "os_bptr";
}

// ---------------------------------------------------------------------------
// Container classes of the database modes

void ObjectBaseRoot::AddContainerClasses(const ContainerClassDef* defs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // A row whose pair of names is already in the list is skipped, so adding a table twice
        // makes no duplicates and notes no change.
        if (FindContainerClass(defs[i].cardinalityName, defs[i].className)) continue;
        auto* c = new (std::nothrow)
            ContainerClass(this, defs[i].cardinalityName, defs[i].className, defs[i].isTemplate);
        if (!c) continue;
        containerClasses_.Append(c);
        NoteChange();
    }
}

void ObjectBaseRoot::DeleteContainerClasses(const ContainerClassDef* defs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        ContainerClass* c = FindContainerClass(defs[i].cardinalityName, defs[i].className);
        // Seek makes the found class the current entry, which is the one DeleteCurrent removes.
        if (!c || !containerClasses_.Seek(c)) continue;
        containerClasses_.DeleteCurrent();
        NoteChange();
    }
}

void ObjectBaseRoot::SetPoetSupport(bool on) {
    if (poetSupport_ == on) return;
    if (!on) {
        DeleteContainerClasses(PoetContainerClasses, 3);
        // The default class returns only when no other database mode supplies containers.
        if (!objectStoreSupport_) AddContainerClasses(DefaultContainerClasses, 1);
    }
    StoreSetting(poetSupport_, on);
    if (!on) return;
    if (!objectStoreSupport_) {
        DeleteContainerClasses(DefaultContainerClasses, 1);
    } else {
        // Slots leave m, b and s while the old containers are still listed; l is a letter that the
        // POET table also serves, with lset.
        RewriteSlotCardinalities(ObjectStoreOnlyCardinalities, 3, "l");
        DeleteContainerClasses(ObjectStoreContainerClasses, 7);
    }
    AddContainerClasses(PoetContainerClasses, 3);
    // The type is added once and stays in the list when POET support is turned off.
    if (!FindClassType("indexdef")) {
        auto* type = new (std::nothrow) ClassTypeRecord(true, "indexdef", ClassTypeIndex);
        if (type) classTypes_.Append(type);
    }
}

void ObjectBaseRoot::SetObjectStoreSupport(bool on) {
    // There is no early return for an unchanged value; a repeated call relies on the helpers
    // skipping what is already done.
    if (!on && objectStoreSupport_) {
        DeleteContainerClasses(ObjectStoreContainerClasses, 7);
        if (!poetSupport_) AddContainerClasses(DefaultContainerClasses, 1);
    }
    StoreSetting(objectStoreSupport_, on);
    if (!on) return;
    if (!poetSupport_) {
        DeleteContainerClasses(DefaultContainerClasses, 1);
    } else {
        RewriteClassPersistence(2, 1);
        RewriteSlotCardinalities(PoetCardinalities, 3, "m");
        DeleteContainerClasses(PoetContainerClasses, 3);
    }
    AddContainerClasses(ObjectStoreContainerClasses, 7);
}

void ObjectBaseRoot::SetSqlSupport(bool on) {
    if (on) {
        // With POET on, this removes cset, lset and hset and brings ZubList back before the SQL
        // switch is stored.
        if (poetSupport_) SetPoetSupport(false);
        if (objectStoreSupport_) SetObjectStoreSupport(false);
        RewriteClassPersistence(2, 1);
        TouchSchema();
    }
    StoreSetting(sqlSupport_, on);
}

// ---------------------------------------------------------------------------
// Small settings

void ObjectBaseRoot::SetAutoSaveFrequency(int32_t minutes) {
    autoSaveFrequency_ = minutes;
    // A countdown of 12 drops to 5 when the frequency becomes 5, while one of 3 runs on.
    if (autoSaveCountdown_ > minutes) autoSaveCountdown_ = minutes;
}

void ObjectBaseRoot::TouchClasses() { classChangeTime_ = GetClockTime(); }
void ObjectBaseRoot::TouchSchema() { schemaChangeTime_ = GetClockTime(); }

// ---------------------------------------------------------------------------
// Makefile scheme

void ObjectBaseRoot::CopyMakefileTemplate(const char* fromDirectory, const char* toDirectory) {
    // No separator is put in, so a directory must end in one; null gives the bare file name.
    String source = String(fromDirectory ? fromDirectory : "") + makefileScheme_.Get();
    String target = String(toDirectory ? toDirectory : "") + makefileScheme_.Get();
    if (!FileExists(source)) return;
    BusyIndicator& busy = GetBusyIndicator();
    ZubAppServices* app = GetZubApp();
    BusyPhase phase(app ? app->GetMainWindow() : nullptr, LoadResText(1121).GetStr());
    // The name goes through %s so that a percent sign in it is not read as a format.
    busy.SetStatusText("%s", makefileScheme_.Get());
    // An existing target is never overwritten; a failed copy leaves none.
    if (!DirEntry(target).Exists() && CopyFileTo(source, target) != 0) {
        // This is reached only if the target did not exist before the copy, so the file removed
        // here is not an older one.
        DirEntry partial(target);
        if (partial.Exists()) partial.Kill();
    }
    phase.End();
}
