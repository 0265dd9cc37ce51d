// "Edit modules" and "Edit module comment": the filter and its desktop key,
// New, Edit, Delete, Generate and Close of the list, and the comment's fill,
// default and write-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "objectbase/desktop_file.h"
#include "tests/dialogs/modules/module_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Every test starts from one object base with four modules besides the default one: a header
// module and a source module sharing the stem "shapes", the library module "runtime", and the
// plain module "canvas". Which of them the list shows depends on the filter, so the expected lists
// below are built from these pointers and not from fixed texts.
class EditModulesTest : public ModuleDialogTest {
protected:
    EditModulesTest() {
        header->SetHeader(true);
        AddComment(header, "shapes");   // not empty
        AddComment(source, "shapes");
        library = AddModule("runtime", true);
        library->SetLibrary(true);
        plain = AddModule("canvas", false);
        AddComment(plain, "canvas");
        // Building the modules must not count as a change. The tests that later expect
        // IsModified() to be true rely on starting from false, so that only the dialog's own
        // action can have set it.
        base->SetModified(false);
    }
    // As the sorted list orders its entries: without regard to case.
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        // Takes the text by value, so only the copies being compared are lowered and the returned
        // names keep their case. The cast to unsigned char is needed because tolower is undefined
        // for negative char values.
        auto folded = [](std::string text) {
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        std::sort(names.begin(), names.end(),
                  [&](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
        return names;
    }
    std::string DefaultShown() { return Shown(base->GetDefaultModule()); }
    // Replaces the selection instead of adding to it, then calls the select handler itself so that
    // the dialog's state follows. A module must be listed under the current filter to be
    // selectable. The helper returns void because ASSERT_NE needs that; a failure there leaves
    // only the helper, and the calling test goes on.
    static void SelectModules(EditModulesDialog& dialog, std::initializer_list<Module*> modules) {
        DialogDriver d(dialog);
        auto* list = dynamic_cast<ListBox*>(d.Find("ObjectMultiListBox", 416));
        ASSERT_NE(list, nullptr);
        list->SetNoSelection();
        for (Module* module : modules) list->SelectEntry(module->GetDisplayName().AsString());
        dialog.OnSelect(nullptr);
    }

    Module* library = nullptr;
    Module* plain = nullptr;
};

TEST_F(EditModulesTest, TheFilterBitsChooseTheModulesAndTheDefaultModuleIsAlwaysListed) {
    struct Case {
        uint32_t filter;
        std::vector<Module*> shown;
    };
    // Bit 2 admits header modules and bit 4 the others, while bit 1 only adds library modules to
    // what these two let through. So 3 lists the library beside the header module, but 1 alone
    // lists neither.
    const std::vector<Case> cases = {
        {6, {header, source, plain}},
        {7, {header, source, plain, library}},
        {2, {header}},
        {4, {source, plain}},
        {3, {header, library}},
        {1, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        base->SetModuleListFilter(c.filter);
        EditModulesDialog* dialog = OpenList();
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        EXPECT_EQ(d.IsChecked("CheckBox", 8001), (c.filter & 1) != 0);
        EXPECT_EQ(d.IsChecked("CheckBox", 452), (c.filter & 2) != 0);
        EXPECT_EQ(d.IsChecked("CheckBox", 451), (c.filter & 4) != 0);
        // The default module is expected whatever the bits are; for filters 0 and 1 it is the only
        // entry.
        std::vector<std::string> expected{DefaultShown()};
        for (Module* module : c.shown) expected.push_back(Shown(module));
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 416), Sorted(expected));
        // Closing leaves the deletion of the dialog pending, and pumping carries it out, so the
        // next round opens a new dialog that reads the new filter.
        dialog->Close();
        Pump();
    }
}

TEST_F(EditModulesTest, TheFilterBoxesSetTheObjectBasesFilterWhichTheDesktopFileKeeps) {
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Entries("ObjectMultiListBox", 416).size(), 4u) << "default filter 6: no library module";
    d.Check("CheckBox", 8001, true);
    d.Check("CheckBox", 451, false);
    // Starting from 6, setting bit 1 gives 7 and clearing bit 4 leaves 3.
    EXPECT_EQ(base->GetModuleListFilter(), 3u);
    EXPECT_EQ(d.Entries("ObjectMultiListBox", 416), Sorted({DefaultShown(), Shown(header), Shown(library)}));

    const String path((dir / "model.zub").string());
    base->SetFileName("model.zub");
    WriteDesktop(*base, path);
    ObjectBase* reread = AddObjectBase();
    // The second object base must start with the default, otherwise the 3 read below would not
    // prove that it came from the desktop file.
    ASSERT_EQ(reread->GetModuleListFilter(), 6u);
    ASSERT_TRUE(ReadDesktop(*reread, path));
    EXPECT_EQ(reread->GetModuleListFilter(), 3u);
    EditModulesDialog* again = OpenList(reread);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(DialogDriver(*again).IsChecked("CheckBox", 8001));
    EXPECT_FALSE(DialogDriver(*again).IsChecked("CheckBox", 451));
}

