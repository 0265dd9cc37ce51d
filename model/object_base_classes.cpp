// Classes entering and leaving an object base: registering a new class,
// taking a class out of the views, the add-class, add-instance and add
// sub- and superclass commands, and copying and pasting classes.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/transfer_archive.h"
#include "model/class_transfer.h"
#include "model/diagram_services.h"
#include "model/edit_dialogs.h"
#include "model/element_ref.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/tools/clipboard_data.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// The first two texts go through FormatWithName, which puts the taken name in; the third is shown
// as loaded, without a name.
constexpr long TextClassExists = 969;
constexpr long TextInstanceExists = 968;
constexpr long TextWouldBeCyclic = 972;

// The text of a format with one "%s", the name put in (the whole name).
String FormatWithName(long textId, const StringI& name) {
    // Plain string replacement rather than printf, so a name of any length fits and a "%" inside
    // the name is copied as it stands. Only the first "%s" is filled. A format "Class %s exists"
    // with the name Foo gives "Class Foo exists"; a format without "%s" gets a blank and the name
    // at its end, so the name is not lost.
    std::string format = LoadResText(textId).GetStr();
    const size_t at = format.find("%s");
    if (at == std::string::npos) return String((format + " " + name.GetStr()).c_str());
    format.replace(at, 2, name.GetStr());
    return String(format.c_str());
}

// Without a window the box has no parent. The help id is that of the command that ran into the
// error, so each caller passes its own.
void ShowError(ObjectBaseWindow* window, const String& text, uint32_t helpId) {
    ErrorMessageBox box(window ? window->GetWindow() : nullptr, MessageStyleOk, text);
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

}  // namespace

// Null counts as empty text and gives no names. "A, B,,C" is read as "A" (0 to 1), then the blank
// at 2 is skipped for "B", the comma at 5 gives an empty range that is dropped, and "C" follows.
// Only leading blanks go: "A ,B" yields "A " with its blank. The cut at MaxNamesListLength counts
// characters, so it can shorten the last name.
std::vector<StringI> SplitNamesList(const char* text) {
    std::vector<StringI> names;
    std::string list(text ? text : "");
    // The names buffer holds 498 characters of names.
    if (list.size() > MaxNamesListLength) list.resize(MaxNamesListLength);
    size_t i = 0;
    // The bound includes list.size() because i steps one past each comma: after "A," it is 2, the
    // size, where find fails and the range is empty. The last name moves i to size + 1, which ends
    // the loop.
    while (i <= list.size()) {
        while (i < list.size() && list[i] == ' ') ++i;
        size_t end = list.find(',', i);
        if (end == std::string::npos) end = list.size();
        if (end > i) names.emplace_back(list.substr(i, end - i).c_str());
        i = end + 1;
    }
    return names;
}

// ---------------------------------------------------------------------------
// Registering and unregistering classes

