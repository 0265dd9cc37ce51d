/*
 * Connects the model's diagram interface to the free functions that build, paint and edit
 * diagrams. A single adapter object takes calls phrased in model types, casts the window to its
 * graph host and forwards; what the window cannot supply is either passed on as null or ends the
 * call early. InstallDiagrams registers that adapter, the graph label load and store hooks and a
 * selected-classes query; UninstallDiagrams clears them. The qualified name lookup works without
 * any window: it splits a name into parts and walks from the outermost class inwards, creating
 * what it does not find.
 */
#include "diagrams/diagram_services.h"

#include <algorithm>
#include <string>

#include "diagrams/class_graph_painting.h"
#include "diagrams/drawing_tools.h"
#include "diagrams/graph_host.h"
#include "diagrams/graph_label.h"
#include "diagrams/hierarchy_build.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "foundation/stringi.h"
#include "model/diagram_services.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "objectbase/object_base_services.h"
#include "objectbase/statistics.h"
#include "platform/tools/output_device.h"

namespace {

// Holds no state of its own, so one shared instance serves all windows. The dynamic_cast in the
// methods gives null for a window that is not a GraphHost.
class Diagrams : public DiagramServices {
public:
    void BuildHierarchy(ObjectBase* base, HierarchyLayout* layout, ObjectBaseWindow* window) override {
        BuildWindowHierarchy(base, layout, dynamic_cast<GraphHost*>(window));
    }
    void RebuildHierarchy(ObjectBase* base, ObjectBaseWindow* window) override {
        auto* host = dynamic_cast<GraphHost*>(window);
        // The host is told before and after the rebuild, so the two calls must stay paired around
        // it.
        if (host) host->GraphRebuilding();
        RebuildWindowHierarchy(base, host);
        if (host) host->GraphRebuilt();
    }
    void PaintWindow(ObjectBase* base, ObjectBaseWindow* window, int32_t /*flag*/) override {
        auto* host = dynamic_cast<GraphHost*>(window);
        OutputDevice* canvas = host ? host->GetCanvas() : nullptr;
        if (!canvas) return;
        // The area passed below reaches 32767 in each direction, so the request covers the diagram
        // at large and not just an exposed part.
        canvas->ChangeFont(host->GetClassFont());
        ::PaintClassGraph(base, *canvas, host->GetGraph(), Rectangle(-32767, -32767, 32767, 32767), host);
    }
    void PaintGraphOutline(ObjectBase* /*base*/, OutputDevice* device, HierarchyLayout* layout) override {
        // The leading :: is needed here and in the other forwarding calls: inside the class the
        // plain name finds the member, which hides the free function.
        if (device) ::PaintGraphOutline(*device, layout);
    }
    void PaintClassGraph(ObjectBase* base, OutputDevice* device, GraphContainer* graph, const Rectangle& area,
                         ObjectBaseWindow* window) override {
        if (device) ::PaintClassGraph(base, *device, graph, area, dynamic_cast<GraphHost*>(window));
    }
    int32_t CountSelectedClasses(ObjectBase* /*base*/, ObjectBaseWindow* window) override {
        auto* host = dynamic_cast<GraphHost*>(window);
        GraphContainer* graph = host ? host->GetGraph() : nullptr;
        // Only nodes of kind FigureClass count, so selected instance nodes add nothing; a window
        // without a graph gives 0.
        return graph ? graph->CountSelected(FigureClass) : 0;
    }
    void DeleteInstanceNode(ObjectBase* base, ObjectBaseWindow* window, NodeFigure* node, int32_t) override {
        ::DeleteInstanceNode(base, dynamic_cast<GraphHost*>(window), node);
    }
    void DeleteNode(ObjectBase* base, ObjectBaseWindow* window, NodeFigure* node, int32_t) override {
        ::DeleteNode(base, dynamic_cast<GraphHost*>(window), node);
    }
    bool ChangeClassFont(ObjectBase* /*base*/, ObjectBaseWindow* window) override {
        auto* host = dynamic_cast<GraphHost*>(window);
        if (!host) return false;
        // Works on a copy: when the font choice returns false, the host keeps its present font and
        // the caller sees false.
        Font font = host->GetClassFont();
        if (!ChooseDiagramFont(font, host->GetCanvas())) return false;
        // The chosen font gets the diagram fill and transparency before it is stored, so this
        // window and the default for new windows receive the same font.
        font = AsDiagramFont(font);
        host->SetClassFont(font);
        host->KeepClassFontForNewWindows(font);
        return true;
    }
    void CollectSelectedClasses(ObjectBaseWindow* window, std::vector<ModelClass*>& classes) override {
        auto* host = dynamic_cast<GraphHost*>(window);
        ObjectBase* base = host ? host->GetObjectBase() : nullptr;
        if (!base || !host->GetGraph()) return;
        std::vector<Object*> objects;
        host->CollectSelectedObjects(objects);
        for (Object* object : objects) {
            // Until its rebuild the graph may show a class that went (while a
            // dialog was up, say): its address is only compared.
            if (!base->GetClassList().Contains(object)) continue;
            // The cast comes after the list check because a dynamic_cast would have to read the
            // object, which may be gone. The search below keeps the first occurrence: with A
            // already in the caller's vector and B, A, B selected, the result is A, B.
            auto* cls = static_cast<ModelClass*>(object);
            if (std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
        }
    }
    void ViewRemoved(ObjectBase* base, View* view) override { DeleteViewLabels(base, view); }
    ModelClass* FindOrCreateQualifiedClass(ObjectBase* base, ModelClass* subclass, const char* name, bool isVirtual,
                                           int32_t access, const char* templateArguments) override {
        // The member has the same parameters as the free function, so without the :: this line
        // would call itself without end.
        return ::FindOrCreateQualifiedClass(base, subclass, name, isVirtual, access, templateArguments);
    }
};

// A function-local static gives the same address on each call, which UninstallDiagrams relies on
// when it compares the installed service with this one.
Diagrams& TheDiagrams() {
    static Diagrams diagrams;
    return diagrams;
}

// The name parts of a qualified name, each with its template argument text.
struct NamePart {
    std::string name;
    std::string arguments;
};

// Reads identifier, optional <...> and "::" in turn, and stops quietly at the first text that does
// not fit, keeping the parts found so far. "A<B<int>>::C" gives A with arguments "B<int>", then C
// with none.
std::vector<NamePart> SplitQualifiedName(const std::string& text) {
    std::vector<NamePart> parts;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    };
    while (i < text.size()) {
        skipBlanks();
        NamePart part;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            part.name += text[i++];
        if (part.name.empty()) break;
        skipBlanks();
        if (i < text.size() && text[i] == '<') {
            // Counting depth finds the bracket that closes the first one: in "<B<int>>" it goes 1,
            // 2, 1, 0 and stops at the last '>'. If none closes it, the arguments run to the end
            // of the text.
            int depth = 0;
            size_t start = i + 1;
            for (; i < text.size(); ++i) {
                if (text[i] == '<') ++depth;
                else if (text[i] == '>' && --depth == 0) break;
            }
            part.arguments = text.substr(start, i - start);
            if (i < text.size()) ++i;
            skipBlanks();
        }
        parts.push_back(part);
        if (text.compare(i, 2, "::") == 0) i += 2;
        else break;
    }
    return parts;
}

// Creates one class, either at top level or, with an enclosing class, behind a public slot of that
// class.
ModelClass* NewLibraryClass(ObjectBase* base, ModelClass* enclosing, const NamePart& part) {
    ModelClass* cls;
    if (enclosing) {
        auto* slot = new Slot(enclosing);
        slot->SetAccess(AccessPublic);
        slot->SetKind(SlotNestedClass);
        slot->SetName(part.name.c_str());
        // Slot and class refer to each other: the class is constructed with the slot, then each is
        // given its link to the other.
        cls = new ModelClass(base, slot);
        slot->SetNestedClass(cls);
        cls->SetEnclosingSlot(slot);
    } else {
        cls = new ModelClass(base);
    }
    cls->SetName(part.name.c_str());
    cls->SetLibraryClass(true);
    base->GetClassList().Append(cls);
    // Just the presence of arguments is recorded here; their text is not stored in the class.
    if (!part.arguments.empty()) cls->SetTemplate(true);
    base->AddClass(cls, nullptr);
    return cls;
}

}  // namespace

