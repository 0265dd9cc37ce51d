// The member listing of a class page: one declaration paragraph per member,
// in which the names of classes and datatypes are links, a topic per method
// and a page per local datatype.
#include <iterator>
#include <string>

#include "codegen/generation_support.h"
#include "codegen/template_variables.h"
#include "cpptext/cpp_scanner.h"
#include "foundation/indexed_list.h"
#include "hyperdoc/hypertext_builder.h"
#include "model/class_types.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_list_options.h"

namespace {

String ListingKw(int kind) { return String(codegen::Keyword(kind)); }

String ListingStr(const StringI& text) { return String(std::string(text.GetStr())); }

std::unique_ptr<HelpItem> ListingText(const String& text) { return std::make_unique<HelpItemText>(text); }

std::unique_ptr<HelpItem> ListingLink(const String& text, const String& target) {
    return std::make_unique<HelpItemLink>(text, target, true);
}

// Moves the items out of the queue into the paragraph. The moves leave null pointers behind, so
// the queue is cleared to make it reusable.
void MoveInto(HelpParagraph& p, HypertextBuilder::ItemQueue& queue) {
    for (auto& item : queue) p.AddItem(std::move(item));
    queue.clear();
}

// How a framework macro member shows its arguments.
enum class ListingMacroForm { ClassName, Empty, Parameters };

// One row of a macro table. The name is looked up through codegen::MacroText when textId is set
// and taken from the literal otherwise; the form decides what stands between the parentheses.
struct ListingMacro {
    long textId;          // 0: the literal name
    const char* name;
    ListingMacroForm form;
};

constexpr ListingMacro kListingMfcMacros[] = {
    {1553, nullptr, ListingMacroForm::ClassName}, {1555, nullptr, ListingMacroForm::ClassName},
    {1557, nullptr, ListingMacroForm::ClassName}, {2085, nullptr, ListingMacroForm::ClassName},
    {1550, nullptr, ListingMacroForm::Empty},     {2084, nullptr, ListingMacroForm::Empty},
};

constexpr ListingMacro kListingOwlMacros[] = {
    {1548, nullptr, ListingMacroForm::ClassName},  {1559, nullptr, ListingMacroForm::Parameters},
    {1560, nullptr, ListingMacroForm::Parameters}, {1561, nullptr, ListingMacroForm::Parameters},
    {1566, nullptr, ListingMacroForm::Parameters}, {1567, nullptr, ListingMacroForm::Parameters},
    {1568, nullptr, ListingMacroForm::Parameters}, {1563, nullptr, ListingMacroForm::ClassName},
    {1564, nullptr, ListingMacroForm::ClassName},  {0, "DECLARE_AUTOCLASS", ListingMacroForm::ClassName},
    {0, "DECLARE_AUTOAGGREGATE", ListingMacroForm::ClassName},
};

// The framework macro the method's name is under the object base's support.
const ListingMacro* FindListingMacro(const Slot& slot, const ObjectBase& base) {
    // With neither MFC nor OWL support both pointers stay null, the loop does not run and the
    // result is null. When both are set, the MFC table wins.
    const ListingMacro* begin = nullptr;
    const ListingMacro* end = nullptr;
    if (base.HasMfcSupport()) {
        begin = std::begin(kListingMfcMacros);
        end = std::end(kListingMfcMacros);
    } else if (base.HasOwlSupport()) {
        begin = std::begin(kListingOwlMacros);
        end = std::end(kListingOwlMacros);
    }
    for (const ListingMacro* macro = begin; macro && macro != end; ++macro) {
        // An empty macro text is skipped, so a method without a name cannot match a macro whose
        // text is missing.
        const StringI name = macro->textId ? codegen::MacroText(static_cast<uint32_t>(macro->textId)) : StringI(macro->name);
        if (!name.IsEmpty() && slot.GetName() == name) return macro;
    }
    return nullptr;
}

}  // namespace

// Prefix "Shape" or "Shape::", name "Draw" and parameters "int x" both give "Shape::Draw (int x)".
// The parameter text keeps overloads apart; AddMethodDeclaration appends the const word itself,
// because the id built here does not contain it.
String HypertextBuilder::MakeMethodTopicId(const Slot& method, const String& prefix) {
    String id = prefix;
    const std::string& p = prefix.Std();
    if (!(p.size() > 2 && p.compare(p.size() - 2, 2, "::") == 0)) id += "::";
    id += ListingStr(method.GetName());
    id += " (";
    id += ListingStr(method.GetParameterText());
    id += ")";
    return id;
}

