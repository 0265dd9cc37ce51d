// The three database modes (POET, ObjectStore, SQL) chosen in the program
// started as main starts it: after each Options command, from each starting
// state, exactly the chosen mode is on (or none when it was on already), and
// the object base saved and opened again is in the same mode with the same
// container classes, class types and slot cardinalities.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "commands/object_base_commands.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "platform/gui/menu.h"
#include "services/message_box.h"
#include "tests/shell/program_fixture.h"

namespace database_modes {

namespace fs = std::filesystem;

constexpr uint16_t CmdOpen = 693;
constexpr uint16_t OptionsPopupItem = 8610;   // an item of the Options popup

enum Mode { None, Poet, ObjectStore, Sql };
const char* const kModeNames[] = {"none", "POET", "ObjectStore", "SQL"};

uint16_t CommandOf(Mode mode) {
    return mode == Poet ? CmdPoetSupport : mode == ObjectStore ? CmdObjectStoreSupport : CmdSqlSupport;
}

// The cardinality a user gives a slot in the mode: one of the mode's containers.
const char* CardinalityOf(Mode mode) { return mode == Poet ? "l" : mode == ObjectStore ? "B" : "m"; }

// What the mode stands for in the object base, as the user meets it.
struct Snapshot {
    bool poet = false, objectStore = false, sql = false;
    std::vector<std::string> containers;    // cardinality name, class name, template flag
    std::vector<std::string> classTypes;    // name and kind, in POET mode
    std::vector<std::string> classes;       // name, class type, persistence choice
    std::vector<std::string> cardinalities; // class.slot: minimum..maximum
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "POET " << s.poet << ", ObjectStore " << s.objectStore << ", SQL " << s.sql;
    for (const auto* list : {&s.containers, &s.classTypes, &s.classes, &s.cardinalities}) {
        *out << "\n ";
        for (const std::string& item : *list) *out << " [" << item << "]";
    }
}

Snapshot Take(ObjectBase& base) {
    Snapshot s;
    s.poet = base.HasPoetSupport();
    s.objectStore = base.HasObjectStoreSupport();
    s.sql = base.HasSqlSupport();
    for (ContainerClass* c : base.GetContainerClassList().Items<ContainerClass>())
        s.containers.push_back(std::string(c->GetCardinalityName().GetStr()) + " " +
                               c->GetContainerClassName().GetStr() + (c->IsTemplate() ? " template" : ""));
    // POET's "indexdef" stays listed after POET goes off, until the object
    // base is opened again: the list counts only in POET mode.
    if (s.poet)
        for (ClassTypeRecord* t : base.GetClassTypeList().Items<ClassTypeRecord>())
            s.classTypes.push_back(std::string(t->GetName().GetStr()) + " " + std::to_string(t->GetKind()));
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        s.classes.push_back(std::string(cls->GetName().GetStr()) + " " +
                            (cls->GetClassType() ? cls->GetClassType()->GetName().GetStr() : "-") + " " +
                            std::to_string(cls->GetPersistence()));
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            s.cardinalities.push_back(std::string(cls->GetName().GetStr()) + "." + slot->GetName().GetStr() + ": " +
                                      std::to_string(slot->GetMinCardinality()) + ".." +
                                      slot->GetMaxCardinality().GetStr());
    }
    return s;
}

