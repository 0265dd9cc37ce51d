// Expansion of template variables ("@@" and a variable name) in comments that
// are written into generated files. Each operation expands the text for one
// element of the given kind, in place.
#pragma once

#include "foundation/stringi.h"

class Datatype;
class Instance;
class ModelClass;
class Module;
class Relationship;
class Slot;
class View;

void ExpandTemplateForModule(StringI& text, Module* module);
void ExpandTemplateForDatatype(StringI& text, Datatype* datatype);
void ExpandTemplateForView(StringI& text, View* view);
void ExpandTemplateForClass(StringI& text, ModelClass* cls);
void ExpandTemplateForInstance(StringI& text, Instance* instance);
void ExpandTemplateForSlot(StringI& text, Slot* slot);
void ExpandTemplateForRelationship(StringI& text, Relationship* relationship);
