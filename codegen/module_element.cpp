/*
 * Holds the building blocks of a module's text: each kind of element appends its own piece of C++
 * source to an output string, and can be listed, searched, copied, compared and stored. An element
 * stands in up to two lists, that of its module and the registry of the object base, and Move is
 * where it changes from one module to another. An element made without a module stays outside both
 * until it first enters one, which is how copies begin. Destructors of the derived kinds close the
 * edit dialog first, and the base destructor then takes the element out of both lists. The free
 * functions at the end write text shared with other generators.
 */
#include "codegen/module_element.h"

#include <cstring>
#include <new>

#include "codegen/comment_format.h"
#include "codegen/module.h"
#include "codegen/module_dialogs.h"
#include "codegen/template_variables.h"
#include "foundation/file_primitives.h"
#include "gui/services/text_loader.h"
#include "model/class_types.h"
#include "model/find_session.h"
#include "model/object_base.h"
#include "model/object_base_window.h"

namespace {

// A list of elements or modules that owns none of them.
struct Refs {
    IndexedList list;
    // Emptied before the list's own destructor runs, which then meets no entries.
    ~Refs() { list.Clear(); }
};

// The level is limited at both ends; a negative one would otherwise become a huge count in the
// cast.
std::string Tabs(int level) {
    if (level < 0) level = 0;
    if (level > MaxIndentTabs) level = MaxIndentTabs;
    return std::string(static_cast<size_t>(level), '\t');
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without blanks, tabs, CR and LF at both ends.
std::string Trimmed(const char* text) {
    // A null pointer counts as empty text.
    std::string_view v(text ? text : "");
    while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
    return std::string(v);
}

// A line of a user entry that reads as the end marker would end the entry on
// the next import; it keeps its meaning with one more blank.
std::string GuardEndMarkers(const std::string& text) {
    static const char marker[] = "// @@End";
    std::string out;
    size_t pos = 0;
    // Equality is allowed so that a text ending in a line feed gets one more round with an empty
    // last line, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        size_t first = line.find_first_not_of(" \t");
        // Only the beginning is compared, so a line that goes on after the marker is changed too.
        if (first != std::string::npos && line.compare(first, sizeof(marker) - 1, marker) == 0) {
            // The blank goes in right behind the slashes: "  // @@End" becomes "  //  @@End",
            // which no longer matches the marker.
            out.append(line, 0, first + 2);
            out += ' ';
            out.append(line, first + 2, std::string::npos);
        } else {
            out += line;
        }
        if (end == std::string::npos) break;
        out += '\n';
        pos = end + 1;
    }
    return out;
}

// Null for a command without a marker name; GetListText then shows its number.
const char* MetaCommandListText(int32_t command) {
    switch (command) {
        case MetaModuleComment: return "@@Comment";
        case MetaIncludes: return "@@Includes";
        case MetaDatatypeInclude: return "@@DatatypeInclude";
        case MetaForwards: return "@@Forwards";
        case MetaPoetForwards: return "@@POETForwards";
        default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Base

ModuleElement::ModuleElement(Module* module) : module_(module) {
    // Without a module the element is in no list and knows no object base; Move makes up for this
    // later.
    if (!module) return;
    objectBase_ = module->GetObjectBase();
    module->GetElements().Append(this);
    // The module is only marked here. The derived part of the element does not exist yet, so
    // virtual calls on it would not reach their overrides.
    module->MarkChanged(false);
    JoinRegistry();
}

// The order matters: the notification passes module_, which SetModule clears afterwards. While the
// object base itself is being destroyed, nobody is notified.
ModuleElement::~ModuleElement() {
    if (objectBase_) {
        IndexedList& registry = objectBase_->GetModuleElementList();
        if (registry.Seek(this)) registry.RemoveCurrent();
        if (!objectBase_->IsBeingDestroyed()) objectBase_->NotifyElementChanged(module_, this, true);
    }
    SetModule(nullptr);
}

void ModuleElement::JoinRegistry() {
    if (!objectBase_) return;
    IndexedList& registry = objectBase_->GetModuleElementList();
    // Both the constructor and Move come here; the search keeps the element from being entered
    // twice.
    if (!registry.Seek(this)) registry.Append(this);
}

void ModuleElement::SetModule(Module* module) { Move(module, 0); }

// Positions below 1 are raised to 1, because Move takes 0 as "append".
void ModuleElement::InsertIntoModule(Module* module, int32_t position) { Move(module, position < 1 ? 1 : position); }

// position 0 appends; otherwise the element goes in front of the element at
// that 1-based position (appended past the end).
void ModuleElement::Move(Module* module, int32_t position) {
    // Appending to the module it is already in changes nothing, nor does detaching twice. The same
    // module with a position goes on, since that is a change of order.
    if (module == module_ && (position == 0 || !module)) return;
    bool destroying = objectBase_ && objectBase_->IsBeingDestroyed();
    Module* old = module_;
    Object* before = nullptr;
    if (module && position > 0) {
        IndexedList& target = module->GetElements();
        // The neighbour is remembered, not the number, because taking the element out shifts the
        // positions behind it. Moving A to position 3 in A B C D notes C; after the removal A is
        // inserted before C, giving B A C D.
        if (position <= target.GetCount()) before = target.GetObject(position);
        if (before == this) return;
    }
    if (old) {
        IndexedList& list = old->GetElements();
        if (list.Seek(this)) list.RemoveCurrent();
        // Reported while module_ still names the old module, and only when the element really
        // leaves it.
        if (!destroying && module != old) old->ElementChanged(this, true);
    }
    module_ = module;
    if (!module) return;
    IndexedList& list = module->GetElements();
    // Seek makes the neighbour the current entry, which is where Insert works.
    if (before && list.Seek(before)) list.Insert(this);
    else list.Append(this);
    if (destroying) return;
    module->ElementChanged(this, false);
    // The first module an element enters decides its object base; later moves leave it as it is.
    if (!objectBase_) {
        objectBase_ = module->GetObjectBase();
        JoinRegistry();
    }
}

void ModuleElement::MoveToEnd(Module* module) {
    // SetModule does nothing for the module the element is already in, so the step to the end is
    // done here.
    if (module && module == module_) {
        IndexedList& list = module->GetElements();
        if (list.Seek(this)) list.RemoveCurrent();
        list.Append(this);
        return;
    }
    SetModule(module);
}

void ModuleElement::MarkChanged() {
    if (module_) module_->ElementChanged(this, false);
}

bool ModuleElement::IsEqual(const ModuleElement* other) const {
    if (!other) return false;
    if (other == this) return true;
    // The kinds are compared first because the overrides of HasEqualContents cast other to their
    // own class without a check.
    return other->GetKind() == GetKind() && HasEqualContents(*other);
}

// A kind that does not override this is equal only to itself.
bool ModuleElement::HasEqualContents(const ModuleElement& /*other*/) const { return false; }

void ModuleElement::CollectIncludeModules(IndexedList& /*modules*/) {}

// Null means that this kind cannot be copied.
ModuleElement* ModuleElement::Clone() const { return nullptr; }

std::string ModuleElement::GetGeneratedText() {
    std::string text;
    Generate(text);
    return text;
}

// The dialog is made once and kept; later calls bring the same one to the front. Without an
// installed factory nothing happens.
void ModuleElement::ShowPlainEditDialog(Window* parent) {
    if (!editDialog_) {
        if (ModuleDialogFactory* factory = GetModuleDialogFactory())
            editDialog_ = factory->CreateElementEditDialog(parent, this);
    }
    if (!editDialog_) return;
    editDialog_->Show();
    editDialog_->ToTop();
    editDialog_->GrabFocus();
}

void ModuleElement::DeleteEditDialog() {
    ObjectBaseWindow* dialog = editDialog_;
    // Cleared before the delete, so that code running in the dialog's destructor finds no dialog
    // here.
    editDialog_ = nullptr;
    delete dialog;
}

String ModuleElement::SearchLabel(const char* label) const {
    StringI text = LoadResText(2060);
    if (module_) text += module_->GetName();
    text += ": ";
    text += label;
    return text.AsString();
}

// An element outside a module may not be modified by a search.
bool ModuleElement::MayModifyModule() const { return module_ && module_->MayModify(); }

// Returns true as long as the session has not been stopped. When a search without replacing stops
// here, the dialog of this element is opened to show the place.
bool ModuleElement::EndFindVisit(FindSession& found) {
    if (!found.IsStopped()) return true;
    if (found.IsFindOnly()) ShowEditDialog(found.GetParent());
    return false;
}

// Makes one line for a list: control characters and those above 127 become blanks, and " ..." is
// added when anything is left, be it only a line end. "int a;\r\nint b;" gives "int a; ...".
StringI FirstLineOfText(const char* text) {
    static constexpr size_t MaxShown = 400;
    std::string line;
    const char* p = text ? text : "";
    size_t n = 0;
    for (; p[n] && p[n] != '\r' && p[n] != '\n' && n < MaxShown; ++n) {
        // Plain char may be signed; without the cast the characters above 127 would be negative.
        unsigned char c = static_cast<unsigned char>(p[n]);
        line += (c < 32 || c > 127) ? ' ' : static_cast<char>(c);
    }
    if (p[n]) line += " ...";
    return StringI(line.c_str());
}

// ---------------------------------------------------------------------------
// User entry

UserEntryElement::UserEntryElement(Module* module) : ModuleElement(module) {}

UserEntryElement::~UserEntryElement() { DeleteEditDialog(); }

bool UserEntryElement::Generate(std::string& output) {
    if (marked_) output += "// @@UserEntry\r\n";
    // Trimmed first, so that the one line end added below is the only one after the text, however
    // many the user typed.
    std::string text = Trimmed(text_.GetStr());
    // Without markers there is no end marker to confuse, so the text stays as typed.
    output += marked_ ? GuardEndMarkers(text) : text;
    output += "\r\n";
    if (marked_) output += "// @@End\r\n";
    return true;
}

void UserEntryElement::Delete() { delete this; }

StringI UserEntryElement::GetListText() const { return FirstLineOfText(text_.GetStr()); }

void UserEntryElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool UserEntryElement::FindText(FindSession& found) {
    // The search runs in any case; module_ is looked at only after it has reported a change.
    if (found.SearchText(text_, SearchLabel(LoadResText(2064).GetStr()), MayModifyModule()) && module_)
        module_->MarkChanged(false);
    return EndFindVisit(found);
}

ModuleElement* UserEntryElement::Clone() const {
    // The copy belongs to no module until the caller puts it into one, and is null when memory
    // runs out.
    auto* copy = new (std::nothrow) UserEntryElement(nullptr);
    if (copy) copy->text_ = text_;
    return copy;
}

// The order of the fields is the stored format; whatever reads the record has to follow it.
void UserEntryElement::WriteRecord(FILE* file) const {
    StoreStringI(file, text_);
    StoreBool(file, marked_);
}

bool UserEntryElement::HasEqualContents(const ModuleElement& other) const {
    return text_ == static_cast<const UserEntryElement&>(other).text_;
}

// ---------------------------------------------------------------------------
// Comment

CommentElement::CommentElement(Module* module) : ModuleElement(module) {}

CommentElement::~CommentElement() { DeleteEditDialog(); }

bool CommentElement::Generate(std::string& output) {
    // A block comment would end at a "*/" of its own text.
    if (lineComment_ || std::strstr(text_.GetStr(), "*/")) {
        FormatComment(output, text_.GetStr(), false, 0, false);
        return true;
    }
    output += "/* ";
    output += WrapCommentText(text_.GetStr(), true, CommentWidth).GetStr();
    output += " */\r\n";
    return true;
}

void CommentElement::Delete() { delete this; }

StringI CommentElement::GetListText() const {
    StringI text(lineComment_ ? "// " : "/* ");
    text += FirstLineOfText(text_.GetStr());
    return text;
}

void CommentElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool CommentElement::FindText(FindSession& found) {
    if (found.SearchText(text_, SearchLabel(LoadResText(2058).GetStr()), MayModifyModule()) && module_)
        module_->MarkChanged(false);
    return EndFindVisit(found);
}

ModuleElement* CommentElement::Clone() const {
    auto* copy = new (std::nothrow) CommentElement(nullptr);
    if (copy) {
        copy->text_ = text_;
        copy->lineComment_ = lineComment_;
    }
    return copy;
}

void CommentElement::WriteRecord(FILE* file) const {
    StoreStringI(file, text_);
    StoreBool(file, lineComment_);
}

bool CommentElement::HasEqualContents(const ModuleElement& other) const {
    return text_ == static_cast<const CommentElement&>(other).text_;
}

// ---------------------------------------------------------------------------
// Meta command

MetaCommandElement::MetaCommandElement(Module* module, int32_t command) : ModuleElement(module), command_(command) {}

MetaCommandElement::~MetaCommandElement() { DeleteEditDialog(); }

// An unknown command appends nothing and returns false.
bool MetaCommandElement::Generate(std::string& output) {
    switch (command_) {
        case MetaModuleComment: GenerateModuleComment(output); return true;
        case MetaIncludes: GenerateIncludes(output); return true;
        case MetaDatatypeInclude: GenerateDatatypeInclude(output); return true;
        case MetaForwards: GenerateForwards(output, false); return true;
        case MetaPoetForwards: GenerateForwards(output, true); return true;
        default: return false;
    }
}

void MetaCommandElement::GenerateModuleComment(std::string& output) {
    if (!module_) return;
    StringI heading("MODULE: ");
    heading += module_->GetName();
    FormatComment(output, heading.GetStr(), false, 0, false);
    StringI comment(module_->GetComment());
    // An empty comment becomes one blank before the variables are expanded and the text is
    // formatted.
    if (comment.IsEmpty()) comment = " ";
    if (objectBase_ && objectBase_->GetReplaceCommentVariables()) ExpandTemplateForModule(comment, module_);
    FormatComment(output, comment.GetStr(), true, 0, false);
    if (objectBase_) AppendImplementationClassComments(output, *objectBase_, module_);
    output += "\r\n";
}

// Writes an include for each module that the elements of this module ask for. The two marker lines
// are written even when there is nothing to put between them.
void MetaCommandElement::GenerateIncludes(std::string& output) {
    output += "// @@Includes\r\n";
    if (module_) {
        Refs needed;
        for (IndexedListIter it(module_->GetElements()); it.IsValid(); it.Next())
            static_cast<ModuleElement*>(it.Current())->CollectIncludeModules(needed.list);
        Module* globalTypes = objectBase_ && objectBase_->HasGlobalTypesModule() ? objectBase_->GetGlobalTypesModule()
                                                                                 : nullptr;
        bool smart = objectBase_ && objectBase_->GetSmartIncludes();
        for (IndexedListIter it(needed.list); it.IsValid(); it.Next()) {
            auto* included = static_cast<Module*>(it.Current());
            // The module does not include itself, and the global types module has its own command,
            // GenerateDatatypeInclude.
            if (included == module_ || included == globalTypes) continue;
            GenerateIncludeLines(output, included, module_, included->IsLibrary(), smart);
        }
    }
    output += "// @@End\r\n";
}

void MetaCommandElement::GenerateDatatypeInclude(std::string& output) {
    output += "// @@DatatypeInclude\r\n";
    if (objectBase_) {
        if (Module* globalTypes = objectBase_->GetGlobalTypesModule())
            GenerateIncludeLines(output, globalTypes, module_, globalTypes->IsLibrary(),
                                 objectBase_->GetSmartIncludes());
    }
    output += "// @@End\r\n";
}

void MetaCommandElement::GenerateForwards(std::string& output, bool poet) {
    output += poet ? "// @@POETForwards\r\n" : "// @@Forwards\r\n";
    if (objectBase_) AppendForwardDeclarations(output, *objectBase_, poet);
    output += "// @@End\r\n";
}

void MetaCommandElement::Delete() { delete this; }

StringI MetaCommandElement::GetListText() const {
    if (const char* text = MetaCommandListText(command_)) return StringI(text);
    StringI text("@@");
    text += String(static_cast<long>(command_));
    return text;
}

void MetaCommandElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

// A command holds no searchable text, so the session is left untouched.
bool MetaCommandElement::FindText(FindSession& /*found*/) { return true; }

ModuleElement* MetaCommandElement::Clone() const { return new (std::nothrow) MetaCommandElement(nullptr, command_); }

// Stored as a number, so the values of the commands must keep their meaning for existing files.
void MetaCommandElement::WriteRecord(FILE* file) const { StoreShort(file, static_cast<uint32_t>(command_)); }

bool MetaCommandElement::HasEqualContents(const ModuleElement& other) const {
    return command_ == static_cast<const MetaCommandElement&>(other).command_;
}

// ---------------------------------------------------------------------------
// Preprocessor statement

PreprocessorElement::PreprocessorElement(Module* module) : ModuleElement(module) {}

PreprocessorElement::~PreprocessorElement() { DeleteEditDialog(); }

bool PreprocessorElement::Generate(std::string& output) {
    // The "#" is not part of the stored statement: "define X 1" is written as "#define X 1", and a
    // search does not see the sign.
    output += "#";
    output += statement_.GetStr();
    output += "\r\n";
    return true;
}

void PreprocessorElement::Delete() { delete this; }

StringI PreprocessorElement::GetListText() const {
    StringI text("#");
    text += FirstLineOfText(statement_.GetStr());
    return text;
}

void PreprocessorElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool PreprocessorElement::FindText(FindSession& found) {
    if (found.SearchText(statement_, SearchLabel(LoadResText(2063).GetStr()), MayModifyModule()) && module_)
        module_->MarkChanged(false);
    return EndFindVisit(found);
}

ModuleElement* PreprocessorElement::Clone() const {
    auto* copy = new (std::nothrow) PreprocessorElement(nullptr);
    if (copy) copy->statement_ = statement_;
    return copy;
}

void PreprocessorElement::WriteRecord(FILE* file) const { StoreStringI(file, statement_); }

bool PreprocessorElement::HasEqualContents(const ModuleElement& other) const {
    return statement_ == static_cast<const PreprocessorElement&>(other).statement_;
}

// ---------------------------------------------------------------------------
// Include of a module

IncludeModuleElement::IncludeModuleElement(Module* module) : ModuleElement(module) {
    // A new include starts with the global types module as its target; without an object base it
    // starts with none.
    if (objectBase_) SetIncludedModule(objectBase_->GetGlobalTypesModule());
}

IncludeModuleElement::IncludeModuleElement(Module* module, Module* included, bool libraryInclude)
    : ModuleElement(module), libraryInclude_(libraryInclude) {
    // Set through the method rather than in the initialiser list, so that the included module
    // enters this element among its includers.
    SetIncludedModule(included);
}

IncludeModuleElement::~IncludeModuleElement() {
    DeleteEditDialog();
    // Takes the element out of the list of includers, which would otherwise keep a pointer to a
    // deleted object.
    SetIncludedModule(nullptr);
}

// Keeps both ends of the link in step: the element stands in the includers of included_ and in
// those of no other module. Assigning included_ directly would break this. Null removes the link.
void IncludeModuleElement::SetIncludedModule(Module* module) {
    if (module == included_) return;
    if (included_) {
        IndexedList& includers = included_->GetIncluders();
        if (includers.Seek(this)) includers.RemoveCurrent();
    }
    included_ = module;
    if (included_) {
        IndexedList& includers = included_->GetIncluders();
        if (!includers.Seek(this)) includers.Append(this);
    }
}

bool IncludeModuleElement::Generate(std::string& output) {
    if (!included_) return true;
    GenerateIncludeLines(output, included_, module_, libraryInclude_, objectBase_ && objectBase_->GetSmartIncludes());
    return true;
}

void IncludeModuleElement::Delete() { delete this; }

StringI IncludeModuleElement::GetListText() const {
    StringI text("#include module ");
    if (included_) text += included_->GetName();
    return text;
}

void IncludeModuleElement::ShowEditDialog(Window* parent) { ShowPlainEditDialog(parent); }

bool IncludeModuleElement::FindText(FindSession& found) {
    if (included_) {
        // The search works on a copy of the name. A replacement never renames the module; it
        // points this element to another one.
        StringI name(included_->GetName());
        if (found.SearchText(name, SearchLabel("#include"), MayModifyModule())) {
            // A new name counts only when a module bears it.
            Module* renamed = objectBase_ ? objectBase_->FindModule(name.GetStr()) : nullptr;
            if (renamed) {
                SetIncludedModule(renamed);
                if (module_) module_->MarkChanged(false);
            }
        }
    }
    return EndFindVisit(found);
}

void IncludeModuleElement::CollectIncludeModules(IndexedList& modules) {
    // Each module is entered once, however many elements include it. The list only borrows the
    // pointers.
    if (included_ && !modules.Seek(included_)) modules.Append(included_);
}

ModuleElement* IncludeModuleElement::Clone() const {
    // The copy is in no module yet, but already stands among the includers of the module it names.
    return new (std::nothrow) IncludeModuleElement(nullptr, included_, libraryInclude_);
}

void IncludeModuleElement::WriteRecord(FILE* file) const {
    // The link is stored by name, with an empty name for none, because a pointer has no meaning in
    // a file.
    StoreStringI(file, included_ ? included_->GetName() : StringI());
    StoreBool(file, libraryInclude_);
}

bool IncludeModuleElement::HasEqualContents(const ModuleElement& other) const {
    return included_ == static_cast<const IncludeModuleElement&>(other).included_;
}

// ---------------------------------------------------------------------------
// Generated text pieces

uint16_t SlotDefinitionBitmap(int slotKind, int specialMethodKind) {
    // specialMethodKind counts only for slot kind 5, where 1 and 2 have bitmaps of their own; any
    // other value falls back to the one for methods.
    switch (slotKind) {
        case 4: return BitmapReference;
        case 5: return specialMethodKind == 1 ? BitmapConstructor : specialMethodKind == 2 ? BitmapDestructor : BitmapMethod;
        case 8: return BitmapMemberClass;
        case 17: return BitmapLocalDatatype;
        case 18: return BitmapMethod;
        case 19:
        case 20:
        case 21: return BitmapComment;
        case 22: return BitmapPreprocessor;
        case 23: return BitmapInclude;
        case 25: return BitmapClass;
        default: return BitmapOtherSlot;
    }
}

// A typedef becomes one statement. An enum with a name is spread over several lines, one
// enumerator on each, while one without a name stays on a single line, such as "enum { A, B };".
void GenerateDatatypeText(std::string& output, const DatatypeTextSource& datatype, int level, const char* name) {
    std::string indent = Tabs(level);
    KeywordMacroTable& keywords = GetKeywordMacroTable();
    const char* typeName = name ? name : "";
    if (datatype.isTypedef) {
        output += indent;
        output += keywords.GetText(KeywordTypedef);
        output += " ";
        output += datatype.definition;
        output += ";";
        if (!datatype.comment.empty()) {
            output += " ";
            FormatComment(output, datatype.comment.c_str(), true, level + 1, true);
        } else {
            output += "\r\n\r\n";
        }
        return;
    }
    // An enum without a name is recognised by a placeholder from the resources, which is left out
    // of the output.
    bool named = std::strcmp(typeName, LoadResText(1132).GetStr()) != 0;
    output += indent;
    output += keywords.GetText(KeywordEnum);
    if (named) {
        output += " ";
        output += typeName;
    }
    if (!datatype.comment.empty()) {
        output += " ";
        FormatComment(output, datatype.comment.c_str(), true, level + 1, true);
    } else {
        output += named ? "\r\n" : " ";
    }
    if (named) output += indent + "{\r\n";
    else output += "{";
    size_t count = datatype.enumerators.size();
    for (size_t i = 0; i < count; ++i) {
        // Written as a sum so that an empty list needs no special case: count - 1 would wrap round
        // at 0. The last enumerator gets no comma.
        bool last = i + 1 == count;
        if (named) {
            output += indent + "\t" + datatype.enumerators[i];
            output += last ? "\r\n" : ",\r\n";
        } else {
            output += " " + datatype.enumerators[i];
            if (!last) output += ",";
        }
    }
    output += named ? indent + "};\r\n" : std::string(" };\r\n\r\n");
}

// Writes either the declaration or the definition of an object, for example "extern List< int >
// items;" or "List< int > items ( 10 );".
void GenerateInstanceText(std::string& output, const InstanceTextSource& instance, bool definition) {
    if (!definition) output += "extern ";
    output += instance.className;
    // The blank before ">" keeps an argument that itself ends in ">" from forming ">>".
    if (instance.isTemplate) output += "< " + instance.templateArguments + " >";
    output += " " + instance.name;
    // Left out of the declaration, because an extern with an initialiser would be a definition.
    if (definition && !instance.constructorArguments.empty()) output += " ( " + instance.constructorArguments + " )";
    output += ";";
    if (!instance.comment.empty()) FormatComment(output, instance.comment.c_str(), true, 1, true);
    else output += "\r\n";
}

void GenerateIncludeLines(std::string& output, const Module* included, const Module* includer, bool library,
                          bool smartIncludes) {
    if (!included) return;
    // With smart includes the test stands around the include, so a header already seen is not even
    // opened. This works only if the header defines its blocker name itself; with FOO_H the lines
    // are "#ifndef FOO_H", the include and "#endif".
    if (smartIncludes) {
        output += "#ifndef ";
        output += included->GetIncludeBlockerName().GetStr();
        output += "\r\n";
    }
    output += library ? "#include <" : "#include \"";
    output += included->GetIncludeName(includer).GetStr();
    output += library ? ">\r\n" : "\"\r\n";
    if (smartIncludes) output += "#endif\r\n";
}
