/*
 * Turns the model of an object base into a list of SQL tables and writes them to a script file.
 * BuildTables makes a table for each persistent class; slots and relationships that need a table
 * of their own are only queued in pending_ meanwhile and built afterwards. CollectPrimaryKey
 * supplies the key columns wherever a foreign key is made. A failing step records its text through
 * Fail and returns false up to Generate. The writers read tables_, so the tables must be built
 * before either of them runs.
 */
#include "codegen/sql_schema.h"

#include "codegen/generated_file.h"
#include "codegen/generation_support.h"
#include "cpptext/text_utils.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "services/text_loader.h"

namespace {

// Deeper inheritance or nesting than this only comes from a damaged file.
constexpr int MaxDepth = 200;

std::string Name(const ModelClass& cls) { return cls.GetName().GetStr(); }
std::string Name(const Slot& slot) { return slot.GetName().GetStr(); }

std::string SqlOwnerName(const Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    return owner ? Name(*owner) : std::string();
}

std::string Text(long textId) { return LoadResText(textId).GetStr(); }

}  // namespace

SqlSchemaGenerator::SqlSchemaGenerator(Window* parent, ObjectBase* base) : base_(base), parent_(parent) {}

bool SqlSchemaGenerator::Fail(const std::string& text) {
    // The first text wins because failures pile up on the way out: a key slot without an SQL type
    // reports that, and the callers of CollectPrimaryKey then add FailNoKey, which must not hide
    // the real cause.
    if (!error_) errorText_ = text;
    error_ = true;
    return false;
}

bool SqlSchemaGenerator::FailNoKey(ModelClass& cls) { return Fail(Name(cls) + ": " + Text(2118)); }

// A link's own setting goes before the default of the object base; without an object base the
// superclass is referenced by foreign key.
int SqlSchemaGenerator::InheritanceMode(const InheritanceLink& link) const {
    const int32_t mode = link.GetSqlMode();
    if (mode == SqlModeForeignKey || mode == SqlModeColumns) return mode;
    return base_ && base_->IsSqlInheritanceByColumns() ? SqlModeColumns : SqlModeForeignKey;
}

// Entries stay in pending_ after their table is built, so a name found here means "has a separate
// table" for the whole of BuildTables, not just "still to do".
bool SqlSchemaGenerator::IsTableNamePending(const std::string& name) const {
    for (const SqlPendingTable& pending : pending_)
        if (pending.name == name) return true;
    return false;
}

bool SqlSchemaGenerator::IsRelationshipPending(const Relationship* relationship) const {
    for (const SqlPendingTable& pending : pending_)
        if (pending.relationship == relationship) return true;
    return false;
}

// Besides returning the type this may queue a separate table, so callers ask IsTableNamePending
// afterwards. With a maximum cardinality of 20, VARCHAR gives "VARCHAR(20)"; with a container
// cardinality it gives "LONG VARCHAR". A multi-valued INTEGER queues the table named owner plus
// slot and returns "INTEGER", the type of one value.
std::string SqlSchemaGenerator::GetColumnType(Slot& slot) {
    std::string type = slot.GetSqlType().GetStr();
    // The type conversions of the object base are asked only when the slot has no SQL type of its
    // own. An empty result means that no type is known, and callers treat it as an error.
    if (type.empty() && base_) type = base_->GetSqlTypeConversions().FindSqlType(slot.GetCppTypeText()).GetStr();
    if (type.empty() || slot.IsMaxCardinalityOne()) return type;
    const std::string tableName = SqlOwnerName(slot) + Name(slot);
    if (slot.HasContainerCardinality()) {
        if (type == "VARCHAR" || type == "BINARY") return "LONG " + type;
    } else if (type == "CHAR" || type == "VARCHAR" || type == "BINARY") {
        return type + "(" + slot.GetMaxCardinality().GetStr() + ")";
    }
    // The same slot is asked for its type several times, by AddDataColumn, CollectPrimaryKey and
    // BuildSeparateTable; the check keeps it from being queued twice.
    if (!IsTableNamePending(tableName)) pending_.push_back({tableName, nullptr, &slot});
    return type;
}

