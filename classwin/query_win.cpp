/*
 * Finds the elements of an object base by name, lists them, shows the generated text of the
 * selected one and opens its edit dialog. A search walks the object base into a vector of
 * elements, and each becomes a result line keyed by its address. Elements can be deleted while
 * their lines remain, so an address is looked up among the living elements before it is used, and
 * activating the window rebuilds the list. The symbol lookup shares this search: one hit is edited
 * directly, several are offered in a dialog, and none leads to a question about opening the query
 * window.
 */
#include "classwin/query_win.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "codegen/element_generation.h"
#include "cpptext/cpp_scanner.h"
#include "editor/editor_control.h"
#include "gui/dialog_base.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/bitmap.h"
#include "platform/tools/resmgr.h"
#include "services/busy_indicator.h"
#include "services/library_pictures.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextNoMatch = 1585;

// The name after "define" as the first significant token (a leading "#" is
// passed over); empty when the statement defines nothing.
StringI DefinedMacroName(const StringI& statement) {
    // The tokens "#", "define", "MAX" give MAX, and so do "define", "MAX" without the "#". Another
    // directive such as "include" fails the comparison and gives the empty string, which callers
    // must skip.
    CppScanner scanner(statement);
    StringI token;
    scanner.ScanSignificantToken(token);
    if (token == StringI("#")) scanner.ScanSignificantToken(token);
    if (!(token == StringI("define"))) return StringI();
    StringI name;
    scanner.ScanSignificantToken(name);
    return name;
}

// Gathers matching elements in the order they are offered. An element can be offered under several
// names, as an enumeration is under its own and those of its values, so seen_ lets it into the
// output only once. The output vector is held by reference and must outlive the matcher.
class QueryMatcher {
public:
    QueryMatcher(const String& pattern, bool exact, std::vector<ModuleElement*>& out)
        : pattern_(pattern.GetStr()), exact_(exact), out_(out) {}
    void Match(const StringI& name, ModuleElement* element) {
        busy_.Reschedule();
        const std::string candidate(name.GetStr());
        // The comparison respects case. As a prefix, "Li" accepts "Li" and "List" but not "list";
        // as an exact pattern it accepts "Li" alone.
        const bool hit = exact_ ? candidate == pattern_
                                : pattern_.size() <= candidate.size() && candidate.compare(0, pattern_.size(), pattern_) == 0;
        if (hit && element && seen_.insert(element).second) out_.push_back(element);
    }

private:
    std::string pattern_;
    bool exact_;
    std::vector<ModuleElement*>& out_;
    std::unordered_set<ModuleElement*> seen_;
    BusyIndicator busy_;
};

// Result lines keep the element's address only as a key: it is used after it
// was found again among the object base's living elements.
void* ResultData(const ModuleElement* element) { return const_cast<ModuleElement*>(element); }

// Every element a query can list, alive now.
std::unordered_set<const void*> LivingQueryElements(ObjectBase& base) {
    // This must cover every source that CollectQueryMatches draws from, because a result whose
    // kind is missing here would be treated as deleted. Enumeration values need no entry of their
    // own, since their matches are recorded as the datatype's element.
    std::unordered_set<const void*> living;
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        living.insert(&cls->GetDeclarationElement());
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) living.insert(&slot->GetDefinitionElement());
        for (Instance* instance : cls->GetInstanceList().Items<Instance>())
            living.insert(&instance->GetDeclarationElement());
    }
    for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>()) living.insert(&datatype->GetModuleElement());
    for (Module* module : base.GetModuleList().Items<Module>())
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) living.insert(element);
    return living;
}

ModuleElement* LivingResult(ObjectBase* base, void* data) {
    // Only the address is compared, so a pointer to a deleted element is not dereferenced. Null
    // data, as on the "no match" line, gives null. Each call walks the whole object base; code
    // that checks many lines should build the set once, as CheckResults does.
    if (!base || !data) return nullptr;
    return LivingQueryElements(*base).count(data) ? static_cast<ModuleElement*>(data) : nullptr;
}

