// The module editor opened by "New ObjectBase" ("Default module...") while it
// asks a modal question: Cancel in "New ObjectBase" closes the new object base
// with its modules; the question ends and the editor goes after its handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/objectbase/new_object_base_dialog.h"
#include "tests/dialogs/modules/module_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

class ModuleEditorOutlivedTest : public ModuleDialogTest {
protected:
    ModuleEditorOutlivedTest() { NewObjectBaseDialog::SetTemplateDirectory(String((dir / "none").string())); }
    ~ModuleEditorOutlivedTest() override { NewObjectBaseDialog::SetTemplateDirectory(String()); }
};

TEST_F(ModuleEditorOutlivedTest, CancelInNewObjectBaseWhileTheModuleEditorAsks) {
    struct Row {
        const char* name;
        DialogKind kind;   // of the question the editor asks
        int answer;        // what the user would have answered
        std::function<void(EditModuleDialog&)> run;
    };
    const std::vector<Row> rows = {
        {"Delete", DialogKind::MessageBox, MessageResultYes, [](EditModuleDialog& e) { e.OnDelete(nullptr); }},
        {"Move in", DialogKind::Modal, 1, [](EditModuleDialog& e) { e.OnMoveIn(nullptr); }},
        {"Move out", DialogKind::Modal, 1, [](EditModuleDialog& e) { e.OnMoveOut(nullptr); }},
        {"Sort", DialogKind::Modal, 1, [](EditModuleDialog& e) { e.OnSort(nullptr); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewObjectBaseDialog dialog(main.get());
        ObjectBase* fresh = dialog.GetObjectBase();
        ASSERT_NE(fresh, nullptr);
        Module* module = fresh->GetDefaultModule();
        ASSERT_NE(module, nullptr);
        CommentElement* comment = AddComment(module, "first");
        AddComment(module, "second");
        DialogDriver(dialog).Press("PushButton", 414);
        auto* editor = dynamic_cast<EditModuleDialog*>(WindowOf(module->GetEditDialog()));
        ASSERT_NE(editor, nullptr);
        editor->Refresh();
        Select(*editor, {comment});

        ScriptedAnswer answer;
        answer.kind = row.kind;
        answer.code = row.answer;
        answer.action = [&dialog](void*) {
            DialogDriver(dialog).Press("CancelButton", 2);
            Pump();   // the question's loop goes on until the question has ended
        };
        ScriptedResponder::Push(answer);
        row.run(*editor);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the question was asked";
        EXPECT_EQ(dialog.GetObjectBase(), nullptr) << "the new object base is closed";
        Pump();
        for (ModelessDialogBase* open : GetModelessDialogs())
            EXPECT_EQ(dynamic_cast<EditModuleDialog*>(open), nullptr) << "the editor went with its module";
    }
}

}  // namespace
}  // namespace dialogtest