bool SqlSchemaGenerator::BuildTables() {
    tables_.clear();
    pending_.clear();
    if (!base_) return false;
    for (ModelClass* cls : base_->GetClassList().Items<ModelClass>()) {
        if (cls->GetPersistence() != 0 && !AddClassTable(*cls)) return false;
    }
    // Collecting the keys of one separate table can queue another, so the size is read again on
    // each round and the entry is copied: a push_back may move the vector's storage and leave a
    // reference dangling.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const SqlPendingTable pending = pending_[i];
        if (!BuildSeparateTable(pending)) return false;
    }
    return true;
}

bool SqlSchemaGenerator::AddClassTable(ModelClass& cls) {
    tables_.push_back(std::make_unique<SqlTable>());
    SqlTable& table = *tables_.back();
    table.name = Name(cls);
    if (!AddClassColumns(cls, table, 0)) return false;
    table.constraints = cls.GetSqlTableConstraints().GetStr();
    return true;
}

// Superclass columns come before the class's own. The depth limit ends the recursion quietly,
// without an error, so a cycle of links cannot run forever.
bool SqlSchemaGenerator::AddClassColumns(ModelClass& cls, SqlTable& table, int depth) {
    if (depth > MaxDepth) return true;
    for (InheritanceLink* link : cls.GetSuperclassLinks().Items<InheritanceLink>())
        if (!AddInheritanceColumns(*link, table, depth)) return false;
    for (Slot* slot : cls.GetSlotList().Items<Slot>()) {
        if (slot->IsTransient()) continue;
        switch (slot->GetKind()) {
            case SlotReference:
            case SlotMemberClass:
                if (!AddReferenceColumns(*slot, table)) return false;
                break;
            case SlotMethod:
            case SlotDatatype:
            case SlotAfxMsgBegin:
            case SlotAfxMsgEnd:
            case SlotComment:
            case SlotPreprocessor:
            case SlotInclude:
            case SlotUserEntry:
            case SlotNestedClass: break;
            // Slot kinds that are not listed above count as data and need an SQL type.
            default:
                if (!AddDataColumn(*slot, table)) return false;
                break;
        }
    }
    return true;
}

// By columns, the superclass's slots are copied into this table, persistent or not. By foreign
// key, the superclass must have a table to point to, so one that is not persistent adds nothing.
// For Car derived from Vehicle with key Id, the table Car gets the column VehicleId and the
// foreign key CarIsAVehicle.
bool SqlSchemaGenerator::AddInheritanceColumns(InheritanceLink& link, SqlTable& table, int depth) {
    ModelClass* super = link.GetClass();
    if (!super) return true;
    if (InheritanceMode(link) == SqlModeColumns) return AddClassColumns(*super, table, depth + 1);
    if (!super->IsPersistent()) return true;
    std::vector<SqlKeyColumn> key;
    if (!CollectPrimaryKey(*super, key, 0)) return FailNoKey(*super);
    AddForeignKey(table, key, table.name + "IsA" + Name(*super), Name(*super), Name(*super), true, "", false);
    return true;
}

bool SqlSchemaGenerator::AddDataColumn(Slot& slot, SqlTable& table) {
    if (slot.IsTransient() || slot.IsStatic()) return true;
    const std::string type = GetColumnType(slot);
    if (type.empty())
        return Fail(SqlOwnerName(slot) + "::" + Name(slot) + ": " + Text(2120) + slot.GetCppTypeText().GetStr());
    // GetColumnType has queued a table for the values of this slot, so the class table gets no
    // column for it.
    if (IsTableNamePending(SqlOwnerName(slot) + Name(slot))) return true;
    SqlColumn column;
    column.name = Name(slot);
    column.type = type;
    column.notNull = slot.IsSqlNotNull();
    column.defaultValue = slot.GetSqlDefault().GetStr();
    column.constraints = slot.GetSqlConstraints().GetStr();
    column.primaryKey = slot.IsSqlPrimaryKey();
    table.columns.push_back(column);
    return true;
}

