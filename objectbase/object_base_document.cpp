// Opening an object base from its file, saving it (numbered backups, the
// template catalogue) and closing it with the save question.
//
// A save writes a temporary file beside the target, checks every write,
// syncs it and renames it over the target; the modified flag is cleared only
// then. Any failure leaves the old file as it was and the object base
// modified.
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "foundation/file_utils.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "objectbase/object_base_services.h"
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/busy_indicator.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Texts (first text library) and help ids.
constexpr long TextNotKnownKind = 964;
constexpr long TextNewerVersion = 1431;
constexpr long TextDamaged = 1432;
constexpr long TextSaveChanges = 1006;
constexpr long TextCannotOpen = 1107;
constexpr long TextLoading = 1111;
constexpr long TextSaving = 1115;
constexpr long TextUnnamed = 1132;
constexpr long TextFileFilters = 1173;
constexpr long TextCannotWrite = 1409;
constexpr long TextTooMany = 1433;
constexpr long TextImportChanged = 1421;
constexpr long TextAlreadyOpen = 2051;
constexpr uint32_t HelpCannotOpen = 3156;
constexpr uint32_t HelpNotKnownKind = 3157;
constexpr uint32_t HelpCannotWrite = 3131;
constexpr uint32_t HelpSaveChanges = 3127;
constexpr uint32_t HelpImportChanged = 3154;
constexpr uint32_t HelpAlreadyOpen = 3214;
constexpr uint32_t HelpSaveAs = 75;

// The active document window, else the given one.
Window* ActiveWindow(Window* fallback) {
    ZubAppServices* app = GetZubApp();
    Window* window = app ? app->GetActiveDocumentWindow() : nullptr;
    return window ? window : fallback;
}

void ShowError(Window* parent, const String& text, uint32_t helpId) {
    auto box = std::make_unique<ErrorMessageBox>(parent, MessageStyleOk, text);
    box->ChangeHelpId(helpId);
    ShowMessageBox(box.get());
}

String PathMessage(const String& path, long text) { return path + ": " + LoadResString(text); }

