// The parts of modules and their generated texts that come from the model's
// classes.
#include "codegen/comment_format.h"
#include "codegen/module.h"
#include "codegen/module_element.h"
#include "codegen/template_variables.h"
#include "model/class_types.h"
#include "model/model_class.h"
#include "model/object_base.h"

// Selects from all classes of the object base those whose source module is this one, and appends a
// heading and the implementation comment for each, in class list order.
void AppendImplementationClassComments(std::string& output, ObjectBase& base, Module* module) {
    for (IndexedListIter it(base.GetClassList()); it.IsValid(); it.Next()) {
        auto* cls = static_cast<ModelClass*>(it.Current());
        if (cls->GetSourceModule(false) != module) continue;
        StringI heading("IMPLEMENTATION CLASS: ");
        heading += cls->GetQualifiedName();
        FormatComment(output, heading.GetStr(), true, 0, false);
        StringI comment(cls->GetImplementationComment());
        // An empty comment goes on as a single blank, so FormatComment still gets some text below
        // the heading.
        if (comment.IsEmpty()) comment = " ";
        if (base.GetReplaceCommentVariables()) ExpandTemplateForClass(comment, cls);
        FormatComment(output, comment.GetStr(), true, 0, false);
    }
}

// Takes every class of the base, not just those of one module; poet is handed on to choose the
// form of the declaration.
void AppendForwardDeclarations(std::string& output, ObjectBase& base, bool poet) {
    for (IndexedListIter it(base.GetClassList()); it.IsValid(); it.Next())
        output += static_cast<ModelClass*>(it.Current())->GetForwardDeclaration(poet).GetStr();
}

// True as soon as one element declares a persistent class or one of an index type, or asks for the
// POET forwards while any class of the base is persistent.
bool Module::HasPersistentClasses() const {
    if (!objectBase_ || !objectBase_->HasPoetSupport()) return false;
    auto anyPersistent = [this] {
        for (IndexedListIter it(objectBase_->GetClassList()); it.IsValid(); it.Next())
            if (static_cast<ModelClass*>(it.Current())->IsPersistent()) return true;
        return false;
    };
    for (IndexedListIter it(const_cast<IndexedList&>(elements_)); it.IsValid(); it.Next()) {
        auto* element = static_cast<ModuleElement*>(it.Current());
        if (element->GetKind() == ElementClassDeclaration) {
            ModelClass* cls = static_cast<ClassDeclarationElement*>(element)->GetClass();
            if (cls && (cls->IsPersistent() || (cls->GetClassType() && cls->GetClassType()->GetKind() == ClassTypeIndex)))
                return true;
        } else if (element->GetKind() == ElementMetaCommand &&
                   static_cast<MetaCommandElement*>(element)->GetCommand() == MetaPoetForwards && anyPersistent()) {
            return true;
        }
    }
    return false;
}
