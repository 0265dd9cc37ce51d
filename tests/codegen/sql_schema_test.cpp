// The SQL scheme of a model: tables, keys and separate tables, written as SQL
// statements and as an Access Basic script.
#include "codegen/sql_schema.h"

#include <gtest/gtest.h>

#include <string>

#include "model/relationship.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/codegen/codegen_fixture.h"

namespace {

using testcodegen::CodegenTest;

// Builds models of persistent classes, has SqlSchemaGenerator turn them into tables and compares
// the scripts or error texts it yields. Script calls BuildTables and then one of the two writers,
// keeping the text in memory; Error runs Generate and expects a collected error. Both create a new
// generator on each call, so a test can change its model and run again without results left from
// the run before. The column types expected in the scripts rest on the conversions loaded by the
// constructor.
class SqlSchemaTest : public CodegenTest {
protected:
    SqlSchemaTest() {
        base.SetSqlSupport(true);
        // Cleared before reading, so that the conversions come from the system settings and not
        // from entries already in the list.
        base.GetSqlTypeConversions().Clear();
        base.GetSqlTypeConversions().ReadConfig(app.GetSystemSettings());
    }
    ModelClass* Table(const char* name) {
        ModelClass* cls = NewClass(name);
        // Persistence is what earns a class its table: Helper in the first test is made without it
        // and must not show up in the script.
        cls->SetPersistence(1);
        return cls;
    }
    Slot* Key(ModelClass* cls, const char* name) {
        Slot* slot = NewSlot(cls, SlotInteger, name);
        slot->SetSqlPrimaryKey(true);
        return slot;
    }
    // A reference slot told to the relationship level, as an edit does.
    Slot* Reference(ModelClass* owner, const char* name, ModelClass* value, const char* cardinality) {
        Slot* slot = NewSlot(owner, SlotReference, name);
        slot->SetValueClass(value);
        slot->SetMaxCardinality(cardinality);
        // This must come last, once the target and cardinality are set. Callers use the slot's
        // relationship right after this helper returns.
        slot->Changed(true);
        return slot;
    }
    // The inverse half of a relationship, implemented by a slot of the target.
    static void AddInverse(Slot* slot, Slot* inverseSlot) {
        // The slot must already have its relationship, so it has to come from Reference.
        Relationship* primary = slot->GetRelationship();
        // Source and target are swapped, since this half describes the same relationship seen from
        // the other class.
        auto* half = new Relationship(primary->GetTargetClass(), primary->GetSourceClass(), RelationshipReference,
                                      inverseSlot);
        half->SetIsInverse(true);
        // The two halves are linked in both directions, so either one leads to the other.
        half->SetInverse(primary);
        primary->SetInverse(half);
    }
    std::string Script(bool basic = false) {
        SqlSchemaGenerator generator(nullptr, &base);
        // The tables must be built before either writer runs. On failure the generator's own error
        // text is added to the test output.
        EXPECT_TRUE(generator.BuildTables()) << generator.GetErrorText().GetStr();
        std::string text;
        EXPECT_TRUE(basic ? generator.WriteAccessBasic(text) : generator.WriteSqlScript(text));
        return text;
    }
    std::string Error() {
        SqlSchemaGenerator generator(nullptr, &base);
        EXPECT_FALSE(generator.Generate());
        // Checked apart from the result of Generate, because a run can fail without a collected
        // error, as with a script file that cannot be created.
        EXPECT_TRUE(generator.HasError());
        return generator.GetErrorText().GetStr();
    }
};

TEST_F(SqlSchemaTest, InheritanceInBothModesSeparateTablesAndRelationships) {
    ModelClass* person = Table("Person");
    Key(person, "id");
    // For characters the cardinality is a length, so 20 gives CHAR(20) in Person itself and no
    // separate table.
    NewSlot(person, SlotChar, "name")->SetMaxCardinality("20");
    // Text of unbounded length also stays in the class's table, as LONG VARCHAR.
    NewSlot(person, SlotCharPointer, "nicknames")->SetMaxCardinality("m");
    Slot* scores = NewSlot(person, SlotInteger, "scores");
    // Five integers do not fit one column. They move to the table Personscores, which repeats
    // Person's key id beside a single scores column; the NOT NULL set below goes with that column.
    scores->SetMaxCardinality("5");
    scores->SetSqlNotNull(true);
    // A reference to one object becomes a column named from slot and key, boss + id = bossid, and
    // the constraint text ends its foreign key statement.
    Reference(person, "boss", person, "1")->SetSqlForeignKeyConstraints("ON DELETE SET NULL");
    // A reference to many needs a table of its own, named from source class, relationship and
    // target class. Both ends are Person here, so the second key column becomes Person1id to keep
    // the names distinct.
    Reference(person, "friends", person, "m")->GetRelationship()->SetName("knows");
    // Transient slots, static slots and methods hold nothing to store per object, so cache, total
    // and Print must give no column.
    NewSlot(person, SlotInteger, "cache")->SetTransient(true);
    NewSlot(person, SlotInteger, "total")->SetStatic(true);
    NewMethod(person, "Print");

    ModelClass* employee = Table("Employee");
    Inherit(person, employee);
    // In this mode Employee holds Person's key as Personid, with a foreign key, instead of
    // repeating Person's columns.
    employee->FindSuperclassLink(person)->SetSqlMode(SqlModeForeignKey);
    Slot* salary = NewSlot(employee, SlotDouble, "salary");
    salary->SetSqlDefault("0");
    salary->SetSqlConstraints("CHECK (salary >= 0)");

    ModelClass* manager = Table("Manager");
    Inherit(employee, manager);
    // Manager copies Employee's columns, including the inherited Personid. Its foreign key
    // therefore refers to Person and not to Employee.
    manager->FindSuperclassLink(employee)->SetSqlMode(SqlModeColumns);
    NewSlot(manager, SlotFloat, "bonus");

    ModelClass* company = Table("Company");
    Slot* code = Key(company, "code");
    code->SetSqlNotNull(true);
    company->SetSqlTableConstraints("UNIQUE (code)");
    Slot* employs = Reference(company, "employs", person, "m");
    employs->GetRelationship()->SetName("has");
    Slot* employers = NewSlot(person, SlotReference, "employers");
    employers->SetValueClass(company);
    employers->SetMaxCardinality("m");
    // Joined as two halves of one relationship, employs and employers must share the single table
    // CompanyhasPerson. Each slot lends its name to the foreign key of its own side.
    AddInverse(employs, employers);
    // A second relationship called "has" between the same classes would produce the same table
    // name, so _1 is appended. No slot implements its inverse, hence the shorter key name
    // PersonCompany.
    Reference(company, "owns", person, "m")->GetRelationship()->SetName("has");
    NewClass("Helper");

    // Class tables come first, then the separate tables, and the foreign keys last as ALTER TABLE
    // statements. A key can thus refer to a table whatever the order of creation, and Person can
    // refer to itself.
    EXPECT_EQ(Script(),
              "CREATE TABLE Person (\r\n"
              "\tid INT,\r\n"
              "\tname CHAR(20),\r\n"
              "\tnicknames LONG VARCHAR,\r\n"
              "\tbossid INT,\r\n"
              "\tPRIMARY KEY (id)\r\n"
              "\t);\r\n\r\n"
              "CREATE TABLE Employee (\r\n"
              "\tPersonid INT,\r\n"
              "\tsalary FLOAT DEFAULT 0\r\n"
              "\tCHECK (salary >= 0)\r\n"
              "\t);\r\n\r\n"
              "CREATE TABLE Manager (\r\n"
              "\tPersonid INT,\r\n"
              "\tsalary FLOAT DEFAULT 0\r\n"
              "\tCHECK (salary >= 0),\r\n"
              "\tbonus REAL\r\n"
              "\t);\r\n\r\n"
              "CREATE TABLE Company (\r\n"
              "\tcode INT NOT NULL,\r\n"
              "\tPRIMARY KEY (code),\r\n"
              "\tUNIQUE (code)\r\n"
              "\t);\r\n\r\n"
              "CREATE TABLE Personscores (\r\n"
              "\tid INT,\r\n"
              "\tscores INT NOT NULL\r\n"
              "\t);\r\n\r\n"
              "CREATE TABLE PersonknowsPerson (\r\n"
              "\tPersonid INT,\r\n"
              "\tPerson1id INT\r\n"
              "\t);\r\n\r\n"
              "CREATE TABLE CompanyhasPerson (\r\n"
              "\tCompanycode INT,\r\n"
              "\tPersonid INT\r\n"
              "\t);\r\n\r\n"
              "CREATE TABLE CompanyhasPerson_1 (\r\n"
              "\tCompanycode INT,\r\n"
              "\tPersonid INT\r\n"
              "\t);\r\n\r\n"
              "ALTER TABLE Person\r\n\tADD FOREIGN KEY Personboss (bossid) REFERENCES Person (id)\r\n"
              "\t\tON DELETE SET NULL;\r\n\r\n"
              "ALTER TABLE Employee\r\n\tADD NOT NULL FOREIGN KEY EmployeeIsAPerson (Personid) REFERENCES Person (id);"
              "\r\n\r\n"
              "ALTER TABLE Manager\r\n\tADD NOT NULL FOREIGN KEY ManagerIsAPerson (Personid) REFERENCES Person (id);"
              "\r\n\r\n"
              "ALTER TABLE Personscores\r\n\tADD NOT NULL FOREIGN KEY Personscores (id) REFERENCES Person (id);\r\n\r\n"
              "ALTER TABLE PersonknowsPerson\r\n\tADD NOT NULL FOREIGN KEY PersonfriendsPerson (Personid) "
              "REFERENCES Person (id);\r\n\r\n"
              "ALTER TABLE PersonknowsPerson\r\n\tADD NOT NULL FOREIGN KEY PersonPerson (Person1id) "
              "REFERENCES Person (id);\r\n\r\n"
              "ALTER TABLE CompanyhasPerson\r\n\tADD NOT NULL FOREIGN KEY CompanyemploysPerson (Companycode) "
              "REFERENCES Company (code);\r\n\r\n"
              "ALTER TABLE CompanyhasPerson\r\n\tADD NOT NULL FOREIGN KEY PersonemployersCompany (Personid) "
              "REFERENCES Person (id);\r\n\r\n"
              "ALTER TABLE CompanyhasPerson_1\r\n\tADD NOT NULL FOREIGN KEY CompanyownsPerson (Companycode) "
              "REFERENCES Company (code);\r\n\r\n"
              "ALTER TABLE CompanyhasPerson_1\r\n\tADD NOT NULL FOREIGN KEY PersonCompany (Personid) "
              "REFERENCES Person (id);\r\n\r\n");

    // The same inheritance with the object base's default modes.
    employee->FindSuperclassLink(person)->SetSqlMode(SqlModeDefault);
    manager->FindSuperclassLink(employee)->SetSqlMode(SqlModeDefault);
    // The links now carry the default mode, so this switch on the object base decides for them.
    // Employee then repeats Person's columns and its primary key.
    base.SetSqlInheritanceByColumns(true);
    const std::string byColumns = Script();
    EXPECT_NE(byColumns.find("CREATE TABLE Employee (\r\n\tid INT,\r\n\tname CHAR(20),\r\n\tnicknames LONG VARCHAR,\r\n"
                             "\tbossid INT,\r\n\tsalary FLOAT DEFAULT 0\r\n\tCHECK (salary >= 0),\r\n\tPRIMARY KEY (id)\r\n"
                             "\t);\r\n\r\n"),
              std::string::npos);
    // "IsA" occurs only in the names of inheritance keys, so its absence shows that no subclass
    // refers to its superclass's table any more.
    EXPECT_EQ(byColumns.find("IsA"), std::string::npos);
}

TEST_F(SqlSchemaTest, AccessBasicScript) {
    ModelClass* account = Table("Account");
    Key(account, "number");
    Slot* balance = NewSlot(account, SlotDouble, "balance");
    // A type set on the slot is used in place of the converted one. Its parenthesized numbers must
    // become separate arguments of CreateField: DECIMAL, 10, 2.
    balance->SetSqlType("DECIMAL(10, 2)");
    balance->SetSqlNotNull(true);
    balance->SetSqlDefault("0.00");
    NewSlot(account, SlotCharPointer, "notes")->SetMaxCardinality("m");
    ModelClass* entry = Table("Entry");
    // The column is named account + number, and the relation takes the class and slot names,
    // Entryaccount. Entry has no key itself, so no index is expected for it.
    Reference(entry, "account", account, "1");
    // Properties such as Required are set before the field is appended, and the relation comes
    // after both tables it joins.
    EXPECT_EQ(Script(true),
              "Dim TableDef1 As TableDef, Field1 As Field, Index1 as Index, Relation1 as Relation\r\n"
              "Dim Database1 As Database\r\n"
              "Set Database1 = DBEngine.Workspaces(0).Databases(0)\r\n"
              "Set TableDef1 = Database1.CreateTableDef(\"Account\")\r\n"
              "Set Field1 = TableDef1.CreateField(\"number\", INT)\r\n"
              "TableDef1.Fields.Append Field1\r\n"
              "Set Field1 = TableDef1.CreateField(\"balance\", DECIMAL, 10, 2)\r\n"
              "Field1.Required = True\r\n"
              "Field1.DefaultValue = \"0.00\"\r\n"
              "TableDef1.Fields.Append Field1\r\n"
              "Set Field1 = TableDef1.CreateField(\"notes\", LONG VARCHAR)\r\n"
              "TableDef1.Fields.Append Field1\r\n"
              "Set Index1 = TableDef1.CreateIndex(\"Index\")\r\n"
              "Set Field1 = Index1.CreateField(\"number\")\r\n"
              "Index1.Fields.Append Field1\r\n"
              "Index1.Primary = True\r\n"
              "Index1.Required = True\r\n"
              "TableDef1.Indexes.Append Index1\r\n"
              "Database1.TableDefs.Append TableDef1\r\n\r\n\r\n"
              "Set TableDef1 = Database1.CreateTableDef(\"Entry\")\r\n"
              "Set Field1 = TableDef1.CreateField(\"accountnumber\", INT)\r\n"
              "TableDef1.Fields.Append Field1\r\n"
              "Database1.TableDefs.Append TableDef1\r\n\r\n\r\n"
              "Set Relation1 = Database1.CreateRelation(\"Entryaccount\")\r\n"
              "Relation1.ForeignTable = \"Entry\"\r\n"
              "Relation1.Table = \"Account\"\r\n"
              "Relation1.Attributes = 0\r\n"
              "Set Field1 = Relation1.CreateField(\"number\")\r\n"
              "Field1.ForeignName = \"accountnumber\"\r\n"
              "Relation1.Fields.Append Field1\r\n"
              "Database1.Relations.Append Relation1\r\n\r\n");
}

TEST_F(SqlSchemaTest, NamesAreQuotedAndEscaped) {
    // SQL names are quoted only where needed, while Basic strings always are. Both double an inner
    // quote, so a"b becomes "a""b".
    struct Case {
        std::string name;
        std::string sql;
        std::string basic;
    } cases[] = {
        {"Person", "Person", "\"Person\""},
        {"_x9", "_x9", "\"_x9\""},
        {"my table", "\"my table\"", "\"my table\""},
        {"9lives", "\"9lives\"", "\"9lives\""},
        {"a\"b", "\"a\"\"b\"", "\"a\"\"b\""},
        {"x-y", "\"x-y\"", "\"x-y\""},
        {"", "\"\"", "\"\""},
        // Reserved words of standard SQL, in any case.
        {"Order", "\"Order\"", "\"Order\""},
        {"user", "\"user\"", "\"user\""},
        {"SELECT", "\"SELECT\"", "\"SELECT\""},
        {"from", "\"from\"", "\"from\""},
        {"Orders", "Orders", "\"Orders\""},
        {"fromage", "fromage", "\"fromage\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteSqlName(c.name), c.sql) << c.name;
        EXPECT_EQ(BasicString(c.name), c.basic) << c.name;
    }
    EXPECT_EQ(AccessFieldType("LONG VARCHAR"), "LONG VARCHAR");
    EXPECT_EQ(AccessFieldType("CHAR(20)"), "CHAR, 20");
    // Text after the closing parenthesis is dropped, but the blank before the opening one stays,
    // which gives "NUMERIC , 8".
    EXPECT_EQ(AccessFieldType("NUMERIC (8) x"), "NUMERIC , 8");

    ModelClass* odd = Table("Odd\"Table");
    Key(odd, "my key");
    const std::string sql = Script();
    // The quoted name must be the same in the column and in the key clause, or the key would name
    // no column.
    EXPECT_EQ(sql, "CREATE TABLE \"Odd\"\"Table\" (\r\n\t\"my key\" INT,\r\n\tPRIMARY KEY (\"my key\")\r\n\t);\r\n\r\n");
    EXPECT_NE(Script(true).find("CreateTableDef(\"Odd\"\"Table\")"), std::string::npos);
}

// An imported framework class carries its message-map marker slots; they
// hold no data and make no column, and reserved names are quoted throughout.
TEST_F(SqlSchemaTest, MarkerSlotsAreSkippedAndReservedNamesQuoted) {
    ModelClass* order = Table("Order");
    Key(order, "select");
    NewSlot(order, SlotAfxMsgBegin, "AfxMsgBegin");
    // This slot lies between the two markers and must still get its column; only the markers are
    // left out.
    NewSlot(order, SlotInteger, "from");
    NewSlot(order, SlotAfxMsgEnd, "AfxMsgEnd");
    EXPECT_EQ(Script(), "CREATE TABLE \"Order\" (\r\n\t\"select\" INT,\r\n\t\"from\" INT,\r\n"
                        "\tPRIMARY KEY (\"select\")\r\n\t);\r\n\r\n");
}

TEST_F(SqlSchemaTest, LineBreaksInNamesAreRefused) {
    ModelClass* cls = Table("Plain");
    Key(cls, "id");
    Slot* bad = NewSlot(cls, SlotInteger, "x");
    // The error quotes the offending text just up to its line break, here "INT);".
    bad->SetSqlType("INT);\r\nDROP TABLE Plain;--");
    EXPECT_EQ(Error(), "INT);: " + std::string(LoadResText(1130).GetStr()));
    // A refused model must leave no script behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "makedb.sql"));
    // Emptied so that the next error can only come from the default value.
    bad->SetSqlType("");
    bad->SetSqlDefault("1\r\nShell(\"x\")");
    // Makes Generate write Access Basic, so the refusal is checked for this script form too.
    base.SetSqlAccessBasic(true);
    EXPECT_EQ(Error(), "1: " + std::string(LoadResText(1130).GetStr()));
}

TEST_F(SqlSchemaTest, FirstErrorOfAFailedRunIsReported) {
    ModelClass* part = Table("Part");
    ModelClass* order = Table("Order");
    Slot* when = NewSlot(order, SlotUserDefined, "when");
    // No conversion exists for Date, so the error names the slot first and adds the type at the
    // end.
    when->SetUserTypeName("Date");
    Reference(order, "part", part, "1");
    // Both a type without conversion and a referenced class without key: the first counts.
    EXPECT_EQ(Error(), "Order::when: " + std::string(LoadResText(2120).GetStr()) + "Date");
    // A transient slot needs no column and so no conversion, which brings the second error to
    // light: Part has no key to refer to.
    when->SetTransient(true);
    EXPECT_EQ(Error(), "Part: " + std::string(LoadResText(2118).GetStr()));
    // A key whose values would need a table of their own.
    Key(part, "serials")->SetMaxCardinality("3");
    EXPECT_EQ(Error(), "Part::serials: " + std::string(LoadResText(2119).GetStr()));
}

TEST_F(SqlSchemaTest, ReferenceToAClassThatIsGone) {
    ModelClass* order = Table("Order");
    // Made without the Reference helper, which would set a target; the slot has no value class, as
    // if its class had gone.
    Slot* lost = NewSlot(order, SlotReference, "part");
    lost->SetMaxCardinality("1");
    EXPECT_EQ(Error(), "Order::part: " + std::string(LoadResText(1131).GetStr()));
}

TEST_F(SqlSchemaTest, ScriptFileIsWrittenWhole) {
    ModelClass* cls = Table("T");
    Key(cls, "id");
    {
        // The block ends the generator's life before the file is read back.
        SqlSchemaGenerator generator(nullptr, &base);
        ASSERT_TRUE(generator.Generate());
    }
    EXPECT_EQ(FileBytes("makedb.sql"), "CREATE TABLE T (\r\n\tid INT,\r\n\tPRIMARY KEY (id)\r\n\t);\r\n\r\n");
    // A failed write keeps the old script and is an error of the run.
    NewSlot(cls, SlotFloat, "f");
    {
        // Writes fail while this object lives, so it must exist before Generate runs.
        WriteFailureScope failing(10);
        SqlSchemaGenerator generator(nullptr, &base);
        EXPECT_FALSE(generator.Generate());
        EXPECT_NE(std::string(generator.GetErrorText().GetStr()).find(LoadResText(1412).GetStr()), std::string::npos);
    }
    EXPECT_EQ(FileBytes("makedb.sql"), "CREATE TABLE T (\r\n\tid INT,\r\n\tPRIMARY KEY (id)\r\n\t);\r\n\r\n");
    // A script that cannot be created is reported at once.
    ScopedResponder responder;
    // The answer has to be ready before Generate, which brings up the message box itself.
    ScriptedResponder::PushButton(MessageResultOk);
    // The folder does not exist, so the script cannot even be created.
    base.SetSqlScriptFile("missing/makedb.sql");
    SqlSchemaGenerator generator(nullptr, &base);
    EXPECT_FALSE(generator.Generate());
    // The message box has already told the user, so the failure is not kept as an error of the
    // run.
    EXPECT_FALSE(generator.HasError());
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3162u);
}

}  // namespace
