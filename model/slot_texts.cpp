// The type of a slot set from text, and the one-line texts with which class
// windows, class boxes, browsers and module lists show a slot.
#include <cctype>
#include <cstring>

#include "cpptext/cpp_scanner.h"
#include "foundation/stringi.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "services/text_loader.h"

namespace {

// Labels of the list texts.
constexpr long TextVirtual = 1057;
// When a method is pure virtual, AppendMethodFlags loads this label in place of TextVirtual, not
// in addition to it.
constexpr long TextPureVirtual = 1300;
constexpr long TextConstructor = 1078;
constexpr long TextDestructor = 1079;
constexpr long TextMethod = 1080;
constexpr long TextStatic = 1180;
constexpr long TextMemberClass = 1181;
constexpr long TextReference = 1182;

// Type texts longer than this are cut in the lists.
constexpr size_t ListTypeTextSize = 201;
// Characters of a text slot shown in a list.
constexpr int ExcerptLength = 40;

// Trims in the copy's own buffer and then builds a new string from it, so that the length is taken
// from the new terminator. The caller's text is not touched, and null gives an empty string.
StringI TrimmedText(const char* text) {
    StringI copy(text ? text : "");
    TrimCString(copy.GetStr());
    return StringI(copy.GetStr());
}

// The length is tested first because an empty string has no last character to look at.
bool EndsWith(const StringI& text, char c) {
    uint32_t n = text.Length();
    return n > 0 && text.GetStr()[n - 1] == c;
}

}  // namespace

// ---------------------------------------------------------------------------
// Classifying a type text

uint32_t ObjectBaseRoot::ClassifySlotType(const char* text, bool& reference, StringI& templateParameters) {
    // The tests run from the most specific to the most general, and the first hit decides:
    // built-in kind names, a known class, a pointer to a known class, a slot type, and at last
    // SlotUserDefined. Reordering them changes the result for a name that exists in more than one
    // group.
    StringI type = TrimmedText(text);
    reference = false;
    if (EndsWith(type, '&')) {
        reference = true;
        // The terminator overwrites the mark and TrimmedText builds the string anew, which also
        // drops blanks before the mark: "Node* &" becomes "Node*" with reference set to true.
        type.GetStr()[type.Length() - 1] = '\0';
        type = TrimmedText(type.GetStr());
    }
    // The loop index is itself the returned kind, so the two name functions must number the kinds
    // as the slot kind constants do. Both the C++ name and the display name are accepted.
    for (int32_t kind = 0; kind < SlotKindCount; ++kind) {
        if (type == SlotKindCppName(kind) || type == SlotKindDisplayName(kind)) return static_cast<uint32_t>(kind);
    }
    // This matches the whole text only. "Node" gives a member class if that class exists, while
    // "Node*" goes on to the pointer test.
    if (FindClass(type.GetStr())) return SlotMemberClass;
    const char* star = std::strchr(type.GetStr(), '*');
    // The first and the last star must be the same one and must end the text. "Node*" passes;
    // "Node**" and "Node* x" do not and go on to the slot type lookup.
    if (star && star == std::strrchr(type.GetStr(), '*') && EndsWith(type, '*')) {
        CppScanner scanner(type);
        StringI token;
        scanner.ScanSignificantToken(token);
        // Only a class known to the object base can become the target of a reference. If the first
        // token is something else, the text falls through to the slot type lookup below.
        if (!token.IsEmpty() && FindClass(token.GetStr())) {
            TokenClass cls = scanner.ScanSignificantToken(token);
            while (cls == TokNumber) cls = scanner.ScanSignificantToken(token);
            if (cls == TokEnd || token == "*") return SlotReference;
            if (token == "<") {
                StringI arguments;
                StringI last;
                // Words keep a blank between them ('unsigned int').
                auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
                // Collects the template arguments one token late: each token waits in last until
                // the next one arrives, so the closing ">" is never added. For "List<unsigned
                // int>*" arguments grows to "unsigned", then to "unsigned int", while last ends as
                // ">" when the star stops the loop.
                for (cls = scanner.ScanSignificantToken(token); cls != TokEnd && !(token == "*");
                     cls = scanner.ScanSignificantToken(token)) {
                    // A blank goes in only where two words would otherwise run together;
                    // "Item,int" therefore stays without one.
                    if (!arguments.IsEmpty() && !last.IsEmpty() && wordChar(arguments.GetStr()[arguments.Length() - 1]) &&
                        wordChar(last.GetStr()[0]))
                        arguments += " ";
                    arguments += last;
                    last = token;
                }
                // The output parameter is written on this path only. On the others the caller
                // keeps the template parameters it passed in. If the last token before the star is
                // not ">", the text counts as user defined.
                if (last == ">") {
                    templateParameters = arguments;
                    return SlotReference;
                }
            }
            return SlotUserDefined;
        }
    }
    if (FindSlotType(type.GetStr())) return SlotOfSlotType;
    return SlotUserDefined;
}

