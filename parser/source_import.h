// The source import driver: the run over a list of files with its stack of
// pending files, the import of one file into its module, the classes named by
// the parser, the parse of a text into a module, and the Borland project file
// of code generation. InstallSourceImport makes the object bases use it.
#pragma once

#include <vector>

#include "platform/tools/string.h"

class Module;
class ObjectBase;
class Window;

// Which files besides the chosen ones are imported (the object base's import
// mode keeps the value).
enum SourceIncludeMode : uint32_t {
    ImportAll = 624,        // includes followed, and the source beside each header queued
    ExecuteIncludes = 625,  // every #include found is imported where it stands
    SelectedOnly = 626,     // an #include is followed only when its file waits in the run
};

// Installs the import into every object base (once, at start-up).
void InstallSourceImport();

// Runs "Select files to import" (with the initial files, or none) and, when
// started, imports the chosen files.
void SelectAndImportSources(ObjectBase& base, Window* parent, const std::vector<String>* initial);
// Imports the files in list order.
bool ImportFiles(ObjectBase& base, const std::vector<String>& files, Window* parent);
// Parses a text into the module (no #include is followed).
void ParseText(ObjectBase& base, Module* module, const char* text);
// Sources listed before headers: the headers first, each group in its order.
bool SourcesBeforeHeaders(const std::vector<String>& files);
std::vector<String> HeadersFirst(const std::vector<String>& files);
// The include path without empty and repeated directories, each followed by ';'.
String NormaliseIncludePath(const String& path);
