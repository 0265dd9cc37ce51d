/*
 * Runs text searches over the object base and shows the hits as a tree in a query pane.
 * RunQueryDialog opens the dialog, then reuses the current query pane or makes a new one and hands
 * it the dialog's answers. RunQuery stores the text and options, the Search methods collect hits
 * in five lists through MatchText, and FillResults turns the lists into nodes before they are
 * cleared. Options and search history live in one shared settings object, which the dialog reads
 * when it opens and writes on OK. The stored text and options remain in the pane, where
 * HighlightMatch uses them to find the hit in the editor.
 */
#include "browser/browser_query.h"

#include <algorithm>
#include <string>

#include "browser/browse_win.h"
#include "codegen/element_generation.h"
#include "editor/editor_control.h"
#include "gui/center_window.h"
#include "gui/tree_list.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/tools/pointer.h"

// ---- Settings and scope ---------------------------------------------------------------------

QuerySettings& GetQuerySettings() {
    // Made on the first call and returned by reference, so what one dialog stores is there for the
    // next until ResetQuerySettings puts the defaults back.
    static QuerySettings settings;
    return settings;
}

void ResetQuerySettings() { GetQuerySettings() = QuerySettings(); }

namespace {

// Adds the class, then its subclasses, then its nested classes, depth first. The class is appended
// before the descent, so the Contains test ends cycles and drops duplicates. If B and C derive
// from A, and D from both, starting at A gives A, B, D, C.
void CollectQueryClass(ModelClass* cls, bool withSubclasses, IndexedRefList& list) {
    if (!cls || list.Contains(cls)) return;
    list.Append(cls);
    if (withSubclasses)
        for (InheritanceLink* link : cls->GetSubclassLinks().Items<InheritanceLink>())
            CollectQueryClass(link->GetClass(), withSubclasses, list);
    // Nested classes belong to the scope even when subclasses are not wanted; the flag is handed
    // down so that it applies to them as well.
    for (Slot* slot : cls->GetSlotList().Items<Slot>())
        if (slot->GetKind() == SlotNestedClass) CollectQueryClass(slot->GetNestedClass(), withSubclasses, list);
}

// Letters are the plain ASCII ones, independent of locale. A byte above 127 is no word character
// and therefore ends a word for the whole-word test.
bool IsWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_';
}

// Must fold characters the same way as the ToLower applied to the query text in RunQuery, or
// searches that ignore case would miss hits.
std::string Lowered(std::string text) {
    for (char& c : text) c = String::LowerChar(c);
    return text;
}

}  // namespace

// Looks at the class and the subclass flag but not at the all flag, which the caller tests first.
// Without a class the list stays as it was.
void QueryParameters::CollectClasses(IndexedRefList& list) const { CollectQueryClass(cls, withSubclasses, list); }

// ---- Dialog -------------------------------------------------------------------------------------

BrowserQueryDialog::BrowserQueryDialog(Window* parent, ObjectBase* base, const QueryParameters& parameters,
                                       bool overwrite)
    : BrowserQueryDialogLayout(parent), base_(base) {
    CenterWindow(this);
    // The match options come from the last confirmed dialog, while the scope comes from the
    // caller's parameters.
    const QuerySettings& settings = GetQuerySettings();
    for (const String& text : settings.history) objectComboBox8011.InsertEntry(text);
    // The field starts empty; earlier texts are offered in the list.
    objectComboBox8011.SetText(String());
    checkBox8705.Check(settings.matchCase);
    checkBox8706.Check(settings.wholeWord);
    radioButton9113.Check(settings.definitions);
    radioButton9114.Check(!settings.definitions);
    radioButton9115.Check(parameters.all);
    radioButton9117.Check(!parameters.all);
    if (base_) base_->FillClassList(objectListBox603, false);
    // The list is addressed by qualified name, and GetParameters turns the selected name back into
    // a class.
    if (parameters.cls) objectListBox603.SelectEntry(parameters.cls->GetQualifiedName().AsString());
    checkBox9118.Check(parameters.withSubclasses);
    // The enabled state is set by hand to fit the scope, because ScopeHdl is attached only further
    // down and runs on clicks.
    objectListBox603.Enable(!parameters.all);
    checkBox9118.Enable(!parameters.all);
    // Overwriting is offered, and ticked at first, only when the caller says there is a query pane
    // to overwrite.
    checkBox9119.Enable(overwrite);
    checkBox9119.Check(overwrite);
    radioButton9115.ChangeClickHdl(Link(this, &BrowserQueryDialog::ScopeHdl));
    radioButton9117.ChangeClickHdl(Link(this, &BrowserQueryDialog::ScopeHdl));
    okButton1.ChangeClickHdl(Link(this, &BrowserQueryDialog::OkHdl));
}

