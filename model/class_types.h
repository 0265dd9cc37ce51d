// Class types (class, struct, union, the user's own) and user slot types of
// an object base, read from [ClassTypes] and [SlotTypes] of the system
// settings, and the keyword texts the generator writes.
#pragma once

#include <cstdint>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"

class Config;

// Kinds of class types.
enum ClassTypeKind : int32_t {
    ClassTypeClass = 0,
    ClassTypeStruct = 1,
    ClassTypeUnion = 2,
    ClassTypeIndex = 3,
};

// Slot kinds run from 0 to 25; 18 is the user slot type itself.
inline constexpr int32_t SlotKindCount = 26;
inline constexpr int32_t SlotKindUserType = 18;
inline bool IsValidSlotKind(int32_t kind) { return kind >= 0 && kind < SlotKindCount; }

class ClassTypeRecord : public Object {
public:
    ClassTypeRecord(bool builtin, const char* name, int32_t kind) : builtin_(builtin), name_(name), kind_(kind) {}

    bool IsBuiltin() const { return builtin_; }
    const StringI& GetName() const { return name_; }
    int32_t GetKind() const { return kind_; }
    bool IsClassOrStruct() const { return kind_ == ClassTypeClass || kind_ == ClassTypeStruct; }

private:
    uint8_t builtin_;
    StringI name_;
    int32_t kind_;
};

class SlotTypeRecord : public Object {
public:
    SlotTypeRecord(bool builtin, const char* name, int32_t kind) : builtin_(builtin), name_(name), kind_(kind) {}

    bool IsBuiltin() const { return builtin_; }
    const StringI& GetName() const { return name_; }
    // The slot kind a slot of this type behaves as (never 18).
    int32_t GetKind() const { return kind_; }

private:
    uint8_t builtin_;
    StringI name_;
    int32_t kind_;
};

// The slot types made from the system settings.
class ConfigSlotTypeRecord : public SlotTypeRecord {
public:
    ConfigSlotTypeRecord(const char* name, int32_t kind) : SlotTypeRecord(false, name, kind) {}
};

// The kind of a class-type letter: i index, s struct, u union (either case),
// anything else class.
int32_t ClassTypeKindOfLetter(char letter);

// Appends "class", "struct" and "union" (built in).
void AddBuiltinClassTypes(IndexedList& classTypes);
// Appends the entries of [ClassTypes]: "Count" and "Def0".."Def<Count-1>",
// each "name:letter"; a value without ':' is skipped.
void ReadClassTypes(Config& systemSettings, IndexedList& classTypes);
// Appends the entries of [SlotTypes]: "name:kind". A value without ':', a kind
// that is no decimal number, outside 0 to 25, or 18 is skipped.
void ReadSlotTypes(Config& systemSettings, IndexedList& slotTypes);
// The lists of a new object base: the built-in class types, then both groups
// of the application's system settings (nothing more without an application).
void FillClassTypeList(IndexedList& classTypes);
void FillSlotTypeList(IndexedList& slotTypes);

// Keyword kinds of the keyword table.
enum KeywordKind : int32_t {
    KeywordUnspecified = 0,
    KeywordTypedef = 1,
    KeywordEnum = 2,
    KeywordExtern = 3,
    KeywordStatic = 4,
    KeywordBeginBody = 5,
    KeywordEndBody = 6,
    KeywordBeginClassbody = 7,
    KeywordEndClassbody = 8,
    KeywordInherits = 9,
    KeywordVirtual = 10,
    KeywordPure = 11,
    KeywordPublic = 12,
    KeywordProtected = 13,
    KeywordPrivate = 14,
    KeywordFriend = 15,
    KeywordTemplate = 16,
    KeywordInline = 17,
    KeywordConst = 18,
    KeywordKindCount = 19,
};

class KeywordMacro : public Object {
public:
    KeywordMacro(const char* name, const char* value, int32_t kind) : name_(name), value_(value), kind_(kind) {}
    const StringI& GetName() const { return name_; }
    const StringI& GetValue() const { return value_; }
    int32_t GetKind() const { return kind_; }

private:
    StringI name_;
    StringI value_;
    int32_t kind_;
};

// The process-wide keyword table. It starts empty (no user keyword macros are
// read), so every kind gives its built-in text.
class KeywordMacroTable : public Object {
public:
    KeywordMacroTable() = default;

    static KeywordMacroTable& Get();

    // The name of the first macro of the kind, else the built-in text of the
    // kind ("" for a kind outside 0 to 18). Valid as long as the table.
    const char* GetText(int32_t kind);
    static const char* GetBuiltinText(int32_t kind);

    void Append(KeywordMacro* macro) { macros_.Append(macro); }
    IndexedList& GetMacros() { return macros_; }

private:
    IndexedList macros_;
};

inline KeywordMacroTable& GetKeywordMacroTable() { return KeywordMacroTable::Get(); }
