/*
 * Edits one module in a modeless dialog: its names, its flags and the ordered list of its
 * elements. Refresh fills the controls from the module, and Apply checks them and writes them
 * back. The handlers for comment, edit, new and move run Apply first, so that they work on the
 * stored state. List items carry the element pointers; ElementChanged keeps items in step with the
 * model, and TakeListOrder carries the order of the items back into the module. Handlers that
 * change elements end by storing the model stamp, so their own changes are not taken for foreign
 * ones.
 */
#include "dialogs/modules/edit_module_dialog.h"

#include <algorithm>
#include <map>
#include <memory>

#include "dialogs/modules/module_element_drag.h"
#include "dialogs/modules/move_dialogs.h"
#include "foundation/transfer_archive.h"
#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "platform/gui/menu.h"
#include "platform/tools/bitmap.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/drop_event.h"
#include "platform/tools/pointer.h"
#include "platform/tools/resmgr.h"
#include "services/library_pictures.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long ModuleTextNameUsed = 1225;
constexpr long ModuleTextFileNameRequired = 1304;
constexpr long ModuleTextDeleteElements = 1407;
constexpr long ModuleTextKeepInstances = 1658;
constexpr long ModuleTextNoModuleAccess = 1576;
constexpr uint32_t ModuleHelpNameUsed = 3074;
constexpr uint32_t ModuleHelpFileNameUsed = 3075;
constexpr uint32_t ModuleHelpFileNameRequired = 3206;
constexpr uint32_t ModuleHelpDeleteElements = 3076;
constexpr uint32_t ModuleHelpKeepInstances = 3077;

// Commands of the "New" menu button and the element popup.
constexpr uint16_t ModuleNewComment = 8040;
constexpr uint16_t ModuleNewInclude = 8041;
constexpr uint16_t ModuleNewPreprocessor = 8042;
constexpr uint16_t ModuleNewUserEntry = 8043;
constexpr uint16_t ModuleNewMetaCommand = 8044;
constexpr uint16_t ModuleMenuEdit = 8925;
constexpr uint16_t ModuleMenuDelete = 8926;
constexpr uint16_t ModuleMenuMoveIn = 8927;
constexpr uint16_t ModuleMenuMoveOut = 8928;
constexpr uint16_t ModuleMenuSort = 8929;
constexpr uint16_t ModuleMenuNew = 8930;

// The element pictures of the first text library, loaded once.
const Bitmap* ModuleElementPicture(uint16_t id) { return LibraryPicture(id); }

// Tells the kinds that OnDelete passes over: the declaration and the definition of an instance
// stay in the module even when selected.
bool IsInstanceElement(const ModuleElement* element) {
    return element->GetKind() == ElementInstanceDeclaration || element->GetKind() == ElementInstanceDefinition;
}

}  // namespace

EditModuleDialog::EditModuleDialog(Window* parent, Module* module) : ElementDialog(parent), module_(module) {
    // The callback captures the module and not the dialog, so it uses no dialog member when it
    // runs.
    SetForget([module] { module->EditDialogClosed(); });
    okButton1.ChangeClickHdl(Link(this, &EditModuleDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditModuleDialog::OnCancel));
    pushButton507.ChangeClickHdl(Link(this, &EditModuleDialog::OnDefault));
    pushButton420.ChangeClickHdl(Link(this, &EditModuleDialog::OnComment));
    pushButton7916.ChangeClickHdl(Link(this, &EditModuleDialog::OnMoveOut));
    pushButton7917.ChangeClickHdl(Link(this, &EditModuleDialog::OnMoveIn));
    pushButton525.ChangeClickHdl(Link(this, &EditModuleDialog::OnEdit));
    menuButton604.ChangeSelectHdl(Link(this, &EditModuleDialog::OnNewItem));
    pushButton514.ChangeClickHdl(Link(this, &EditModuleDialog::OnDelete));
    pushButton614.ChangeClickHdl(Link(this, &EditModuleDialog::OnSort));
    dragOutlineList524.ChangeDoubleClickHdl(Link(this, &EditModuleDialog::OnEdit));
    dragOutlineList524.ChangeSelectHdl(Link(this, &EditModuleDialog::OnSelect));
    dragOutlineList524.ChangeContextMenuHdl(Link(this, &EditModuleDialog::ShowElementMenu));
    pushButton7916.Disable();
    pushButton514.Disable();
    pushButton525.Disable();
    dragOutlineList524.ChangeStartDragHdl(Link(this, &EditModuleDialog::StartDrag));
    dragOutlineList524.ChangeQueryDropHdl(Link(this, &EditModuleDialog::QueryDrop));
    dragOutlineList524.ChangeDropHdl(Link(this, &EditModuleDialog::Drop));
    Refresh();
    edit508.GrabFocus();
}

