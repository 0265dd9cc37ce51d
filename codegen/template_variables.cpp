/*
 * Replaces names marked with "@@" in template texts by values from the model, the clock and the
 * current user. The setters fill one shared context with the element at hand;
 * ExpandTemplateVariables turns that context into groups of names with functions for their values
 * and looks up each mark in them. The texts of the names come from the registered
 * TemplateVariables table, without which nothing is expanded. The ExpandTemplateFor functions set
 * an element, expand and clear it again. The last functions offer the same names as menu items for
 * inserting into a template.
 */
#include "codegen/template_variables.h"

#include <cstring>
#include <ctime>
#include <functional>
#include <string>

#include "foundation/file_primitives.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/tools/datetime.h"
#include "platform/tools/direntry.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "services/zub_app_services.h"

namespace {

// Text numbers of the names.
enum VariableText : int {
    // The numbers run from 1707 to 1762 without a gap and must agree with the text resources. The
    // order matters as well: CollectTemplateVariableMenuItems takes whole ranges by their first
    // and last name, so a new name in the middle shifts the ones after it and may land in a menu
    // range.
    ZubBaseName = 1707,
    ZubBaseFileName,
    ZubBaseFullFileName,
    ModuleName,
    ModuleFileName,
    ModuleFullFileName,
    DatatypeName,
    DatatypeQualifiedName,
    DatatypeHeaderModuleName,
    DatatypeHeaderFileName,
    DatatypeHeaderFullFileName,
    ViewName,
    ClassName,
    ClassQualifiedName,
    ClassHeaderModuleName,
    ClassHeaderFileName,
    ClassHeaderFullFileName,
    ClassDefSourceModuleName,
    ClassDefSourceFileName,
    ClassDefSourceFullFileName,
    InstanceName,
    InstanceHeaderModuleName,
    InstanceHeaderFileName,
    InstanceHeaderFullFileName,
    InstanceSourceModuleName,
    InstanceSourceFileName,
    InstanceSourceFullFileName,
    SlotName,
    SlotQualifiedName,
    SlotSourceModuleName,
    SlotSourceFileName,
    SlotSourceFullFileName,
    RelationshipName,
    RelationshipFromClassName,
    RelationshipFromClassQualifiedName,
    RelationshipToClassName,
    RelationshipToClassQualifiedName,
    RelationshipInverseRelationshipName,
    CreationDate,
    CreationTime,
    LastChangeDate,
    LastChangeTime,
    CurrentDate,
    CurrentTime,
    CreatedByUser,
    CreatedByUserInitials,
    CreatedByGroup,
    CreatedByGroupLevel,
    LastChangedByUser,
    LastChangedByUserInitials,
    LastChangedByGroup,
    LastChangedByGroupLevel,
    CurrentUser,
    CurrentUserInitials,
    CurrentGroup,
    CurrentGroupLevel,
};

// Points to the registered table without owning it; the destructor of TemplateVariables resets it.
TemplateVariables* table = nullptr;
// One context for the whole program, so expansions cannot be nested with different elements or run
// on several threads at once.
TemplateContext context;

int PathStyle() {
    ZubAppServices* app = GetZubApp();
    return app ? app->GetPathStyle() : PathStyleDefault;
}

std::string LastComponent(const String& path) { return DirEntry(path).GetName().Std(); }
std::string FullPath(const String& path) { return DirEntry(path).GetFull(PathStyle()).Std(); }

// The module's name, file name or full path (nothing without a module).
std::string ModuleValue(Module* module, int which) {
    if (!module) return "";
    if (which == 0) return module->GetName().GetStr();
    // The file name and the full path are both cut from the same path, so they agree with each
    // other.
    String path = module->GetFullPath(false).AsString();
    return which == 1 ? LastComponent(path) : FullPath(path);
}

// Cuts through each "::" in turn until none is left: "A::B::C" becomes "B::C" and then "C". A name
// without qualifiers comes back unchanged.
std::string WithoutQualifiers(std::string name) {
    for (size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::")) name.erase(0, pos + 2);
    return name;
}

std::string DateText(uint32_t time) {
    // The starting values only give the two objects something valid to hold until SplitLocalTime
    // fills them from the time stamp.
    Date date(1, 1, 1970);
    Time clock(0, 0);
    SplitLocalTime(static_cast<std::time_t>(time), date, clock);
    return International().GetDate(date).Std();
}

std::string TimeText(uint32_t time) {
    Date date(1, 1, 1970);
    Time clock(0, 0);
    SplitLocalTime(static_cast<std::time_t>(time), date, clock);
    // Sets the hundredths of a second to zero before the time is formatted.
    clock.Change100Sec(0);
    return International().GetTime(clock, true, false).Std();
}

// The stamp values that look the user up by the stamp's name text.
std::string UserValue(const StringI& name, int which) {
    if (which == 0) return name.GetStr();
    User* user = FindUserByName(name.GetStr());
    if (!user) return "??";
    if (which == 1) return user->GetInitials().GetStr();
    if (which == 2) return user->GetGroupName().GetStr();
    UserGroup* group = FindGroup(user->GetGroupName().GetStr());
    return group ? std::to_string(group->GetLevel()) : "??";
}

// The first element of the context that carries the stamp the stamp names use.
ElementStamp* StampedElement() {
    // The result is null when no element is set, and ActiveGroups then leaves out the names of the
    // stamp, so that their marks stay in the text.
    if (context.module) return context.module;
    if (context.datatype) return context.datatype;
    if (context.view) return context.view;
    if (context.cls) return context.cls;
    if (context.instance) return context.instance;
    if (context.slot) return context.slot;
    return context.relationship;
}

// The value is a function so that it is worked out only for a name that really occurs; building
// the groups does not format dates or look up users.
struct Variable {
    int textId;
    std::function<std::string()> value;
};

using Group = std::vector<Variable>;

// The groups in the order they are tried, each with its names in order; an
// empty group is not tried.
std::vector<Group> ActiveGroups() {
    // Within a group the order matters, because MatchGroups takes the first name the text begins
    // with. When one name is the beginning of another, the longer must come first; otherwise
    // "CurrentUserInitials" would be read as "CurrentUser" followed by the plain text "Initials".
    std::vector<Group> groups;
    // The functions keep plain pointers to the elements, so the groups must not outlive them;
    // ExpandTemplateVariables builds them afresh for each text.
    if (ObjectBase* base = context.objectBase) {
        groups.push_back({
            {ZubBaseName, [base] { return std::string(base->GetName()); }},
            {ZubBaseFileName, [base] { return LastComponent(base->GetFileName().AsString()); }},
            {ZubBaseFullFileName, [base] { return FullPath(base->GetPathName()); }},
        });
    }
    ZubAppServices* app = GetZubApp();
    // This group is there in every context, as it depends on no element. Without the application
    // object the user and group names give empty texts, while date and time still work.
    groups.push_back({
        {CurrentTime, [] { return TimeText(GetClockTime()); }},
        {CurrentDate, [] { return DateText(GetClockTime()); }},
        {CurrentUserInitials, [app] { return app ? std::string(app->GetCurrentUser()->GetInitials().GetStr()) : ""; }},
        {CurrentUser, [app] { return app ? std::string(app->GetCurrentUser()->GetName().GetStr()) : ""; }},
        {CurrentGroupLevel, [app] { return app ? std::to_string(app->GetCurrentGroup()->GetLevel()) : ""; }},
        {CurrentGroup, [app] { return app ? std::string(app->GetCurrentGroup()->GetName().GetStr()) : ""; }},
    });
    if (ElementStamp* stamp = StampedElement()) {
        groups.push_back({
            {CreationDate, [stamp] { return DateText(stamp->GetCreationTime()); }},
            {CreationTime, [stamp] { return TimeText(stamp->GetCreationTime()); }},
            {LastChangeDate, [stamp] { return DateText(stamp->GetChangeTime()); }},
            {LastChangeTime, [stamp] { return TimeText(stamp->GetChangeTime()); }},
            {CreatedByUserInitials, [stamp] { return UserValue(stamp->GetCreator(), 1); }},
            {CreatedByUser, [stamp] { return UserValue(stamp->GetCreator(), 0); }},
            {CreatedByGroupLevel, [stamp] { return UserValue(stamp->GetCreator(), 3); }},
            {CreatedByGroup, [stamp] { return UserValue(stamp->GetCreator(), 2); }},
            {LastChangedByUserInitials, [stamp] { return UserValue(stamp->GetLastChanger(), 1); }},
            {LastChangedByUser, [stamp] { return UserValue(stamp->GetLastChanger(), 0); }},
            {LastChangedByGroupLevel, [stamp] { return UserValue(stamp->GetLastChanger(), 3); }},
            {LastChangedByGroup, [stamp] { return UserValue(stamp->GetLastChanger(), 2); }},
        });
    }
    if (Module* module = context.module) {
        groups.push_back({
            {ModuleName, [module] { return ModuleValue(module, 0); }},
            {ModuleFileName, [module] { return ModuleValue(module, 1); }},
            {ModuleFullFileName, [module] { return ModuleValue(module, 2); }},
        });
    }
    if (Datatype* datatype = context.datatype) {
        // Looked up once for the three names that share it; if it is null, ModuleValue turns each
        // of them into an empty text.
        Module* module = datatype->GetModuleElement().GetModule();
        groups.push_back({
            {DatatypeName, [datatype] { return WithoutQualifiers(datatype->GetName().GetStr()); }},
            {DatatypeQualifiedName, [datatype] { return std::string(datatype->GetName().GetStr()); }},
            {DatatypeHeaderModuleName, [module] { return ModuleValue(module, 0); }},
            {DatatypeHeaderFileName, [module] { return ModuleValue(module, 1); }},
            {DatatypeHeaderFullFileName, [module] { return ModuleValue(module, 2); }},
        });
    }
    if (View* view = context.view) groups.push_back({{ViewName, [view] { return view->GetName().AsString().Std(); }}});
    return groups;
}

// The groups of the class and the elements after it; the class is taken from
// a slot when none is set.
std::vector<Group> ElementGroups() {
    std::vector<Group> groups;
    // The class found here is stored in the shared context, not just used for this call. It makes
    // the class names usable in texts for a slot.
    if (context.slot && !context.cls) context.cls = context.slot->GetOwnerClass();
    if (ModelClass* cls = context.cls) {
        groups.push_back({
            {ClassName, [cls] { return WithoutQualifiers(cls->GetName().GetStr()); }},
            {ClassQualifiedName, [cls] { return std::string(cls->GetQualifiedName().GetStr()); }},
            {ClassHeaderModuleName, [cls] { return ModuleValue(cls->GetHeaderModule(true), 0); }},
            {ClassHeaderFileName, [cls] { return ModuleValue(cls->GetHeaderModule(true), 1); }},
            {ClassHeaderFullFileName, [cls] { return ModuleValue(cls->GetHeaderModule(true), 2); }},
            {ClassDefSourceModuleName, [cls] { return ModuleValue(cls->GetSourceModule(true), 0); }},
            {ClassDefSourceFileName, [cls] { return ModuleValue(cls->GetSourceModule(true), 1); }},
            {ClassDefSourceFullFileName, [cls] { return ModuleValue(cls->GetSourceModule(true), 2); }},
        });
    }
    if (Instance* instance = context.instance) {
        groups.push_back({
            {InstanceName, [instance] { return std::string(instance->GetName().GetStr()); }},
            {InstanceHeaderModuleName, [instance] { return ModuleValue(instance->GetDeclarationModule(), 0); }},
            {InstanceHeaderFileName, [instance] { return ModuleValue(instance->GetDeclarationModule(), 1); }},
            {InstanceHeaderFullFileName, [instance] { return ModuleValue(instance->GetDeclarationModule(), 2); }},
            {InstanceSourceModuleName, [instance] { return ModuleValue(instance->GetDefinitionModule(), 0); }},
            {InstanceSourceFileName, [instance] { return ModuleValue(instance->GetDefinitionModule(), 1); }},
            {InstanceSourceFullFileName, [instance] { return ModuleValue(instance->GetDefinitionModule(), 2); }},
        });
    }
    if (Slot* slot = context.slot) {
        groups.push_back({
            {SlotName, [slot] { return std::string(slot->GetName().GetStr()); }},
            {SlotQualifiedName, [slot] { return std::string(slot->GetQualifiedName().GetStr()); }},
            {SlotSourceModuleName, [slot] { return ModuleValue(slot->GetDefinitionModule(false), 0); }},
            {SlotSourceFileName, [slot] { return ModuleValue(slot->GetDefinitionModule(false), 1); }},
            {SlotSourceFullFileName, [slot] { return ModuleValue(slot->GetDefinitionModule(false), 2); }},
        });
    }
    if (Relationship* relation = context.relationship) {
        // An end of the relationship without a class gives an empty text. The functions below
        // capture this helper by value, since it is gone when they run.
        auto className = [](ModelClass* cls, bool qualified) {
            if (!cls) return std::string();
            return std::string((qualified ? cls->GetQualifiedName() : cls->GetName()).GetStr());
        };
        groups.push_back({
            {RelationshipName, [relation] { return std::string(relation->GetName().GetStr()); }},
            {RelationshipFromClassName, [=] { return className(relation->GetSourceClass(), false); }},
            {RelationshipFromClassQualifiedName, [=] { return className(relation->GetSourceClass(), true); }},
            {RelationshipToClassName, [=] { return className(relation->GetTargetClass(), false); }},
            {RelationshipToClassQualifiedName, [=] { return className(relation->GetTargetClass(), true); }},
            {RelationshipInverseRelationshipName, [relation] { return std::string(relation->GetInverseName().GetStr()); }},
        });
    }
    return groups;
}

// The value of the first name of the groups that begins the text at `pos`;
// false when none does. `length` is the matched name's length.
bool MatchGroups(const std::vector<Group>& groups, const std::string& text, size_t pos, std::string& value,
                 size_t& length) {
    // The first match ends the search, so an earlier group wins over a later one. The table must
    // be set, which ExpandTemplateVariables makes sure of before it gets here.
    for (const Group& group : groups) {
        for (const Variable& variable : group) {
            const StringI& name = table->GetName(variable.textId);
            const size_t n = name.Length();
            // An empty name would match at any place and is skipped. The position may equal the
            // length of the text, when a mark stands at the very end; compare allows that and
            // finds no match.
            if (n == 0 || text.compare(pos, n, name.GetStr()) != 0) continue;
            value = variable.value();
            length = n;
            return true;
        }
    }
    return false;
}

}  // namespace

TemplateVariables::TemplateVariables() {
    // Loads the texts once, in the order of their numbers, so that GetName can use the distance
    // from FirstTextId as the index.
    names_.reserve(Count);
    for (int i = 0; i < Count; ++i) names_.push_back(LoadResText(FirstTextId + i));
}

TemplateVariables::~TemplateVariables() {
    // Clears the global pointer only if it still refers to this object, so that another table
    // registered in the meantime stays in use.
    if (table == this) table = nullptr;
}

const StringI& TemplateVariables::GetName(int textId) const {
    // The function returns a reference, so a number outside the table needs an object that lives
    // on; MatchGroups skips the empty name.
    static const StringI empty;
    const int index = textId - FirstTextId;
    return index >= 0 && index < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(index)] : empty;
}