// ---------------------------------------------------------------------------
// Setting the type

void Slot::SetType(const char* text) {
    ObjectBase* base = GetObjectBase();
    // Without an owner class or an object base there is nothing to look names up in, and the slot
    // stays as it was.
    if (!ownerClass_ || !base) return;
    bool reference = false;
    // templateParameters_ is handed over as the output, so a pointer to a template class has its
    // arguments stored before the switch starts.
    const uint32_t kind = base->ClassifySlotType(text, reference, templateParameters_);
    if (reference) cppReference_ = true;
    // The text without blanks at its ends and without the reference mark.
    StringI type = TrimmedText(text);
    // ClassifySlotType strips the mark from its own copy only, so it is removed here once more
    // before the text is used for lookups or stored.
    if (reference && EndsWith(type, '&')) {
        type.GetStr()[type.Length() - 1] = '\0';
        type = TrimmedText(type.GetStr());
    }
    switch (kind) {
    case SlotReference: {
        CppScanner scanner(type);
        StringI name;
        // The first token is the class name: "List<Item>*" sets the value class to "List", and
        // "Item" is already in templateParameters_.
        scanner.ScanSignificantToken(name);
        if (base->FindClass(name.GetStr())) SetValueClassByName(name.GetStr());
        kind_ = SlotReference;
        break;
    }
    case SlotUserDefined: {
        kind_ = SlotUserDefined;
        // ClassifySlotType writes template parameters only when it returns SlotReference, so
        // parameters found here were on the slot before this call.
        if (templateParameters_.IsEmpty()) {
            userTypeText_ = type;
            UpdateTypeIndex();
            break;
        }
        // The template parameters go behind the first identifier.
        StringI rebuilt;
        CppScanner scanner(type);
        StringI token;
        bool placed = false;
        // Each token is copied in turn and the parameters follow the first word only, which placed
        // ensures. With "Item" as parameters, "Vector" becomes "Vector<Item>".
        for (TokenClass cls = scanner.ScanToken(token); cls != TokEnd; cls = scanner.ScanToken(token)) {
            rebuilt += token;
            if (!placed && cls == TokWord) {
                rebuilt += "<";
                rebuilt += templateParameters_;
                rebuilt += ">";
                placed = true;
            }
        }
        userTypeText_ = rebuilt;
        UpdateTypeIndex();
        break;
    }
    case SlotMemberClass:
        kind_ = SlotMemberClass;
        // Repeats the lookup that led to this kind, because ClassifySlotType returns the kind but
        // not the class it found. The slot type case below does the same.
        if (ModelClass* cls = base->FindClass(type.GetStr())) valueClass_ = cls;
        break;
    case SlotOfSlotType:
        kind_ = SlotOfSlotType;
        slotType_ = base->FindSlotType(type.GetStr());
        break;
    // The remaining kinds were recognised by name and need no lookup, so SetKind takes over.
    default:
        SetKind(kind);
        break;
    }
}

// ---------------------------------------------------------------------------
// List texts

const char* AccessName(uint32_t access) {
    switch (access) {
    case AccessPublic:
        return "Public";
    case AccessProtected:
        return "Protected";
    // Private also stands for any value other than the two above.
    default:
        return "Private";
    }
}

