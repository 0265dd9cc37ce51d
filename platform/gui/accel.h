// Accelerators: key codes mapped to item ids. An accelerator put into the application
// (Application::InsertAccel) is offered every key before the focused window sees it;
// its select handler tells whether it used the key (non-zero) or not (0).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/keycode.h"
#include "platform/tools/link.h"

class Accelerator {
public:
    Accelerator();
    virtual ~Accelerator();   // takes itself out of the application
    Accelerator(const Accelerator&) = delete;
    Accelerator& operator=(const Accelerator&) = delete;

    void InsertItem(uint16_t id, const KeyCode& key);
    void RemoveItem(uint16_t id);
    void Clear();
    uint16_t GetItemCount() const;
    uint16_t GetItemId(uint16_t pos) const;
    KeyCode GetKeyCode(uint16_t id) const;   // the first item with the id
    bool IsIdValid(uint16_t id) const;

    // The key being delivered, valid inside the select handler.
    uint16_t GetCurItemId() const { return curId_; }
    const KeyCode& GetCurKeyCode() const { return curKey_; }
    uint16_t GetCurRepeat() const { return curRepeat_; }

    // The select handler gets the accelerator as its argument. ChangeSelectHdl replaces
    // the current handler and returns it; Push/Pop keep a stack of handlers.
    Link ChangeSelectHdl(const Link& handler);
    void PushSelectHdl(const Link& handler);
    Link PopSelectHdl();
    const Link& GetSelectHdl() const;

    // Calls the current select handler; returns its result.
    virtual long Select();

    // Offers a key: each item with this key in turn, until a select handler uses it.
    bool Dispatch(const KeyCode& key, uint16_t repeat = 0);

private:
    struct Item {
        uint16_t id;
        KeyCode key;
    };
    std::vector<Item> items_;
    std::vector<Link> handlers_;
    uint16_t curId_ = 0;
    KeyCode curKey_;
    uint16_t curRepeat_ = 0;
    std::shared_ptr<Accelerator*> alive_;
};

class Window;

// Keys a window keeps from the application-wide accelerators (those inserted outside
// any window's activation): a key typed in the window (the focus at or below it) is
// first offered to the link, with a `KeyEvent*`; non-zero keeps it for the window's
// KeyInput. An empty link ends the claim; so does the window's end.
void SetAccelKeyClaim(Window* window, const Link& link);
