#include "model/sql_type_conversion.h"

#include "foundation/file_primitives.h"
#include "platform/tools/config.h"

namespace {

const char GroupName[] = "SQLTypeConversions";

const char* const BuiltinConversions[][2] = {
    {"int", "INT"},           {"float", "REAL"},          {"char", "CHAR"},
    {"char *", "VARCHAR"},    {"signed char *", "VARCHAR"}, {"unsigned char *", "VARCHAR"},
    {"long", "INT"},          {"signed char", "CHAR"},    {"unsigned char", "CHAR"},
    {"short", "SMALLINT"},    {"unsigned short", "SMALLINT"}, {"unsigned int", "INT"},
    {"unsigned long", "INT"}, {"double", "FLOAT"},        {"long double", "DOUBLE"},
};

}  // namespace

SqlTypeConversionTable::SqlTypeConversionTable(const SqlTypeConversionTable& other) : Object() { *this = other; }

SqlTypeConversionTable& SqlTypeConversionTable::operator=(const SqlTypeConversionTable& other) {
    if (this == &other) return *this;
    Clear();
    for (SqlTypeConversion* entry : other.entries_.Items<SqlTypeConversion>())
        entries_.Append(new SqlTypeConversion(*entry));
    return *this;
}

SqlTypeConversionTable::~SqlTypeConversionTable() { Clear(); }

void SqlTypeConversionTable::Append(const StringI& cppType, const StringI& sqlType) {
    entries_.Append(new SqlTypeConversion(cppType, sqlType));
}

void SqlTypeConversionTable::Clear() {
    while (entries_.First()) delete entries_.RemoveCurrent();
}

void SqlTypeConversionTable::ReadConfig(Config& config) {
    config.SetGroup(GroupName);
    const uint16_t count = config.GetKeyCount();
    Clear();
    if (count == 0) {
        for (const auto& pair : BuiltinConversions) Append(StringI(pair[0]), StringI(pair[1]));
        WriteConfig(config);
        return;
    }
    for (uint16_t i = 0; i < count; ++i) {
        String key = config.GetKeyName(i);
        String value = config.ReadKey(i);
        if (key.IsEmpty() || value.IsEmpty()) continue;
        Append(StringI(key.GetStr()), StringI(value.GetStr()));
    }
}

void SqlTypeConversionTable::WriteConfig(Config& config) const {
    config.DeleteGroup(GroupName);
    config.SetGroup(GroupName);
    for (SqlTypeConversion* entry : entries_.Items<SqlTypeConversion>()) {
        config.WriteKey(entry->GetCppType().AsString(), entry->GetSqlType().AsString());
    }
}

void SqlTypeConversionTable::Load(FILE* file) {
    int32_t count = 0;
    LoadShort(file, count);
    for (int32_t i = 0; i < count; ++i) {
        StringI cppType, sqlType;
        LoadStringI(file, cppType);
        LoadStringI(file, sqlType);
        Append(cppType, sqlType);
        if (RemainingBytes(file) == 0 && i + 1 < count) break;
    }
}

void SqlTypeConversionTable::Store(FILE* file) const {
    StoreShort(file, static_cast<uint32_t>(entries_.Count()));
    for (SqlTypeConversion* entry : entries_.Items<SqlTypeConversion>()) {
        StoreStringI(file, entry->GetCppType());
        StoreStringI(file, entry->GetSqlType());
    }
}

StringI SqlTypeConversionTable::FindSqlType(const StringI& cppType) const {
    for (SqlTypeConversion* entry : entries_.Items<SqlTypeConversion>()) {
        if (entry->GetCppType() == cppType) return entry->GetSqlType();
    }
    return StringI();
}