namespace {

// A blank when the text is not empty, the owner's qualified name and "::"
// with the prefix, then the name.
void AppendNamePart(StringI& text, const Slot& slot, bool classPrefix) {
    text.AppendWord("");
    if (classPrefix && slot.GetOwnerClass()) {
        text += slot.GetOwnerClass()->GetQualifiedName();
        text += "::";
    }
    text += slot.GetName();
}

// Serves constructors and destructors, where a label takes the place of the slot name. That is why
// it stops after "::" and leaves the rest to the caller.
void AppendQualifier(StringI& text, const Slot& slot, bool classPrefix) {
    if (!classPrefix || !slot.GetOwnerClass()) return;
    if (!text.IsEmpty()) text += " ";
    text += slot.GetOwnerClass()->GetQualifiedName();
    text += "::";
}

// A slot with a maximum of one shows no brackets. Otherwise the maximum is shown as it is, such as
// "[5]", except that the analysis text writes "[many]" for a container cardinality.
void AppendCardinality(StringI& text, const Slot& slot, bool analysis) {
    if (slot.IsMaxCardinalityOne()) return;
    if (analysis && slot.HasContainerCardinality()) {
        text += "[many]";
        return;
    }
    text += "[";
    text += slot.GetMaxCardinality();
    text += "]";
}

StringI ListTypeText(const Slot& slot) {
    char buffer[ListTypeTextSize];
    slot.CopyTypeText(buffer, sizeof buffer);
    return StringI(buffer);
}

// The pure virtual test lies inside the virtual one, so a slot that is not virtual gets neither
// label. Each mark brings its own trailing blank, ready for the text that follows.
void AppendMethodFlags(StringI& text, const Slot& slot) {
    if (slot.IsVirtual()) {
        text += LoadResText(slot.IsPureVirtual() ? TextPureVirtual : TextVirtual);
        text += " ";
    }
    if (slot.IsInline()) text += "i. ";
}

// The first characters of a comment, preprocessor statement or user entry.
void AppendExcerpt(StringI& text, const Slot& slot) {
    StringI source;
    switch (slot.GetDeclaredKind()) {
    case SlotComment:
        // The mark counts towards ExcerptLength, so 37 characters of the comment itself fit into
        // the 40; for a preprocessor statement, with its "#", it is 39.
        source = "// ";
        source += slot.GetComment();
        break;
    case SlotPreprocessor:
        source = "#";
        source += slot.GetPreprocessorStatement();
        break;
    default:
        source = slot.GetUserEntryText();
        break;
    }
    const char* p = source.GetStr();
    for (int taken = 0;; ++taken, ++p) {
        // The cast to unsigned makes bytes above 127 compare as large values even where char is
        // signed; the test below relies on that to turn them into blanks.
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\0' || c == '\r' || c == '\n') break;
        // Comes after the test for the end of the line, so a line of exactly 40 characters is
        // shown whole. The dots appear only when a 41st character exists.
        if (taken == ExcerptLength) {
            text += " ...";
            break;
        }
        text += (c < 32 || c > 127) ? ' ' : static_cast<char>(c);
    }
}

void AppendIncludeText(StringI& text, const Slot& slot) {
    text += "include module ";
    if (Module* module = slot.GetIncludeModule()) text += module->GetName();
}

// Adds nothing when the slot has no nested class. A nested class without a type record still gets
// the blank and its name.
void AppendNestedClassText(StringI& text, const Slot& slot) {
    ModelClass* nested = slot.GetNestedClass();
    if (!nested) return;
    if (ClassTypeRecord* type = nested->GetClassType()) text += type->GetName();
    text += " ";
    text += nested->GetName();
}

// Gives the plain name, or "unknown" when no class is set. GetValueClassText below gives the
// qualified name and leaves the class part empty in that case.
StringI ValueClassName(const Slot& slot) {
    ModelClass* cls = slot.GetValueClass();
    return cls ? cls->GetName() : StringI("unknown");
}

// Access name, a blank and, for a static slot, the static label and a blank.
StringI DeclarationStart(const Slot& slot) {
    StringI text(AccessName(slot.GetAccess()));
    text += " ";
    if (slot.IsStatic()) {
        text += LoadResText(TextStatic);
        text += " ";
    }
    return text;
}

void AppendParameters(StringI& text, const Slot& slot) {
    text += "(";
    text += slot.GetParameterText();
    text += ")";
}

}  // namespace

// Joins the qualified name and the template parameters: "List" with "Item" gives "List<Item>". The
// parameters are added even if no value class is set.
StringI Slot::GetValueClassText() const {
    StringI text;
    if (ModelClass* cls = GetValueClass()) text = cls->GetQualifiedName();
    if (!templateParameters_.IsEmpty()) {
        text += "<";
        text += templateParameters_;
        text += ">";
    }
    return text;
}

// The shortest of the three list texts: it has no access name, no const and no parameter list. It
// starts empty, so the first label or type begins the line without a leading blank.
StringI Slot::GetListTextByName(bool classPrefix) const {
    StringI text;
    switch (kind_) {
    case SlotReference:
    case SlotMemberClass:
        text = LoadResText(kind_ == SlotReference ? TextReference : TextMemberClass);
        text += ValueClassName(*this);
        AppendNamePart(text, *this, classPrefix);
        // Passing true allows the "[many]" form; the other two list texts pass false and show the
        // stored maximum instead.
        AppendCardinality(text, *this, true);
        if (cppReference_) text += "&";
        break;
    case SlotMethod:
        if (IsConstructor()) {
            AppendQualifier(text, *this, classPrefix);
            text += LoadResText(TextConstructor);
        } else if (IsDestructor()) {
            AppendQualifier(text, *this, classPrefix);
            text += LoadResText(TextDestructor);
        } else {
            text = LoadResText(TextMethod);
            AppendNamePart(text, *this, classPrefix);
        }
        break;
    case SlotDatatype:
        text = ListTypeText(*this);
        AppendNamePart(text, *this, classPrefix);
        break;
    case SlotComment:
    case SlotPreprocessor:
    case SlotUserEntry:
        AppendExcerpt(text, *this);
        break;
    case SlotInclude:
        AppendIncludeText(text, *this);
        break;
    case SlotNestedClass:
        AppendNestedClassText(text, *this);
        break;
    default:
        text = ListTypeText(*this);
        AppendNamePart(text, *this, classPrefix);
        AppendCardinality(text, *this, true);
        break;
    }
    return text;
}