void SetTemplateVariables(TemplateVariables* variables) { table = variables; }
TemplateVariables* GetTemplateVariables() { return table; }

const TemplateContext& GetTemplateContext() { return context; }
void ClearTemplateContext() { context = TemplateContext(); }

void SetTemplateObjectBase(ObjectBase* base) { context.objectBase = base; }

// The object base follows the module, so passing null clears both. The setters for datatype, view
// and class work the same way.
void SetTemplateModule(Module* module) {
    context.module = module;
    context.objectBase = module ? module->GetObjectBase() : nullptr;
}

void SetTemplateDatatype(Datatype* datatype) {
    context.datatype = datatype;
    context.objectBase = datatype ? datatype->GetObjectBase() : nullptr;
}

void SetTemplateView(View* view) {
    context.view = view;
    context.objectBase = view ? view->GetObjectBase() : nullptr;
}

void SetTemplateClass(ModelClass* cls) {
    context.cls = cls;
    context.objectBase = cls ? cls->GetObjectBase() : nullptr;
}

// The class comes from the instance and the object base from that class, so the names of all three
// can be used together. An instance without a class leaves the object base null.
void SetTemplateInstance(Instance* instance) {
    context.instance = instance;
    context.cls = instance ? instance->GetClass() : nullptr;
    context.objectBase = context.cls ? context.cls->GetObjectBase() : nullptr;
}

