/*
 * Runs three modal dialogs: one that hands elements of an object base to a user group, one that
 * shows a statistics table and one with the program's version. In the access dialog the chosen
 * kind fills the list with element addresses, and assigning or selecting by group then works on
 * those entries. The current mode and the list content belong together, as the mode decides how an
 * address is cast. Elements can vanish while the dialog is open, so addresses are checked against
 * a fresh listing before they are used. The object base itself is reached only through the bridge
 * functions.
 */
#include "dialogs/objectbase/report_dialogs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "dialogs/objectbase/object_base_bridge.h"
#include "gui/center_window.h"
#include "objectbase/doc_table.h"
#include "objectbase/statistics.h"
#include "platform/gui/system.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "objectbase/users.h"
#include "services/users.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextChooseGroup = 1144;
constexpr int ModeClasses = 644;

// The elements of the kind still in the object base. The dialog is modal, yet
// the lists beside it stay usable: a listed element may have gone. Its
// address is only compared with these.
std::unordered_set<const void*> LiveElements(ObjectBase* base, int mode) {
    std::unordered_set<const void*> live;
    if (base)
        for (const AccessEntry& entry : ListAccessElements(*base, mode)) live.insert(entry.element);
    return live;
}

}  // namespace

// ---------------------------------------------------------------------------
// Edit access

EditAccessDialog::EditAccessDialog(Window* parent, ObjectBase* base, ObjectBaseWindow* graphWindow)
    : EditAccessDialogLayout(parent), base_(base), graphWindow_(graphWindow) {
    CenterWindow(this);
    radioButton644.ChangeClickHdl(Link(this, &EditAccessDialog::ShowClasses));
    radioButton645.ChangeClickHdl(Link(this, &EditAccessDialog::ShowModules));
    radioButton646.ChangeClickHdl(Link(this, &EditAccessDialog::ShowInstances));
    radioButton647.ChangeClickHdl(Link(this, &EditAccessDialog::ShowDatatypes));
    pushButton463.ChangeClickHdl(Link(this, &EditAccessDialog::OnAssign));
    pushButton464.ChangeClickHdl(Link(this, &EditAccessDialog::OnSelectObjects));
    pushButton475.ChangeClickHdl(Link(this, &EditAccessDialog::OnSelectGraphClasses));
    // The groups are read once, here; without application services the list stays empty and both
    // group buttons answer with the message to choose a group.
    if (ZubAppServices* app = GetZubApp()) FillGroupEntries(objectListBox465, app->GetGroupList());
    radioButton644.Check(true);
    // The list is filled by a direct call, so it does not depend on whether checking the button
    // from code runs the click handler.
    ShowKind(ModeClasses);
}

// The entries are pruned before the base class reacts, so a stale address is gone from the list by
// then. Entries that stay are not rebuilt, unlike in ShowKind, which starts the list afresh.
void EditAccessDialog::Activate() {
    const std::unordered_set<const void*> live = LiveElements(base_, mode_);
    RemoveGoneEntries(objectMultiListBox539, [&live](const void* element) { return live.count(element) != 0; });
    EditAccessDialogLayout::Activate();
}

RadioButton& EditAccessDialog::GetKindButton(int index) {
    switch (index) {
    case 1: return radioButton645;
    case 2: return radioButton646;
    case 3: return radioButton647;
    default: return radioButton644;
    }
}

// The list is cleared before the mode changes, so it never holds elements of one kind under the
// mode of another. Without an object base it simply stays empty.
void EditAccessDialog::ShowKind(int mode) {
    objectMultiListBox539.Clear();
    mode_ = mode;
    if (base_)
        for (const AccessEntry& entry : ListAccessElements(*base_, mode))
            objectMultiListBox539.InsertObject(entry.text, entry.element);
    // The graph window's selection consists of classes, so the button makes sense only in that
    // mode. The count is taken last, once a base is known to exist, and is zero without a window.
    pushButton475.Enable(mode == ModeClasses && base_ && CountSelectedClasses(*base_, graphWindow_) > 0);
}

long EditAccessDialog::ShowClasses(void*) {
    ShowKind(644);
    return 1;
}
long EditAccessDialog::ShowModules(void*) {
    ShowKind(645);
    return 1;
}
long EditAccessDialog::ShowInstances(void*) {
    ShowKind(646);
    return 1;
}
long EditAccessDialog::ShowDatatypes(void*) {
    ShowKind(647);
    return 1;
}

