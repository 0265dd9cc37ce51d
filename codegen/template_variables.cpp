#include "codegen/template_variables.h"

// Without the table of variable names every text stays as it is.
void ExpandTemplateForModule(StringI& /*text*/, Module* /*module*/) {}
void ExpandTemplateForDatatype(StringI& /*text*/, Datatype* /*datatype*/) {}
void ExpandTemplateForView(StringI& /*text*/, View* /*view*/) {}
void ExpandTemplateForClass(StringI& /*text*/, ModelClass* /*cls*/) {}
void ExpandTemplateForInstance(StringI& /*text*/, Instance* /*instance*/) {}
void ExpandTemplateForSlot(StringI& /*text*/, Slot* /*slot*/) {}
void ExpandTemplateForRelationship(StringI& /*text*/, Relationship* /*relationship*/) {}
