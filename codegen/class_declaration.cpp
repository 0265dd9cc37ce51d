/*
 * Turns a model class into the text of its C++ declaration, appended piece by piece to one output
 * string. GenerateClassDeclaration writes the head and base list, then passes the slots in list
 * order to GenerateSlotDeclaration, which calls it back for nested classes. Slots that are
 * ordinary members go on to GenerateMemberDeclaration, or to WriteObjectStoreRelationship when an
 * ObjectStore base has an inverse for them. The level is the number of leading tabs, and bodiesOf,
 * handed down unchanged, is the module whose method bodies belong inside the class.
 */
#include "codegen/class_declaration.h"

#include <cstring>

#include "codegen/generation_support.h"
#include "codegen/slot_definition.h"
#include "codegen/template_variables.h"
#include "cpptext/comment_format.h"
#include "cpptext/cpp_scanner.h"
#include "foundation/indexed_list.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"

using codegen::AccessKeyword;
using codegen::Keyword;
using codegen::Tabs;

namespace {

// A class without a type record counts as an ordinary one, in line with the head, which then falls
// back to "class".
bool IsIndexType(const ModelClass& cls) {
    const ClassTypeRecord* type = cls.GetClassType();
    return type && type->GetKind() == ClassTypeIndex;
}

// How a framework macro method gets its arguments.
enum class MacroArguments { ClassName, Empty, Parameters };

struct FrameworkMacro {
    uint32_t textId;           // 0: the fixed name
    const char* name;
    MacroArguments arguments;
};

constexpr FrameworkMacro MfcMacros[] = {
    {1555, nullptr, MacroArguments::ClassName}, {1557, nullptr, MacroArguments::ClassName},
    {2085, nullptr, MacroArguments::ClassName}, {1553, nullptr, MacroArguments::ClassName},
    {1550, nullptr, MacroArguments::Empty},     {2084, nullptr, MacroArguments::Empty},
};

constexpr FrameworkMacro OwlMacros[] = {
    {1548, nullptr, MacroArguments::ClassName},  {1559, nullptr, MacroArguments::Parameters},
    {1560, nullptr, MacroArguments::Parameters}, {1561, nullptr, MacroArguments::Parameters},
    {1566, nullptr, MacroArguments::Parameters}, {1567, nullptr, MacroArguments::Parameters},
    {1568, nullptr, MacroArguments::Parameters}, {1563, nullptr, MacroArguments::ClassName},
    {1564, nullptr, MacroArguments::ClassName},  {0, "DECLARE_AUTOCLASS", MacroArguments::ClassName},
    {0, "DECLARE_AUTOAGGREGATE", MacroArguments::ClassName},
};

// Shared by ordinary methods and by macros that take parameters, so both wrap their lists alike.
std::string WrappedParameters(const Slot& slot) {
    return WrapCommentText(slot.GetParameterText().GetStr(), false, 150).GetStr();
}

// A type the import qualified with the owner's name ('Outer::In::Ch'): when
// a class below the outermost is a template, the qualified name names that
// template without arguments, so in the class its own name stands for it
// ('In::Ch').
std::string InClassType(const Slot& slot, const std::string& type) {
    const ModelClass* owner = slot.GetOwnerClass();
    bool memberTemplate = false;
    // The loop ends before the outermost class, so a template there does not count. Without an
    // owner memberTemplate stays false, and the return below comes before owner is used.
    for (const ModelClass* cls = owner; cls && cls->GetEnclosingClass(); cls = cls->GetEnclosingClass())
        memberTemplate = memberTemplate || cls->IsTemplate();
    if (!memberTemplate) return type;
    const std::string qualified = std::string(owner->GetQualifiedNameText()) + "::";
    const std::string own = std::string(owner->GetOwnName().GetStr()) + "::";
    std::string text = type;
    for (size_t at = text.find(qualified); at != std::string::npos; at = text.find(qualified, at + 1)) {
        // Only a whole name is replaced: with "Outer::In::" and "In::", "const Outer::In::Ch"
        // becomes "const In::Ch", while "MyOuter::In::Ch" and "X::Outer::In::Ch" stay, since a
        // word character or a colon stands before the match.
        const bool nameStart = at == 0 || !(CppScanner::IsWordChar(static_cast<unsigned char>(text[at - 1])) ||
                                             text[at - 1] == ':');
        if (nameStart) text.replace(at, qualified.size(), own);
    }
    return text;
}

// The member type of a data slot whose maximum cardinality names a container class.
std::string ContainerMemberType(const Slot& slot, const ContainerClass& container, bool poet) {
    std::string element = slot.GetCppTypeText().GetStr();
    std::string name = container.GetContainerClassName().GetStr();
    // For a container that is no template the element type survives only as a comment behind the
    // name.
    if (!container.IsTemplate()) return name + " /*<" + element + ">*/";
    // The on-demand wrapper takes the class, not a pointer, so the text is cut at the first star:
    // "Part*" in a container List gives "List< ondemand< Part > >". Without a star, find returns
    // npos and the whole text is kept.
    if (poet && slot.IsOnDemand()) return name + "< ondemand< " + element.substr(0, element.find('*')) + " > >";
    return name + "< " + element + " >";
}

// A member whose name is a user macro that stands alone gets no ';'.
bool EndsWithSemicolon(const Slot& slot) {
    CppMacro* macro = CppScanner::FindConfiguredMacro(slot.GetName().AsString());
    return !macro || macro->endsWithSemicolon != 0;
}

// The ObjectStore index of a slot in the body options: "os_index(C,m)" or "os_no_index".
std::string ObjectStoreIndex(Slot& slot) {
    if (!slot.IsIndexable()) return "os_no_index";
    StringI className, member;
    if (ModelClass* owner = slot.GetOwnerClass()) owner->GetBackPointerMember(className, member);
    return std::string("os_index(") + className.GetStr() + "," + member.GetStr() + ")";
}

// With withBody a method defined in the class body: no 'inline', its body
// after the declaration.
void GenerateMemberDeclaration(std::string& output, Slot& slot, int level, bool withBody) {
    ModelClass* owner = slot.GetOwnerClass();
    ObjectBase* base = slot.GetObjectBase();
    const bool poet = base && base->HasPoetSupport();
    const uint32_t kind = slot.GetKind();
    const bool method = kind == SlotMethod;

    output += Tabs(level);
    // A member template keeps its own template header, before its specifiers.
    if (method && slot.IsTemplateMethod() && !slot.IsIndexable())
        output += std::string(Keyword(KeywordTemplate)) + " < " + slot.GetValueClassTemplateParameters().GetStr() +
                  " > ";
    // Specifiers, type and suffix are collected apart and joined only once the type is complete,
    // because attribute macros at the front of the type have to be written before the specifiers.
    std::string specifiers;
    if (method && slot.IsAfxMsg()) specifiers += "afx_msg ";
    if (slot.IsStatic()) specifiers += std::string(Keyword(KeywordStatic)) + " ";
    if (method && slot.IsVirtual()) specifiers += std::string(Keyword(KeywordVirtual)) + " ";
    if (!method && slot.IsConst()) specifiers += std::string(Keyword(KeywordConst)) + " ";
    if (poet && !method) {
        if (slot.IsTransient()) specifiers += "transient ";
        if ((kind == SlotMemberClass || kind == SlotReference) && slot.IsDepend()) specifiers += "depend ";
    }

    std::string type;
    std::string suffix;
    ContainerClass* container =
        !method && base ? base->FindContainerClass(slot.GetMaxCardinality().GetStr()) : nullptr;
    // A container found by the cardinality text settles the type, whatever the kind of the slot;
    // the branches by kind are reached only without one.
    if (container) {
        type = ContainerMemberType(slot, *container, poet);
    } else if (method) {
        std::string arguments;
        // A macro call gets neither a return type nor the trailing parts below. With OWL support,
        // a method DECLARE_AUTOCLASS in class Part gives the suffix "(Part)" and so
        // "DECLARE_AUTOCLASS(Part)".
        const bool macro = GetFrameworkMacroArguments(slot, arguments);
        const bool special = slot.IsConstructor() || slot.IsDestructor();
        if (macro) {
            suffix = "(" + arguments + ")";
        } else if (slot.IsDestructor()) {
            suffix = " ()";
        } else {
            suffix = " (" + WrappedParameters(slot) + ")";
        }
        if (!macro) {
            // The order is fixed by the C++ grammar: const, then the throw list, then what follows
            // an equals sign. A constant method with a throw list and the pure specifier "= 0"
            // ends as "(int a) const throw (Err) = 0".
            if (slot.IsConst()) suffix += std::string(" ") + Keyword(KeywordConst);
            if (slot.HasThrowList()) suffix += std::string(" throw (") + slot.GetThrowList().GetStr() + ")";
            if (!slot.GetDdvtIndex().IsEmpty() && !special)
                suffix += std::string(" = [") + slot.GetDdvtIndex().GetStr() + "]";
            if (slot.IsPureVirtual()) suffix += std::string(" ") + slot.GetPureSpecifier().GetStr();
            if (!special) type = InClassType(slot, slot.GetReturnType().GetStr());
        }
        // The slot type's name follows the return type, so it ends up directly before the method
        // name. The blank is added only when there is something to separate.
        if (slot.GetDeclaredKind() == SlotOfSlotType && slot.GetSlotType()) {
            if (!type.empty()) type += " ";
            type += slot.GetSlotType()->GetName().GetStr();
        }
    } else if (kind == SlotReference) {
        std::string value = slot.GetValueClassText().GetStr();
        // A reference to Part is "Part*", but "ondemand<Part>" without a star when POET loads it
        // on demand.
        type = poet && slot.IsOnDemand() ? "ondemand<" + value + ">" : value + "*";
    } else if (kind == SlotUserDefined) {
        type = slot.GetUserTypeName().GetStr();
    } else if (kind == SlotMemberClass) {
        std::string value = slot.GetValueClassText().GetStr();
        type = poet && slot.IsOnDemand() ? "ondemand<" + value + ">" : value;
    } else {
        type = SlotKindCppName(kind);
    }
    if (slot.IsCppReference()) type += "&";
    // C++ puts an array dimension behind the member name, so it goes to the suffix: type "int" and
    // cardinality "10" give "int values [10];".
    if (slot.HasFixedArrayCardinality() && !method)
        suffix += std::string(" [") + slot.GetMaxCardinality().GetStr() + "]";
    // The separating blank belongs to the type, so constructors, destructors and macros, which may
    // have none, begin directly with their name.
    if (!type.empty()) type += " ";
    // Attribute macros that open a member's type stand before its
    // specifiers ('[[nodiscard]] static', '[[deprecated]] const' or nothing).
    if (!slot.IsIndexable()) {
        // The length of the leading attribute part; that part is written now and cut from the type
        // so that it does not appear twice. An indexable member keeps its type whole, as it goes
        // inside the macro call.
        const size_t attributes = codegen::LeadingAttributeMacros(type, base);
        output += type.substr(0, attributes);
        type.erase(0, attributes);
    }
    output += specifiers;

    const std::string name = slot.GetName().GetStr();
    if (slot.IsIndexable()) {
        std::string ownerName = owner ? owner->GetName().GetStr() : "";
        // The type still carries its trailing blank here: class Part, member id and type int give
        // "os_indexable_member(Part,id,int ) id;". The suffix is not used.
        output += "os_indexable_member(" + ownerName + "," + name + "," + type + ") " + name + ";";
    } else {
        // A body inside the class makes the method inline by itself, and members of a class
        // template may be defined in a header without the keyword, so neither gets an inline head.
        if (method && slot.IsInline() && !withBody && !(owner && owner->IsTemplate()))
            output += codegen::TakeInlineHead(type, slot);
        output += type + name + suffix;
        // With a body the declaration stays open, since the body is appended below, after the
        // comment.
        if (!withBody && EndsWithSemicolon(slot)) output += ";";
    }

    StringI comment = codegen::SlotComment(slot, false);
    if (comment.IsEmpty()) output += "\r\n";
    else FormatComment(output, comment.GetStr(), true, level + 2, true);
    if (withBody) WriteMethodBodyInClass(output, slot, level);
}

}  // namespace

