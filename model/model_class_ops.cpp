// Class operations beyond the data: replace, template and forward texts, the
// information text and box size, the property copy, the dialogs and the class
// window, the list callbacks and the class transfer record.
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "cpptext/cpp_scanner.h"
#include "cpptext/text_utils.h"
#include "foundation/transfer_archive.h"
#include "model/class_types.h"
#include "model/class_walk.h"
#include "model/edit_dialogs.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include <string>

#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "model/slot_editing.h"
#include "model/slot_list_options.h"
#include "model/slot_transfer.h"
#include "services/text_loader.h"

namespace {

// Any value other than 1 and 2, 0 included, reads as private. The trailing space lets
// AppendInheritanceText put the class name straight after the word.
const char* AccessWord(int32_t access) {
    if (access == 1) return "public ";
    if (access == 2) return "protected ";
    return "private ";
}

}  // namespace

// ---------------------------------------------------------------------------
// Replace

void ModelClass::ReplaceText(const char* find, const char* replacement, bool wholeWords, bool option) {
    // An empty search text ends the call before a slot, instance or text is touched.
    if (!find || !*find) return;
    // A null replacement deletes what is found.
    if (!replacement) replacement = "";
    const ReplaceRequest request{find, replacement, wholeWords, option};
    for (Slot* slot : slots_.Items<Slot>()) ReplaceTextInSlot(slot, request);
    // A renamed instance takes its place in the list at once: the walk goes
    // over the instances as they were.
    for (const ElementRef<Instance>& instance : InstanceRefs())
        if (instance) ReplaceTextInInstance(instance.Get(), request);
    // The replacement works on a copy because a new name has to go through SetName, which also
    // renames the enclosing slot and recomputes the qualified names of nested classes. Writing
    // into name_ directly would leave those stale.
    StringI name(name_);
    if (ReplaceInString(name, find, replacement, wholeWords)) {
        SetName(name);
        UpdateQualifiedName();
        Changed(true);
    }
    // These texts need no renaming, so they are changed in place. Each one that changes stamps the
    // class once, without the window rebuild that a new name asks for.
    StringI* texts[] = {&comment_, &implementationComment_, &sqlTableConstraints_};
    for (StringI* text : texts)
        if (ReplaceInString(*text, find, replacement, wholeWords)) Changed(false);
}

// ---------------------------------------------------------------------------
// Texts

StringI ModelClass::GetTemplateArgumentList() const { return TemplateArgumentListOf(templateParameters_.GetStr()); }

