/*
 * Shows what the selected classes have in common and writes the chosen values back to all of them.
 * OnClassSelection compares the classes and fills the fields; OnAssign reads the fields, asks
 * about moving definitions if modules were chosen, and then changes one class after another. The
 * flag modulesChosen_ links the two: it separates a module the user picked from one that is only
 * displayed. Since classes and modules can disappear while the dialog is open, stored addresses
 * are checked against the object base before they are used.
 */
#include "dialogs/multiple/edit_multiple_classes_dialog.h"

#include "gui/center_window.h"
#include "model/diagram_services.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

constexpr long MultipleClassesTextNoModuleAccess = 1576;
constexpr long MultipleClassesTextMoveDefinitions = 1419;
constexpr uint32_t MultipleClassesHelpHeaderModule = 3009;
constexpr uint32_t MultipleClassesHelpSourceModule = 3010;
constexpr uint32_t MultipleClassesHelpMoveDefinitions = 3011;
constexpr uint32_t MultipleClassesEveryModule = ModuleListLibraries | ModuleListHeaders | ModuleListSources;

}  // namespace

EditMultipleClassesDialog::EditMultipleClassesDialog(Window* parent, ObjectBase* base, ObjectBaseWindow* graphWindow)
    : EditMultipleClassesDialogLayout(parent), base_(base), graphWindow_(graphWindow) {
    CenterWindow(this);
    pushButton463.ChangeClickHdl(Link(this, &EditMultipleClassesDialog::OnAssign));
    pushButton475.ChangeClickHdl(Link(this, &EditMultipleClassesDialog::OnSelectGraphClasses));
    objectMultiListBox603.ChangeSelectHdl(Link(this, &EditMultipleClassesDialog::OnClassSelection));
    objectListBox416.ChangeSelectHdl(Link(this, &EditMultipleClassesDialog::OnModuleSelected));
    objectListBox7904.ChangeSelectHdl(Link(this, &EditMultipleClassesDialog::OnModuleSelected));

    const std::vector<const char*> entries = PersistenceEntries(*base_);
    // Without database support the list shows a single fixed entry and stays disabled; the other
    // methods test HasDatabaseSupport before they touch it.
    if (entries.empty()) {
        objectListBox586.InsertEntry(String("transient"));
        objectListBox586.Disable();
    } else {
        for (const char* entry : entries) objectListBox586.InsertEntry(String(entry));
    }
    Init();
    // Nothing is selected yet, so this puts all fields into their empty, disabled state.
    OnClassSelection(nullptr);
    objectMultiListBox603.GrabFocus();
}

std::vector<const char*> EditMultipleClassesDialog::PersistenceEntries(const ObjectBase& base) {
    // The first support found wins, so a base with both POET and SQL support gets the POET
    // entries. The position of an entry is the persistence value stored in a class, 0 being
    // transient, so the order must not change.
    if (base.HasPoetSupport()) return {"transient", "persistent", "_persistent"};
    if (base.HasObjectStoreSupport()) return {"transient", "persistent"};
    if (base.HasSqlSupport()) return {"transient", "create table"};
    return {};
}

void EditMultipleClassesDialog::Init() {
    objectMultiListBox603.Clear();
    base_->FillClassList(objectMultiListBox603, false);
    // Decided only when the lists are filled; a later change of the graph's selection does not
    // switch the button.
    pushButton475.Enable(graphWindow_ && base_->CountSelectedClasses(graphWindow_) > 0);
    base_->FillModuleList(objectListBox416, false, MultipleClassesEveryModule);
    base_->FillModuleList(objectListBox7904, false, MultipleClassesEveryModule);
}

void EditMultipleClassesDialog::Activate() {
    const bool classWent = RemoveGoneEntries<ModelClass>(objectMultiListBox603, base_->GetClassList());
    RemoveGoneEntries<Module>(objectListBox416, base_->GetModuleList());
    RemoveGoneEntries<Module>(objectListBox7904, base_->GetModuleList());
    // Done after all three lists are cleaned, so the module fields are selected from entries that
    // still exist. When only modules went it is skipped, because it would reset the fields and
    // forget the user's module choice.
    if (classWent) OnClassSelection(nullptr);
    EditMultipleClassesDialogLayout::Activate();
}

std::vector<ModelClass*> EditMultipleClassesDialog::SelectedClasses() const {
    // The dialog is modal, yet the lists beside it stay usable: a listed
    // class may have gone (with its module). Its address is only compared.
    std::vector<ModelClass*> classes;
    for (uint16_t pos = 0; pos < objectMultiListBox603.GetEntryCount(); ++pos) {
        if (!objectMultiListBox603.IsEntryPosSelected(pos)) continue;
        auto* cls = static_cast<ModelClass*>(objectMultiListBox603.GetObject(pos));
        if (cls && base_->GetClassList().Contains(cls)) classes.push_back(cls);
    }
    return classes;
}