ModelClass* FindOrCreateQualifiedClass(ObjectBase* base, ModelClass* subclass, const char* name, bool isVirtual,
                                       int32_t access, const char* templateArguments) {
    if (!base || !name) return nullptr;
    std::string text(name);
    // TrimCString edits a zero-terminated array in place, so the name passes through a writable
    // copy.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    TrimCString(buffer.data());
    text = buffer.data();
    if (text.compare(0, 2, "::") == 0) text.erase(0, 2);
    // The whole text is tried first, template arguments included; the walk by parts happens only
    // when that finds nothing.
    ModelClass* result = base->FindClass(text.c_str());
    if (!result) {
        std::string prefix;
        for (const NamePart& part : SplitQualifiedName(text)) {
            // The prefix leaves template arguments out. For "A<int>::B" it is "A", then "A::B";
            // result holds the class of the previous prefix and so becomes the enclosing class of
            // a new one. A name that yields no part leaves result null.
            prefix += prefix.empty() ? part.name : "::" + part.name;
            if (ModelClass* found = base->FindClass(prefix.c_str())) result = found;
            else result = NewLibraryClass(base, result, part);
        }
    }
    if (templateArguments && *templateArguments && result) result->SetTemplate(true);
    // A class that may not be modified is still returned, but gets no inheritance link.
    if (subclass && result && result->MayModify())
        base->AddInheritance(result, subclass, isVirtual, access, templateArguments ? templateArguments : "", 0);
    return result;
}

void InstallDiagrams() {
    InstallDiagramServices(&TheDiagrams());
    ObjectBaseFileServices& files = GetObjectBaseFileServices();
    files.loadGraphLabel = [](ObjectBase* base, FILE* file) -> Object* {
        auto* label = new GraphLabel(base, nullptr);
        label->Load(file);
        return label;
    };
    files.storeGraphLabel = [](Object* object, FILE* file) {
        // An object that is not a GraphLabel writes nothing.
        if (auto* label = dynamic_cast<GraphLabel*>(object)) label->Store(file);
    };
    // The selected classes of a diagram window, for the statistics, the
    // documentation and the access dialog.
    GetSelectedClassesService() = [](ObjectBaseWindow* window) {
        std::vector<ModelClass*> classes;
        TheDiagrams().CollectSelectedClasses(window, classes);
        return classes;
    };
}

void UninstallDiagrams() {
    // The service is taken out only if it is still this one, so a service installed later by
    // someone else stays. The hooks below are cleared regardless.
    if (GetDiagramServices() == &TheDiagrams()) InstallDiagramServices(nullptr);
    ObjectBaseFileServices& files = GetObjectBaseFileServices();
    files.loadGraphLabel = nullptr;
    files.storeGraphLabel = nullptr;
    GetSelectedClassesService() = nullptr;
}
