// An object base in a temporary directory with helpers that build classes,
// slots and modules the way the user does, for the tests of the generators.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "codegen/template_variables.h"
#include "foundation/file_utils.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "tests/model/object_base_fixture.h"

namespace testcodegen {

// Prepares an object base in the temporary folder and builds classes, slots and modules in it for
// the generator tests. The slot helpers all go through NewSlot, and both class helpers take their
// type from ClassType. Comments are blanked on new classes and slots, so expected text holds just
// what a test sets.
class CodegenTest : public testmodel::ObjectBaseFixture {
protected:
    CodegenTest() {
        base.SetDirectory(dir.Str().c_str());
        base.SetFileName("shapes.zub");
    }
    // Resets state kept outside the fixture before base is destroyed, so a context or path style
    // set by one test does not reach the next.
    ~CodegenTest() override {
        ClearTemplateContext();
        SetPathStyleSource(nullptr);
    }

    ModelClass* NewClass(const char* name, ClassTypeKind type = ClassTypeClass) {
        auto* cls = new ModelClass(&base);
        cls->SetName(name);
        cls->SetClassType(ClassType(type));
        cls->SetComment("");
        cls->SetImplementationComment("");
        base.GetClassList().Append(cls);
        return cls;
    }
    // Returns the first record of the kind and appends one if there is none, so later calls find
    // the same record. The new record is named "index" whatever the kind, and that name is the
    // keyword in the generated head.
    ClassTypeRecord* ClassType(ClassTypeKind kind) {
        for (ClassTypeRecord* type : base.GetClassTypeList().Items<ClassTypeRecord>())
            if (type->GetKind() == kind) return type;
        auto* type = new ClassTypeRecord(false, "index", kind);
        base.GetClassTypeList().Append(type);
        return type;
    }
    Slot* NewSlot(ModelClass* owner, uint32_t kind, const char* name, uint32_t access = AccessPublic) {
        auto* slot = new Slot(owner);
        slot->SetKind(kind);
        slot->SetName(name);
        slot->SetAccess(access);
        slot->SetComment("");
        slot->SetImplementationComment("");
        return slot;
    }
    Slot* NewMethod(ModelClass* owner, const char* name, const char* returnType = "void",
                    const char* parameters = "", uint32_t access = AccessPublic) {
        Slot* slot = NewSlot(owner, SlotMethod, name, access);
        slot->SetReturnType(returnType);
        slot->SetParameters(parameters);
        return slot;
    }
    Slot* NewData(ModelClass* owner, const char* type, const char* name, uint32_t access = AccessPublic) {
        Slot* slot = NewSlot(owner, SlotUserDefined, name, access);
        slot->SetType(type);
        // One value gives a plain member such as "size_t count", without an array bound.
        slot->SetMaxCardinality("1");
        return slot;
    }
    ModelClass* NewNestedClass(ModelClass* owner, const char* name, uint32_t access = AccessPublic) {
        Slot* slot = NewSlot(owner, SlotNestedClass, name, access);
        // Slot and class must know each other: the class takes the slot here, and the slot takes
        // the class next.
        auto* nested = new ModelClass(&base, slot);
        slot->SetNestedClass(nested);
        nested->SetName(name);
        nested->SetClassType(ClassType(ClassTypeClass));
        nested->SetComment("");
        nested->SetImplementationComment("");
        base.GetClassList().Append(nested);
        return nested;
    }
    // Access is 0 for private, 1 for public and 2 for protected. The link is recorded at both
    // classes with equal values, so either end can be followed.
    static void Inherit(ModelClass* super, ModelClass* sub, int32_t access = 1, bool isVirtual = false,
                        const char* templateArguments = "") {
        sub->AddSuperclass(super, isVirtual, access, StringI(templateArguments));
        super->AddSubclassLink(sub, isVirtual, access, StringI(templateArguments));
    }
    Module* NewModule(const char* name, const char* fileName, bool header) {
        auto* module = new Module(*base.GetDefaultModule(), StringI(name));
        module->SetFileName(fileName);
        module->SetHeader(header);
        return module;
    }
    std::string FileBytes(const std::string& name) const { return testsupport::ReadFileBytes(dir / name); }

    // Destroyed before the members of the parent fixture, so the temporary folder still exists
    // while it goes.
    ObjectBase base;
};

}  // namespace testcodegen
