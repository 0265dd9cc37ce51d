// A module: one C++ file of the user's project, a header or a source, made of
// an ordered list of module elements and the settings that name, guard and
// classify the file. The object base keeps every module in its module list and
// its module name hash from construction to destruction.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"
#include "model/element_stamp.h"
#include "platform/tools/string.h"

struct FileFormat;
class FindSession;
class IncludeModuleElement;
class ModuleElement;
class ObjectBase;
class ObjectBaseWindow;
class Slot;
class Window;

class Module : public ElementStamp {
public:
    static constexpr const char* DefaultModuleName = "Default Module";

    // A plain module of the object base: empty lists, the object base's
    // default module comment, entered into the name hash and appended to the
    // module list.
    Module(ObjectBase* base, const StringI& name);
    // A module of the object base about to be read: appended to the module
    // list, entered into the name hashes by Load.
    struct ToBeLoaded {};
    Module(ObjectBase* base, ToBeLoaded);
    // The default module ("Default Module", default flag set).
    explicit Module(ObjectBase* base);
    // A new module of the pattern's object base holding clones of the
    // pattern's elements, with its default file name (time stamp 0).
    Module(const Module& pattern, const StringI& name);
    ~Module() override;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    ObjectBase* GetObjectBase() const { return objectBase_; }
    IndexedRefList& GetElements() { return elements_; }
    const IndexedRefList& GetElements() const { return elements_; }
    // The include elements (of any module) that name this module.
    IndexedRefList& GetIncluders() { return includers_; }

    // Names.
    const StringI& GetName() const { return name_; }
    // Leaves and re-enters the name hash and tells the browser windows; the
    // name is not checked for uniqueness.
    void Rename(const char* name);
    void Rename(StringI&& name);
    bool RenameIfNamed(const char* oldName, const char* newName);
    // "name", and " (default module)" or " (header)", " (lib)", " (empty)".
    StringI GetDisplayName() const;

    // The module comment; the default module's is the object base's default
    // module comment.
    StringI& GetComment();
    void SetComment(const char* text);
    // The comment as the module record holds it.
    const StringI& GetOwnComment() const { return comment_; }

    // The file name as stored (relative names count from the object base's
    // directory; empty: derived by MakeDefaultFileName).
    StringI GetFileName() const { return fileName_; }
    // Stores the name and records the file's current time stamp.
    void SetFileName(const char* name);
    // The derived file name: the name up to the first '.' and blank, lower
    // case (8 characters under path style 1), a running number while another
    // module has that file name, in the first header or source directory.
    StringI MakeDefaultFileName() const { return MakeDefaultFileName(name_, header_); }
    // The same for this module under another name and header flag (the
    // module itself stays as it is).
    StringI MakeDefaultFileName(const StringI& name, bool header) const;
    // Absolute path of the module's file; with poet (or persistent classes
    // under POET support) the extension becomes "hcd".
    StringI GetFullPath(bool poet = false) const;
    // The path written in an #include of this module by the includer.
    StringI GetIncludeName(const Module* includer) const;
    // The same for an #include written with that name (the import's): the
    // written name while it still leads to this module's file, beside the
    // includer's file (quoted) or as the tail of its path; else the above,
    // which a quoted include of a file under none of the search directories
    // but in or below the includer's folder takes from that folder.
    StringI GetIncludeName(const Module* includer, const std::string& written, bool library) const;
    // Whether the module holds classes POET keeps persistent.
    bool HasPersistentClasses() const;

    // File times (seconds since 1970; 0 = unknown or missing).
    uint32_t GetFileTimeStamp() const { return fileTimeStamp_; }
    void SetFileTimeStamp(uint32_t time) { fileTimeStamp_ = time; }
    uint32_t ReadFileTime() const;
    void TakeFileTime() { fileTimeStamp_ = ReadFileTime(); }
    void RecordFileTime() { TakeFileTime(); }

    // Flags.
    bool IsLibrary() const { return default_ || library_; }
    bool GetLibraryFlag() const { return library_; }
    void SetLibrary(bool on) { library_ = on; }
    bool IsHeader() const { return header_; }
    void SetHeader(bool on) { header_ = on; }
    bool IsDefault() const { return default_; }
    void SetDefault(bool on) { default_ = on; }

    // The include guard: the name as set (may be empty) and the effective one
    // (the setting, else "INC_" and the file name's last part in upper case,
    // every character that cannot stand in a macro name made '_').
    const StringI& GetIncludeBlockerSetting() const { return includeBlocker_; }
    void SetIncludeBlockerName(const char* name) { includeBlocker_ = name; }
    StringI GetIncludeBlockerName() const { return GetIncludeBlockerName(fileName_); }
    // The same as if the module had this file name.
    StringI GetIncludeBlockerName(const StringI& fileName) const;

    // Holds only what a new module copies from the default module, and no
    // include element, container class or include slot includes it.
    bool IsEmpty() const;
    bool HasSameElements(const Module& other) const;

    // Change notification.
    void MarkChanged(bool notify);
    void ElementChanged(ModuleElement* element, bool removed);