// "::Shape" becomes "Shape". Names shorter than two characters compare unequal and come back
// unchanged.
String HypertextBuilder::StripLeadingScope(const String& name) {
    const std::string& s = name.Std();
    if (s.compare(0, 2, "::") == 0) return String(s.substr(2));
    return name;
}

bool HypertextBuilder::IsKnownTypeName(const std::string& name) const {
    return base_.FindClass(name.c_str()) || base_.FindDatatype(name.c_str());
}

// Cuts a type or parameter text into tokens and queues them in order, with known class and
// datatype names as links. Names joined by "::" are gathered first and looked up as one, so "A::B"
// is a single link. For "Shape&" the queue gets a link "Shape" and the text "&" if Shape is known,
// otherwise the two texts "Shape" and "&". While a name is pending, plain is empty, which is what
// keeps the output in source order.
void HypertextBuilder::AddTypeText(const std::string& text, ItemQueue& queue) {
    std::string plain;
    std::string name;
    bool hasName = false;
    auto queuePlain = [&] {
        if (!plain.empty()) queue.push_back(ListingText(String(plain)));
        plain.clear();
    };
    // Ends the pending name: a link when it is known (true), else false.
    auto endNameAsLink = [&]() {
        // The name counts as ended in both outcomes. On false nothing has been queued, so the
        // caller must write the name as text or it would be lost.
        hasName = false;
        if (!IsKnownTypeName(name)) return false;
        queue.push_back(ListingLink(String(name), StripLeadingScope(String(name))));
        return true;
    };

    CppScanner scanner(text.c_str(), text.size());
    StringI token;
    for (;;) {
        const TokenClass cls = scanner.ScanToken(token);
        if (cls == TokEnd) break;
        const std::string t = token.GetStr();
        if (cls == TokWord) {
            // A word met while a name is pending is appended without a blank; this is how the part
            // after "::" joins the part before it.
            if (hasName) {
                name += t;
            } else {
                // Text gathered before the name has to be queued now, or it would land behind the
                // link.
                queuePlain();
                name = t;
                hasName = true;
            }
        } else if (cls == TokOperator && hasName && t == "::") {
            name += t;
        } else if (cls == TokOperator) {
            if (!hasName) {
                plain += t;
            } else if (endNameAsLink()) {
                plain = t;
            } else {
                queue.push_back(ListingText(String(name)));
                queue.push_back(ListingText(String(t)));
            }
        } else {
            // An unknown name goes into the plain text together with the token after it, so both
            // leave as one item.
            if (hasName && !endNameAsLink()) plain += name;
            plain += t;
        }
    }
    // At most one of these two steps adds an item, since plain text and a pending name do not
    // exist together here.
    queuePlain();
    if (hasName && !endNameAsLink()) queue.push_back(ListingText(String(name)));
}

// Writes the members in the order CollectSlots delivers them. The sort mode and the browse
// sequence are kept in fields because AddMemberDeclaration and AddMethodDeclaration read them, so
// both must be set before the loop.
void HypertextBuilder::AddMemberListing(ModelClass& cls) {
    const SlotListOptions& options = base_.GetSlotListOptions();
    unsortedSlots_ = options.GetSortMode() == SortNone;
    IndexedRefList members;
    cls.CollectSlots(members, options, true);
    memberSequence_ = document_.NewBrowseSequence();
    const ClassTypeRecord* type = cls.GetClassType();
    // A class without a type record is treated like a class or struct and gets access labels.
    const bool labels = type ? type->IsClassOrStruct() : true;
    bool first = true;
    uint32_t label = 0;
    for (Slot* slot : members.Items<Slot>()) {
        // A label is written before the first member and wherever the access differs from the
        // member before it. Accesses public, public, private, public give three labels: public,
        // private and public again. The first flag is needed because the initial 0 is not tied to
        // any access constant.
        if (labels && (first || slot->GetAccess() != label)) {
            label = slot->GetAccess();
            String word;
            switch (label) {
            case AccessPublic: word = ListingKw(KeywordPublic); break;
            case AccessProtected: word = ListingKw(KeywordProtected); break;
            // Any access other than public and protected is labelled private.
            default: word = ListingKw(KeywordPrivate); break;
            }
            // The label is set in the plain code style and the members after it in the indented
            // one. Without labels the page keeps the style it had on entry.
            Page().SetStyle(codeStyle_);
            Page().AddTextParagraph(word + ":");
            Page().SetStyle(indentedCodeStyle_);
        }
        first = false;
        AddMemberDeclaration(*slot);
    }
    // AddMethodDeclaration appends to the sequence while this is set, so resetting it keeps later
    // topics out of this class's browse order.
    memberSequence_.reset();
}