// Serves both scope buttons and tells them apart by address; the class list and the subclass box
// are usable only for a class scope.
long BrowserQueryDialog::ScopeHdl(RadioButton* button) {
    const bool all = button == &radioButton9115;
    objectListBox603.Enable(!all);
    checkBox9118.Enable(!all);
    return 0;
}

long BrowserQueryDialog::OkHdl(PushButton*) {
    const String text = GetText();
    // An empty text leaves the dialog open and the settings untouched.
    if (text.IsEmpty()) return 0;
    QuerySettings& settings = GetQuerySettings();
    settings.matchCase = checkBox8705.IsChecked();
    settings.wholeWord = checkBox8706.IsChecked();
    settings.definitions = radioButton9113.IsChecked();
    auto& history = settings.history;
    // An earlier entry with exactly the same text is removed before the text goes to the front, so
    // a repeated search moves up instead of appearing twice. Searching "a" with the history "b",
    // "a" gives "a", "b". Texts that differ in case stay separate entries.
    history.erase(std::remove_if(history.begin(), history.end(), [&](const String& s) { return s.Std() == text.Std(); }),
                  history.end());
    history.insert(history.begin(), text);
    // The value must not be 0, which RunQueryDialog takes as cancelled.
    EndDialog(1);
    return 0;
}

QueryParameters BrowserQueryDialog::GetParameters() const {
    QueryParameters parameters;
    parameters.all = radioButton9115.IsChecked();
    if (!parameters.all && base_) {
        const String name = objectListBox603.GetSelectEntry();
        // With no entry selected the class is null, and the query then finds nothing.
        parameters.cls = name.IsEmpty() ? nullptr : base_->FindClass(name.Std().c_str());
    }
    parameters.withSubclasses = checkBox9118.IsChecked();
    return parameters;
}

String BrowserQueryDialog::GetText() const { return objectComboBox8011.GetText(); }
bool BrowserQueryDialog::IsMatchCase() const { return checkBox8705.IsChecked(); }
bool BrowserQueryDialog::IsWholeWord() const { return checkBox8706.IsChecked(); }
bool BrowserQueryDialog::IsDefinitionsOnly() const { return radioButton9113.IsChecked(); }
// A tick counts only while the box is enabled, that is, when there was a pane to overwrite.
bool BrowserQueryDialog::IsOverwrite() const { return checkBox9119.IsEnabled() && checkBox9119.IsChecked(); }

// ---- Running a query -------------------------------------------------------------------------------

void BrowseWin::RunQueryDialog(const QueryParameters& parameters) {
    // Decided before the dialog opens, as it also controls whether the overwrite box is enabled.
    const bool overwrite = current_ && current_->GetPaneType() == PaneQuery;
    BrowserQueryDialog dialog(this, objectBase_, parameters, overwrite);
    if (RunModal(&dialog) == 0) return;
    Guard guard(*this);
    QueryPane* pane = nullptr;
    // The pane type found above is what permits the cast to QueryPane.
    if (dialog.IsOverwrite() && overwrite) {
        pane = static_cast<QueryPane*>(current_);
        // Old hits must go first, because FillResults adds its folders under the existing root
        // entry without removing anything.
        pane->ClearResults();
    } else {
        pane = NewQueryPane();
    }
    pane->RunQuery(dialog);
}

void QueryPane::RunQuery(BrowserQueryDialog& dialog) {
    RunQuery(dialog.GetText(), dialog.IsMatchCase(), dialog.IsWholeWord(), dialog.IsDefinitionsOnly(),
             dialog.GetParameters());
}

