/*
 * Builds a printable manual of an object base as a flat list of styled paragraphs and then writes
 * that list to one RTF file. Build has to run before WriteRtf, which only walks the paragraphs
 * collected so far. The project's own texts come first, then the chosen classes and the global
 * datatypes, both sorted by name. Declarations are put together as strings from the model and
 * added directly, while comment texts first have their template variables expanded and then go
 * through AddText, which cuts them into lines and handles their markup. Styles are plain integer
 * keys until WriteRtf checks them against the writer's style set.
 */
#include "hyperdoc/manual_document.h"

#include <algorithm>
#include <iterator>

#include "codegen/generation_support.h"
#include "codegen/template_variables.h"
#include "cpptext/cpp_scanner.h"
#include "docgen/rtf_writer.h"
#include "foundation/indexed_list.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Style keys of the manual style set.
enum ManualStyle : int32_t {
    // AddTextLine computes heading styles as StyleHeading1 + level - 1, so the keys 227 to 231
    // belong together: level 2 gives 228 and level 4 gives 230, which has no name here.
    StyleHeading1 = 227,
    StyleSection = 228,
    StyleMemberName = 229,
    StyleInclude = 233,
    StyleHead = 234,
    StyleDatatypeLine = 235,
    StyleDataMember = 236,
    StyleMethod = 237,
    StyleDescriptionFallback = 238,
    StyleCommentFallback = 239,
    StyleDescription = 240,
    StyleBaseComment = 241,
    StyleClassComment = 243,
    StyleClassImplementation = 244,
    StyleSubclasses = 245,
    StyleDatatypeComment = 247,
    StyleMemberComment = 248,
    StyleMethodComment = 249,
    StyleMethodImplementation = 250,
};

enum ManualTextId : long {
    ManualTextDescription = 1041,
    ManualTextUnnamed = 1132,
    ManualTextImplementation = 1258,
    ManualTextCannotWrite = 1409,
    ManualTextPreparing = 2332,
    ManualTextGenerating = 2333,
    ManualTextListOfClasses = 2322,
    ManualTextListOfDatatypes = 2325,
    ManualTextSubclasses = 11012,
};
constexpr uint32_t ManualWriteErrorHelpId = 3172;

std::string ManualKw(int kind) { return codegen::Keyword(kind); }

std::string ManualStr(const StringI& text) { return text.GetStr(); }

// Compares bytes as unsigned values and folds only A to Z, so the order does not depend on the
// locale and bytes above 127 sort after ASCII. "Abc" and "abC" compare equal, and a name sorts
// before a longer one that starts with it.
int CompareManualNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a);
        unsigned char y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y || x == 0) return static_cast<int>(x) - static_cast<int>(y);
    }
}

// Maps position i of n onto a slice of the whole progress range. Classes use share 0.9 and offset
// 0, so item 5 of 10 shows 45; datatypes use share 0.1 and offset 90, so the same position shows
// 95. The test for n == 0 avoids a division by zero.
void ManualProgress(size_t i, size_t n, double share, int offset) {
    const int percent = n == 0 ? offset
                               : static_cast<int>(static_cast<double>(i) / static_cast<double>(n) * 100.0 * share) + offset;
    BusyIndicator& busy = GetBusyIndicator();
    busy.Reschedule();
    busy.SetStatusText("%d %%", percent);
}

// Chooses what AddMember prints between the parentheses of a macro: the name of the owning class,
// nothing, or the slot's own parameter text.
enum class ManualMacroArguments { ClassName, Empty, Parameters };

struct ManualMacro {
    long textId;   // 0: the literal name
    const char* name;
    ManualMacroArguments arguments;
};

// Entries with a text id get their name from codegen::MacroText at lookup time, so the table
// itself holds no spelling for them.
constexpr ManualMacro kManualMfcMacros[] = {
    {1555, nullptr, ManualMacroArguments::ClassName}, {1557, nullptr, ManualMacroArguments::ClassName},
    {2085, nullptr, ManualMacroArguments::ClassName}, {1553, nullptr, ManualMacroArguments::ClassName},
    {1550, nullptr, ManualMacroArguments::Empty},     {2084, nullptr, ManualMacroArguments::Empty},
};

