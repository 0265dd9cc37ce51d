/*
 * Sets up an offscreen application around one object base, so that tests can open the model's
 * dialogs and check the messages they raise. The constructor installs the scripted responder and
 * the dialog makers before it builds the model. The open helpers ask a class or slot to show its
 * dialog and then read back the window that element keeps. The destructor closes dialogs before it
 * removes what they rely on. Apart from the fixture, a shared table collects the modified cases
 * that test files register.
 */
#include "tests/dialogs/model/model_dialog_fixture.h"

#include <cstring>

#include "dialogs/model/model_dialogs.h"
#include "model/edit_dialogs.h"
#include "platform/gui/application.h"
#include "gui/modeless_dialog.h"
#include "services/text_loader.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {

namespace {

// Rows are added from static initialisers, whose order across source files is not fixed. A static
// inside the function is built on first use, so the table exists whichever file comes first.
std::vector<ModifiedCase>& Rows() {
    static std::vector<ModifiedCase> rows;
    return rows;
}

}  // namespace

const std::vector<ModifiedCase>& ModifiedCases() { return Rows(); }

ModifiedRows::ModifiedRows(std::initializer_list<ModifiedCase> rows) {
    for (const ModifiedCase& row : rows) Rows().push_back(row);
}

ModelDialogTest::ModelDialogTest() {
    App();
    app.OpenTextLibraries();
    app.SetDefaultUser(false);
    ScriptedResponder::Install();
    ScriptedResponder::SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    main = std::make_unique<WorkWindow>(nullptr);
    App().SetAppWindow(main.get());
    main->SetSizePixel(Size(1000, 800));
    main->Show();
    // Clears the makers first, so that each test starts from the same set.
    ResetModelDialogMakers();
    InstallModelDialogs();
    base = new ObjectBase();
    app.AppendObjectBase(base);
    base->SetDirectory(dir.Str().c_str());
    base->SetWarningsEnabled(true);
    header = new Module(base, StringI("shapes"));
    header->SetFileName("shapes.h");
    source = new Module(base, StringI("shapes_impl"));
    source->SetFileName("shapes.cpp");
    // Comes last, because creating and naming the modules may have marked the object base as
    // modified.
    base->SetModified(false);
}

ModelDialogTest::~ModelDialogTest() {
    // Dialogs go first, while the main window and the makers still exist, and the pump runs their
    // deferred deletes.
    DeleteModelessDialogs();
    Pump();
    UninstallModelDialogs();
    ResetModelDialogMakers();
    ScriptedResponder::SetFailureHandler(nullptr);
    ScriptedResponder::Uninstall();
    main.reset();
    App().SetAppWindow(nullptr);
    Pump();
}

ModelClass* ModelDialogTest::AddClass(const char* name) {
    auto* cls = new ModelClass(base);
    // The modules first: a class named without one gets a header module of its own.
    cls->SetHeaderModule(header);
    cls->SetSourceModule(source);
    cls->SetName(name);
    base->GetClassList().Append(cls);
    return cls;
}

Slot* ModelDialogTest::AddSlot(ModelClass* cls, const char* name, uint32_t kind) {
    auto* slot = new Slot(cls);
    slot->SetKind(kind);
    slot->SetName(name);
    return slot;
}

Slot* ModelDialogTest::AddMethod(ModelClass* cls, const char* name, const char* returnType, const char* parameters) {
    Slot* slot = AddSlot(cls, name, SlotMethod);
    slot->SetReturnType(returnType);
    slot->SetParameters(parameters);
    return slot;
}

Window* ModelDialogTest::OpenClassEditor(ModelClass* cls) {
    cls->ShowEditDialog(main.get());
    return WindowOf(cls->GetEditDialog());
}

Window* ModelDialogTest::OpenSlotEditor(Slot* slot) {
    slot->ShowEditDialog(main.get());
    return WindowOf(slot->GetEditDialog());
}

Window* ModelDialogTest::OpenSlotPage(Slot* slot) {
    slot->ShowPropertiesDialog(main.get());
    return WindowOf(slot->GetPropertiesDialog());
}

void ModelDialogTest::ExpectMessage(size_t index, long textNumber, uint32_t helpId, int style) {
    const auto& log = ScriptedResponder::Log();
    ASSERT_LT(index, log.size()) << "message " << index << " was not asked";
    const AskedDialog& asked = log[index];
    std::string words = LoadResText(textNumber).GetStr();
    // Cuts the text at its first placeholder: "Delete %s?" is searched for as "Delete ". Without a
    // "%", find returns npos and the whole text is used.
    words = words.substr(0, words.find('%'));
    EXPECT_NE(asked.text.Std().find(words), std::string::npos)
        << "message " << index << " \"" << asked.text.Std() << "\" is not text " << textNumber;
    EXPECT_EQ(asked.helpId, helpId) << "message " << index;
    // Extra bits are allowed: asked 0x13 passes for an expected 0x03, as 0x13 & 0x03 is 0x03.
    EXPECT_EQ(asked.style & style, style) << "message " << index;
}

// Scripted modal dialogs are logged as well, so they count here along with message boxes.
size_t ModelDialogTest::MessageCount() { return ScriptedResponder::Log().size(); }

}  // namespace dialogtest