QueryWin* QueryWinOf(ObjectBaseWindow* face) {
    // Gives null for no face, for a face of another kind and for a face whose window has already
    // gone.
    auto* list = dynamic_cast<ListWindowFace*>(face);
    return list ? dynamic_cast<QueryWin*>(list->GetListWindow()) : nullptr;
}

}  // namespace

const Bitmap* QueryElementPicture(uint16_t id) { return LibraryPicture(id); }

std::vector<ModuleElement*> CollectQueryMatches(ObjectBase& base, const String& pattern, bool exact, int type) {
    std::vector<ModuleElement*> result;
    QueryMatcher match(pattern, exact, result);
    BusyIndicator busy;
    busy.BeginWait();
    // The walk fixes the order of the results, which are not sorted: each class with its slots and
    // instances, then the datatypes, then the preprocessor elements of the modules.
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
        if (type == QueryAll || type == QueryClasses) match.Match(cls->GetName(), &cls->GetDeclarationElement());
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
            ModuleElement* element = &slot->GetDefinitionElement();
            const bool preprocessor = slot->GetKind() == SlotPreprocessor;
            // A definitions query takes preprocessor slots only, by the name of the macro they
            // define. A query for everything does the same for them and takes the other slots by
            // slot name. A slots query takes each slot by its slot name, preprocessor slots
            // included.
            if (type == QueryAll || type == QueryDefinitions) {
                if (preprocessor) {
                    const StringI macro = DefinedMacroName(slot->GetPreprocessorStatement());
                    if (!macro.IsEmpty()) match.Match(macro, element);
                } else if (type == QueryAll) {
                    match.Match(slot->GetName(), element);
                }
            } else if (type == QuerySlots || (type == QueryDatatypes && slot->GetKind() == SlotDatatype)) {
                match.Match(slot->GetName(), element);
            }
        }
        if (type == QueryAll || type == QueryInstances)
            for (Instance* instance : cls->GetInstanceList().Items<Instance>())
                match.Match(instance->GetName(), &instance->GetDeclarationElement());
    }
    if (type == QueryAll || type == QueryDatatypes) {
        // A value of an enumeration is found through its datatype: a match on the value adds the
        // datatype's element, unless the type name or an earlier value already did.
        for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>()) {
            ModuleElement* element = &datatype->GetModuleElement();
            match.Match(datatype->GetName(), element);
            for (EnumerationElement* value : datatype->GetElements().Items<EnumerationElement>())
                match.Match(value->GetName(), element);
        }
    }
    if (type == QueryAll || type == QueryDefinitions) {
        for (Module* module : base.GetModuleList().Items<Module>())
            for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
                // The kind is tested first because the cast below is valid only for preprocessor
                // elements.
                if (element->GetKind() != ElementPreprocessor) continue;
                const StringI macro = DefinedMacroName(static_cast<PreprocessorElement*>(element)->GetText());
                if (!macro.IsEmpty()) match.Match(macro, element);
            }
    }
    busy.EndWait();
    return result;
}

void AddQueryHistory(std::vector<String>& history, const String& text) {
    // A repeated text moves to the front instead of appearing twice. The loop then makes room
    // before the insertion, so the result never exceeds HistorySize. If that were 3, adding d to
    // a, b, c would drop c and give d, a, b.
    history.erase(std::remove(history.begin(), history.end(), text), history.end());
    while (history.size() >= QueryWin::HistorySize) history.erase(history.begin() + (QueryWin::HistorySize - 1));
    history.insert(history.begin(), text);
}

// ---- Window ----------------------------------------------------------------------------

