// The makefile of an object base and the linker response file beside it: the
// compiler variables, the makefile scheme with one compile rule per source
// module and the link rule, and the list of objects, executable, map file,
// libraries and definition file the linker reads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tools/string.h"

class ObjectBase;
class Window;

// Writes both files (each through a temporary file beside it); false when
// nothing or not everything was written, after telling the user why.
bool GenerateMakefile(ObjectBase& base, Window* parent);
// The two rule blocks at the place of their scheme markers. The abort flag
// (Stop in the progress box) ends the compile rules; refused, when given,
// receives the first included file name that make cannot express.
void WriteCompileRules(ObjectBase& base, std::string& output, const uint8_t* abortFlag = nullptr,
                       std::string* refused = nullptr);
void WriteLinkRules(ObjectBase& base, std::string& output);
// The response file's text.
void WriteResponseFile(ObjectBase& base, std::string& output);
// The response file's name: the makefile's with the extension "lnk".
String GetResponseFileName(const ObjectBase& base);

// The commands "Generate makefile" and "Build program" (which starts make on
// the makefile when it was written).
void GenerateMakefileCommand(ObjectBase& base, Window* parent);
void BuildProgramCommand(ObjectBase& base, Window* parent);

// Starting the make program belongs to the platform's program start; until it
// is installed nothing is started (false).
using MakeStarter = std::function<bool(ObjectBase& base, const String& makefile, Window* parent)>;
void SetMakeStarter(MakeStarter starter);
bool StartMake(ObjectBase& base, const String& makefile, Window* parent);
