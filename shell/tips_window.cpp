/*
 * Shows the tips as pictures, one at a time, in a single modeless window. ShowTipsWindow creates
 * that window or brings the existing one forward. The constructor opens the picture library, reads
 * the list of ids and shows the first picture; paging then moves current_ and leaves the rest to
 * ShowTip. The library's manager is a file-wide pointer that is made the current resource manager
 * just while something is read from it. The destructor writes the start-up choice back to the user
 * settings.
 */
#include "shell/tips_window.h"

#include <cstring>

#include "gui/dialog_layout.h"
#include "platform/gui/fixed.h"
#include "platform/tools/config.h"
#include "platform/tools/resmgr.h"
#include "shell/zub_app.h"

namespace {

TipsWindow* gTipsWindow = nullptr;
ResMgr* gTipsResMgr = nullptr;

// Makes the tips library current for its lifetime and restores the previous one.
class TipsLibraryScope {
public:
    // The previous manager is saved in the initializer, which runs before the body switches to the
    // tips library.
    TipsLibraryScope() : previous_(Resource::GetResManager()) { Resource::SetResManager(gTipsResMgr); }
    ~TipsLibraryScope() { Resource::SetResManager(previous_); }

private:
    ResMgr* previous_;
};

}  // namespace

TipsWindow* GetTipsWindow() { return gTipsWindow; }

// The bytes 02 00 05 01 07 00 give the count 2 and the ids 261 (5 + 1 * 256) and 7.
std::vector<int16_t> TipPictureList::Parse(const void* data, size_t size) {
    std::vector<int16_t> ids;
    if (!data || size < 2) return ids;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Puts each value together from single bytes, low byte first, so neither alignment nor the
    // byte order of the machine matters. The byte at i + 1 must still lie inside the data.
    auto at = [&](size_t i) { return int16_t(uint16_t(bytes[i] | (bytes[i + 1] << 8))); };
    const int16_t count = at(0);
    if (count <= 0) return ids;
    // Outside input: never more ids than the resource holds.
    const size_t n = std::min<size_t>(size_t(count), (size - 2) / 2);
    for (size_t i = 0; i < n; ++i) ids.push_back(at(2 + 2 * i));
    return ids;
}

// Reads from whatever manager is current, so the caller must have a TipsLibraryScope open. Without
// a manager the size stays 0 and Parse returns an empty list.
TipPictureList::TipPictureList() {
    ResMgr* mgr = Resource::GetResManager();
    size_t size = 0;
    const void* data = mgr ? mgr->GetResource(RSC_FIXEDBITMAP, 1000, size) : nullptr;
    ids_ = Parse(data, size);
}

Bitmap TipPictureList::GetBitmap(int32_t index) const {
    // An empty list has the last index -1, so even index 0 is turned away here.
    if (index < 0 || index > GetLastIndex()) return Bitmap();
    TipsLibraryScope scope;
    // The id goes through uint16_t to undo the sign: 40000 is stored as -25536 and would otherwise
    // widen to a huge number. The scope lasts until the returned bitmap has been built.
    return Bitmap(ResId(uint32_t(uint16_t(ids_[size_t(index)])), RSC_BITMAP));
}

void TipPicture::SetBitmap(const Bitmap& bitmap) {
    bitmap_ = bitmap;
    Invalidate();
}

void TipPicture::Paint(const Rectangle&) {
    if (!bitmap_.IsEmpty()) {
        DrawBitmap(Point(0, 0), bitmap_);
        return;
    }
    // No tips library: say so instead of an empty frame.
    const Size size = GetOutputSizePixel();
    ChangePen(Pen(Color(COL_GRAY)));
    ChangeFillInBrush(Brush(Color(COL_WHITE)));
    DrawRect(Rectangle(Point(0, 0), size));
    const char* text = "No tips are installed.";
    const Size t = GetTextSize(text);
    DrawText(Point((size.Width() - t.Width()) / 2, (size.Height() - t.Height()) / 2), text);
}