QueryWin::QueryWin(ObjectBase* base, bool showNormally)
    : ListWindow(WindowQuery),
      base_(base),
      group_(this),
      typeLabel_(this),
      typeList_(this, WinBits(WB_DROPDOWN)),
      nameLabel_(this),
      nameField_(this, WinBits(0)),
      queryButton_(this),
      resultList_(this),
      splitter_(this, WB_HORZ),
      editor_(std::make_unique<EditorControl>(this, WinBits(128))) {
    group_.SetText(LoadResString(1581));
    typeLabel_.SetText(LoadResString(1582));
    nameLabel_.SetText(LoadResString(1583));
    queryButton_.SetText(LoadResString(1584));
    // RunQuery passes the selected position on as the query type, so these texts must stand in the
    // order of the type constants' values.
    for (long text = 1586; text <= 1591; ++text) typeList_.InsertEntry(LoadResString(text));
    queryButton_.ChangeClickHdl(Link(this, &QueryWin::QueryClicked));
    resultList_.ChangeSelectHdl(Link(this, &QueryWin::ResultSelected));
    resultList_.ChangeDoubleClickHdl(Link(this, &QueryWin::ResultDoubleClick));
    resultList_.ChangeReturnHdl(Link(this, &QueryWin::ResultDoubleClick));
    if (base_) editor_->SetSymbolQueryHdl(base_->QuerySymbolLink());
    editor_->SetReadOnly(true);
    editor_->SetInsertMode(true);
    splitter_.ChangeSplitHdl(Link(this, &QueryWin::SplitMoved));
    typeList_.SelectEntryPos(0);
    navigator_.SetLabel(&typeLabel_);
    navigator_.AddComboBox(&typeList_);
    navigator_.SetLabel(&nameLabel_);
    navigator_.AddComboBox(&nameField_);
    navigator_.AddControl(&queryButton_, true);
    navigator_.AddOutlineList(&resultList_);
    navigator_.AddEditor(editor_.get());
    typeList_.ChangeHelpText(LoadResString(1644));
    nameField_.ChangeHelpText(LoadResString(1645));
    queryButton_.ChangeHelpText(LoadResString(1646));
    resultList_.ChangeHelpText(LoadResString(1647));
    splitter_.ChangeHelpText(LoadResString(1648));
    editor_->ChangeHelpText(LoadResString(1649));
    ChangeHelpId(85);
    UpdateTitle();
    group_.Show();
    typeLabel_.Show();
    typeList_.Show();
    nameLabel_.Show();
    nameField_.Show();
    queryButton_.Show();
    resultList_.Show();
    splitter_.Show();
    editor_->Show();
    InitSize("QueryWin");
    Show();
    if (!showNormally) Minimize();
    // The split needs the size that InitSize has set. Resize then limits it and places the
    // controls, or returns early if the window was minimized above.
    splitter_.SetSplitPos(GetOutputSizePixel().Width() / 2);
    Resize();
}

QueryWin::~QueryWin() {
    // The handler is taken off first so that no split event can call Resize while the window is
    // being torn down.
    splitter_.ChangeSplitHdl(Link());
    EndShellMenu();
    navigator_.Remove();
    // After Close the object base may already keep a newer query window, which must not be
    // forgotten in place of this one.
    if (base_ && base_->GetQueryWindow() == GetFace()) base_->ForgetQueryWindow();
    TellClosed();
}

void QueryWin::UpdateTitle() { SetText(LoadResString(2049)); }

