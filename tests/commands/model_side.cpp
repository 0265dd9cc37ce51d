/*
 * Gives the command tests plain functions to build, change and inspect object bases, and puts
 * recording windows in place of real ones. The fakes go into two global service tables, one for
 * diagram windows and one for the query and quick reference windows, so they must be installed
 * before a command runs and reset afterwards. New object bases are appended to the application
 * before use, which means an application object must already exist. The helpers that read or write
 * a file close their base again, while MakeUnsavedBase leaves its base open for the caller.
 */
#include "tests/commands/model_side.h"

#include "model/model_class.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/view.h"
#include "commands/object_base_commands.h"
#include "model/window_layout.h"
#include "objectbase/desktop_file.h"
#include "objectbase/object_base_document.h"
#include "services/zub_app_services.h"

namespace commandtest {

namespace {

// A diagram window without a screen. It keeps the last layout applied to it, and the view in that
// layout is what NewestWindowView later reports.
class RecordingWindow : public ObjectBaseWindow {
public:
    explicit RecordingWindow(int type) : type_(type) {}
    int GetWindowType() const override { return type_; }
    bool GetLayout(WindowLayout& layout) const override {
        layout = layout_;
        // The window's own type wins over whatever type the applied layout carried.
        layout.type = type_;
        return true;
    }
    void ApplyLayout(const WindowLayout& layout) override { layout_ = layout; }
    View* GetView() const override { return layout_.view; }

private:
    int type_;
    WindowLayout layout_;
};

// Counts the calls made on it in the caller's structure, so the numbers remain readable after the
// window is deleted. That structure must outlive the window.
class CountingWindow : public ObjectBaseWindow {
public:
    CountingWindow(int type, WindowCalls& calls) : type_(type), calls_(calls) { ++calls_.made; }
    int GetWindowType() const override { return type_; }
    void Show() override { ++calls_.shown; }
    void GrabFocus() override { ++calls_.focused; }

private:
    int type_;
    WindowCalls& calls_;
};

}  // namespace

// The factories hold `calls` by reference. Installing again redirects windows made from then on,
// as well as the restore count; existing windows keep counting where they began.
void InstallFakeQueryWindows(WindowCalls& calls) {
    CommandWindowServices& services = GetCommandWindowServices();
    services.createQueryWindow = [&calls](ObjectBase&) { return new CountingWindow(WindowQuery, calls); };
    services.createQuickReference = [&calls](ObjectBase&) { return new CountingWindow(WindowQuickReference, calls); };
    // Restoring goes through the service table and not through the window, so it is counted here;
    // the window itself is left untouched.
    services.restoreWindow = [&calls](ObjectBaseWindow*) { ++calls.restored; };
}

bool HasQueryWindow(ObjectBase& base) { return base.GetQueryWindow() != nullptr; }
bool HasQuickReference(ObjectBase& base) { return base.GetQuickReference() != nullptr; }

void InstallFakeWindows() {
    DesktopWindowServices& services = GetDesktopWindowServices();
    services.createDiagramWindow = [](ObjectBase& base, int32_t type) {
        // Type 0 stays 0 and every other value becomes 1, so a window reports one of these two
        // types.
        auto* window = new RecordingWindow(type == 0 ? 0 : 1);
        // CountDiagramWindows and the NewestWindow functions look at the base's own window list,
        // so the window has to be entered there.
        base.AddWindow(window);
        return window;
    };
}

void UninstallFakeWindows() { ResetDesktopWindowServices(); }

int CountDiagramWindows(ObjectBase& base) { return base.GetGraphWindows().Count(); }

void AddModelClass(ObjectBase& base, const char* name) {
    auto* cls = new ModelClass(&base);
    cls->SetName(name);
    base.GetClassList().Append(cls);
    // Appending straight to the list bypasses the commands, so the change is flagged by hand.
    // Automatic save and the question on closing depend on this flag.
    base.SetModified(true);
}

bool HasClass(ObjectBase& base, const char* name) { return base.FindClass(name) != nullptr; }

std::vector<std::string> ClassNames(ObjectBase& base) {
    std::vector<std::string> names;
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) names.push_back(cls->GetName().GetStr());
    return names;
}

bool IsModified(ObjectBase& base) { return base.IsModified(); }
std::string PathName(ObjectBase& base) { return base.GetPathName().Std(); }
int Countdown(ObjectBase& base) { return base.GetAutoSaveCountdown(); }

