/*
 * Runs the import of C++ source files into an object base and turns each file read into a module.
 * ImportFiles pushes the chosen files on the base's pending list; RunPending takes them off the
 * end and hands each to SourceParser::ImportFile, which expands project files and passes other
 * paths on to the base. ImportSources then opens one file, finds or makes its module and parses
 * it, keeping the enclosing file's state aside meanwhile. The methods share their state through
 * the base: stop request, import mode, current file and module, pending and parsed lists.
 * InstallSourceImport registers the single service object behind all this.
 */
#include "parser/source_import.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "cpptext/cpp_scanner.h"
#include "cpptext/text_utils.h"
#include "foundation/file_primitives.h"
#include "model/class_types.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/source_import_service.h"
#include "parser/borland_project_file.h"
#include "parser/import_progress.h"
#include "parser/parser_support.h"
#include "parser/source_parser.h"
#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// A local static is built on first use, so the setter may run during static initialisation
// elsewhere. While no maker is set, both run functions go on without a progress window.
ImportProgressMaker& ProgressMaker() {
    static ImportProgressMaker maker;
    return maker;
}

// Same pattern as ProgressMaker; while no selection is set, SelectAndImportSources returns without
// importing.
ImportFileSelection& FileSelection() {
    static ImportFileSelection selection;
    return selection;
}

std::string Trim(const char* text) { return TrimText(text ? text : ""); }

// The progress windows of the runs going on, by object base.
std::vector<std::pair<ObjectBase*, ImportProgressWindow*>>& Runs() {
    // RunSourceImport and ImportFiles add an entry and EndRun removes it. The window pointer is
    // borrowed from a unique_ptr in the running function and may be null.
    static std::vector<std::pair<ObjectBase*, ImportProgressWindow*>> runs;
    return runs;
}

// The result is null both when the base has no run going on and when its run has no window, so
// callers test it before use.
ImportProgressWindow* ProgressOf(ObjectBase& base) {
    for (auto& run : Runs())
        if (run.first == &base) return run.second;
    return nullptr;
}

String RelativeToBase(ObjectBase& base, const String& full) {
    String directory = base.GetDirectory().AsString();
    if (directory.IsEmpty()) return full;
    // The added slash makes the match end at a directory boundary: with the base in /work/app,
    // /work/app/src/a.cpp becomes src/a.cpp, while /work/app2/a.cpp is returned whole.
    const std::string d = MakeFullPath(directory).Std() + "/";
    const std::string f = full.Std();
    if (f.compare(0, d.size(), d) == 0) return String(f.substr(d.size()));
    return full;
}

// Before and after a run: no class or datatype counts as defined by a file
// of the run.
void ForgetRunDefinitions(ObjectBase& base) {
    base.classesDefinedInRun.clear();
    base.datatypesDefinedInRun.clear();
    base.classNamespacesInRun.clear();
    base.classFullNamesInRun.clear();
}

// At the start of an import: nothing an earlier one learned of a word (the
// macros whose definitions it read, the calls it took for macros) holds here.
// The configured macros stay.
void ForgetLearnedWords(ObjectBase& base) {
    base.keywordMacros.clear();
    base.functionMacros.clear();
    base.functionMacroBodies.clear();
    // A static call that does not name the base: the scanner's learned macros lie outside the
    // three containers cleared above and have to be dropped separately.
    CppScanner::ForgetLearnedMacros();
}

void PushPending(ObjectBase& base, const String& path) {
    // The entry allocated here is freed by RunPending once its file has been dealt with. Entries
    // go to the end and are taken from the end, so the file pushed last is read first.
    base.GetPendingFiles().Append(new StringI(path.Std().c_str()));
    if (ImportProgressWindow* window = ProgressOf(base)) window->AddToParse(path);
}

// Takes every pending file off, importing each unless Stop was pressed.
void RunPending(ObjectBase& base) {
    IndexedList& pending = base.GetPendingFiles();
    while (pending.GetCount() > 0) {
        // Positions count from 1, which makes GetObject(GetCount()) the last entry. It stays on
        // the list while its own file is being imported.
        auto* top = static_cast<StringI*>(pending.GetObject(pending.GetCount()));
        const std::string path = top->GetStr();
        // After Stop the loop still goes round for the remaining entries, so that they are removed
        // and freed rather than left for the next run.
        if (!base.stopRequest) {
            SourceParser parser(base, ProgressOf(base));
            parser.ImportFile(path.c_str(), true);
        }
        // Entries pushed during that import lie above it and stay.
        if (pending.Seek(top)) {
            // The entry was sought by pointer because it need not be last any more: if reading b.h
            // from the list a.h, b.h pushes b.cpp, then b.h is taken from the middle, b.cpp is
            // read next and a.h after it.
            pending.RemoveCurrent();
            delete top;
        }
    }
}

