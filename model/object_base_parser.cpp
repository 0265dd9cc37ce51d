/*
 * Looks after the state that the C++ source import keeps in the object base, and passes parsed
 * method slots on to the installed import service. The state is a set of public fields that the
 * import changes as it reads; ResetParserState puts the declaration part back before a run. The
 * two import options are kept apart from it, once for the whole program.
 */
#include "model/object_base_parser.h"

#include "model/source_import_service.h"

// The root has read [Path Options] already; the state starts as declared.
ObjectBaseParser::ObjectBaseParser() = default;

ObjectBaseParser::~ObjectBaseParser() {
    // Both pointers are only borrowed, so they are cleared and not deleted.
    commentTarget = nullptr;
    progressWindow = nullptr;
}

// Leaves the file lists, macros and class records untouched; only the fields named here start
// again.
void ObjectBaseParser::ResetParserState() {
    commentTarget = nullptr;
    inExternBlock = 0;
    pendingComment = "";
    commentText = "";
    commentKind = 0;
    commentStartsWithFirstLine = 0;
    lastTokenClass = 0;
    tokenCountdown = 50;
}

// Method slots are made by the installed C++ import.
Slot* ObjectBaseParser::AddParsedSlot(ModelClass* cls, const char* name, int32_t access, bool isStatic,
                                      bool isVirtual, const char* type, const char* parameters, const char* body,
                                      bool isConst, bool isInline, bool isTemplate, const char* templateParameters,
                                      const char* valueClassArguments, const char* initializerList,
                                      const char* dispatchIndex, bool isAfxMsg, bool hasThrow,
                                      const char* throwList, IndexedRefList* oldSlots) {
    SourceImportService* import = GetSourceImportService();
    // Null tells the parser that no slot was made.
    if (!import) return nullptr;
    return import->AddParsedSlot(*AsObjectBase(), cls, name, access, isStatic, isVirtual, type, parameters, body,
                                 isConst, isInline, isTemplate, templateParameters, valueClassArguments,
                                 initializerList, dispatchIndex, isAfxMsg, hasThrow, throwList, oldSlots);
}

namespace {

// Read by ImportTypedef and ImportEnumeration when they make a new datatype.
bool importAsLibrary = false;
bool sourceInOemFont = false;

}  // namespace

bool ObjectBaseParser::IsImportAsLibrary() { return importAsLibrary; }
void ObjectBaseParser::SetImportAsLibrary(bool on) { importAsLibrary = on; }
bool ObjectBaseParser::IsSourceInOemFont() { return sourceInOemFont; }
void ObjectBaseParser::SetSourceInOemFont(bool on) { sourceInOemFont = on; }

FILE* ObjectBaseParser::OpenSourceFile(const char* fileName, const char* searchPath) {
    return OpenInDirectory(fileName, 0x8000, 0x20, searchPath);
}