void SetAutoSave(ObjectBase& base, bool on, bool query, int frequency, int repeat) {
    base.SetAutoSaveOn(on);
    base.SetQueryAutoSave(query);
    base.SetAutoSaveFrequency(frequency);
    // The countdown starts at the full interval: with a frequency of 2, the second tick is the one
    // that is due.
    base.SetAutoSaveCountdown(frequency);
    base.SetAutoSaveRepeatFrequency(repeat);
}

bool BackupsOn(ObjectBase& base) { return base.AreBackupFilesOn(); }
int BackupCount(ObjectBase& base) { return base.GetBackupCount(); }
bool WarningsOn(ObjectBase& base) { return base.AreWarningsEnabled(); }
std::string MakefileName(ObjectBase& base) { return base.GetMakefileName(); }
void SetMakefileName(ObjectBase& base, const char* name) { base.SetMakefileName(name); }

// Reads the classes from disk through a separate object base, so the result does not depend on
// what an open one holds in memory. A file that cannot be opened gives an empty list, just like a
// file without classes.
std::vector<std::string> ClassesInFile(const std::string& path) {
    auto* base = new ObjectBase;
    GetZubApp()->AppendObjectBase(base);
    base->SetImporting(true);   // may be open elsewhere
    std::vector<std::string> names;
    if (ObjectBaseDocument::Open(*base, String(path), nullptr)) names = ClassNames(*base);
    // Cleared so that the close has no change to ask about; an unexpected question would use up an
    // answer scripted for the test.
    base->SetModified(false);
    ObjectBaseDocument::Close(*base, false);
    return names;
}

void WriteObjectBaseFile(const std::string& path, const std::vector<const char*>& classes) {
    auto* base = new ObjectBase;
    GetZubApp()->AppendObjectBase(base);
    for (const char* name : classes) AddModelClass(*base, name);
    ObjectBaseDocument::Save(*base, nullptr, String(path));
    // The content is already on disk, so the base is closed as unmodified.
    base->SetModified(false);
    ObjectBaseDocument::Close(*base, false);
}

std::vector<bool> Switches(ObjectBase& base) {
    return {base.HasPoetSupport(), base.HasObjectStoreSupport(), base.HasSqlSupport(),
            base.HasMfcSupport(),  base.HasOwlSupport(),         base.HasBorlandProjectFile()};
}

// Expects six values in the order that Switches returns, so a row of a test table can be set and
// compared directly.
void SetSwitches(ObjectBase& base, const std::vector<bool>& switches) {
    base.SetPoetSupport(switches[0]);
    base.SetObjectStoreSupport(switches[1]);
    base.SetSqlSupport(switches[2]);
    base.SetMfcSupport(switches[3]);
    base.SetOwlSupport(switches[4]);
    base.SetBorlandProjectFile(switches[5]);
}

void AddViews(ObjectBase& base, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto* view = new View(&base);
        view->SetName(name.c_str());
        base.GetViewList().Append(view);
    }
}

std::string NewestWindowView(ObjectBase& base) {
    IndexedList& windows = base.GetGraphWindows();
    // The list counts from 1, so the newest of three windows is GetObject(3). An empty list gives
    // null here.
    auto* window = windows.Count() ? static_cast<ObjectBaseWindow*>(windows.GetObject(windows.Count())) : nullptr;
    return window && window->GetView() ? window->GetView()->GetName().GetStr() : "";
}

int NewestWindowType(ObjectBase& base) {
    IndexedList& windows = base.GetGraphWindows();
    auto* window = windows.Count() ? static_cast<ObjectBaseWindow*>(windows.GetObject(windows.Count())) : nullptr;
    // The value -1 means no window at all, since 0 is a valid type.
    return window ? window->GetWindowType() : -1;
}

// Takes the order from FillSortedViewList and does no sorting itself, so a test that must pin the
// order compares the result with literal names.
std::vector<std::string> SortedViewNames(ObjectBase& base) {
    std::vector<std::string> names;
    for (View* view : FillSortedViewList(base)) names.push_back(view->GetName().GetStr());
    return names;
}

void SetMakefileScheme(ObjectBase& base, const char* name) { base.SetMakefileScheme(name); }

// Gives the base a directory and a file name but writes nothing. The directory is what relative
// makefile names are resolved against.
ObjectBase* MakeUnsavedBase(const std::string& directory) {
    auto* base = new ObjectBase;
    GetZubApp()->AppendObjectBase(base);
    base->SetDirectory(directory.c_str());
    base->SetFileName("tools.zub");
    return base;
}

}  // namespace commandtest