void ObjectBase::AddClass(ModelClass* cls, View* view) {
    if (!cls) return;
    if (!GetClassList().Contains(cls)) GetClassList().Append(cls);
    for (View* each : GetViewList().Items<View>()) each->AddClass(cls, each == view);
    const StringI qualified = cls->GetQualifiedName();
    if (!qualified.IsEmpty()) {
        // The userdefined slots of the other classes whose type text begins
        // with the name (and holds no '('), found through the user type index
        // and taken in class list and slot list order.
        std::vector<Slot*> named;
        // The matches are collected before any is changed, because the conversion below alters the
        // kind and value class of slots while the result of this search would still be in use.
        for (Slot* slot : FindSlotsByUserTypePrefix(qualified.GetStr())) {
            ModelClass* owner = slot->GetOwnerClass();
            if (!owner || owner == cls || slot->GetKind() != SlotUserDefined) continue;
            if (std::strchr(slot->GetUserTypeName().GetStr(), '(') || !GetClassList().Contains(owner)) continue;
            named.push_back(slot);
        }
        // Sorting fixes the order in which the slots are changed, whatever order the index
        // returned. classOrder is seeded with the owners only, so the walk over the class list
        // numbers just these classes and reads just their slot lists. The owners were checked to
        // be in the class list, so each one gets its number. A single slot needs no sorting.
        if (named.size() > 1) {
            std::unordered_map<const ModelClass*, size_t> classOrder;
            std::unordered_map<const Slot*, size_t> slotOrder;
            for (Slot* slot : named) classOrder.emplace(slot->GetOwnerClass(), 0);
            size_t at = 0;
            for (ModelClass* each : GetClassList().Items<ModelClass>()) {
                auto found = classOrder.find(each);
                if (found == classOrder.end()) continue;
                found->second = at++;
                size_t position = 0;
                for (Slot* slot : each->GetSlotList().Items<Slot>()) slotOrder[slot] = position++;
            }
            std::sort(named.begin(), named.end(), [&](const Slot* a, const Slot* b) {
                const size_t ca = classOrder[a->GetOwnerClass()], cb = classOrder[b->GetOwnerClass()];
                return ca != cb ? ca < cb : slotOrder[a] < slotOrder[b];
            });
        }
        // For a new class Foo, a slot typed "Foo*" becomes a SlotReference and one typed "Foo" a
        // SlotMemberClass; both then point to the class instead of holding its name as text.
        for (Slot* slot : named) {
            // As it stands now: an earlier change may have reached it.
            const char* type = slot->GetUserTypeName().GetStr();
            if (slot->GetKind() != SlotUserDefined || std::strncmp(type, qualified.GetStr(), qualified.Length()) != 0 ||
                std::strchr(type, '('))
                continue;
            slot->SetKind(std::strchr(type, '*') ? SlotReference : SlotMemberClass);
            slot->SetValueClass(cls);
            slot->Changed(true);
        }
    }
    if (!cls->IsNested()) {
        // The modules with a forward declarations section, each once.
        std::unordered_set<Module*> marked;
        // GetForwardSections is not tied to one object base, so the modules of others are filtered
        // out here. The insertion into marked comes last in the condition: a module is remembered
        // only when one of its sections passed the other tests, and a failed section does not
        // block a later one of the same module.
        for (const MetaCommandElement* section : MetaCommandElement::GetForwardSections()) {
            Module* module = section->GetModule();
            if (module && module->GetObjectBase() == this && module->GetElements().Contains(section) &&
                marked.insert(module).second)
                module->MarkChanged(false);
        }
    }
    // The refresh comes after the slots have been converted, so the rebuilt windows already see
    // the new references.
    UpdateWindows(UpdateRebuild, cls, nullptr);
    NotifyClassChanged(cls, false);
}

void ObjectBase::RemoveClassFromViews(ModelClass* cls) {
    if (!cls) return;
    // Views are reached both through the view list and through the graph windows. A view that is
    // listed and also shown gets RemoveClass more than once, so that method must accept a class it
    // no longer holds.
    for (View* view : GetViewList().Items<View>()) view->RemoveClass(cls);
    for (ObjectBaseWindow* window : GetGraphWindows().Items<ObjectBaseWindow>()) {
        if (View* view = window->GetView()) view->RemoveClass(cls);
    }
}

// ---------------------------------------------------------------------------
// Adding classes by name

ModelClass* ObjectBase::AddClassesByName(ObjectBaseWindow* window, const char* names, uint32_t helpId,
                                         const std::function<void(ModelClass*)>& registerClass) {
    ModelClass* last = nullptr;
    // The names are copied out before the loop, so the buffer behind the argument may change while
    // a message is up. Each name is looked up only when its turn comes, after the classes before
    // it were registered; a name listed twice is therefore checked against the class just made
    // from it. A taken name is reported and skipped, and the rest still go on.
    for (const StringI& name : SplitNamesList(names)) {
        if (FindClass(name.GetStr())) {
            ShowError(window, FormatWithName(TextClassExists, name), helpId);
            continue;
        }
        auto* cls = new ModelClass(this);
        cls->SetName(name);
        // The callback has to put the class into the class list, as nothing else here keeps the
        // pointer. The class already has its name by then, which AddClass needs to find the slots
        // that mention it.
        registerClass(cls);
        cls->SetHierarchyNodeCount(1);
        last = cls;
    }
    // Null when no name led to a new class.
    return last;
}

