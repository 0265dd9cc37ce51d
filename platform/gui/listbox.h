// List boxes and combo boxes. Positions are 0-based; LISTBOX_APPEND inserts at the end
// and LISTBOX_ENTRY_NOTFOUND is the answer for "none". A sorted list (WB_SORT, or the
// resource flag "sorted") places a new entry by its text, ignoring case, before any
// entry with the same text. The select and double-click handlers run for the user's
// actions only and get the control as their argument.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/window.h"

inline constexpr uint16_t LISTBOX_APPEND = 0xFFFF;
inline constexpr uint16_t LISTBOX_ENTRY_NOTFOUND = 0xFFFF;

class ListBox : public Control {
public:
    explicit ListBox(Window* parent, WinBits style = 0);
    ListBox(Window* parent, const ResId& resId);

    // Returns the position the entry got.
    uint16_t InsertEntry(const String& text, uint16_t pos = LISTBOX_APPEND);
    void RemoveEntry(const String& text);
    void RemoveEntry(uint16_t pos);
    void Clear();

    uint16_t GetEntryCount() const;
    String GetEntry(uint16_t pos) const;
    uint16_t GetEntryPos(const String& text) const;   // the first entry with exactly this text
    void SetEntryData(uint16_t pos, void* data);
    void* GetEntryData(uint16_t pos) const;

    void SelectEntry(const String& text, bool select = true);
    void SelectEntryPos(uint16_t pos, bool select = true);
    // Selects the entries at the positions (ascending) in one step: a long
    // list selected entry by entry takes quadratic time.
    void SelectEntryPositions(const std::vector<uint16_t>& positions);
    void SetNoSelection();
    uint16_t GetSelectEntryCount() const;
    String GetSelectEntry(uint16_t index = 0) const;       // the index-th selected entry
    uint16_t GetSelectEntryPos(uint16_t index = 0) const;
    bool IsEntryPosSelected(uint16_t pos) const;
    bool IsEntrySelected(const String& text) const;

    void SetTopEntry(uint16_t pos);
    bool IsSorted() const;

    Link ChangeSelectHdl(const Link& handler);        // returns the previous handler
    Link ChangeDoubleClickHdl(const Link& handler);
    virtual void Select();
    virtual void DoubleClick();

    // The window text of a list box is kept but not shown.
    void SetText(const String& text) override;
    String GetText() const override;

protected:
    ListBox(WindowType type, Window* parent, WinBits style);
    ListBox(WindowType type, Window* parent, const ResId& resId);

private:
    void Setup(bool multi);
    Link select_;
    Link doubleClick_;
    bool sorted_ = false;
};

class MultiListBox : public ListBox {
public:
    explicit MultiListBox(Window* parent, WinBits style = 0);
    MultiListBox(Window* parent, const ResId& resId);
};

// A list with an edit field (or, with WB_DROPDOWN, a drop-down list to choose from).
class ComboBox : public Control {
public:
    explicit ComboBox(Window* parent, WinBits style = 0);
    ComboBox(Window* parent, const ResId& resId);

    uint16_t InsertEntry(const String& text, uint16_t pos = LISTBOX_APPEND);
    void RemoveEntry(const String& text);
    void RemoveEntry(uint16_t pos);
    void Clear();

    uint16_t GetEntryCount() const;
    String GetEntry(uint16_t pos) const;
    uint16_t GetEntryPos(const String& text) const;
    void SetEntryData(uint16_t pos, void* data);
    void* GetEntryData(uint16_t pos) const;

    void SelectEntryPos(uint16_t pos, bool select = true);
    uint16_t GetSelectEntryPos() const;
    String GetSelectEntry() const;
    bool IsSorted() const;

    // The edit text.
    void SetText(const String& text) override;
    String GetText() const override;
    void SetMaxTextLen(uint16_t maxLen = 0);

    Link ChangeSelectHdl(const Link& handler);
    Link ChangeModifyHdl(const Link& handler);
    Link ChangeDoubleClickHdl(const Link& handler);
    virtual void Select();
    virtual void Modify();
    virtual void DoubleClick();

private:
    void Setup();
    Link select_;
    Link modify_;
    Link doubleClick_;
    bool sorted_ = false;
};
