// The SQL scheme of an object base with SQL support: one table per persistent
// class, columns for its slots, primary and foreign keys, and separate tables
// for multi-valued slots and relationships, written as SQL statements or as an
// Access Basic script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/stringi.h"

class InheritanceLink;
class ModelClass;
class ObjectBase;
class Relationship;
class Slot;
class Window;

struct SqlColumn {
    std::string name;
    bool primaryKey = false;
    std::string type;
    bool notNull = false;
    std::string defaultValue;
    std::string constraints;
};

struct SqlForeignKeyColumn {
    std::string column;        // in the owner table
    std::string referenced;    // in the referenced table
};

struct SqlForeignKey {
    std::vector<SqlForeignKeyColumn> columns;
    std::string name;
    std::string referencedTable;
    bool notNull = false;
    std::string constraints;
};

struct SqlTable {
    std::vector<SqlColumn> columns;
    std::vector<SqlForeignKey> foreignKeys;
    std::string name;
    std::string constraints;
};

// One column of a class's primary key as other tables reference it.
struct SqlKeyColumn {
    std::string name;
    std::string type;
};

// A table that holds the values of a multi-valued slot or the pairs of a
// relationship; exactly one of slot and relationship is set.
struct SqlPendingTable {
    std::string name;
    Relationship* relationship = nullptr;
    Slot* slot = nullptr;
};

class SqlSchemaGenerator {
public:
    SqlSchemaGenerator(Window* parent, ObjectBase* base);

    // Builds the tables and writes the script file (through a temporary file
    // beside it). False on failure: an error of the model (HasError), or a
    // script file that cannot be created (reported at once).
    bool Generate();
    bool HasError() const { return error_; }
    StringI GetErrorText() const { return StringI(errorText_.c_str()); }

    // The tables of the model; false at the first error.
    bool BuildTables();
    const std::vector<std::unique_ptr<SqlTable>>& GetTables() const { return tables_; }

    // The script texts of the tables built (CR LF line ends). False, with the
    // error set, when a name cannot be written.
    bool WriteSqlScript(std::string& output);
    bool WriteAccessBasic(std::string& output);

private:
    bool AddClassTable(ModelClass& cls);
    bool AddClassColumns(ModelClass& cls, SqlTable& table, int depth);
    bool AddInheritanceColumns(InheritanceLink& link, SqlTable& table, int depth);
    bool AddDataColumn(Slot& slot, SqlTable& table);
    bool AddReferenceColumns(Slot& slot, SqlTable& table);
    bool CollectPrimaryKey(ModelClass& cls, std::vector<SqlKeyColumn>& key, int depth);
    void AddForeignKey(SqlTable& table, const std::vector<SqlKeyColumn>& key, const std::string& name,
                       const std::string& referencedTable, const std::string& prefix, bool notNull,
                       const std::string& constraints, bool primaryKey);
    bool BuildSeparateTable(const SqlPendingTable& pending);
    std::string GetColumnType(Slot& slot);
    bool IsTableNamePending(const std::string& name) const;
    bool IsRelationshipPending(const Relationship* relationship) const;
    int InheritanceMode(const InheritanceLink& link) const;
    // Sets the error text unless an error came first; always false.
    bool Fail(const std::string& text);
    bool FailNoKey(ModelClass& cls);
    bool CheckLine(const std::string& text);

    ObjectBase* base_;
    Window* parent_;
    std::vector<SqlPendingTable> pending_;
    bool error_ = false;
    std::string errorText_;
    std::vector<std::unique_ptr<SqlTable>> tables_;
};

// The name for an SQL statement: a plain identifier as it is, any other name
// between double quotes with its own double quotes doubled.
std::string QuoteSqlName(const std::string& name);
// A text as an Access Basic string literal: between double quotes, its own
// double quotes doubled.
std::string BasicString(const std::string& text);
// The field type argument of the Access Basic script ("CHAR(20)" gives "CHAR, 20").
std::string AccessFieldType(const std::string& sqlType);
