// The method and map pages opened through the model: a class "Shape" in the
// header module "shapes" and the source module "shapes_impl", the pages
// registered, and what a write-back told the model (Slot::Changed calls, the
// change counts of the slot and the modules).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialogs/method_pages/method_pages.h"
#include "dialogs/method_pages/method_pages_dialogs.h"
#include "model/model_hooks.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {

// The slots with a page of this family, by page: the methods (constructor,
// destructor, plain method, method with OWL or with MFC support) and the two
// map macros.
enum class PageKind { Method, Constructor, Destructor, OwlMethod, MfcMethod, MessageMap, ResponseTable };

inline const char* PageKindName(PageKind kind) {
    static const char* const names[] = {"Method",    "Constructor", "Destructor",   "OwlMethod",
                                        "MfcMethod", "MessageMap",  "ResponseTable"};
    return names[static_cast<int>(kind)];
}

class MethodPageTest : public ModelDialogTest {
protected:
    MethodPageTest() {
        InstallMethodPages();
        savedHooks_ = GetModelHooks();
        GetModelHooks().onSlotChanged = [this](ObjectBase*, ModelClass*, Slot*) { ++slotChangedCalls; };
        cls = AddClass("Shape");
    }
    ~MethodPageTest() override { GetModelHooks() = savedHooks_; }

    // A method slot whose page is the kind's, in an object base with the
    // support that page needs; the object base is not modified.
    Slot* AddSlotFor(PageKind kind) {
        const char* name = "area";
        switch (kind) {
        case PageKind::Constructor:
            name = "Shape";
            break;
        case PageKind::Destructor:
            name = "~Shape";
            break;
        case PageKind::MessageMap:
            name = "DECLARE_MESSAGE_MAP";
            break;
        case PageKind::ResponseTable:
            name = "DECLARE_RESPONSE_TABLE";
            break;
        case PageKind::OwlMethod:
            base->SetOwlSupport(true);
            break;
        case PageKind::MfcMethod:
            base->SetMfcSupport(true);
            break;
        case PageKind::Method:
            break;
        }
        Slot* slot = AddMethod(cls, name, "", "");
        base->SetModified(false);
        return slot;
    }
    // The page is the page class of the kind.
    static bool IsPageOf(PageKind kind, Window* page) {
        switch (kind) {
        case PageKind::Method:
            return dynamic_cast<EditMethodDialog*>(page) != nullptr;
        case PageKind::Constructor:
            return dynamic_cast<EditConstructorDialog*>(page) != nullptr;
        case PageKind::Destructor:
            return dynamic_cast<EditDestructorDialog*>(page) != nullptr;
        case PageKind::OwlMethod:
            return dynamic_cast<OwlMethodDialog*>(page) != nullptr;
        case PageKind::MfcMethod:
            return dynamic_cast<MfcMethodDialog*>(page) != nullptr;
        case PageKind::MessageMap:
            return dynamic_cast<EditMessageMapDialog*>(page) != nullptr;
        case PageKind::ResponseTable:
            return dynamic_cast<EditResponseTableDialog*>(page) != nullptr;
        }
        return false;
    }

    // The change counts before a write-back.
    struct Counts {
        uint32_t slot, header, source;
        int slotChanged;
    };
    Counts CountsOf(const Slot* slot) const {
        return {slot->GetChangeCount(), header->GetChangeCount(), source->GetChangeCount(), slotChangedCalls};
    }
    // A declaration change: Slot::Changed called (and the header module marked).
    bool DeclarationChanged(const Counts& before) const { return slotChangedCalls > before.slotChanged; }
    // A definition change: the slot's definition module (when it has one)
    // marked, the slot stamped, the object base modified.
    bool DefinitionChanged(Slot* slot, const Counts& before) const {
        Module* module = slot->GetDefinitionModule(false);
        const uint32_t moduleBefore = module == header ? before.header : module == source ? before.source : 0;
        return (!module || module->GetChangeCount() > moduleBefore) && slot->GetChangeCount() > before.slot &&
               base->IsModified();
    }

    // Draws the dialog into $ZUB_DIALOG_SHOTS (a temporary folder when unset).
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const std::filesystem::path folder = shots ? std::filesystem::path(shots) : dir.Path();
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(dialog.SaveScreenshot(String((folder / (std::string(name) + ".png")).string())));
    }

    ModelClass* cls = nullptr;
    int slotChangedCalls = 0;

private:
    ModelHooks savedHooks_;
};

}  // namespace dialogtest