constexpr ManualMacro kManualOwlMacros[] = {
    {1548, nullptr, ManualMacroArguments::ClassName},  {1563, nullptr, ManualMacroArguments::ClassName},
    {1564, nullptr, ManualMacroArguments::ClassName},  {0, "DECLARE_AUTOCLASS", ManualMacroArguments::ClassName},
    {0, "DECLARE_AUTOAGGREGATE", ManualMacroArguments::ClassName},
    {1559, nullptr, ManualMacroArguments::Parameters}, {1560, nullptr, ManualMacroArguments::Parameters},
    {1561, nullptr, ManualMacroArguments::Parameters}, {1566, nullptr, ManualMacroArguments::Parameters},
    {1567, nullptr, ManualMacroArguments::Parameters}, {1568, nullptr, ManualMacroArguments::Parameters},
};

// Returns the macro whose name equals the slot's name, or nullptr. MFC support takes precedence
// when OWL support is on as well, and with neither the begin pointer stays null and the loop does
// not run. Empty macro names are skipped so that a slot without a name cannot match one.
const ManualMacro* FindManualMacro(const Slot& slot, const ObjectBase& base) {
    const ManualMacro* begin = nullptr;
    const ManualMacro* end = nullptr;
    if (base.HasMfcSupport()) {
        begin = std::begin(kManualMfcMacros);
        end = std::end(kManualMfcMacros);
    } else if (base.HasOwlSupport()) {
        begin = std::begin(kManualOwlMacros);
        end = std::end(kManualOwlMacros);
    }
    for (const ManualMacro* macro = begin; macro && macro != end; ++macro) {
        const StringI name = macro->textId ? codegen::MacroText(static_cast<uint32_t>(macro->textId)) : StringI(macro->name);
        if (!name.IsEmpty() && slot.GetName() == name) return macro;
    }
    return nullptr;
}

}  // namespace

ManualDocument::ManualDocument(ObjectBase& base, HypertextJob& job) : base_(base), job_(job) {}

void ManualDocument::AddParagraph(const String& text, int32_t style, bool newPage) {
    paragraphs_.push_back(ManualParagraph{text, style, newPage});
}

// Cuts at CR and drops a LF right after it, so "a\r\n\r\nb" gives "a", an empty line and "b". A CR
// at the very end adds no further line, an empty text adds no paragraph, and a LF without a CR
// before it stays inside its line.
void ManualDocument::AddText(const StringI& text, int32_t style, int headingLevel) {
    const std::string source = text.GetStr();
    size_t start = 0;
    while (start < source.size()) {
        const size_t cr = source.find('\r', start);
        if (cr == std::string::npos) {
            AddTextLine(source.substr(start), style, headingLevel);
            break;
        }
        AddTextLine(source.substr(start, cr - start), style, headingLevel);
        start = cr + 1;
        if (start < source.size() && source[start] == '\n') ++start;
    }
}