std::vector<std::string> ContainersOf(Mode mode) {
    switch (mode) {
    case Poet: return {"c cset template", "l lset template", "h hset template"};
    case ObjectStore:
        return {"m os_collection", "b os_bag", "l os_list", "s os_set", "B os_Bag template", "L os_List template",
                "S os_Set template"};
    default: return {"m ZubList template"};
    }
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int KindTagOf(const std::string& bytes) {
    return bytes.size() < 2 ? -1 : static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
}

class DatabaseModesTest : public ProgramTest {
protected:
    ObjectBase* base = nullptr;

    // An object base of the name, plain or with POET support: a class with a
    // slot of the mode's container.
    fs::path WriteObjectBase(const std::string& name, bool poet) {
        const fs::path path = dir / name;
        ObjectBase written;
        written.SetPoetSupport(poet);
        auto* order = new ModelClass(&written);
        order->SetName("Order");
        written.AddClass(order, nullptr);
        auto* items = new Slot(order);
        items->SetName("items");
        items->SetKind(SlotInteger);
        items->SetMaxCardinality(CardinalityOf(poet ? Poet : None));
        written.SetSqlScriptFile("orders.sql");
        EXPECT_TRUE(ObjectBaseDocument::Save(written, nullptr, String(path.string())));
        written.CloseObjectBaseFile();
        return path;
    }
    ObjectBase* Open(const fs::path& file) {
        ScriptedResponder::PushFile(String(file.string()));
        EXPECT_TRUE(Choose(CmdOpen));
        EXPECT_EQ(app->GetObjectBaseCount(), 1u) << file;
        base = app->GetObjectBaseCount() == 1 ? app->GetObjectBase(0) : nullptr;
        if (base) EXPECT_FALSE(base->IsModified()) << "opened";
        return base;
    }
    void Close() {
        if (base && base->IsModified()) ScriptedResponder::PushButton(MessageResultNo);
        Choose(CmdClose);
        EXPECT_EQ(app->GetObjectBaseCount(), 0u);
        base = nullptr;
        ScriptedResponder::Install();
    }
    // The items of the Options popup as it shows when opened.
    bool OptionsHold(uint16_t id) {
        MenuBar* bar = app->GetInstalledMenuBar();
        Menu* popup = bar ? FindPopupOf(*bar, OptionsPopupItem) : nullptr;
        if (!popup) {
            ADD_FAILURE() << "no Options popup";
            return false;
        }
        OpenPopup(*popup);
        return popup->GetItemPos(id) != MENU_ITEM_NOTFOUND;
    }
    // The mode each switch's tick shows in the Options popup.
    Mode TickedMode() {
        MenuBar* bar = app->GetInstalledMenuBar();
        Menu* popup = bar ? FindPopupOf(*bar, OptionsPopupItem) : nullptr;
        if (!popup) {
            ADD_FAILURE() << "no Options popup";
            return None;
        }
        OpenPopup(*popup);
        const bool poet = popup->IsItemChecked(CmdPoetSupport), objectStore = popup->IsItemChecked(CmdObjectStoreSupport),
                   sql = popup->IsItemChecked(CmdSqlSupport);
        EXPECT_LE(poet + objectStore + sql, 1) << "more than one mode ticked";
        return poet ? Poet : objectStore ? ObjectStore : sql ? Sql : None;
    }
};

TEST_F(DatabaseModesTest, EachModeCommandFromEachStateLeavesExactlyItsModeThroughSaveAndReopen) {
    Run({}, [&] {
        const fs::path plain = WriteObjectBase("plain.zub", false);
        int row = 0;
        for (Mode start : {None, Poet, ObjectStore, Sql})
            for (Mode chosen : {Poet, ObjectStore, Sql}) {
                SCOPED_TRACE(std::string("from ") + kModeNames[start] + ", " + kModeNames[chosen] + " chosen");
                const fs::path file = dir / ("mode" + std::to_string(++row) + ".zub");
                fs::copy_file(plain, file, fs::copy_options::overwrite_existing);
                if (!Open(file)) continue;
                if (start != None) {
                    ASSERT_TRUE(Choose(CommandOf(start)));
                    ModelClass* order = base->FindClass("Order");
                    ASSERT_NE(order, nullptr);
                    // The user gives the slot a container of the mode.
                    order->FindDataSlot("items")->SetMaxCardinality(CardinalityOf(start));
                    order->SetPersistence(start == Poet ? 2 : 1);
                    ASSERT_TRUE(Choose(CmdSave));
                }

                ASSERT_TRUE(Choose(CommandOf(chosen)));
                const Mode expected = chosen == start ? None : chosen;
                EXPECT_EQ(base->HasPoetSupport(), expected == Poet);
                EXPECT_EQ(base->HasObjectStoreSupport(), expected == ObjectStore);
                EXPECT_EQ(base->HasSqlSupport(), expected == Sql);
                EXPECT_EQ(TickedMode(), expected);
                EXPECT_EQ(OptionsHold(CmdSqlOptions), expected == Sql) << "the SQL options item";
                EXPECT_EQ(OptionsHold(CmdObjectStoreOptions), expected == ObjectStore) << "the ObjectStore options item";
                const Snapshot chosenState = Take(*base);
                EXPECT_EQ(chosenState.containers, ContainersOf(expected));

                // Saved, closed and opened again: the same mode and what depends on it.
                ASSERT_TRUE(Choose(CmdSave));
                EXPECT_EQ(KindTagOf(FileBytes(file)), expected == Poet ? 4714 : expected == ObjectStore ? 4716 : 4713);
                Close();
                if (!Open(file)) continue;
                EXPECT_EQ(Take(*base), chosenState) << "the reopened object base differs";
                EXPECT_EQ(TickedMode(), expected);
                EXPECT_FALSE(base->IsModified());
                Close();
            }
    });
}

// A file that choosing POET wrote while SQL support stayed on: the POET kind
// tag with the SQL flag set. It opens in POET mode, marking nothing, and the
// next save writes it consistent.
TEST_F(DatabaseModesTest, APoetFileWithTheSqlFlagOpensInPoetModeAndSavesConsistent) {
    Run({}, [&] {
        // A POET object base with a slot of cardinality "l"; its bytes, with
        // the SQL flag (the two bytes after the SQL script file's name) set.
        const fs::path file = WriteObjectBase("poet_sql.zub", true);
        std::string bytes = FileBytes(file);
        ASSERT_EQ(KindTagOf(bytes), 4714);
        const std::string script("orders.sql\0", 11);
        const size_t at = bytes.find(script);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(bytes.find(script, at + 1), std::string::npos);
        const size_t flag = at + script.size();
        ASSERT_LT(flag + 1, bytes.size());
        ASSERT_EQ(bytes.substr(flag, 2), std::string(2, '\0'));
        bytes[flag] = 1;
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << bytes;
        }

        ASSERT_NE(Open(file), nullptr);
        EXPECT_TRUE(base->HasPoetSupport());
        EXPECT_FALSE(base->HasSqlSupport());
        EXPECT_FALSE(base->HasObjectStoreSupport());
        EXPECT_EQ(TickedMode(), Poet);
        EXPECT_FALSE(OptionsHold(CmdSqlOptions));
        const Snapshot opened = Take(*base);
        EXPECT_EQ(opened.containers, ContainersOf(Poet));
        EXPECT_EQ(opened.cardinalities, std::vector<std::string>{"Order.items: 1..l"});
        EXPECT_FALSE(base->IsModified()) << "reading marked the object base";

        ASSERT_TRUE(Choose(CmdSave));
        const std::string saved = FileBytes(file);
        EXPECT_EQ(KindTagOf(saved), 4714);
        const size_t savedAt = saved.find(script);
        ASSERT_NE(savedAt, std::string::npos);
        EXPECT_EQ(saved.substr(savedAt + script.size(), 2), std::string(2, '\0')) << "the SQL flag was saved";
        Close();
        ASSERT_NE(Open(file), nullptr);
        EXPECT_EQ(Take(*base), opened);
        Close();
    });
}

}  // namespace database_modes
