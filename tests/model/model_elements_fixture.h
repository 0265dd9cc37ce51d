// An object base with helpers to make named classes and slots, a recording
// browser window, and an adjustable clock, for the tests of classes, slots,
// datatypes, instances and inheritance links.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <vector>

#include "foundation/file_primitives.h"
#include "foundation/transfer_archive.h"
#include "model/edit_dialogs.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/module.h"
#include "model/slot.h"
#include "tests/model/object_base_fixture.h"

namespace testmodel {

class ModelElementsTest : public ObjectBaseFixture {
protected:
    ModelElementsTest() {
        SetClockSource([this] { return static_cast<time_t>(now); });
        ResetModelDialogMakers();
        ResetModelHooks();
        base = std::make_unique<ObjectBase>();
        browser = new RecordingWindow(log, "browser", WindowBrowser);
        base->AddBrowser(browser);
    }
    ~ModelElementsTest() override {
        if (base) base->RemoveBrowser(browser);
        base.reset();
        delete browser;
        ResetModelDialogMakers();
        ResetModelHooks();
        SetClockSource(std::function<time_t()>());
        ReleaseClock();
    }

    // A named top-level class in the class list.
    ModelClass* NewClass(const char* name) {
        auto* cls = new ModelClass(base.get());
        cls->SetName(name);
        base->GetClassList().Append(cls);
        return cls;
    }
    // A slot of the kind and name at the end of the class.
    Slot* NewSlot(ModelClass* owner, uint32_t kind, const char* name) {
        auto* slot = new Slot(owner);
        slot->SetKind(kind);
        slot->SetName(name);
        return slot;
    }
    Slot* NewMethod(ModelClass* owner, const char* name, const char* returnType = "void",
                    const char* parameters = "", bool pure = false) {
        Slot* slot = NewSlot(owner, SlotMethod, name);
        slot->SetReturnType(returnType);
        slot->SetParameters(parameters);
        if (pure) {
            slot->SetVirtual(true);
            slot->SetBody("=0");
        }
        return slot;
    }
    // A class nested in the owner through a new kind-25 slot, named.
    ModelClass* NewNestedClass(ModelClass* owner, const char* name) {
        Slot* slot = NewSlot(owner, SlotNestedClass, name);
        auto* nested = new ModelClass(base.get(), slot);
        slot->SetNestedClass(nested);
        nested->SetName(name);
        base->GetClassList().Append(nested);
        return nested;
    }
    // Both halves of an inheritance edge.
    static void Inherit(ModelClass* super, ModelClass* sub, int32_t access = 1, bool isVirtual = false) {
        sub->AddSuperclass(super, isVirtual, access, StringI());
        super->AddSubclassLink(sub, isVirtual, access, StringI());
    }
    void Tick() { now += 10; }
    // Hands what was written to a reader, as a paste would.
    static bool Reopen(const TransferArchive& written, TransferArchive& reader) {
        uint8_t* bytes = written.CopyToHeap();
        bool pasted = bytes && reader.PasteFromBytes(bytes, written.GetLength());
        delete[] bytes;
        return pasted;
    }

    uint32_t now = 1000000000;
    WindowLog log;
    RecordingWindow* browser = nullptr;
    std::unique_ptr<ObjectBase> base;
};

}  // namespace testmodel
