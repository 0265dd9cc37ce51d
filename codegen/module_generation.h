// Writing a module to its C++ file: the include guard of a header, the
// element texts in list order, and the decision whether a module must be
// written again (these stand for Module::Generate and Module::NeedsGeneration).
#pragma once

class Module;
class Window;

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