// ---------------------------------------------------------------------------
// Fill

int32_t EditModuleDialog::GetModelStamp() { return StampOf(module_); }

bool EditModuleDialog::MayModify() const { return module_->MayModify(); }

void EditModuleDialog::InsertElementItem(ModuleElement* element, uint16_t pos) {
    // The element pointer is the item's data, by which GetItemPos and SelectItem find the item
    // again. Without a picture for the element's bitmap id the item shows the text alone.
    const String text = element->GetListText().AsString();
    if (const Bitmap* picture = ModuleElementPicture(element->GetBitmapId()))
        dragOutlineList524.InsertBitmapItem(element, text, picture, pos);
    else
        dragOutlineList524.InsertItem(element, text, pos);
}

void EditModuleDialog::FillElementList() {
    // Updating is off while the list is rebuilt, so it is redrawn once at the end and not for each
    // item.
    dragOutlineList524.ChangeUpdateMode(false);
    dragOutlineList524.Clear();
    for (ModuleElement* element : module_->GetElements().Items<ModuleElement>())
        InsertElementItem(element, DragOutlineList::NoPos);
    dragOutlineList524.ChangeUpdateMode(true);
    dragOutlineList524.Invalidate();
}

void EditModuleDialog::Refresh() {
    // The selection is remembered as pointers, because FillElementList clears the items. Some of
    // these elements may have left the module since, so each is only looked up in the new list,
    // and those without an item are dropped.
    const std::vector<ModuleElement*> selected = SelectedElements();
    FillElementList();
    for (ModuleElement* element : selected) {
        if (dragOutlineList524.GetItemPos(element) != DragOutlineList::NoPos) dragOutlineList524.SelectItem(element);
    }
    edit508.SetText(module_->GetName().AsString());
    // A default module has no file name, include blocker or flags to edit here, so those fields
    // are emptied and disabled. Apply makes the same test before it reads them; the two must
    // agree, or a blank file name would be refused.
    if (!module_->IsDefault()) {
        edit502.SetText(module_->GetFileName().AsString());
        edit7915.SetText(module_->GetIncludeBlockerSetting().AsString());
        checkBox452.Check(module_->IsHeader());
        checkBox410.Check(module_->GetLibraryFlag());
    } else {
        for (Edit* field : {&edit502, &edit7915}) {
            field->SetText(String());
            field->Disable();
        }
        checkBox452.Check(false);
        checkBox410.Check(false);
        checkBox452.Disable();
        checkBox410.Disable();
    }
    // The comment button and the edit button are left out on purpose of this loop, so they stay
    // usable for a module that may not be modified; Apply then returns true without writing.
    if (!MayModify()) {
        for (Window* control : std::initializer_list<Window*>{&edit502, &edit7915, &checkBox452, &checkBox410, &edit508,
                                                              &pushButton507, &pushButton7916, &pushButton7917,
                                                              &menuButton604, &pushButton514, &pushButton614})
            control->Disable();
    }
    // Sets the buttons that depend on the selection, which may have shrunk in the refill. It asks
    // MayModify itself, so it does not undo the lock above.
    OnSelect(nullptr);
    StoreModelStamp();
}

void EditModuleDialog::UpdateModuleElement(Module*, ModuleElement* element, bool removed) {
    ElementChanged(element, removed);
}

void EditModuleDialog::ElementChanged(ModuleElement* element, bool removed) {
    // With removed set the element may be half destroyed: only its address is used.
    const uint16_t pos = dragOutlineList524.GetItemPos(element);
    if (pos == DragOutlineList::NoPos) return;
    // The item is replaced and not updated in place: the new one takes the current text and
    // picture at the same position. The selection belongs to the old item, so it is read before
    // the removal.
    const bool selected = dragOutlineList524.IsItemPosSelected(pos);
    dragOutlineList524.RemoveItemPos(pos);
    if (!removed) {
        InsertElementItem(element, pos);
        if (selected) dragOutlineList524.SelectItemPos(pos);
    }
    OnSelect(nullptr);
}