// A run as the user sees it: the application window disabled, no autosave,
// the run counted as a modal dialog, so that no menu command, drop or timer
// changes the object base while the parser holds pointers into it.
class ImportRunScope {
public:
    // Without a parent the main window is the one disabled. If there is no main window either,
    // window_ is null and the scope still suspends autosave and enters the modal tracker.
    explicit ImportRunScope(Window* parent) : window_(parent ? parent : ZubMainWindow()) {
        if (BusyIndicatorHooks* hooks = GetBusyIndicator().GetHooks(); hooks && window_)
            hooks->EnableWindow(window_, false);
        if (ZubAppServices* app = GetZubApp()) app->SuspendAutoSave();
        GetModalDialogTracker().Enter(nullptr);
    }
    // Undoes the constructor in reverse order, so the window accepts input again last. Both run
    // functions declare their progress window after the scope, so that window is destroyed before
    // this runs.
    ~ImportRunScope() {
        GetModalDialogTracker().Leave(nullptr);
        if (ZubAppServices* app = GetZubApp()) app->ResumeAutoSave();
        if (BusyIndicatorHooks* hooks = GetBusyIndicator().GetHooks(); hooks && window_)
            hooks->EnableWindow(window_, true);
    }
    // A copy would leave the tracker and resume autosave a second time for a single entry.
    ImportRunScope(const ImportRunScope&) = delete;
    ImportRunScope& operator=(const ImportRunScope&) = delete;

private:
    Window* window_;
};

// A module whose file moved: when its include name changed, the directory
// through which the includes written with the old name still resolve joins
// the header path (the include name without as many trailing components as
// the old name has, relative to the object base's directory).
void KeepOldIncludesResolving(ObjectBase& base, Module& module, const std::string& oldName) {
    const std::string includeName = module.GetIncludeName(nullptr).GetStr();
    if (includeName == oldName) return;
    // Counts the non-empty parts of the old name, so a doubled slash does not count twice:
    // util/a.h and util//a.h both give 2.
    size_t components = 0;
    for (size_t at = 0; at < oldName.size();) {
        const size_t slash = oldName.find_first_of("/\\", at);
        const size_t end = slash == std::string::npos ? oldName.size() : slash;
        if (end > at) ++components;
        at = end + 1;
    }
    // Drops one trailing part for each part of the old name. With old name util/a.h and new
    // include name lib/util/a.h, two parts go and lib is left, the directory from which util/a.h
    // resolves.
    std::string directory = includeName;
    for (size_t i = 0; i < components; ++i) {
        const size_t slash = directory.find_last_of("/\\");
        directory = slash == std::string::npos ? std::string() : directory.substr(0, slash);
    }
    // The new name has no more parts than the old one, as when util/a.h becomes src/a.h, so no
    // directory is left to search from.
    if (directory.empty()) return;
    const String relative = parser_support::RelativeTo(String(directory), base.GetDirectory().AsString());
    if (relative.IsEmpty() || relative == ".") return;
    std::string path = base.GetHeaderPath().GetStr();
    // Keeps a directory from joining the header path again when several files of it have moved.
    if (parser_support::PathListHas(path, relative.Std())) return;
    path += ";" + relative.Std();
    base.SetHeaderPath(path.c_str());
}

// Has no fields: each call works on the base it is given, so one instance can serve any number of
// object bases.
class CppSourceImport final : public SourceImportService {
public:
    Slot* AddParsedSlot(ObjectBase& base, ModelClass* cls, const char* name, int32_t access, bool isStatic,
                        bool isVirtual, const char* type, const char* parameters, const char* body, bool isConst,
                        bool isInline, bool isTemplate, const char* templateParameters,
                        const char* valueClassArguments, const char* initializerList, const char* dispatchIndex,
                        bool isAfxMsg, bool hasThrow, const char* throwList, IndexedRefList* oldSlots) override {
        // A parser made for this one call, without a progress window; the arguments go to it
        // unchanged and in the same order.
        SourceParser parser(base);
        return parser.AddParsedSlot(cls, name, access, isStatic, isVirtual, type, parameters, body, isConst,
                                    isInline, isTemplate, templateParameters, valueClassArguments, initializerList,
                                    dispatchIndex, isAfxMsg, hasThrow, throwList, oldSlots);
    }

