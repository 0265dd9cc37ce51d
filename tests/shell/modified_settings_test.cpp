// Every setting the object base file holds, changed through the command or
// dialog a user takes for it, in the program started as main starts it, each
// row on a fresh copy of a small object base: the object base is marked
// modified exactly when its file would hold other bytes, File > Close then
// asks, and Yes writes those bytes. A setting given the value it has marks
// nothing. An instance that no module holds, changed by Find/Replace, marks
// its object base as well.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "classwin/find_replace.h"
#include "commands/object_base_commands.h"
#include "diagrams/window/relationship_window.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "platform/gui/dialog.h"
#include "services/message_box.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/program_fixture.h"

namespace modified_settings {

namespace fs = std::filesystem;
using dialogtest::DialogDriver;

// The help id of the question "Save changes?" of File > Close.
constexpr uint32_t HelpSaveChanges = 3127;
constexpr uint16_t CmdOpen = 693;
constexpr uint16_t CmdNewRelationshipWindowOfBase = 9040;
constexpr uint16_t CmdGridOfWindow = 9097;

class ModifiedSettingsTest;

struct SettingRow {
    const char* name;
    // Run and saved before the row's bytes are taken (a mode a dialog needs).
    std::function<void(ModifiedSettingsTest&)> prepare;
    std::function<void(ModifiedSettingsTest&)> change;
    // False: the row gives the setting the value it has.
    bool changes;
};

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ModifiedSettingsTest : public ProgramTest {
public:
    ObjectBase* base = nullptr;
    using ProgramTest::ActivateWindow;
    using ProgramTest::Choose;

    // The next modal dialog: the user's steps (which end it), else the end code.
    static void Modal(std::function<void(DialogDriver&)> steps, int code = 1) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        answer.action = [steps](void* dialog) {
            DialogDriver d(*static_cast<Window*>(static_cast<ModalDialog*>(dialog)));
            steps(d);
        };
        ScriptedResponder::Push(answer);
    }
    // The command's modal dialog: the steps, then OK.
    void Dialog(uint16_t command, std::function<void(DialogDriver&)> steps) {
        Modal([steps](DialogDriver& d) {
            steps(d);
            d.Press("OKButton", 1);
        });
        EXPECT_TRUE(Choose(command)) << "command " << command;
    }
    // A text of the command's dialog typed anew.
    void TypeIn(uint16_t command, const char* kind, uint16_t id, const std::string& text) {
        Dialog(command, [=](DialogDriver& d) { d.Type(kind, id, text); });
    }
    // A box of the command's dialog clicked once, or there and back.
    void ClickBox(uint16_t command, uint16_t id) {
        Dialog(command, [=](DialogDriver& d) { d.Check("CheckBox", id, !d.IsChecked("CheckBox", id)); });
    }
    void ClickTwice(uint16_t command, uint16_t id) {
        Dialog(command, [=](DialogDriver& d) {
            const bool was = d.IsChecked("CheckBox", id);
            d.Check("CheckBox", id, !was);
            d.Check("CheckBox", id, was);
        });
    }
    // The conversions of the SQL options dialog ("Types..."), the steps taken
    // there; the SQL options dialog is then cancelled.
    void Conversions(std::function<void()> nested) {
        Modal([](DialogDriver& d) { d.Press("PushButton", 9022); }, 0);
        nested();
        EXPECT_TRUE(Choose(CmdSqlOptions));
    }
    // The relationship window of the whole object base, for its grid (its
    // first placement goes into the file).
    KELWin& Relationships() {
        if (!FindWindow<KELWin>(base)) Choose(CmdNewRelationshipWindowOfBase);
        KELWin* window = FindWindow<KELWin>(base);
        if (!window) throw std::runtime_error("no relationship window");
        EXPECT_FALSE(base->IsModified()) << "the relationship window opened";
        ActivateWindow(window);
        return *window;
    }