std::vector<ModuleElement*> EditModuleDialog::ListedElements() const {
    std::vector<ModuleElement*> elements;
    for (uint16_t pos = 0; pos < dragOutlineList524.GetItemCount(); ++pos)
        elements.push_back(static_cast<ModuleElement*>(dragOutlineList524.GetItemData(pos)));
    return elements;
}

std::vector<ModuleElement*> EditModuleDialog::SelectedElements() const {
    std::vector<ModuleElement*> elements;
    for (uint16_t pos = 0; pos < dragOutlineList524.GetItemCount(); ++pos) {
        if (dragOutlineList524.IsItemPosSelected(pos))
            elements.push_back(static_cast<ModuleElement*>(dragOutlineList524.GetItemData(pos)));
    }
    return elements;
}

// ---------------------------------------------------------------------------
// Writing

bool EditModuleDialog::TakeListOrder() {
    // Orders the module's elements as the list shows them, and returns whether that changed
    // anything. With A B C D in the module and C A X listed, X is skipped because the module does
    // not hold it, which gives C A; then B and D follow, so the result is C A B D.
    IndexedRefList& list = module_->GetElements();
    std::vector<ModuleElement*> before;
    for (ModuleElement* element : list.Items<ModuleElement>()) before.push_back(element);
    std::vector<ModuleElement*> order;
    for (ModuleElement* element : ListedElements()) {
        if (list.Contains(element) && std::find(order.begin(), order.end(), element) == order.end())
            order.push_back(element);
    }
    // An element the list does not show keeps its place after the others.
    for (ModuleElement* element : before) {
        if (std::find(order.begin(), order.end(), element) == order.end()) order.push_back(element);
    }
    // An equal order leaves the module's list untouched. Otherwise the list can be emptied without
    // losing an element, since order holds each one that before holds.
    if (order == before) return false;
    list.Clear();
    for (ModuleElement* element : order) list.Append(element);
    return true;
}

void EditModuleDialog::MarkIncludingModules() {
    // The module's file name and include blocker matter to the modules that include it, so those
    // are marked as well. Include elements name their includers directly; modules that include it
    // through a meta command have to be searched for below.
    for (IncludeModuleElement* includer : module_->GetIncluders().Items<IncludeModuleElement>()) {
        if (Module* module = includer->GetModule()) module->MarkChanged(false);
    }
    ObjectBase* base = module_->GetObjectBase();
    if (!base) return;
    // Stays null when the object base has no global types module; the comparison with module_
    // below then cannot match.
    const Module* globalTypes = base->HasGlobalTypesModule() ? base->GetGlobalTypesModule() : nullptr;
    for (Module* module : base->GetModuleList().Items<Module>()) {
        bool mark = false;
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
            if (element->GetKind() != ElementMetaCommand) continue;
            const int32_t command = static_cast<MetaCommandElement*>(element)->GetCommand();
            if (command == MetaDatatypeInclude && module_ == globalTypes) mark = true;
            // Resolving the includes means walking all elements of that module again, so it is
            // skipped once the module is known to need the mark. The list is fresh for each
            // command, so nothing collected for another module can match.
            if (command == MetaIncludes && !mark) {
                IndexedRefList included;
                for (ModuleElement* other : module->GetElements().Items<ModuleElement>())
                    other->CollectIncludeModules(included);
                if (included.Contains(module_)) mark = true;
            }
        }
        if (mark) module->MarkChanged(false);
    }
}