// Writes a line with the keyword and a link, then the page the link leads to. A slot without a
// local datatype adds nothing.
void HypertextBuilder::AddLocalDatatype(Slot& slot) {
    Datatype* datatype = slot.GetLocalDatatype();
    if (!datatype) return;
    // The name must be brought up to date before it is read, since it serves as both link text and
    // link target.
    datatype->UpdateLocalName();
    const String name = ListingStr(datatype->GetName());
    auto p = std::make_unique<HelpParagraph>();
    p->AddText(ListingKw(datatype->IsTypedef() ? KeywordTypedef : KeywordEnum) + " ");
    p->AddLink(name, name, true);
    Page().AddParagraph(std::move(p));
    AddDatatypePage(*datatype, true);
}

// Picks the relationship macro from the cardinalities of both ends. Two single ends, slot b of
// class A with value class B and inverse a, give "os_relationship_1_1(A,b,B,a,B*) b;". A slot
// without an inverse adds nothing.
void HypertextBuilder::AddObjectStoreRelationship(Slot& slot) {
    Slot* inverse = slot.GetInverseSlot();
    if (!inverse) return;
    const String value = ListingStr(slot.GetValueClassText());
    String macro;
    String type;
    if (slot.IsMaxCardinalityOne()) {
        if (inverse->IsMaxCardinalityOne()) macro = "os_relationship_1_1";
        else if (inverse->HasContainerCardinality()) macro = "os_relationship_1_m";
        if (!macro.IsEmpty()) type = value + "*";
    } else if (ContainerClass* container = base_.FindContainerClass(slot.GetMaxCardinality().GetStr())) {
        if (inverse->IsMaxCardinalityOne()) macro = "os_relationship_m_1";
        else if (inverse->HasContainerCardinality()) macro = "os_relationship_m_m";
        if (!macro.IsEmpty()) {
            type = ListingStr(container->GetContainerClassName());
            if (container->IsTemplate()) type += "<" + value + "*>";
        }
    }
    ModelClass* owner = slot.GetOwnerClass();
    const String name = ListingStr(slot.GetName());
    Page().AddTextParagraph(macro + "(" + (owner ? ListingStr(owner->GetQualifiedName()) : String()) + "," + name + "," +
                            value + "," + ListingStr(inverse->GetName()) + "," + type + ") " + name + ";");
}

// Queues the type of one element, which the caller places inside the brackets of a container.
// Template parameters come before the pointer star, as in "Shape<int>*".
void HypertextBuilder::AddElementTypeItems(Slot& slot, ItemQueue& queue) {
    const uint32_t kind = slot.GetKind();
    switch (kind) {
    case SlotReference:
    case SlotMemberClass:
        if (ModelClass* value = slot.GetValueClass()) {
            const String name = PageName(*value);
            queue.push_back(ListingLink(name, name));
        }
        if (!slot.GetValueClassTemplateParameters().IsEmpty())
            queue.push_back(ListingText("<" + ListingStr(slot.GetValueClassTemplateParameters()) + ">"));
        if (kind == SlotReference) queue.push_back(ListingText("*"));
        break;
    case SlotDatatype: {
        const Datatype* datatype = slot.GetLocalDatatype();
        // A slot that has no local datatype is shown with the typedef keyword.
        queue.push_back(ListingText(ListingKw(datatype && !datatype->IsTypedef() ? KeywordEnum : KeywordTypedef)));
        return;
    }
    case SlotUserDefined: {
        const String name = ListingStr(slot.GetUserTypeName());
        queue.push_back(ListingLink(name, name));
        break;
    }
    default: queue.push_back(ListingText(String(SlotKindCppName(kind)))); break;
    }
    if (slot.IsCppReference()) queue.push_back(ListingText("&"));
}