void QueryWin::Resize() {
    MdiWindowBase::Resize();
    if (IsMinimized()) return;
    const Size out = GetOutputSizePixel();
    const long W = out.Width(), H = out.Height();
    // The layout scales with the text height m, kept at 1 or more; g is the gap and r the height
    // of a row. With m = 16, g is 5, r is 28 and the strip is 15 + 56 + 16 = 87 high.
    const long m = std::max<long>(1, GetTextSize(String("E")).Height());
    const long g = m / 3;
    const long r = 7 * m / 4;
    const long stripHeight = 3 * g + 2 * r + m;
    group_.SetPosSizePixel(Point(m, m), Size(W - 2 * m, stripHeight));
    const long lowerTop = 2 * m + stripHeight;
    const long labelWidth =
        std::max(typeLabel_.GetTextSize(typeLabel_.GetText()).Width(), nameLabel_.GetTextSize(nameLabel_.GetText()).Width()) +
        m / 2;
    // With m = 16 the type row runs from 37 to 65 and the name row from 70 to 98, inside a group
    // box that runs from 16 to 103.
    const long typeRow = 2 * m + g;
    const long nameRow = m + 2 * g + m + r;
    typeLabel_.SetPosSizePixel(Point(2 * m, typeRow + (r - m) / 2), Size(labelWidth, m + m / 3));
    nameLabel_.SetPosSizePixel(Point(2 * m, nameRow + (r - m) / 2), Size(labelWidth, m + m / 3));
    const long fieldX = 2 * m + labelWidth + m;
    const long buttonWidth = queryButton_.GetTextSize(queryButton_.GetText()).Width() + 2 * m;
    // The button takes the width of its text and the type list gets what is left of the row, but
    // at least 20 pixels in a narrow window.
    const long typeWidth = std::max<long>(20, (W - 2 * m) - 3 * m - labelWidth - buttonWidth);
    // Combo boxes drop their lists down outside their row.
    typeList_.SetPosSizePixel(Point(fieldX, typeRow), Size(typeWidth, r));
    queryButton_.SetPosSizePixel(Point(fieldX + typeWidth + m, typeRow), Size(buttonWidth, r));
    const long nameWidth = std::max<long>(20, (W - 2 * m) - 2 * m - labelWidth - m);
    nameField_.SetPosSizePixel(Point(fieldX, nameRow), Size(nameWidth, r));

    long split = splitter_.GetSplitPos();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. With m = 16 and W = 100, W - 4 * m is 36, so both limits become 64.
    split = std::clamp(split, 4 * m, std::max(4 * m, W - 4 * m));
    splitter_.ChangeDragRectPixel(Rectangle(Point(4 * m, lowerTop), Size(std::max<long>(1, W - 8 * m), H - lowerTop)));
    // The splitter is two pixels wide with one free pixel on each side: at a split of 200 the list
    // ends before 198, the splitter covers 199 and 200, and the editor starts at 202.
    splitter_.SetPosSizePixel(Point(split - 1, lowerTop), Size(2, std::max<long>(1, H - m - lowerTop)));
    // The list's scroll bars are inside the control.
    resultList_.SetPosSizePixel(Point(m, lowerTop),
                                Size(std::max<long>(10, split - 2 - m), std::max<long>(10, H - m - lowerTop)));
    editor_->SetPosSizePixel(Point(split + 2, lowerTop),
                             Size(std::max<long>(10, W - m - split - 2), std::max<long>(10, H - m - lowerTop)));
}

long QueryWin::SplitMoved(void*) {
    Resize();
    return 1;
}

void QueryWin::Activate() {
    ChangeHelpId(85);
    MdiWindowBase::Activate();
    // The flag makes repeated activations harmless: the navigator and the shell menu are set up
    // once and stay until Deactivate takes them down.
    if (!IsMenuActive()) {
        SetMenuActive(true);
        navigator_.Install();
        if (IsMDIActivate()) {
            StartShellMenu(8);
        }
    }
    // The model may have changed while another window was active, so lines of deleted elements go
    // before the user can pick one.
    CheckResults();
    nameField_.GrabFocus();
}

void QueryWin::Deactivate() {
    if (IsMenuActive()) {
        SetMenuActive(false);
        navigator_.Remove();
        EndShellMenu();
    }
    MdiWindowBase::Deactivate();
}

// The object base lets go of the window here and not only in the destructor, because deletion may
// come later and a query made in between must not be handed a closing window.
bool QueryWin::Close() {
    RememberSize();
    Hide();
    // The object base makes a new window on the next query.
    if (base_ && base_->GetQueryWindow() == GetFace()) base_->ForgetQueryWindow();
    return MdiWindowBase::Close();
}

// ---- Queries ---------------------------------------------------------------------------

ModuleElement* QueryWin::GetResultElement(uint16_t pos) const {
    return LivingResult(base_, resultList_.GetItemData(pos));
}

std::vector<String> QueryWin::GetHistory() const {
    std::vector<String> history;
    for (uint16_t i = 0; i < nameField_.GetEntryCount(); ++i) history.push_back(nameField_.GetEntry(i));
    return history;
}

void QueryWin::AddResult(ModuleElement* element, uint16_t pos) {
    const String text = element->GetListText().AsString();
    if (const Bitmap* picture = QueryElementPicture(element->GetBitmapId()))
        resultList_.InsertBitmapItem(ResultData(element), text, picture, pos);
    else
        resultList_.InsertItem(ResultData(element), text, pos);
}