    // Finds the class or builds each missing level of its qualified name from the outside in, then
    // links it as a superclass of 'subclass' if one is given. For A::B<int> with neither class
    // known, A is made first, then B in a public nested-class slot of A, marked as a template. The
    // result is null when the name contains no word.
    ModelClass* FindOrCreateQualifiedClass(ObjectBase& base, ModelClass* subclass, const char* nameText,
                                           bool isVirtual, int32_t access, const char* templateArguments) override {
        std::string name = Trim(nameText);
        // A name from the global scope is looked up like any other: ::A::B becomes A::B.
        if (name.compare(0, 2, "::") == 0) name = name.substr(2);
        ModelClass* result = base.FindClass(name.c_str());
        // A class the file read made on the fly before (a base, or the
        // class around one) goes back to it.
        auto takeBack = [&base](ModelClass* cls) {
            while (cls && cls->GetEnclosingClass()) cls = cls->GetEnclosingClass();
            // The loop has climbed to the outermost class, so that class is the one tested and
            // moved. One that already has a header module stays where it is.
            if (cls && !cls->GetHeaderModule(false) && base.currentModule && cls->MayModify())
                cls->MoveDeclaration(base.currentModule);
        };
        // The lookup may have found nothing; takeBack accepts null and does nothing then.
        takeBack(result);
        if (!result) {
            CppScanner scanner(name.c_str(), name.size());
            SourceParser parser(base);
            // Grows by one level per round, first A and then A::B. Template arguments are left
            // out, so A<int>::B is looked up as A and then A::B.
            std::string prefix;
            ModelClass* current = nullptr;
            StringI token;
            for (;;) {
                TokenClass c = scanner.ScanSignificantToken(token);
                if (c == TokEnd) break;
                const std::string part = token.GetStr();
                if (c != TokWord) continue;
                prefix += prefix.empty() ? part : "::" + part;
                std::string arguments;
                // Reads one token past the name. A '<' starts template arguments, which are
                // collected before the token after them is read; a '::' is used up here, and the
                // end token ends the loop at the bottom.
                c = scanner.ScanSignificantToken(token);
                if (c == TokOperator && std::strcmp(token.GetStr(), "<") == 0) {
                    parser.ReadAngleBrackets(scanner, arguments);
                    c = scanner.ScanSignificantToken(token);
                }
                if (ModelClass* found = base.FindClass(prefix.c_str())) {
                    takeBack(found);
                    // A level that exists already becomes the enclosing class of the next one.
                    current = found;
                } else {
                    ModelClass* made;
                    if (!current) {
                        made = new ModelClass(&base);
                    } else {
                        // Slot and class must point at each other: the slot gets the nested class,
                        // the class gets its enclosing slot.
                        Slot* slot = new Slot(current);
                        slot->SetAccess(AccessPublic);
                        slot->SetKind(SlotNestedClass);
                        slot->SetName(part.c_str());
                        made = new ModelClass(&base, slot);
                        slot->SetNestedClass(made);
                        made->SetEnclosingSlot(slot);
                    }
                    if (base.currentModule) made->MoveDeclaration(base.currentModule);
                    made->SetName(part.c_str());
                    // Only a mention of the class has been seen, so it starts as a library class
                    // of the default type.
                    made->SetLibraryClass(true);
                    made->SetClassType(base.GetDefaultClassType());
                    if (!arguments.empty()) made->SetTemplate(true);
                    base.GetCreatedClassList().Append(made);
                    parser_support::RegisterClass(base, made);
                    current = made;
                }
                if (c == TokEnd) break;
            }
            result = current;
        }
        if (!result) return nullptr;
        if (!Trim(templateArguments).empty()) result->SetTemplate(true);
        // Links change both classes: each must accept the change. A link that
        // would close a cycle (the class as its own superclass) is not made.
        if (subclass && subclass->MayModify() && result->MayModify() && !IsClassReachable(subclass, result, false))
            base.AddInheritance(result, subclass, isVirtual, access, templateArguments, 0);
        // Returned also when the inheritance was refused, so the result does not tell the caller
        // whether the link was made.
        return result;
    }

