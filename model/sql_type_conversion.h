// The conversions from C++ type texts to SQL column types: one table in the
// application (from "zubsys.ini") and one in every object base (saved with
// its file).
#pragma once

#include <cstdio>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"

class Config;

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
    // Appends a copy of every entry of the other table.
    SqlTypeConversionTable(const SqlTypeConversionTable& other);
    SqlTypeConversionTable& operator=(const SqlTypeConversionTable& other);
    ~SqlTypeConversionTable() override;

    // The entries (SqlTypeConversion, owned) in lookup order.
    IndexedList& GetEntries() { return entries_; }
    const IndexedList& GetEntries() const { return entries_; }
    int32_t Count() const { return entries_.Count(); }
    void Append(const StringI& cppType, const StringI& sqlType);
    void Clear();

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
    IndexedList entries_;
};
