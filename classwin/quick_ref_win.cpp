/*
 * Choices flow one way: choosing a class refills the slot list and the text, choosing a slot
 * replaces only the text. Both choices are kept as entry texts, className_ and slotName_, so that
 * Rebuild can refill everything from the model and find them again. The list entries carry plain
 * pointers to model objects, so the handlers reach them through SelectedClass and SelectedSlot,
 * which first check them against the model. GetOrMakeQuickReference registers the window with its
 * object base; Close and the destructor both withdraw that registration.
 */
#include "classwin/quick_ref_win.h"

#include <algorithm>

#include "classwin/query_win.h"
#include "editor/editor_control.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

QuickRefWin::QuickRefWin(ObjectBase* base)
    : ListWindow(WindowQuickReference),
      base_(base),
      classLabel_(this),
      classList_(this, WinBits(WB_SORT | WB_BORDER)),
      slotLabel_(this),
      slotList_(this, WinBits(WB_BORDER)),
      infoLabel_(this),
      info_(std::make_unique<EditorControl>(this, WinBits(128))) {
    const Size e = GetTextSize(String("E"));
    // The layout measures follow the font and are set before the closing Resize, which uses them.
    // A text size of 8 by 16 gives a margin of 8, a line of 19 (16 * 12 / 10) and a class column
    // of at most 160.
    margin_ = std::max<long>(1, e.Height() / 2);
    lineHeight_ = std::max<long>(1, e.Height() * 12 / 10);
    widestClassColumn_ = 20 * e.Width();
    classLabel_.SetText(LoadResString(1414));
    slotLabel_.SetText(LoadResString(1415));
    infoLabel_.SetText(LoadResString(1416));
    classList_.ChangeSelectHdl(Link(this, &QuickRefWin::ClassSelectedHdl));
    classList_.ChangeDoubleClickHdl(Link(this, &QuickRefWin::EditClass));
    slotList_.ChangeSelectHdl(Link(this, &QuickRefWin::SlotSelectedHdl));
    slotList_.ChangeDoubleClickHdl(Link(this, &QuickRefWin::EditSlot));
    info_->SetReadOnly(true);
    if (ZubAppServices* app = GetZubApp()) info_->SetWordWrap(app->IsWordWrapEnabled());
    if (base_) info_->SetSymbolQueryHdl(base_->QuerySymbolLink());
    navigator_.SetLabel(&classLabel_);
    navigator_.AddObjectListBox(classList_);
    navigator_.SetLabel(&slotLabel_);
    navigator_.AddObjectListBox(slotList_);
    navigator_.SetLabel(&infoLabel_);
    navigator_.AddEditor(info_.get());
    FillClassList();
    classLabel_.Show();
    classList_.Show();
    slotLabel_.Show();
    slotList_.Show();
    infoLabel_.Show();
    info_->Show();
    classList_.GetListBox()->ChangeHelpText(LoadResString(1640));
    slotList_.GetListBox()->ChangeHelpText(LoadResString(1641));
    info_->ChangeHelpText(LoadResString(1642));
    ChangeHelpId(86);
    UpdateTitle();
    InitSize("QuickRefWin");
    Show();
    Resize();
}

QuickRefWin::~QuickRefWin() {
    EndShellMenu();
    navigator_.Remove();
    // Withdrawn only while the base still holds this window's own face, so a different quick
    // reference registered meanwhile stays known.
    if (base_ && base_->GetQuickReference() == GetFace()) base_->ForgetQuickReference();
    TellClosed();
}

void QuickRefWin::UpdateTitle() { SetText(LoadResString(1418)); }

void QuickRefWin::Resize() {
    MdiWindowBase::Resize();
    const Size out = GetOutputSizePixel();
    const long W = out.Width(), H = out.Height();
    const long pw = margin_, ph = margin_, h = lineHeight_;
    const long l = std::min(W / 4, widestClassColumn_);
    classLabel_.SetPosSizePixel(Point(pw, ph), Size(l, h));
    classList_.ChangePosPixel(Point(pw, h + ph));
    classList_.ChangeSizePixel(Size(l, std::max<long>(1, H - 2 * h - 3 * ph)));
    const long x = l + 2 * pw;
    const long w = std::max<long>(1, W - 3 * pw - l);
    // The height left after three margins and two label lines is shared equally by slot list and
    // text: (400 - 24 - 38) / 2 = 169. The text then starts at 223 and ends at 392, one margin
    // above the lower edge. The lower bound of 1 keeps sizes positive in a tiny window.
    const long v = std::max<long>(1, (H - 3 * ph - 2 * h) / 2);
    slotLabel_.SetPosSizePixel(Point(x, ph), Size(w, h));
    slotList_.ChangePosPixel(Point(x, h + ph));
    slotList_.ChangeSizePixel(Size(w, v));
    infoLabel_.SetPosSizePixel(Point(x, 2 * ph + h + v), Size(w, h));
    info_->SetPosSizePixel(Point(x, 2 * (h + ph) + v), Size(w, v));
}

