// The two forms of the SQL scheme: SQL statements and the Access Basic script.
#include <algorithm>
#include <iterator>
#include <string>

#include "codegen/sql_schema.h"
#include "cpptext/cpp_scanner.h"
#include "services/text_loader.h"

namespace {

// Compares character ranges instead of using the locale's letter test, so only ASCII letters,
// digits and underscores pass. An empty name or one that starts with a digit does not, and so gets
// quoted.
bool IsPlainIdentifier(const std::string& name) {
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// The reserved words of standard SQL (SQL:2003), upper case and sorted: a
// name spelled like one of them, in any case, is quoted.
bool IsReservedWord(const std::string& name) {
    // The order must follow plain character codes, because a binary search runs over the list. The
    // underscore sorts after the capital letters, which is why CHARACTER stands before
    // CHAR_LENGTH. A word put in the wrong place could be missed, and so could others near it.
    static const char* const words[] = {
        "ABSOLUTE", "ACTION", "ADD", "ALL", "ALLOCATE", "ALTER", "AND", "ANY", "ARE", "ARRAY", "AS", "ASC",
        "ASENSITIVE", "ASSERTION", "ASYMMETRIC", "AT", "ATOMIC", "AUTHORIZATION", "AVG", "BEGIN", "BETWEEN",
        "BIGINT", "BINARY", "BIT", "BIT_LENGTH", "BLOB", "BOOLEAN", "BOTH", "BREADTH", "BY", "CALL", "CALLED",
        "CASCADE", "CASCADED", "CASE", "CAST", "CATALOG", "CHAR", "CHARACTER", "CHARACTER_LENGTH", "CHAR_LENGTH",
        "CHECK", "CLOB", "CLOSE", "COALESCE", "COLLATE", "COLLATION", "COLUMN", "COMMIT", "CONDITION", "CONNECT",
        "CONNECTION", "CONSTRAINT", "CONSTRAINTS", "CONSTRUCTOR", "CONTINUE", "CONVERT", "CORRESPONDING", "COUNT",
        "CREATE", "CROSS", "CUBE", "CURRENT", "CURRENT_DATE", "CURRENT_DEFAULT_TRANSFORM_GROUP", "CURRENT_PATH",
        "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_TRANSFORM_GROUP_FOR_TYPE", "CURRENT_USER",
        "CURSOR", "CYCLE", "DATA", "DATE", "DAY", "DEALLOCATE", "DEC", "DECIMAL", "DECLARE", "DEFAULT",
        "DEFERRABLE", "DEFERRED", "DELETE", "DEPTH", "DEREF", "DESC", "DESCRIBE", "DESCRIPTOR", "DETERMINISTIC",
        "DIAGNOSTICS", "DISCONNECT", "DISTINCT", "DO", "DOMAIN", "DOUBLE", "DROP", "DYNAMIC", "EACH", "ELEMENT",
        "ELSE", "ELSEIF", "END", "EQUALS", "ESCAPE", "EXCEPT", "EXCEPTION", "EXEC", "EXECUTE", "EXISTS", "EXIT",
        "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER", "FIRST", "FLOAT", "FOR", "FOREIGN", "FOUND", "FREE",
        "FROM", "FULL", "FUNCTION", "GENERAL", "GET", "GLOBAL", "GO", "GOTO", "GRANT", "GROUP", "GROUPING",
        "HANDLER", "HAVING", "HOLD", "HOUR", "IDENTITY", "IF", "IMMEDIATE", "IN", "INDICATOR", "INITIALLY",
        "INNER", "INOUT", "INPUT", "INSENSITIVE", "INSERT", "INT", "INTEGER", "INTERSECT", "INTERVAL", "INTO",
        "IS", "ISOLATION", "ITERATE", "JOIN", "KEY", "LANGUAGE", "LARGE", "LAST", "LATERAL", "LEADING", "LEAVE",
        "LEFT", "LEVEL", "LIKE", "LOCAL", "LOCALTIME", "LOCALTIMESTAMP", "LOCATOR", "LONG", "LOOP", "LOWER",
        "MAP", "MATCH", "MAX", "MEMBER", "MERGE", "METHOD", "MIN", "MINUTE", "MODIFIES", "MODULE", "MONTH",
        "MULTISET", "NAMES", "NATIONAL", "NATURAL", "NCHAR", "NCLOB", "NEW", "NEXT", "NO", "NONE", "NOT", "NULL",
        "NULLIF", "NUMERIC", "OBJECT", "OCTET_LENGTH", "OF", "OLD", "ON", "ONLY", "OPEN", "OPTION", "OR",
        "ORDER", "ORDINALITY", "OUT", "OUTER", "OUTPUT", "OVER", "OVERLAPS", "PAD", "PARAMETER", "PARTIAL",
        "PARTITION", "PATH", "POSITION", "PRECISION", "PREPARE", "PRESERVE", "PRIMARY", "PRIOR", "PRIVILEGES",
        "PROCEDURE", "PUBLIC", "RANGE", "READ", "READS", "REAL", "RECURSIVE", "REF", "REFERENCES", "REFERENCING",
        "RELATIVE", "RELEASE", "REPEAT", "RESIGNAL", "RESTRICT", "RESULT", "RETURN", "RETURNS", "REVOKE", "RIGHT",
        "ROLE", "ROLLBACK", "ROLLUP", "ROUTINE", "ROW", "ROWS", "SAVEPOINT", "SCHEMA", "SCOPE", "SCROLL",
        "SEARCH", "SECOND", "SECTION", "SELECT", "SENSITIVE", "SESSION", "SESSION_USER", "SET", "SETS", "SIGNAL",
        "SIMILAR", "SIZE", "SMALLINT", "SOME", "SPACE", "SPECIFIC", "SPECIFICTYPE", "SQL", "SQLCODE", "SQLERROR",
        "SQLEXCEPTION", "SQLSTATE", "SQLWARNING", "START", "STATE", "STATIC", "SUBMULTISET", "SUBSTRING", "SUM",
        "SYMMETRIC", "SYSTEM", "SYSTEM_USER", "TABLE", "TABLESAMPLE", "TEMPORARY", "THEN", "TIME", "TIMESTAMP",
        "TIMEZONE_HOUR", "TIMEZONE_MINUTE", "TO", "TRAILING", "TRANSACTION", "TRANSLATE", "TRANSLATION", "TREAT",
        "TRIGGER", "TRIM", "TRUE", "UNDER", "UNDO", "UNION", "UNIQUE", "UNKNOWN", "UNNEST", "UNTIL", "UPDATE",
        "UPPER", "USAGE", "USER", "USING", "VALUE", "VALUES", "VARCHAR", "VARYING", "VIEW", "WHEN", "WHENEVER",
        "WHERE", "WHILE", "WINDOW", "WITH", "WITHIN", "WITHOUT", "WORK", "WRITE", "YEAR", "ZONE"};
    // Only ASCII letters are raised, which is enough because the words hold no others: "Order"
    // becomes "ORDER" and is found.
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The parameters are strings so that the words are compared by their text; comparing the
    // array's char pointers directly would compare addresses.
    return std::binary_search(std::begin(words), std::end(words), upper,
                              [](const std::string& a, const std::string& b) { return a < b; });
}

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Serves both SQL names and Basic literals, since both write a quote inside quotes twice: a"b
// becomes "a""b", and an empty text becomes two quotes.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The text parameter is any callable that turns an item into a string. An empty result so far is
// taken as "no item yet", so the items must not give empty texts; QuoteSqlName meets this, since
// it quotes even an empty name.
template <class Items, class Text>
std::string Joined(const Items& items, Text text) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ", ";
        out += text(item);
    }
    return out;
}

}  // namespace