    // Handles both a declaration ahead and a definition. A declaration ahead leaves its text as an
    // entry in the current module; in both cases the class is found or made. An empty name gives
    // null before anything changes.
    ModelClass* AddParsedClass(ObjectBase& base, const char* nameText, ClassTypeRecord* classType, bool isTemplate,
                               const char* templateParameters, int32_t withBody, bool parserSkip,
                               int32_t persistence, const char* wordsBefore) override {
        const std::string name = Trim(nameText);
        if (name.empty()) return nullptr;
        if (!withBody && !parserSkip && base.currentModule) {
            // Rebuilds the declaration from its parts in a fixed order: persistence 1, template
            // parameters 'class T', a class type named class and the name Foo give 'persistent
            // template <class T> class Foo;'.
            std::string text;
            if (persistence == 1) text += "persistent ";
            else if (persistence == 2) text += "_persistent ";
            if (isTemplate) text += "template <" + Trim(templateParameters) + "> ";
            if (classType) text += std::string(classType->GetName().GetStr()) + " ";
            const std::string modifier = Trim(wordsBefore);
            if (!modifier.empty()) text += modifier + " ";
            text += name + ";";
            auto* element = new UserEntryElement(base.currentModule);
            element->SetText(text.c_str());
            element->SetMarked(false);
        }
        ModelClass* cls = base.FindClass(name.c_str());
        if (!cls) {
            cls = new ModelClass(&base);
            if (base.currentModule) cls->MoveDeclaration(base.currentModule);
            // The last '::' divides the name: A::B::C is named C, with A::B as its outer class.
            // The flag passed to RegisterClass below is set only if that outer class is already in
            // the base.
            const size_t cut = name.rfind("::");
            cls->SetName(cut == std::string::npos ? name.c_str() : name.substr(cut + 2).c_str());
            cls->SetLibraryClass(true);
            cls->SetClassType(classType ? classType : base.GetDefaultClassType());
            base.GetCreatedClassList().Append(cls);
            // 'Outer::Node' from a class body: a member class of Outer.
            parser_support::RegisterClass(base, cls,
                                          cut != std::string::npos && base.FindClass(name.substr(0, cut).c_str()));
        } else if (base.currentModule && cls->MayModify() && (withBody || !cls->GetHeaderModule(false))) {
            // A class only declared ahead goes back to the file declaring it
            // when that file is read again.
            cls->MoveDeclaration(base.currentModule);
        }
        // Without a body the type, template parameters and modifier of a known class stay as they
        // are, so a declaration ahead cannot wipe what a definition supplied.
        if (withBody && cls->MayModify()) {
            if (classType) cls->SetClassType(classType);
            cls->SetTemplate(isTemplate);
            cls->SetTemplateParameters(Trim(templateParameters).c_str());
            cls->SetModifier(Trim(wordsBefore).c_str());
            base.SetModified();
        }
        return cls;
    }