// Whether the method's name is a macro of the supported framework; arguments is changed only when
// the answer is true. With both MFC and OWL support only the MFC table is searched, and with
// neither, begin stays null and the loop is skipped.
bool GetFrameworkMacroArguments(const Slot& slot, std::string& arguments) {
    if (slot.GetKind() != SlotMethod) return false;
    ObjectBase* base = slot.GetObjectBase();
    if (!base) return false;
    const FrameworkMacro* begin = nullptr;
    const FrameworkMacro* end = nullptr;
    if (base->HasMfcSupport()) {
        begin = std::begin(MfcMacros);
        end = std::end(MfcMacros);
    } else if (base->HasOwlSupport()) {
        begin = std::begin(OwlMacros);
        end = std::end(OwlMacros);
    }
    for (const FrameworkMacro* macro = begin; macro && macro != end; ++macro) {
        StringI name = macro->textId ? codegen::MacroText(macro->textId) : StringI(macro->name);
        // An empty macro text is passed over, as it would otherwise match a slot without a name.
        if (name.IsEmpty() || !(slot.GetName() == name)) continue;
        ModelClass* owner = slot.GetOwnerClass();
        switch (macro->arguments) {
            case MacroArguments::ClassName: arguments = owner ? owner->GetName().GetStr() : ""; break;
            case MacroArguments::Empty: arguments.clear(); break;
            case MacroArguments::Parameters: arguments = WrappedParameters(slot); break;
        }
        return true;
    }
    return false;
}

