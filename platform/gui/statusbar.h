// The status bar: a message field on the left and items of given widths packed against
// the right edge, each after a gap (its offset). Hiding the items gives the message
// field the whole width. Texts are measured and drawn in the application font.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/window.h"

struct StatusBarData;

// Where an item's text sits in its field.
enum StatusItemAlign : uint16_t { SIB_LEFT = 1, SIB_CENTER = 2, SIB_RIGHT = 3 };

inline constexpr uint16_t STATUSBAR_APPEND = 0xFFFF;
inline constexpr uint16_t STATUSBAR_ITEM_NOTFOUND = 0xFFFF;
inline constexpr long STATUSBAR_OFFSET = 5;

class StatusBar : public Window {
public:
    // Made as high as one line of the application font needs.
    explicit StatusBar(Window* parent, WinBits style = WB_BORDER | WB_MOVEABLE);
    ~StatusBar() override;

    void InsertItem(uint16_t id, long width, StatusItemAlign align = SIB_CENTER, long offset = STATUSBAR_OFFSET,
                    uint16_t pos = STATUSBAR_APPEND);
    void RemoveItem(uint16_t id);
    void Clear();
    uint16_t GetItemCount() const;
    uint16_t GetItemId(uint16_t pos) const;
    uint16_t GetItemPos(uint16_t id) const;
    // The item's text field in the bar's output pixels; empty while the items are
    // hidden or for an unknown id.
    Rectangle GetItemRect(uint16_t id) const;
    void SetItemText(uint16_t id, const String& text);
    String GetItemText(uint16_t id) const;

    // The message field.
    void SetText(const String& text) override;
    String GetText() const override;
    Rectangle GetTextRect() const;

    void HideItems();
    void ShowItems();
    bool AreItemsVisible() const;

    // The item a click hit (0: the message field), valid in Click and DoubleClick.
    uint16_t GetCurItemId() const;
    virtual void Click();
    virtual void DoubleClick();

private:
    friend struct StatusBarAccess;
    std::unique_ptr<StatusBarData> s_;
};