    // Reads a single file into its module. An include met during the parse can lead back here, so
    // the method must leave the current file, module and progress line as it found them.
    // 'isExplicit' lets a file in regardless of the import mode and makes a missing one worth a
    // message.
    void ImportSources(ObjectBase& base, const char* pathText, bool isExplicit) override {
        const String path(pathText ? pathText : "");
        // 2. Outside "execute #include", an include is followed only when its
        // file waits in the run.
        if (base.importMode == SelectedOnly && !isExplicit) {
            String full;
            if (!parser_support::FindSourceFile(base, path, full)) return;
            if (!base.IsFilePending(full)) return;
        }
        // 3. What the enclosing file comes back to.
        const StringI outerFile = base.currentFile;
        Module* outerModule = base.currentModule;
        ImportProgressWindow* progress = ProgressOf(base);
        const uint32_t outerLine = progress ? progress->GetLine() : 0;
        // Called on the exits after step 7. The earlier returns leave before currentFile or
        // currentModule is changed and need no restoring.
        auto restore = [&] {
            base.currentFile = outerFile;
            base.currentModule = outerModule;
        };
        // 4. Open it.
        String full;
        FILE* file = nullptr;
        if (parser_support::FindSourceFile(base, path, full)) file = std::fopen(full.Std().c_str(), "rb");
        if (!file) {
            // An include that cannot be found or opened is passed over silently; the message is
            // for files asked for explicitly.
            if (isExplicit) {
                ErrorMessageBox box(nullptr, MessageStyleOk,
                                    String(path.Std() + ": " + LoadResText(1107).GetStr()));
                box.ChangeHelpId(3128);
                ShowMessageBox(&box);
            }
            return;
        }
        // 5. The name the module keeps.
        const String fullName = base.HasPoetSupport() ? String(parser_support::PoetHeaderName(full.Std())) : full;
        // 6. Each file once per run.
        if (base.IsFileParsed(fullName.Std().c_str())) {
            // From here on the file is open, so each early return has to close it.
            std::fclose(file);
            return;
        }
        // 7, 8. The module.
        base.currentFile = fullName.Std().c_str();
        // Modules are looked up by this form of the name: relative for a file below the base's
        // directory, the full path for one outside it.
        const String relative = RelativeToBase(base, fullName);
        // A module that matches by name must also pass the predicate. If none does, the file gets
        // a new module below.
        Module* module = parser_support::FindModuleOfFile(base, relative.Std(), [&](Module* each) {
            return !parser_support::StandsForAnotherFile(base, *each, fullName);
        });
        if (!module) {
            // The name comes from the file name without its directory, so two files called util.h
            // would clash; the suffix is raised until no module has the name.
            StringI name(DirEntry(fullName).GetName());
            while (base.FindModule(name.GetStr())) IncrementNameSuffix(name);
            // With a default module the new one starts as a copy of it, and the file name is then
            // set to this file's own.
            Module* pattern = base.GetDefaultModule();
            module = pattern ? new Module(*pattern, name) : new Module(&base, name);
            module->SetFileName(relative.Std().c_str());
        } else if (module->GetFileName().AsString() != relative &&
                   !DirEntry(String(base.GetDirectory().AsString().Std() + "/" + module->GetFileName().GetStr()))
                        .Exists()) {
            // Reached only when the file under the stored name is gone, so the module follows its
            // file. The old name is copied first because SetFileName replaces it and the include
            // check needs it.
            const std::string oldName = module->GetFileName().GetStr();
            module->SetFileName(relative.Std().c_str());
            KeepOldIncludesResolving(base, *module, oldName);
        }
        // 9. A module the user may not change is not read.
        if (!module->MayModify()) {
            // The window shows the file as done, but it gets no entry in the parsed list.
            if (progress) progress->MarkParsed(fullName);
            std::fclose(file);
            restore();
            return;
        }
        // 10.
        if (ObjectBaseParser::IsImportAsLibrary() || module->IsLibrary()) module->SetLibrary(true);
        // Being on the include module list overrules the library mark, unless the whole import is
        // done as a library.
        if (!ObjectBaseParser::IsImportAsLibrary() && base.GetIncludeModuleList().Contains(module))
            module->SetLibrary(false);
        // 11. The companion source of a header, from the extension alone.
        if (base.importMode == ImportAll) {
            // Reading x.h can thus bring in x.cpp. The companion goes on the pending list instead
            // of being parsed here, so it does not interrupt the header.
            const std::string companion = CompanionOf(base, path.Std());
            String found;
            if (!companion.empty() && parser_support::FindSourceFile(base, String(companion), found) &&
                !base.IsFileParsed(found.Std().c_str()))
                PushPending(base, found);
        }
        // 12.
        if (progress) {
            progress->AddParsing(fullName);
            progress->SetCurrentFile(fullName);
            progress->SetLine(1);
        }
        // 13.
        base.GetParsedFiles().Append(new StringI(fullName.Std().c_str()));
        base.currentModule = module;
        SourceParser parser(base, progress);
        // Must come before ClearForReimport, while the module still has its earlier contents.
        parser.KeepEarlierIncludes(*module);
        module->ClearForReimport();
        {
            // The parse state of the enclosing file waits meanwhile.
            ParserStateGuard guard(base);
            // The scanner reads from 'file', so the block ends its life before fclose.
            CppScanner scanner(file);
            parser.ParseInput(scanner);
        }
        std::fclose(file);
        module->RecordFileTime();
        module->TakeOverIncludeGuard();
        if (progress) {
            progress->MarkParsed(fullName);
            progress->SetCurrentFile(outerFile.AsString());
            progress->SetLine(outerLine);
        }
        restore();
    }