// Builds on the access and static prefix, so the cases append to text and must not assign to it as
// GetListTextByName does.
StringI Slot::GetListTextDeclaration(bool classPrefix) const {
    StringI text = DeclarationStart(*this);
    switch (kind_) {
    case SlotReference:
    case SlotMemberClass:
        if (isConst_) text += "const ";
        text += LoadResText(kind_ == SlotReference ? TextReference : TextMemberClass);
        text += GetValueClassText();
        if (cppReference_) text += "&";
        AppendNamePart(text, *this, classPrefix);
        AppendCardinality(text, *this, false);
        break;
    case SlotMethod:
        AppendMethodFlags(text, *this);
        if (IsConstructor()) {
            AppendQualifier(text, *this, classPrefix);
            text += LoadResText(TextConstructor);
            AppendParameters(text, *this);
        } else if (IsDestructor()) {
            AppendQualifier(text, *this, classPrefix);
            text += LoadResText(TextDestructor);
        } else {
            text += LoadResText(TextMethod);
            AppendNamePart(text, *this, classPrefix);
            AppendParameters(text, *this);
            if (isConst_) text += " const";
            // The return type goes behind an arrow at the end. Constructors and destructors take
            // the branches above and show none.
            text += " => ";
            text += returnType_;
        }
        break;
    case SlotDatatype:
        text += ListTypeText(*this);
        AppendNamePart(text, *this, classPrefix);
        break;
    case SlotComment:
    case SlotPreprocessor:
    case SlotUserEntry:
        AppendExcerpt(text, *this);
        break;
    case SlotInclude:
        AppendIncludeText(text, *this);
        break;
    case SlotNestedClass:
        AppendNestedClassText(text, *this);
        break;
    default:
        if (isConst_) text += "const ";
        text += ListTypeText(*this);
        AppendNamePart(text, *this, classPrefix);
        AppendCardinality(text, *this, false);
        break;
    }
    return text;
}

StringI Slot::GetListTextCpp(bool classPrefix) const {
    StringI text = DeclarationStart(*this);
    // Switches on GetKind() where the two texts above use kind_. The method case still reads
    // kind_, because a slot with kind_ SlotOfSlotType may be reported as a method; the name of its
    // slot type then leads the signature.
    switch (GetKind()) {
    case SlotReference:
        if (isConst_) text += "const ";
        text += GetValueClassText();
        text += "*";
        if (cppReference_) text += "&";
        text += " ";
        AppendNamePart(text, *this, classPrefix);
        AppendCardinality(text, *this, false);
        break;
    case SlotMethod:
        AppendMethodFlags(text, *this);
        if (kind_ == SlotOfSlotType && slotType_) text += slotType_->GetName();
        // A constructor has no return type in C++, so the word is left out for it. The slot's own
        // name follows here, not a label.
        if (!IsConstructor()) text.AppendWord(returnType_.GetStr());
        AppendNamePart(text, *this, classPrefix);
        AppendParameters(text, *this);
        if (isConst_) text += " const";
        break;
    case SlotDatatype:
        text += GetCppTypeText();
        AppendNamePart(text, *this, classPrefix);
        break;
    case SlotComment:
    case SlotPreprocessor:
    case SlotUserEntry:
        AppendExcerpt(text, *this);
        break;
    case SlotInclude:
        AppendIncludeText(text, *this);
        break;
    case SlotNestedClass:
        AppendNestedClassText(text, *this);
        break;
    default:
        if (isConst_) text += "const ";
        text += GetCppTypeText();
        AppendNamePart(text, *this, classPrefix);
        AppendCardinality(text, *this, false);
        break;
    }
    return text;
}

StringI Slot::GetDisplayText(const SlotListOptions& options) const {
    // A list that is not limited to own slots may hold slots of several classes, so each line
    // names its owner.
    const bool classPrefix = !options.IsOwnSlotsOnly();
    switch (options.GetDisplayMode()) {
    case DisplayAnalysis:
        return GetListTextByName(classPrefix);
    case DisplayDesign:
        return GetListTextDeclaration(classPrefix);
    case DisplayCpp:
        return GetListTextCpp(classPrefix);
    default:
        return StringI();
    }
}
