// The conversions from C++ type texts to SQL column types: one table in the
// application (from "zubsys.ini") and one in every object base (saved with
// its file).
#pragma once

#include <cstdio>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"

class Config;
class ObjectBaseRoot;

class SqlTypeConversion : public Object {
public:
    SqlTypeConversion() = default;
    SqlTypeConversion(const StringI& cppType, const StringI& sqlType) : cppType_(cppType), sqlType_(sqlType) {}
    SqlTypeConversion(const SqlTypeConversion& other) = default;
    SqlTypeConversion& operator=(const SqlTypeConversion& other) = default;
    ~SqlTypeConversion() override = default;

    StringI GetCppType() const { return cppType_; }
    StringI GetSqlType() const { return sqlType_; }
    void SetCppType(const StringI& text) { cppType_ = text; }
    void SetSqlType(const StringI& text) { sqlType_ = text; }

private:
    StringI cppType_;
    StringI sqlType_;
};

class SqlTypeConversionTable : public Object {
public:
    SqlTypeConversionTable() = default;
    // Appends a copy of every entry of the other table; no owner.
    SqlTypeConversionTable(const SqlTypeConversionTable& other);
    // Copies of the other's entries; the owner stays.
    SqlTypeConversionTable& operator=(const SqlTypeConversionTable& other);
    ~SqlTypeConversionTable() override;

    // The object base whose file holds the table: every change of its entries
    // below marks it modified.
    void SetOwner(ObjectBaseRoot* owner) { owner_ = owner; }

    // The entries (SqlTypeConversion, owned) in lookup order; they change
    // only through the operations below.
    const IndexedList& GetEntries() const { return entries_; }
    int32_t Count() const { return entries_.Count(); }
    bool Contains(const SqlTypeConversion* entry) const;
    void Append(const StringI& cppType, const StringI& sqlType);
    // Takes the entry.
    void Append(SqlTypeConversion* entry);
    // Deletes the entry when the table holds it; false when it does not.
    bool Remove(SqlTypeConversion* entry);
    // Gives an entry (of the table or one still to be appended) both types.
    void SetTypes(SqlTypeConversion* entry, const StringI& cppType, const StringI& sqlType);
    void Clear();
    bool operator==(const SqlTypeConversionTable& other) const;

    // [SQLTypeConversions] of "zubsys.ini": the keys in order; an empty
    // group gives the built-in conversions, which are then written back.
    void ReadConfig(Config& systemSettings);
    void WriteConfig(Config& systemSettings) const;

    // The record of the object base file: a 16-bit count, then per entry the
    // C++ type and the SQL type. Load appends.
    void Load(FILE* file);
    void Store(FILE* file) const;

    // The SQL type of the first entry with exactly that C++ type; "" for none.
    StringI FindSqlType(const StringI& cppType) const;

private:
    void Changed();

    IndexedList entries_;
    ObjectBaseRoot* owner_ = nullptr;
};