    fs::path WriteSmallObjectBase();
    // Opens a fresh copy of the file through File > Open; the object base.
    ObjectBase* OpenCopy(const fs::path& pristine, const std::string& name);
    // File > Close answered as given; whether it asked to save.
    bool CloseAsked(int answer);
    void RunRow(const SettingRow& row, const fs::path& pristine, int number);
};

fs::path ModifiedSettingsTest::WriteSmallObjectBase() {
    const fs::path path = dir / "settings.zub";
    ObjectBase small;
    auto* point = new ModelClass(&small);
    point->SetName("Point");
    small.AddClass(point, nullptr);
    auto* x = new Slot(point);
    x->SetName("x");
    x->SetKind(SlotInteger);
    x->SetAccess(AccessPublic);
    // An instance that no module holds.
    auto* origin = new Instance("origin");
    point->AddInstance(origin);
    origin->SetConstructorParameters("0, 0");
    small.GetGlobalTypesModule();
    auto* notes = new Module(*small.GetDefaultModule(), StringI("notes"));
    notes->SetHeader(true);
    notes->SetFileName("notes.h");
    (new CommentElement(notes))->SetText("A note.");
    EXPECT_TRUE(ObjectBaseDocument::Save(small, nullptr, String(path.string())));
    small.CloseObjectBaseFile();
    return path;
}

ObjectBase* ModifiedSettingsTest::OpenCopy(const fs::path& pristine, const std::string& name) {
    const fs::path file = dir / name;
    fs::copy_file(pristine, file, fs::copy_options::overwrite_existing);
    ScriptedResponder::PushFile(String(file.string()));
    EXPECT_TRUE(Choose(CmdOpen));
    if (app->GetObjectBaseCount() != 1) throw std::runtime_error("the file did not open");
    base = app->GetObjectBase(0);
    EXPECT_FALSE(base->IsModified()) << "opened";
    return base;
}

bool ModifiedSettingsTest::CloseAsked(int answer) {
    ScriptedResponder::Install();
    ScriptedResponder::PushButton(answer);
    Choose(CmdClose);
    bool asked = false;
    for (const AskedDialog& dialog : ScriptedResponder::Log())
        asked |= dialog.kind == DialogKind::MessageBox && dialog.helpId == HelpSaveChanges;
    if (!asked) ScriptedResponder::Install();   // the answer was not taken
    if (app->GetObjectBaseCount() != 0) {
        ADD_FAILURE() << "File > Close left the object base open";
        app->GetObjectBase(0)->SetModified(false);
        Choose(CmdClose);
    }
    base = nullptr;
    ScriptedResponder::Install();
    return asked;
}

void ModifiedSettingsTest::RunRow(const SettingRow& row, const fs::path& pristine, int number) {
    SCOPED_TRACE(row.name);
    ScriptedResponder::Install();
    const std::string name = "row" + std::to_string(number) + ".zub";
    try {
        OpenCopy(pristine, name);
        if (row.prepare) {
            row.prepare(*this);
            Choose(CmdSave);
            ASSERT_FALSE(base->IsModified()) << "saved";
        }
        const std::string before = WriteObjectBaseBytes(*base);
        const std::string onDisk = FileBytes(dir / name);

        row.change(*this);
        Pump();
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an answer no dialog took";
        const std::string after = WriteObjectBaseBytes(*base);
        const bool modified = base->IsModified();
        if (row.changes)
            EXPECT_TRUE(after != before) << "the setting kept its value";
        else
            EXPECT_TRUE(after == before) << "the same value changed the file";
        EXPECT_EQ(modified, after != before) << "the flag differs from the file's change";
        EXPECT_EQ(modified, row.changes);

        // File > Close asks exactly when the object base is modified; Yes
        // writes what the object base holds.
        const bool asked = CloseAsked(MessageResultYes);
        EXPECT_EQ(asked, after != before) << "File > Close and the question";
        EXPECT_TRUE(FileBytes(dir / name) == (after != before ? after : onDisk)) << "the file after File > Close";
    } catch (const std::exception& failed) {
        ADD_FAILURE() << failed.what();
        if (app->GetObjectBaseCount() != 0) {
            app->GetObjectBase(0)->SetModified(false);
            Choose(CmdClose);
        }
    }
    base = nullptr;
    ScriptedResponder::Install();
}