    // Dialogs (made through the module dialog factory, kept, shown).
    void ShowEditDialog(Window* parent);
    void ShowCommentDialog(Window* parent);
    ObjectBaseWindow* GetEditDialog() const { return editDialog_; }
    ObjectBaseWindow* GetCommentDialog() const { return commentDialog_; }
    void ForgetEditDialog() { editDialog_ = nullptr; }
    void ForgetCommentDialog() { commentDialog_ = nullptr; }
    void EditDialogClosed() { ForgetEditDialog(); }
    void CommentDialogClosed() { ForgetCommentDialog(); }
    // The modal ordering dialog over the element list; its result.
    int OrderElements(Window* parent);
    int ShowOrderDialog(Window* parent) { return OrderElements(parent); }

    // Element lists of controls. Outline: Clear(), ChangeUpdateMode(bool),
    // InsertItem(void*, String, uint16_t position, uint16_t bitmapId),
    // Invalidate(). ListBox: Clear(), InsertObject(String, void*, uint16_t).
    template <class Outline> void FillElementOutline(Outline& outline);
    template <class ListBox> void FillElementListBox(ListBox& list);

    // Before the module's file is imported again: plain elements are deleted,
    // owned ones leave the module and stay with their model items.
    void ReleaseElements();
    void ClearForReimport() { ReleaseElements(); }
    // After an import: a recognised include guard becomes the header flag
    // and the include blocker name.
    void RecognizeIncludeGuard();
    void TakeOverIncludeGuard() { RecognizeIncludeGuard(); }
    // The macro of the guard the elements open with ("#ifndef X" and
    // "#define X"), empty if none: a module still being read has its guard
    // here before the guard is taken over.
    StringI GetOpeningGuard();

    // Find and replace over the module's texts and elements; false stops.
    bool FindText(FindSession& found);
    // Carries a rename into the module's comment and the texts of its user
    // entries, comments and preprocessor statements.
    void ReplaceText(const char* find, const char* replacement, bool wholeWords, bool option);

    // The module record of the object base file (format version 36 on; older
    // records are read in their form).
    void Store(FILE* file) const;
    void Load(FILE* file, const FileFormat& format);
    // The element list with the module's stamp. Storing refuses (false,
    // nothing written) a list of more than 32767 elements; loading stops
    // (false) at a negative count, an element kind it does not know or at the
    // end of the file.
    bool StoreElements(FILE* file) const;
    bool LoadElements(FILE* file, const FileFormat& format);
    // Reads past the element list of a module the object base does not hold,
    // as LoadElements reads it; false where LoadElements stops.
    static bool SkipElements(FILE* file, const FileFormat& format);

private:
    void Construct(const StringI& name, bool enterNames = true);
    // Stores the file name and files the module under it in the object base.
    void AssignFileName(const StringI& name);
    void DeleteDialog(ObjectBaseWindow*& dialog);
    void LoadOldRecord(FILE* file);
    // The module's file as an includer names it (a POET declaration file by
    // its header).
    String IncludedPath(const Module* includer) const;

    // The destructor deletes the plain elements and the includers (see the source).
    IndexedRefList elements_;
    IndexedRefList includers_;
    StringI name_;
    StringI comment_;
    ObjectBase* objectBase_ = nullptr;
    StringI fileName_;
    StringI includeBlocker_;
    ObjectBaseWindow* editDialog_ = nullptr;
    ObjectBaseWindow* commentDialog_ = nullptr;
    // Flags and numbers together, without padding between them.
    uint32_t fileTimeStamp_ = 0;
    bool library_ = false;
    bool header_ = false;
    bool default_ = false;
    bool loadingElements_ = false;   // the stamp read after the element list stands for every change
};

// The module whose file an '#include' of that name in the includer's file
// reads, found as a compiler finds it: a quoted name beside the includer
// first, then along the header path, the source path and the object base's
// folder. The first place holding a module's file or another file decides;
// nullptr when it is no module's.
Module* ModuleIncludedAs(ObjectBase& base, const Module* includer, const std::string& name, bool library);
// The module a class body includes through the slot: an include slot's, or
// the one that a preprocessor slot's '#include "name"' (or '<name>') reads
// from the header of the slot's outermost class.
Module* ClassBodyIncludedModule(const Slot& slot);

// Deletes the empty modules of the object base, asking first while its
// Warnings option is on; false when the user cancelled.
bool DeleteEmptyModules(Window* parent, ObjectBase* base);

// The module's name, empty for none.
inline StringI ModuleNameOf(const Module* module) { return module ? module->GetName() : StringI(); }

#include "model/module_element.h"

template <class Outline> void Module::FillElementOutline(Outline& outline) {
    outline.ChangeUpdateMode(false);
    outline.Clear();
    for (ModuleElement* element : elements_.Items<ModuleElement>()) {
        outline.InsertItem(element, element->GetListText().AsString(), 65535, element->GetBitmapId());
    }
    outline.ChangeUpdateMode(true);
    outline.Invalidate();
}

template <class ListBox> void Module::FillElementListBox(ListBox& list) {
    list.Clear();
    for (ModuleElement* element : elements_.Items<ModuleElement>()) {
        list.InsertObject(element->GetListText().AsString(), element, 65535);
    }
}