TEST_F(EditModulesTest, ButtonsFollowTheSelectionAndTheListKeepsItAcrossRefills) {
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    for (uint16_t id : {525, 514, 8815}) EXPECT_FALSE(d.IsEnabled("PushButton", id));
    SelectModules(*dialog, {plain});
    for (uint16_t id : {525, 514, 8815}) EXPECT_TRUE(d.IsEnabled("PushButton", id));
    SelectModules(*dialog, {plain, header});
    EXPECT_FALSE(d.IsEnabled("PushButton", 525)) << "Edit takes one module";

    SelectModules(*dialog, {plain});
    // The new name changes both the text of the entry and its place in the sorted list, so the
    // selection has to be carried over by module and not by text or position. Nothing here calls
    // the dialog: the change alone must make it refill.
    plain->Rename("area");
    plain->MarkChanged(true);
    EXPECT_EQ(d.Selected("ObjectMultiListBox", 416), Shown(plain));
}

TEST_F(EditModulesTest, NewNamesTheModuleWithTheFirstFreeNumberAndOpensItsEditor) {
    const std::string stem = LoadResString(1132).Std();
    // With the bare stem and the stem plus "1" taken, the first free name is the stem plus "2".
    // The object base finds the modules by itself, so the pointers are not kept.
    new Module(base, StringI(stem.c_str()));
    new Module(base, StringI((stem + "1").c_str()));
    base->SetModified(false);
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    dialog->OnNew(nullptr);
    Module* made = base->FindModule((stem + "2").c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<EditModuleDialog*>(WindowOf(made->GetEditDialog())), nullptr);
    EXPECT_EQ(dialog->SelectedModules(), std::vector<Module*>{made});
    EXPECT_TRUE(base->IsModified()) << "kept also when its editor is cancelled";
}

TEST_F(EditModulesTest, DeleteAsksAndKeepsTheDefaultModule) {
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    Module* defaultModule = base->GetDefaultModule();
    SelectModules(*dialog, {plain});
    // Answers are queued before the handler runs, because the box is opened and answered inside
    // that call.
    AnswerBox(MessageResultNo);
    dialog->OnDelete(nullptr);
    ExpectBox(0, 2096, 3071, MessageStyleYesNo | MessageStyleDefNo);
    EXPECT_EQ(base->FindModule("canvas"), plain);

    // The default module in a mixed selection does not stop the deletion: the other two go and it
    // stays. More than one module also brings the plural question, 2097 instead of 2096.
    SelectModules(*dialog, {plain, source, defaultModule});
    AnswerBox(MessageResultYes);
    dialog->OnDelete(nullptr);
    ExpectBox(1, 2097, 3071, MessageStyleYesNo | MessageStyleDefNo);
    // Looked up by name, because the pointers to the deleted modules must not be used any more.
    EXPECT_EQ(base->FindModule("canvas"), nullptr);
    EXPECT_EQ(base->FindModule("shapes_impl"), nullptr);
    EXPECT_EQ(base->GetDefaultModule(), defaultModule);
    EXPECT_EQ(DialogDriver(*dialog).Entries("ObjectMultiListBox", 416), Sorted({DefaultShown(), Shown(header)}));
    EXPECT_TRUE(base->IsModified());
}

TEST_F(EditModulesTest, DeleteRefusesProtectedModulesAndNamesTheClassesThatGoWithThem) {
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    // Saved before Protect, since putting this owner group back further down is what lifts the
    // protection.
    const std::string group = plain->GetOwnerGroup().GetStr();
    Protect(plain);
    // One protected module is enough to refuse the whole selection, so the unprotected header
    // module has to survive as well.
    SelectModules(*dialog, {plain, header});
    AnswerBox(MessageResultOk);
    dialog->OnDelete(nullptr);
    ExpectBox(0, 1576, 3071);
    EXPECT_EQ(Boxes().size(), 1u) << "no question";
    EXPECT_EQ(base->FindModule("canvas"), plain);
    EXPECT_NE(base->FindModule(header->GetName().GetStr()), nullptr) << "nothing of the selection goes";

    plain->SetOwnerGroupName(group.c_str());
    ModelClass* circle = AddClass("Circle");
    circle->SetHeaderModule(plain);
    ModelClass* square = AddClass("Square");
    square->SetHeaderModule(plain);
    SelectModules(*dialog, {plain});
    AnswerBox(MessageResultNo);
    dialog->OnDelete(nullptr);
    ASSERT_EQ(Boxes().size(), 2u);
    const std::string question = Boxes()[1].text.Std();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the question begins with the usual text and the class names follow it.
    EXPECT_EQ(question.rfind(LoadResString(2096).Std(), 0), 0u) << question;
    EXPECT_NE(question.find("\nCircle\nSquare"), std::string::npos) << question;
    EXPECT_EQ(base->FindClass("Circle"), circle);
    AnswerBox(MessageResultYes);
    dialog->OnDelete(nullptr);
    EXPECT_EQ(base->FindModule("canvas"), nullptr);
    EXPECT_EQ(base->FindClass("Circle"), nullptr) << "the question said so";
}