bool GenerateBaseClassEntry(std::string& output, const ModelClass& cls, const InheritanceLink& link) {
    ModelClass* super = link.GetClass();
    const std::string superName = super ? super->GetQualifiedName().GetStr() : "";
    // An index type lists its bases by bare name, without access, virtual or template arguments.
    if (IsIndexType(cls)) {
        output += superName;
        return true;
    }
    output += AccessKeyword(static_cast<uint32_t>(link.GetAccess()));
    output += " ";
    if (link.IsVirtual()) output += std::string(Keyword(KeywordVirtual)) + " ";
    output += superName;
    if (!link.GetTemplateParameters().IsEmpty()) {
        // An empty argument list is held as a blank.
        const std::string arguments = link.GetTemplateParameters().GetStr();
        // For a class Base, no argument text leaves "Base", a blank gives "Base<>" and "int" gives
        // "Base< int >".
        output += arguments.find_first_not_of(" \t") == std::string::npos ? "<>"
                                                                          : "< " + codegen::BracketedText(arguments) + " >";
    }
    return true;
}

bool GenerateClassDeclaration(std::string& output, ModelClass& cls, int level, const Module* bodiesOf) {
    // Nothing is written for a library class, and that counts as success; a nested one thus leaves
    // no text in the enclosing body.
    if (cls.IsLibraryClass()) return true;
    ObjectBase* base = cls.GetObjectBase();
    const std::string indent = Tabs(level);
    const ClassTypeRecord* type = cls.GetClassType();

    output += indent;
    if (cls.IsTemplate()) {
        output += std::string(Keyword(KeywordTemplate)) + " < " +
                  codegen::BracketedText(cls.GetTemplateParameters().GetStr()) + " >\r\n";
        // The template header ended its line, so the class head needs its own indentation.
        output += indent;
    }
    if (!IsIndexType(cls) && base && base->HasPoetSupport()) {
        if (cls.GetPersistence() == 1) output += "persistent ";
        else if (cls.GetPersistence() == 2) output += "_persistent ";
    }
    output += type ? type->GetName().GetStr() : "class";
    output += " ";
    if (!cls.GetModifier().IsEmpty()) output += std::string(cls.GetModifier().GetStr()) + " ";
    output += cls.GetName().GetStr();

    bool first = true;
    for (InheritanceLink* link : cls.GetSuperclassLinks().Items<InheritanceLink>()) {
        // The first base brings the separator after the class name and later ones a comma, so a
        // class without bases gets neither. Index types use a plain colon instead of the keyword.
        if (first) output += std::string(" ") + (IsIndexType(cls) ? ":" : Keyword(KeywordInherits)) + " ";
        else output += ", ";
        first = false;
        GenerateBaseClassEntry(output, cls, *link);
    }

    FormatComment(output, codegen::ClassComment(cls, false).GetStr(), true, level + 1, true);
    output += "\r\n" + indent + Keyword(KeywordBeginClassbody) + "\r\n";

    StringI backPointer;
    // NeedsBackPointer also fills in the member's name. The public section opened here does not
    // spread to the slots of a class or struct, because the first slot writes its own label.
    if (base && base->HasObjectStoreSupport() && cls.NeedsBackPointer(backPointer)) {
        output += indent + "\t" + Keyword(KeywordPublic) + ":\r\n";
        output += indent + "\t\tos_backptr " + backPointer.GetStr() + ";\r\n\r\n";
    }

    const bool labels = type ? type->IsClassOrStruct() : true;
    bool firstSlot = true;
    uint32_t access = 0;
    for (Slot* slot : cls.GetSlotList().Items<Slot>()) {
        // A label is written whenever the access differs from the previous slot's. The slots keep
        // their order instead of being grouped: public, public, private, public gives three
        // labels. As firstSlot forces the first one, the starting value of access does not matter.
        if (labels && (firstSlot || slot->GetAccess() != access))
            output += indent + "\t" + AccessKeyword(slot->GetAccess()) + ":\r\n";
        firstSlot = false;
        access = slot->GetAccess();
        // Labels stand one tab inside the class and slots two, so a nested class in a class at
        // level 0 starts at level 2 and its own slots at level 4.
        GenerateSlotDeclaration(output, *slot, level + 2, bodiesOf);
    }
    output += indent + Keyword(KeywordEndClassbody) + "\r\n\r\n";
    return true;
}

