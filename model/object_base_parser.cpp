#include "model/object_base_parser.h"

// The root has read [Path Options] already; the state starts as declared.
ObjectBaseParser::ObjectBaseParser() = default;

ObjectBaseParser::~ObjectBaseParser() {
    commentTarget = nullptr;
    progressWindow = nullptr;
}

void ObjectBaseParser::ResetParserState() {
    commentTarget = nullptr;
    externPending = 0;
    externLinkage = "";
    inExternBlock = 0;
    pendingComment = "";
    commentText = "";
    commentKind = 0;
    commentStartsWithFirstLine = 0;
    lastTokenClass = 0;
    tokenCountdown = 50;
}

// Method slots are made by the class body parser's import actions.
Slot* ObjectBaseParser::AddParsedSlot(ModelClass* /*cls*/, const char* /*name*/, int32_t /*access*/,
                                      bool /*isStatic*/, bool /*isVirtual*/, const char* /*type*/,
                                      const char* /*parameters*/, const char* /*body*/, bool /*isConst*/,
                                      bool /*isInline*/, bool /*isTemplate*/, const char* /*templateParameters*/,
                                      const char* /*valueClassArguments*/, const char* /*initializerList*/,
                                      const char* /*dispatchIndex*/, bool /*isAfxMsg*/, bool /*hasThrow*/,
                                      const char* /*throwList*/, IndexedList* /*oldSlots*/) {
    return nullptr;
}

FILE* ObjectBaseParser::OpenSourceFile(const char* fileName, const char* searchPath) {
    return OpenInDirectory(fileName, 0x8000, 0x20, searchPath);
}
