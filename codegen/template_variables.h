// Template variables: "@@" followed by a variable name ("@@ClassName",
// "@@CurrentDate") in texts the user writes into the object base, replaced by
// their values before the texts go into generated files or documentation.
//
// The table of names is made by the application at start-up (after the text
// libraries are open) and installed with SetTemplateVariables; without a table
// every text stays as it is. The context (the element being written) is one
// set of pointers for the whole program; the expansion operations set their
// element, expand and clear it again.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/stringi.h"
#include "platform/tools/string.h"

class Datatype;
class Instance;
class ModelClass;
class Module;
class ObjectBase;
class Relationship;
class Slot;
class View;

class TemplateVariables {
public:
    static constexpr int FirstTextId = 1707;
    static constexpr int Count = 56;

    // The names of texts 1707 to 1762, position p holding text 1707 + p.
    TemplateVariables();
    ~TemplateVariables();
    TemplateVariables(const TemplateVariables&) = delete;
    TemplateVariables& operator=(const TemplateVariables&) = delete;

    // The name of a text number 1707 .. 1762 ("" outside).
    const StringI& GetName(int textId) const;

private:
    std::vector<StringI> names_;
};

// The table in use (owned by the application); none: texts stay unchanged.
void SetTemplateVariables(TemplateVariables* table);
TemplateVariables* GetTemplateVariables();

// The elements a text is expanded for; none owned.
struct TemplateContext {
    ObjectBase* objectBase = nullptr;
    Module* module = nullptr;
    Datatype* datatype = nullptr;
    View* view = nullptr;
    ModelClass* cls = nullptr;
    Instance* instance = nullptr;
    Slot* slot = nullptr;
    Relationship* relationship = nullptr;
};
const TemplateContext& GetTemplateContext();
// Empties the context.
void ClearTemplateContext();

// The setters; each also sets what its element leads to (module, datatype,
// view, class: the object base; instance: its class and object base; slot:
// its owner class and object base). None clears the same fields.
void SetTemplateObjectBase(ObjectBase* base);
void SetTemplateModule(Module* module);
void SetTemplateDatatype(Datatype* datatype);
void SetTemplateView(View* view);
void SetTemplateClass(ModelClass* cls);
void SetTemplateInstance(Instance* instance);
void SetTemplateSlot(Slot* slot);
void SetTemplateRelationship(Relationship* relationship);

// Replaces every variable of the text by its value in the current context. A
// name that is unknown or whose element is not set stays as written; values
// are not scanned again.
void ExpandTemplateVariables(StringI& text);
void ExpandTemplate(StringI& text);

// Set the element, expand, clear the element (and what its setter set).
void ExpandTemplateForModule(StringI& text, Module* module);
void ExpandTemplateForDatatype(StringI& text, Datatype* datatype);
void ExpandTemplateForView(StringI& text, View* view);
void ExpandTemplateForClass(StringI& text, ModelClass* cls);
void ExpandTemplateForInstance(StringI& text, Instance* instance);
void ExpandTemplateForSlot(StringI& text, Slot* slot);
void ExpandTemplateForRelationship(StringI& text, Relationship* relationship);

// The "Variable" submenu of the editor: item ids 3961 to 4016 for the texts
// 1707 to 1762.
int TemplateVariableIndex(int textId);
int TemplateVariableMenuId(int textId);
int TemplateVariableTextId(int menuId);
// "@@" and the name of the menu id's text.
StringI TemplateVariableInsertText(int menuId);

struct TemplateVariableMenuItem {
    uint16_t id;
    String text;
};
// The items of the submenu for an editor's context kind (1 object base,
// 2 module, 3 datatype, 4 view, 5 class, 6 instance, 7 slot, 8 relationship),
// in menu order; none for kind 0.
std::vector<TemplateVariableMenuItem> CollectTemplateVariableMenuItems(int contextKind);
