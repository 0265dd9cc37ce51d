// The whole program with the class and slot editors: the rich object base
// opened through the menu, a class renamed in its editor opened from the
// inheritance window, a slot's type and initial value changed in its editor
// and page opened from the class box; saved, closed and opened again, and the
// generated code.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "codegen/code_generation.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/inheritance_window.h"
#include "editor/editor_control.h"
#include "editor/editor_install.h"
#include "editor/editor_service.h"
#include "editor/editor_window_host.h"
#include "gui/modeless_dialog.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/event.h"
#include "platform/gui/menu.h"
#include "platform/tools/keycode.h"
#include "services/message_box.h"
#include "shell/main_window.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/objectbase/object_base_test_support.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

class EditorsEndToEndTest : public ShellTest {
protected:
    MainWindow& Main() { return *static_cast<MainWindow*>(app->GetMainWindow()); }
    void Pump() {
        for (int i = 0; i < 5; ++i) app->Reschedule();
    }
    ObjectBase* OpenThroughMenu(const fs::path& file) {
        ScriptedResponder::PushFile(String(file.string()));
        EXPECT_TRUE(app->GetInstalledMenuBar()->SelectItem(693));
        Pump();
        return app->GetObjectBaseCount() == 1 ? app->GetObjectBase(0) : nullptr;
    }
    ZubWin* InheritanceWindow(ObjectBase* base) {
        for (ObjectBaseWindow* w : base->GetGraphWindows().Items<ObjectBaseWindow>())
            if (auto* found = dynamic_cast<ZubWin*>(w)) return found;
        EXPECT_TRUE(Main().ExecuteCommand(9070));
        Pump();
        for (ObjectBaseWindow* w : base->GetGraphWindows().Items<ObjectBaseWindow>())
            if (auto* found = dynamic_cast<ZubWin*>(w)) return found;
        return nullptr;
    }
    static void Settle(GraphWindow* window) {
        window->GetCanvasWindow()->Invalidate();
        window->GetCanvasWindow()->Update();
        if (window->refreshPending) window->Paint(Rectangle(0, 0, 0, 0));
    }
    static void Press(ZubWin* w, const Point& logical, uint16_t clicks) {
        Window* canvas = w->GetCanvasWindow();
        const MouseEvent event(canvas->LogicToPixel(logical), clicks, MousePressMode(0), MOUSE_LEFT, 0);
        canvas->MouseButtonDown(event);
        canvas->MouseButtonUp(event);
    }
    // The rich object base written into the test folder and opened through
    // the menu, with its inheritance window sized and painted.
    ObjectBase* OpenRichBase(ZubWin*& zub) {
        const fs::path file = dir / "rich.zub";
        {
            ObjectBase written;
            written.SetDirectory(dir.Str().c_str());   // the modules' files lie beside it
            testob::FillRichObjectBase(&written);
            EXPECT_TRUE(ObjectBaseDocument::Save(written, nullptr, String(file.string())));
        }
        ObjectBase* base = OpenThroughMenu(file);
        zub = base ? InheritanceWindow(base) : nullptr;
        if (!zub) return nullptr;
        app->GetMainWindow()->SetSizePixel(Size(1200, 800));
        zub->SetSizePixel(Size(700, 600));
        Pump();
        Settle(zub);
        return base;
    }
    // The class editor from the popup command of the class's box.
    Window* OpenClassEditor(ZubWin* zub, ModelClass* cls) {
        NodeFigure* node = zub->GetHierarchy()->FindNode(cls);
        if (!node) return nullptr;
        Press(zub, Point(node->GetLeft() + 4, node->GetTop() + 6), 1);
        EXPECT_TRUE(zub->ExecuteCommand(663));
        Pump();
        return cls->GetEditDialog() ? cls->GetEditDialog()->GetWindow() : nullptr;
    }
    // The slot editor by a double click on the slot's line in the class box.
    Window* OpenSlotEditor(ZubWin* zub, ModelClass* cls, Slot* slot) {
        Settle(zub);
        NodeFigure* node = zub->GetHierarchy()->FindNode(cls);
        if (!node) return nullptr;
        Rectangle line(0, 0, 0, 0);
        zub->GetSlotRect(node, slot, line);
        EXPECT_FALSE(line.IsEmpty()) << "the box shows the slot";
        Press(zub, line.Center(), 1);
        Press(zub, line.Center(), 2);
        Pump();
        return slot->GetEditDialog() ? slot->GetEditDialog()->GetWindow() : nullptr;
    }
    // Every generated file below the directory, as one text.
    static std::string GeneratedText(const fs::path& root) {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cc")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            all += "==== " + entry.path().filename().string() + "\n" + text.str();
        }
        return all;
    }
};

