/*
 * Shows the declaration properties of one class and writes them back on OK. Refresh loads the
 * class into the controls, every edit passes through OnChanged, and OnOk closes the dialog only
 * when Apply returns true. Apply runs all its checks before the first write, then stores the
 * properties and lastly moves the modules. Its questions can outlast the class or a chosen module,
 * so after each one it asks IsDying before touching class_ again.
 */
#include "dialogs/classes/edit_class_dialog.h"

#include <iterator>

#include "model/class_types.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// In these three tables the position of an entry is the persistence value stored in the class, so
// the order must not change. Position 0 is "transient" in each of them; "create table" is stored
// as 1 and "_persistent" as 2.
constexpr const char* ObjectStorePersistence[] = {"transient", "persistent"};
constexpr const char* SqlPersistence[] = {"transient", "create table"};
constexpr const char* PoetPersistence[] = {"transient", "persistent", "_persistent"};

// Both module lists are filled with this one mask, so a module offered for the declaration is
// offered for the implementation too.
constexpr uint32_t EveryModule = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

}  // namespace

EditClassDialog::EditClassDialog(Window* parent, ModelClass* cls) : ElementDialog(parent), class_(cls) {
    // The callback captures the class pointer by value and so does not depend on the members of
    // the dialog.
    SetForget([cls] { cls->EditDialogClosed(); });
    okButton1.ChangeClickHdl(Link(this, &EditClassDialog::OnOk));
    cancelButton2.ChangeClickHdl(Link(this, &EditClassDialog::OnCancel));
    pushButton8834.ChangeClickHdl(Link(this, &EditClassDialog::OnInfo));
    pushButton9006.ChangeClickHdl(Link(this, &EditClassDialog::OnSql));
    pushButton8936.ChangeClickHdl(Link(this, &EditClassDialog::OnSlots));

    // One link serves all nine input controls; OnChanged gets the control as its argument.
    const Link changed(this, &EditClassDialog::OnChanged);
    edit508.ChangeModifyHdl(changed);
    objectComboBox8935.ChangeModifyHdl(changed);
    edit433.ChangeModifyHdl(changed);
    objectListBox8939.ChangeSelectHdl(changed);
    objectListBox413.ChangeSelectHdl(changed);
    objectListBox7904.ChangeSelectHdl(changed);
    objectListBox8938.ChangeSelectHdl(changed);
    checkBox432.ChangeClickHdl(changed);
    checkBox8001.ChangeClickHdl(changed);

    Refresh();
    // Comes after Refresh, so the dialog opens with OK disabled whatever filling the controls did
    // to the button.
    okButton1.Disable();
}

// The result points to a static table and must not be freed. Null and a count of 0 go together, so
// callers test the pointer alone. A base with both SQL and POET support gets the two SQL entries,
// and value 2 then has no entry.
const char* const* EditClassDialog::PersistenceEntries(const ModelClass& cls, uint16_t& count) {
    const ObjectBase* base = cls.GetObjectBase();
    count = 0;
    if (!base) return nullptr;
    if (base->HasObjectStoreSupport()) {
        count = std::size(ObjectStorePersistence);
        return ObjectStorePersistence;
    }
    if (base->HasSqlSupport()) {
        count = std::size(SqlPersistence);
        return SqlPersistence;
    }
    if (base->HasPoetSupport()) {
        count = std::size(PoetPersistence);
        return PoetPersistence;
    }
    return nullptr;
}

// The cast holds for the two module lists only; objectListBox8939 keeps ClassTypeRecord pointers.
Module* EditClassDialog::ChosenModule(const ObjectListBox& list) {
    if (list.GetSelectEntryCount() == 0) return nullptr;
    return static_cast<Module*>(list.GetObject(list.GetSelectEntryPos()));
}

// A null or unlisted object leaves the selection as it was. The sign is tested before the cast,
// since -1 would turn into position 65535.
void EditClassDialog::SelectObject(ObjectListBox& list, const void* object) {
    if (!object) return;
    const int16_t pos = list.GetObjectPos(object);
    if (pos >= 0) list.SelectEntryPos(static_cast<uint16_t>(pos));
}

void EditClassDialog::FillModuleLists() {
    if (ObjectBase* base = class_->GetObjectBase()) {
        base->FillModuleList(objectListBox413, false, EveryModule);
        base->FillModuleList(objectListBox7904, false, EveryModule);
    } else {
        objectListBox413.Clear();
        objectListBox7904.Clear();
    }
}

