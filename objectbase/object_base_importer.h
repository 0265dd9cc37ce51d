// Import from another object base: the other file opened as a temporary
// source object base, its classes, global datatypes and container classes
// listed under names free in both object bases, and the selected ones copied
// with their modules and the relationships between them.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/object.h"
#include "foundation/stringi.h"
#include "platform/tools/string.h"

class ContainerClass;
class Datatype;
class ModelClass;
class Module;
class ObjectBase;
class Window;

enum ImportGroup : int32_t { GroupClasses = 0, GroupDatatypes = 1, GroupContainerClasses = 2 };

class ImportItem : public Object {
public:
    ImportItem(const StringI& targetName, const StringI& sourceName, int32_t group, Object* element)
        : targetName_(targetName), sourceName_(sourceName), group_(group), element_(element) {}

    const StringI& GetTargetName() const { return targetName_; }
    const StringI& GetSourceName() const { return sourceName_; }
    int32_t GetGroup() const { return group_; }
    Object* GetElement() const { return element_; }
    bool IsHeading() const { return element_ == nullptr; }
    bool IsSelected() const { return selected_; }
    void SetSelected(bool on) { selected_ = on; }
    // The list text: the source name, "->" and the target name when they differ.
    String GetListText() const;

private:
    StringI targetName_;
    StringI sourceName_;
    int32_t group_;
    Object* element_;
    bool selected_ = false;
};

class ObjectBaseImporter {
public:
    ObjectBaseImporter(ObjectBase* source, ObjectBase* target);
    ~ObjectBaseImporter();
    ObjectBaseImporter(const ObjectBaseImporter&) = delete;
    ObjectBaseImporter& operator=(const ObjectBaseImporter&) = delete;

    ObjectBase* GetSource() const { return source_; }
    ObjectBase* GetTarget() const { return target_; }
    // Builds the sorted item list.
    void Scan();
    size_t GetItemCount() const { return items_.size(); }
    ImportItem* GetItem(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

    // The items that the selected ones use (superclasses, value classes,
    // user types, container classes and their classes), by position.
    std::set<size_t> CollectUsedItems(const std::vector<bool>& selected);
    // Copies the items selected (by position; headings are never copied).
    void ImportSelected(const std::vector<bool>& selected, bool asLibrary);

private:
    void AddItem(int32_t group, Object* element, const StringI& sourceName, const StringI& candidate);
    void CollectUsedByClass(std::set<Object*>& used, ModelClass* cls);
    void CollectUsedByContainerClass(std::set<Object*>& used, ContainerClass* container);
    void ApplyRenames();
    void AddModuleWithIncludes(Module* module);
    void CollectModules();
    void ImportModules();
    void ImportClasses();
    // Adds a new class to the target's windows and its class list.
    void AddToTarget(ModelClass* cls);
    void CreateNestedClasses(ModelClass* sourceClass);
    void CopyLinksAndSlots(ModelClass* sourceClass);
    void ImportDatatypes();
    void ImportContainerClasses();
    void ImportRelationships();
    bool IsClassSelected(ModelClass* cls) const;

    std::vector<ImportItem*> items_;
    std::vector<Module*> modules_;
    ObjectBase* source_;
    ObjectBase* target_;
    bool asLibrary_ = false;
};

// Runs the selection dialog on the importer; the dialog layer installs it.
// Unfilled: nothing is imported.
std::function<void(ObjectBaseImporter& importer, Window* parent)>& GetImportDialogService();

// The whole import from the file at the path (relative paths count from the
// target object base's directory). The source is opened read-only and closed
// unsaved; its file is never written.
void ImportObjectBase(ObjectBase& target, const String& path, Window* parent);
