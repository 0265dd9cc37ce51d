// The three files an object base with ObjectStore support needs beside its
// classes: the type-spec header and source (one os_typespec per persistent
// type) and the schema file (every persistent class marked). Each is built
// from a scheme file whose marker lines are replaced by generated lines, or
// from a built-in layout when the scheme file is missing.
#pragma once

#include <string>

class ObjectBase;

// Each writes its file through a temporary file beside it; false (after an
// error box) when the file could not be created or written.
bool WriteObjectStoreSchema(ObjectBase& base);
bool WriteObjectStoreTypespecHeader(ObjectBase& base);
bool WriteObjectStoreTypespecSource(ObjectBase& base);

// The generated blocks.
void WriteTypespecDeclarations(ObjectBase& base, std::string& output);
void WriteTypespecDefinitions(ObjectBase& base, std::string& output);
void WriteTypespecInitialisations(ObjectBase& base, std::string& output);
void WriteSchemaMarks(ObjectBase& base, std::string& output);
void WriteSchemaIncludes(ObjectBase& base, std::string& output);
