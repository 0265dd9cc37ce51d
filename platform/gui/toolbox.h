// The tool box: a row of picture buttons, spaces and separators. Break items start a
// new line; the program breaks the lines itself (from the item rectangles) when the
// window narrows. Buttons carry a command id and a help text (their balloon help).
//
// Handlers get the tool box: activate when the pointer enters it, highlight when the
// button under the pointer changes (GetCurItemId: the button, 0 for none), select when
// a button is clicked (GetCurItemId: the button), deactivate when the pointer leaves.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/window.h"

class ResId;
struct ToolBoxData;

enum ToolBoxItemType : uint16_t {
    TOOLBOXITEM_DONTKNOW = 0,
    TOOLBOXITEM_BUTTON = 1,
    TOOLBOXITEM_SPACE = 2,
    TOOLBOXITEM_SEPARATOR = 3,
    TOOLBOXITEM_BREAK = 4,
};

enum ToolBoxAlign : uint16_t { TOOLBOX_ALIGN_TOP = 1, TOOLBOX_ALIGN_LEFT = 2, TOOLBOX_ALIGN_BOTTOM = 3,
                               TOOLBOX_ALIGN_RIGHT = 4 };

inline constexpr uint16_t TOOLBOX_APPEND = 0xFFFF;
inline constexpr uint16_t TOOLBOX_ITEM_NOTFOUND = 0xFFFF;

class ToolBox : public Window {
public:
    explicit ToolBox(Window* parent, WinBits style = WB_BORDER);
    ~ToolBox() override;

    // A button whose picture is the bitmap resource (RSC_BITMAP, PNG) of the current
    // resource manager; a missing picture leaves the button blank.
    void InsertItem(uint16_t id, const ResId& bitmap, uint16_t pos = TOOLBOX_APPEND);
    // A button showing a text ("~" marks nothing here: the text is shown as it is).
    void InsertItem(uint16_t id, const String& text, uint16_t pos = TOOLBOX_APPEND);
    void InsertSpace(uint16_t pos = TOOLBOX_APPEND);
    void InsertSeparator(uint16_t pos = TOOLBOX_APPEND);
    void InsertBreak(uint16_t pos = TOOLBOX_APPEND);
    void RemoveItem(uint16_t pos);
    void Clear();

    uint16_t GetItemCount() const;
    ToolBoxItemType GetItemType(uint16_t pos) const;
    uint16_t GetItemId(uint16_t pos) const;    // 0 for anything but a button
    uint16_t GetItemPos(uint16_t id) const;
    // The item's place in the tool box's output pixels; empty for a break or a bad
    // position. Items follow each other from the left; a break starts the next line.
    Rectangle GetItemRect(uint16_t pos) const;

    using Window::ChangeHelpText;
    using Window::GetHelpText;
    void ChangeHelpText(uint16_t id, const String& text);
    void SetHelpText(uint16_t id, const String& text) { ChangeHelpText(id, text); }
    String GetHelpText(uint16_t id) const;

    // A disabled button shows its picture greyed and takes no clicks; buttons
    // start enabled. Unknown ids are ignored (IsItemEnabled: false).
    void EnableItem(uint16_t id, bool enable = true);
    bool IsItemEnabled(uint16_t id) const;

    // Lines the tool box is sized for (at least the lines its breaks make).
    void ChangeLineCount(uint16_t lines);
    uint16_t GetLineCount() const;
    // The window size that shows every item.
    Size CalcWindowSizePixel() const;

    void ChangeAlign(ToolBoxAlign align);
    ToolBoxAlign GetAlign() const;

    uint16_t GetCurItemId() const;

    Link ChangeSelectHdl(const Link& handler);
    Link ChangeActivateHdl(const Link& handler);
    Link ChangeDeactivateHdl(const Link& handler);
    Link ChangeHighlightHdl(const Link& handler);
    const Link& GetSelectHdl() const;

    // Called by the layer; the bases call the handlers.
    virtual void Select();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Highlight();

private:
    friend struct ToolBoxAccess;
    std::unique_ptr<ToolBoxData> t_;
};