// One pass over the tokens keeps the last word seen outside brackets and defaults, and writes it
// out at each top-level comma. For 'class T, int N = 3', T overwrites 'class' and is written at
// the comma, N overwrites 'int', and '=' shuts out the 3, which gives "T, N".
StringI ModelClass::TemplateArgumentListOf(const char* templateParameters) {
    // Only the parameters' own names count: not the words of a default
    // ('bool B = true'), nor commas inside brackets; a pack keeps its '...'.
    // A parameter declared without a name gets the one definitions give it.
    // A parenthesized declarator ('void (C::* f) () const', 'int (&a)[3]')
    // names the parameter inside its first parentheses, after '*' or '&'.
    StringI result;
    // The first is the name the parameter would get if it ended now. The second is a word found
    // after '*' or '&' inside parentheses, which counts only once a further bracket proves it to
    // be a declarator.
    StringI remembered, inner;
    const StringI named(NameTemplateParameters(templateParameters ? templateParameters : "").c_str());
    CppScanner scanner(named);
    StringI token, previous;
    // depth counts open brackets of all four kinds together. groups counts the top-level
    // parentheses of the current parameter, and inGroup tells whether the latest top-level bracket
    // was a parenthesis.
    int depth = 0, groups = 0;
    bool inDefault = false, pack = false, declarator = false, inGroup = false;
    // Ends one parameter and clears its state for the next. A pack without a name writes nothing,
    // since dots alone would be no argument.
    auto flush = [&] {
        result += remembered;
        if (pack && !remembered.IsEmpty()) result += "...";
        remembered = inner = "";
        inDefault = pack = declarator = inGroup = false;
        groups = 0;
    };
    // The step also runs on continue, so previous follows every token that is not skipped as a
    // blank or comment.
    for (;; previous = token) {
        TokenClass tokenClass = scanner.ScanToken(token);
        if (tokenClass == TokEnd) break;
        if (tokenClass == TokSpace || tokenClass == TokComment) {
            // Putting the old token back makes the loop step leave previous as it was. In '* f'
            // the word f therefore still sees '*' before it, not the blank.
            token = previous;
            continue;
        }
        // In 'int (&a)[3]' this takes a: the first parenthesis is open, depth is 1 and '&' came
        // just before. The word is only a candidate until the bracket after the closing
        // parenthesis confirms it.
        if (depth == 1 && inGroup && groups == 1 && !inDefault && tokenClass == TokWord &&
            (previous == "*" || previous == "&")) {
            inner = token;
            continue;
        }
        if (tokenClass == TokLParen || tokenClass == TokLBracket || tokenClass == TokLBrace ||
            (tokenClass == TokOperator && token == "<")) {
            if (depth == 0 && !inDefault) {
                // The parameters or bound right after those parentheses
                // make them a declarator (not a macro's call).
                if (!inner.IsEmpty() && groups == 1 && previous == ")" &&
                    (tokenClass == TokLParen || tokenClass == TokLBracket)) {
                    // For 'int (&a)[3]' the '[' arrives here and a replaces the remembered 'int'.
                    // From then on declarator keeps later words, such as a closing 'const', from
                    // taking the name's place.
                    remembered = inner;
                    declarator = true;
                }
                inGroup = tokenClass == TokLParen;
                groups += inGroup;
            }
            ++depth;
        } else if (tokenClass == TokRParen || tokenClass == TokRBracket || tokenClass == TokRBrace ||
                   (tokenClass == TokOperator && token == ">")) {
            // A closing bracket without an opening one leaves depth at 0, so the commas after it
            // still separate parameters.
            if (depth > 0) --depth;
        } else if (tokenClass == TokOperator && token == ">>") {
            // The scanner can deliver two closing angle brackets as one token. In 'A<B<int>> V'
            // depth falls from 2 to 0 at once, and V is then seen as a top-level word; from 3 it
            // falls to 1.
            depth = depth > 2 ? depth - 2 : 0;
        } else if (depth == 0 && tokenClass == TokOperator && token == ",") {
            // Only commas at depth 0 get here, also those that end a default. The one in 'A<int,
            // 3>' is met at depth 1 and skipped by the next branch.
            flush();
            result += ", ";
        } else if (depth > 0 || inDefault) {
            continue;
        } else if (tokenClass == TokWord) {
            // Dots are word characters to the scanner: 'class...' marks a pack.
            std::string word = token.GetStr();
            // 'class...' before the name, 'char...Cs' with it.
            if (const size_t dots = word.rfind("..."); dots != std::string::npos) {
                pack = true;
                // Erasing up to the last dot leaves nothing of 'class...', so the name is still
                // awaited, and leaves 'Cs' of 'char...Cs'.
                word.erase(0, dots + 3);
            }
            if (!word.empty() && !declarator) remembered = word.c_str();
        } else if (tokenClass == TokOperator && token == "=") {
            // Holds until flush, so all of the default up to the next top-level comma is passed
            // over.
            inDefault = true;
        } else if (tokenClass == TokOperator && token == ".") {
            pack = true;
        }
    }
    // The last parameter has no comma after it to write it out.
    flush();
    return result;
}

// Builds the text in the order template header, persistence word, type name, modifier, name. A
// template Box with the parameters 'class T' and a type named 'class' gives the header line with
// '< class T >' and then 'class Box;', each ended by CR LF.
StringI MakeForwardDeclaration(const ModelClass& cls, bool withPersistence) {
    StringI text;
    const StringI name = cls.GetName();
    const ClassTypeRecord* type = cls.GetClassType();
    // C++ cannot declare a nested class ahead outside its enclosing class, nor introduce a new
    // name written with '::'. Callers must expect an empty text for these and for index types.
    if (cls.IsNested() || (type && type->GetKind() == ClassTypeIndex) || std::strstr(name.GetStr(), "::"))
        return text;
    if (cls.IsTemplate()) {
        text += GetKeywordMacroTable().GetText(KeywordTemplate);
        text += " < ";
        text += cls.GetTemplateParameters();
        text += " >\r\n";
    }
    ObjectBase* base = cls.GetObjectBase();
    // The persistence words are no standard C++, so they appear only when the caller asks for them
    // and the object base has POET support. Values other than 1 and 2 add nothing.
    if (withPersistence && base && base->HasPoetSupport()) {
        if (cls.GetPersistence() == 1) text += "persistent ";
        else if (cls.GetPersistence() == 2) text += "_persistent ";
    }
    if (type) text += type->GetName();
    text += " ";
    if (!cls.GetModifier().IsEmpty()) {
        text += cls.GetModifier();
        text += " ";
    }
    text += name;
    text += ";\r\n";
    return text;
}

