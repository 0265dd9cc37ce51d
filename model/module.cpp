/*
 * Represents one source or header file of the model: its name, its path on disk and the ordered
 * elements that make up its contents. A module enters itself in the object base's list and hashes
 * and its destructor takes it out again, so later changes of name or file name must go through
 * Rename and AssignFileName to keep the hashes in step. Loading takes two steps, first the module
 * record and then the element list, whose records find classes, slots, instances and other modules
 * by name. Paths, include names and emptiness are worked out anew on each call from the current
 * settings and elements.
 */
#include "model/module.h"

#include <cstring>
#include <string>
#include <new>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "cpptext/text_utils.h"
#include "foundation/file_primitives.h"
#include "foundation/file_utils.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/element_ref.h"
#include "model/file_version.h"
#include "model/find_session.h"
#include "model/model_class.h"
#include "model/module_dialogs.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "platform/tools/direntry.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

int AppPathStyle() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetPathStyle() : PathStyleDefault;
}

// The directory a relative path counts from: the object base's directory.
String AbsolutePath(const String& path, const ObjectBase* base) {
    DirEntry entry(path);
    // With the object base in /work/p, "src/a.cpp" becomes /work/p/src/a.cpp. An empty path, an
    // absolute one, or one without a known object base directory goes to GetFull as it stands.
    if (!entry.GetText().IsEmpty() && entry.GetText().GetChar(0) != '/' && base && !base->GetDirectory().IsEmpty())
        entry = DirEntry(base->GetDirectory().AsString()) + entry;
    return entry.GetFull();
}

// The folders the model names included files from, in order: the header
// path's, the source path's, the object base's folder.
std::vector<String> SearchFolders(const ObjectBase* base) {
    std::vector<String> folders;
    if (!base) return folders;
    for (const StringI* list : {&base->GetHeaderPath(), &base->GetSourcePath()}) {
        String text = list->AsString();
        uint16_t count = text.IsEmpty() ? 0 : text.GetTokenCount(';');
        for (uint16_t i = 0; i < count; ++i) {
            String entry = text.GetToken(i, ';');
            // Empty entries are dropped: "inc;;src" gives the two folders inc and src, in that
            // order.
            if (!entry.IsEmpty()) folders.push_back(entry);
        }
    }
    // Comes last, so that a folder named in the header or source path wins over it in both
    // GetIncludeName and ModuleIncludedAs.
    if (!base->GetDirectory().IsEmpty()) folders.push_back(base->GetDirectory().AsString());
    return folders;
}

// The first entry of a ';'-separated directory list as an absolute directory
// with a trailing separator; "" when the list is empty or the entry invalid.
String FirstDirectory(const StringI& list, const ObjectBase* base) {
    if (list.IsEmpty()) return String();
    String first = list.AsString().GetToken(0, ';');
    DirEntry entry(first);
    // Only the first entry counts: ";src" gives "" and does not fall back to src.
    if (first.IsEmpty() || !entry.IsValid()) return String();
    return AbsolutePath(first, base) + "/";
}