void QueryPane::RunQuery(const String& text, bool matchCase, bool wholeWord, bool definitionsOnly,
                         const QueryParameters& parameters) {
    BrowseWin& browser = *GetBrowser();
    ObjectBase* base = browser.GetBase();
    browser.SetPointer(Pointer(POINTER_WAIT));
    queryText_ = text;
    matchCase_ = matchCase;
    wholeWord_ = wholeWord;
    definitionsOnly_ = definitionsOnly;
    // The query text is folded once here, and MatchText folds each searched text to match. With
    // case respected, both stay as they are.
    if (!matchCase_) queryText_.ToLower();
    // Hits must start from empty lists, since the Search methods only add to them.
    for (IndexedRefList* list : {&classes_, &slots_, &datatypes_, &modules_, &elements_}) list->Clear();
    // An empty text or a missing object base skips the search, and FillResults then adds no
    // folders.
    if (base && !queryText_.IsEmpty()) {
        // A search of everything covers classes, datatypes and modules; a class scope covers only
        // classes and their slots.
        if (parameters.all) {
            for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) SearchClass(cls);
            for (Datatype* datatype : base->GetDatatypeList().Items<Datatype>()) SearchDatatype(datatype);
            for (Module* module : base->GetModuleList().Items<Module>()) SearchModule(module);
        } else {
            // A class scope without a class finds nothing.
            IndexedRefList scope;
            parameters.CollectClasses(scope);
            for (ModelClass* cls : scope.Items<ModelClass>()) SearchClass(cls);
        }
    }
    FillResults();
    // The lists are working storage for this one run; from here on the tree's nodes refer to the
    // hits.
    for (IndexedRefList* list : {&classes_, &slots_, &datatypes_, &modules_, &elements_}) list->Clear();
    browser.SetPointer(Pointer(POINTER_ARROW));
}

void QueryPane::FillResults() {
    BrowseWin& browser = *GetBrowser();
    ObjectBase* base = browser.GetBase();
    TreeListControl& tree = GetTree();
    // The folders hang under the tree's first entry; without it nothing can be shown.
    TreeListEntry* root = tree.GetEntry(0);
    if (!root) return;
    // Marks the root expanded before inserting, as is done for the parents further down.
    // AppendNode reports only success, so the new entry is looked up by its node; a refused folder
    // gives null and its hits are skipped.
    const auto appendFolder = [&](BrowserNode* folder) -> TreeListEntry* {
        tree.SetExpanded(root, true);
        if (!browser.AppendNode(tree, root, folder)) return nullptr;
        return tree.FindEntry(folder);
    };
    if (classes_.Count() > 0) {
        if (TreeListEntry* folder = appendFolder(new BrowserClassesNode(&browser, base))) {
            for (ModelClass* cls : classes_.Items<ModelClass>()) {
                tree.SetExpanded(folder, true);
                auto* node = new BrowserClassNode(&browser, cls);
                // When the class cannot be inserted, its slots are passed over too, as they would
                // have no parent entry.
                if (!browser.InsertNodeSorted(tree, folder, node)) continue;
                TreeListEntry* classEntry = tree.FindEntry(node);
                for (Slot* slot : slots_.Items<Slot>()) {
                    // The slot list is flat, so each class picks out its own slots. SearchSlot has
                    // put the owner among the classes, which gives the slot a place here.
                    if (slot->GetOwnerClass() != cls) continue;
                    tree.SetExpanded(classEntry, true);
                    browser.AppendNode(tree, classEntry, new BrowserSlotNode(&browser, slot));
                }
            }
        }
    }
    if (datatypes_.Count() > 0) {
        if (TreeListEntry* folder = appendFolder(new BrowserDatatypesNode(&browser, base))) {
            for (Datatype* datatype : datatypes_.Items<Datatype>()) {
                tree.SetExpanded(folder, true);
                browser.InsertNodeSorted(tree, folder, new BrowserDatatypeNode(&browser, datatype));
            }
        }
    }
    if (modules_.Count() > 0) {
        if (TreeListEntry* folder = appendFolder(new BrowserModulesNode(&browser, base))) {
            for (Module* module : modules_.Items<Module>()) {
                tree.SetExpanded(folder, true);
                auto* node = new BrowserModuleNode(&browser, module);
                if (!browser.InsertNodeSorted(tree, folder, node)) continue;
                TreeListEntry* moduleEntry = tree.FindEntry(node);
                for (ModuleElement* element : elements_.Items<ModuleElement>()) {
                    // Elements are sorted out by module in the same way, and SearchModule has
                    // listed the module of each hit.
                    if (element->GetModule() != module) continue;
                    tree.SetExpanded(moduleEntry, true);
                    browser.AppendNode(tree, moduleEntry, new BrowserElementNode(&browser, element));
                }
            }
        }
    }
    tree.Invalidate();
}