void ModelClass::GetForwardDeclaration(StringI& text, bool withPersistence) const {
    // The caller's text is replaced, not appended to.
    text = MakeForwardDeclaration(*this, withPersistence);
}

StringI ModelClass::GetForwardDeclaration(bool withPersistence) const {
    return MakeForwardDeclaration(*this, withPersistence);
}

bool ModelClass::UsesContainerClass() {
    for (Slot* slot : slots_.Items<Slot>())
        if (slot->HasContainerCardinality()) return true;
    return false;
}

bool ModelClass::HasInitializedDataSlots() {
    for (Slot* slot : slots_.Items<Slot>()) {
        // By kind only methods are left out; a slot of another kind counts when it is not static
        // and has an initial value.
        if (slot->GetKind() != SlotMethod && !slot->IsStatic() && !slot->GetInitialValue().IsEmpty()) return true;
    }
    return false;
}

StringI ModelClass::GetInfoText() {
    StringI text = LoadResText(1147);
    text += " ";
    text += GetName();
    text += "\r\n";
    text += LoadResText(1039);
    text += ": \r\n\t";
    // Starts at the number of links, and AppendInheritanceText counts it down to know where a
    // comma belongs.
    int32_t remaining = superclassLinks_.Count();
    for (InheritanceLink* link : superclassLinks_.Items<InheritanceLink>())
        AppendInheritanceText(link, text, remaining);
    text += "\r\n\r\n";
    text += LoadResText(1041);
    text += ":\r\n";
    text += comment_;
    text += "\r\n\r\n";
    text += LoadResText(1157);
    text += ":\r\n";
    if (libraryClass_) {
        text += LoadResText(1155);
        text += "\r\n";
    }
    if (persistence_ == 1) {
        text += LoadResText(1156);
        text += "\r\n";
    } else if (persistence_ == 2) {
        // Persistence 2 shows the same resource text as 1 with an underscore in front, like the
        // two keywords of the forward declaration.
        text += "_";
        text += LoadResText(1156);
        text += "\r\n";
    }
    return text;
}

Size ModelClass::GetBoxSize(ClassBoxMeasure& device, bool forceSlots) {
    // The name is measured in bold and with its qualification, so a nested class needs a wider box
    // than its own name suggests.
    Size name = device.GetTextSize(qualifiedName_.AsString(), FontWeightBold);
    long width = name.Width() + 7;
    // The 7 units are added once, however many of the three properties hold; the abstract flag
    // adds its 5 separately.
    if (template_ || persistence_ != 0 || libraryClass_) width += 7;
    if (abstract_) width += 5;
    long height = name.Height() + 7;
    // Keeps the name part at least 27 high: a text height of 16 gives 23 and is raised to 27,
    // while 21 gives 28 and stays.
    if (height < 28) height = 27;
    if (!forceSlots && !showSlots_) return Size(width, height);
    // The slots that pass the object base's slot list options, unsorted, in
    // its display mode.
    const SlotListOptions options = objectBase_ ? objectBase_->GetSlotListOptions() : SlotListOptions();
    IndexedRefList listed;
    // Sorting is left out because neither the widest text nor the number of slots depends on the
    // order.
    CollectSlots(listed, options, false);
    long widest = 0;
    long line = 0;
    for (Slot* slot : listed.Items<Slot>()) {
        Size size = device.GetTextSize(slot->GetDisplayText(options).AsString(), FontWeightNormal);
        if (size.Width() > widest) widest = size.Width();
        // The height of the last text measured stands for every row, as all are measured in the
        // same weight.
        line = size.Height();
    }
    const long count = listed.Count();
    if (count > 0 && widest + 25 > width) width = widest + 25;
    // With a name part of 27 and three slots of text height 13 the box is 27 + 3 * 20 + 4 = 91
    // high. An open box without slots is just 4 higher than a closed one.
    return Size(width, height + count * (line + 7) + 4);
}

