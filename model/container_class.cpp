/*
 * Holds a container class's settings and moves them to and from the object base file. Write and
 * Read pass the same five fields in the same order, so a change to one needs the same change to
 * the other.
 */
#include "model/container_class.h"

#include "foundation/file_primitives.h"
#include "model/module.h"
#include "model/object_base_root.h"

ContainerClass::ContainerClass(ObjectBaseRoot* base, const char* cardinalityName, const char* className,
                               bool isTemplate, bool includeModuleFlag, Module* includeModule)
    : cardinalityName_(cardinalityName ? cardinalityName : ""),
      className_(className ? className : ""),
      template_(isTemplate),
      includeModule_(includeModule),
      includeModuleFlag_(includeModuleFlag),
      base_(base) {}

void ContainerClass::Write(FILE* file) const {
    StoreStringI(file, cardinalityName_);
    StoreStringI(file, className_);
    StoreBool(file, template_);
    StoreStringI(file, includeModule_ ? includeModule_->GetName() : StringI());
    StoreBool(file, includeModuleFlag_);
}

void ContainerClass::Read(FILE* file) {
    LoadStringI(file, cardinalityName_);
    LoadStringI(file, className_);
    LoadBool(file, template_);
    StringI moduleName;
    LoadStringI(file, moduleName);
    // When the base has no module of that name yet, the link becomes null, while the flag read
    // next may still be true.
    includeModule_ = moduleName.IsEmpty() || !base_ ? nullptr : base_->FindModule(moduleName.GetStr());
    LoadBool(file, includeModuleFlag_);
}
