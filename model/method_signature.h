// Parameter lists of methods: each parameter's declaration, default value and
// type alone, parsed from text with the C++ scanner, printed back, compared
// and stored in the object base file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"

class Parameter : public Object {
public:
    Parameter() = default;
    // Splits "declaration = default" at the first "=" token; both parts trimmed.
    explicit Parameter(const char* text);
    Parameter(const Parameter& other) = default;
    Parameter& operator=(const Parameter& other) = default;

    StringI GetDeclaration() const { return declaration_; }
    StringI GetDefaultValue() const { return defaultValue_; }
    void SetDefaultValue(const char* text) { defaultValue_ = text; }
    // The cached type text, or the declaration reduced to its type (then cached).
    StringI GetType() const;
    void SetType(const char* text) { type_ = text; }
    // The declaration and, when asked for and present, " = " and the default.
    StringI GetText(bool withDefaults) const;

    // Declaration, default value and cached type as three strings.
    void Read(FILE* file);
    void Write(FILE* file) const;

private:
    StringI declaration_;
    StringI defaultValue_;
    mutable StringI type_;
};

class MethodSignature : public Object {
public:
    MethodSignature() = default;
    explicit MethodSignature(const char* text) { Parse(text); }
    MethodSignature(const MethodSignature& other) : Object() { Assign(other); }
    MethodSignature& operator=(const MethodSignature& other) {
        if (this != &other) Assign(other);
        return *this;
    }
    ~MethodSignature() override = default;   // the list deletes the parameters

    // Replaces the parameters by those of a parameter-list text, split at every
    // "," token (brackets are not matched); an empty last piece adds nothing.
    void Parse(const char* text);
    // Replaces the parameters by copies of the other's.
    void Assign(const MethodSignature& other);

    // The parameters' texts joined by ", ".
    StringI GetText(bool withDefaults) const;
    // Same count, and pair by pair equal declarations or equal type texts.
    bool HasSameTypes(const MethodSignature& other) const;
    // With equal counts, each parameter takes the other's non-empty default.
    void TakeDefaultValues(const MethodSignature& other);

    // u16 count (read signed; a negative one reads nothing), then the
    // parameters.
    void Read(FILE* file);
    void Write(FILE* file) const;

    int32_t GetCount() const { return parameters_.Count(); }
    // The parameter at a 0-based index, none outside.
    Parameter* GetParameter(int32_t index) const;
    IndexedList& GetParameters() { return parameters_; }
    void Append(Parameter* parameter) { parameters_.Append(parameter); }
    void Clear() { parameters_.DeleteAll(); }

private:
    mutable IndexedList parameters_;
};

// True exactly for char, short, int, long, unsigned, float, double and void.
bool IsBuiltinTypeName(const char* text);
