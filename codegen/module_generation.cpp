/*
 * Turns a module into its C++ file. GenerateModule asks the user when the file on disk no longer
 * carries the recorded time, then sends the guard, the element texts and the closing guard to a
 * GeneratedFile, which it commits at the end. NeedsGeneration compares the file's time with the
 * module's stamp and change time. An open GenerationFolders holds the state shared by a run of
 * calls: helpers reach it through currentFolders and reuse its known folders and its set of
 * modules included in class bodies. Without one they do that work afresh for each module.
 */
#include "codegen/module_generation.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "codegen/element_generation.h"
#include "codegen/generated_file.h"
#include "codegen/template_variables.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/tools/direntry.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Help ids of the messages.
constexpr uint32_t HelpChangedOutside = 3161;
constexpr uint32_t HelpCannotCreate = 3162;
constexpr uint32_t HelpWriteGuard = 3163;
constexpr uint32_t HelpWriteElement = 3164;
constexpr uint32_t HelpWriteEnd = 3165;

// Texts of the messages.
constexpr long TextCannotCreate = 1409;
constexpr long TextChangedAfter = 1410;
constexpr long TextOlderOnDisk = 1411;
constexpr long TextWriteError = 1412;
constexpr long TextElementFailed = 1405;

String Joined(const String& name, long textId) { return name + ": " + LoadResString(textId); }

// The message with the reason the system gave, on a line of its own.
String WithReason(const String& text, int error) {
    // Zero means the system gave no reason, so the message stays a single line.
    if (error == 0) return text;
    return text + "\n(" + String(std::strerror(error)) + ")";
}

// True when the path lies in the folder or below it.
bool IsInsideFolder(const String& path, const String& folder) {
    if (folder.IsEmpty()) return false;
    String root = DirEntry(folder).GetFull();
    if (root.IsEmpty()) return false;
    // The closing slash makes the comparison stop at a folder boundary: with root "/p/gen/" the
    // path "/p/generic/a.h" does not match, while without the slash it would.
    if (root.GetChar(root.Len() - 1) != '/') root += "/";
    const String full = DirEntry(path).GetFull();
    // The path must be longer than the root, so the folder itself does not count as lying inside
    // it.
    return full.Len() > root.Len() && full.View().substr(0, root.Len()) == root.View();
}

int Ask(Window* parent, uint16_t style, const String& text, uint32_t helpId) {
    QueryMessageBox box(parent, style, text);
    box.ChangeHelpId(helpId);
    return ShowMessageBox(&box);
}

int ShowError(Window* parent, uint16_t style, const String& text, uint32_t helpId) {
    ErrorMessageBox box(parent, style, text);
    box.ChangeHelpId(helpId);
    return ShowMessageBox(&box);
}

std::string GuardOpening(const Module& module) {
    const std::string blocker = module.GetIncludeBlockerName().GetStr();
    return "#ifndef " + blocker + "\r\n#define " + blocker + "\r\n\r\n";
}

constexpr const char* GuardClosing = "\r\n#endif\r\n";

// The modules whose files class bodies include ('#include "part.h"' between
// the members), through include slots or as written.
std::unordered_set<const Module*> FindClassBodyIncludes(ObjectBase& base) {
    std::unordered_set<const Module*> modules;
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            if (Module* included = ClassBodyIncludedModule(*slot)) modules.insert(included);
    return modules;
}

// Whether a class body includes the module's file: it is written so that it
// compiles there.
bool IncludedInClassBody(Module& module) {
    ObjectBase* base = module.GetObjectBase();
    if (!base) return false;
    // An open run answers from its stored set; without one the loops below search the slots and
    // stop at the first match.
    if (GenerationFolders* run = GenerationFolders::Current()) return run->ClassBodyIncludes(*base).count(&module) > 0;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            if (ClassBodyIncludedModule(*slot) == &module) return true;
    return false;
}

// The innermost open GenerationFolders, or null when no run is open.
GenerationFolders* currentFolders = nullptr;

// Makes the folder unless the run made or found it before.
void MakeFolder(const DirEntry& folder) {
    GenerationFolders* run = GenerationFolders::Current();
    if (!run) {
        folder.MakeDir();
        return;
    }
    const std::string key = folder.GetFull().Std();
    // Only a folder for which MakeDir reports success is noted, so a failed one is tried again for
    // the next module. The failure is not reported here; it shows when the file cannot be opened.
    if (!run->Known(key) && folder.MakeDir()) run->Note(key);
}

// The object base the template variables use while a module is written.
class TemplateBaseScope {
public:
    // Remembers the base that was set before, so that the destructor puts it back on every way
    // out, including the early returns after a failed element.
    explicit TemplateBaseScope(ObjectBase* base) : old_(GetTemplateContext().objectBase) {
        SetTemplateObjectBase(base);
    }
    ~TemplateBaseScope() { SetTemplateObjectBase(old_); }
    TemplateBaseScope(const TemplateBaseScope&) = delete;
    TemplateBaseScope& operator=(const TemplateBaseScope&) = delete;

private:
    ObjectBase* old_;
};

}  // namespace