// The same file on disk, also through another spelling of its path.
bool IsSameFile(const String& a, const String& b) {
    struct stat sa, sb;
    const std::string da = ResolveDiskPath(a);
    const std::string db = ResolveDiskPath(b);
    if (::stat(da.c_str(), &sa) == 0 && ::stat(db.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return DirEntry(a).GetFull() == DirEntry(b).GetFull();
}

// The file dialog for saving the object base, counted as a modal dialog; it
// starts in the object base's folder. False when cancelled.
bool AskSavePath(Window* parent, const ObjectBase& base, String& path) {
    path = base.GetDirectory().IsEmpty() ? String() : base.GetDirectory().AsString() + "/";
    bool chosen;
    {
        ModalLevel level(parent);
        auto& ask = GetObjectBaseFileServices().askSavePath;
        chosen = ask && ask(parent, HelpSaveAs, "zub", LoadResString(TextFileFilters), path) && !path.IsEmpty();
    }
    if (chosen && DirEntry(path).GetExtension().IsEmpty()) path += ".zub";
    return chosen;
}

void WriteDesktopFor(ObjectBase* base, const String& path) {
    if (auto& write = GetObjectBaseFileServices().writeDesktop) write(base, path);
}

// The file a save replaces: a symbolic link is followed to the file it
// names, also to one that does not exist yet, so that the link stays.
String SaveTarget(const String& path) {
    std::string disk = ResolveDiskPath(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(disk.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string next(4096, '\0');
        const ssize_t length = ::readlink(disk.c_str(), next.data(), next.size());
        if (length <= 0 || static_cast<size_t>(length) >= next.size()) break;
        next.resize(static_cast<size_t>(length));
        if (next[0] != '/') next = disk.substr(0, disk.rfind('/') + 1) + next;
        disk = next;
    }
    return FromDiskName(disk);
}

// Writes the whole file beside the target and puts it in the target's place.
// A list too long for the file's counts is named in `tooMany`.
bool WriteFileSafely(ObjectBase& base, const String& path, String& tooMany) {
    if (!CountsFitFile(base, &tooMany)) return false;
    const String target = SaveTarget(path);
    // Another program holding the target against writers, or writing it,
    // keeps it.
    FILE* kept = base.GetFile();
    const bool ownFile = kept && !base.IsUnnamed() && IsSameFile(target, base.GetPathName());
    if (!ownFile && FileExists(target)) {
        FILE* probe = OpenFile(target, "r+b", ShareCompat);
        if (!probe) return false;
        std::fclose(probe);
        probe = OpenFile(target, "rb", ShareDenyWrite);
        if (!probe) return false;
        std::fclose(probe);
    }
    const String temp = MakeTempNameBeside(target);
    if (temp.IsEmpty()) return false;
    FILE* out = OpenFile(temp, "w+b", ShareCompat);
    if (!out) {
        DirEntry(temp).Kill();
        return false;
    }
    // Written in many small pieces, from this thread only.
    std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
    __fsetlocking(out, FSETLOCKING_BYCALLER);
    const bool written = WriteObjectBaseFile(base, out);
    const bool synced = SyncAndClose(out);
    if (!written || !synced) {
        DirEntry(temp).Kill();
        return false;
    }
    if (base.AreBackupFilesOn()) MakeNumberedBackup(target, nullptr, base.GetBackupCount());
    if (!ReplaceFile(temp, target)) {
        DirEntry(temp).Kill();
        return false;
    }
    // Keep the new file open and locked against writers, as the old one was.
    FILE* reopened = OpenFile(target, "r+b", ShareDenyWrite);
    base.CloseObjectBaseFile();
    base.SetFile(reopened);
    return true;
}

String TemplateDirectory() { return GetProgramDir() + "/template"; }

// The object base's line in the catalogue of templates when it lies in the
// template directory.
void UpdateTemplateCatalogue(ObjectBase& base) {
    const String directory = TemplateDirectory();
    if (!DirEntry(directory).IsDir() || !IsSameFile(base.GetDirectory().AsString(), directory)) return;
    Config catalogue(directory + "/contents.ini");
    catalogue.SetGroup("Templates");
    String key = base.GetFileName().AsString();
    key.ToLower();
    catalogue.WriteKey(key, String(base.GetName()));
    catalogue.Flush();
}

bool RunningChangedModulesCheck = false;

}  // namespace

// ---------------------------------------------------------------------------

ObjectBase* ObjectBaseDocument::FindOpen(const String& path, const ObjectBase* except) {
    ZubAppServices* app = GetZubApp();
    if (!app) return nullptr;
    for (size_t i = 0; i < app->GetObjectBaseCount(); ++i) {
        ObjectBase* other = app->GetObjectBase(i);
        if (!other || other == except || other->IsUnnamed()) continue;
        if (IsSameFile(path, other->GetPathName())) return other;
    }
    return nullptr;
}


bool ObjectBaseDocument::Open(ObjectBase& base, const String& path, Window* parent) {
    const String full = DirEntry(path).GetFull();
    StringI directory, name;
    SplitPath(full, directory, name);
    base.SetDirectory(directory.GetStr());
    base.SetFileName(name.GetStr());
    base.ChangeToBaseDirectory();

    const bool importing = base.IsImporting();
    base.SetImporting(false);
    if (!importing && FindOpen(full, &base)) {
        auto box = std::make_unique<InfoMessageBox>(ZubMainWindow(), PathMessage(full, TextAlreadyOpen));
        box->ChangeHelpId(HelpAlreadyOpen);
        ShowMessageBox(box.get());
        return false;
    }
    FILE* file = importing ? OpenFile(full, "rb", ShareDenyNone) : OpenFile(full, "r+b", ShareDenyWrite);
    std::unique_ptr<ObjectBaseInput> input = file ? ObjectBaseInput::FromFile(file) : nullptr;
    if (!input) {
        if (file) CloseFile(file);
        ShowError(parent, PathMessage(full, TextCannotOpen), HelpCannotOpen);
        return false;
    }
    base.SetFile(file);

    FILE* in = input->GetStream();
    int32_t kind = 0;
    LoadShort(in, kind);
    if (!IsKnownFileKind(kind)) {
        ShowError(parent, PathMessage(full, TextNotKnownKind), HelpNotKnownKind);
        base.CloseObjectBaseFile();
        return false;
    }

    FreezeClock();
    BusyPhase phase(ZubMainWindow(), LoadResString(TextLoading));
    const FileReadResult result = ReadObjectBaseFile(base, in, parent);
    ReleaseClock();
    phase.End();
    if (result != FileReadResult::Ok) {
        // A newer or damaged file: nothing of it may be saved back.
        const long text = result == FileReadResult::NewerVersion ? TextNewerVersion
                          : result == FileReadResult::Damaged    ? TextDamaged
                                                                 : TextNotKnownKind;
        ShowError(parent, PathMessage(full, text), HelpNotKnownKind);
        base.CloseObjectBaseFile();
        return false;
    }
    CheckChangedModules(base);
    return true;
}

void ObjectBaseDocument::CheckChangedModules(ObjectBase& base) {
    if (RunningChangedModulesCheck || !base.AreWarningsEnabled()) return;
    RunningChangedModulesCheck = true;
    std::vector<String> paths;
    for (Module* module : base.GetModuleList().Items<Module>()) {
        if (module->IsDefault()) continue;
        const uint32_t recorded = module->GetFileTimeStamp();
        if (recorded == 0) continue;
        const uint32_t current = module->ReadFileTime();
        if (current != 0 && current > recorded) paths.push_back(module->GetFullPath().AsString());
    }
    if (!paths.empty()) {
        Window* main = ZubMainWindow();
        auto box = std::make_unique<QueryMessageBox>(main, MessageStyleYesNo, LoadResString(TextImportChanged));
        box->ChangeHelpId(HelpImportChanged);
        if (ShowMessageBox(box.get()) == MessageResultYes) {
            if (auto& import = GetObjectBaseFileServices().importChangedModules) import(&base, main, paths);
        }
    }
    RunningChangedModulesCheck = false;
}

bool ObjectBaseDocument::Save(ObjectBase& base, Window* parent, const String& path) {
    if (!DeleteEmptyModules(parent, &base)) return false;
    const String full = DirEntry(path).GetFull();
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(ZubMainWindow(), LoadResString(TextSaving));
    busy.Reschedule();
    // Pending events are processed between the sections of the file: a
    // change they make may miss the file and sets the flag again.
    const bool wasModified = base.IsModified();
    base.SetModified(false);
    String tooMany;
    const bool saved = WriteFileSafely(base, full, tooMany);
    phase.End();
    base.SetAutoSaveCountdown(base.GetAutoSaveFrequency());
    if (!saved) {
        base.SetModified(wasModified || base.IsModified());
        String text = PathMessage(full, TextCannotWrite);
        if (!tooMany.IsEmpty()) {
            const char* list = tooMany.GetStr();
            text += "\n" + FormatWithStrings(LoadResText(TextTooMany).GetStr(), &list, 1).AsString();
        }
        ShowError(ActiveWindow(parent), text, HelpCannotWrite);
        return false;
    }
    StringI directory, name;
    SplitPath(full, directory, name);
    base.SetDirectory(directory.GetStr());
    const bool renamed = std::string(base.GetFileName().GetStr()) != name.GetStr();
    base.SetFileName(name.GetStr());
    if (renamed) base.UpdateTitles();
    UpdateTemplateCatalogue(base);
    return true;
}

bool ObjectBaseDocument::SaveCommand(ObjectBase& base, Window* parent) {
    // Without a file of its own (never saved, or held for writing elsewhere
    // when it was to be locked again) the object base is saved as.
    if (base.IsUnnamed() || !base.GetFile()) return SaveAsCommand(base, parent);
    const String path = base.GetPathName();
    if (!Save(base, parent, path)) return false;
    WriteDesktopFor(&base, path);
    return true;
}

bool ObjectBaseDocument::SaveAsCommand(ObjectBase& base, Window* parent) {
    String path;
    if (!AskSavePath(ActiveWindow(parent), base, path)) return false;
    path = DirEntry(path).GetFull();
    const String oldName(base.GetName());
    const bool rename = oldName == LoadResString(TextUnnamed);
    // The name an unnamed object base takes with its file is written with
    // it, or given back when the save fails: no change either way.
    const auto name = [&base](const char* text) {
        const ObjectBaseRoot::UnmarkedScope naming(base);
        base.SetName(text);
    };
    if (rename) name(DirEntry(path).GetBase().GetStr());
    if (!Save(base, parent, path)) {
        if (rename) name(oldName.GetStr());
        return false;
    }
    if (ZubAppServices* app = GetZubApp()) app->AddToHistory(path);
    WriteDesktopFor(&base, path);
    base.UpdateTitles();
    return true;
}

bool ObjectBaseDocument::Close(ObjectBase& base, bool writeDesktop) {
    // Only a file the object base holds (opened or saved) enters the history,
    // never one whose open failed.
    String historyPath;
    if (base.GetFile() && !base.IsUnnamed()) historyPath = base.GetPathName();
    if (!base.IsModified()) {
        if (writeDesktop && !base.IsUnnamed()) WriteDesktopFor(&base, base.GetPathName());
    } else {
        Window* appWindow = GetApplicationWindow();
        auto box = std::make_unique<QueryMessageBox>(appWindow, MessageStyleYesNoCancel,
                                                     PathMessage(base.GetFileName().AsString(), TextSaveChanges));
        box->ChangeHelpId(HelpSaveChanges);
        const int answer = ShowMessageBox(box.get());
        box.reset();
        if (answer == MessageResultYes) {
            String path;
            const bool chosen = base.IsUnnamed();
            if (chosen) {
                if (!AskSavePath(appWindow, base, path)) return false;
                path = DirEntry(path).GetFull();
            } else {
                path = base.GetPathName();
            }
            // A failed save keeps the object base open with its changes.
            if (!Save(base, ZubMainWindow(), path)) return false;
            if (chosen) historyPath = path;
            if (writeDesktop) WriteDesktopFor(&base, path);
        } else if (answer != MessageResultNo) {
            return false;
        }
    }
    base.SetModified(false);
    FreezeClock();
    IndexedList& windows = base.GetGraphWindows();
    while (windows.First()) delete windows.RemoveCurrent();
    if (ZubAppServices* app = GetZubApp(); app && !historyPath.IsEmpty()) app->AddToHistory(historyPath);
    ObjectBaseRoot::DeleteWithWaitPointer(&base);
    ReleaseClock();
    return true;
}