// Takes the class and the object base from the slot's owner, and null clears all three.
void SetTemplateSlot(Slot* slot) {
    context.slot = slot;
    context.cls = slot ? slot->GetOwnerClass() : nullptr;
    context.objectBase = context.cls ? context.cls->GetObjectBase() : nullptr;
}

// Unlike the other element setters this leaves the object base alone; for its names to work with a
// relationship, SetTemplateObjectBase has to be called as well.
void SetTemplateRelationship(Relationship* relationship) { context.relationship = relationship; }

void ExpandTemplateVariables(StringI& text) {
    if (!table) return;
    // Works on a copy, because text is not replaced until the whole result is ready.
    const std::string source = text.GetStr();
    // Most of the work lies in building the groups, so a text without a mark returns before that.
    if (source.find("@@") == std::string::npos) return;
    std::vector<Group> groups = ActiveGroups();
    std::vector<Group> elementGroups = ElementGroups();
    groups.insert(groups.end(), elementGroups.begin(), elementGroups.end());

    std::string result;
    size_t pos = 0;
    // With the name Foo worth Bar, "x@@Foo y" runs like this: the mark is at 1, "x" is copied, pos
    // becomes 3, Foo matches with length 3, pos becomes 6 and "Bar" is added; after the loop " y"
    // follows, giving "xBar y".
    for (size_t mark = source.find("@@", pos); mark != std::string::npos; mark = source.find("@@", pos)) {
        result.append(source, pos, mark - pos);
        pos = mark + 2;
        std::string value;
        size_t length = 0;
        if (MatchGroups(groups, source, pos, value, length)) {
            pos += length;
            // The search goes on in the source and not in the result, so a value that holds "@@"
            // itself is not expanded again and cannot cause an endless loop.
            result += value;
        } else {
            // An unknown name keeps its mark and its text is copied by the next step, so the user
            // finds it unchanged in the output.
            result += "@@";
        }
    }
    result.append(source, pos, std::string::npos);
    text = result.c_str();
}