    // Takes file names separated by blanks, which means that a path containing a blank is split.
    // The result is true even when a file was missing or Stop was pressed.
    bool RunSourceImport(ObjectBase& base, const char* directory, const char* fileList, Window* parent) override {
        const std::string list = Trim(fileList);
        // The working directory is not changed back at the end of the run.
        if (directory && *directory) DirEntry(String(directory)).SetCWD();
        base.stopRequest = 0;
        ForgetRunDefinitions(base);
        ForgetLearnedWords(base);
        ImportRunScope scope(parent);
        std::unique_ptr<ImportProgressWindow> window;
        if (ProgressMaker()) window = ProgressMaker()(base, parent);
        // Entered even when there is no window; ProgressOf then returns null and the import goes
        // on without progress display.
        Runs().push_back({&base, window.get()});
        base.EnableWindowUpdates(false);
        if (list.find(' ') == std::string::npos) {
            if (!list.empty()) {
                SourceParser parser(base, window.get());
                parser.ImportFile(list.c_str(), true);
            }
        } else {
            size_t at = 0;
            while (at < list.size()) {
                const size_t blank = list.find(' ', at);
                const std::string part = list.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
                // Two blanks in a row give an empty part, which is skipped.
                if (!part.empty()) PushPending(base, String(part));
                if (blank == std::string::npos) break;
                at = blank + 1;
            }
            RunPending(base);
        }
        base.EnableWindowUpdates(true);
        ForgetRunDefinitions(base);
        EndRun(base, window);
        return true;
    }

    // Replaces the project's own entries with the modules of the base: read, remove, add, count,
    // write. Library modules and headers are not entered.
    void UpdateBorlandProjectFile(ObjectBase& base) override {
        BorlandProjectFile project(ResolvePath(base, base.GetBorlandProjectFile()).c_str(),
                                   ResolvePath(base, base.GetBorlandDefaultProject()).c_str());
        project.Read();
        // Stops before anything is changed or written, so the project file on disk stays as it
        // was.
        if (project.TakeStatus() >= 2) {
            ErrorMessageBox box(nullptr, MessageStyleOk, LoadResText(1200).AsString());
            box.ChangeHelpId(3118);
            ShowMessageBox(&box);
            return;
        }
        // Goes backwards so that a removal does not shift entries still to be visited: taking out
        // entry 3 moves entry 4 down to 3, and that one has been checked already.
        for (int32_t i = project.GetEntryCount() - 1; i >= 0; --i)
            if (project.IsOwnEntry(i)) project.RemoveEntry(project.GetEntryName(i).c_str());
        std::string tooLong;
        for (Module* module : base.GetModuleList().Items<Module>()) {
            if (module->IsLibrary() || module->IsHeader()) continue;
            const std::string path = module->GetFullPath().GetStr();
            // A refused entry is remembered only if its path has NameSize characters or more, and
            // only the first such path is kept for the message.
            if (!project.AddEntry(path.c_str()) && tooLong.empty() && path.size() >= BorlandProjectFile::NameSize)
                tooLong = path;
        }
        project.CountEntries();
        // A failed write is reported in place of the path that was too long, so the user sees one
        // message at most.
        if (!project.Write()) {
            ErrorMessageBox box(nullptr, MessageStyleOk, LoadResText(1200).AsString());
            box.ChangeHelpId(3118);
            ShowMessageBox(&box);
        } else if (!tooLong.empty()) {
            // The others are entered; the first path that did not fit is named.
            ErrorMessageBox box(nullptr, MessageStyleOk, String(tooLong + ": " + LoadResText(1448).GetStr()));
            box.ChangeHelpId(3118);
            ShowMessageBox(&box);
        }
    }

    // Takes the window out of Runs before ending it, so ProgressOf no longer hands it out. The
    // object itself is destroyed later by the caller's unique_ptr. Static and public because
    // ImportFiles, outside the class, calls it too.
    static void EndRun(ObjectBase& base, std::unique_ptr<ImportProgressWindow>& window) {
        auto& runs = Runs();
        runs.erase(std::remove_if(runs.begin(), runs.end(), [&](auto& run) { return run.first == &base; }),
                   runs.end());
        if (window) window->EndRun();
    }

private:
    // An empty name and one starting with '/' are returned as they are; app.prj with the base in
    // /work/app gives /work/app/app.prj.
    static std::string ResolvePath(ObjectBase& base, const char* name) {
        const std::string n = Trim(name);
        if (n.empty() || n[0] == '/' || base.GetDirectory().IsEmpty()) return n;
        return std::string(base.GetDirectory().GetStr()) + "/" + n;
    }

