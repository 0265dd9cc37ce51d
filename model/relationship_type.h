// A named relationship type that the relationship dialogs offer, of one of the
// three relationship kinds (0 inheritance, 1 member class, 2 reference).
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/stringi.h"
#include "model/element_stamp.h"

class RelationshipType : public ElementStamp {
public:
    // Record forms of the object base file: 0 with the kind (forward types),
    // 1 without it (backward types).
    enum RecordForm : int { FormWithKind = 0, FormWithoutKind = 1 };

    RelationshipType() = default;
    RelationshipType(const StringI& name, int32_t kind) : name_(name), kind_(kind) {}
    ~RelationshipType() override = default;

    const StringI& GetName() const { return name_; }
    void SetName(const StringI& name) { name_ = name; }
    void SetName(const char* name) { name_ = name ? name : ""; }
    const StringI& GetComment() const { return comment_; }
    void SetComment(const char* text) { comment_ = text ? text : ""; }
    int32_t GetKind() const { return kind_; }
    void SetKind(int32_t kind) { kind_ = kind; }

    // Form 0: name, kind (u16), comment. Form 1: name, comment; a type read
    // in form 1 keeps its kind.
    void Read(FILE* file, int form);
    void Write(FILE* file, int form) const;

private:
    StringI name_;
    StringI comment_;
    int32_t kind_ = 2;
};