TEST_F(EditorsEndToEndTest, RenameAClassAndRetypeASlotThenSaveReopenAndGenerate) {
    testsupport::WriteFileBytes(dir / "zubsys.ini",
                                "[SlotTypes]\nCount=1\nDef0=Money:15\n[ClassTypes]\nCount=1\nDef0=interface:s\n");
    Make();
    app->SetConnectSubsystems(true);
    Start();
    const fs::path file = dir / "rich.zub";
    ZubWin* zub = nullptr;
    ObjectBase* base = OpenRichBase(zub);
    ASSERT_NE(base, nullptr);
    ModelClass* shape = base->FindClass("Shape");
    Slot* count = shape ? shape->FindDataSlot("count") : nullptr;
    ASSERT_TRUE(shape && count);

    // The class editor from the popup command of Shape's box: renamed, and the
    // user lets the name be replaced in the model's texts.
    Window* classEditor = OpenClassEditor(zub, shape);
    ASSERT_NE(classEditor, nullptr);
    EXPECT_TRUE(classEditor->IsVisible());
    dialogtest::DialogDriver classDriver(*classEditor);
    EXPECT_EQ(classDriver.Text("Edit", 508), "Shape");
    classDriver.Type("Edit", 508, "Figure");
    // With Warnings on the user is asked whether to replace the name in the
    // model's texts; the rich object base has them off: replaced silently.
    ASSERT_FALSE(base->AreWarningsEnabled());
    classDriver.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(shape->GetName().GetStr(), std::string("Figure"));
    EXPECT_EQ(base->FindClass("Shape"), nullptr);
    EXPECT_EQ(shape->GetEditDialog(), nullptr) << "closed and deleted";
    EXPECT_TRUE(base->IsModified());

    // The slot editor by a double click on the slot's line in the class box.
    Window* slotEditor = OpenSlotEditor(zub, shape, count);
    ASSERT_NE(slotEditor, nullptr);
    dialogtest::DialogDriver slotDriver(*slotEditor);
    EXPECT_EQ(slotDriver.Text("ObjectComboBox", 489).empty(), false);
    slotDriver.Type("ObjectComboBox", 489, "long");
    // "More..." writes the type and opens the page for the slot's kind (the
    // rich object base has SQL support: the SQL data slot page).
    slotDriver.Press("PushButton", 492);
    Pump();
    EXPECT_EQ(count->GetKind(), uint32_t(SlotLong));
    Window* page = count->GetPropertiesDialog() ? count->GetPropertiesDialog()->GetWindow() : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetResId(), 9018);
    dialogtest::DialogDriver pageDriver(*page);
    EXPECT_EQ(pageDriver.Text("EditorControl", 480), "5");
    pageDriver.Type("EditorControl", 480, "42");
    pageDriver.Press("OKButton", 1);
    Pump();
    EXPECT_EQ(std::string(count->GetInitialValue().GetStr()), "42");
    if (count->GetEditDialog()) {
        dialogtest::DialogDriver(*count->GetEditDialog()->GetWindow()).Press("CancelButton", 2);
        Pump();
    }

    // Saved, closed and opened again: the file holds the changes.
    ASSERT_TRUE(app->GetInstalledMenuBar()->IsItemEnabled(669));
    app->GetInstalledMenuBar()->SelectItem(669);
    EXPECT_FALSE(base->IsModified());
    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
    ASSERT_EQ(app->GetObjectBaseCount(), 0u);
    // No editor outlives its element (the start-up tips window may stay).
    for (ModelessDialogBase* d : GetModelessDialogs()) EXPECT_EQ(d->GetResId(), 9189) << d->GetText().Std();
    base = OpenThroughMenu(file);
    ASSERT_NE(base, nullptr);
    ModelClass* figure = base->FindClass("Figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(base->FindClass("Shape"), nullptr);
    Slot* reread = figure->FindDataSlot("count");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetKind(), uint32_t(SlotLong));
    EXPECT_EQ(std::string(reread->GetInitialValue().GetStr()), "42");
    EXPECT_TRUE(reread->IsStatic());

    // The generated code shows them.
    fs::create_directories(dir / "inc");
    fs::create_directories(dir / "src");
    ScriptedResponder::PushButton(1, DialogKind::Modal);   // the list of files to write: OK
    // The rich object base names a project file that is none, and a slot type
    // without SQL conversion: both are reported.
    ScriptedResponder::PushButton(MessageResultOk);
    ScriptedResponder::PushButton(MessageResultOk);
    GenerateAllCommand(*base, app->GetMainWindow());
    Pump();
    const std::string code = GeneratedText(dir.Path());
    EXPECT_NE(code.find("class EXPORT Figure"), std::string::npos) << code;
    EXPECT_NE(code.find("static long count"), std::string::npos) << code;
    EXPECT_NE(code.find("long Figure::count = 42;"), std::string::npos) << code;
    EXPECT_EQ(code.find("class Shape"), std::string::npos) << code;

    ScriptedResponder::PushButton(MessageResultNo);   // generating stamped the modules: not saved
    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
    EXPECT_EQ(app->GetObjectBaseCount(), 0u);
}

