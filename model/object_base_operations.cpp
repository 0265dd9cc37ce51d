// Virtual operations whose work belongs to the diagrams, the class dialogs and
// the source import. The source import's come from the installed import
// (model/source_import_service.h); the others, until they exist, answer as an
// object base without graphs or dialogs would.
#include "model/object_base.h"
#include "model/model_class.h"
#include "model/source_import_service.h"

bool ObjectBaseRoot::AddInheritance(ModelClass* /*super*/, ModelClass* /*sub*/, bool /*isVirtual*/,
                                    int32_t /*access*/, const char* /*templateArguments*/, int32_t /*sqlMode*/) {
    return false;
}

void ObjectBaseRoot::RemoveInheritance(ModelClass* /*super*/, ModelClass* /*sub*/, int32_t /*flag*/) {}

void ObjectBase::BuildHierarchy(HierarchyLayout* /*layout*/, ObjectBaseWindow* /*window*/) {}
void ObjectBase::RebuildHierarchy(ObjectBaseWindow* /*window*/) {}
bool ObjectBase::IsReachable(ModelClass* from, ModelClass* to, bool flag) { return IsClassReachable(from, to, flag); }
void ObjectBase::RemoveClassFromViews(ModelClass* /*cls*/) {}
void ObjectBase::PaintWindow(ObjectBaseWindow* /*window*/, int32_t /*flag*/) {}
void ObjectBase::AddNewSubclasses(ObjectBaseWindow* /*window*/, ModelClass* /*cls*/) {}
void ObjectBase::AddNewSuperclasses(ObjectBaseWindow* /*window*/, ModelClass* /*cls*/) {}
void ObjectBase::PaintGraphOutline(OutputDevice* /*device*/, HierarchyLayout* /*layout*/) {}
void ObjectBase::PaintClassGraph(OutputDevice* /*device*/, GraphContainer* /*graph*/, const Rectangle& /*area*/,
                                 ObjectBaseWindow* /*window*/, int32_t /*unused*/) {}
int32_t ObjectBase::CountSelectedClasses(ObjectBaseWindow* /*window*/) { return 0; }
void ObjectBase::UpdateWindowTitle(ObjectBaseWindow* /*window*/) {}
void ObjectBase::DeleteInstanceNode(ObjectBaseWindow* /*window*/, NodeFigure* /*node*/, int32_t /*flag*/) {}
void ObjectBase::DeleteNode(ObjectBaseWindow* /*window*/, NodeFigure* /*node*/, int32_t /*flag*/) {}
ModelClass* ObjectBase::FindOrCreateQualifiedClass(ModelClass* subclass, const char* name, bool isVirtual,
                                                   int32_t access, const char* templateArguments) {
    SourceImportService* import = GetSourceImportService();
    return import ? import->FindOrCreateQualifiedClass(*this, subclass, name, isVirtual, access, templateArguments)
                  : nullptr;
}
ModelClass* ObjectBase::AddParsedClass(const char* name, ClassTypeRecord* classType, bool isTemplate,
                                       const char* templateParameters, int32_t isDefinition, bool inForwardSection,
                                       int32_t persistence, const char* wordsBefore) {
    SourceImportService* import = GetSourceImportService();
    return import ? import->AddParsedClass(*this, name, classType, isTemplate, templateParameters, isDefinition,
                                           inForwardSection, persistence, wordsBefore)
                  : nullptr;
}
void ObjectBase::AddClass(ModelClass* /*cls*/, View* /*view*/) {}
void ObjectBase::ImportSources(const char* path, bool isExplicit) {
    if (SourceImportService* import = GetSourceImportService()) import->ImportSources(*this, path, isExplicit);
}
bool ObjectBase::RunSourceImport(const char* directory, const char* fileList, Window* parent) {
    if (SourceImportService* import = GetSourceImportService())
        return import->RunSourceImport(*this, directory, fileList, parent);
    return true;
}
void ObjectBase::AddNewClasses(ObjectBaseWindow* /*window*/) {}
void ObjectBase::AddNewClassesAt(ObjectBaseWindow* /*window*/, const Point& /*point*/) {}