    // x.h gives x.c, x.hpp x.cpp; otherwise the header extension setting
    // gives the source extension setting.
    static std::string CompanionOf(ObjectBase& base, const std::string& path) {
        const std::string companion = parser_support::CompanionSourceName(path);
        if (!companion.empty()) return companion;
        const size_t slash = path.rfind('/');
        const size_t dot = path.rfind('.');
        // A dot before the last slash belongs to a directory: lib.d/readme has no extension and so
        // no companion.
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
        const std::string extension = path.substr(dot + 1);
        const std::string header = Trim(base.GetHeaderExtension());
        // Letter case is ignored for the header extension: with the settings hh and cc, both a.hh
        // and a.HH give a.cc.
        if (!header.empty() && CompareAsciiNoCase(extension.c_str(), header.c_str()) == 0)
            return path.substr(0, dot + 1) + Trim(base.GetSourceExtension());
        return std::string();
    }
};

CppSourceImport& TheImport() {
    // Lives until the program ends, so the pointer given to SetSourceImportService stays valid.
    static CppSourceImport import;
    return import;
}

}  // namespace

void SetImportProgressMaker(ImportProgressMaker maker) { ProgressMaker() = std::move(maker); }
void SetImportFileSelection(ImportFileSelection selection) { FileSelection() = std::move(selection); }

void InstallSourceImport() { SetSourceImportService(&TheImport()); }

// A project file is replaced by the files it lists, which may be projects themselves; any other
// path goes to the base. The extension must be 'prj' in lower case to count as a project.
void SourceParser::ImportFile(const char* pathText, bool isExplicit) {
    // Project files being expanded: one that lists itself, or two that list
    // each other, are read once.
    static std::set<std::string> expanding;
    const std::string path = Trim(pathText);
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && path.substr(dot + 1) == "prj") {
        String full;
        // Falls back to the full form of the path, so the check below compares projects by full
        // path even if the search finds none.
        if (!parser_support::FindSourceFile(base_, String(path), full)) full = MakeFullPath(String(path));
        if (expanding.count(full.Std())) return;
        BorlandProjectFile project(full.Std().c_str(), full.Std().c_str());
        // If the project cannot be read, control falls through and the path is imported like a
        // source file.
        if (project.Read()) {
            expanding.insert(full.Std());
            const int32_t count = project.CountListedEntries();
            for (int32_t i = 0; i < count && !base_.stopRequest; ++i) ImportFile(project.GetEntryName(i).c_str(), isExplicit);
            // Taken out after the expansion, so a later mention of the project outside it is
            // expanded again.
            expanding.erase(full.Std());
            return;
        }
    }
    base_.ImportSourceFile(path.c_str(), isExplicit);
}

// Drops empty and repeated parts and keeps the order of first appearance, on which the search
// depends: 'a;b;;a' becomes 'a;b;'. Parts are compared as plain text, so 'a' and 'a/' both stay.
String NormaliseIncludePath(const String& path) {
    std::vector<std::string> kept;
    const std::string text = path.Std();
    size_t at = 0;
    // With '<=' an empty text or one ending in ';' gets one more round, which finds an empty part
    // and leaves through the break.
    while (at <= text.size()) {
        const size_t semi = text.find(';', at);
        const std::string part = text.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        if (!part.empty() && std::find(kept.begin(), kept.end(), part) == kept.end()) kept.push_back(part);
        if (semi == std::string::npos) break;
        at = semi + 1;
    }
    std::string result;
    for (const std::string& part : kept) result += part + ";";
    return String(result);
}

// The extension is lowered first, so .H and .hpp both begin with 'h'; 'letter' has to be given in
// lower case. A file without an extension matches no letter.
static bool ExtensionBegins(const String& path, char letter) {
    const String extension = DirEntry(path).GetExtension().Lower();
    return !extension.IsEmpty() && extension.Std()[0] == letter;
}