// The fallback keeps a value the list cannot show. With a stored 2 and the two SQL entries nothing
// is selected, so 2 is returned and OK writes 2 back unchanged.
uint16_t EditClassDialog::ChosenPersistence() const {
    if (objectListBox8938.GetEntryCount() > 0 && objectListBox8938.GetSelectEntryCount() > 0)
        return objectListBox8938.GetSelectEntryPos();
    return class_->GetPersistence();
}

// Goes by the choice in the list and not by the stored value, so the button follows the user
// before OK is pressed.
void EditClassDialog::UpdateSqlButton() {
    const ObjectBase* base = class_->GetObjectBase();
    pushButton9006.Enable(base && base->HasSqlSupport() && ChosenPersistence() != 0);
}

// The order matters: a list is filled before its entry is selected, and the persistence list is
// ready before UpdateSqlButton reads it.
void EditClassDialog::Refresh() {
    ObjectBase* base = class_->GetObjectBase();
    const bool nested = class_->IsNested();

    edit508.SetText(class_->GetName().AsString());

    objectListBox8939.Clear();
    if (base) {
        for (ClassTypeRecord* type : base->GetClassTypeList().Items<ClassTypeRecord>())
            objectListBox8939.InsertObject(type->GetName().AsString(), type);
    }
    // The entries carry their records, so the type is found by pointer and not by its text.
    SelectObject(objectListBox8939, class_->GetClassType());

    objectComboBox8935.SetText(class_->GetModifier().AsString());
    checkBox432.Check(class_->IsTemplate());
    edit433.SetText(class_->IsTemplate() ? class_->GetTemplateParameters().AsString() : String());

    FillModuleLists();
    // For a nested class the declaration list stays without a selection; Apply does not ask for
    // one in that case.
    if (!nested) SelectObject(objectListBox413, class_->GetHeaderModule(false));
    SelectObject(objectListBox7904, class_->GetSourceModule(false));

    checkBox8001.Check(class_->IsLibraryClass());

    uint16_t count = 0;
    const char* const* entries = PersistenceEntries(*class_, count);
    objectListBox8938.Clear();
    if (entries) {
        for (uint16_t i = 0; i < count; ++i) objectListBox8938.InsertEntry(String(entries[i]));
        // A stored value beyond the end of the table selects nothing, which ChosenPersistence
        // relies on.
        if (class_->GetPersistence() < count) objectListBox8938.SelectEntryPos(class_->GetPersistence());
        objectListBox8938.Show();
    } else {
        objectListBox8938.Hide();
    }
    UpdateSqlButton();

    // Without the right to change the class nothing of it can be edited.
    LockControls(class_->MayModify(), {&edit508, &objectComboBox8935, &checkBox432, &edit433, &checkBox8001}, {},
                 {&objectListBox8939, &objectListBox413, &objectListBox7904, &objectListBox8938});
    // Follows LockControls so that the list of a nested class ends up disabled whichever way the
    // lock went.
    if (nested) objectListBox413.Disable();

    StoreModelStamp();
}

void EditClassDialog::Activate() {
    // The choices are kept by their texts, or by their modules when a
    // module's display name changed meanwhile.
    ObjectListBox* lists[] = {&objectListBox413, &objectListBox7904};
    struct Choice {
        bool chosen;
        String text;
        void* module;
    } choices[2];
    // Has to run before FillModuleLists, because refilling loses the selections.
    for (int i = 0; i < 2; ++i) {
        const bool chosen = lists[i]->GetSelectEntryCount() > 0;
        choices[i] = {chosen, chosen ? lists[i]->GetSelectEntry() : String(),
                      chosen ? lists[i]->GetObject(lists[i]->GetSelectEntryPos()) : nullptr};
    }
    FillModuleLists();
    for (int i = 0; i < 2; ++i) {
        if (!choices[i].chosen) continue;
        // If a module was renamed from "a" to "b", the text "a" is not found and the pointer finds
        // the entry. If the module is gone, neither matches and the list stays unselected. The
        // saved pointer is only compared here, never followed, so it may be stale.
        const uint16_t pos = lists[i]->GetEntryPos(choices[i].text);
        if (pos != LISTBOX_ENTRY_NOTFOUND)
            lists[i]->SelectEntryPos(pos);
        else
            SelectObject(*lists[i], choices[i].module);
    }
    ElementDialog::Activate();
}