std::string QuoteSqlName(const std::string& name) {
    // A name such as Order has the form of an identifier but is reserved, so it is quoted all the
    // same.
    return IsPlainIdentifier(name) && !IsReservedWord(name) ? name : Quoted(name);
}

std::string BasicString(const std::string& text) { return Quoted(text); }

std::string AccessFieldType(const std::string& sqlType) {
    // A type without a length, such as "LONG VARCHAR", is returned untouched and never goes
    // through the scanner.
    if (sqlType.find('(') == std::string::npos) return sqlType;
    CppScanner scanner(sqlType.c_str());
    std::string out;
    StringI token;
    bool inside = false;
    for (TokenClass cls = scanner.ScanToken(token); cls != TokEnd; cls = scanner.ScanToken(token)) {
        // Only the first opening parenthesis becomes the comma between type and size; a later one
        // would be copied as it stands.
        if (!inside && cls == TokLParen) {
            out += ", ";
            inside = true;
        } else if (inside && cls == TokRParen) {
            // The scan ends at the closing parenthesis, so whatever follows it in the type is
            // dropped: "CHAR(20) NULL" gives "CHAR, 20" as well.
            break;
        } else {
            out += token.GetStr();
        }
    }
    return out;
}

// The texts that end up inside statements must not break their lines.
bool SqlSchemaGenerator::CheckLine(const std::string& text) {
    if (!HoldsLineBreak(text)) return true;
    // The message shows just the part before the first break, so that it stays on one line itself.
    std::string shown = text.substr(0, text.find_first_of("\r\n"));
    return Fail(shown + ": " + LoadResText(1130).GetStr());
}