// Uses the context as the caller has set it and leaves it set, whereas the functions below bring
// their own element and clear it afterwards.
void ExpandTemplate(StringI& text) { ExpandTemplateVariables(text); }

// The context is cleared at the end, not put back: a module or object base set before the call is
// gone afterwards. Other elements already in the context stay there and take part in the
// expansion.
void ExpandTemplateForModule(StringI& text, Module* module) {
    SetTemplateModule(module);
    ExpandTemplateVariables(text);
    SetTemplateModule(nullptr);
}

void ExpandTemplateForDatatype(StringI& text, Datatype* datatype) {
    SetTemplateDatatype(datatype);
    ExpandTemplateVariables(text);
    SetTemplateDatatype(nullptr);
}

void ExpandTemplateForView(StringI& text, View* view) {
    SetTemplateView(view);
    ExpandTemplateVariables(text);
    SetTemplateView(nullptr);
}

void ExpandTemplateForClass(StringI& text, ModelClass* cls) {
    SetTemplateClass(cls);
    ExpandTemplateVariables(text);
    SetTemplateClass(nullptr);
}

// Clearing the instance clears the class and the object base along with it, as SetTemplateInstance
// derives them from it.
void ExpandTemplateForInstance(StringI& text, Instance* instance) {
    SetTemplateInstance(instance);
    ExpandTemplateVariables(text);
    SetTemplateInstance(nullptr);
}