// Three outcomes are tried in order: a single value with a known SQL type becomes a plain column,
// a single reference becomes a foreign key, and the rest becomes a separate table for the
// relationship.
bool SqlSchemaGenerator::AddReferenceColumns(Slot& slot, SqlTable& table) {
    if (slot.IsTransient() || slot.IsStatic()) return true;
    const bool hasType =
        !slot.GetSqlType().IsEmpty() ||
        (base_ && !base_->GetSqlTypeConversions().FindSqlType(slot.GetCppTypeText()).IsEmpty());
    if (hasType && slot.IsMaxCardinalityOne()) return AddDataColumn(slot, table);
    if (slot.IsMaxCardinalityOne() && !slot.IsSqlSeparateTable()) {
        ModelClass* value = slot.GetValueClass();
        if (!value) return Fail(SqlOwnerName(slot) + "::" + Name(slot) + ": " + Text(1131));
        std::vector<SqlKeyColumn> key;
        if (!CollectPrimaryKey(*value, key, 0)) return FailNoKey(*value);
        // A slot customer in class Order that refers to a class with key Id gives the column
        // customerId and the foreign key Ordercustomer.
        AddForeignKey(table, key, SqlOwnerName(slot) + Name(slot), slot.GetValueClassText().GetStr(), Name(slot),
                      slot.IsSqlNotNull(), slot.GetSqlForeignKeyConstraints().GetStr(), slot.IsSqlPrimaryKey());
        return true;
    }
    Relationship* relationship = slot.GetRelationship();
    // Both ends of a relationship are brought to the same object, so that the pair shares one
    // table whichever end is met first.
    if (relationship && relationship->IsInverse()) relationship = relationship->GetInverse();
    if (!relationship || IsRelationshipPending(relationship)) return true;
    ModelClass* source = relationship->GetSourceClass();
    ModelClass* target = relationship->GetTargetClass();
    if (!source || !target) return Fail(SqlOwnerName(slot) + "::" + Name(slot) + ": " + Text(1131));
    StringI name((Name(*source) + relationship->GetName().GetStr() + Name(*target)).c_str());
    while (IsTableNamePending(name.GetStr())) IncrementNameSuffix(name);
    pending_.push_back({name.GetStr(), relationship, nullptr});
    return true;
}

// Appends the key columns under the names they have in the table of cls and returns whether key
// holds any. Inherited keys come first, so the order is the same for each table that refers to the
// class.
bool SqlSchemaGenerator::CollectPrimaryKey(ModelClass& cls, std::vector<SqlKeyColumn>& key, int depth) {
    if (depth > MaxDepth) return !key.empty();
    for (InheritanceLink* link : cls.GetSuperclassLinks().Items<InheritanceLink>()) {
        ModelClass* super = link->GetClass();
        if (!super || !super->IsPersistent()) continue;
        if (InheritanceMode(*link) == SqlModeForeignKey) {
            std::vector<SqlKeyColumn> superKey;
            if (!CollectPrimaryKey(*super, superKey, depth + 1)) return FailNoKey(*super);
            // The prefix must match the one AddInheritanceColumns uses, or references would name
            // columns that do not exist.
            for (const SqlKeyColumn& column : superKey) key.push_back({Name(*super) + column.name, column.type});
        } else {
            // A superclass without a key is no error here, since the class may have key slots of
            // its own; only a recorded error stops the search.
            CollectPrimaryKey(*super, key, depth + 1);
            if (error_) return false;
        }
    }
    for (Slot* slot : cls.GetSlotList().Items<Slot>()) {
        if (slot->IsTransient() || !slot->IsSqlPrimaryKey()) continue;
        const std::string type = GetColumnType(*slot);
        if (type.empty())
            return Fail(SqlOwnerName(*slot) + "::" + Name(*slot) + ": " + Text(2120) + slot->GetCppTypeText().GetStr());
        // A slot whose values live in a separate table has no column in the class table and cannot
        // be part of the key.
        if (IsTableNamePending(SqlOwnerName(*slot) + Name(*slot)))
            return Fail(SqlOwnerName(*slot) + "::" + Name(*slot) + ": " + Text(2119));
        key.push_back({Name(*slot), type});
    }
    return !key.empty();
}