void QueryPane::ClearResults() {
    TreeListControl& tree = GetTree();
    // The root entry stays for the next run; the editor is emptied because it may still show a
    // removed entry's text.
    if (TreeListEntry* root = tree.GetEntry(0)) GetBrowser()->RemoveChildrenWithNodes(*this, root);
    GetBrowser()->ClearEditor(*this);
}

bool QueryPane::MatchText(const std::string& text) const {
    const std::string subject = matchCase_ ? text : Lowered(text);
    const std::string& wanted = queryText_.Std();
    // An empty text would be found at position 0 of any subject, so it is ruled out here.
    if (wanted.empty()) return false;
    // The search goes on one character after a rejected hit so that overlapping hits count.
    // Looking for "a a" as whole words in "xa a a", the hit at 1 fails because "x" precedes it,
    // and the hit at 3 succeeds; skipping the full length would miss it.
    for (size_t at = subject.find(wanted); at != std::string::npos; at = subject.find(wanted, at + 1)) {
        if (!wholeWord_) return true;
        const size_t end = at + wanted.size();
        // The ends of the subject count as word boundaries. For "set" in "reset setup set", the
        // hit at 2 follows a letter, the hit at 6 runs on into "u", and the hit at 12 matches at
        // the end.
        const bool startsWord = at == 0 || !IsWordChar(subject[at - 1]);
        const bool endsWord = end >= subject.size() || !IsWordChar(subject[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Limited to definitions, only the name is compared, otherwise the whole generated declaration.
// The slots are searched even when the class itself does not match.
void QueryPane::SearchClass(ModelClass* cls) {
    const std::string text = definitionsOnly_ ? std::string(cls->GetName().GetStr())
                                              : GetGeneratedText(cls->GetDeclarationElement());
    if (MatchText(text) && !classes_.Contains(cls)) classes_.Append(cls);
    for (Slot* slot : cls->GetSlotList().Items<Slot>()) SearchSlot(slot);
}

void QueryPane::SearchSlot(Slot* slot) {
    const std::string text =
        definitionsOnly_ ? std::string(slot->GetName().GetStr()) : GetGeneratedText(slot->GetDefinitionElement());
    if (!MatchText(text)) return;
    if (!slots_.Contains(slot)) slots_.Append(slot);
    ModelClass* owner = slot->GetOwnerClass();
    // The owner is listed even if its own text does not match, because the slot needs a class
    // entry to stand under.
    if (owner && !classes_.Contains(owner)) classes_.Append(owner);
}

void QueryPane::SearchDatatype(Datatype* datatype) {
    const std::string text = definitionsOnly_ ? std::string(datatype->GetName().GetStr())
                                              : GetGeneratedText(datatype->GetModuleElement());
    if (MatchText(text) && !datatypes_.Contains(datatype)) datatypes_.Append(datatype);
}

void QueryPane::SearchModule(Module* module) {
    bool any = false;
    for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
        // Only these five kinds are searched in a definitions query. Class declarations, slot
        // definitions and datatypes are left out here, as the other Search methods compare their
        // names. The kinds that remain are matched by their full generated text, not by a name.
        if (definitionsOnly_) {
            const int kind = element->GetKind();
            if (kind != ElementUserEntry && kind != ElementInstanceDeclaration && kind != ElementInstanceDefinition &&
                kind != ElementMetaCommand && kind != ElementPreprocessor)
                continue;
        }
        if (!MatchText(GetGeneratedText(*element))) continue;
        if (!elements_.Contains(element)) elements_.Append(element);
        any = true;
    }
    // The module's own name is not searched; it is listed just to hold its matching elements.
    if (any && !modules_.Contains(module)) modules_.Append(module);
}

// Finds the pane's last query text in the editor with the same options. A text stored in lower
// case goes with matchCase_ being false, so the editor search ignores case as well.
void QueryPane::HighlightMatch() {
    EditorEngine* engine = GetEditor().GetEngine();
    if (!engine || queryText_.IsEmpty()) return;
    engine->FindText(queryText_, matchCase_, wholeWord_, false);
}