// The focus moves after the box is closed, so the user lands on the control that has to be
// corrected.
void EditModuleDialog::ShowError(long textNumber, uint32_t helpId, Window& focus) {
    ErrorMessageBox box(this, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
    focus.GrabFocus();
}

// Writes the controls into the module, or returns false after an error message. All checks come
// before the first setter, so a refused name leaves the module unchanged.
bool EditModuleDialog::Apply() {
    // Without the right to change the module nothing is written.
    if (!MayModify()) return true;
    ObjectBase* base = module_->GetObjectBase();
    const String name = edit508.GetText();
    // The name is looked up only when it differs from the stored one, as the search would
    // otherwise find this very module and report its own name as used.
    if (!(module_->GetName() == name.GetStr()) && base && base->FindModule(name.GetStr())) {
        ShowError(ModuleTextNameUsed, ModuleHelpNameUsed, edit508);
        return false;
    }
    const String fileName = edit502.GetText();
    if (!module_->IsDefault()) {
        if (fileName.Len() == 0) {
            ShowError(ModuleTextFileNameRequired, ModuleHelpFileNameRequired, edit502);
            return false;
        }
        // The same exception as for the name: an unchanged file name is not compared, because the
        // module is itself in the list being searched.
        if (!(module_->GetFileName() == fileName.GetStr()) && base) {
            for (Module* other : base->GetModuleList().Items<Module>()) {
                if (other->GetFileName() == fileName.GetStr()) {
                    ShowError(ModuleTextNameUsed, ModuleHelpFileNameUsed, edit502);
                    return false;
                }
            }
        }
    }

    TakeListOrder();
    module_->Rename(name.GetStr());
    if (!module_->IsDefault()) {
        bool namesChanged = false;
        if (!(module_->GetFileName() == fileName.GetStr())) {
            module_->SetFileName(fileName.GetStr());
            namesChanged = true;
        }
        module_->SetHeader(checkBox452.IsChecked());
        const String blocker = edit7915.GetText();
        if (!(module_->GetIncludeBlockerSetting() == blocker.GetStr())) {
            module_->SetIncludeBlockerName(blocker.GetStr());
            namesChanged = true;
        }
        // Runs after both setters and once for both, so a new file name together with a new
        // blocker marks the including modules a single time.
        if (namesChanged) MarkIncludingModules();
        module_->SetLibrary(checkBox410.IsChecked());
    }
    // Marked without a comparison, so a successful Apply in a module the user may modify counts as
    // a change even when all controls still hold the stored values.
    module_->MarkChanged(true);
    return true;
}

// ---------------------------------------------------------------------------
// Buttons

long EditModuleDialog::OnOk(void*) {
    // After a failed check the dialog stays open with the focus on the refused field.
    if (!Apply()) return 0;
    Close();
    return 0;
}

long EditModuleDialog::OnCancel(void*) {
    Close();
    return 0;
}

long EditModuleDialog::OnDefault(void*) {
    // Built from the name and the header box as they stand in the dialog, not from the stored
    // values. The results go only into the edits; the module gets them with the next Apply.
    const StringI fileName = module_->MakeDefaultFileName(StringI(edit508.GetText().GetStr()), checkBox452.IsChecked());
    edit502.SetText(fileName.AsString());
    edit7915.SetText(module_->GetIncludeBlockerName(fileName).AsString());
    return 0;
}

long EditModuleDialog::OnComment(void*) {
    // Refused fields stop the handler, so the comment dialog does not open while the name or file
    // name still needs correcting.
    if (!Apply()) return 0;
    module_->ShowCommentDialog(this);
    return 0;
}

long EditModuleDialog::OnEdit(void*) {
    if (!Apply()) return 0;
    const std::vector<ModuleElement*> selected = SelectedElements();
    // A double click arrives here too, and several items can be selected then; the first selected
    // one is opened.
    if (!selected.empty()) selected.front()->ShowEditDialog(this);
    return 0;
}

long EditModuleDialog::OnNewItem(void*) {
    OnNewElement(menuButton604.GetCurItemId());
    return 0;
}

void EditModuleDialog::OnNewElement(uint16_t id) {
    // The ids 8040 to 8044 follow each other, so the range test admits the five kinds and nothing
    // else. A further kind needs its own case and a wider range, since the default branch makes a
    // meta command.
    if (id < ModuleNewComment || id > ModuleNewMetaCommand || !MayModify()) return;
    if (!Apply()) return;
    const std::vector<ModuleElement*> selected = SelectedElements();
    const uint16_t insertPos =
        selected.empty() ? DragOutlineList::NoPos : dragOutlineList524.GetItemPos(selected.front());
    ModuleElement* element = nullptr;
    switch (id) {
        case ModuleNewComment: element = new CommentElement(module_); break;
        case ModuleNewInclude: element = new IncludeModuleElement(module_); break;
        case ModuleNewPreprocessor: element = new PreprocessorElement(module_); break;
        case ModuleNewUserEntry: element = new UserEntryElement(module_); break;
        default: element = new MetaCommandElement(module_); break;
    }
    // The element has no item yet while its dialog is shown, so a change notice for it finds no
    // position in ElementChanged and does nothing.
    element->ShowEditDialog(this);
    InsertElementItem(element, insertPos);
    // List positions count from 0 and the module is given one more: a new element at item 2 is
    // inserted with 3. Without a selection there is no position to pass, and the item goes to the
    // end of the list.
    if (insertPos != DragOutlineList::NoPos) element->InsertIntoModule(module_, insertPos + 1);
    // A new element is saved also when its dialog is cancelled.
    module_->MarkChanged(true);
    StoreModelStamp();
}

long EditModuleDialog::OnDelete(void*) {
    if (!MayModify() || dragOutlineList524.GetSelectCount() == 0) return 0;
    QueryMessageBox question(this, MessageStyleYesNo | MessageStyleDefYes, LoadResString(ModuleTextDeleteElements));
    question.ChangeHelpId(ModuleHelpDeleteElements);
    // The module may go while the question is up (IsDying): nothing more then.
    if (ShowMessageBox(&question) != MessageResultYes || IsDying()) return 0;
    bool told = false;
    bool deleted = false;
    // Each round takes the first selected item and deselects it before anything else, so the loop
    // ends even when an element is kept. With two instance elements and one comment selected, it
    // runs three times, shows the message once and deletes the comment.
    while (dragOutlineList524.GetSelectCount() > 0) {
        const uint16_t pos = dragOutlineList524.GetSelectPos(0);
        auto* element = static_cast<ModuleElement*>(dragOutlineList524.GetItemData(pos));
        dragOutlineList524.SelectItemPos(pos, false);
        // An item whose element the module no longer holds is passed over before the pointer is
        // used.
        if (!module_->GetElements().Contains(element)) continue;
        if (IsInstanceElement(element)) {
            if (!told) {
                InfoMessageBox info(this, LoadResString(ModuleTextKeepInstances));
                info.ChangeHelpId(ModuleHelpKeepInstances);
                ShowMessageBox(&info);
                // The message box runs modally, so the module may have gone meanwhile; the loop
                // must not touch it again then.
                if (IsDying()) return 0;
                told = true;
            }
            continue;
        }
        // The element leaves the list through ElementChanged.
        element->Delete();
        deleted = true;
    }
    if (deleted) module_->MarkChanged(true);
    OnSelect(nullptr);
    StoreModelStamp();
    return 0;
}

long EditModuleDialog::OnSort(void*) {
    if (!MayModify()) return 0;
    // The order dialog works on the module's own list, so the order shown here is stored first. A
    // change made by this step counts later even if the user changes nothing in the dialog.
    bool changed = TakeListOrder();
    std::vector<Object*> before;
    for (Object* element : module_->GetElements().Items<Object>()) before.push_back(element);
    module_->ShowOrderDialog(this);
    if (IsDying()) return 0;
    std::vector<Object*> after;
    for (Object* element : module_->GetElements().Items<Object>()) after.push_back(element);
    FillElementList();
    if (changed || before != after) module_->MarkChanged(true);
    OnSelect(nullptr);
    StoreModelStamp();
    return 0;
}

long EditModuleDialog::OnMoveOut(void*) {
    if (!MayModify() || !Apply()) return 0;
    MoveOutDialog dialog(this, module_);
    if (RunModal(&dialog) != 1 || IsDying()) return 0;
    Module* target = dialog.GetTargetModule();
    // The target may have been removed while the dialog ran. Looking it up in the object base's
    // list compares the pointer without using what it points to.
    if (target && target != module_ && module_->GetObjectBase()->GetModuleList().Contains(target)) {
        bool moved = false;
        // SelectedElements returns a copy, so the loop is not disturbed when items leave the list
        // during SetModule.
        for (ModuleElement* element : SelectedElements()) {
            if (element->GetModule() != module_) continue;
            // Its item leaves the list through ElementChanged.
            element->SetModule(target);
            moved = true;
        }
        if (moved) {
            target->MarkChanged(true);
            module_->MarkChanged(true);
        }
    }
    OnSelect(nullptr);
    StoreModelStamp();
    return 0;
}

long EditModuleDialog::OnMoveIn(void*) {
    if (!MayModify() || !Apply()) return 0;
    const std::vector<ModuleElement*> selected = SelectedElements();
    const uint16_t insertPos =
        selected.empty() ? DragOutlineList::NoPos : dragOutlineList524.GetItemPos(selected.front());
    MoveInDialog dialog(this, module_);
    // The dying check stands before any use of the module, because the modal dialog may outlast
    // it.
    if (RunModal(&dialog) != 1 || IsDying() || !dialog.GetSourceModule()) return 0;
    Module* source = dialog.GetSourceModule();
    ObjectBase* base = module_->GetObjectBase();
    if (!base || !base->GetModuleList().Contains(source)) return 0;
    // A move takes the elements out of their module, which the user must be
    // allowed to change (as for a drop).
    if (dialog.IsMove() && !source->MayModify()) {
        ShowError(ModuleTextNoModuleAccess, 0, dragOutlineList524);
        return 0;
    }
    bool changed = false;
    // The chosen elements may have been deleted or moved while the dialog ran, so the object
    // base's list is asked before the element itself.
    for (ModuleElement* element : dialog.GetElements()) {
        // Only what is still in the source module is taken.
        if (!base->GetModuleElementList().Contains(element) || element->GetModule() != source) continue;
        // A move takes the element itself, a copy takes a clone, and an element that yields no
        // clone is left out. Both then join this module in the same way.
        ModuleElement* placed = dialog.IsMove() ? element : element->Clone();
        if (!placed) continue;
        placed->SetModule(module_);
        InsertElementItem(placed, insertPos);
        changed = true;
    }
    if (changed) {
        // The items were placed at the insert position only in the list; this brings the module's
        // elements into the same order.
        TakeListOrder();
        module_->MarkChanged(true);
        if (dialog.IsMove()) source->MarkChanged(true);
    }
    OnSelect(nullptr);
    StoreModelStamp();
    return 0;
}

long EditModuleDialog::OnSelect(void*) {
    const uint16_t count = dragOutlineList524.GetSelectCount();
    if (count == 0) {
        pushButton7916.Disable();
        pushButton514.Disable();
        pushButton525.Disable();
        return 0;
    }
    if (MayModify()) {
        pushButton7916.Enable();
        pushButton514.Enable();
    }
    // Editing needs exactly one element. It does not ask for the right to modify, unlike the two
    // buttons above, so an element of a locked module can still be opened.
    pushButton525.Enable(count == 1);
    return 0;
}

// ---------------------------------------------------------------------------
// Popup menu

long EditModuleDialog::ShowElementMenu(void*) {
    const uint16_t count = dragOutlineList524.GetSelectCount();
    PopupMenu menu;
    menu.InsertItem(ResId(ModuleMenuNew, RSC_MENUITEM));
    if (count == 1) menu.InsertItem(ResId(ModuleMenuEdit, RSC_MENUITEM));
    if (count >= 1) menu.InsertItem(ResId(ModuleMenuDelete, RSC_MENUITEM));
    menu.InsertSeparator();
    menu.InsertItem(ResId(ModuleMenuMoveIn, RSC_MENUITEM));
    if (count >= 1) menu.InsertItem(ResId(ModuleMenuMoveOut, RSC_MENUITEM));
    menu.InsertSeparator();
    menu.InsertItem(ResId(ModuleMenuSort, RSC_MENUITEM));
    // What the user may not change is offered disabled, as the buttons are.
    if (!MayModify()) {
        // Delete and move out are in the menu only with a selection, so each id is looked up
        // before it is disabled. The edit entry is left enabled, like its button.
        for (uint16_t id : {ModuleMenuNew, ModuleMenuDelete, ModuleMenuMoveIn, ModuleMenuMoveOut, ModuleMenuSort})
            if (menu.GetItemPos(id) != MENU_ITEM_NOTFOUND) menu.EnableItem(id, false);
    }
    // Execute returns the id of the chosen entry, including those of the "New" submenu; an id
    // without a case in OnElementMenu does nothing.
    OnElementMenu(menu.Execute(&dragOutlineList524, dragOutlineList524.GetContextMenuPos()));
    return 1;
}

void EditModuleDialog::OnElementMenu(uint16_t id) {
    switch (id) {
        // The entries call the button handlers, so their checks for rights and selection hold for
        // the menu as well.
        case ModuleMenuEdit: OnEdit(nullptr); break;
        case ModuleMenuDelete: OnDelete(nullptr); break;
        case ModuleMenuMoveIn: OnMoveIn(nullptr); break;
        case ModuleMenuMoveOut: OnMoveOut(nullptr); break;
        case ModuleMenuSort: OnSort(nullptr); break;
        case ModuleNewComment:
        case ModuleNewInclude:
        case ModuleNewPreprocessor:
        case ModuleNewUserEntry:
        case ModuleNewMetaCommand: OnNewElement(id); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Drag and drop

bool EditModuleDialog::PutSelectionOnDragServer(bool& copyable) {
    DragServer::Clear();
    DragServer::NewItem();
    copyable = false;
    const uint32_t format = GetModuleElementFormat();
    TransferArchive archive;
    // The steps depend on each other from left to right: a valid format, then the payload, which
    // also sets copyable, then the transfer. If one fails, the item begun above is cleared away
    // and no drag starts.
    if (format == 0 || !WriteModuleElementPayload(*module_, SelectedElements(), archive, copyable) ||
        !archive.CopyToDragServer(format)) {
        DragServer::Clear();
        return false;
    }
    return true;
}

long EditModuleDialog::StartDrag(DragOutlineList* list) {
    bool copyable = false;
    if (!PutSelectionOnDragServer(copyable)) return 0;
    const bool one = list->GetSelectCount() == 1;
    // Has to live until ExecuteDrag returns, because a drop during the drag reads the source's
    // object base from the drag record.
    ModuleElementDragScope drag(module_->GetObjectBase(), copyable);
    // The drop target moves or copies the elements; the result is not needed.
    list->ExecuteDrag(Pointer(one ? POINTER_MOVEDATA : POINTER_MOVEFILES),
                      Pointer(one ? POINTER_COPYDATA : POINTER_COPYFILES), DRAG_ALL);
    return 1;
}

long EditModuleDialog::QueryDrop(DragOutlineList* list) {
    // Any action other than copy is treated as a move, here and in Drop.
    const uint16_t action = list->GetDropEvent().GetAction() == DROP_COPY ? DROP_COPY : DROP_MOVE;
    return MayModify() && AcceptModuleElementDrop(module_->GetObjectBase(), action);
}

long EditModuleDialog::Drop(DragOutlineList* list) {
    // The conditions are tested once more at the drop itself, before the record and its object
    // base are used.
    if (!QueryDrop(list)) return 0;
    const ModuleElementDragRecord record = GetModuleElementDragRecord();
    const bool copy = list->GetDropEvent().GetAction() == DROP_COPY;
    const bool sameBase = record.base == module_->GetObjectBase();
    TransferArchive archive;
    std::vector<ModuleElement*> elements;
    if (!archive.PasteFromDragServer(GetModuleElementFormat()) ||
        !ReadModuleElementPayload(archive, *record.base, elements))
        return 0;
    // The elements themselves decide, not the record alone: what cannot be
    // copied is only moved within its object base, and a move takes the
    // elements out of modules the user must be allowed to change.
    for (ModuleElement* element : elements) {
        // All elements are tested before the first one is moved or copied, so a refused drop
        // changes neither the source nor this module.
        if ((copy || !sameBase) && !IsCopyableElementKind(element->GetKind())) return 0;
        if (!copy && !element->GetModule()->MayModify()) return 0;
    }

    uint16_t pos = list->GetDropPos();
    auto insert = [&](ModuleElement* element) {
        InsertElementItem(element, pos);
        // Moving on keeps the dropped elements in their order: dropped at 3, the first goes to 3
        // and the second to 4. NoPos must stay as it is, since it means the end of the list.
        if (pos != DragOutlineList::NoPos) ++pos;
    };
    std::vector<Module*> sources;
    for (ModuleElement* element : elements) {
        if (copy) {
            if (ModuleElement* clone = element->Clone()) {
                clone->SetModule(module_);
                insert(clone);
            }
        } else if (sameBase) {
            Module* from = element->GetModule();
            // Within this module the element only changes its place: the item is taken out and
            // inserted anew, and TakeListOrder does the rest. An element from another module has
            // no item here yet and changes its module instead.
            if (from == module_) {
                dragOutlineList524.RemoveItem(element);
            } else {
                sources.push_back(from);
                element->SetModule(module_);
            }
            insert(element);
        } else {
            if (ModuleElement* clone = element->Clone()) {
                clone->SetModule(module_);
                insert(clone);
            }
            // The source module is noted before Delete, because the element cannot be asked for it
            // afterwards.
            sources.push_back(element->GetModule());
            element->Delete();
        }
    }
    TakeListOrder();
    module_->MarkChanged(true);
    // Several elements may come from one module; sorting brings equal pointers together so that
    // unique can drop the repeats. Sources M, N, M are thus marked once each.
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    for (Module* source : sources) source->MarkChanged(true);
    OnSelect(nullptr);
    // The drop is this dialog's own change, so the stamp is renewed once the list already shows
    // it.
    StoreModelStamp();
    return 1;
}