void ObjectBase::AddNewClassesToView(ObjectBaseWindow* window) {
    auto& run = GetModelDialogMakers().runAddNewClass;
    StringI names;
    if (!run || !run(window ? window->GetWindow() : nullptr, names)) return;
    // Read after the dialog has closed, so the classes go to the view the window shows then. The
    // names stay in a local string; newClassNames_ is not touched by this command.
    View* view = window ? window->GetView() : nullptr;
    AddClassesByName(window, names.GetStr(), 3151, [&](ModelClass* cls) {
        AddClass(cls, view);
        OnClassAdded(cls);
    });
}

void ObjectBase::AddNewClassesToBase(ObjectBaseWindow* window) {
    auto& run = GetModelDialogMakers().runAddNewClass;
    StringI names;
    if (!run || !run(window ? window->GetWindow() : nullptr, names)) return;
    AddClassesByName(window, names.GetStr(), 3151, [&](ModelClass* cls) {
        // With no view given, every view still hears of the class, but none as the one it was
        // added to.
        AddClass(cls, nullptr);
        OnClassAdded(cls);
    });
}

// Reads the names from newClassNames_, so SetNewClassNames must be called first. The class is
// appended to the class list directly instead of through AddClass.
void ObjectBase::AddNewClasses(ObjectBaseWindow* window) {
    AddClassesByName(window, newClassNames_.GetStr(), 3153, [&](ModelClass* cls) {
        GetClassList().Append(cls);
        OnClassAdded(cls);
        SetModified();
    });
}

void ObjectBase::AddNewClassesAt(ObjectBaseWindow* window, const Point& point) {
    View* view = window ? window->GetView() : nullptr;
    // Grid and record key are chosen separately. A window with a view snaps to that view's grid
    // even when it is not exclusive, but only an exclusive window stores the position under its
    // view; otherwise the key is null. All classes of one command get the same point.
    const Point at = (view ? view->GetSnapGrid() : GetSnapGrid()).SnapPoint(point);
    View* key = window && window->IsViewExclusive() ? view : nullptr;
    // The message about a taken name leaves the other windows usable: the
    // view may go while it is up (its windows then show every class).
    const ElementRef<View> keyRef(key);
    AddClassesByName(window, newClassNames_.GetStr(), 3152, [&](ModelClass* cls) {
        if (keyRef.Went()) key = nullptr;
        GetClassList().Append(cls);
        OnClassAdded(cls);
        // Looked up after OnClassAdded, so a record that exists by then is moved and no second one
        // is made for the same key.
        ClassViewRecord* record = cls->FindViewRecord(key);
        if (!record) {
            record = new ClassViewRecord(key, 0, 0);
            cls->GetViewRecords().Append(record);
        }
        record->SetPosition(int32_t(at.X()), int32_t(at.Y()));
    });
    // The positions are set after OnClassAdded, so a rebuild is needed at the end for the windows
    // to show them.
    UpdateWindows(UpdateRebuild, nullptr, nullptr);
}

void ObjectBase::SetNewClassNames(const char* names) {
    std::string text(names ? names : "");
    // Cut before the comma is added: a text of 600 characters becomes 498 plus ",", 499 in all.
    // SplitNamesList then cuts back to 498, which costs only this comma and no part of a name.
    if (text.size() > MaxNamesListLength) text.resize(MaxNamesListLength);
    text += ",";
    newClassNames_ = text.c_str();
}

void ObjectBase::AddNewClassesDialog(ObjectBaseWindow* window) {
    auto& run = GetModelDialogMakers().runAddNewClass;
    StringI names;
    if (!run || !run(window ? window->GetWindow() : nullptr, names)) return;
    SetNewClassNames(names.GetStr());
    AddNewClasses(window);
}

void ObjectBase::AddNewClassesAtDialog(ObjectBaseWindow* window, const Point& point) {
    auto& run = GetModelDialogMakers().runAddNewClass;
    StringI names;
    if (!run || !run(window ? window->GetWindow() : nullptr, names)) return;
    SetNewClassNames(names.GetStr());
    AddNewClassesAt(window, point);
}