// ---------------------------------------------------------------------------
// Property copy

void ModelClass::CopyProperties(const ModelClass& other) {
    comment_ = other.comment_;
    implementationComment_ = other.implementationComment_;
    persistence_ = other.persistence_;
    libraryClass_ = other.libraryClass_;
    // Assigns only the stamp part of the class; assignment of a whole ModelClass is deleted.
    static_cast<ElementStamp&>(*this) = static_cast<const ElementStamp&>(other);
    template_ = other.template_;
    templateParameters_ = other.templateParameters_;
    modifier_ = other.modifier_;
    sqlTableConstraints_ = other.sqlTableConstraints_;
    // The other class's type record belongs to its own object base, so the pointer must not be
    // taken over. The record of the same name here is used, else this object base's default type.
    ClassTypeRecord* type = nullptr;
    if (objectBase_ && other.classType_) type = objectBase_->FindClassType(other.classType_->GetName().GetStr());
    classType_ = type ? type : (objectBase_ ? objectBase_->GetDefaultClassType() : nullptr);
    auto sameNamed = [this](const Module* module) -> Module* {
        return module && objectBase_ ? objectBase_->FindModule(module->GetName().GetStr()) : nullptr;
    };
    // The header module goes first because SetSourceModule ignores a class's own header module
    // unless the class is a template. For the same reason template_ has to be copied before this
    // point.
    SetHeaderModule(sameNamed(other.declarationElement_.GetModule()));
    SetSourceModule(sameNamed(other.sourceModule_));
}

// ---------------------------------------------------------------------------
// Dialogs and the class window

bool ModelClass::ShowEditDialog(Window* parent) {
    // A class has at most one edit dialog: while the pointer is set, a further call brings up the
    // existing one. EditDialogClosed must clear it when the dialog goes, or the next call would
    // use a dead window.
    if (!editDialog_) {
        auto& make = GetModelDialogMakers().editClass;
        if (make) editDialog_ = make(parent, this);
    }
    ShowAndFocus(editDialog_);
    return true;
}

bool ModelClass::ShowInfoDialog(Window* parent) {
    // Follows the same rule as the edit dialog, with InfoDialogClosed clearing the pointer.
    if (!infoDialog_) {
        auto& make = GetModelDialogMakers().editClassInfo;
        if (make) infoDialog_ = make(parent, this);
    }
    ShowAndFocus(infoDialog_);
    return true;
}

void ModelClass::EditSqlOptions(Window* parent) {
    auto& run = GetModelDialogMakers().runSqlClassOptions;
    if (run) run(parent, this);
}

