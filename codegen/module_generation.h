// Writing a module to its C++ file: the include guard of a header, the
// element texts in list order, and the decision whether a module must be
// written again (these stand for Module::Generate and Module::NeedsGeneration).
#pragma once

#include <string>
#include <unordered_set>

class Module;
class Window;

// While one is open (a run over many modules), GenerateModule makes each
// folder of the module files once instead of for every file.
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

private:
    GenerationFolders* outer_;
    std::unordered_set<std::string> made_;
};

// Writes the module's file (through a temporary file beside it). True lets a
// generation run go on, also when the module was skipped or the user chose
// to keep its file; false stops the run (the user cancelled, a write failed,
// or an element could not be generated; the old file is then kept and the
// module's time stamp stays). With update only a module that needs it is
// written. Questions and errors go to message boxes on the parent.
bool GenerateModule(Module& module, bool update, Window* parent = nullptr);

// Whether the module's file is missing, was changed outside since it was
// written, or is older than the module's last change.
bool NeedsGeneration(Module& module);