// Exit with a slot editor open whose comment was typed into, beside a file
// editor with changes: the save question comes for the file editor, by its
// name, and never for the dialog's own editor control (whose text is the
// dialog's to apply or drop).
TEST_F(EditorsEndToEndTest, ExitAsksAboutEditorWindowsButNotAboutADialogsEditorControl) {
    Make();
    app->SetConnectSubsystems(true);
    Start();
    ZubWin* zub = nullptr;
    ObjectBase* base = OpenRichBase(zub);
    ASSERT_NE(base, nullptr);
    ModelClass* shape = base->FindClass("Shape");
    ASSERT_NE(shape, nullptr);
    Slot* count = shape->FindDataSlot("count");
    ASSERT_NE(count, nullptr);
    Window* slotEditor = OpenSlotEditor(zub, shape, count);
    ASSERT_NE(slotEditor, nullptr);
    auto* comment = dynamic_cast<EditorControl*>(dialogtest::DialogDriver(*slotEditor).Find("EditorControl", 481));
    ASSERT_NE(comment, nullptr);
    comment->GrabFocus();
    comment->KeyInput(KeyEvent('Z', KeyCode(KEY_Z | KEY_SHIFT)));
    ASSERT_TRUE(comment->GetEngine()->IsModified());

    const fs::path source = dir / "notes.txt";
    testsupport::WriteFileBytes(source, "notes");
    ASSERT_TRUE(GetShellServices().openInternalEditor(app->GetMainWindow(), String(source.string()), String(),
                                                      String()));
    Pump();
    EditorService* editors = GetInstalledEditorService();
    ASSERT_NE(editors, nullptr);
    EditorEngine* file = nullptr;
    for (EditorEngine* e : editors->GetEditors())
        if (e->GetHostKind() == EditorHostMDIWindow) file = e;
    ASSERT_NE(file, nullptr);
    file->Execute(EditorCmd::InsertChar, 'x');

    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultNo);   // the file editor: not saved
    ScriptedResponder::PushButton(MessageResultNo);   // the object base, changed since it opened: not saved
    // File > Exit from the menu bar the active editor window put up.
    ASSERT_NE(app->GetAppMenu(), nullptr);
    ASSERT_TRUE(app->GetAppMenu()->SelectItem(361));
    Pump();
    std::vector<std::string> questions;
    for (const AskedDialog& asked : ScriptedResponder::Log())
        if (asked.text.Std().find("File has changed") != std::string::npos) questions.push_back(asked.text.Std());
    ASSERT_EQ(questions.size(), 1u) << testing::PrintToString(questions);
    EXPECT_EQ(questions[0].rfind(source.string(), 0), 0u) << questions[0];
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(testsupport::ReadFileBytes(source), "notes") << "No saves nothing";
    EXPECT_EQ(app->GetObjectBaseCount(), 0u);
}

}  // namespace