long EditClassDialog::OnChanged(void* control) {
    ElementDialog::OnChanged(control);
    UpdateSqlButton();
    return 0;
}

// Returns false in every case so that a check in Apply can report and leave in one statement. A
// null focus moves the focus nowhere.
bool EditClassDialog::Refuse(long textNumber, uint32_t helpId, ObjectListBox* focus) {
    ErrorMessageBox box(this, MessageStyleOk, LoadResString(textNumber));
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
    if (focus) focus->GrabFocus();
    return false;
}

bool EditClassDialog::Apply() {
    ObjectBase* base = class_->GetObjectBase();
    const bool nested = class_->IsNested();
    // structureChanged is passed on to the class's Changed, updateWindows decides whether the
    // graph windows are updated. A new name, library flag or template flag sets both; a new
    // persistence sets only the second.
    bool structureChanged = false;
    bool updateWindows = false;

    // Checks: nothing is written before all of them passed.
    if (!nested && objectListBox413.GetSelectEntryCount() == 0) return Refuse(1408, 3204, &objectListBox413);
    // Null for a nested class, which therefore never changes its declaration module here.
    Module* declaration = nested ? nullptr : ChosenModule(objectListBox413);
    Module* implementation = ChosenModule(objectListBox7904);
    // The right is required even when the chosen module is the one the class already has.
    if (declaration && !declaration->MayModify()) return Refuse(1576, 3013, &objectListBox413);
    if (implementation && !implementation->MayModify()) return Refuse(1576, 3014, &objectListBox7904);
    // The questions below leave the other windows usable: the chosen modules
    // may go while one is up.
    const ElementRef<Module> declarationRef(declaration);
    const ElementRef<Module> implementationRef(implementation);
    if (checkBox432.IsChecked() && edit433.GetText().IsEmpty()) return Refuse(1184, 3015, nullptr);

    const StringI newName(edit508.GetText());
    if (newName.IsEmpty()) return Refuse(1106, 3016, nullptr);
    // A copy taken before SetName, because ReplaceText needs the old name afterwards.
    const StringI oldName = class_->GetName();
    const bool renamed = newName != oldName;
    if (renamed && base) {
        // A nested class is also known by its qualified name.
        StringI qualified(newName);
        if (ModelClass* outer = class_->GetEnclosingClass()) {
            qualified = outer->GetQualifiedName();
            qualified += "::";
            qualified += newName;
        }
        // Asked only after a rename, as the class would otherwise find itself. Renaming a class
        // inside "List" to "Node" looks up both "Node" and "List::Node", and either match refuses
        // the name.
        if (base->FindClass(newName.GetStr()) || base->FindClass(qualified.GetStr())) return Refuse(942, 3017, nullptr);
    }

    // Name.
    if (renamed) {
        class_->SetName(newName);
        if (base) {
            // With warnings switched off the old name is replaced without a question.
            bool replace = true;
            if (base->AreWarningsEnabled()) {
                QueryMessageBox question(this, MessageStyleYesNo, LoadResString(1420));
                question.ChangeHelpId(3018);
                replace = ShowMessageBox(&question) == MessageResultYes;
                // The class went while the question was up: nothing more of it.
                if (IsDying()) return false;
            }
            if (replace) base->ReplaceText(oldName.GetStr(), newName.GetStr(), true, false);
        }
        if (nested) {
            if (Slot* enclosing = class_->GetEnclosingSlot()) enclosing->Changed(true);
        }
        if (base) base->TouchClasses();
        structureChanged = updateWindows = true;
    }

    // Persistence.
    uint16_t count = 0;
    // Without database support the persistence is reset to 0, so a value left over from earlier
    // does not survive OK.
    if (!PersistenceEntries(*class_, count)) {
        if (class_->GetPersistence() != 0) updateWindows = true;
        class_->SetPersistence(0);
    } else {
        const uint16_t chosen = ChosenPersistence();
        if (chosen != class_->GetPersistence()) {
            updateWindows = true;
            if (base) base->TouchSchema();
        }
        class_->SetPersistence(chosen);
    }

    // Library flag: the generated files of the class's modules change.
    const bool library = checkBox8001.IsChecked();
    if (library != class_->IsLibraryClass()) {
        class_->SetLibraryClass(library);
        structureChanged = updateWindows = true;
        // Runs before the module moves below, so the modules marked are those the class has up to
        // now.
        if (Module* header = class_->GetHeaderModule(true)) header->MarkChanged(false);
        for (Slot* slot : class_->GetSlotList().Items<Slot>()) {
            if (!slot->HasDefinition()) continue;
            if (Module* module = slot->GetDefinitionModule(true)) module->MarkChanged(false);
        }
    }

    // Template.
    const bool isTemplate = checkBox432.IsChecked();
    if (isTemplate != class_->IsTemplate()) {
        class_->SetTemplate(isTemplate);
        structureChanged = updateWindows = true;
    }
    // Clearing the template flag also drops the parameters. A checked template without parameters
    // was refused above.
    class_->SetTemplateParameters(isTemplate ? edit433.GetText().GetStr() : "");

    class_->SetModifier(objectComboBox8935.GetText().GetStr());

    ClassTypeRecord* type = nullptr;
    if (base) {
        // The type is looked up again by its text, so one removed since the list was filled gives
        // the default type. Without an object base the type stays null.
        const String typeName =
            objectListBox8939.GetSelectEntryCount() ? objectListBox8939.GetSelectEntry() : String();
        type = typeName.IsEmpty() ? base->GetDefaultClassType() : base->FindClassType(typeName.GetStr());
        if (!type) type = base->GetDefaultClassType();
    }
    class_->SetClassType(type);

    class_->Changed(structureChanged);
    if (updateWindows && base) base->UpdateGraphWindows(0, class_, nullptr);

    // Modules, and with them the slots' definitions when the user wants so.
    // A chosen module that went meanwhile is not taken.
    bool declarationMoves = !nested && !declarationRef.Went() && declaration != class_->GetHeaderModule(false);
    // A choice equal to the class's present module is no move, and when neither module moves the
    // question is skipped.
    bool implementationMoves = !implementationRef.Went() && implementation != class_->GetSourceModule(false);
    bool moveDefinitions = false;
    if (declarationMoves || implementationMoves) {
        QueryMessageBox question(this, MessageStyleYesNo, LoadResString(1419));
        question.ChangeHelpId(3019);
        // One answer covers both moves. On "no" the class still changes its modules, but no slot
        // definition is moved here.
        moveDefinitions = ShowMessageBox(&question) == MessageResultYes;
        if (IsDying()) return false;
        // Asked again because a module may have gone during the question; only its own move is
        // dropped, and the other still takes place.
        if (declarationRef.Went()) declarationMoves = false;
        if (implementationRef.Went()) implementationMoves = false;
    }
    if (declarationMoves) {
        class_->SetHeaderModule(declaration);
        if (moveDefinitions) {
            // Inline definitions stay with the declaration.
            for (Slot* slot : class_->GetSlotList().Items<Slot>()) {
                const uint32_t kind = slot->GetKind();
                if ((kind == SlotMethod || kind == SlotOfSlotType) && slot->IsInline())
                    slot->SetDefinitionModule(declaration);
            }
        }
    }
    if (implementationMoves) {
        class_->SetSourceModule(implementation);
        // A class that is no template keeps its definitions out of its own
        // declaration module: they move only where the class took the module.
        if (moveDefinitions && class_->GetSourceModule(false) == implementation) {
            // Takes the definitions that are not inline, while the loop above takes inline ones
            // only, so no slot is moved by both.
            for (Slot* slot : class_->GetSlotList().Items<Slot>()) {
                if (slot->HasDefinition() && !slot->IsInline()) slot->SetDefinitionModule(implementation);
            }
        }
    }
    return true;
}

// A refused Apply leaves the dialog open with the inputs as typed. Apply also returns false once
// the dialog is dying, which keeps Close from being called then.
long EditClassDialog::OnOk(void*) {
    if (IsLocked()) return 0;
    if (Apply()) Close();
    return 0;
}

// Needs no undoing, since the inputs reach the class only through Apply.
long EditClassDialog::OnCancel(void*) {
    Close();
    return 0;
}

long EditClassDialog::OnSlots(void*) {
    class_->ShowClassWindow(this);
    return 0;
}

long EditClassDialog::OnInfo(void*) {
    class_->ShowInfoDialog(this);
    return 0;
}

// Works on the class as stored: a persistence just chosen in the list enables the button but is
// not in the class before OK.
long EditClassDialog::OnSql(void*) {
    class_->EditSqlOptions(this);
    return 0;
}
