/*
 * Turns a keystroke into an editor command number. Translate picks a table by the modifier keys
 * and looks the key up in it; two control characters instead start a two-key sequence, whose
 * second key is looked up by its character on the next call. The pending prefix is the state
 * carried from one call to the next, and GetPrefixText puts it into words for display. Command
 * numbers recur across the tables, so renumbering a command means changing it in each of them.
 */
#include "editor/engine/key_map.h"

namespace {

// `key` is a key code in the tables chosen by modifier, but a character code in kCtrlChars,
// kPrefixK and kPrefixQ.
struct KeyEntry {
    uint16_t key;
    uint16_t command;
};

// Writes `command` only on a hit, so the caller's NoCommand survives a miss.
template <size_t N>
bool LookUp(const KeyEntry (&table)[N], uint16_t key, uint16_t& command) {
    for (const KeyEntry& e : table)
        if (e.key == key) {
            command = e.command;
            return true;
        }
    return false;
}

constexpr KeyEntry kPlain[] = {
    {KEY_F3, 16},        {KEY_F10, 24},      {KEY_F11, 42},      {KEY_DOWN, 119},    {KEY_UP, 135},
    {KEY_LEFT, 125},     {KEY_RIGHT, 128},   {KEY_HOME, 133},    {KEY_END, 123},     {KEY_PAGEUP, 136},
    {KEY_PAGEDOWN, 120}, {KEY_RETURN, 11},   {KEY_TAB, 38},      {KEY_BACKSPACE, 0}, {KEY_INSERT, 41},
    {KEY_DELETE, 5},
};

constexpr KeyEntry kShift[] = {
    {KEY_DOWN, 103}, {KEY_UP, 116},     {KEY_LEFT, 108},     {KEY_RIGHT, 110}, {KEY_HOME, 114},
    {KEY_END, 106},  {KEY_PAGEUP, 117}, {KEY_PAGEDOWN, 104}, {KEY_TAB, 37},    {KEY_INSERT, 26},
    {KEY_DELETE, 3},
};

constexpr KeyEntry kCtrlKeys[] = {
    {KEY_5, 102},      {KEY_F3, 33},        {KEY_LEFT, 126}, {KEY_RIGHT, 129}, {KEY_HOME, 132},
    {KEY_END, 122},    {KEY_PAGEUP, 134},   {KEY_PAGEDOWN, 124}, {KEY_INSERT, 2}, {KEY_DELETE, 5},
};

// By character code: the control character of the letter.
constexpr KeyEntry kCtrlChars[] = {
    {1, 126},  {3, 120},  {4, 128},  {5, 135},  {6, 129},  {7, 5},    {8, 0},    {12, 16},  {14, 21},
    {18, 136}, {19, 125}, {20, 10},  {21, 44},  {22, 41},  {23, 149}, {24, 119}, {25, 8},   {26, 139},
    {43, 15},
};

constexpr KeyEntry kCtrlShift[] = {
    {KEY_I, 20},      {KEY_U, 45},      {KEY_Y, 9},       {KEY_LEFT, 109},     {KEY_RIGHT, 111},
    {KEY_HOME, 113},  {KEY_END, 105},   {KEY_PAGEUP, 115}, {KEY_PAGEDOWN, 107},
};

constexpr KeyEntry kAlt[] = {
    {KEY_DOWN, 139}, {KEY_UP, 149},    {KEY_LEFT, 144},     {KEY_RIGHT, 146},
    {KEY_HOME, 148}, {KEY_END, 142},   {KEY_PAGEUP, 150},   {KEY_PAGEDOWN, 140}, {KEY_BACKSPACE, 44},
};

constexpr KeyEntry kShiftAlt[] = {{KEY_LEFT, 45}, {KEY_RIGHT, 20}, {KEY_BACKSPACE, 28}};

constexpr KeyEntry kCtrlAlt[] = {{KEY_PAGEUP, 147}, {KEY_PAGEDOWN, 141}};

// Second keys, by upper-case character.
constexpr KeyEntry kPrefixK[] = {
    {'B', 36}, {'C', 2},  {'H', 19}, {'I', 20}, {'K', 34}, {'L', 23}, {'P', 27},
    {'R', 22}, {'T', 118}, {'U', 45}, {'V', 25}, {'W', 32}, {'Y', 6},
};

constexpr KeyEntry kPrefixQ[] = {
    {'A', 30},  {'B', 131}, {'C', 122}, {'D', 123}, {'E', 134}, {'F', 33},  {'K', 121},
    {'R', 132}, {'S', 133}, {'X', 124}, {'Y', 9},   {'[', 15},  {']', 15},
};

}  // namespace

uint16_t KeyMap::Translate(const KeyCode& key, char charCode) {
    uint16_t command = NoCommand;
    if (prefixPending_) {
        const uint8_t letter = prefixLetter_;
        // Cleared before the lookup, so the second key ends the sequence whether or not it is
        // known.
        Reset();
        char c = charCode;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const bool digit = c >= '0' && c <= '9';
        if (letter == 'K') {
            // The ten digits share one command number; which digit it was must be taken from the
            // key itself.
            if (digit) return 35;
            LookUp(kPrefixK, static_cast<uint8_t>(c), command);
        } else if (letter == 'Q') {
            if (digit) return 18;
            LookUp(kPrefixQ, static_cast<uint8_t>(c), command);
        }
        return command;
    }
    const uint16_t code = key.GetCode();
    switch (key.GetModifier()) {
    case KEY_SHIFT:
        LookUp(kShift, code, command);
        break;
    case KEY_MOD1:
        // Key codes go first. Then 11 and 17, the control characters of K and Q as the 11th and
        // 17th letters, start a sequence, which is why kCtrlChars has no entry for them.
        if (LookUp(kCtrlKeys, code, command)) break;
        if (charCode == 11 || charCode == 17) {
            prefixPending_ = 1;
            prefixLetter_ = charCode == 11 ? 'K' : 'Q';
            return PrefixStarted;
        }
        LookUp(kCtrlChars, static_cast<uint8_t>(charCode), command);
        break;
    case KEY_MOD1 | KEY_SHIFT:
        LookUp(kCtrlShift, code, command);
        break;
    case KEY_MOD2:
        LookUp(kAlt, code, command);
        break;
    case KEY_MOD2 | KEY_SHIFT:
        LookUp(kShiftAlt, code, command);
        break;
    case KEY_MOD1 | KEY_MOD2:
        LookUp(kCtrlAlt, code, command);
        break;
    // Kept apart from the default branch, which would look the key up as if no modifier were held.
    case KEY_MOD1 | KEY_MOD2 | KEY_SHIFT:
        break;
    default:
        LookUp(kPlain, code, command);
        break;
    }
    return command;
}

// Gives "^K" while the letter is K, and a bare "^" when it is 0.
String KeyMap::GetPrefixText() const {
    String text("^");
    if (prefixLetter_) text += static_cast<char>(prefixLetter_);
    return text;
}
