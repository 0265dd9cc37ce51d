// A window's handler runs a question or a modal dialog; while it is up the
// user deletes, in another window, the element the handler works on (or an
// element it chose before). The handler then touches it no more: the class,
// datatype and instance editors after their rename and module questions, a
// slot page after its comment dialog, the class window and the browser after
// their delete questions, the browser's text apply after its questions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "browser/browse_win.h"
#include "browser/browser_node.h"
#include "classwin/class_win.h"
#include "cpptext/cpp_scanner.h"
#include "dialogs/classes/edit_class_dialog.h"
#include "dialogs/datatypes/edit_datatype_dialog.h"
#include "dialogs/instances/edit_instance_dialog.h"
#include "dialogs/instances/instance_dialogs.h"
#include "dialogs/views/edit_views_dialog.h"
#include "editor/editor_button.h"
#include "editor/external_editor.h"
#include "gui/tree_list.h"
#include "model/instance.h"
#include "model/module_element.h"
#include "model/view.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "services/text_loader.h"
#include "tests/dialogs/lifetime/lifetime_fixture.h"

namespace dialogtest {
namespace {

// The tests queue an answer whose action deletes an element, then set off the handler that asks.
// When that call returns, the handler has already gone on past the deletion, so the checks see
// what it wrote, deleted or left open.
class ElementGoneTest : public LifetimeTest {
protected:
    ElementGoneTest() { InstallInstanceDialogs(); }
    ~ElementGoneTest() override { UninstallInstanceDialogs(); }

