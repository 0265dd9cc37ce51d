// The C++ import as the object base reaches it. The object base's parser
// operations (parsed method slots, parsed classes, base classes named by the
// parser, the import of files, the Borland project file of code generation)
// are done by the parser library, which installs itself here at start-up.
// Without an installed import an object base imports nothing and creates
// nothing.
#pragma once

#include <cstdint>

class ClassTypeRecord;
class IndexedRefList;
class ModelClass;
class ObjectBase;
class Slot;
class Window;

class SourceImportService {
public:
    virtual ~SourceImportService() = default;

    virtual Slot* AddParsedSlot(ObjectBase& base, ModelClass* cls, const char* name, int32_t access, bool isStatic,
                                bool isVirtual, const char* type, const char* parameters, const char* body,
                                bool isConst, bool isInline, bool isTemplate, const char* templateParameters,
                                const char* valueClassArguments, const char* initializerList,
                                const char* dispatchIndex, bool isAfxMsg, bool hasThrow, const char* throwList,
                                IndexedRefList* oldSlots) = 0;
    virtual ModelClass* FindOrCreateQualifiedClass(ObjectBase& base, ModelClass* subclass, const char* name,
                                                   bool isVirtual, int32_t access,
                                                   const char* templateArguments) = 0;
    virtual ModelClass* AddParsedClass(ObjectBase& base, const char* name, ClassTypeRecord* classType,
                                       bool isTemplate, const char* templateParameters, int32_t isDefinition,
                                       bool inForwardSection, int32_t persistence, const char* wordsBefore) = 0;
    virtual void ImportSources(ObjectBase& base, const char* path, bool isExplicit) = 0;
    virtual bool RunSourceImport(ObjectBase& base, const char* directory, const char* fileList,
                                 Window* parent) = 0;
    virtual void UpdateBorlandProjectFile(ObjectBase& base) = 0;
};

// The installed import (not owned), or none.
void SetSourceImportService(SourceImportService* service);
SourceImportService* GetSourceImportService();
