// The main window's tab bar: one tab per MDI child, its data the window, its
// label the window's text; the first nine tabs show their number ("1 ") in
// front. The operations are those of the folder tab control, which this bar
// stands in for until that control takes its place.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/window.h"

class WindowTabBar : public Control {
public:
    static constexpr uint16_t NoPos = 0xFFFF;

    explicit WindowTabBar(Window* parent, int orientation = 1, WinBits style = 0);
    ~WindowTabBar() override;

    // The link gets the bar after a selection; callNow runs it at once.
    void ChangeSelectHdl(const Link& link, bool callNow = false);
    void InsertTab(const String& text, void* data, uint16_t pos = NoPos);
    void RemoveTab(const void* data);
    void RemoveTabPos(uint16_t pos);
    uint16_t GetTabCount() const { return uint16_t(tabs_.size()); }
    short GetTabPos(const void* data) const;   // -1 when absent
    // Marks the tab and notifies; a position without a tab only takes the mark off.
    void SelectTab(const void* data);
    void SelectTabPos(uint16_t pos);
    void* GetSelectedData() const;
    uint16_t GetSelectedPos() const { return selected_; }
    // Numbers the tabs from `first` on: 1 to 9 in front of the first nine.
    void NumberTabs(uint16_t first);
    // The label a tab shows (number included); "" past the end.
    String GetTabLabel(uint16_t pos) const;
    void* GetTabData(uint16_t pos) const { return pos < tabs_.size() ? tabs_[pos].data : nullptr; }

    void Paint(const Rectangle& rect) override;
    void MouseButtonDown(const MouseEvent& event) override;
    // The tab at a point of the output area, NoPos for none.
    uint16_t TabAt(const Point& pos) const;

private:
    struct Tab {
        String text;
        void* data;
        short number;   // 0: none
    };
    Rectangle TabRect(uint16_t pos) const;
    void Notify();

    std::vector<Tab> tabs_;
    uint16_t selected_ = NoPos;
    void* lastSelectedData_ = nullptr;
    Link selectHdl_;
};