TEST_F(EditModulesTest, TheDeleteQuestionNamesTheFirstClassesAndCountsTheRest) {
    // Hundreds of lines would push the Yes and No buttons below the screen.
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    // The classes are C0 to C299. The question names the first ten, C0 to C9, and gives the rest
    // as a number: 300 - 10 = 290.
    for (int n = 0; n < 300; ++n) AddClass(("C" + std::to_string(n)).c_str())->SetHeaderModule(plain);
    SelectModules(*dialog, {plain});
    AnswerBox(MessageResultNo);
    dialog->OnDelete(nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    const std::string question = Boxes()[0].text.Std();
    EXPECT_NE(question.find("\nC0\nC1\n"), std::string::npos) << question;
    EXPECT_NE(question.find("\nC9\n"), std::string::npos) << question;
    // The line breaks on both sides make the search match whole lines, so "C1" cannot be mistaken
    // for "C10".
    EXPECT_EQ(question.find("\nC10\n"), std::string::npos) << question;
    EXPECT_NE(question.find(LoadResStringWith(12313, "290").Std()), std::string::npos) << question;
    EXPECT_LT(std::count(question.begin(), question.end(), '\n'), 20);
    EXPECT_EQ(base->FindClass("C299")->GetHeaderModule(false), plain) << "No keeps them";
}

TEST_F(EditModulesTest, GenerateWritesTheStillListedModulesOrSaysAllAreUpToDate) {
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    SelectModules(*dialog, {base->GetDefaultModule()});
    AnswerBox(MessageResultOk);
    dialog->OnGenerate(nullptr);
    ExpectBox(0, 1666, 3073);
    // The log holds the message box alone, so the dialog with the files was never opened.
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u) << "no list of files";

    // The library module can only be selected once it is listed. The filter is set on the object
    // base and not through the check boxes, so the dialog is refreshed by hand.
    base->SetModuleListFilter(7);
    dialog->Refresh();
    SelectModules(*dialog, {header, plain, library});
    std::vector<std::string> offered;
    // Runs while OnGenerate is waiting in the file list. It takes the first file, that of
    // "canvas", off the list and notes beforehand what was offered; the checks follow after the
    // call, because a failed assertion in here would only leave the lambda.
    AnswerModal(1, [&](ModalDialog& files) {
        DialogDriver f(files);
        offered = f.Entries("ObjectMultiListBox", 1);
        auto* list = dynamic_cast<ListBox*>(f.Find("ObjectMultiListBox", 1));
        ASSERT_NE(list, nullptr);
        list->SelectEntry(String(offered.front()));
        f.Press("PushButton", 7891);
    });
    dialog->OnGenerate(nullptr);
    const std::string canvasFile = std::filesystem::path(plain->GetFullPath().GetStr()).string();
    const std::string shapesFile = std::filesystem::path(header->GetFullPath().GetStr()).string();
    // Three modules were selected, header first, yet two files are offered and "canvas" comes
    // first: the order is that of the sorted list, not of the selection.
    ASSERT_EQ(offered, (std::vector<std::string>{canvasFile, shapesFile})) << "list order, no library module";
    EXPECT_FALSE(std::filesystem::exists(canvasFile)) << "taken off the list";
    ASSERT_TRUE(std::filesystem::exists(shapesFile));
    EXPECT_NE(testsupport::ReadFileBytes(shapesFile).find("shapes"), std::string::npos);
}