// Slots that are not ordinary declarations, such as comments, includes and nested classes, are
// written in the switch and return there. ObjectStore relationships come next, then methods go to
// AddMethodDeclaration. What remains is a data member, put together from leading words, type
// items, name and suffix.
void HypertextBuilder::AddMemberDeclaration(Slot& slot) {
    ModelClass* owner = slot.GetOwnerClass();
    const uint32_t kind = slot.GetKind();
    switch (kind) {
    case SlotDatatype: AddLocalDatatype(slot); return;
    case SlotAfxMsgBegin:
        Page().AddTextParagraph("//{{AFX_MSG(" + (owner ? ListingStr(owner->GetQualifiedName()) : String()));
        return;
    case SlotAfxMsgEnd: Page().AddTextParagraph("//}}AFX_MSG"); return;
    case SlotComment:
        // A comment slot belongs to its place among the members, which sorting would destroy, so
        // it appears only in an unsorted listing.
        if (unsortedSlots_) AddCommentText(Page(), codegen::SlotComment(slot, false), true, true);
        return;
    case SlotPreprocessor: Page().AddTextParagraph("#" + ListingStr(slot.GetPreprocessorStatement())); return;
    case SlotInclude: {
        Module* included = slot.GetIncludeModule();
        if (!included) return;
        const bool library = slot.IsLibraryInclude();
        Page().AddTextParagraph(String("#include ") + (library ? "<" : "\"") + ListingStr(included->GetName()) +
                                (library ? ">" : "\"") + "\r\n");
        return;
    }
    case SlotUserEntry: Page().AddTextParagraph(ListingStr(slot.GetUserEntryText())); return;
    case SlotNestedClass: {
        ModelClass* nested = slot.GetNestedClass();
        if (!nested) return;
        const ClassTypeRecord* type = nested->GetClassType();
        auto p = std::make_unique<HelpParagraph>();
        p->AddText((type ? ListingStr(type->GetName()) : String("class")) + " ");
        p->AddLink(ListingStr(nested->GetName()), PageName(*nested), true);
        p->AddText(" { ... };");
        Page().AddParagraph(std::move(p));
        return;
    }
    default: break;
    }
    // This test stands before the data member code because a relationship macro replaces the whole
    // declaration. A fixed array at either end is declared the ordinary way instead.
    Slot* inverse = slot.GetInverseSlot();
    if (base_.HasObjectStoreSupport() && inverse && !slot.HasFixedArrayCardinality() &&
        !inverse->HasFixedArrayCardinality()) {
        AddObjectStoreRelationship(slot);
        return;
    }

    const bool method = kind == SlotMethod;
    const bool poet = base_.HasPoetSupport();
    String words;
    if (method && slot.IsAfxMsg()) words += "afx_msg ";
    if (slot.IsStatic()) words += ListingKw(KeywordStatic) + " ";
    if (method && slot.IsVirtual()) words += ListingKw(KeywordVirtual) + " ";
    // A const method gets its word after the parameter list in AddMethodDeclaration; only data
    // members have it in front.
    if (!method && slot.IsConst()) words += ListingKw(KeywordConst) + " ";
    if (poet && !method) {
        if (slot.IsTransient()) words += "transient ";
        if ((kind == SlotReference || kind == SlotMemberClass) && slot.IsDepend()) words += "depend ";
    }
    if (method) {
        AddMethodDeclaration(slot, words);
        return;
    }

    // The type is collected apart from the name because the indexable form below writes the name
    // before the type, the ordinary form after it.
    ItemQueue typeItems;
    ItemQueue suffix;
    if (ContainerClass* container = base_.FindContainerClass(slot.GetMaxCardinality().GetStr())) {
        ItemQueue element;
        AddElementTypeItems(slot, element);
        const String name = ListingStr(container->GetContainerClassName());
        typeItems.push_back(ListingLink(name, name));
        const char* open = " /*<";
        const char* close = ">*/";
        if (container->IsTemplate()) {
            const bool onDemand = poet && slot.IsOnDemand();
            open = onDemand ? "< ondemand< " : "< ";
            close = onDemand ? " > >" : " >";
        }
        typeItems.push_back(ListingText(open));
        for (auto& item : element) typeItems.push_back(std::move(item));
        typeItems.push_back(ListingText(close));
    } else if (kind == SlotReference || kind == SlotMemberClass) {
        const String value = ListingStr(slot.GetValueClassText());
        const bool onDemand = poet && slot.IsOnDemand();
        if (onDemand) typeItems.push_back(ListingText("ondemand<"));
        typeItems.push_back(ListingLink(value, value));
        // The ondemand wrapper takes the place of the pointer star, so a reference gets one or the
        // other.
        if (onDemand) typeItems.push_back(ListingText(">"));
        else if (kind == SlotReference) typeItems.push_back(ListingText("*"));
    } else if (kind == SlotUserDefined) {
        const String name = ListingStr(slot.GetUserTypeName());
        typeItems.push_back(ListingLink(name, name));
    } else {
        typeItems.push_back(ListingText(String(SlotKindCppName(kind))));
    }
    if (slot.IsCppReference()) typeItems.push_back(ListingText("&"));
    // C++ puts array bounds behind the name, so the bound waits in the suffix.
    if (slot.HasFixedArrayCardinality()) suffix.push_back(ListingText(" [" + ListingStr(slot.GetMaxCardinality()) + "]"));
    if (!typeItems.empty()) typeItems.push_back(ListingText(" "));

    const String name = ListingStr(slot.GetName());
    auto p = std::make_unique<HelpParagraph>();
    if (!words.IsEmpty()) p->AddText(words);
    // For class Part, member id and user type Key this gives "os_indexable_member(Part,id,Key )
    // id;". The name appears twice, as macro argument and as the declared member.
    if (slot.IsIndexable()) {
        p->AddText("os_indexable_member(");
        const String ownerName = owner ? ListingStr(owner->GetName()) : String();
        p->AddLink(ownerName, ownerName, true);
        p->AddText(",");
        p->AddText(name);
        p->AddText(",");
        MoveInto(*p, typeItems);
        p->AddText(") ");
        p->AddText(name);
        p->AddText(";");
    } else {
        MoveInto(*p, typeItems);
        p->AddText(name);
        MoveInto(*p, suffix);
        // The name may be a macro known to the scanner; its entry then decides whether a semicolon
        // follows.
        const CppMacro* macro = CppScanner::FindMacro(name);
        if (!macro || macro->endsWithSemicolon != 0) p->AddText(";");
    }
    Page().AddParagraph(std::move(p));
    const StringI comment = codegen::SlotComment(slot, false);
    if (!comment.IsEmpty()) AddCommentText(Page(), comment, true, true);
}