Module* EditMultipleClassesDialog::SelectedModule(const ObjectListBox& list) const {
    if (list.GetSelectEntryCount() == 0) return nullptr;
    // A module that went meanwhile is none.
    auto* module = static_cast<Module*>(list.GetObject(list.GetSelectEntryPos()));
    return module && base_->GetModuleList().Contains(module) ? module : nullptr;
}

void EditMultipleClassesDialog::SelectModule(ObjectListBox& list, Module* module) {
    // Clearing first means that a null module, or one the list does not hold, leaves the field
    // empty.
    list.SetNoSelection();
    if (!module) return;
    const int16_t pos = list.GetObjectPos(module);
    if (pos >= 0) list.SelectEntryPos(static_cast<uint16_t>(pos));
}

void EditMultipleClassesDialog::EnableFields(bool enable) {
    // The persistence list was disabled for good by the constructor if there is no database
    // support, so it must not be enabled here.
    if (HasDatabaseSupport()) objectListBox586.Enable(enable);
    triStateBox587.Enable(enable);
    pushButton463.Enable(enable);
    objectListBox416.Enable(enable);
    objectListBox7904.Enable(enable);
}

long EditMultipleClassesDialog::OnClassSelection(void*) {
    // A module choice belongs to the selection it was made for; without this reset, Assign would
    // write displayed modules to the newly selected classes.
    modulesChosen_ = false;
    const std::vector<ModelClass*> classes = SelectedClasses();
    if (classes.empty()) {
        if (HasDatabaseSupport()) objectListBox586.SetNoSelection();
        triStateBox587.SetState(STATE_DONTKNOW);
        SelectModule(objectListBox416, nullptr);
        SelectModule(objectListBox7904, nullptr);
        EnableFields(false);
        return 0;
    }

    // The first class supplies the values to compare with, which is why the empty selection has
    // returned before.
    ModelClass* first = classes.front();
    library_ = first->IsLibraryClass();
    persistence_ = first->GetPersistence();
    Module* header = first->GetHeaderModule(false);
    Module* source = first->GetSourceModule(false);
    libraryShared_ = persistenceShared_ = true;
    bool headerShared = true;
    bool sourceShared = true;
    bool allModifiable = true;
    // For the persistence values 0, 0, 1 the flag holds for two classes and falls at the third;
    // once false it stays false, and the field is shown empty.
    for (ModelClass* cls : classes) {
        libraryShared_ = libraryShared_ && cls->IsLibraryClass() == library_;
        persistenceShared_ = persistenceShared_ && cls->GetPersistence() == persistence_;
        headerShared = headerShared && cls->GetHeaderModule(false) == header;
        sourceShared = sourceShared && cls->GetSourceModule(false) == source;
        allModifiable = allModifiable && cls->MayModify();
    }
    // One class the user may not modify locks the fields and the Assign button for the whole
    // selection.
    EnableFields(allModifiable);

    if (HasDatabaseSupport()) {
        objectListBox586.SetNoSelection();
        // A stored value beyond the entries selects nothing: 2 has no entry when the list offers
        // only two.
        if (persistenceShared_ && persistence_ < objectListBox586.GetEntryCount())
            objectListBox586.SelectEntryPos(persistence_);
    }
    triStateBox587.SetState(libraryShared_ ? (library_ ? STATE_CHECK : STATE_NOCHECK) : STATE_DONTKNOW);
    // Classes that all lack a header module do share a value, but it is null, so the field is
    // empty just as it is for differing modules.
    SelectModule(objectListBox416, headerShared ? header : nullptr);
    SelectModule(objectListBox7904, sourceShared ? source : nullptr);
    return 0;
}