TEST_F(EditModulesTest, CloseAsksAboutEmptyModulesWhateverTheWarningsOption) {
    // Unlike the fixture's "canvas" it gets no comment element, which is what makes it empty.
    Module* empty = AddModule("unused", false);
    base->SetWarningsEnabled(false);
    EditModulesDialog* dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    AnswerBox(MessageResultCancel);
    DialogDriver(*dialog).Press("PushButton", 430);
    ExpectBox(0, 1575, 3160, MessageStyleYesNoCancel);
    EXPECT_TRUE(dialog->IsVisible()) << "Cancel keeps the list open";
    EXPECT_EQ(base->FindModule("unused"), empty);
    // The option must be found as it was set on both ways out, after Cancel here and after Yes
    // below.
    EXPECT_FALSE(base->AreWarningsEnabled());

    AnswerBox(MessageResultYes);
    DialogDriver(*dialog).Press("PushButton", 430);
    EXPECT_EQ(base->FindModule("unused"), nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FALSE(base->AreWarningsEnabled()) << "the option is off again";
    EXPECT_TRUE(base->IsModified());
}

TEST_F(EditModulesTest, TheModuleCommentIsFilledWrittenAndProtected) {
    header->SetComment("Shapes of the canvas.");
    base->SetDefaultModuleComment("Written by the team.");
    base->SetModified(false);
    header->ShowCommentDialog(main.get());
    auto* dialog = dynamic_cast<EditModuleCommentDialog*>(WindowOf(header->GetCommentDialog()));
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("EditorControl", 481), "Shapes of the canvas.");
    EXPECT_EQ(d.Text("FixedText", 527), header->GetCreatedLine().AsString().Std());
    // OK stays disabled until the text is changed; inserting the default comment counts as such a
    // change.
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    d.Press("PushButton", 507);
    EXPECT_EQ(d.Text("EditorControl", 481), "Written by the team.");
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    // Taken before OK, so that a higher count afterwards shows that the write-back marked the
    // module itself as changed, not only the object base.
    const uint32_t stamp = header->GetChangeCount();
    d.Press("OKButton", 1);
    EXPECT_EQ(header->GetComment(), "Written by the team.");
    EXPECT_GT(header->GetChangeCount(), stamp);
    EXPECT_TRUE(base->IsModified());
    Pump();
    EXPECT_EQ(header->GetCommentDialog(), nullptr);

    base->SetModified(false);
    Protect(header);
    header->ShowCommentDialog(main.get());
    dialog = dynamic_cast<EditModuleCommentDialog*>(WindowOf(header->GetCommentDialog()));
    ASSERT_NE(dialog, nullptr);
    // A new driver is needed, as the first one refers to the dialog that has been closed and
    // deleted.
    DialogDriver p(*dialog);
    EXPECT_TRUE(p.IsReadOnly("EditorControl", 481));
    EXPECT_FALSE(p.IsEnabled("PushButton", 507));
    // The handlers are called directly, past the disabled buttons, so they have to refuse a
    // protected module on their own.
    dialog->OnDefault(nullptr);
    EXPECT_FALSE(p.IsEnabled("OKButton", 1));
    dialog->OnOk(nullptr);
    EXPECT_EQ(header->GetComment(), "Written by the team.");
    EXPECT_FALSE(base->IsModified());
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

using ModuleDialogsEndTest = ModuleDialogTest;

// Every module dialog open on an object base that is then deleted: the
// dialogs go with it and nothing is left pointing at it.
TEST_F(ModuleDialogsEndTest, DeletingTheObjectBaseDeletesItsModuleDialogs) {
    // A second object base, so that deleting it leaves the fixture's own one untouched.
    ObjectBase* other = AddObjectBase();
    Module* shapes = AddModule("shapes", true, other);
    Module* canvas = AddModule("canvas", false, other);
    CommentElement* comment = AddComment(shapes, "text");
    auto* include = new IncludeModuleElement(canvas, shapes, false);
    auto* cls = new ModelClass(other);
    cls->SetHeaderModule(shapes);
    cls->SetName("Shape");
    other->GetClassList().Append(cls);
    auto* slot = new Slot(cls);
    slot->SetKind(SlotUserEntry);
    slot->SetName("entry");

    // Dialogs are counted against this number, so the test does not depend on what is open
    // already.
    const size_t before = GetModelessDialogs().size();
    ASSERT_NE(OpenList(other), nullptr);
    ASSERT_NE(OpenModule(shapes), nullptr);
    ASSERT_NE(OpenModule(canvas), nullptr);
    shapes->ShowCommentDialog(main.get());
    ASSERT_NE(OpenElement<EditCommentElementDialog>(comment), nullptr);
    ASSERT_NE(OpenElement<EditIncludeDialog>(include), nullptr);
    ASSERT_NE(OpenSlotPage(slot), nullptr);
    // One of them closed a moment ago, its deletion still pending.
    WindowOf(canvas->GetEditDialog())->Hide();
    dynamic_cast<ModelessDialogBase*>(WindowOf(canvas->GetEditDialog()))->Close();
    // The seven are the module list, two module editors, the module comment, the comment element,
    // the include and the slot page. The closed editor of "canvas" still counts, because nothing
    // has been pumped since.
    EXPECT_EQ(GetModelessDialogs().size(), before + 7);

    // The application has to let go of the object base before it is deleted, or it would keep a
    // pointer to freed memory.
    app.RemoveObjectBase(other);
    delete other;
    // The pending deletion of the closed editor comes due only now, when its module and object
    // base are gone, so it must not reach for them.
    Pump();
    EXPECT_EQ(GetModelessDialogs().size(), before);
}

}  // namespace
}  // namespace dialogtest
