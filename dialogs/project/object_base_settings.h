// The object base settings the project dialogs show and change, copied out of
// the object base and back into it. The model's object base header and the
// dialog controls' headers cannot share a translation unit (both declare a
// FixedText), so the dialogs reach the object base only through these.
#pragma once

#include <array>

#include "platform/tools/string.h"

class ObjectBase;
class SqlTypeConversionTable;

// "Edit global filenames": the makefile pair or, in project-file mode, the
// project pair, the paths and extensions and the datatype module's name.
struct FileNameSettings {
    bool projectMode = false;
    String scheme;
    String makefile;
    String typesModule;
    String headerPath;
    String sourcePath;
    String headerExtension;
    String sourceExtension;
    String baseFileName;
};
// The types module is made when the object base has none yet.
FileNameSettings ReadFileNameSettings(ObjectBase& base);
// Also makes the named module the types module (a new header module copied
// from the default module when none has that name), writes the path options
// and marks the object base modified.
void WriteFileNameSettings(ObjectBase& base, const FileNameSettings& settings);

// "Edit makefile options": compiler name, compiler options, linker name,
// linker options, .EXE, .MAP, libraries, .DEF.
using MakefileSettings = std::array<String, 8>;
MakefileSettings ReadMakefileSettings(ObjectBase& base);
void WriteMakefileSettings(ObjectBase& base, const MakefileSettings& settings);

// "Code generator options": #include for references, #ifdef before #include,
// OEM font, replace comment variables.
using CodeGeneratorSettings = std::array<bool, 4>;
CodeGeneratorSettings ReadCodeGeneratorSettings(ObjectBase& base);
void WriteCodeGeneratorSettings(ObjectBase& base, const CodeGeneratorSettings& settings);

// The default comments: module, class specification, class implementation,
// slot specification, slot implementation, datatype.
using DefaultComments = std::array<String, 6>;
DefaultComments ReadDefaultComments(ObjectBase& base);
void WriteDefaultComments(ObjectBase& base, const DefaultComments& comments);

// "Objectbase information".
struct InformationSettings {
    String name;
    String description;
    String comment;
};
InformationSettings ReadInformation(ObjectBase& base);
void WriteInformation(ObjectBase& base, const InformationSettings& settings);

// "SQL options".
struct SqlSettings {
    String scriptFile;
    bool accessBasic = false;
};
SqlSettings ReadSqlSettings(ObjectBase& base);
void WriteSqlSettings(ObjectBase& base, const SqlSettings& settings);
SqlTypeConversionTable& GetSqlConversions(ObjectBase& base);
// A file name setting as an absolute path (relative names count from the
// object base's directory).
String ResolveObjectBaseFile(ObjectBase& base, const String& name);