bool ObjectBase::AddInstances(ObjectBaseWindow* window, ModelClass* cls) {
    auto& run = GetModelDialogMakers().runAddInstance;
    StringI names;
    // The dialog and the messages leave other windows usable: the class may go meanwhile.
    const ElementRef<ModelClass> kept(cls);
    // The order matters: kept is tested last, after the dialog has returned, since the class may
    // have been deleted while it was open. Without this, cls would be used as a dangling pointer
    // below.
    if (!cls || !run || !run(window ? window->GetWindow() : nullptr, names) || !kept) return false;
    bool added = false;
    for (const StringI& name : SplitNamesList(names.GetStr())) {
        if (FindInstance(name.GetStr())) {
            ShowError(window, FormatWithName(TextInstanceExists, name), 3132);
            // Leaves the loop instead of returning, so instances added for earlier names still
            // mark the object base modified and give true.
            if (!kept) break;
            continue;
        }
        auto* instance = new Instance(name);
        cls->AddInstance(instance);
        instance->SetDeclarationModule(cls->GetHeaderModule(true));
        instance->SetDefinitionModule(cls->GetSourceModule(true));
        added = true;
    }
    if (added) SetModified();
    return added;
}

// ---------------------------------------------------------------------------
// Sub- and superclasses

bool ObjectBase::AddNewInheritances(ObjectBaseWindow* window, ModelClass* cls, bool superclasses) {
    auto& run = GetModelDialogMakers().runAddNewSubclass;
    if (!cls || !window || window->GetWindowType() != WindowInheritance || !run) return false;
    // The dialog starts from the object base's defaults, and its settings become the new defaults
    // only when the user asked for that and confirmed.
    AddInheritanceChoice choice;
    choice.isVirtual = GetDefaultInheritanceVirtual();
    choice.access = GetDefaultInheritanceAccess();
    StringI names;
    // The dialog and the messages leave other windows usable: the class may go meanwhile.
    const ElementRef<ModelClass> kept(cls);
    if (!run(window->GetWindow(), superclasses ? 1 : 0, names, choice) || !kept) return false;
    if (choice.setDefault) {
        SetDefaultInheritanceVirtual(choice.isVirtual);
        SetDefaultInheritanceAccess(choice.access);
    }
    SetNewClassNames(names.GetStr());
    View* view = window->GetView();
    bool created = false;
    AddClassesByName(window, newClassNames_.GetStr(), superclasses ? 3150 : 3149, [&](ModelClass* added) {
        // The new class is registered before it is linked, so it is in the class list and the
        // views when AddInheritance runs.
        AddClass(added, view);
        OnClassAdded(added);
        // Made after the class went (a message was up): it stays a class of its own.
        if (!kept) return;
        ModelClass* super = superclasses ? added : cls;
        ModelClass* sub = superclasses ? cls : added;
        AddInheritance(super, sub, choice.isVirtual, choice.access, "", 0);
        // The subclass is updated in both directions, because its set of base classes is what
        // changed: that is the new class when adding subclasses and cls when adding superclasses.
        sub->UpdateAbstractFlag();
        sub->Changed(false);
        created = true;
    });
    return created;
}

void ObjectBase::AddNewSubclasses(ObjectBaseWindow* window, ModelClass* cls) { AddNewInheritances(window, cls, false); }

void ObjectBase::AddNewSuperclasses(ObjectBaseWindow* window, ModelClass* cls) {
    AddNewInheritances(window, cls, true);
}