    // Adds 1 for each modeless dialog that the cast accepts, so dialogs derived from the given
    // type count too.
    template <class Dialog> static int OpenCount() {
        int n = 0;
        for (ModelessDialogBase* dialog : GetModelessDialogs()) n += dynamic_cast<Dialog*>(dialog) != nullptr;
        return n;
    }
    // Tells whether a module received a class's declaration, which a lookup of the class by name
    // would not show.
    static int ClassDeclarations(Module* module) {
        int n = 0;
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
            n += element->GetKind() == ElementClassDeclaration;
        return n;
    }
};

// Each row gets its own tag, "row1", "row2" and so on, which names the module its class is
// declared in, so a row does not meet the modules of an earlier one.
TEST_F(ElementGoneTest, AnEditorWhoseElementWentWhileItAskedWritesNothingMore) {
    struct Row {
        const char* name;
        // Opens the editor, makes its change and says what goes while the
        // question is up; then presses OK and checks.
        std::function<void(const std::string& tag)> run;
    };
    const std::vector<Row> rows = {
        {"Edit class: rename, its module deleted in the modules list",
         [this](const std::string& tag) {
             ModelClass* shape = AddClassIn("Shape", tag);
             shape->ShowEditDialog(main.get());
             Window* dialog = WindowOf(shape->GetEditDialog());
             ASSERT_NE(dialog, nullptr);
             DialogDriver(*dialog).Type("Edit", 508, "Figure");
             // The answer is queued before OK is pressed, because the question comes up inside the
             // press. Yes tells the editor to go on with the rename although the class is gone by
             // then, so neither the old name nor the new one may be found afterwards.
             AnswerBox(MessageResultYes, [this, shape] { DeleteModuleInList(shape->GetHeaderModule(false)); });
             DialogDriver(*dialog).Press("OKButton", 1);
             EXPECT_EQ(base->FindClass("Figure"), nullptr);
             EXPECT_EQ(base->FindClass("Shape"), nullptr);
         }},
        {"Edit class: declaration module changed, the class deleted in the modules list",
         [this](const std::string& tag) {
             ModelClass* shape = AddClassIn("Shape", tag);
             Module* other = AddModule((tag + "_other").c_str(), true);
             shape->ShowEditDialog(main.get());
             Window* dialog = WindowOf(shape->GetEditDialog());
             ASSERT_NE(dialog, nullptr);
             DialogDriver(*dialog).Choose("ObjectListBox", 413, other->GetDisplayName().AsString().Std());
             // The class goes with its old header module while the newly chosen one stays. A
             // declaration count of 0 there shows that the move was not carried out for the
             // deleted class.
             AnswerBox(MessageResultYes, [this, shape] { DeleteModuleInList(shape->GetHeaderModule(false)); });
             DialogDriver(*dialog).Press("OKButton", 1);
             EXPECT_EQ(base->FindClass("Shape"), nullptr);
             EXPECT_EQ(ClassDeclarations(other), 0);
         }},
        {"Edit class: declaration module changed, that module deleted in the modules list",
         [this](const std::string& tag) {
             ModelClass* shape = AddClassIn("Shape", tag);
             Module* other = AddModule((tag + "_other").c_str(), true);
             shape->ShowEditDialog(main.get());
             Window* dialog = WindowOf(shape->GetEditDialog());
             ASSERT_NE(dialog, nullptr);
             DialogDriver(*dialog).Choose("ObjectListBox", 413, other->GetDisplayName().AsString().Std());
             // Here the class survives and only the chosen target goes, so the class must still be
             // found and must still be declared in the module named by the tag.
             AnswerBox(MessageResultYes, [this, other] { DeleteModuleInList(other); });
             DialogDriver(*dialog).Press("OKButton", 1);
             ASSERT_EQ(base->FindClass("Shape"), shape);
             EXPECT_EQ(shape->GetHeaderModule(false), base->FindModule(tag.c_str())) << "the module that went is not taken";
             // Removes the surviving class, since a later row makes a Shape of its own.
             delete shape;
         }},
        {"Edit datatype: rename, the datatype deleted in the datatypes list",
         [this](const std::string&) {
             Datatype* colour = AddGlobal("Colour");
             colour->OpenEditDialog(main.get(), base);
             Window* dialog = WindowOf(colour->GetEditDialog());
             ASSERT_NE(dialog, nullptr);
             DialogDriver(*dialog).Type("Edit", 508, "Hue");
             // Yes confirms the rename of a datatype that the action has just deleted, so neither
             // Colour nor Hue may be left.
             AnswerBox(MessageResultYes, [this, colour] { DeleteDatatypeInList(colour); });
             DialogDriver(*dialog).Press("OKButton", 1);
             EXPECT_EQ(base->FindDatatype("Colour"), nullptr);
             EXPECT_EQ(base->FindDatatype("Hue"), nullptr);
         }},
        {"Edit instance: rename, its class deleted in the modules list",
         [this](const std::string& tag) {
             ModelClass* shape = AddClassIn("Shape", tag);
             // The instance is declared in the class's header module but defined in source, which
             // stays. Deleting the header module takes the class away, and the instance must not
             // turn up under its new name.
             auto* instance = new Instance("theShape");
             shape->AddInstance(instance);
             instance->SetDeclarationModule(shape->GetHeaderModule(false));
             instance->SetDefinitionModule(source);
             instance->ShowEditDialog(main.get());
             Window* dialog = WindowOf(instance->GetEditDialog());
             ASSERT_NE(dialog, nullptr);
             DialogDriver(*dialog).Type("Edit", 500, "aShape");
             AnswerBox(MessageResultYes, [this, shape] { DeleteModuleInList(shape->GetHeaderModule(false)); });
             DialogDriver(*dialog).Press("OKButton", 1);
             EXPECT_EQ(base->FindInstance("aShape"), nullptr);
         }},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.run("row" + std::to_string(++n));
        // An answer left in the queue would mean that the question never came, and the row's other
        // checks could then pass without the case being tried. It could also answer a question of
        // the next row.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the question was asked";
        Pump();
        EXPECT_EQ(OpenCount<EditClassDialog>() + OpenCount<EditDatatypeDialog>() + OpenCount<EditInstanceDialog>(), 0)
            << "the editor went with its element";
        // Closes whatever modeless dialogs the row still has open, so the next row starts with
        // none.
        DeleteModelessDialogs();
        Pump();
    }
}

// The comment dialog ends with OK, so the page gets a comment to store for a slot that its action
// has deleted. The slot pointer is dead from then on, and the checks go through the class's slot
// list and the open dialogs instead.
TEST_F(ElementGoneTest, ASlotPageWhoseSlotWentWhileItsCommentDialogRanStaysAway) {
    ModelClass* shape = AddClass("Shape");
    Slot* draw = AddMethod(shape, "Draw");
    Window* page = OpenSlotPage(draw);
    ASSERT_NE(page, nullptr);
    AnswerModal(1, [draw] { delete draw; });
    DialogDriver(*page).Press("PushButton", 420);
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the comment dialog ran";
    EXPECT_EQ(shape->GetSlotList().Count(), 0);
    Pump();
    EXPECT_TRUE(GetModelessDialogs().empty()) << "the page went with its slot";
}

// The first two parts choose two elements and lose one during the question: the handler has to
// pass over the lost one and still delete the other. The third part asks about a single slot,
// which is already gone when Yes arrives.
TEST_F(ElementGoneTest, ADeleteQuestionDeletesOnlyWhatIsStillThere) {
    // The views list's, the class window's and the browser's questions; one
    // of the elements goes (as another window deletes it) while the question
    // is up.
    auto* front = new View(base);
    front->SetName("Front");
    base->GetViewList().Append(front);
    auto* back = new View(base);
    back->SetName("Back");
    base->GetViewList().Append(back);
    ShowViewsDialog(*base, main.get());
    auto* views = dynamic_cast<EditViewsDialog*>(WindowOf(base->GetViewsDialog()));
    ASSERT_NE(views, nullptr);
    // Clears any selection the dialog opened with, so that just Front and Back are chosen.
    views->GetList().SetNoSelection();
    views->GetList().SelectItemText(String("Front"));
    views->GetList().SelectItemText(String("Back"));
    // The select handler is run by hand in place of the user's click, and before the delete
    // handler that works on the selection.
    views->OnSelect(nullptr);
    AnswerBox(MessageResultYes, [front] { delete front; });
    views->OnDelete(nullptr);
    EXPECT_EQ(base->GetViewList().Count(), 0) << "Back went as asked";

    ModelClass* shape = AddClass("Shape");
    Slot* area = AddSlot(shape, "area", SlotLong);
    Slot* size = AddSlot(shape, "size", SlotLong);
    ClassWin* window = nullptr;
    // A failed assertion inside the helper returns only from the helper. The macro ends the test
    // there, before the window pointer is used while still null.
    ASSERT_NO_FATAL_FAILURE(OpenClassWindow(shape, {area, size}, window));
    AnswerBox(MessageResultOk, [area] { delete area; });
    // The result is true although one of the two slots had already gone by the time the answer
    // came.
    EXPECT_TRUE(window->DeleteSlots(true));
    EXPECT_EQ(shape->GetSlotList().Count(), 0) << "size went as asked";

    // The slot is added before the browser opens, so it is there to be shown when the class is
    // expanded.
    Slot* origin = AddSlot(shape, "origin", SlotLong);
    auto* browser = new BrowseWin(main.get(), base);
    Pump();
    BrowserPane& pane = *browser->GetCurrentPane();
    TreeListControl& tree = pane.GetTree();
    // Opens the entries down to the slot's.
    auto entryOf = [&tree](void* object) -> TreeListEntry* {
        // Matches on the object's address and sees only entries that the tree holds at the moment,
        // so a class or slot is found only after the entry above it has been expanded. Callers
        // look entries up again at each step instead of keeping them.
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            if (BrowserPane::NodeOf(tree.GetEntry(i))->GetObject() == object) return tree.GetEntry(i);
        return nullptr;
    };
    TreeListEntry* classes = nullptr;
    // The branch of classes is known by its resource text; the loop ends at the first match.
    for (uint32_t i = 0; i < tree.GetEntryCount() && !classes; ++i)
        if (tree.GetEntry(i)->GetText().Std() == LoadResText(11020).GetStr()) classes = tree.GetEntry(i);
    ASSERT_NE(classes, nullptr);
    browser->RunNodeCommand(pane, BrowserPane::NodeOf(classes), CmdBrowserExpand);
    ASSERT_NE(entryOf(shape), nullptr);
    browser->RunNodeCommand(pane, BrowserPane::NodeOf(entryOf(shape)), CmdBrowserExpand);
    ASSERT_NE(entryOf(origin), nullptr);
    AnswerBox(MessageResultYes, [origin] { delete origin; });
    browser->RunNodeCommand(pane, BrowserPane::NodeOf(entryOf(origin)), CmdBrowserDeleteSlot);
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the question was asked";
    EXPECT_EQ(shape->GetSlotList().Count(), 0);
    delete browser;
    Pump();
}

TEST_F(ElementGoneTest, TheBrowsersTextApplyGoesNoFurtherWithAClassThatWentWhileItAsked) {
    // The bracket question and the question about the slots the text drops;
    // while each is up the class goes with its module (the modules list).
    CppScanner::InitTables();
    InitParserTexts();
    InstallSourceImport();
    auto* browser = new BrowseWin(main.get(), base);
    Pump();
    struct Row {
        const char* name;
        std::string (*edit)(const std::string& text);
    };
    // Each edit turns the class's current text into one that makes the browser ask. Erasing "long
    // size;" drops one of the two slots and keeps area, while the added "{" has no closing
    // bracket.
    const Row rows[] = {
        {"a slot dropped",
         [](const std::string& text) {
             std::string edited = text;
             const size_t at = edited.find("long size;");
             EXPECT_NE(at, std::string::npos) << text;
             // When the text is not found, the expectation has already reported it; erasing at
             // npos would throw, so the text is then returned unchanged.
             if (at != std::string::npos) edited.erase(at, std::strlen("long size;"));
             return edited;
         }},
        {"unbalanced brackets", [](const std::string& text) { return text + "\n{"; }},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string tag = "row" + std::to_string(++n);
        ModelClass* shape = AddClassIn("Shape", tag);
        AddSlot(shape, "area", SlotLong);
        AddSlot(shape, "size", SlotLong);
        // The node is a local and outlives its class: the class is deleted inside ApplyEditText,
        // and the node is destroyed only at the end of the pass. The text is therefore fetched
        // before the answer is queued.
        BrowserClassNode node(browser, shape);
        const std::string text = row.edit(node.GetEditText().Std());
        AnswerBox(MessageResultYes, [this, shape] { DeleteModuleInList(shape->GetHeaderModule(false)); });
        // False says the text was not applied, although the question was answered with Yes. The
        // two lookups below confirm that neither the class nor its module came back.
        EXPECT_FALSE(node.ApplyEditText(String(text)));
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the question was asked";
        EXPECT_EQ(base->FindClass("Shape"), nullptr);
        EXPECT_EQ(base->FindModule(tag.c_str()), nullptr);
        DeleteModelessDialogs();
        Pump();
    }
    delete browser;
    Pump();
}

TEST_F(ElementGoneTest, AnElementWhoseExternalEditorsTextWasLostWhileOkAskedIsNotWritten) {
    // OK ends the external editor's cycle; its file is gone, which the
    // editor button says. While it says so, the element goes.
    std::string tempFile;
    // The launcher starts no program. It notes the last argument, the path of the temporary file,
    // and returns true, so the button takes the editor as started.
    EditorButton::SetLauncher([&tempFile](const std::vector<String>& argv) {
        tempFile = argv.back().Std();
        return true;
    });
    SetExternalEditor(String("myedit"));
    struct Row {
        const char* name;
        // Opens the dialog; what deletes its element.
        std::function<Window*()> open;
        std::function<void()> remove;
    };
    ModelClass* shape = AddClass("Shape");
    PreprocessorElement* define = nullptr;
    Slot* entry = nullptr;
    // The lambdas capture by reference because define and entry are still null here. The open step
    // sets them, and remove reads them later, while the report is up.
    const std::vector<Row> rows = {
        {"module element",
         [&] {
             define = new PreprocessorElement(header);
             define->SetText("#define ONE 1");
             define->ShowEditDialog(main.get());
             return WindowOf(define->GetEditDialog());
         },
         [&] { delete define; }},
        {"entry slot",
         [&] {
             entry = AddSlot(shape, "", SlotPreprocessor);
             entry->SetPreprocessorStatement("#define TWO 2");
             return OpenSlotPage(entry);
         },
         [&] { delete entry; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Window* dialog = row.open();
        ASSERT_NE(dialog, nullptr);
        DialogDriver(*dialog).Press("EditorButton", 532);
        ASSERT_FALSE(tempFile.empty()) << "the external editor started";
        // With the file gone, OK cannot read the edited text back and reports that. The report's
        // answer then deletes the element, so the handler returns from it to an element that no
        // longer exists.
        std::remove(tempFile.c_str());
        AnswerBox(MessageResultOk, row.remove);
        DialogDriver(*dialog).Press("OKButton", 1);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the lost text was reported";
        Pump();
        EXPECT_TRUE(GetModelessDialogs().empty()) << "the dialog went with its element";
        // Emptied so that the assertion in the next row shows that row's own launch and not the
        // path left from this one.
        tempFile.clear();
    }
    UseInternalEditor();
    // The launcher holds a reference to the local tempFile, so it is taken out before that
    // variable ends.
    EditorButton::SetLauncher(nullptr);
}

}  // namespace
}  // namespace dialogtest