// Records the query and empties the list, but adds no lines: the caller gets the elements and
// decides what to do with them. QuerySymbol relies on this to search without filling the window.
// Without an object base the result is empty and the return value false.
bool QueryWin::Search(const String& name, bool exact, int type, std::vector<ModuleElement*>& result) {
    pattern_ = name;
    exact_ = exact;
    type_ = type;
    resultList_.Clear();
    result = base_ ? CollectQueryMatches(*base_, name, exact, type) : std::vector<ModuleElement*>();
    return !result.empty();
}

void QueryWin::SetQueryName(const String& name) {
    nameField_.SetText(name);
    typeList_.SelectEntryPos(0);
    nameField_.GrabFocus();
}

void QueryWin::RunQuery() {
    resultList_.Clear();
    const String text = nameField_.GetText();
    if (text.IsEmpty()) return;
    // The combo box itself is the store of the history, so its entries are read out, reordered and
    // inserted again. The text goes in as typed, star included, and is put back into the field
    // after Clear.
    std::vector<String> history = GetHistory();
    AddQueryHistory(history, text);
    nameField_.Clear();
    for (const String& entry : history) nameField_.InsertEntry(entry);
    nameField_.SetText(text);

    std::string name(text.GetStr());
    // Everything from the first star on is cut off and the rest serves as a prefix: "Li*st" finds
    // names that begin with "Li", while "List" must match in full. A lone "*" leaves an empty
    // name, and the query ends with an empty list.
    const size_t star = name.find('*');
    const bool exact = star == std::string::npos;
    if (!exact) name.resize(star);
    if (name.empty()) return;
    if (typeList_.GetSelectEntryPos() == LISTBOX_ENTRY_NOTFOUND) typeList_.SelectEntryPos(0);
    const int type = typeList_.GetSelectEntryPos();
    std::vector<ModuleElement*> found;
    if (!Search(String(name.c_str()), exact, type, found)) {
        // The null key marks this line as a message, so selecting or double-clicking it finds no
        // element.
        resultList_.InsertItem(nullptr, LoadResString(TextNoMatch));
        return;
    }
    for (ModuleElement* element : found) AddResult(element);
}

void QueryWin::CheckResults() {
    if (!base_) return;
    // The selection is remembered by address, because the positions change when lines are dropped.
    void* selected = resultList_.GetSelectCount() ? resultList_.GetSelectData(0) : nullptr;
    const std::unordered_set<const void*> living = LivingQueryElements(*base_);
    std::vector<ModuleElement*> kept;
    for (uint16_t pos = 0; pos < resultList_.GetItemCount(); ++pos) {
        // Only elements still in a module's list stay.
        void* data = resultList_.GetItemData(pos);
        // The address must be found among the living before the element is asked for its module
        // below. A message line has null data and is dropped here too.
        if (!data || !living.count(data)) continue;
        auto* element = static_cast<ModuleElement*>(data);
        if (element->GetModule() && element->GetModule()->GetElements().Contains(element)) kept.push_back(element);
    }
    // Updating is off while the list is emptied and refilled, so the intermediate states are not
    // drawn; Invalidate then has it painted once.
    resultList_.ChangeUpdateMode(false);
    resultList_.Clear();
    for (ModuleElement* element : kept) AddResult(element);
    if (selected) resultList_.SelectItem(selected);
    resultList_.ChangeUpdateMode(true);
    resultList_.Invalidate();
    // Comes after the selection is restored so that the editor follows what is selected now.
    ShowSelectedText();
}

void QueryWin::ShowSelectedText() {
    // The text is generated anew from the element each time. With no selection, a message line or
    // a deleted element, the editor is emptied.
    ModuleElement* element = resultList_.GetSelectCount() ? LivingResult(base_, resultList_.GetSelectData(0)) : nullptr;
    editor_->SetText(element ? String(GetGeneratedText(*element).c_str()) : String());
}