// Writes nothing when the slot has no datatype of its own; otherwise the datatype is written under
// the slot's name.
void GenerateLocalDatatype(std::string& output, Slot& slot, int level) {
    if (Datatype* datatype = slot.GetLocalDatatype()) codegen::AppendDatatype(output, *datatype, level, slot.GetName().GetStr());
}

// Kinds that are not data members or methods are written in the switch and return there; the
// remaining ones leave it and are handled as relationships or members.
bool GenerateSlotDeclaration(std::string& output, Slot& slot, int level, const Module* bodiesOf) {
    const std::string indent = Tabs(level);
    ObjectBase* base = slot.GetObjectBase();
    ModelClass* owner = slot.GetOwnerClass();
    switch (slot.GetKind()) {
        case SlotDatatype: GenerateLocalDatatype(output, slot, level); return true;
        case SlotAfxMsgBegin:
            // MFC's ClassWizard finds its message entries by these marker lines, so their spelling
            // must not change.
            output += indent + "//{{AFX_MSG(" + (owner ? owner->GetQualifiedName().GetStr() : "") + ")\r\n";
            return true;
        case SlotAfxMsgEnd: output += indent + "//}}AFX_MSG\r\n"; return true;
        case SlotComment:
            output += indent;
            FormatComment(output, codegen::SlotComment(slot, false).GetStr(), false, level, false);
            return true;
        case SlotPreprocessor:
            output += indent + codegen::DirectiveLines(slot.GetPreprocessorStatement().GetStr());
            return true;
        case SlotInclude: {
            Module* included = slot.GetIncludeModule();
            if (!included) return true;
            const bool smart = codegen::SmartIncludes(base);
            const bool library = slot.IsLibraryInclude();
            // The test around the include spares the preprocessor from opening a header already
            // read. With blocker PART_H it gives "#ifndef PART_H", the include line and "#endif".
            if (smart) output += indent + "#ifndef " + included->GetIncludeBlockerName().GetStr() + "\r\n";
            output += indent + "#include " + (library ? "<" : "\"");
            output += included
                          ->GetIncludeName(owner ? owner->GetHeaderModule(true) : nullptr, slot.GetIncludeWrittenName(),
                                           library)
                          .GetStr();
            output += library ? ">\r\n" : "\"\r\n";
            if (smart) output += indent + "#endif\r\n";
            return true;
        }
        case SlotUserEntry: {
            const bool marked = slot.IsUserEntryMarked();
            if (marked) output += indent + "// @@UserEntry\r\n";
            std::string text = slot.GetUserEntryText().GetStr();
            // Marked text passes through GuardEndMarkers because it stands between two marker
            // lines; unmarked text is taken as it is. The guarded string is a temporary that lives
            // until IndentText returns, so its pointer must not be kept beyond this statement.
            IndentText(output, marked ? codegen::GuardEndMarkers(text).c_str() : text.c_str(), level, true);
            output += "\r\n";
            if (marked) output += indent + "// @@End\r\n";
            return true;
        }
        case SlotNestedClass:
            if (ModelClass* nested = slot.GetNestedClass()) GenerateClassDeclaration(output, *nested, level, bodiesOf);
            return true;
        default: break;
    }
    Slot* inverse = slot.GetInverseSlot();
    // If either side is a fixed array, the slot is written as an ordinary member instead of a
    // relationship macro.
    if (base && base->HasObjectStoreSupport() && inverse && !slot.HasFixedArrayCardinality() &&
        !inverse->HasFixedArrayCardinality())
        return WriteObjectStoreRelationship(output, slot, false, level);
    // The body goes into the class in two cases: bodiesOf is the slot's definition module and the
    // method defines a body, or StaysInClass holds, which applies even when bodiesOf is null.
    GenerateMemberDeclaration(
        output, slot, level,
        (bodiesOf && slot.GetDefinitionModule(false) == bodiesOf && DefinesMethodBody(slot)) || StaysInClass(slot));
    return true;
}