// Leaves className_ and slotName_ untouched, because Rebuild looks them up right after this call.
void QuickRefWin::FillClassList() {
    classList_.Clear();
    if (base_)
        for (const ControlEntry& entry : base_->CollectClassEntries(false)) classList_.InsertObject(entry.text, entry.object);
    slotList_.Clear();
    info_->SetText(String());
}

// The lists keep the model's objects; the model may have changed since they
// were filled (the window rebuilds them only when it is activated), so an
// entry's object is used only while it is still in the object base.
ModelClass* QuickRefWin::SelectedClass() {
    if (!base_ || classList_.GetSelectEntryCount() == 0) return nullptr;
    auto* cls = static_cast<ModelClass*>(classList_.GetObject(classList_.GetSelectEntryPos()));
    return cls && base_->GetClassList().Contains(cls) ? cls : nullptr;
}

Slot* QuickRefWin::SelectedSlot() {
    // Going through SelectedClass means that a class that is gone yields no slot either, and its
    // slot list is not touched.
    ModelClass* cls = SelectedClass();
    if (!cls || slotList_.GetSelectEntryCount() == 0) return nullptr;
    auto* slot = static_cast<Slot*>(slotList_.GetObject(slotList_.GetSelectEntryPos()));
    return slot && cls->GetSlotList().Contains(slot) ? slot : nullptr;
}

void QuickRefWin::ClassSelected() {
    slotList_.Clear();
    info_->SetText(String());
    if (classList_.GetSelectEntryCount() == 0) return;
    // The text is remembered before the object is checked. If the class was replaced by another
    // with the same text, the next Rebuild therefore still finds it.
    className_ = classList_.GetEntry(classList_.GetSelectEntryPos());
    ModelClass* cls = SelectedClass();
    if (!cls) return;
    cls->FillSlotListBox(slotList_, base_->GetSlotListOptions());
    info_->SetText(cls->GetInfoText().AsString());
}

void QuickRefWin::SlotSelected() {
    info_->SetText(String());
    if (slotList_.GetSelectEntryCount() == 0) return;
    slotName_ = slotList_.GetEntry(slotList_.GetSelectEntryPos());
    if (Slot* slot = SelectedSlot()) info_->SetText(slot->GetInfoText().AsString());
}

// The class must be restored before the slot, since ClassSelected is what fills the slot list that
// slotName_ is looked up in.
void QuickRefWin::Rebuild() {
    FillClassList();
    if (className_.IsEmpty()) return;
    const uint16_t classPos = classList_.GetEntryPos(className_);
    if (classPos == LISTBOX_ENTRY_NOTFOUND) {
        // A slot text means nothing without its class, so both are forgotten together.
        className_ = String();
        slotName_ = String();
        return;
    }
    classList_.SelectEntryPos(classPos);
    ClassSelected();
    if (slotName_.IsEmpty()) return;
    const uint16_t slotPos = slotList_.GetEntryPos(slotName_);
    if (slotPos == LISTBOX_ENTRY_NOTFOUND) {
        slotName_ = String();
        return;
    }
    slotList_.SelectEntryPos(slotPos);
    SlotSelected();
}

void QuickRefWin::Activate() {
    ChangeHelpId(86);
    MdiWindowBase::Activate();
    // The flag keeps a repeated activation from installing the navigator and the menu twice;
    // Deactivate undoes them under the same flag. Rebuild stands outside the test, so the contents
    // are refreshed even then.
    if (!IsMenuActive()) {
        SetMenuActive(true);
        navigator_.Install();
        if (ZubAppServices* app = GetZubApp()) app->SetCurrentObjectBase(base_);
        if (IsMDIActivate()) {
            StartShellMenu(7);
        }
    }
    Rebuild();
}

void QuickRefWin::Deactivate() {
    if (IsMenuActive()) {
        SetMenuActive(false);
        navigator_.Remove();
        EndShellMenu();
    }
    MdiWindowBase::Deactivate();
}

bool QuickRefWin::Close() {
    Hide();
    // The registration goes before the base class closes the window, so that
    // GetOrMakeQuickReference does not hand out a window that is closing.
    if (base_ && base_->GetQuickReference() == GetFace()) base_->ForgetQuickReference();
    return MdiWindowBase::Close();
}

long QuickRefWin::ClassSelectedHdl(void*) {
    ClassSelected();
    return 1;
}
long QuickRefWin::SlotSelectedHdl(void*) {
    SlotSelected();
    return 1;
}
long QuickRefWin::EditClass(void*) {
    // A double click on an entry whose class has left the model does nothing.
    if (ModelClass* cls = SelectedClass()) cls->ShowEditDialog(this);
    return 1;
}
long QuickRefWin::EditSlot(void*) {
    if (Slot* slot = SelectedSlot()) slot->ShowEditDialog(this);
    return 1;
}

QuickRefWin* GetOrMakeQuickReference(ObjectBase& base) {
    // A dynamic_cast of null gives null, so a base without a quick reference and one whose face
    // belongs to another kind of window both lead to a new window.
    auto* face = dynamic_cast<ListWindowFace*>(base.GetQuickReference());
    if (auto* window = face ? dynamic_cast<QuickRefWin*>(face->GetListWindow()) : nullptr) return window;
    auto* window = new QuickRefWin(&base);
    base.SetQuickReference(window->GetFace());
    return window;
}