// ---------------------------------------------------------------------------------------------
// The rows

using T = ModifiedSettingsTest;

void SqlOn(T& t) { t.Choose(CmdSqlSupport); }
void ObjectStoreOn(T& t) { t.Choose(CmdObjectStoreSupport); }
void PoetOn(T& t) { t.Choose(CmdPoetSupport); }
void OwlOn(T& t) { t.Choose(CmdOwlSupport); }
void MfcOn(T& t) { t.Choose(CmdMfcSupport); }
void BorlandOn(T& t) { t.Choose(CmdBorlandProject); }

const SettingRow kSettings[] = {
    // ---- The Options menu's switches, on and off.
    {"OwlSupportOn", nullptr, OwlOn, true},
    {"OwlSupportOff", OwlOn, OwlOn, true},
    {"MfcSupportOn", nullptr, MfcOn, true},
    {"MfcSupportOff", MfcOn, MfcOn, true},
    {"BorlandProjectFileOn", nullptr, BorlandOn, true},
    {"BorlandProjectFileOff", BorlandOn, BorlandOn, true},
    {"PoetSupportOn", nullptr, PoetOn, true},
    {"PoetSupportOff", PoetOn, PoetOn, true},
    {"ObjectStoreSupportOn", nullptr, ObjectStoreOn, true},
    {"ObjectStoreSupportOff", ObjectStoreOn, ObjectStoreOn, true},
    {"SqlSupportOn", nullptr, SqlOn, true},
    {"SqlSupportOff", SqlOn, SqlOn, true},
    // ---- The slot list options: the filter, the display mode, the sort mode.
    {"SlotFilter", nullptr, [](T& t) { t.ClickBox(CmdSlotFilter, 434); }, true},
    {"SlotDisplayMode", nullptr,
     [](T& t) { t.Dialog(CmdSlotFilter, [](DialogDriver& d) { d.Check("RadioButton", 619); }); }, true},
    {"SlotSortMode", nullptr,
     [](T& t) { t.Dialog(CmdSlotFilter, [](DialogDriver& d) { d.Check("RadioButton", 440); }); }, true},
    {"SlotListOptionsUnchanged", nullptr, [](T& t) { t.ClickTwice(CmdSlotFilter, 434); }, false},
    // ---- Global filenames.
    {"MakefileScheme", nullptr, [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 599, "project.mtp"); }, true},
    {"MakefileName", nullptr, [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 533, "build.mak"); }, true},
    {"BorlandDefaultProject", BorlandOn,
     [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 599, "pattern.prj"); }, true},
    {"BorlandProjectFileName", BorlandOn,
     [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 533, "figures.prj"); }, true},
    {"HeaderPath", nullptr, [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 471, "include"); }, true},
    {"SourcePath", nullptr, [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 472, "src"); }, true},
    {"HeaderExtension", nullptr, [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 473, "hh"); }, true},
    {"SourceExtension", nullptr, [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 474, "cc"); }, true},
    {"GlobalTypesModule", nullptr, [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 512, "notes"); }, true},
    {"GlobalFilenamesUnchanged", nullptr,
     [](T& t) { t.TypeIn(CmdGlobalFilenames, "Edit", 599, t.base->GetMakefileScheme()); }, false},
    // ---- Makefile options.
    {"CompilerName", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 548, "g++"); }, true},
    {"CompilerOptions", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 549, "-O2"); }, true},
    {"LinkerName", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 550, "ld"); }, true},
    {"LinkerOptions", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 551, "-s"); }, true},
    {"ExeFileName", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 552, "figures.exe"); }, true},
    {"MapFileName", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 553, "figures.map"); }, true},
    {"Libraries", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 554, "libm.a"); }, true},
    {"DefFileName", nullptr, [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 555, "figures.def"); }, true},
    {"MakefileOptionsUnchanged", nullptr,
     [](T& t) { t.TypeIn(CmdMakeOptions, "Edit", 552, t.base->GetExeFileName()); }, false},
    // ---- Code generator options.
    {"IncludeForReferences", nullptr, [](T& t) { t.ClickBox(CmdCodeGenerator, 409); }, true},
    {"SmartIncludes", nullptr, [](T& t) { t.ClickBox(CmdCodeGenerator, 403); }, true},
    {"OemOutput", nullptr, [](T& t) { t.ClickBox(CmdCodeGenerator, 404); }, true},
    {"ReplaceCommentVariables", nullptr, [](T& t) { t.ClickBox(CmdCodeGenerator, 8995); }, true},
    {"CodeGeneratorUnchanged", nullptr, [](T& t) { t.ClickTwice(CmdCodeGenerator, 403); }, false},
    // ---- Objectbase information.
    {"Name", nullptr, [](T& t) { t.TypeIn(CmdObjectBaseComments, "Edit", 508, "Figures"); }, true},
    {"Description", nullptr,
     [](T& t) { t.TypeIn(CmdObjectBaseComments, "EditorControl", 579, "Shapes and points"); }, true},
    {"Comment", nullptr, [](T& t) { t.TypeIn(CmdObjectBaseComments, "EditorControl", 580, "Drawn by hand"); },
     true},
    {"InformationUnchanged", nullptr,
     [](T& t) { t.TypeIn(CmdObjectBaseComments, "Edit", 508, t.base->GetName()); }, false},
    // ---- SQL options, the type conversions and the default inheritance of SQL.
    {"SqlScriptFile", SqlOn, [](T& t) { t.TypeIn(CmdSqlOptions, "Edit", 502, "tables.sql"); }, true},
    {"SqlAccessBasic", SqlOn,
     [](T& t) { t.Dialog(CmdSqlOptions, [](DialogDriver& d) { d.Check("RadioButton", 9091); }); }, true},
    {"SqlOptionsUnchanged", SqlOn,
     [](T& t) { t.TypeIn(CmdSqlOptions, "Edit", 502, t.base->GetSqlScriptFile().GetStr()); }, false},
    {"SqlTypeConversionNew", SqlOn,
     [](T& t) {
         t.Conversions([] {
             T::Modal([](DialogDriver& d) { d.Press("PushButton", 415); }, 0);
             T::Modal([](DialogDriver& d) {
                 d.Type("Edit", 9027, "bool");
                 d.Type("ObjectComboBox", 489, "SMALLINT");
                 d.Press("OKButton", 1);
             });
         });
     },
     true},
    {"SqlTypeConversionsUnchanged", SqlOn,
     [](T& t) { t.Conversions([] { T::Modal([](DialogDriver&) {}, 0); }); }, false},
    {"SqlInheritanceByColumns", SqlOn, [](T& t) { t.ClickBox(CmdDefaultInheritance, 9011); }, true},
    {"SqlInheritanceUnchanged", SqlOn, [](T& t) { t.ClickTwice(CmdDefaultInheritance, 9011); }, false},
    // ---- ObjectStore options.
    {"ObjectStoreSchemaFile", ObjectStoreOn,
     [](T& t) { t.TypeIn(CmdObjectStoreOptions, "Edit", 385, "schema.cc"); }, true},
    {"ObjectStoreSchemaScheme", ObjectStoreOn,
     [](T& t) { t.TypeIn(CmdObjectStoreOptions, "Edit", 386, "schema.ctp"); }, true},
    {"ObjectStoreTypespecHeaderFile", ObjectStoreOn,
     [](T& t) { t.TypeIn(CmdObjectStoreOptions, "Edit", 387, "types.hh"); }, true},
    {"ObjectStoreTypespecHeaderScheme", ObjectStoreOn,
     [](T& t) { t.TypeIn(CmdObjectStoreOptions, "Edit", 388, "types.htp"); }, true},
    {"ObjectStoreTypespecSourceFile", ObjectStoreOn,
     [](T& t) { t.TypeIn(CmdObjectStoreOptions, "Edit", 389, "types.cc"); }, true},
    {"ObjectStoreTypespecSourceScheme", ObjectStoreOn,
     [](T& t) { t.TypeIn(CmdObjectStoreOptions, "Edit", 390, "types.ctp"); }, true},
    {"ObjectStoreOptionsUnchanged", ObjectStoreOn,
     [](T& t) {
         t.TypeIn(CmdObjectStoreOptions, "Edit", 385, t.base->GetObjectStoreSchemaFile().GetStr());
     },
     false},
    // ---- The grid of the relationship window showing the whole object base.
    {"Grid",
     [](T& t) { t.Relationships(); },
     [](T& t) {
         t.Relationships();
         t.Dialog(CmdGridOfWindow, [](DialogDriver& d) { d.Type("NumericField", 9094, "16"); });
     },
     true},
    {"GridUnchanged",
     [](T& t) { t.Relationships(); },
     [](T& t) {
         t.Relationships();
         const std::string width = std::to_string(t.base->GetSnapGrid().GetSize().Width());
         t.Dialog(CmdGridOfWindow, [width](DialogDriver& d) { d.Type("NumericField", 9094, width); });
     },
     false},
};

