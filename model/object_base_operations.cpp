// The object base's operations on its diagrams, window titles and the source
// import. The diagram operations go to the installed diagram services
// (model/diagram_services.h) and the import's to the installed source import
// (model/source_import_service.h); without them these bodies answer as an
// object base without graphs or imports would. The root's inheritance
// operations, which ObjectBase overrides, refuse and change nothing.
#include "model/diagram_services.h"
#include "model/object_base.h"
#include "model/model_class.h"
#include "model/object_base_window.h"
#include "model/source_import_service.h"
#include "model/view.h"
#include "services/text_loader.h"

namespace {
// One pointer for the whole program. It is not owned: installing another service, or null, does
// not delete the former one.
DiagramServices* installedDiagramServices = nullptr;
}

// The installer must keep the services alive as long as they are installed. Installing null turns
// the diagram operations below back into their plain answers.
void InstallDiagramServices(DiagramServices* services) { installedDiagramServices = services; }
DiagramServices* GetDiagramServices() { return installedDiagramServices; }

bool ObjectBaseRoot::AddInheritance(ModelClass* /*super*/, ModelClass* /*sub*/, bool /*isVirtual*/,
                                    int32_t /*access*/, const char* /*templateArguments*/, int32_t /*sqlMode*/) {
    return false;
}

void ObjectBaseRoot::RemoveInheritance(ModelClass* /*super*/, ModelClass* /*sub*/, int32_t /*flag*/) {}

// The services get this object base with each call, so one installed object can serve several
// bases. Without it the layout is left as it was.
void ObjectBase::BuildHierarchy(HierarchyLayout* layout, ObjectBaseWindow* window) {
    if (DiagramServices* d = GetDiagramServices()) d->BuildHierarchy(this, layout, window);
}
void ObjectBase::RebuildHierarchy(ObjectBaseWindow* window) {
    if (DiagramServices* d = GetDiagramServices()) d->RebuildHierarchy(this, window);
}
// Needs no diagram services: the answer comes from the model's classes, so it is the same with or
// without graphs.
bool ObjectBase::IsReachable(ModelClass* from, ModelClass* to, bool flag) { return IsClassReachable(from, to, flag); }
void ObjectBase::PaintWindow(ObjectBaseWindow* window, int32_t flag) {
    if (DiagramServices* d = GetDiagramServices()) d->PaintWindow(this, window, flag);
}
void ObjectBase::PaintGraphOutline(OutputDevice* device, HierarchyLayout* layout) {
    if (DiagramServices* d = GetDiagramServices()) d->PaintGraphOutline(this, device, layout);
}
// The last parameter is not passed on, so its value has no effect.
void ObjectBase::PaintClassGraph(OutputDevice* device, GraphContainer* graph, const Rectangle& area,
                                 ObjectBaseWindow* window, int32_t /*unused*/) {
    if (DiagramServices* d = GetDiagramServices()) d->PaintClassGraph(this, device, graph, area, window);
}
// Without services there is no selection to count, hence 0.
int32_t ObjectBase::CountSelectedClasses(ObjectBaseWindow* window) {
    DiagramServices* d = GetDiagramServices();
    return d ? d->CountSelectedClasses(this, window) : 0;
}
// False covers a missing service and a null window as well as a refusal by the service itself, so
// the caller can't tell them apart.
bool ObjectBase::ChangeClassFont(ObjectBaseWindow* window) {
    DiagramServices* d = GetDiagramServices();
    return d && window && d->ChangeClassFont(this, window);
}
// Joins the resource text, the file name and, for a window on a view, the view's name in brackets:
// a file named shop with the view Main ends in "shop (Main)". A null window is allowed and gives
// the title without a view.
String ObjectBase::MakeWindowTitle(ObjectBaseWindow* window) const {
    String title = LoadResText(1027).AsString();
    title += GetFileName().AsString();
    if (View* view = window ? window->GetView() : nullptr) {
        title += " (";
        // Limits the view's name to its first 199 bytes; a shorter name is taken whole.
        title += String(std::string(view->GetNameText().GetStr()).substr(0, 199).c_str());
        title += ")";
    }
    return title;
}
// The title is made afresh from the present names and nothing here watches them, so call this
// after the file name or the window's view has changed.
void ObjectBase::UpdateWindowTitle(ObjectBaseWindow* window) {
    if (window) window->SetWindowText(MakeWindowTitle(window));
}
void ObjectBase::DeleteInstanceNode(ObjectBaseWindow* window, NodeFigure* node, int32_t flag) {
    if (DiagramServices* d = GetDiagramServices()) d->DeleteInstanceNode(this, window, node, flag);
}
void ObjectBase::DeleteNode(ObjectBaseWindow* window, NodeFigure* node, int32_t flag) {
    if (DiagramServices* d = GetDiagramServices()) d->DeleteNode(this, window, node, flag);
}
// The source import comes first when installed, and its answer is final: a null from it does not
// lead on to the diagram services. Those are asked only without an import, and with neither the
// result is null.
ModelClass* ObjectBase::FindOrCreateQualifiedClass(ModelClass* subclass, const char* name, bool isVirtual,
                                                   int32_t access, const char* templateArguments) {
    // The source import's lookup knows the current module and the rights.
    if (SourceImportService* import = GetSourceImportService())
        return import->FindOrCreateQualifiedClass(*this, subclass, name, isVirtual, access, templateArguments);
    DiagramServices* d = GetDiagramServices();
    return d ? d->FindOrCreateQualifiedClass(this, subclass, name, isVirtual, access, templateArguments) : nullptr;
}
// Callers must be ready for null, which is the answer whenever no source import is installed.
ModelClass* ObjectBase::AddParsedClass(const char* name, ClassTypeRecord* classType, bool isTemplate,
                                       const char* templateParameters, int32_t isDefinition, bool inForwardSection,
                                       int32_t persistence, const char* wordsBefore) {
    SourceImportService* import = GetSourceImportService();
    return import ? import->AddParsedClass(*this, name, classType, isTemplate, templateParameters, isDefinition,
                                           inForwardSection, persistence, wordsBefore)
                  : nullptr;
}
// Gives no sign when no import is installed; the call then simply reads nothing.
void ObjectBase::ImportSources(const char* path, bool isExplicit) {
    if (SourceImportService* import = GetSourceImportService()) import->ImportSources(*this, path, isExplicit);
}
// Without an installed import this still answers true, so true alone does not show that a file was
// read.
bool ObjectBase::RunSourceImport(const char* directory, const char* fileList, Window* parent) {
    if (SourceImportService* import = GetSourceImportService())
        return import->RunSourceImport(*this, directory, fileList, parent);
    return true;
}