void ExpandTemplateForSlot(StringI& text, Slot* slot) {
    SetTemplateSlot(slot);
    ExpandTemplateVariables(text);
    SetTemplateSlot(nullptr);
}

// Only the relationship is set and cleared here, so an object base chosen by the caller is used
// and remains after the call.
void ExpandTemplateForRelationship(StringI& text, Relationship* relationship) {
    SetTemplateRelationship(relationship);
    ExpandTemplateVariables(text);
    SetTemplateRelationship(nullptr);
}

int TemplateVariableIndex(int textId) { return textId - TemplateVariables::FirstTextId; }
// TemplateVariableTextId must undo this. With a FirstTextId of 1707, text 1707 has index 0 and
// menu number 3961, and 3961 - 2254 leads back to 1707; the two constants can only be changed
// together.
int TemplateVariableMenuId(int textId) { return TemplateVariableIndex(textId) + 3961; }
int TemplateVariableTextId(int menuId) { return menuId - 2254; }

// Puts the mark in front of the same text resource that TemplateVariables loads, so that what the
// menu inserts is what the expansion recognises.
StringI TemplateVariableInsertText(int menuId) {
    StringI text("@@");
    text += LoadResText(TemplateVariableTextId(menuId));
    return text;
}

// Kind 0 gives an empty menu. Kind 1 gets the general names only: three of the object base, two
// for date and time and four for the current user, nine in all. The other kinds add the names of
// their element and the stamp; kind 4, for instance, has 1 + 3 + 4 + 2 + 8 + 4 = 22.
std::vector<TemplateVariableMenuItem> CollectTemplateVariableMenuItems(int contextKind) {
    std::vector<TemplateVariableMenuItem> items;
    if (contextKind == 0) return items;
    // Both ends belong to the range, and the range follows the numbers of the enum, so first and
    // last must stand there in this order.
    auto add = [&items](int first, int last) {
        for (int id = first; id <= last; ++id)
            items.push_back({static_cast<uint16_t>(TemplateVariableMenuId(id)), LoadResString(id)});
    };
    switch (contextKind) {
        case 2: add(ModuleName, ModuleFullFileName); break;
        case 3: add(DatatypeName, DatatypeHeaderFullFileName); break;
        case 4: add(ViewName, ViewName); break;
        case 5: add(ClassName, ClassDefSourceFullFileName); break;
        case 6: add(InstanceName, InstanceSourceFullFileName); break;
        case 7:
            // A slot can also use the names of its class, because SetTemplateSlot sets the owner
            // class too.
            add(ClassName, ClassDefSourceFullFileName);
            add(SlotName, SlotSourceFullFileName);
            break;
        case 8: add(RelationshipName, RelationshipInverseRelationshipName); break;
        default: break;
    }
    add(ZubBaseName, ZubBaseFullFileName);
    // Kind 1 has no element with a stamp, so the names for creation and last change are left out
    // here and below.
    if (contextKind != 1) add(CreationDate, LastChangeTime);
    add(CurrentDate, CurrentTime);
    if (contextKind != 1) add(CreatedByUser, LastChangedByGroupLevel);
    add(CurrentUser, CurrentGroupLevel);
    return items;
}