// The table runs in two parts, each a test program run of its own, so that
// neither comes near the time limit on a loaded machine.
class ModifiedSettingsPart : public ModifiedSettingsTest {
protected:
    void RunPart(size_t part, size_t parts) {
        const size_t count = std::size(kSettings);
        Run({}, [&] {
            const fs::path pristine = WriteSmallObjectBase();
            for (size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
                RunRow(kSettings[i], pristine, static_cast<int>(i + 1));
        });
    }
};
class ModifiedSettingsFirstTest : public ModifiedSettingsPart {};
class ModifiedSettingsSecondTest : public ModifiedSettingsPart {};

TEST_F(ModifiedSettingsFirstTest, EverySettingOfTheFileMarksTheObjectBaseWhenItChanges) { RunPart(0, 2); }
TEST_F(ModifiedSettingsSecondTest, EverySettingOfTheFileMarksTheObjectBaseWhenItChanges) { RunPart(1, 2); }

// Find/Replace over the classes renames an instance whose declaration and
// definition no module holds.
TEST_F(ModifiedSettingsTest, AnInstanceInNoModuleReplacedMarksItsObjectBase) {
    Run({}, [&] {
        const fs::path pristine = WriteSmallObjectBase();
        OpenCopy(pristine, "replace.zub");
        Instance* origin = base->FindInstance("origin");
        ASSERT_NE(origin, nullptr);
        ASSERT_EQ(origin->GetDeclarationModule(), nullptr);
        ASSERT_EQ(origin->GetDefinitionModule(), nullptr);
        const std::string before = WriteObjectBaseBytes(*base);

        ScriptedAnswer request;
        request.kind = DialogKind::Modal;
        request.action = [](void* dialog) {
            FindReplaceOptions options;
            options.scopeClasses = true;
            options.queryReplace = false;
            options.matchCase = true;
            static_cast<FindReplaceDialog*>(static_cast<ModalDialog*>(dialog))
                ->Start(String("origin"), String("start"), options);
        };
        ScriptedResponder::Push(request);
        EXPECT_TRUE(Choose(CmdFindReplace));
        Pump();
        ASSERT_NE(base->FindInstance("start"), nullptr);
        EXPECT_TRUE(WriteObjectBaseBytes(*base) != before) << "the file would hold the new name";
        EXPECT_TRUE(base->IsModified());
        EXPECT_TRUE(CloseAsked(MessageResultNo)) << "File > Close did not ask to save";
    });
}

}  // namespace modified_settings