// Runs can nest: each object keeps the one it covers and restores it when destroyed, so they must
// end in the reverse order of their creation.
GenerationFolders::GenerationFolders() : outer_(currentFolders) { currentFolders = this; }

GenerationFolders::~GenerationFolders() { currentFolders = outer_; }

GenerationFolders* GenerationFolders::Current() { return currentFolders; }

const std::unordered_set<const Module*>& GenerationFolders::ClassBodyIncludes(ObjectBase& base) {
    // The set is kept for one object base at a time. Asking for another base replaces it, and
    // asking again for the same base returns the set as it was first found.
    if (includesOf_ != &base) {
        classBodyIncludes_ = FindClassBodyIncludes(base);
        includesOf_ = &base;
    }
    return classBodyIncludes_;
}

bool NeedsGeneration(Module& module) {
    if (module.IsEmpty()) return false;
    if (ObjectBase* base = module.GetObjectBase()) base->ChangeToBaseDirectory();
    const uint32_t fileTime = module.ReadFileTime();
    const uint32_t stamp = module.GetFileTimeStamp();
    // A zero on either side means there is nothing to compare. Any difference counts, in both
    // directions: stamp 1000 with file time 1200 or 900 gives true.
    if (fileTime != 0 && stamp != 0 && stamp != fileTime) return true;
    if (fileTime == 0) return true;
    // Equal times count as up to date: a change at 500 and a file of 500 give false, a change at
    // 501 gives true.
    return static_cast<int32_t>(module.GetChangeTime()) > static_cast<int32_t>(fileTime);
}

bool GenerateModule(Module& module, bool update, Window* parent) {
    if (module.IsEmpty()) return true;
    ObjectBase* base = module.GetObjectBase();
    if (base) base->ChangeToBaseDirectory();
    if (update && !NeedsGeneration(module)) return true;

    const uint32_t fileTime = module.ReadFileTime();
    const uint32_t stamp = module.GetFileTimeStamp();
    // Asked before a folder is made or the file is opened, so a refusal leaves the disk as it was.
    // Stamp 1000 and file time 1200 choose TextChangedAfter, file time 900 chooses
    // TextOlderOnDisk.
    if (fileTime != 0 && stamp != 0 && stamp != fileTime) {
        const long textId = stamp < fileTime ? TextChangedAfter : TextOlderOnDisk;
        switch (Ask(parent, MessageStyleYesNoCancel, Joined(module.GetName().AsString(), textId), HelpChangedOutside)) {
            case MessageResultNo: return true;
            case MessageResultYes: break;
            // Cancel and any result other than Yes or No stop the whole run.
            default: return false;
        }
    }

    const String path = module.GetFullPath(false).AsString();
    // A fresh object base folder lacks the module's folders: made here when
    // they lie inside it (writing outside it is asked about beforehand).
    if (base && IsInsideFolder(path, base->GetDirectory().AsString())) MakeFolder(DirEntry(path).GetPath());
    GeneratedFile file(path);
    // Successful calls need not reset errno, so it is cleared first; otherwise the message could
    // show the reason of an earlier failure.
    errno = 0;
    if (!file.Open()) {
        const int error = errno != 0 ? errno : ENOTDIR;   // a file where the folder should be
        // OK skips this module and lets the run go on; any other answer stops it.
        return ShowError(parent, MessageStyleOkCancel, WithReason(Joined(path, TextCannotCreate), error),
                         HelpCannotCreate) == MessageResultOk;
    }

    if (module.IsHeader() && !file.Write(GuardOpening(module))) {
        ShowError(parent, MessageStyleOk, Joined(module.GetFileName().AsString(), TextWriteError), HelpWriteGuard);
        return false;
    }
    {
        TemplateBaseScope scope(base);
        // Found once before the loop, since the answer is the same for all elements of the module.
        const bool inClassBody = IncludedInClassBody(module);
        for (ModuleElement* element : module.GetElements().Items<ModuleElement>()) {
            std::string text;
            if (!(inClassBody ? GenerateElementInClassBody(*element, text) : GenerateElement(*element, text))) {
                // The old file stays, and so does the module's time stamp.
                file.Discard();
                String what = module.GetName().AsString() + ": " + element->GetListText().AsString();
                ShowError(parent, MessageStyleOk, Joined(what, TextElementFailed), HelpWriteElement);
                return false;
            }
            if (!file.Write(text)) {
                ShowError(parent, MessageStyleOk, Joined(path, TextWriteError), HelpWriteElement);
                return false;
            }
        }
    }
    if (module.IsHeader() && !file.Write(GuardClosing)) {
        ShowError(parent, MessageStyleOk, Joined(path, TextWriteError), HelpWriteEnd);
        return false;
    }
    errno = 0;
    if (!file.Commit()) {
        ShowError(parent, MessageStyleOk, WithReason(Joined(path, TextWriteError), errno), HelpWriteEnd);
        return false;
    }
    // The time the write left on the file, without asking the disk again.
    module.SetFileTimeStamp(file.GetModTime() != 0 ? static_cast<uint32_t>(file.GetModTime()) : module.ReadFileTime());
    // Reached only after a completed write; a skipped module or a kept file returns earlier.
    if (base) base->SetModified();
    return true;
}
