// The editor's keyboard layout: one key event -> one editor command number.
// Cursor keys with Shift (extend), Ctrl (by word or window) and Alt (scroll the
// view only), and a WordStar-style layout with Ctrl letters and the two-key
// prefixes Ctrl+K and Ctrl+Q.
#pragma once

#include <cstdint>

#include "platform/tools/keycode.h"
#include "platform/tools/string.h"

class KeyMap {
public:
    static constexpr uint16_t PrefixStarted = 100;
    static constexpr uint16_t NoCommand = 151;

    KeyMap() = default;

    // The key code (with its modifier bits) and the event's character code.
    uint16_t Translate(const KeyCode& key, char charCode);
    // Any key event of the window layer (GetKeyCode, GetCharCode).
    template <class Event>
    uint16_t Translate(const Event& event) {
        return Translate(event.GetKeyCode(), event.GetCharCode());
    }

    // "^K" or "^Q" while a prefix is pending (else "^" and nothing).
    String GetPrefixText() const;
    bool IsPrefixPending() const { return prefixPending_ != 0; }
    void Reset() {
        prefixPending_ = 0;
        prefixLetter_ = 0;
    }

private:
    uint8_t prefixPending_ = 0;
    uint8_t prefixLetter_ = 0;
};