bool ObjectBase::AddExistingInheritances(ObjectBaseWindow* window, ModelClass* cls, bool superclasses,
                                         const ChangeCheck& mayChange) {
    auto& run = GetModelDialogMakers().runAddExistingSubclass;
    if (!cls || !window || window->GetWindowType() != WindowInheritance || !run) return false;
    // The dialog hands its result back through the chosen class names rather than an argument.
    // They are emptied before it runs and on each way out after that, so no choice is left over
    // for the next command.
    ClearChosenClassNames();
    AddInheritanceChoice choice;
    choice.isVirtual = GetDefaultInheritanceVirtual();
    choice.access = GetDefaultInheritanceAccess();
    // The dialog and the messages leave other windows usable: the class may go meanwhile.
    const ElementRef<ModelClass> kept(cls);
    if (!run(window->GetWindow(), this, superclasses ? 1 : 0, choice) || !kept) {
        ClearChosenClassNames();
        return false;
    }
    if (choice.setDefault) {
        SetDefaultInheritanceVirtual(choice.isVirtual);
        SetDefaultInheritanceAccess(choice.access);
    }
    bool added = false;
    // A copy, so the walk stays valid if the chosen names change while a message is up.
    const std::forward_list<StringI> chain = GetChosenClassNames();
    for (const StringI& name : chain) {
        ModelClass* other = FindClass(name.GetStr());
        // A chosen name that no longer leads to a class is passed over without a message.
        if (!other) continue;
        // The cycle test runs for each name after the links before it were made, so the chosen
        // classes are also checked against one another. If B is already below A and is picked as a
        // superclass of A, then sub is A and super is B; B can be reached from A, and the link is
        // refused.
        ModelClass* super = superclasses ? other : cls;
        ModelClass* sub = superclasses ? cls : other;
        // The new link must not close a cycle.
        if (IsReachable(sub, super, false)) {
            ShowError(window, String(LoadResText(TextWouldBeCyclic).GetStr()), superclasses ? 3146 : 3144);
            if (!kept) break;
            continue;
        }
        if (mayChange && !mayChange(sub)) {
            // The refusal's message was up: the class may have gone.
            if (!kept) break;
            continue;
        }
        // No message was shown on this path, so a failed link just moves on to the next name and
        // does not count as added.
        if (!AddInheritance(super, sub, choice.isVirtual, choice.access, "", 0)) continue;
        sub->UpdateAbstractFlag();
        sub->Changed(false);
        added = true;
    }
    ClearChosenClassNames();
    return added;
}

bool ObjectBase::AddExistingSubclasses(ObjectBaseWindow* window, ModelClass* cls, const ChangeCheck& mayChange) {
    return AddExistingInheritances(window, cls, false, mayChange);
}

bool ObjectBase::AddExistingSuperclasses(ObjectBaseWindow* window, ModelClass* cls, const ChangeCheck& mayChange) {
    return AddExistingInheritances(window, cls, true, mayChange);
}

// ---------------------------------------------------------------------------
// Copy and paste

bool ObjectBase::CopyClasses(ObjectBaseWindow* window, bool toDragServer) {
    DiagramServices* diagrams = GetDiagramServices();
    if (!window || !diagrams) return false;
    std::vector<ModelClass*> classes;
    diagrams->CollectSelectedClasses(window, classes);
    // A selected class nested in another selected one is dropped here, as it travels inside the
    // outer class and would otherwise be written twice.
    KeepOutermostClasses(classes);
    if (classes.empty()) return false;
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    TransferArchive archive;
    bool copied = WriteClassTransfer(this, classes, archive);
    // The old contents are cleared only after the transfer was written, so a failure in
    // WriteClassTransfer leaves the clipboard or drag server as it was. No path returns between
    // BeginWait and EndWait, which keeps the busy indicator balanced.
    if (copied && toDragServer) {
        DragServer::Clear();
        copied = archive.CopyToDragServer(GetClassFormat());
    } else if (copied) {
        Clipboard::Clear();
        copied = archive.CopyToClipboard(GetClassFormat());
    }
    busy.EndWait();
    return copied;
}

bool ObjectBase::PasteClasses(ObjectBaseWindow* window, bool fromDragServer) {
    const uint32_t format = GetClassFormat();
    // A format of 0 means there is nothing to ask the clipboard or drag server for.
    if (!format) return false;
    TransferArchive archive;
    if (fromDragServer) {
        if (!DragServer::HasFormat(0, format) || !archive.PasteFromDragServer(format)) return false;
    } else if (!Clipboard::HasFormat(format) || !archive.PasteFromClipboard(format)) {
        return false;
    }
    if (!ReadClassTransfer(this, window, archive)) return false;
    // One rebuild for the whole paste, reached only when the archive was read successfully.
    UpdateWindows(UpdateRebuild, nullptr, nullptr);
    return true;
}