bool ModelClass::ShowClassWindow(Window* /*parent*/) {
    ModelDialogMakers& makers = GetModelDialogMakers();
    if (classWindow_) {
        classWindow_->ToTop();
        if (makers.restoreWindow) makers.restoreWindow(classWindow_);
        classWindow_->GrabFocus();
        return true;
    }
    if (makers.classWindow) {
        ObjectBaseWindow* window = makers.classWindow(this);
        // The maker may already have entered a window through SetClassWindow while it ran; that
        // entry is kept.
        if (window && !classWindow_) classWindow_ = window;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Hierarchy in the diagrams

void ModelClass::MoveSubclassBefore(ModelClass* subclass, ModelClass* other) {
    InheritanceLink* link = FindSubclassLink(subclass);
    InheritanceLink* target = FindSubclassLink(other);
    // Both classes must be direct subclasses of this one. Moving a class before itself is refused
    // here, because its link would be out of the list when it is sought as the target.
    if (!link || !target || link == target) return;
    subclassLinks_.Seek(link);
    subclassLinks_.RemoveCurrent();
    // Removing the link moved the list's position, so the target is sought anew before the
    // insertion. With A, B, C, moving C before A gives C, A, B.
    subclassLinks_.Seek(target);
    subclassLinks_.Insert(link);
}

void ModelClass::MoveSubclassAfter(ModelClass* subclass, ModelClass* other) {
    InheritanceLink* link = FindSubclassLink(subclass);
    InheritanceLink* target = FindSubclassLink(other);
    if (!link || !target || link == target) return;
    subclassLinks_.Seek(link);
    subclassLinks_.RemoveCurrent();
    subclassLinks_.Seek(target);
    // Insert places the link before the current one, so the position first steps past the target.
    // When the target is last there is nothing to step to and the link is appended: A moved after
    // C in A, B, C gives B, C, A.
    if (subclassLinks_.Next()) subclassLinks_.Insert(link);
    else subclassLinks_.Append(link);
}

bool ModelClass::IsRootInView(View* view) {
    if (!view) return superclassLinks_.Count() == 0;
    auto& contains = GetModelHooks().viewContainsClass;
    // Without the hook no class counts as being in a view, so none is a root there.
    if (!contains || !contains(view, this)) return false;
    for (InheritanceLink* link : superclassLinks_.Items<InheritanceLink>()) {
        ModelClass* super = link->GetClass();
        // Only direct superclasses are asked. If C derives from B and B from A, and the view shows
        // A and C but not B, C is a root.
        if (super && contains(view, super)) return false;
    }
    return true;
}

// The two display flags are kept in the object base's file: a change is one
// of the object base.
void SetShowSlots(ModelClass* cls, bool show) {
    // Setting the flag to the value it has must not mark the object base modified.
    if (!cls || cls->IsShowSlots() == show) return;
    cls->SetShowSlotsFlag(show);
    if (ObjectBase* base = cls->GetObjectBase()) base->NoteChange();
}

void SetShowSubclasses(ModelClass* cls, bool show, bool recursive) {
    if (!cls) return;
    // A class on which this walk already stands is not entered again, so a damaged hierarchy A, B,
    // A ends at the second A instead of recursing without end.
    ClassWalk walk(cls, ModelClass::WalkShowSubclasses);
    if (!walk.Entered()) return;
    // The stored flag means hidden, the opposite of show, so equal values are the case that needs
    // a change.
    if (cls->IsHideSubclasses() == show) {
        cls->SetHideSubclasses(!show);
        if (ObjectBase* base = cls->GetObjectBase()) base->NoteChange();
    }
    // The descent does not depend on whether this class's own flag changed, since classes further
    // down may still differ.
    if (!recursive) return;
    for (InheritanceLink* link : cls->GetSubclassLinks().Items<InheritanceLink>())
        SetShowSubclasses(link->GetClass(), show, true);
}

// ---------------------------------------------------------------------------
// List callbacks

int32_t ModelClass::CompareName(const ModelClass* other) const {
    return other ? CompareAsciiNoCase(qualifiedName_.GetStr(), other->qualifiedName_.GetStr()) : 1;
}

int32_t CompareClassesByName(const ModelClass* a, const ModelClass* b) {
    // A missing class sorts before an existing one and two missing ones are equal, which keeps the
    // order consistent whichever side is null.
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return a->CompareName(b);
}

int32_t CompareClassesByQualifiedName(const ModelClass* a, const ModelClass* b) { return CompareClassesByName(a, b); }

void AppendInheritanceText(InheritanceLink* link, StringI& text, int32_t& remaining) {
    if (!link || !link->GetClass()) return;
    if (link->IsVirtual()) text += "virtual ";
    text += AccessWord(link->GetAccess());
    text += link->GetClass()->GetQualifiedName();
    // With two links the count falls to 1 after the first, which writes the comma, and to 0 after
    // the second, which does not.
    --remaining;
    if (remaining > 0) text += ", ";
}

bool SuperclassIsPersistent(InheritanceLink* link) {
    return link && link->GetClass() && link->GetClass()->IsPersistent();
}

bool LinkLeadsToClass(InheritanceLink* link, const ModelClass* cls) { return link && link->GetClass() == cls; }

bool InstanceSortsBefore(Instance* listed, Instance* instance) {
    if (!listed || !instance) return false;
    // The comparison is case-sensitive and strict: an equal name gives false, so a new instance
    // goes behind those of the same name.
    return std::strncmp(instance->GetName().GetStr(), listed->GetName().GetStr(), InstanceNameCompareLength) < 0;
}

Instance* InstanceHasName(Instance* instance, const char* name) {
    if (!instance || !name) return nullptr;
    const std::string_view own(instance->GetName().GetStr());
    const std::string_view wanted(name);
    // Both names are cut to the same length first, so two names that differ only after character
    // 199 count as the same.
    return own.substr(0, InstanceNameCompareLength) == wanted.substr(0, InstanceNameCompareLength) ? instance
                                                                                                  : nullptr;
}

// ---------------------------------------------------------------------------
// The class transfer record

namespace {

// ReadTransfer decides by this number alone whether it can read a record, so a change in the order
// or kind of the fields needs a new one.
constexpr int32_t ClassTransferVersion = 1;


}  // namespace

// The fields carry no tags, so ReadTransfer must take them in exactly this order. Modules and the
// class type go out as names, because pointers mean nothing in another object base.
void ModelClass::WriteTransfer(TransferArchive& archive, SlotTransferTables* tables) const {
    archive.WriteLong(ClassTransferVersion);
    archive.WriteStringI(ModuleNameOf(declarationElement_.GetModule()));
    archive.WriteStringI(ModuleNameOf(sourceModule_));
    archive.WriteStringI(comment_);
    archive.WriteStringI(implementationComment_);
    archive.WriteLong(persistence_);
    archive.WriteByte(libraryClass_ ? 1 : 0);
    ElementStamp::WriteToArchive(archive);
    // The count goes ahead of the records because the reader has no other sign of where the slots
    // end and the instances begin.
    archive.WriteLong(slots_.Count());
    for (Slot* slot : slots_.Items<Slot>())
        slot->WriteTransfer(archive, tables);
    archive.WriteLong(instances_.Count());
    for (Instance* instance : instances_.Items<Instance>())
        instance->WriteTransfer(archive);
    archive.WriteByte(template_ ? 1 : 0);
    archive.WriteStringI(templateParameters_);
    archive.WriteStringI(classType_ ? classType_->GetName() : StringI());
    archive.WriteStringI(modifier_);
    archive.WriteStringI(sqlTableConstraints_);
}

void ModelClass::ReadTransfer(TransferArchive& archive, SlotTransferTables* tables) {
    // The version is only peeked at, so a record of another version leaves both the class and the
    // archive's position as they were.
    if (archive.PeekLong() != ClassTransferVersion) return;
    archive.GetLong();
    StringI unused;
    // The two module names are read just to get past them; the class's modules are not set here.
    archive.ReadStringI(unused);
    archive.ReadStringI(unused);
    archive.ReadStringI(comment_);
    archive.ReadStringI(implementationComment_);
    persistence_ = static_cast<uint16_t>(archive.GetLong());
    uint8_t flag = 0;
    archive.ReadByte(flag);
    libraryClass_ = flag != 0;
    ElementStamp::ReadFromArchive(archive);
    while (slots_.First()) delete slots_.RemoveCurrent();
    // Each slot record holds at least its version word, each instance record
    // its version and three string lengths.
    int32_t count = archive.GetLong();
    // A damaged count is caught before the loop: 1000 slots need at least 4000 bytes. The negative
    // test must come first, as the cast would turn a negative count into a huge one.
    if (count < 0 || !archive.CanHold(static_cast<uint64_t>(count), 4)) archive.SetError();
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        // Peeking leaves the version word in place for the slot's own ReadTransfer.
        if (archive.PeekLong() != Slot::TransferVersion) {
            archive.SetError();
            break;
        }
        Slot* slot = new Slot(this);
        slot->ReadTransfer(archive, tables);
    }
    // After an error nothing more is taken from the archive, and a count of 0 skips the instances.
    count = archive.IsOk() ? archive.GetLong() : 0;
    // The 16 bytes are 4 for the version and 3 * 4 for the string lengths.
    if (count < 0 || !archive.CanHold(static_cast<uint64_t>(count), 16)) archive.SetError();
    for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
        if (archive.PeekLong() != Instance::TransferVersion) {
            archive.SetError();
            break;
        }
        auto* instance = new Instance(StringI());
        instance->SetClass(this);
        // Reading comes before AddInstance because the list is sorted by name and the instance is
        // created without one.
        instance->ReadTransfer(archive);
        // The name may have been made unique: the list stays sorted.
        AddInstance(instance);
    }
    // After an error the template data, type, modifier and constraints keep their former values,
    // while the fields read earlier have already been replaced.
    if (archive.IsOk()) {
        archive.ReadByte(flag);
        template_ = flag != 0;
        archive.ReadStringI(templateParameters_);
        StringI typeName;
        archive.ReadStringI(typeName);
        if (objectBase_) {
            ClassTypeRecord* type = objectBase_->FindClassType(typeName.GetStr());
            classType_ = type ? type : objectBase_->GetDefaultClassType();
        }
        archive.ReadStringI(modifier_);
        archive.ReadStringI(sqlTableConstraints_);
    }
    UpdateQualifiedName();
}