// Writes in two passes: first each CREATE TABLE, then the foreign keys as ALTER TABLE statements.
// A table may refer to one that comes later in tables_, or two may refer to each other, so no key
// can be added before all the tables exist. The text is appended to output, and after a failure
// output keeps what was written so far.
bool SqlSchemaGenerator::WriteSqlScript(std::string& output) {
    for (const auto& table : tables_) {
        if (!CheckLine(table->name)) return false;
        // The parts of the table body are gathered first, because the commas between them depend
        // on which one turns out to be last.
        std::vector<std::string> lines;
        std::vector<std::string> keys;
        for (const SqlColumn& column : table->columns) {
            if (!CheckLine(column.name) || !CheckLine(column.type)) return false;
            std::string line = "\t" + QuoteSqlName(column.name) + " " + column.type;
            if (column.notNull) line += " NOT NULL";
            if (!column.defaultValue.empty()) line += " DEFAULT " + column.defaultValue;
            // The constraints go on a line of their own but belong to the same entry, so no comma
            // stands before them.
            if (!column.constraints.empty()) line += "\r\n\t" + column.constraints;
            lines.push_back(line);
            if (column.primaryKey) keys.push_back(column.name);
        }
        // The key is one clause of the table rather than a mark on each column, so that a key of
        // several columns works too; its columns keep the order of the table. Without key columns
        // the clause is left out.
        if (!keys.empty()) lines.push_back("\tPRIMARY KEY (" + Joined(keys, QuoteSqlName) + ")");
        if (!table->constraints.empty()) lines.push_back("\t" + table->constraints);
        output += "CREATE TABLE " + QuoteSqlName(table->name) + " (\r\n";
        // Each part but the last ends with a comma: two columns and a PRIMARY KEY clause give two
        // commas.
        for (size_t i = 0; i < lines.size(); ++i) output += lines[i] + (i + 1 < lines.size() ? ",\r\n" : "\r\n");
        output += "\t);\r\n\r\n";
    }
    for (const auto& table : tables_) {
        for (const SqlForeignKey& key : table->foreignKeys) {
            if (!CheckLine(key.name) || !CheckLine(key.referencedTable)) return false;
            output += "ALTER TABLE " + QuoteSqlName(table->name) + "\r\n\tADD ";
            // This is where the notNull of a reference shows up, since AddForeignKey does not set
            // it on the columns it adds.
            if (key.notNull) output += "NOT NULL ";
            output += "FOREIGN KEY " + QuoteSqlName(key.name) + " (" +
                      Joined(key.columns, [](const SqlForeignKeyColumn& c) { return QuoteSqlName(c.column); }) +
                      ") REFERENCES " + QuoteSqlName(key.referencedTable) + " (" +
                      Joined(key.columns, [](const SqlForeignKeyColumn& c) { return QuoteSqlName(c.referenced); }) +
                      ")";
            if (!key.constraints.empty()) output += "\r\n\t\t" + key.constraints;
            output += ";\r\n\r\n";
        }
    }
    return true;
}