long EditAccessDialog::OnAssign(void*) {
    // The position is asked for only when something is selected; otherwise the not-found value
    // stands in for it and leads to a null group below.
    const uint16_t groupPos = objectListBox465.GetSelectEntryCount() ? objectListBox465.GetSelectEntryPos()
                                                                      : LISTBOX_ENTRY_NOTFOUND;
    auto* group = groupPos != LISTBOX_ENTRY_NOTFOUND ? static_cast<UserGroup*>(objectListBox465.GetObject(groupPos))
                                                     : nullptr;
    if (!group) {
        auto box = std::make_unique<ErrorMessageBox>(this, MessageStyleOk, LoadResString(TextChooseGroup));
        box->ChangeHelpId(3048);
        ShowMessageBox(box.get());
        return 0;
    }
    // Listed again at the moment of the click, since elements may have gone after the last
    // activation. The set has to come from the same mode as the list, or no address would match.
    const std::unordered_set<const void*> live = LiveElements(base_, mode_);
    for (uint16_t pos = 0; pos < objectMultiListBox539.GetEntryCount(); ++pos) {
        // The address is looked up in the set before anything reads through it; a vanished element
        // is skipped without a message.
        if (!objectMultiListBox539.IsEntryPosSelected(pos) || !live.count(objectMultiListBox539.GetObject(pos))) continue;
        if (base_) MarkBaseModified(*base_);
        AssignAccessGroup(mode_, objectMultiListBox539.GetObject(pos), *group);
    }
    return 1;
}

long EditAccessDialog::OnSelectObjects(void*) {
    const uint16_t groupPos = objectListBox465.GetSelectEntryCount() ? objectListBox465.GetSelectEntryPos()
                                                                      : LISTBOX_ENTRY_NOTFOUND;
    auto* group = groupPos != LISTBOX_ENTRY_NOTFOUND ? static_cast<UserGroup*>(objectListBox465.GetObject(groupPos))
                                                     : nullptr;
    if (!group) {
        auto box = std::make_unique<ErrorMessageBox>(this, MessageStyleOk, LoadResString(TextChooseGroup));
        box->ChangeHelpId(3049);
        ShowMessageBox(box.get());
        return 0;
    }
    const std::unordered_set<const void*> live = LiveElements(base_, mode_);
    for (uint16_t pos = 0; pos < objectMultiListBox539.GetEntryCount(); ++pos) {
        void* element = objectMultiListBox539.GetObject(pos);
        // Every entry is set one way or the other, so the result replaces the earlier selection
        // instead of adding to it. The live test comes first because IsOwnedByGroup reads the
        // element. With three entries of which only the second belongs to the group, just the
        // second ends up selected.
        objectMultiListBox539.SelectEntryPos(pos, live.count(element) && IsOwnedByGroup(mode_, element, *group));
    }
    return 1;
}

long EditAccessDialog::OnSelectGraphClasses(void*) {
    // In another mode the list holds no classes to match. The service is a replaceable function
    // and is tested before the call.
    if (mode_ != ModeClasses || !graphWindow_ || !GetSelectedClassesService()) return 0;
    for (ModelClass* cls : GetSelectedClassesService()(graphWindow_)) {
        const int16_t pos = objectMultiListBox539.GetObjectPos(cls);
        // A negative position means the class is not in the list, and it is passed over. Entries
        // already selected are not touched, so the graph's classes add to the selection.
        if (pos >= 0) objectMultiListBox539.SelectEntryPos(static_cast<uint16_t>(pos));
    }
    return 1;
}

void EditAccess(ObjectBase& base, Window* parent, ObjectBaseWindow* graphWindow) {
    EditAccessDialog dialog(parent, &base, graphWindow);
    RunModal(&dialog);
}

// ---------------------------------------------------------------------------
// Statistics

StatisticsDialog::StatisticsDialog(Window* parent, const DocTable& table)
    : DialogBase(parent, WinBits(292)), table_(this) {
    ChangeHelpId(95);
    SetPosPixel(Point(0, 0));
    // The dialog takes the whole screen, and the table is then measured from the output size that
    // results, so this order matters.
    SetSizePixel(System::GetScreenSizePixel());
    const Size size = GetOutputSizePixel();
    const long bar = System::GetMenuBarHeightPixel();
    table_.SetPosPixel(Point(0, 0));
    // One menu bar height is left free at the right and at the bottom: an output of 1024 by 768
    // with a bar of 20 gives a table of 1004 by 748.
    table_.SetSizePixel(Size(size.Width() - bar, size.Height() - bar));
    DocTable copy(table);   // the dialog keeps no reference to the caller's table
    table_.Fill(copy);
    table_.Show();
}

void ShowStatisticsDialog(Window* parent, const DocTable& table) {
    StatisticsDialog dialog(parent, table);
    RunModal(&dialog);
}

// ---------------------------------------------------------------------------
// About

AboutDialog::AboutDialog(Window* parent) : AboutDialogLayout(parent) {
    CenterWindow(this);
    fixedText102.SetText(String("Version: 2.1.0\nfor Windows NT"));
}

void ShowAboutDialog(Window* parent) {
    AboutDialog dialog(parent);
    RunModal(&dialog);
}
