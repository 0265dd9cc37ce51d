// Fixtures for the tests of module elements and of the elements that classes,
// instances and datatypes own: an object base with a module, and helpers that
// make named classes, slots and datatypes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "tests/model/object_base_fixture.h"

namespace testmodel {

inline UserEntryElement* Entry(Module* m, const char* text, bool marked = true) {
    auto* e = new UserEntryElement(m);
    e->SetText(text);
    e->SetMarked(marked);
    return e;
}

inline std::vector<std::string> ListTexts(Module* module) {
    std::vector<std::string> texts;
    for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
        texts.push_back(element->GetListText().GetStr());
    return texts;
}

// An object base in the test directory with the module "io" (file io.cpp).
class ElementTest : public ObjectBaseFixture {
protected:
    ElementTest() {
        base.SetDirectory(Path("").c_str());
        module = new Module(&base, StringI("io"));
        module->SetFileName("io.cpp");
    }
    WindowLog log;
    ObjectBase base;
    Module* module;
};

// An object base with helpers that make named items in it.
class ElementsTest : public ObjectBaseFixture {
protected:
    ModelClass* NewClass(const char* name) {
        auto* cls = new ModelClass(&base);
        cls->SetName(name);
        base.GetClassList().Append(cls);
        return cls;
    }
    Slot* NewSlot(ModelClass* owner, uint32_t kind, const char* name, const char* cardinality = "1") {
        auto* slot = new Slot(owner);
        slot->SetKind(kind);
        slot->SetName(name);
        slot->SetMaxCardinality(cardinality);
        return slot;
    }
    ModelClass* NewNestedClass(ModelClass* owner, const char* name) {
        Slot* slot = NewSlot(owner, SlotNestedClass, name);
        auto* nested = new ModelClass(&base, slot);
        slot->SetNestedClass(nested);
        nested->SetName(name);
        base.GetClassList().Append(nested);
        return nested;
    }
    Datatype* NewGlobalDatatype(const char* name) {
        auto* datatype = new Datatype(&base);
        datatype->SetName(name);
        base.GetDatatypeList().Append(datatype);
        return datatype;
    }
    std::vector<std::string> Cardinalities(ModelClass* cls) {
        std::vector<std::string> texts;
        for (Slot* slot : cls->GetSlotList().Items<Slot>())
            texts.push_back(slot->GetMaxCardinality().GetStr());
        return texts;
    }

    WindowLog log;
    ObjectBase base;
};

}  // namespace testmodel