// True as soon as a header follows a source: a.cpp, b.h gives true, a.h, b.cpp gives false. Files
// with other extensions do not count either way.
bool SourcesBeforeHeaders(const std::vector<String>& files) {
    bool sourceSeen = false;
    for (const String& file : files) {
        if (ExtensionBegins(file, 'c')) sourceSeen = true;
        else if (sourceSeen && ExtensionBegins(file, 'h')) return true;
    }
    return false;
}

// Two passes keep the order within each group: b.cpp, a.h, x.prj, c.h becomes a.h, c.h, b.cpp,
// x.prj.
std::vector<String> HeadersFirst(const std::vector<String>& files) {
    std::vector<String> ordered;
    for (const String& file : files)
        if (ExtensionBegins(file, 'h')) ordered.push_back(file);
    for (const String& file : files)
        if (!ExtensionBegins(file, 'h')) ordered.push_back(file);
    return ordered;
}

bool ImportFiles(ObjectBase& base, const std::vector<String>& files, Window* parent) {
    base.SetIncludePath(NormaliseIncludePath(base.GetIncludePath().AsString()).Std().c_str());
    base.stopRequest = 0;
    ImportRunScope scope(parent);
    std::unique_ptr<ImportProgressWindow> window;
    if (ProgressMaker()) window = ProgressMaker()(base, parent);
    // Must precede the pushes below, since PushPending looks the window up in Runs to list the
    // files there.
    Runs().push_back({&base, window.get()});
    // Entries left by an earlier run would otherwise be imported again, or make files of this run
    // count as already parsed.
    base.GetPendingFiles().DeleteAll();
    base.GetParsedFiles().DeleteAll();
    ForgetRunDefinitions(base);
    ForgetLearnedWords(base);
    // Pushed in reverse because RunPending reads from the end: for a.h, b.cpp the list holds
    // b.cpp, a.h, and a.h is read first.
    for (auto it = files.rbegin(); it != files.rend(); ++it) PushPending(base, *it);
    base.EnableWindowUpdates(false);
    base.ChangeToBaseDirectory();
    RunPending(base);
    base.GetParsedFiles().DeleteAll();
    ForgetRunDefinitions(base);
    base.EnableWindowUpdates(true);
    // Clear, not DeleteAll: the entries are classes and modules of the model, not strings
    // allocated for the list.
    base.GetCreatedClassList().Clear();
    base.GetIncludeModuleList().Clear();
    // Comes after the include module list is cleared, so that list cannot be left pointing at a
    // module deleted here.
    DeleteEmptyModules(parent, &base);
    CppSourceImport::EndRun(base, window);
    return true;
}

void SelectAndImportSources(ObjectBase& base, Window* parent, const std::vector<String>* initial) {
    SourceParser::ResetParseState(base);
    std::vector<String> files;
    // Without a selection, or when it returns 0, nothing is imported and the base is not marked as
    // modified.
    if (!FileSelection() || FileSelection()(base, parent, files, initial) == 0) return;
    if (SourcesBeforeHeaders(files)) {
        WarningMessageBox box(parent, MessageStyleYesNo, LoadResText(1650).AsString());
        box.ChangeHelpId(3148);
        // Any answer other than Yes keeps the chosen order; the import goes ahead in both cases.
        if (ShowMessageBox(&box) == MessageResultYes) files = HeadersFirst(files);
    }
    // Has to be matched by ReleaseClock, so a new return must not be placed between the two.
    FreezeClock();
    ImportFiles(base, files, parent);
    base.SetModified();
    ReleaseClock();
}

// Parses text from memory into 'module', replacing what it held. Both pointers may be null:
// without a module the current file name is empty, and without text the module is cleared and an
// empty input parsed.
void ParseText(ObjectBase& base, Module* module, const char* text) {
    base.currentModule = module;
    base.currentFile = module ? module->GetFileName().GetStr() : "";
    base.stopRequest = 0;
    if (module) module->ClearForReimport();
    // In this mode ImportSources follows an include only if it is explicit or its file is pending.
    // The mode stays set after the call.
    base.importMode = SelectedOnly;
    SourceParser::ResetParseState(base);
    // The text is a run of its own: no class or datatype counts as defined
    // by another file (nor by a module gone since), and no word is known
    // from an earlier import.
    ForgetRunDefinitions(base);
    ForgetLearnedWords(base);
    CppScanner scanner(text ? text : "");
    SourceParser parser(base);
    parser.ParseInput(scanner);
    ForgetRunDefinitions(base);
}
