// The keyword codes of the C++ scanner that the source parser reacts to, and
// the token comparison its parts share.
#pragma once

#include <cstdint>
#include <cstring>

#include "foundation/stringi.h"

enum ParserKeyword : uint32_t {
    KwTypedef = 1,
    KwEnum = 2,
    KwInline = 3,
    KwTemplate = 4,
    KwExtern = 5,
    KwOperator = 6,
    KwBeginMessageMap = 7,
    KwDefineResponseTable = 8,
    KwBeginDispatchMap = 19,
    KwPoetDepend = 21,
    KwPoetPersistent = 23,
    KwPoetUnderscorePersistent = 24,
    KwPoetTransient = 25,
    KwRelationshipBodyFirst = 26,
    KwRelationshipBodyLast = 33,
    KwRelationship11 = 34,
    KwRelationshipMM = 37,
    KwIndexableMember = 38,
    KwIndexableBody = 39,
    KwStatic = 40,
    KwVirtual = 41,
    KwAfxMsg = 42,
    KwPublic = 43,
    KwProtected = 44,
    KwPrivate = 45,
    KwDefineAutoEnum = 46,
    KwDefineAutoClass = 48,
    KwDefineAutoAggregate = 50,
    KwBeginRegistration = 51,
    KwConst = 52,
};

// True when the token's text is the given text.
inline bool TokenIs(const StringI& token, const char* text) { return std::strcmp(token.GetStr(), text) == 0; }