void ManualDocument::AddTextLine(const std::string& source, int32_t style, int headingLevel) {
    std::string line = source;
    // The size test keeps a lone "$" from being read as both ends of a heading. A heading replaces
    // the style passed in, and the clamp keeps the computed key within 227 to 231 whatever level
    // the caller gives.
    if (line.size() >= 2 && line.front() == '$' && line.back() == '$') {
        line = line.substr(1, line.size() - 2);
        style = StyleHeading1 + std::clamp(headingLevel, 1, 5) - 1;
    }
    std::vector<std::string> tokens;
    // Splits at each percent sign and keeps empty pieces, so "100%" becomes "100" and "". An empty
    // line yields no tokens and ends up as an empty paragraph, which preserves blank lines of the
    // comment.
    if (!line.empty()) {
        size_t start = 0;
        for (;;) {
            const size_t at = line.find('%', start);
            tokens.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
    }
    std::string text;
    bool afterKept = false;
    for (size_t j = 0; j < tokens.size();) {
        const std::string& token = tokens[j];
        const char c = token.size() == 1 ? String::LowerChar(token[0]) : '\0';
        // A single letter h, i or w in either case counts as link markup only if three more tokens
        // follow, which requires the closing percent sign. In "5%w" nothing follows the letter, so
        // it stays ordinary text.
        if ((c == 'h' || c == 'i' || c == 'w') && tokens.size() - j >= 4) {
            j += 3;
            afterKept = false;
            continue;
        }
        // Puts back the percent sign that the split removed between two kept tokens. "50% of 80%"
        // splits into "50", " of 80" and "" and is joined to the same text again.
        if (afterKept) text += '%';
        text += token;
        afterKept = true;
        ++j;
    }
    AddParagraph(String(text), style);
}

// ---- building ----

void ManualDocument::Build() {
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(GetApplicationWindow(), LoadResString(ManualTextPreparing));
    busy.Reschedule();
    busy.SetStatusText("%d %%", 0);
    AddProjectComments();
    AddClasses();
    AddDatatypes();
    phase.End();
}

void ManualDocument::AddProjectComments() {
    AddParagraph(String(base_.GetName()), StyleHeading1);
    auto add = [&](const StringI& source, int32_t style) {
        if (source.IsEmpty()) return;
        // Expansion changes the text in place, so it works on a copy and leaves the model
        // untouched. The object base is set for the template variables just for this call and
        // cleared right after it.
        StringI text(source);
        SetTemplateObjectBase(&base_);
        ExpandTemplate(text);
        SetTemplateObjectBase(nullptr);
        AddText(text, style, 2);
    };
    add(base_.GetDescription(), StyleDescription);
    add(base_.GetComment(), StyleBaseComment);
}

void ManualDocument::AddClasses() {
    std::vector<ModelClass*> classes;
    for (ModelClass* cls : base_.GetClassList().Items<ModelClass>()) classes.push_back(cls);
    // Sorts a separate list of pointers, so the order in the object base does not change. The
    // stable sort keeps classes whose names differ only in case in their model order.
    std::stable_sort(classes.begin(), classes.end(), [](const ModelClass* a, const ModelClass* b) {
        return CompareManualNames(a->GetQualifiedNameText(), b->GetQualifiedNameText()) < 0;
    });
    AddParagraph(LoadResString(ManualTextListOfClasses), StyleHeading1, true);
    // The first documented class stays on the page of the list heading and each later one starts a
    // new page. A flag is needed instead of i == 0 because the classes at the front may be
    // skipped.
    bool first = true;
    for (size_t i = 0; i < classes.size(); ++i) {
        ManualProgress(i, classes.size(), 0.9, 0);
        ModelClass& cls = *classes[i];
        if (cls.IsLibraryClass() || !job_.IsClassIncluded(cls)) continue;
        AddParagraph(String(ManualStr(cls.GetQualifiedName())), StyleSection, !first);
        first = false;
        AddClassPage(cls);
    }
}

void ManualDocument::AddDatatypes() {
    std::vector<Datatype*> datatypes;
    // Local datatypes are left out here because AddMembers reaches them through their slots and
    // prints them with their class.
    for (Datatype* datatype : base_.GetDatatypeList().Items<Datatype>())
        if (!datatype->IsLocal()) datatypes.push_back(datatype);
    std::stable_sort(datatypes.begin(), datatypes.end(), [](const Datatype* a, const Datatype* b) {
        return CompareManualNames(a->GetName().GetStr(), b->GetName().GetStr()) < 0;
    });
    AddParagraph(LoadResString(ManualTextListOfDatatypes), StyleHeading1, true);
    bool first = true;
    for (size_t i = 0; i < datatypes.size(); ++i) {
        ManualProgress(i, datatypes.size(), 0.1, 90);
        Datatype& datatype = *datatypes[i];
        if (datatype.IsLibraryType()) continue;
        AddParagraph(String(ManualStr(datatype.GetName())), StyleSection, !first);
        first = false;
        AddDatatype(datatype);
    }
}

void ManualDocument::AddClassPage(ModelClass& cls) {
    if (Module* module = cls.GetHeaderModule(true))
        AddParagraph(String("#include \"" + ManualStr(module->GetFileName()) + "\""), StyleInclude);
    if (cls.IsTemplate())
        AddParagraph(String(ManualKw(KeywordTemplate) + " < " + ManualStr(cls.GetTemplateParameters()) + " >"), StyleHead);

    const ClassTypeRecord* type = cls.GetClassType();
    // An index is printed in a shorter form: no persistence word, a plain ":" before its
    // superclasses, and only their names, without access, virtual or template arguments.
    const bool index = type && type->GetKind() == ClassTypeIndex;
    std::string head;
    if (!index && base_.HasPoetSupport()) {
        if (cls.GetPersistence() == 1) head += "persistent ";
        else if (cls.GetPersistence() == 2) head += "_persistent ";
    }
    // A class without a type record is declared as "class"; AddMembers makes the matching
    // assumption and prints access words for it.
    head += (type ? ManualStr(type->GetName()) : std::string("class")) + " ";
    if (!cls.GetModifier().IsEmpty()) head += ManualStr(cls.GetModifier()) + " ";
    head += ManualStr(cls.GetQualifiedName());
    bool firstSuper = true;
    for (InheritanceLink* link : cls.GetSuperclassLinks().Items<InheritanceLink>()) {
        // Only the first superclass gets the introducing word or colon, later ones a comma. An
        // index Idx over A and B ends in "Idx: A, B".
        head += firstSuper ? (index ? std::string(":") : ManualKw(KeywordInherits)) + " " : std::string(", ");
        firstSuper = false;
        const std::string superName = link->GetClass() ? ManualStr(link->GetClass()->GetQualifiedName()) : "";
        if (index) {
            head += superName;
            continue;
        }
        head += codegen::AccessKeyword(static_cast<uint32_t>(link->GetAccess()));
        head += " ";
        if (link->IsVirtual()) head += ManualKw(KeywordVirtual) + " ";
        head += superName;
        if (!link->GetTemplateParameters().IsEmpty()) head += "< " + ManualStr(link->GetTemplateParameters()) + " >";
    }
    AddParagraph(String(head), StyleHead);

    // An empty comment adds nothing, not even its heading. The others are expanded on a copy with
    // the class as context, and "$Heading$" lines in them get level 4.
    auto comment = [&](const StringI& source, long heading, int32_t style) {
        if (source.IsEmpty()) return;
        AddParagraph(LoadResString(heading), StyleMemberName);
        StringI text(source);
        ExpandTemplateForClass(text, &cls);
        AddText(text, style, 4);
    };
    comment(cls.GetComment(), ManualTextDescription, StyleClassComment);
    comment(cls.GetImplementationComment(), ManualTextImplementation, StyleClassImplementation);
    if (cls.GetSubclassLinks().Count() > 0) {
        AddParagraph(LoadResString(ManualTextSubclasses), StyleMemberName);
        std::string names;
        for (InheritanceLink* link : cls.GetSubclassLinks().Items<InheritanceLink>()) {
            if (!link->GetClass()) continue;
            // The comma depends on the names gathered so far and not on the position, because
            // links without a class are skipped.
            if (!names.empty()) names += ", ";
            names += ManualStr(link->GetClass()->GetQualifiedName());
        }
        AddParagraph(String(names), StyleSubclasses);
    }
    AddMembers(cls);
}

void ManualDocument::AddMembers(ModelClass& cls) {
    IndexedRefList members;
    cls.CollectSlots(members, base_.GetSlotListOptions(), true);
    const ClassTypeRecord* type = cls.GetClassType();
    // Access words are printed only for class and struct types; for other types the access string
    // stays empty and AddMember leaves the word out.
    const bool labels = type ? type->IsClassOrStruct() : true;
    for (Slot* slot : members.Items<Slot>()) {
        String access;
        if (labels) {
            switch (slot->GetAccess()) {
            case AccessPublic: access = ManualKw(KeywordPublic); break;
            case AccessProtected: access = ManualKw(KeywordProtected); break;
            // Any access value other than public and protected is shown as private.
            default: access = ManualKw(KeywordPrivate); break;
            }
        }
        AddMember(*slot, access);
    }
}

void ManualDocument::AddLocalDatatype(Slot& slot) {
    Datatype* datatype = slot.GetLocalDatatype();
    if (!datatype) return;
    // The local name has to be brought up to date first, since AddDatatype reads it for the title
    // line and for the enum head.
    datatype->UpdateLocalName();
    AddDatatype(*datatype);
}

// Gives the type that a container member holds, for use between the container's brackets. A
// reference to class Foo with the template arguments "int" gives "Foo<int>*".
std::string ManualDocument::GetElementType(Slot& slot) const {
    std::string type;
    const uint32_t kind = slot.GetKind();
    switch (kind) {
    case SlotReference:
    case SlotMemberClass:
        if (ModelClass* value = slot.GetValueClass()) type += ManualStr(value->GetQualifiedName());
        if (!slot.GetValueClassTemplateParameters().IsEmpty())
            type += "<" + ManualStr(slot.GetValueClassTemplateParameters()) + ">";
        if (kind == SlotReference) type += "*";
        break;
    case SlotDatatype: {
        const Datatype* datatype = slot.GetLocalDatatype();
        return ManualKw(datatype && !datatype->IsTypedef() ? KeywordEnum : KeywordTypedef);
    }
    case SlotUserDefined: type = ManualStr(slot.GetUserTypeName()); break;
    default: type = SlotKindCppName(kind); break;
    }
    if (slot.IsCppReference()) type += "&";
    return type;
}

void ManualDocument::AddMember(Slot& slot, const String& access) {
    const uint32_t kind = slot.GetKind();
    // Tested before the range check below, because a local datatype has its own layout and needs
    // neither access word nor declaration line.
    if (kind == SlotDatatype) {
        AddLocalDatatype(slot);
        return;
    }
    // Skips a whole run of slot kinds by their numeric order, so a kind inserted between these two
    // enumerators would vanish from the manual as well.
    if (kind >= SlotAfxMsgBegin && kind <= SlotNestedClass) return;

    ModelClass* owner = slot.GetOwnerClass();
    const bool method = kind == SlotMethod;
    const bool poet = base_.HasPoetSupport();
    std::string prefix;
    if (!access.IsEmpty()) prefix += access.Std() + " ";
    if (method && slot.IsAfxMsg()) prefix += "afx_msg ";
    if (slot.IsStatic()) prefix += ManualKw(KeywordStatic) + " ";
    if (method && slot.IsVirtual()) prefix += ManualKw(KeywordVirtual) + " ";
    // For data members const belongs in front of the type; for methods it is added to the suffix,
    // after the parameter list.
    if (!method && slot.IsConst()) prefix += ManualKw(KeywordConst) + " ";
    if (poet && !method) {
        if (slot.IsTransient()) prefix += "transient ";
        if ((kind == SlotMemberClass || kind == SlotReference) && slot.IsDepend()) prefix += "depend ";
    }
    const std::string name = ManualStr(slot.GetName());
    AddParagraph(String(name), StyleMemberName);

    std::string type;
    std::string suffix;
    const ManualMacro* macro = nullptr;
    // The cardinality text selects the container class. Methods have none, and a data member whose
    // cardinality names no container falls through to the plain type branches below.
    ContainerClass* container = method ? nullptr : base_.FindContainerClass(slot.GetMaxCardinality().GetStr());
    if (container) {
        const std::string element = GetElementType(slot);
        type = ManualStr(container->GetContainerClassName());
        if (!container->IsTemplate()) type += " /*<" + element + ">*/";
        else if (poet && slot.IsOnDemand()) type += "< ondemand< " + element + " > >";
        else type += "< " + element + " >";
    } else if (method) {
        const std::string parameters = ManualStr(slot.GetParameterText());
        const std::string ownerName = owner ? ManualStr(owner->GetName()) : "";
        if (!slot.IsDestructor()) macro = FindManualMacro(slot, base_);
        // The order of these tests matters: macro is null for a destructor too, and it must get
        // empty parentheses before the branch for ordinary methods is tried. With MFC support no
        // blank stands before the parenthesis.
        if (slot.IsDestructor()) suffix = " ()";
        else if (!macro) suffix = (base_.HasMfcSupport() ? "(" : " (") + parameters + ")";
        else if (macro->arguments == ManualMacroArguments::ClassName) suffix = "(" + ownerName + ")";
        else if (macro->arguments == ManualMacroArguments::Empty) suffix = "()";
        else suffix = "(" + parameters + ")";
        const bool special = slot.IsConstructor() || slot.IsDestructor();
        // A macro call takes no const, throw list, index or pure specifier, and for the same
        // reason it gets no return type further down.
        if (!macro) {
            if (slot.IsConst()) suffix += " " + ManualKw(KeywordConst);
            if (slot.HasThrowList()) suffix += " throw (" + ManualStr(slot.GetThrowList()) + ")";
            if (!special && !slot.GetDdvtIndex().IsEmpty()) suffix += " = [" + ManualStr(slot.GetDdvtIndex()) + "]";
            if (slot.IsPureVirtual()) suffix += " " + ManualStr(slot.GetPureSpecifier());
        }
        if (!special && !macro) type = ManualStr(slot.GetReturnType());
        if (slot.GetDeclaredKind() == SlotOfSlotType && slot.GetSlotType()) {
            // A blank keeps the return type and the slot type's name apart.
            if (!type.empty()) type += " ";
            type += ManualStr(slot.GetSlotType()->GetName());
        }
    } else if (kind == SlotReference || kind == SlotMemberClass) {
        const std::string value = ManualStr(slot.GetValueClassText());
        if (poet && slot.IsOnDemand()) type = "ondemand<" + value + ">";
        else type = kind == SlotReference ? value + "*" : value;
    } else if (kind == SlotUserDefined) {
        type = ManualStr(slot.GetUserTypeName());
    } else {
        type = SlotKindCppName(kind);
    }
    // The reference mark is attached before the separating blank, giving "Foo& name". Where the
    // type is empty, as for a usual constructor or a macro, no blank is added and the declaration
    // starts with the name.
    if (slot.IsCppReference()) type += "&";
    if (!method && slot.HasFixedArrayCardinality()) suffix += " [" + ManualStr(slot.GetMaxCardinality()) + "]";
    if (!type.empty()) type += " ";

    std::string declaration;
    if (base_.HasObjectStoreSupport() && slot.IsIndexable()) {
        // For a member age of type int in class Person this gives
        // "os_indexable_member(Person,age,int ) age;". The blank before the parenthesis is the
        // separator already added to the type.
        declaration = "os_indexable_member(" + (owner ? ManualStr(owner->GetName()) : std::string()) + "," + name + "," +
                      type + ") " + name + ";";
    } else {
        // Methods of a template class are printed without the inline keyword even if they are
        // marked inline.
        if (method && slot.IsInline() && !(owner && owner->IsTemplate())) declaration += ManualKw(KeywordInline) + " ";
        declaration += type + name + suffix;
        // A name that the scanner knows as a macro gets a semicolon only if its entry asks for
        // one; all other names get it.
        const CppMacro* userMacro = CppScanner::FindMacro(String(name));
        if (!userMacro || userMacro->endsWithSemicolon != 0) declaration += ";";
    }
    AddParagraph(String(prefix + declaration), method ? StyleMethod : StyleDataMember);

    if (!slot.GetComment().IsEmpty())
        AddText(codegen::SlotComment(slot, false), method ? StyleMethodComment : StyleMemberComment, 4);
    if (method && !slot.GetImplementationComment().IsEmpty()) {
        // The implementation comment is expanded on a copy with the slot as context, whereas the
        // ordinary comment above takes its text from codegen::SlotComment.
        StringI text(slot.GetImplementationComment());
        ExpandTemplateForSlot(text, &slot);
        AddText(text, StyleMethodImplementation, 4);
    }
}

void ManualDocument::AddDatatype(Datatype& datatype) {
    const std::string name = ManualStr(datatype.GetName());
    AddParagraph(String(name), StyleMemberName);
    if (datatype.IsTypedef()) {
        AddParagraph(String(ManualKw(KeywordTypedef) + " " + ManualStr(datatype.GetDefinition()) + ";"), StyleDatatypeLine);
    } else {
        std::string head = ManualKw(KeywordEnum);
        // An enumeration whose name equals the text for unnamed elements is declared with the bare
        // keyword, so the placeholder does not appear as if it were a real identifier. The title
        // line above still shows it.
        if (!(datatype.GetName() == LoadResText(ManualTextUnnamed))) head += " " + name;
        AddParagraph(String(head), StyleDatatypeLine);
        AddParagraph("{", StyleDatatypeLine);
        for (EnumerationElement* element : datatype.GetElements().Items<EnumerationElement>())
            AddParagraph(String(ManualStr(element->GetName()) + ","), StyleDatatypeLine);
        AddParagraph("}", StyleDatatypeLine);
    }
    if (datatype.GetComment().IsEmpty()) return;
    StringI text(datatype.GetComment());
    // Template variables are expanded only if the datatype belongs to an object base; otherwise
    // the comment is printed as written.
    if (datatype.GetObjectBase()) ExpandTemplateForDatatype(text, &datatype);
    AddText(text, StyleDatatypeComment, 4);
}

// ---- writing ----

int32_t ManualDocument::WrittenStyle(const RtfWriter& writer, int32_t key) {
    if (writer.GetStyle(key)) return key;
    if (key == StyleDescription) return StyleDescriptionFallback;
    if (key == StyleBaseComment) return StyleCommentFallback;
    return key;
}

bool ManualDocument::WriteRtf(const String& fileName) {
    Window* parent = job_.GetMessageParent();
    if (!parent) parent = GetApplicationWindow();
    // Shows the error box and returns false, so each failing exit can be a single return
    // statement. The caller gets the result after the user has already been told.
    auto fail = [&] {
        ErrorMessageBox box(parent, MessageStyleOk, LoadResString(ManualTextCannotWrite));
        box.ChangeHelpId(ManualWriteErrorHelpId);
        ShowMessageBox(&box);
        return false;
    };
    RtfWriter writer(false);
    // Checked before the busy phase is created, so the error box does not open under a running
    // phase.
    if (!writer.Open(fileName)) return fail();
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(GetApplicationWindow(), LoadResString(ManualTextGenerating));
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        // Updates the status line on every 20th paragraph only, starting with the first, because
        // paragraphs are far more frequent than the classes counted in Build.
        if (i % 20 == 0) {
            busy.Reschedule();
            busy.SetStatusText("%d %%", static_cast<int>(static_cast<double>(i) / static_cast<double>(paragraphs_.size()) * 100.0));
        }
        const ManualParagraph& p = paragraphs_[i];
        // The break goes before the paragraph, so the marked title becomes the first line of the
        // new page.
        if (p.newPage) writer.PageBreak();
        writer.WriteParagraph(p.text, WrittenStyle(writer, p.style));
    }
    // The phase ends before Close because a failure there opens a message box. Close reports
    // errors of its own, so true means that both opening and closing the file succeeded.
    phase.End();
    if (!writer.Close()) return fail();
    return true;
}

bool WriteManualDocumentation(ObjectBase& base, HypertextJob& job, const String& fileName) {
    ManualDocument document(base, job);
    document.Build();
    return document.WriteRtf(fileName);
}