void QueryWin::EditSelected() {
    if (!resultList_.GetSelectCount()) return;
    if (ModuleElement* element = LivingResult(base_, resultList_.GetSelectData(0))) element->ShowEditDialog(this);
}

long QueryWin::QueryClicked(void*) {
    RunQuery();
    return 1;
}
long QueryWin::ResultSelected(void*) {
    ShowSelectedText();
    return 1;
}
long QueryWin::ResultDoubleClick(void*) {
    EditSelected();
    return 1;
}

// ---- Symbol selection ------------------------------------------------------------------

SelectSymbolDialog::SelectSymbolDialog(Window* parent, const std::vector<ModuleElement*>& candidates)
    : SelectSymbolDialogLayout(parent) {
    for (ModuleElement* element : candidates) {
        // The first candidate that can name an object base supplies it, a slot definition if need
        // be through its slot. EditSelected needs it to check that the chosen element is still
        // alive.
        if (!base_) base_ = element->GetObjectBase();
        if (!base_ && element->GetKind() == ElementSlotDefinition)
            if (Slot* slot = static_cast<SlotDefinitionElement*>(element)->GetSlot()) base_ = slot->GetObjectBase();
        const String text = element->GetListText().AsString();
        if (const Bitmap* picture = QueryElementPicture(element->GetBitmapId()))
            outlineList524.InsertBitmapItem(ResultData(element), text, picture);
        else
            outlineList524.InsertItem(ResultData(element), text);
    }
    if (outlineList524.GetItemCount()) outlineList524.SelectItemPos(0);
    okButton1.ChangeClickHdl(Link(this, &SelectSymbolDialog::OkClicked));
    outlineList524.ChangeDoubleClickHdl(Link(this, &SelectSymbolDialog::OkClicked));
    outlineList524.ChangeReturnHdl(Link(this, &SelectSymbolDialog::OkClicked));
}

void SelectSymbolDialog::EditSelected() {
    if (!outlineList524.GetSelectCount() || !base_) return;
    ModuleElement* element = LivingResult(base_, outlineList524.GetSelectData(0));
    // If the chosen element has been deleted the dialog stays open, so another line can be picked.
    if (!element) return;
    element->ShowEditDialog(GetApplicationWindow());
    EndDialog(1);
}

long SelectSymbolDialog::OkClicked(void*) {
    EditSelected();
    return 1;
}

// ---- The object base's query window and the symbol query -------------------------------------

QueryWin* GetOrMakeQueryWindow(ObjectBase& base, bool showNormally) {
    // An existing window is returned in its present state; showNormally matters only when a new
    // one is made.
    if (QueryWin* window = QueryWinOf(base.GetQueryWindow())) return window;
    auto* window = new QueryWin(&base, showNormally);
    // Registering the face lets the next call find this window instead of making a second one.
    base.SetQueryWindow(window->GetFace());
    return window;
}

void QuerySymbol(ObjectBase& base, const String& name) {
    // The search belongs to the window, so one is made if needed, but minimized: it comes to the
    // front only if nothing is found and the user agrees.
    QueryWin* window = GetOrMakeQueryWindow(base, false);
    std::vector<ModuleElement*> found;
    window->Search(name, true, QueryAll, found);
    if (found.size() == 1) {
        found.front()->ShowEditDialog(GetApplicationWindow());
        return;
    }
    if (found.size() > 1) {
        SelectSymbolDialog dialog(GetApplicationWindow(), found);
        RunModal(&dialog);
        return;
    }
    QueryMessageBox box(GetApplicationWindow(), MessageStyleYesNo | MessageStyleDefYes, LoadResString(1580));
    box.ChangeHelpId(3155);
    if (ShowMessageBox(&box) != MessageResultYes) return;
    // The window may have gone while the question was open.
    window = GetOrMakeQueryWindow(base, true);
    if (window->IsMinimized()) window->Restore();
    // These calls go to the window directly and not through its face, so a pending deletion has to
    // be cancelled here before it is shown.
    window->Revive();
    window->Show();
    window->ToTop();
    window->GrabFocus();
    // The name is only entered, with the first query type selected. No query runs yet, so the user
    // can first change it, for example by adding a star.
    window->SetQueryName(name);
}
