// The program's own tab control: a row of trapezoid tabs, each with a text and
// an untyped data pointer, after four small buttons that select the first,
// previous, next and last tab. The owner learns about every selection through
// one handler (called with the folder tab).
//
// Orientation places the strip relative to the content it labels:
//   0 above it, 1 below it, 2 left of it, 3 right of it (2 and 3: rotated text).
// Positions count from 0; NoPos (65535) means "at the end" for insertions and
// "none" in results.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/window.h"
#include "platform/tools/bitmap.h"
#include "platform/tools/font.h"
#include "platform/tools/link.h"

class FolderTabStrip;

class FolderTabItem {
public:
    FolderTabItem(FolderTabStrip* strip, const String& text, void* data, const Size& size);
    virtual ~FolderTabItem();

    // Draws the tab with its start `pos` pixels along the strip, in `font`.
    virtual void Paint(long pos, const Font& font);

    const Size& GetSize() const { return size_; }
    // The extent along the strip.
    long GetLength() const;
    bool IsSelected() const { return selected_; }
    const String& GetText() const { return text_; }
    void* GetData() const { return data_; }
    short GetNumber() const { return number_; }
    // "n " and the text for a numbered tab, else the text.
    String GetLabel() const;

private:
    friend class FolderTabStrip;
    Size size_;
    bool selected_ = false;
    String text_;
    void* data_;
    FolderTabStrip* strip_;
    short number_ = -1;
};

class FolderTabStrip : public Control {
public:
    static constexpr long Thickness = 16;
    static constexpr long Slant = 8;

    FolderTabStrip(Window* parent, int orientation);
    ~FolderTabStrip() override;

    int GetOrientation() const { return orientation_; }
    void InsertTab(const String& text, void* data, uint16_t pos);
    void RemoveTabPos(uint16_t pos);
    void RemoveTab(const void* data);
    uint16_t GetTabCount() const { return uint16_t(tabs_.size()); }
    FolderTabItem* GetTab(uint16_t pos) const { return pos < tabs_.size() ? tabs_[pos].get() : nullptr; }
    uint16_t GetTabPos(const void* data) const;
    // Selects the tab at pos (see FolderTab::SelectTabPos).
    void SelectTabPos(uint16_t pos);
    FolderTabItem* GetCurrent() const { return current_; }
    uint16_t GetCurrentPos() const;
    void NumberTabs(uint16_t first);

    void SetAvailableSize(const Size& size);
    uint16_t GetFirstVisible() const { return firstVisible_; }
    uint16_t GetVisibleCount() const { return visibleCount_; }
    uint16_t GetMaxFirst() const { return maxFirst_; }

    // The tab under a point of the strip, or NoPos.
    uint16_t TabAt(const Point& p) const;

    Link ChangeSelectHdl(const Link& link);   // called with the strip after a selection
    const Font& GetTabFont() const { return tabFont_; }
    const Font& GetLabelFont() const { return labelFont_; }
    ColorName GetHighlightColor() const { return highlight_; }

    // A point `along` pixels along the strip and `across` pixels away from the
    // baseline, in the strip's window.
    Point ToWindow(long along, long across) const;

    void Paint(const Rectangle& rect) override;
    void MouseButtonDown(const MouseEvent& event) override;

private:
    Size MeasureTab(const String& text) const;
    void Layout();
    long Along(const Point& p) const;
    long Across(const Point& p) const;

    int orientation_;
    std::vector<std::unique_ptr<FolderTabItem>> tabs_;
    uint16_t firstVisible_ = 0;
    Size available_;
    Font tabFont_;
    Font labelFont_;
    FolderTabItem* current_ = nullptr;
    uint16_t maxFirst_ = 0;
    uint16_t visibleCount_ = 1;
    Link selectHdl_;
    ColorName highlight_ = COL_WHITE;
};

// The four buttons: first, previous, next, last, placed along the axis.
class TabScrollBar : public Window {
public:
    static constexpr long ButtonSize = 16;

    TabScrollBar(Window* parent, int orientation);
    ~TabScrollBar() override;

    virtual void Last() {}
    virtual void First() {}
    virtual void Previous() {}
    virtual void Next() {}

    void Paint(const Rectangle& rect) override;
    // Button 0 first, 1 previous, 2 next, 3 last; its place in the bar.
    Rectangle GetButtonRect(int button) const;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;

private:
    int orientation_;
    Bitmap pictures_[4];
    int pressed_ = -1;
};

class FolderTabScrollBar : public TabScrollBar {
public:
    FolderTabScrollBar(Window* parent, int orientation);

    void First() override;
    void Last() override;
    void Previous() override;
    void Next() override;

    void SetMaxPos(uint16_t max) { maxPos_ = max; }
    uint16_t GetMaxPos() const { return maxPos_; }
    void SetPos(uint16_t pos) { pos_ = pos; }
    uint16_t GetPos() const { return pos_; }
    Link ChangeNotifyHdl(const Link& link);   // called with the bar after each move

private:
    void Notify();
    uint16_t maxPos_ = 0xFFFF;
    uint16_t pos_ = 0;
    Link notifyHdl_;
};

class FolderTab : public Control {
public:
    static constexpr uint16_t NoPos = 0xFFFF;
    static constexpr long BarLength = 64;

    FolderTab(Window* parent, int orientation, WinBits style = 0);
    ~FolderTab() override;

    void ChangeSelectHdl(const Link& link, bool callNow = false);
    void InsertTab(const String& text, void* data, uint16_t pos = NoPos);
    void RemoveTab(const void* data);
    void RemoveTabPos(uint16_t pos);
    uint16_t GetTabCount() const { return strip_->GetTabCount(); }
    short GetTabPos(const void* data) const;
    void SelectTab(const void* data);
    void SelectTabPos(uint16_t pos);
    void* GetSelectedData() const;
    uint16_t GetSelectedPos() const;
    // Numbers the tabs from `first` up to the ninth 1 to 9 ("1 " before the text).
    void NumberTabs(uint16_t first);

    FolderTabStrip& GetStrip() { return *strip_; }
    FolderTabScrollBar& GetScrollBar() { return *bar_; }

    void Resize() override;

private:
    long StripSelected(FolderTabStrip* strip);
    long BarMoved(FolderTabScrollBar* bar);
    void UpdateMaxPos();

    int orientation_;
    std::unique_ptr<FolderTabScrollBar> bar_;
    std::unique_ptr<FolderTabStrip> strip_;
    Link selectHdl_;
    bool selectHdlSet_ = false;
    Size lastSize_;
};
