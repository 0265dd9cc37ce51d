/*
 * Stores and loads a relationship type as name, optional 16-bit kind and comment; reading in
 * another form than the written one misreads everything after the name.
 */
#include "model/relationship_type.h"

#include "foundation/file_primitives.h"

void RelationshipType::Read(FILE* file, int form) {
    LoadStringI(file, name_);
    if (form == FormWithKind) {
        int32_t kind = 0;
        LoadShort(file, kind);
        kind_ = kind;
    }
    LoadStringI(file, comment_);
}

void RelationshipType::Write(FILE* file, int form) const {
    StoreStringI(file, name_);
    if (form == FormWithKind) StoreShort(file, static_cast<uint32_t>(kind_));
    StoreStringI(file, comment_);
}
