// The relationship dialogs on the model dialog fixture: their makers
// installed, the classes "Shape" and "Canvas", helpers that open "Edit
// relationship" through the model, answer "Create relationship", and describe
// the relationship side of the model in one text, so that a test can see that
// nothing changed (or exactly what did).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/relationships/create_relationship_dialog.h"
#include "dialogs/relationships/edit_relationship_dialog.h"
#include "dialogs/relationships/relationship_dialogs.h"
#include "gui/dialog_base.h"
#include "model/edit_dialogs.h"
#include "model/inheritance_link.h"
#include "model/relationship.h"
#include "model/relationship_type.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {

class RelationshipDialogTest : public ModelDialogTest {
protected:
    RelationshipDialogTest() {
        InstallRelationshipDialogs();
        shape = AddClass("Shape");
        canvas = AddClass("Canvas");
        base->SetModified(false);
    }
    ~RelationshipDialogTest() override { UninstallRelationshipDialogs(); }

    // A listed relationship without slot, as "Create relationship" leaves it.
    Relationship* AddRelationship(ModelClass* from, ModelClass* to, int32_t kind = RelationshipReference) {
        auto* relationship = new Relationship(from, to, kind, nullptr);
        base->AddRelationship(relationship);
        return relationship;
    }
    EditRelationshipDialog* Open(Relationship* relationship, bool isNew = false) {
        relationship->ShowEditDialog(main.get(), isNew);
        return dynamic_cast<EditRelationshipDialog*>(WindowOf(relationship->GetEditDialog()));
    }
    // A relationship made as the user makes it: created, then OK in its new
    // dialog after the action.
    Relationship* MakeWithDialog(ModelClass* from, ModelClass* to, const std::function<void(DialogDriver&)>& action) {
        Relationship* relationship = AddRelationship(from, to);
        EditRelationshipDialog* dialog = Open(relationship, true);
        if (!dialog) {
            ADD_FAILURE() << "no dialog";
            return relationship;
        }
        DialogDriver d(*dialog);
        if (action) action(d);
        d.Press("OKButton", 1);
        Pump();
        return relationship;
    }

    static Relationship* ListedRelationshipOf(ObjectBase* b, const Slot* slot) {
        for (Relationship* r : b->GetRelationshipList().Items<Relationship>())
            if (slot && r->GetSlot() == slot) return r;
        return nullptr;
    }
    static Slot* SlotNamed(ModelClass* cls, const char* name) { return cls->FindDataSlot(name); }

    // Classes with their superclasses and slots (kind, value class,
    // cardinalities, inverse slot), then every listed relationship with its
    // inverse half. Pointers that do not lead back are shown as such.
    std::string Describe() const {
        std::ostringstream out;
        for (ModelClass* c : base->GetClassList().Items<ModelClass>()) {
            out << c->GetName().GetStr();
            for (InheritanceLink* link : c->GetSuperclassLinks().Items<InheritanceLink>())
                out << " : " << (link->GetClass() ? link->GetClass()->GetName().GetStr() : "?");
            for (Slot* s : c->GetSlotList().Items<Slot>()) {
                out << " [" << s->GetKind() << " " << s->GetName().GetStr();
                if (ModelClass* value = s->GetValueClassUnchecked()) out << "->" << value->GetName().GetStr();
                out << " " << s->GetMinCardinality() << ".." << s->GetMaxCardinality().GetStr();
                if (Slot* inverse = s->GetInverseSlot())
                    out << " inv=" << inverse->GetName().GetStr() << (inverse->GetInverseSlot() == s ? "" : "(one-way)");
                out << "]";
            }
            out << "\n";
        }
        for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) {
            out << DescribeRelationship(r);
            if (Relationship* half = r->GetInverse()) {
                out << " / " << DescribeRelationship(half) << (half->IsInverse() ? " inverse" : "")
                    << (half->GetInverse() == r ? "" : "(one-way)");
            }
            out << "\n";
        }
        return out.str();
    }
    static std::string DescribeRelationship(Relationship* r) {
        std::ostringstream out;
        out << r->GetKind() << " " << (r->GetSourceClass() ? r->GetSourceClass()->GetName().GetStr() : "?") << "->"
            << (r->GetTargetClass() ? r->GetTargetClass()->GetName().GetStr() : "?") << " \""
            << r->GetStoredName().GetStr() << "\"";
        if (Slot* s = r->GetSlot())
            out << " slot " << s->GetName().GetStr() << (s->GetRelationship() == r ? "" : "(not back)");
        return out.str();
    }

    // The forward and inverse type names the object base keeps.
    std::vector<std::string> UserForwardTypes() const {
        std::vector<std::string> names;
        for (RelationshipType* t : base->GetForwardRelationshipTypes().Items<RelationshipType>())
            names.push_back(t->GetName().GetStr() + std::string("/") + std::to_string(t->GetKind()));
        return names;
    }
    std::vector<std::string> UserInverseTypes() const {
        std::vector<std::string> names;
        for (RelationshipType* t : base->GetBackwardRelationshipTypes().Items<RelationshipType>())
            names.push_back(t->GetName().GetStr() + std::string("/") + std::to_string(t->GetKind()));
        return names;
    }

    static std::string Text(long number) { return LoadResText(number).GetStr(); }
    static std::string References() { return Text(1307); }
    static std::string Contains() { return Text(1308); }
    static std::string IsA() { return Text(1309); }

    // Queues the answer of the next modal dialog: the action runs on it, then
    // the code presses OK (1) or Cancel (0) unless the action ended it.
    static void AnswerModal(int code, std::function<void(DialogDriver&)> action = nullptr) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        if (action)
            answer.action = [action](void* dialog) {
                DialogDriver d(*static_cast<ModalDialog*>(dialog));
                action(d);
            };
        ScriptedResponder::Push(answer);
    }

    // Draws the dialog into <name>.png in $ZUB_DIALOG_SHOTS (else the test's
    // directory).
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const std::filesystem::path folder = shots ? std::filesystem::path(shots) : dir.Path();
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (std::string(name) + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    ModelClass* shape = nullptr;
    ModelClass* canvas = nullptr;
};

// Stands in for "Edit slot": records which slot it was opened for.
struct RecordedSlotDialog : ObjectBaseWindow {
    explicit RecordedSlotDialog(Slot* s) : slot(s) {}
    int GetWindowType() const override { return WindowDialog; }
    Slot* slot;
};

}  // namespace dialogtest