// Adds a column to the table for each key column and pairs it with the referenced one: prefix
// "Vehicle" and key column Id give VehicleId paired with Id. notNull is kept on the foreign key,
// not on the added columns.
void SqlSchemaGenerator::AddForeignKey(SqlTable& table, const std::vector<SqlKeyColumn>& key, const std::string& name,
                                       const std::string& referencedTable, const std::string& prefix, bool notNull,
                                       const std::string& constraints, bool primaryKey) {
    SqlForeignKey foreignKey;
    foreignKey.name = name;
    foreignKey.referencedTable = referencedTable;
    foreignKey.notNull = notNull;
    foreignKey.constraints = constraints;
    for (const SqlKeyColumn& column : key) {
        SqlColumn added;
        added.name = prefix + column.name;
        added.type = column.type;
        added.primaryKey = primaryKey;
        table.columns.push_back(added);
        foreignKey.columns.push_back({prefix + column.name, column.name});
    }
    table.foreignKeys.push_back(foreignKey);
}

bool SqlSchemaGenerator::BuildSeparateTable(const SqlPendingTable& pending) {
    auto table = std::make_unique<SqlTable>();
    table->name = pending.name;
    if (Slot* slot = pending.slot) {
        ModelClass* owner = slot->GetOwnerClass();
        if (!owner) return true;
        std::vector<SqlKeyColumn> key;
        if (!CollectPrimaryKey(*owner, key, 0)) return FailNoKey(*owner);
        // The empty prefix keeps the owner's column names: for Order with key Id and slot tags,
        // the table Ordertags has the columns Id and tags.
        AddForeignKey(*table, key, Name(*owner) + Name(*slot), Name(*owner), "", true, "", false);
        SqlColumn value;
        value.name = Name(*slot);
        value.type = GetColumnType(*slot);
        value.notNull = slot->IsSqlNotNull();
        value.defaultValue = slot->GetSqlDefault().GetStr();
        value.constraints = slot->GetSqlConstraints().GetStr();
        table->columns.push_back(value);
    } else if (Relationship* relationship = pending.relationship) {
        ModelClass* source = relationship->GetSourceClass();
        ModelClass* target = relationship->GetTargetClass();
        if (!source || !target) return Fail(pending.name + ": " + Text(1131));
        std::vector<SqlKeyColumn> sourceKey;
        if (!CollectPrimaryKey(*source, sourceKey, 0)) return FailNoKey(*source);
        AddForeignKey(*table, sourceKey, Name(*source) + relationship->GetSlotName().GetStr() + Name(*target),
                      Name(*source), Name(*source), true, "", false);
        std::vector<SqlKeyColumn> targetKey;
        if (!CollectPrimaryKey(*target, targetKey, 0)) return FailNoKey(*target);
        // A relationship of a class with itself would give both ends the same column names; the
        // "1" parts them, as in PersonId and Person1Id.
        const std::string prefix = Name(*target) + (source == target ? "1" : "");
        AddForeignKey(*table, targetKey, Name(*target) + relationship->GetInverseSlotName().GetStr() + Name(*source),
                      Name(*target), prefix, true, "", false);
    }
    tables_.push_back(std::move(table));
    return true;
}

bool SqlSchemaGenerator::Generate() {
    error_ = false;
    errorText_.clear();
    if (!BuildTables()) return false;
    // BuildTables has returned false for a null object base, so base_ can be used from here on.
    const bool basic = base_->IsSqlAccessBasic();
    std::string text;
    if (!(basic ? WriteAccessBasic(text) : WriteSqlScript(text))) return false;
    const String name = base_->GetSqlScriptFile().AsString();
    const String path = codegen::ResolveBaseFile(*base_, name);
    GeneratedFile file(path);
    if (!file.Open()) {
        codegen::ShowErrorBox(parent_, path + ": " + LoadResString(1409), 3162, true);
        return false;
    }
    if (!file.Write(text) || !file.Commit()) return Fail(path.Std() + ": " + Text(1412));
    return true;
}