// Gives the same tables as calls on the Access database objects, again with the relations after
// all tables. Names are passed as string literals, so reserved words need no special care as they
// do in WriteSqlScript. The constraint texts are not part of this form.
bool SqlSchemaGenerator::WriteAccessBasic(std::string& output) {
    output +=
        "Dim TableDef1 As TableDef, Field1 As Field, Index1 as Index, Relation1 as Relation\r\n"
        "Dim Database1 As Database\r\n"
        "Set Database1 = DBEngine.Workspaces(0).Databases(0)\r\n";
    for (const auto& table : tables_) {
        if (!CheckLine(table->name)) return false;
        output += "Set TableDef1 = Database1.CreateTableDef(" + BasicString(table->name) + ")\r\n";
        std::vector<std::string> keys;
        for (const SqlColumn& column : table->columns) {
            // The default value is checked here as well, because it is written as a Basic string
            // literal, which cannot run over a line end.
            if (!CheckLine(column.name) || !CheckLine(column.type) || !CheckLine(column.defaultValue)) return false;
            output += "Set Field1 = TableDef1.CreateField(" + BasicString(column.name) + ", " +
                      AccessFieldType(column.type) + ")\r\n";
            if (column.notNull) output += "Field1.Required = True\r\n";
            if (!column.defaultValue.empty())
                output += "Field1.DefaultValue = " + BasicString(column.defaultValue) + "\r\n";
            // The properties of a field are set before it is appended, and the fields before the
            // table itself is appended below; each object is completed before it joins its
            // collection.
            output += "TableDef1.Fields.Append Field1\r\n";
            if (column.primaryKey) keys.push_back(column.name);
        }
        // The primary key is an index with Primary set. Its fields are created by name from the
        // index and must match fields already in the table, so the index comes after the columns.
        if (!keys.empty()) {
            output += "Set Index1 = TableDef1.CreateIndex(\"Index\")\r\n";
            // Field1 is used again for the index fields; the table's fields have been appended by
            // now, so nothing is lost.
            for (const std::string& key : keys)
                output += "Set Field1 = Index1.CreateField(" + BasicString(key) + ")\r\nIndex1.Fields.Append Field1\r\n";
            output += "Index1.Primary = True\r\nIndex1.Required = True\r\nTableDef1.Indexes.Append Index1\r\n";
        }
        output += "Database1.TableDefs.Append TableDef1\r\n\r\n\r\n";
    }
    for (const auto& table : tables_) {
        for (const SqlForeignKey& key : table->foreignKeys) {
            if (!CheckLine(key.name) || !CheckLine(key.referencedTable)) return false;
            output += "Set Relation1 = Database1.CreateRelation(" + BasicString(key.name) + ")\r\n";
            // The directions are easily mixed up: ForeignTable is the table that holds the foreign
            // key, and Table is the one it refers to.
            output += "Relation1.ForeignTable = " + BasicString(table->name) + "\r\n";
            output += "Relation1.Table = " + BasicString(key.referencedTable) + "\r\n";
            output += "Relation1.Attributes = 0\r\n";
            for (const SqlForeignKeyColumn& column : key.columns) {
                // The field is created under its name in the referenced table, and ForeignName
                // gives the column in the table with the key. For Car and Vehicle these are Id and
                // VehicleId.
                output += "Set Field1 = Relation1.CreateField(" + BasicString(column.referenced) + ")\r\n";
                output += "Field1.ForeignName = " + BasicString(column.column) + "\r\n";
                output += "Relation1.Fields.Append Field1\r\n";
            }
            output += "Database1.Relations.Append Relation1\r\n\r\n";
        }
    }
    return true;
}