// Writes the declaration on the class page, where the method's name links to a topic of its own,
// and adds that topic with the same declaration and the method's comments. The words are the
// specifiers the caller has already collected.
void HypertextBuilder::AddMethodDeclaration(Slot& slot, const String& words) {
    ModelClass* owner = slot.GetOwnerClass();
    // A destructor is not looked up among the framework macros; a null macro selects the ordinary
    // declaration below.
    const ListingMacro* macro = slot.IsDestructor() ? nullptr : FindListingMacro(slot, base_);
    const bool special = slot.IsConstructor() || slot.IsDestructor();
    const String ownerName = owner ? ListingStr(owner->GetName()) : String();

    ItemQueue typeItems;
    ItemQueue suffix;
    // The parameter text goes through AddTypeText, so known types in it become links.
    auto parameters = [&] {
        ItemQueue items;
        AddTypeText(slot.GetParameterText().GetStr(), items);
        for (auto& item : items) suffix.push_back(std::move(item));
    };
    if (slot.IsDestructor()) {
        suffix.push_back(ListingText(" ("));
    } else if (macro) {
        // Under OWL support a method named DECLARE_AUTOCLASS in class App reads
        // "DECLARE_AUTOCLASS(App)". The Empty form leaves the parentheses empty.
        suffix.push_back(ListingText("("));
        if (macro->form == ListingMacroForm::ClassName) suffix.push_back(ListingText(ownerName));
        else if (macro->form == ListingMacroForm::Parameters) parameters();
    } else {
        // Under MFC every other method is written without a blank before "(".
        suffix.push_back(ListingText(base_.HasMfcSupport() ? "(" : " ("));
        parameters();
    }
    suffix.push_back(ListingText(")"));

    // A macro call cannot carry a const, a throw list, a dispatch index or a pure specifier. For
    // ordinary methods they follow in this order.
    if (!macro) {
        if (slot.IsConst()) suffix.push_back(ListingText(" " + ListingKw(KeywordConst)));
        if (slot.HasThrowList()) {
            suffix.push_back(ListingText(" "));
            suffix.push_back(ListingText("throw ("));
            suffix.push_back(ListingText(ListingStr(slot.GetThrowList())));
            suffix.push_back(ListingText(")"));
        }
        if (!special && !slot.GetDdvtIndex().IsEmpty())
            suffix.push_back(ListingText(" = [" + ListingStr(slot.GetDdvtIndex()) + "]"));
        if (slot.IsPureVirtual()) suffix.push_back(ListingText(" " + ListingStr(slot.GetPureSpecifier())));
    }
    // Constructors, destructors and macro calls have no return type.
    if (!special && !macro) AddTypeText(slot.GetReturnType().GetStr(), typeItems);
    if (slot.GetDeclaredKind() == SlotOfSlotType && slot.GetSlotType()) {
        // A blank keeps the return type and the slot type's name apart.
        if (!typeItems.empty()) typeItems.push_back(ListingText(" "));
        const String typeName = ListingStr(slot.GetSlotType()->GetName());
        // The target carries the member prefix, so the link points to a name within the class
        // rather than a global one.
        typeItems.push_back(ListingLink(typeName, memberPrefix_ + typeName));
    }
    if (slot.IsCppReference()) typeItems.push_back(ListingText("&"));
    if (!typeItems.empty()) typeItems.push_back(ListingText(" "));

    String topicName = MakeMethodTopicId(slot, memberPrefix_);
    String title = memberPrefix_ + ListingStr(slot.GetName()) + "()";
    // Without the const word, const and non-const overloads with equal parameters would share one
    // topic id: "Shape::Size ()" against "Shape::Size () const". It has to be added before the id
    // is set and the link below is made.
    if (slot.IsConst() && !macro) {
        topicName += " " + ListingKw(KeywordConst);
        title += " " + ListingKw(KeywordConst);
    }
    auto topic = std::make_unique<HelpTopic>();
    topic->SetId(topicName);
    topic->SetAltTitle(topicName);
    topic->SetTitle(title);
    // The keyword is the bare name, so overloads are found under the same index entry.
    topic->AddKeyword(ListingStr(slot.GetName()));
    topic->SetStyle(codeStyle_);

    auto p = std::make_unique<HelpParagraph>();
    if (!words.IsEmpty()) p->AddText(words);
    // The inline word is left out for members of a template class.
    if (slot.IsInline() && !(owner && owner->IsTemplate())) p->AddText(ListingKw(KeywordInline) + " ");
    MoveInto(*p, typeItems);
    p->AddLink(ListingStr(slot.GetName()), topicName, true);
    MoveInto(*p, suffix);
    const CppMacro* userMacro = CppScanner::FindMacro(ListingStr(slot.GetName()));
    if (!userMacro || userMacro->endsWithSemicolon != 0) p->AddText(";");

    // The paragraph owns its items and is about to be moved to the page, so the topic needs
    // clones, and they must be made before that move.
    auto copy = std::make_unique<HelpParagraph>();
    for (size_t i = 0; i < p->GetItemCount(); ++i) copy->AddItem(p->GetItem(i).Clone());
    Page().AddParagraph(std::move(p));
    topic->AddParagraph(std::move(copy));
    // The declaration is in the code style; the comments that follow use the default one.
    topic->SetStyle(defaultStyle_);
    auto addComment = [&](const StringI& source) {
        if (source.IsEmpty()) return;
        topic->AddLineBreak(1);
        // Template variables are expanded in a local copy, which leaves the comment stored in the
        // slot unchanged.
        StringI text(source);
        ExpandTemplateForSlot(text, &slot);
        AddCommentText(*topic, text, true, false);
    };
    addComment(slot.GetComment());
    addComment(slot.GetImplementationComment());
    // The document takes over the topic here, so from now on it can be reached only through the
    // returned pointer.
    HelpTopic* added = document_.AddTopic(std::move(topic));
    if (memberSequence_) memberSequence_->Append(*added);

    const StringI comment = codegen::SlotComment(slot, false);
    if (!comment.IsEmpty()) AddCommentText(Page(), comment, true, true);
}