long EditMultipleClassesDialog::OnSelectGraphClasses(void*) {
    DiagramServices* diagrams = GetDiagramServices();
    if (!graphWindow_ || !diagrams) return 0;
    std::vector<ModelClass*> classes;
    diagrams->CollectSelectedClasses(graphWindow_, classes);
    // The current selection is not cleared first, so the graph's classes are added to it. Classes
    // that the list does not hold are passed over.
    for (ModelClass* cls : classes) {
        const int16_t pos = objectMultiListBox603.GetObjectPos(cls);
        if (pos >= 0) objectMultiListBox603.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    // The fields are refreshed here directly, once for all the added classes.
    return OnClassSelection(nullptr);
}

long EditMultipleClassesDialog::OnModuleSelected(void*) {
    // Picking any entry counts, even the module already shown, so Assign then writes it to the
    // classes.
    modulesChosen_ = true;
    return 0;
}

long EditMultipleClassesDialog::OnAssign(void*) {
    Module* header = SelectedModule(objectListBox416);
    Module* source = SelectedModule(objectListBox7904);
    // Both access checks run before anything is written, so a refusal leaves every class as it was
    // and puts the focus on the list at fault.
    auto refuse = [this](uint32_t helpId, ObjectListBox& focus) {
        ErrorMessageBox box(this, MessageStyleOk, LoadResString(MultipleClassesTextNoModuleAccess));
        box.ChangeHelpId(helpId);
        ShowMessageBox(&box);
        focus.GrabFocus();
        return 0;
    };
    if (header && !header->MayModify()) return refuse(MultipleClassesHelpHeaderModule, objectListBox416);
    if (source && !source->MayModify()) return refuse(MultipleClassesHelpSourceModule, objectListBox7904);

    // With no entry selected, position and value mean nothing; the 0 below is a filler and is not
    // written.
    const bool setPersistence = HasDatabaseSupport() && objectListBox586.GetSelectEntryCount() > 0;
    const uint16_t persistence = setPersistence ? objectListBox586.GetSelectEntryPos() : 0;
    const TriState library = triStateBox587.GetState();
    const bool setLibrary = library != STATE_DONTKNOW;

    const std::vector<ModelClass*> classes = SelectedClasses();
    // The question leaves the other windows usable: a class or a chosen
    // module may go while it is up.
    const std::vector<ElementRef<ModelClass>> kept(classes.begin(), classes.end());
    // The raw pointers cannot tell whether their module still exists after the question, so
    // references are taken before it is shown.
    const ElementRef<Module> headerRef(header);
    const ElementRef<Module> sourceRef(source);
    bool moveDefinitions = false;
    // Asked only when a module was picked and there is a class to change; in the other cases no
    // definitions move.
    if (modulesChosen_ && !classes.empty()) {
        QueryMessageBox question(this, MessageStyleYesNo, LoadResString(MultipleClassesTextMoveDefinitions));
        question.ChangeHelpId(MultipleClassesHelpMoveDefinitions);
        moveDefinitions = ShowMessageBox(&question) == MessageResultYes;
        // A chosen module that went is not taken.
        if (headerRef.Went()) header = nullptr;
        // Once null, the module is skipped by each test below, and the classes keep the one they
        // have.
        if (sourceRef.Went()) source = nullptr;
    }

    for (const ElementRef<ModelClass>& ref : kept) {
        ModelClass* cls = ref.Get();
        if (!cls) continue;   // went while the question was up
        base_->SetModified();
        // Three levels of change are collected for each class: modules set only the first, the
        // library flag also marks the structure, and persistence marks the schema as well.
        bool changed = false;
        bool structureChanged = false;
        bool schemaChanged = false;
        if (setLibrary) {
            cls->SetLibraryClass(library == STATE_CHECK);
            changed = structureChanged = true;
        }
        if (setPersistence) {
            cls->SetPersistence(persistence);
            changed = structureChanged = schemaChanged = true;
        }
        // The list also displays modules that the classes already share, so a selected entry alone
        // is not a reason to write it.
        if (modulesChosen_ && header) {
            cls->SetHeaderModule(header);
            changed = true;
        }
        if (modulesChosen_ && source) {
            cls->SetSourceModule(source);
            changed = true;
        }
        if (moveDefinitions && header) {
            // Inline definitions stay with the declaration.
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
                // Here only inline methods and slots of a slot type follow the header; the
                // definitions that are not inline are handled with the source module below.
                const uint32_t kind = slot->GetKind();
                if ((kind == SlotMethod || kind == SlotOfSlotType) && slot->IsInline())
                    slot->SetDefinitionModule(header);
            }
        }
        // A class that is no template refuses its header module as source
        // module: its definitions move only where the class took the module.
        if (moveDefinitions && source && cls->GetSourceModule(false) == source) {
            // This must come after SetSourceModule, since the test above compares the module the
            // class has now with the chosen one.
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
                if (slot->HasDefinition() && !slot->IsInline()) slot->SetDefinitionModule(source);
            }
        }
        // Reported once for each class, after its slots have been moved too, so listeners see the
        // finished state.
        if (changed) cls->Changed(structureChanged);
        if (schemaChanged) base_->TouchSchema();
    }
    return 0;
}
