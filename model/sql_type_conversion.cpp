/*
 * Keeps an ordered list of pairs, each mapping a C++ type text to an SQL type text, and moves it
 * to and from a settings group and a binary record. Lookup scans from the front, so order decides
 * which of two entries for the same C++ type wins; copying, comparing and storing therefore keep
 * the order. Edits end in Changed(), which passes the notice on to the owner if there is one.
 */
#include "model/sql_type_conversion.h"

#include <vector>

#include "foundation/file_primitives.h"
#include "model/object_base_root.h"
#include "platform/tools/config.h"

namespace {

const char GroupName[] = "SQLTypeConversions";

// Each C++ type stands here once, as a second entry for it could never be found.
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
    // Assigning an equal table is no change and must not mark the object base modified. The self
    // check also keeps Clear() from deleting the entries about to be copied.
    if (this == &other || *this == other) return *this;
    Clear();
    for (SqlTypeConversion* entry : other.entries_.Items<SqlTypeConversion>())
        entries_.Append(new SqlTypeConversion(*entry));
    // The copies went straight into the list, so this one notice covers them all. It is also the
    // only one when the table was empty before, since Clear() is then silent.
    Changed();
    return *this;
}

// Frees the entries without Changed(), so that destroying a table does not mark its owner
// modified.
SqlTypeConversionTable::~SqlTypeConversionTable() {
    while (entries_.First()) delete entries_.RemoveCurrent();
}

// The table the object base file holds changed.
void SqlTypeConversionTable::Changed() {
    if (owner_) owner_->NoteChange();
}

bool SqlTypeConversionTable::Contains(const SqlTypeConversion* entry) const {
    return entry && entries_.Contains(entry);
}

void SqlTypeConversionTable::Append(const StringI& cppType, const StringI& sqlType) {
    Append(new SqlTypeConversion(cppType, sqlType));
}

void SqlTypeConversionTable::Append(SqlTypeConversion* entry) {
    if (!entry) return;
    entries_.Append(entry);
    Changed();
}

bool SqlTypeConversionTable::Remove(SqlTypeConversion* entry) {
    // A pointer the list does not hold is left undeleted.
    if (!entry || !entries_.Remove(entry)) return false;
    delete entry;
    Changed();
    return true;
}

void SqlTypeConversionTable::SetTypes(SqlTypeConversion* entry, const StringI& cppType, const StringI& sqlType) {
    if (!entry || (entry->GetCppType() == cppType && entry->GetSqlType() == sqlType)) return;
    entry->SetCppType(cppType);
    entry->SetSqlType(sqlType);
    // An entry still to be appended changes silently; Append() reports it later.
    if (Contains(entry)) Changed();
}

void SqlTypeConversionTable::Clear() {
    if (!entries_.First()) return;
    while (entries_.First()) delete entries_.RemoveCurrent();
    Changed();
}

bool SqlTypeConversionTable::operator==(const SqlTypeConversionTable& other) const {
    // Equal counts keep the index into theirs within range below.
    if (Count() != other.Count()) return false;
    std::vector<const SqlTypeConversion*> theirs;
    for (const SqlTypeConversion* entry : other.entries_.Items<SqlTypeConversion>()) theirs.push_back(entry);
    size_t at = 0;
    for (const SqlTypeConversion* mine : entries_.Items<SqlTypeConversion>()) {
        const SqlTypeConversion* entry = theirs[at++];
        if (!(mine->GetCppType() == entry->GetCppType()) || !(mine->GetSqlType() == entry->GetSqlType())) return false;
    }
    return true;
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
        // A key with no value is skipped. If that happens to all keys the table stays empty,
        // because the built-in pairs come in only when the group has no keys.
        if (key.IsEmpty() || value.IsEmpty()) continue;
        Append(StringI(key.GetStr()), StringI(value.GetStr()));
    }
}

void SqlTypeConversionTable::WriteConfig(Config& config) const {
    // Deleting the group first removes the keys of conversions that have left the table.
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
        // Ends the loop when the file runs out before the count does: with a count of 5 and data
        // for 2 entries, it stops after the second instead of appending three empty ones.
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
