// Writing a module to its C++ file: the include guard of a header, the
// element texts in list order, and the decision whether a module must be
// written again (these stand for Module::Generate and Module::NeedsGeneration).
#pragma once

#include <string>
#include <unordered_set>

class Module;
class ObjectBase;
class Window;

// While one is open (a run over many modules), GenerateModule makes each
// folder of the module files once instead of for every file, and looks for
// the files that class bodies include once.
class GenerationFolders {
public:
    GenerationFolders();
    ~GenerationFolders();
    GenerationFolders(const GenerationFolders&) = delete;
    GenerationFolders& operator=(const GenerationFolders&) = delete;

    static GenerationFolders* Current();
    // Whether the folder was made or found in this run.
    bool Known(const std::string& folder) const { return made_.count(folder) > 0; }
    void Note(const std::string& folder) { made_.insert(folder); }
    // The modules whose files class bodies of the object base include.
    const std::unordered_set<const Module*>& ClassBodyIncludes(ObjectBase& base);

private:
    GenerationFolders* outer_;
    std::unordered_set<std::string> made_;
    const ObjectBase* includesOf_ = nullptr;
    std::unordered_set<const Module*> classBodyIncludes_;
};

// Writes the module's file (through a temporary file beside it). A file that
// a class body includes is written for that place: the methods of its
// classes are defined in their class bodies. True lets a
// generation run go on, also when the module was skipped or the user chose
// to keep its file; false stops the run (the user cancelled, a write failed,
// or an element could not be generated; the old file is then kept and the
// module's time stamp stays). With update only a module that needs it is
// written. Questions and errors go to message boxes on the parent.
bool GenerateModule(Module& module, bool update, Window* parent = nullptr);

// Whether the module's file is missing, was changed outside since it was
// written, or is older than the module's last change.
bool NeedsGeneration(Module& module);
