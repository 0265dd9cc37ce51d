// A container class: the class the generator uses for a slot whose maximum
// cardinality is the container class's cardinality name ("m" for ZubList).
// Container classes carry no stamp.
#pragma once

#include <cstdio>

#include "foundation/object.h"
#include "foundation/stringi.h"

class FindSession;
class Module;
class ObjectBaseRoot;

class ContainerClass : public Object {
public:
    ContainerClass(ObjectBaseRoot* base, const char* cardinalityName, const char* className, bool isTemplate,
                   bool includeModuleFlag = false, Module* includeModule = nullptr);
    ~ContainerClass() override = default;
    ContainerClass(const ContainerClass&) = delete;
    ContainerClass& operator=(const ContainerClass&) = delete;

    const StringI& GetCardinalityName() const { return cardinalityName_; }
    void SetCardinalityName(const char* name) { cardinalityName_ = name; }
    const StringI& GetContainerClassName() const { return className_; }
    void SetContainerClassName(const char* name) { className_ = name; }
    bool IsTemplate() const { return template_; }
    void SetTemplate(bool on) { template_ = on; }
    bool HasIncludeModule() const { return includeModuleFlag_; }
    void SetHasIncludeModule(bool on) { includeModuleFlag_ = on; }
    Module* GetIncludeModule() const { return includeModule_; }
    void SetIncludeModule(Module* module) { includeModule_ = module; }
    ObjectBaseRoot* GetObjectBase() const { return base_; }

    // The object base file record: cardinality name, class name, template
    // flag, include module name (empty for none), include module flag. On
    // reading the module is looked up by name; an unknown name gives none.
    void Write(FILE* file) const;
    void Read(FILE* file);

private:
    StringI cardinalityName_;
    StringI className_;
    bool template_;
    Module* includeModule_;
    bool includeModuleFlag_;
    ObjectBaseRoot* base_;
};