TipsWindowLayout::TipsWindowLayout(Window* parent)
    : ModelessDialogBase(parent, ResId(ResourceId, RSC_MODELESSDIALOG)),
      okButton9191(this, ResId(9191)),
      pushButton9183(this, ResId(9183)),
      pushButton9184(this, ResId(9184)),
      helpButton9190(this, ResId(9190)),
      fixedBitmap9185(std::make_unique<FixedBitmap>(this, ResId(9185))),
      tipPicture9187(this, ResId(9187)),
      checkBox9192(this, ResId(9192)),
      groupBox9193(std::make_unique<GroupBox>(this, ResId(9193))) {
    FinishUnlistedDialogLayout(*this, false, true);
}

// Defined here because the header only declares FixedBitmap and GroupBox, and unique_ptr needs the
// complete types to delete them.
TipsWindowLayout::~TipsWindowLayout() = default;

TipsWindow::TipsWindow(Window* parent) : TipsWindowLayout(parent) {
    delete gTipsResMgr;
    gTipsResMgr = new ResMgr("tipspics.dll");
    {
        TipsLibraryScope scope;
        tips_ = std::make_unique<TipPictureList>();
    }
    // Without tips this is -1 while current_ is 0, so ShowTip gets an empty bitmap and disables
    // both buttons.
    last_ = tips_->GetLastIndex();
    current_ = 0;
    ShowTip();
    pushButton9183.ChangeClickHdl(Link(this, &TipsWindow::NextTip));
    pushButton9184.ChangeClickHdl(Link(this, &TipsWindow::PreviousTip));
    okButton9191.ChangeClickHdl(Link(this, &TipsWindow::OkClicked));
}

TipsWindow::~TipsWindow() {
    tips_.reset();
    delete gTipsResMgr;
    gTipsResMgr = nullptr;
    if (ZubApp* app = GetShellApp()) {
        Config& config = app->GetUserSettings();
        config.SetGroup("Options");
        // The check box belongs to the base class, so it still exists while this body runs.
        // ShowTipsWindow reads the same group and key.
        config.WriteKey("ShowTips", IsShowAtStart() ? "1" : "0");
    }
    if (gTipsWindow == this) gTipsWindow = nullptr;
}

void TipsWindow::ShowTip() {
    tipPicture9187.SetBitmap(tips_->GetBitmap(current_));
    // A button that would do nothing is disabled: both of them without tips.
    pushButton9183.Enable(current_ < last_);
    pushButton9184.Enable(current_ > 0 && last_ >= 0);
}

long TipsWindow::NextTip(PushButton*) {
    if (current_ < last_) {
        ++current_;
        ShowTip();
    }
    return 0;
}

long TipsWindow::PreviousTip(PushButton*) {
    if (current_ > 0) {
        --current_;
        ShowTip();
    }
    return 0;
}

long TipsWindow::OkClicked(OKButton*) {
    // The start-up choice is not saved here but in the destructor, so it is kept however the
    // window is closed.
    Close();
    return 0;
}

void ShowTipsWindow(bool forced) {
    if (gTipsWindow) {
        gTipsWindow->Show();
        gTipsWindow->ToTop();
        return;
    }
    ZubApp* app = GetShellApp();
    if (!app) return;
    Config& config = app->GetUserSettings();
    config.SetGroup("Options");
    // A missing key counts as "1", so the tips appear until the user turns them off.
    const long show = config.ReadKey("ShowTips", "1").ToLong();
    if (show == 0 && !forced) return;
    gTipsWindow = new TipsWindow(app->GetMainWindow());
    // Takes the stored setting, not the forced flag. Opening the window by force with the setting
    // at 0 leaves the box unchecked, and the destructor writes 0 again.
    gTipsWindow->SetShowAtStart(show != 0);
    gTipsWindow->Show();
    // Brought up and given the keyboard focus also after a window of an object base
    // that the start opened asked for the focus.
    gTipsWindow->ToTop();
}

void CloseTipsWindow() {
    if (gTipsWindow) gTipsWindow->Close();
    gTipsWindow = nullptr;
}