// Counts by dividing: 120 goes to 12 and then 1, which makes 3 digits, and 0 to 9 give 1. Meant
// for n of 0 or more.
int DecimalDigits(int n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// The first two significant tokens of a preprocessor statement.
void StatementTokens(const StringI& statement, StringI& first, StringI& second) {
    CppScanner scanner(statement);
    // Cleared first, because the scan may end before it fills either one. Statements are held
    // without their '#', so 'ifndef X' gives "ifndef" and "X".
    first = "";
    second = "";
    if (scanner.ScanSignificantToken(first) == TokEnd) return;
    scanner.ScanSignificantToken(second);
}

// Whether the statement holds more than two tokens ('define X 0').
bool HasThirdToken(const StringI& statement) {
    CppScanner scanner(statement);
    StringI token;
    // The third scan decides: it meets the end for 'define X', but finds the 0 in 'define X 0'.
    for (int i = 0; i < 3; ++i)
        if (scanner.ScanSignificantToken(token) == TokEnd) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

Module::Module(ObjectBase* base, const StringI& name) : name_(name), objectBase_(base) { Construct(name); }

// The name stays out of the hashes until Load has read it and enters it through Rename and
// AssignFileName. The module is already in the object base's list meanwhile.
Module::Module(ObjectBase* base, ToBeLoaded) : objectBase_(base) { Construct(name_, false); }

Module::Module(ObjectBase* base) : name_(DefaultModuleName), objectBase_(base), default_(true) {
    Construct(name_);
}

Module::Module(const Module& pattern, const StringI& name)
    : ElementStamp(), name_(name), objectBase_(pattern.objectBase_) {
    // Only the object base and the elements come from the pattern. The comment starts as the
    // object base's default, as for any new module, and the file name is made from the new name
    // below.
    Construct(name);
    if (objectBase_) objectBase_->SetModified();
    // The walk runs over a copy of the list, so that clones entering or leaving a module cannot
    // disturb it. An element that yields no clone is left out.
    IndexedRefList copy;
    copy.AppendRefs(pattern.elements_);
    for (ModuleElement* element : copy.Items<ModuleElement>()) {
        if (ModuleElement* clone = element->Clone()) clone->SetModule(this);
    }
    default_ = false;
    AssignFileName(MakeDefaultFileName());
}

void Module::Construct(const StringI& name, bool enterNames) {
    // Without an object base the module stands alone, with no default comment, no hash entry and
    // no place in a list.
    if (!objectBase_) return;
    comment_ = objectBase_->GetDefaultModuleComment();
    if (enterNames) {
        objectBase_->GetModuleHash().Enter(this, name.GetStr());
        // No constructor has set a file name at this point; AssignFileName enters the real one
        // later.
        objectBase_->GetModuleFileHash().Enter(this, fileName_.AsString().Upper().GetStr());
    }
    objectBase_->AddModule(this);
}

Module::~Module() {
    bool destroying = objectBase_ && objectBase_->IsBeingDestroyed();
    if (objectBase_) {
        objectBase_->ForgetModule(this);
        objectBase_->GetModuleHash().Remove(this);
        objectBase_->GetModuleFileHash().Remove(this);
    }
    DeleteDialog(editDialog_);
    DeleteDialog(commentDialog_);
    // Include elements naming this module; each leaves the list as it goes.
    while (includers_.First()) {
        Object* includer = includers_.Current();
        delete includer;
        // Only the address is compared, as the object is gone. An includer still at the head is
        // taken out by hand, or the loop would delete it a second time.
        if (includers_.First() && includers_.Current() == includer) includers_.RemoveCurrent();
    }
    // From here on a walk over the module list no longer meets this module, whose elements are
    // about to go.
    if (objectBase_) objectBase_->RemoveModule(this);
    while (elements_.First()) {
        auto* element = static_cast<ModuleElement*>(elements_.Current());
        int kind = element->GetKind();
        bool plain = kind == ElementUserEntry || kind == ElementComment || kind == ElementMetaCommand ||
                     kind == ElementPreprocessor || kind == ElementIncludeModule;
        // While the whole object base goes, the model items are deleted with
        // their own lists; their elements only leave this module.
        if (plain || !destroying) element->Delete();
        else element->SetModule(nullptr);
        // An element that did not unlink itself is taken off here; otherwise the loop would meet
        // it again and not end.
        if (elements_.First() && elements_.Current() == element) elements_.RemoveCurrent();
    }
    if (objectBase_ && !destroying) {
        objectBase_->RefreshModuleInDialog(this, true);
        objectBase_->NotifyModuleChanged(this, true);
    }
}

void Module::DeleteDialog(ObjectBaseWindow*& dialog) {
    // The member is cleared before the window is discarded, so that anything run by the discard
    // finds no dialog here.
    ObjectBaseWindow* d = dialog;
    dialog = nullptr;
    DiscardWindow(d);
}

// ---------------------------------------------------------------------------
// Names, comment, flags

void Module::Rename(const char* name) { Rename(StringI(name ? name : "")); }

// The entry under the old name leaves the hash before name_ changes, and the new one enters
// afterwards. Whether the name is free is not asked here; Load and FindText check that before they
// call.
void Module::Rename(StringI&& name) {
    if (objectBase_) objectBase_->GetModuleHash().Remove(this);
    name_ = std::move(name);
    if (objectBase_) {
        objectBase_->GetModuleHash().Enter(this, name_.GetStr());
        objectBase_->NotifyModuleChanged(this, false);
    }
}

// The comparison is exact, case included. A null newName gives the module an empty name.
bool Module::RenameIfNamed(const char* oldName, const char* newName) {
    if (!oldName || std::strcmp(name_.GetStr(), oldName) != 0) return false;
    Rename(newName);
    return true;
}

// The default module gets its own suffix alone; for others the suffixes add up, as in "util
// (header) (empty)". IsEmpty may walk the slots of every class, so this is not a cheap call for
// long lists.
StringI Module::GetDisplayName() const {
    StringI text(name_);
    if (default_) {
        text += " (default module)";
        return text;
    }
    if (header_) text += " (header)";
    if (IsLibrary()) text += " (lib)";
    if (IsEmpty()) text += " (empty)";
    return text;
}

StringI& Module::GetComment() {
    // This is the object base's own text, not a copy. A write through the reference, as in
    // SetComment or FindText, therefore changes the comment that modules constructed later start
    // with.
    if (default_ && objectBase_) return objectBase_->GetDefaultModuleComment();
    return comment_;
}

void Module::SetComment(const char* text) { GetComment() = text ? text : ""; }

// ---------------------------------------------------------------------------
// File names

void Module::SetFileName(const char* name) {
    AssignFileName(StringI(name ? name : ""));
    // Read after the name is assigned, since ReadFileTime builds its path from fileName_.
    // AssignFileName alone leaves the stamp as it was.
    fileTimeStamp_ = ReadFileTime();
}

void Module::AssignFileName(const StringI& name) {
    fileName_ = name;
    if (!objectBase_) return;
    NoteModuleFileNameChange(this);
    // The file name hash holds the names in capitals (as String::Upper);
    // a usual name is put together on the stack.
    const char* text = fileName_.GetStr();
    const size_t length = std::strlen(text);
    char shortKey[256];
    std::string longKey;
    char* key = shortKey;
    // 255 characters still fit with their terminator; from 256 on the string takes over. Its
    // buffer has room for length + 1 characters, so the terminator written below stays inside it.
    if (length >= sizeof shortKey) {
        longKey.resize(length);
        key = longKey.data();
    }
    for (size_t i = 0; i < length; ++i) key[i] = String::UpperChar(text[i]);
    key[length] = '\0';
    objectBase_->GetModuleFileHash().Enter(this, key);
}

// Puts together directory, stem and extension and counts n up until no other module has the
// result: util.cpp, then util1.cpp, then util2.cpp.
StringI Module::MakeDefaultFileName(const StringI& moduleName, bool header) const {
    String base = moduleName.AsString();
    // The stem ends at the first dot or blank, so "util.v2" and "util header" both start from
    // "util".
    uint16_t cut = base.Search('.');
    if (cut != String::NotFound) base = base.Copy(0, cut);
    cut = base.Search(' ');
    if (cut != String::NotFound) base = base.Copy(0, cut);
    String directory = FirstDirectory(header ? (objectBase_ ? objectBase_->GetHeaderPath() : StringI())
                                             : (objectBase_ ? objectBase_->GetSourcePath() : StringI()),
                                      objectBase_);
    const char* extension = "";
    if (objectBase_) extension = header ? objectBase_->GetHeaderExtension() : objectBase_->GetSourceExtension();
    for (int n = 0;; ++n) {
        String name = base;
        if (AppPathStyle() == PathStyleShortNames) {
            // Stem and number together keep to eight characters: "longmodulename" gives longmodu
            // for n = 0, longmod1 for n = 1 and longmo10 for n = 10.
            int keep = 8 - (n == 0 ? 0 : DecimalDigits(n));
            if (name.Len() > keep) name = name.Copy(0, static_cast<uint16_t>(keep));
        }
        name.ToLower();
        if (n > 0) name += String(static_cast<long>(n));
        String result = directory + name + "." + extension;
        // The hash holds capitals, so the candidate is asked for in capitals too. HasOther leaves
        // this module out, so it may get the name it already has.
        const bool taken = objectBase_ && objectBase_->GetModuleFileHash().HasOther(result.Upper().GetStr(), this);
        // At 99999 the name is handed out even if it is taken, which makes the loop end.
        if (!taken || n >= 99999) return StringI(result);
    }
}

StringI Module::GetFullPath(bool poet) const {
    // A missing file name is replaced for this call only; nothing is stored in the module.
    String name = fileName_.IsEmpty() ? MakeDefaultFileName().AsString() : fileName_.AsString();
    String full = AbsolutePath(name, objectBase_);
    // The argument forces the .hcd form whatever the module holds; otherwise the persistent
    // classes decide. /p/a.h then becomes /p/a.hcd.
    if (poet || HasPersistentClasses()) {
        DirEntry entry(full);
        entry.ChangeExtension("hcd");
        full = entry.GetFull();
    }
    return StringI(full);
}

String Module::IncludedPath(const Module* includer) const {
    String path = GetFullPath(false).AsString();
    // An includer without persistent classes gets the .hxx name of a module that has them,
    // /p/a.hxx in place of /p/a.hcd. Between two modules with persistent classes, or with no
    // includer, the .hcd path stays.
    if (includer && !includer->HasPersistentClasses() && HasPersistentClasses()) {
        DirEntry entry(path);
        entry.ChangeExtension("hxx");
        path = entry.GetFull();
    }
    return path;
}

StringI Module::GetIncludeName(const Module* includer, const std::string& written, bool library) const {
    // Three names are tried in turn: the spelling already written if it still leads to this file,
    // the name along the search folders, and for a quoted include the path from the includer's
    // folder. The path is put in lower case once, as the comparisons ignore case.
    const std::string path = IncludedPath(includer).Lower().Std();
    const String folder =
        includer ? DirEntry(includer->GetFullPath(false).AsString()).GetPath().GetFull() : String();
    if (!written.empty() && written.back() != '/') {
        String named;
        if (written[0] == '/') named = String(written.c_str());
        else if (!library && includer) named = folder + "/" + written.c_str();
        if (!named.IsEmpty() && DirEntry(named).GetFull().Lower().Std() == path) return StringI(written.c_str());
        // Found along a directory of the include path: its own components only.
        const std::string tail = "/" + String(written.c_str()).Lower().Std();
        const bool plain = written[0] != '/' && tail.find("/./") == std::string::npos &&
                           tail.find("/../") == std::string::npos && tail.find("//") == std::string::npos;
        if (plain && path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            return StringI(written.c_str());
    }
    StringI name = GetIncludeName(includer);
    // A file under none of the search directories, in or below the
    // includer's folder: a quoted include names it from there, not by a path
    // of this machine.
    if (!library && includer && name.GetStr()[0] == '/' && !folder.IsEmpty()) {
        std::string prefix = folder.Lower().Std();
        // With the slash, an includer's folder /p/src does not take in /p/src2/a.h.
        if (prefix.back() != '/') prefix += '/';
        const std::string full = name.GetStr();
        if (full.size() > prefix.size() && String(full.c_str()).Lower().Std().compare(0, prefix.size(), prefix) == 0)
            return StringI(full.substr(prefix.size()).c_str());
    }
    return name;
}

// The first search folder that holds the file wins, not the deepest: with /p listed before /p/inc,
// /p/inc/a.h is named inc/a.h. If no folder holds it, the full path comes back, which the longer
// form of this method recognizes by its leading '/'.
StringI Module::GetIncludeName(const Module* includer) const {
    String path = IncludedPath(includer);
    int style = AppPathStyle();
    // File and folders must be put in the same path style, or no folder would fit as a prefix.
    path = DirEntry(path).GetFull(style);
    const std::vector<String> candidates = SearchFolders(objectBase_);
    // Compared without regard to case; the result keeps the file's case.
    String lowerPath = path.Lower();
    for (const String& candidate : candidates) {
        String dir = DirEntry(AbsolutePath(candidate, objectBase_)).GetFull(style);
        // The closing '/' ends the comparison at a folder boundary; without it /p/inc would also
        // fit /p/inc2/a.h and leave "2/a.h".
        if (dir.IsEmpty() || dir.GetChar(dir.Len() - 1) != '/') dir += '/';
        String lowerDir = dir.Lower();
        if (lowerPath.Len() > lowerDir.Len() && lowerPath.View().substr(0, lowerDir.Len()) == lowerDir.View())
            return StringI(path.Copy(lowerDir.Len()));
    }
    return StringI(path);
}

// Looks for the file in the order an include is resolved: an absolute name stands alone, a quoted
// one is tried in the includer's folder first, and then the search folders follow. A name in angle
// brackets skips the includer's folder.
Module* ModuleIncludedAs(ObjectBase& base, const Module* includer, const std::string& name, bool library) {
    if (name.empty() || name.back() == '/') return nullptr;
    std::vector<String> places;
    if (name[0] == '/') {
        places.push_back(String(name.c_str()));
    } else {
        if (!library && includer) {
            const String folder = DirEntry(includer->GetFullPath(false).AsString()).GetPath().GetFull();
            places.push_back(folder + "/" + name.c_str());
        }
        for (const String& folder : SearchFolders(&base))
            places.push_back(AbsolutePath(folder, &base) + "/" + name.c_str());
    }
    for (const String& place : places) {
        const DirEntry entry{place};
        const String full = entry.GetFull();
        // The modules are compared before the disk is asked, so a module whose file has not been
        // written yet is found too.
        for (Module* module : base.GetModuleList().Items<Module>())
            if (module->GetFullPath(false).AsString().EqualsIgnoreCase(full)) return module;
        // A file that exists here without a module ends the search. The include means that file,
        // so a module in a later folder must not be taken for it.
        if (entry.Exists()) return nullptr;
    }
    return nullptr;
}

Module* ClassBodyIncludedModule(const Slot& slot) {
    // An include slot holds its module directly; a preprocessor slot has only text, which is taken
    // apart below and resolved through ModuleIncludedAs.
    if (slot.GetKind() == SlotInclude) return slot.GetIncludeModule();
    if (slot.GetKind() != SlotPreprocessor) return nullptr;
    // 'include "name"' or 'include <name>', nothing after it.
    const std::string statement = slot.GetPreprocessorStatement().GetStr();
    const std::string keyword = "include";
    const size_t begin = statement.find_first_not_of(" \t");
    if (begin == std::string::npos || statement.compare(begin, keyword.size(), keyword) != 0) return nullptr;
    // No blank is needed after the word: 'include<a.h>' passes, while 'include_next <a.h>' fails
    // in the next test because '_' opens no file name.
    const size_t at = statement.find_first_not_of(" \t", begin + keyword.size());
    if (at == std::string::npos || (statement[at] != '"' && statement[at] != '<')) return nullptr;
    const bool library = statement[at] == '<';
    // The closing mark must belong to the opening one, so a '>' inside a quoted name does not end
    // it.
    const size_t end = statement.find(library ? '>' : '"', at + 1);
    if (end == std::string::npos || statement.find_first_not_of(" \t\r\n", end + 1) != std::string::npos)
        return nullptr;
    ModelClass* owner = slot.GetOwnerClass();
    ObjectBase* base = slot.GetObjectBase();
    if (!owner || !base) return nullptr;
    // For 'include "a.h"' at is 8 and end is 12, so three characters from index 9 give a.h. The
    // class's header module serves as the includer, so a quoted name is sought from its folder
    // first.
    return ModuleIncludedAs(*base, owner->GetHeaderModule(true), statement.substr(at + 1, end - at - 1), library);
}

uint32_t Module::ReadFileTime() const { return GetFileModTime(GetFullPath(false).AsString()); }

StringI Module::GetIncludeBlockerName(const StringI& fileName) const {
    // A blocker that was set or recognized wins over one made from the file name.
    if (!includeBlocker_.IsEmpty()) return includeBlocker_;
    String name = DirEntry(fileName.AsString()).GetName();
    name.ToUpper();
    for (uint16_t i = 0; i < name.Len(); ++i) {
        char c = name.GetChar(i);
        // Only characters that a macro name may hold are kept: MY-FILE.H ends up as INC_MY_FILE_H.
        // The prefix also keeps a name that begins with a digit valid.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) name.SetChar(i, '_');
    }
    StringI result("INC_");
    result += name;
    return result;
}

// ---------------------------------------------------------------------------
// Emptiness and equality

bool Module::IsEmpty() const {
    // DeleteEmptyModules removes the modules for which this answers true, so any new way of using
    // a module must be tested here as well.
    if (library_) return false;
    if (default_) return false;
    if (includers_.GetCount() > 0) return false;
    if (elements_.GetCount() > 0) {
        // Having elements does not by itself make a module used: a list equal to the default
        // module's still counts as empty. Without an object base or a default module there is
        // nothing to compare with, and the module counts as used.
        if (!objectBase_) return false;
        Module* pattern = objectBase_->GetDefaultModule();
        if (!pattern || !HasSameElements(*pattern)) return false;
    }
    // A module that a container class or an include slot includes is used.
    if (!objectBase_) return true;
    for (ContainerClass* container : objectBase_->GetContainerClassList().Items<ContainerClass>()) {
        if (container->GetIncludeModule() == this) return false;
    }
    for (ModelClass* cls : objectBase_->GetClassList().Items<ModelClass>()) {
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            if (slot->GetIncludeModule() == this) return false;
        }
    }
    return true;
}

// Order matters: the same elements in another order are not equal. As the counts agree before the
// walk, both lists end together.
bool Module::HasSameElements(const Module& other) const {
    if (elements_.GetCount() != other.elements_.GetCount()) return false;
    auto mine = elements_.Items<ModuleElement>();
    auto theirs = other.elements_.Items<ModuleElement>();
    for (auto a = mine.begin(), b = theirs.begin(); a != mine.end() && b != theirs.end(); ++a, ++b)
        if (!(*a)->IsEqual(*b)) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Change notification and dialogs

void Module::MarkChanged(bool notify) {
    // While LoadElements runs, the stamp and the object base's change note stay as they are, since
    // filling the list from the file is no edit.
    if (!loadingElements_) {
        Touch();
        if (objectBase_) objectBase_->NoteChange();
    }
    if (!notify || !objectBase_ || objectBase_->IsBeingDestroyed()) return;
    objectBase_->RefreshModuleInDialog(this, false);
    objectBase_->NotifyModuleChanged(this, false);
    objectBase_->SetModified();
}

void Module::ElementChanged(ModuleElement* element, bool removed) {
    // Called without notice because the lines below report this one element; a full notice would
    // refresh the whole module.
    MarkChanged(false);
    if (editDialog_) editDialog_->UpdateModuleElement(this, element, removed);
    if (objectBase_) objectBase_->NotifyElementChanged(this, element, removed);
}

void Module::ShowEditDialog(Window* parent) {
    // The window is made on the first call and then kept, so later calls bring the same one to the
    // front. Without a factory, or when it makes no window, nothing opens.
    if (!editDialog_) {
        if (ModuleDialogFactory* factory = GetModuleDialogFactory())
            editDialog_ = factory->CreateModuleEditDialog(parent, this);
    }
    if (!editDialog_) return;
    editDialog_->Show();
    editDialog_->ToTop();
    editDialog_->GrabFocus();
}

void Module::ShowCommentDialog(Window* parent) {
    if (!commentDialog_) {
        if (ModuleDialogFactory* factory = GetModuleDialogFactory())
            commentDialog_ = factory->CreateModuleCommentDialog(parent, this);
    }
    if (!commentDialog_) return;
    commentDialog_->Show();
    commentDialog_->ToTop();
}

int Module::OrderElements(Window* parent) {
    ModuleDialogFactory* factory = GetModuleDialogFactory();
    if (!factory) return 0;
    auto name = [](Object* o) { return static_cast<ModuleElement*>(o)->GetListText(); };
    auto compare = [](Object* a, Object* b) {
        // Compares byte by byte, so list texts beginning with a capital sort before those
        // beginning with a small letter.
        return std::strcmp(static_cast<ModuleElement*>(a)->GetListText().GetStr(),
                           static_cast<ModuleElement*>(b)->GetListText().GetStr());
    };
    return factory->RunOrderItemsDialog(parent, elements_, name, compare);
}

// ---------------------------------------------------------------------------
// Import support

void Module::ReleaseElements() {
    // A copy is walked, since Delete and SetModule(nullptr) take elements out of elements_ on the
    // way.
    IndexedRefList all;
    all.AppendRefs(elements_);
    for (ModuleElement* element : all.Items<ModuleElement>()) {
        switch (element->GetKind()) {
            case ElementUserEntry:
            case ElementComment:
            case ElementMetaCommand:
            case ElementPreprocessor:
            case ElementIncludeModule:
                element->Delete();
                break;
            default:
                // Elements of classes, slots, instances and datatypes belong to those items. They
                // live on without a module and can be moved into one again, as
                // AttachModelElementByName does.
                element->SetModule(nullptr);
                break;
        }
    }
}

// The first "#ifndef X" directly followed by "#define X" (X the include
// blocker where one is set): its index in the list, or the list's size.
static size_t GuardOpening(const std::vector<ModuleElement*>& list, const StringI& blocker, StringI& macro) {
    auto statement = [](ModuleElement* e) -> const StringI* {
        return e->GetKind() == ElementPreprocessor ? &static_cast<PreprocessorElement*>(e)->GetStatement() : nullptr;
    };
    // Stops one short of the end, as each candidate needs a successor. Written as i + 1 < size(),
    // the test also holds for an empty list, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const StringI* text = statement(list[i]);
        if (!text) continue;
        StringI first, second;
        StatementTokens(*text, first, second);
        if (std::strcmp(first.GetStr(), "ifndef") != 0) continue;
        // With a blocker set, an '#ifndef' of another macro is passed over and the search goes on.
        if (!blocker.IsEmpty() && !(second == blocker)) continue;
        const StringI* next = statement(list[i + 1]);
        if (!next) continue;
        StringI defineWord, defined;
        StatementTokens(*next, defineWord, defined);
        // A define with a value, such as 'define X 0', gives a setting its default and is no
        // guard. The macro is set only on a full match, so it keeps its former value when nothing
        // is found.
        if (std::strcmp(defineWord.GetStr(), "define") == 0 && defined == second && !HasThirdToken(*next)) {
            macro = second;
            return i;
        }
    }
    return list.size();
}

StringI Module::GetOpeningGuard() {
    std::vector<ModuleElement*> list;
    for (ModuleElement* element : elements_.Items<ModuleElement>()) list.push_back(element);
    // Stays "" when no guard is found. Unlike RecognizeIncludeGuard, this neither changes the
    // module nor asks whether the guard encloses the whole file.
    StringI macro;
    GuardOpening(list, includeBlocker_, macro);
    return macro;
}

void Module::RecognizeIncludeGuard() {
    // Stays false on every early return below. All conditions are tested before the first element
    // is deleted, so a module whose guard does not qualify keeps its elements and its blocker.
    header_ = false;
    std::vector<ModuleElement*> list;
    for (ModuleElement* element : elements_.Items<ModuleElement>()) list.push_back(element);
    auto statement = [](ModuleElement* e) -> const StringI* {
        return e->GetKind() == ElementPreprocessor ? &static_cast<PreprocessorElement*>(e)->GetStatement() : nullptr;
    };
    StringI macro;
    const size_t open = GuardOpening(list, includeBlocker_, macro);
    if (open == list.size()) return;
    // A guard opens the file: before its '#ifndef' come only comments (what
    // stands before it, an include say, is read each time the file is).
    for (size_t i = 0; i < open; ++i)
        if (list[i]->GetKind() != ElementComment && list[i]->GetKind() != ElementMetaCommand) return;
    int depth = 0;
    size_t close = list.size();
    // Starts behind the '#ifndef' and its '#define'. If an 'ifdef Y' follows, depth rises to 1,
    // its 'endif' brings it back to 0, and the next 'endif' is the one that closes the guard.
    // 'else' and 'elif' leave depth alone.
    for (size_t i = open + 2; i < list.size(); ++i) {
        const StringI* text = statement(list[i]);
        if (!text) continue;
        StringI first, second;
        StatementTokens(*text, first, second);
        const char* word = first.GetStr();
        if (std::strcmp(word, "endif") == 0) {
            if (depth == 0) {
                close = i;
                break;
            }
            --depth;
        } else if (std::strcmp(word, "if") == 0 || std::strcmp(word, "ifdef") == 0 ||
                   std::strcmp(word, "ifndef") == 0) {
            ++depth;
        }
    }
    if (close == list.size()) return;
    // A guard closes the file: after its '#endif' come only comments.
    for (size_t i = close + 1; i < list.size(); ++i)
        if (list[i]->GetKind() != ElementComment) return;
    // The three statements go because header_ and includeBlocker_ carry their meaning from here
    // on. The vector is a copy of the list, so its indexes stay right while elements_ shrinks.
    list[close]->Delete();
    list[open + 1]->Delete();
    list[open]->Delete();
    includeBlocker_ = macro;
    header_ = true;
}

// ---------------------------------------------------------------------------
// Find and replace, rename propagation

bool Module::FindText(FindSession& found) {
    StringI prefix = LoadResText(2060);
    prefix += name_;
    prefix += ": ";
    bool allowed = MayModify();
    bool changed = false;
    auto label = [&](long text) {
        StringI l(prefix);
        l += LoadResText(text);
        return l.AsString();
    };
    // The search works on a copy, and a new name is put in through Rename, so that the hash
    // follows the change.
    StringI name(name_);
    // A replacement may not give the module an empty or a taken name.
    FindSession::NameCheck nameFree = [this](const StringI& candidate) -> FindSession::NameRefusal {
        constexpr uint32_t help = 3074;
        if (candidate.IsEmpty()) return {11005, help};
        if (FindSession::HoldsLineBreak(candidate)) return {FindSession::TextNameLineBreak, help};
        // Keeping the present name is allowed; without that test FindModule would find this very
        // module and refuse it.
        if (candidate == name_ || !objectBase_ || !objectBase_->FindModule(candidate.GetStr())) return {};
        return {1225, help};
    };
    if (found.SearchName(name, label(2056), allowed, nameFree)) {
        Rename(name.GetStr());
        changed = true;
    }
    StringI fileName(fileName_);
    if (found.SearchText(fileName, label(2061), allowed)) changed = true;
    // The texts themselves are compared, so the hash entry is renewed only when the file name
    // really changed.
    if (!(fileName == fileName_)) AssignFileName(fileName);
    // Blocker and comment are in no hash, so the search may change them in place. For the default
    // module, the comment is the one held by the object base.
    if (found.SearchText(includeBlocker_, label(2062), allowed)) changed = true;
    if (found.SearchText(GetComment(), label(930), allowed)) changed = true;
    if (changed) MarkChanged(false);
    IndexedRefList all;
    all.AppendRefs(elements_);
    for (ModuleElement* element : all.Items<ModuleElement>()) {
        // The search in an earlier element may have taken this one off the module. The copied list
        // would still hold its address, so membership is tested before the element is used.
        if (!elements_.Contains(element)) continue;
        if (!element->FindText(found)) break;
    }
    if (found.IsStopped()) {
        // When only finding, the hit is shown by opening the module's edit dialog.
        if (found.IsFindOnly()) ShowEditDialog(found.GetParent());
        return false;
    }
    return true;
}

void Module::ReplaceText(const char* find, const char* replacement, bool wholeWords, bool /*option*/) {
    // Works on the module's own comment_, which for the default module is not the shared text that
    // GetComment gives. Name, file name and blocker are left alone.
    bool changed = ReplaceInString(comment_, find, replacement, wholeWords);
    for (ModuleElement* element : elements_.Items<ModuleElement>()) {
        switch (element->GetKind()) {
            case ElementUserEntry: {
                auto* e = static_cast<UserEntryElement*>(element);
                // The text is changed in a copy and put back on a hit only, so the setter does not
                // run for elements without one.
                StringI text(e->GetText());
                if (ReplaceInString(text, find, replacement, wholeWords)) {
                    e->SetText(text.GetStr());
                    changed = true;
                }
                break;
            }
            case ElementComment: {
                auto* e = static_cast<CommentElement*>(element);
                StringI text(e->GetText());
                if (ReplaceInString(text, find, replacement, wholeWords)) {
                    e->SetText(text.GetStr());
                    changed = true;
                }
                break;
            }
            case ElementPreprocessor: {
                auto* e = static_cast<PreprocessorElement*>(element);
                StringI text(e->GetStatement());
                if (ReplaceInString(text, find, replacement, wholeWords)) {
                    e->SetStatement(text.GetStr());
                    changed = true;
                }
                break;
            }
            default:
                break;
        }
    }
    // One notice after the whole pass stands for all the replacements made in it.
    if (changed) MarkChanged(true);
}

// ---------------------------------------------------------------------------
// The module record

void Module::Store(FILE* file) const {
    // The record holds bare values without field names, so Load must read the same fields in the
    // same order and width.
    StoreStringI(file, name_);
    StoreStringI(file, comment_);
    StoreStringI(file, fileName_);
    StoreBool(file, library_);
    StoreBool(file, header_);
    StoreStringI(file, includeBlocker_);
    StoreLong(file, fileTimeStamp_);
    StoreBool(file, default_);
}

void Module::Load(FILE* file, const FileFormat& format) {
    if (format.version < 36) {
        LoadOldRecord(file);
        return;
    }
    StringI name;
    LoadStringI(file, name);
    // Modules are looked up by name, so a name another module already has gets its suffix raised
    // until it is free. HasOther does not count this module's own entry.
    auto taken = [this](const StringI& candidate) {
        return objectBase_ && objectBase_->GetModuleHash().HasOther(candidate.GetStr(), this);
    };
    while (taken(name)) IncrementNameSuffix(name);
    Rename(std::move(name));
    LoadStringI(file, comment_);
    StringI fileName;
    LoadStringI(file, fileName);
    // AssignFileName is used instead of SetFileName because the time stamp comes from the record
    // below, not from the disk.
    AssignFileName(fileName);
    LoadBool(file, library_);
    LoadBool(file, header_);
    LoadStringI(file, includeBlocker_);
    uint32_t time = 0;
    LoadLong(file, time);
    fileTimeStamp_ = time;
    LoadBool(file, default_);
}

void Module::LoadOldRecord(FILE* file) {
    // One old record describes a header and its source together and becomes two modules: for
    // "util", this one is named "util header" and a second one "util source".
    StringI base, headerComment, sourceComment, headerFile, sourceFile, ignored;
    LoadStringI(file, base);
    LoadStringI(file, headerComment);
    LoadStringI(file, sourceComment);
    LoadStringI(file, headerFile);
    LoadStringI(file, sourceFile);
    // These two texts are not used, but they must be read to reach the fields behind them.
    LoadStringI(file, ignored);
    LoadStringI(file, ignored);
    bool library = false;
    LoadBool(file, library);
    ElementStamp::Read(file);

    StringI headerName(base);
    headerName += " header";
    Rename(headerName.GetStr());
    comment_ = headerComment;
    AssignFileName(headerFile);
    library_ = library;
    header_ = true;
    includeBlocker_ = "";
    fileTimeStamp_ = 0;
    default_ = false;

    if (!objectBase_) return;
    StringI sourceName(base);
    sourceName += " source";
    // A module that already has the source's name is taken over and filled from the record, so no
    // second one of that name is made.
    Module* source = objectBase_->FindModule(sourceName.GetStr());
    if (source == this) source = nullptr;
    // The new module enters the object base's list in Construct, which is why no pointer to it
    // needs to be kept here.
    if (!source) source = new (std::nothrow) Module(objectBase_, sourceName);
    if (!source) return;
    source->comment_ = sourceComment;
    source->AssignFileName(sourceFile);
    source->library_ = library;
    source->header_ = false;
    source->includeBlocker_ = "";
    source->fileTimeStamp_ = 0;
    source->default_ = false;
    // Both modules come from one record, so the source gets the same stamp as the header.
    static_cast<ElementStamp&>(*source) = static_cast<const ElementStamp&>(*this);
}

// ---------------------------------------------------------------------------
// The element list record

bool Module::StoreElements(FILE* file) const {
    // The count is stored as a signed short: 32768 would come back negative, and ReadElementList
    // refuses that. The test stands before the first write, so a refusal leaves the file
    // untouched.
    if (elements_.GetCount() > 32767) return false;
    StoreShort(file, static_cast<uint32_t>(elements_.GetCount()));
    for (ModuleElement* element : elements_.Items<ModuleElement>()) {
        // The kind goes ahead of the fields, as the reader chooses by it which fields to expect.
        StoreShort(file, static_cast<uint32_t>(element->GetKind()));
        element->WriteRecord(file);
    }
    ElementStamp::Write(file);
    return true;
}

namespace {

// One record of an element list as the file holds it: the kind, and the
// fields the kind stores (a text and a flag, or a number).
struct ElementRecord {
    int32_t kind = -1;
    StringI text;
    bool flag = false;
    int32_t number = 0;
};

// Reads an element list of the given format, handing each record to `take`
// (before format version 36 each record is a class name, kind 2) and its
// stamp to `stamp`; false when it cannot be read in step.
template <class Take> bool ReadElementList(FILE* file, const FileFormat& format, ElementStamp& stamp, Take take) {
    const int32_t version = format.version;
    // These versions have no element list, so nothing is read and that counts as success.
    if (version < 27) return true;
    if (IsAtDataEnd(file)) return false;
    int32_t count = 0;
    LoadShort(file, count);
    if (count < 0) return false;
    ElementRecord record;
    if (version < 36) {
        for (int32_t i = 0; i < count; ++i) {
            if (IsAtDataEnd(file)) return false;
            record.kind = ElementClassDeclaration;
            LoadStringI(file, record.text);
            take(record);
        }
        // No stamp follows the list in these versions, so the caller's stamp is left unchanged.
        return true;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Asked before each record, so that a count larger than the data ends here and not in
        // reads past the end.
        if (IsAtDataEnd(file)) return false;
        // A fresh record, its text keeping the block of the one before.
        record.kind = -1;
        if (!record.text.IsEmpty()) record.text = "";
        record.flag = false;
        record.number = 0;
        LoadShort(file, record.kind);
        switch (record.kind) {
            case ElementUserEntry:
                LoadStringI(file, record.text);
                // Before version 42 the flag was not stored; such entries count as flagged.
                record.flag = true;
                if (version >= 42) LoadBool(file, record.flag);
                break;
            case ElementComment:
            case ElementIncludeModule:
                LoadStringI(file, record.text);
                LoadBool(file, record.flag);
                break;
            case ElementClassDeclaration:
            case ElementInstanceDeclaration:
            case ElementInstanceDefinition:
            case ElementDatatype:
            case ElementPreprocessor:
                LoadStringI(file, record.text);
                break;
            case ElementSlotDefinition:
                LoadStringI(file, record.text);
                LoadShort(file, record.number);
                break;
            case ElementMetaCommand:
                LoadShort(file, record.number);
                break;
            default:
                // An unknown kind: what follows cannot be read in step.
                return false;
        }
        // Records are handed on as they are read, so when a later one fails, the earlier ones have
        // already taken effect.
        take(record);
    }
    stamp.Read(file);
    return true;
}

}  // namespace

bool Module::LoadElements(FILE* file, const FileFormat& format) {
    loadingElements_ = true;
    // Clears the flag on every way out, an exception included; if it stayed set, MarkChanged would
    // no longer record edits of this module.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loadingElements_};
    return ReadElementList(file, format, *this, [this](const ElementRecord& record) {
        switch (record.kind) {
            case ElementUserEntry:
                // The element is given its module on construction, so the pointer is needed only
                // to fill in the fields.
                if (auto* e = new (std::nothrow) UserEntryElement(this)) {
                    e->SetText(record.text.GetStr());
                    e->SetMarked(record.flag);
                }
                break;
            case ElementComment:
                if (auto* e = new (std::nothrow) CommentElement(this)) {
                    e->SetText(record.text.GetStr());
                    e->SetLineComment(record.flag);
                }
                break;
            case ElementClassDeclaration:
            case ElementInstanceDeclaration:
            case ElementInstanceDefinition:
            case ElementDatatype:
                // This moves an element that already exists in the object base, so the classes,
                // instances and datatypes must be loaded before the lists.
                if (objectBase_) objectBase_->AttachElementByName(record.kind, record.text.GetStr(), 0, this);
                break;
            case ElementSlotDefinition:
                // Position 0: the slot was no longer in its class.
                if (objectBase_ && record.number >= 1)
                    objectBase_->AttachElementByName(record.kind, record.text.GetStr(), record.number, this);
                break;
            case ElementMetaCommand:
                new (std::nothrow) MetaCommandElement(this, record.number);
                break;
            case ElementPreprocessor:
                if (auto* e = new (std::nothrow) PreprocessorElement(this)) e->SetStatement(record.text.GetStr());
                break;
            case ElementIncludeModule: {
                Module* included = objectBase_ && !record.text.IsEmpty() ? objectBase_->FindModule(record.text.GetStr())
                                                                         : nullptr;
                // An include whose module is not found is still created, with a null target, and
                // so keeps its place and its flag in the list.
                new (std::nothrow) IncludeModuleElement(this, included, record.flag);
                break;
            }
            default:
                break;
        }
    });
}

bool Module::SkipElements(FILE* file, const FileFormat& format) {
    // Reads into a stamp that is thrown away and ignores the records, which leaves the file at the
    // same place as LoadElements would.
    ElementStamp stamp;
    return ReadElementList(file, format, stamp, [](const ElementRecord&) {});
}

// ---------------------------------------------------------------------------
// Empty modules

bool DeleteEmptyModules(Window* parent, ObjectBase* base) {
    if (!base) return true;
    // Collected before anything is deleted, as deletion changes the module list. A module that
    // becomes empty only through these deletions therefore stays.
    std::vector<Module*> empty;
    for (Module* module : base->GetModuleList().Items<Module>()) {
        if (module->IsEmpty()) empty.push_back(module);
    }
    if (empty.empty()) return true;
    // The question leaves other windows usable: a module may go while it is up.
    const std::vector<ElementRef<Module>> kept(empty.begin(), empty.end());
    if (base->AreWarningsEnabled()) {
        QueryMessageBox box(parent, MessageStyleYesNoCancel, LoadResString(1575));
        box.ChangeHelpId(3160);
        int answer = ShowMessageBox(&box);
        // Cancel is the one answer that returns false and so stops the caller; "no" keeps the
        // modules and lets it go on. With warnings turned off, the modules are deleted without a
        // question.
        if (answer == MessageResultCancel) return false;
        if (answer != MessageResultYes) return true;
    }
    for (const ElementRef<Module>& module : kept) delete module.Get();
    return true;
}

bool Module::HasPersistentClasses() const {
    // GetFullPath and IncludedPath take the file extension from this answer, so a class that
    // becomes persistent also changes the path of its module.
    if (!objectBase_ || !objectBase_->HasPoetSupport()) return false;
    // Kept as a function so that the walk over all classes happens only if the module holds the
    // matching meta command.
    auto anyPersistent = [this] {
        for (ModelClass* cls : objectBase_->GetClassList().Items<ModelClass>())
            if (cls->IsPersistent()) return true;
        return false;
    };
    for (ModuleElement* element : elements_.Items<ModuleElement>()) {
        if (element->GetKind() == ElementClassDeclaration) {
            ModelClass* cls = static_cast<ClassDeclarationElement*>(element)->GetClass();
            // A class whose class type is an index counts as persistent too, even when its own
            // setting says otherwise.
            if (cls && (cls->IsPersistent() || (cls->GetClassType() && cls->GetClassType()->GetKind() == ClassTypeIndex)))
                return true;
        } else if (element->GetKind() == ElementMetaCommand &&
                   static_cast<MetaCommandElement*>(element)->GetCommand() == MetaPoetForwards && anyPersistent()) {
            return true;
        }
    }
    return false;
}