// Writes either the member declaration or, with bodyOptions, the matching options macro; both
// start with the same four arguments. Without an inverse or an object base nothing is written, and
// the result is still true.
bool WriteObjectStoreRelationship(std::string& output, Slot& slot, bool bodyOptions, int level) {
    Slot* inverse = slot.GetInverseSlot();
    ModelClass* owner = slot.GetOwnerClass();
    ObjectBase* base = slot.GetObjectBase();
    if (!inverse || !base) return true;
    const std::string value = slot.GetValueClassText().GetStr();
    std::string shape;
    std::string type;
    // The shape names this side first and the inverse second, so "1_m" is a single pointer here
    // facing a container there.
    if (slot.IsMaxCardinalityOne()) {
        if (inverse->IsMaxCardinalityOne()) shape = "1_1";
        else if (inverse->HasContainerCardinality()) shape = "1_m";
        type = value + "*";
    } else if (ContainerClass* container = base->FindContainerClass(slot.GetMaxCardinality().GetStr())) {
        if (inverse->IsMaxCardinalityOne()) shape = "m_1";
        else if (inverse->HasContainerCardinality()) shape = "m_m";
        type = container->GetContainerClassName().GetStr();
        if (container->IsTemplate()) type += "<" + value + "*>";
    }
    std::string macro;
    if (!shape.empty()) macro = bodyOptions ? "os_rel_" + shape + "_body_options" : "os_relationship_" + shape;
    std::string text = macro + "(" + (owner ? owner->GetQualifiedName().GetStr() : "") + "," +
                       slot.GetName().GetStr() + "," + value + "," + inverse->GetName().GetStr();
    if (!bodyOptions) {
        // A slot owner in Part pointing to Assembly, whose inverse parts is a container, gives
        // "os_relationship_1_m(Part,owner,Assembly,parts,Assembly*) owner;".
        output += Tabs(level) + text + "," + type + ") " + slot.GetName().GetStr() + ";\r\n";
        return true;
    }
    // Deletion is propagated to the value unless the slot is a mere reference.
    text += slot.GetKind() == SlotReference ? ",os_rel_dont_propagate_delete," : ",os_rel_propagate_delete,";
    // The index of this slot comes before that of the inverse, in the same order as the two member
    // names. If neither is indexable, both read "os_no_index".
    text += ObjectStoreIndex(slot) + ",";
    text += ObjectStoreIndex(*inverse);
    output += text + ");\r\n";
    return true;
}
