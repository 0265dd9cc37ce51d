// The tips window: one tip at a time as a picture, paged with "~Next tip" and
// "~Previous tip". The pictures and their order come from the resource library
// "tipspics.dll" beside the program (resource 1000: a count and the picture
// ids, 16-bit each); without it the list is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/modeless_dialog.h"
#include "platform/gui/button.h"
#include "platform/tools/bitmap.h"

class FixedBitmap;
class GroupBox;
class ResMgr;

// The tip pictures of the library: their ids in showing order.
class TipPictureList {
public:
    // Reads resource 1000 of the current resource manager; a missing or short
    // resource gives an empty list, and the count never exceeds what the
    // resource holds.
    TipPictureList();
    int32_t GetLastIndex() const { return int32_t(ids_.size()) - 1; }
    // The picture at the index from the tips library; empty outside the list.
    Bitmap GetBitmap(int32_t index) const;
    // Parses the bytes of resource 1000.
    static std::vector<int16_t> Parse(const void* data, size_t size);

private:
    std::vector<int16_t> ids_;
};

// The picture control of the tips window.
class TipPicture : public Window {
public:
    TipPicture(Window* parent, const ResId& resId) : Window(parent, resId) {}
    void SetBitmap(const Bitmap& bitmap);
    const Bitmap& GetBitmap() const { return bitmap_; }
    void Paint(const Rectangle& rect) override;

private:
    Bitmap bitmap_;
};

class TipsWindowLayout : public ModelessDialogBase {
public:
    static constexpr uint16_t ResourceId = 9189;
    explicit TipsWindowLayout(Window* parent);
    ~TipsWindowLayout() override;

protected:
    OKButton okButton9191;
    PushButton pushButton9183;
    PushButton pushButton9184;
    HelpButton helpButton9190;
    // Held by pointer: the control headers of the pictures and frames clash
    // with a model name in files that include both.
    std::unique_ptr<FixedBitmap> fixedBitmap9185;
    TipPicture tipPicture9187;
    CheckBox checkBox9192;
    std::unique_ptr<GroupBox> groupBox9193;
};

class TipsWindow : public TipsWindowLayout {
public:
    explicit TipsWindow(Window* parent);
    ~TipsWindow() override;

    int32_t GetModelStamp() override { return 0; }

    long NextTip(PushButton* button = nullptr);
    long PreviousTip(PushButton* button = nullptr);
    long OkClicked(OKButton* button = nullptr);
    void SetShowAtStart(bool on) { checkBox9192.Check(on); }
    bool IsShowAtStart() const { return checkBox9192.IsChecked(); }
    int32_t GetCurrentTip() const { return current_; }
    int32_t GetLastTip() const { return last_; }
    const Bitmap& GetShownBitmap() const { return tipPicture9187.GetBitmap(); }
    PushButton& GetNextButton() { return pushButton9183; }
    PushButton& GetPreviousButton() { return pushButton9184; }
    OKButton& GetOkButton() { return okButton9191; }

private:
    void ShowTip();

    int32_t current_ = 0;
    int32_t last_ = -1;
    std::unique_ptr<TipPictureList> tips_;
};

// Shows the tips window; unforced only when [Options] ShowTips is on.
void ShowTipsWindow(bool forced);
// Closes the tips window (deleted later) and forgets it.
void CloseTipsWindow();
TipsWindow* GetTipsWindow();
