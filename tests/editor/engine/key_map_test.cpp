// The editor key map as one table of every key it names.
#include <gtest/gtest.h>

#include <string>

#include "editor/engine/key_map.h"

namespace {

// These are constants because a table row stores the or of modifiers and a key in a uint16_t. The
// or has a wider type, and brace initialization accepts that narrowing only for a constant that
// fits.
constexpr uint16_t S = KEY_SHIFT, C = KEY_MOD1, A = KEY_MOD2;

// One key press and the exact value Translate must return for it. 151 is expected for a typed 'a'
// and for F1 alike, so a row with 151 checks that the key yields none of the other commands.
struct KeyCase {
    uint16_t code;       // key code with modifiers
    // 0 where the key is given without a character. A letter under Ctrl alone carries its control
    // code, so Ctrl+A has 1.
    char charCode;
    uint16_t command;
};

// Works for upper-case letters only: 'A' gives 1, 'K' gives 11, 'Z' gives 26. Ctrl('H') is 8, the
// character in the Backspace row, and both rows expect 0.
char Ctrl(char letter) { return static_cast<char>(letter - 'A' + 1); }

TEST(KeyMap, EveryKeyOfTheTables) {
    // Modifiers are part of the lookup: KEY_LEFT expects 125 alone, 108 with Shift, 126 with Ctrl,
    // 109 with both and 144 with Alt. Ctrl+K and Ctrl+Q have no row because they start a prefix,
    // which the next test covers.
    const KeyCase cases[] = {
        // Plain.
        {KEY_F3, 0, 16}, {KEY_F10, 0, 24}, {KEY_F11, 0, 42}, {KEY_DOWN, 0, 119}, {KEY_UP, 0, 135},
        {KEY_LEFT, 0, 125}, {KEY_RIGHT, 0, 128}, {KEY_HOME, 0, 133}, {KEY_END, 0, 123}, {KEY_PAGEUP, 0, 136},
        {KEY_PAGEDOWN, 0, 120}, {KEY_RETURN, 13, 11}, {KEY_TAB, 9, 38}, {KEY_BACKSPACE, 8, 0},
        {KEY_INSERT, 0, 41}, {KEY_DELETE, 0, 5}, {KEY_A, 'a', 151}, {KEY_F1, 0, 151},
        // Shift.
        {S | KEY_DOWN, 0, 103}, {S | KEY_UP, 0, 116}, {S | KEY_LEFT, 0, 108}, {S | KEY_RIGHT, 0, 110},
        {S | KEY_HOME, 0, 114}, {S | KEY_END, 0, 106}, {S | KEY_PAGEUP, 0, 117}, {S | KEY_PAGEDOWN, 0, 104},
        {S | KEY_TAB, 9, 37}, {S | KEY_INSERT, 0, 26}, {S | KEY_DELETE, 0, 3}, {S | KEY_A, 'A', 151},
        // Ctrl by key code.
        {C | KEY_5, '5', 102}, {C | KEY_F3, 0, 33}, {C | KEY_LEFT, 0, 126}, {C | KEY_RIGHT, 0, 129},
        {C | KEY_HOME, 0, 132}, {C | KEY_END, 0, 122}, {C | KEY_PAGEUP, 0, 134}, {C | KEY_PAGEDOWN, 0, 124},
        {C | KEY_INSERT, 0, 2}, {C | KEY_DELETE, 0, 5},
        // Ctrl by character code.
        {C | KEY_A, Ctrl('A'), 126}, {C | KEY_C, Ctrl('C'), 120}, {C | KEY_D, Ctrl('D'), 128},
        {C | KEY_E, Ctrl('E'), 135}, {C | KEY_F, Ctrl('F'), 129}, {C | KEY_G, Ctrl('G'), 5},
        {C | KEY_H, Ctrl('H'), 0}, {C | KEY_L, Ctrl('L'), 16}, {C | KEY_N, Ctrl('N'), 21},
        {C | KEY_R, Ctrl('R'), 136}, {C | KEY_S, Ctrl('S'), 125}, {C | KEY_T, Ctrl('T'), 10},
        {C | KEY_U, Ctrl('U'), 44}, {C | KEY_V, Ctrl('V'), 41}, {C | KEY_W, Ctrl('W'), 149},
        {C | KEY_X, Ctrl('X'), 119}, {C | KEY_Y, Ctrl('Y'), 8}, {C | KEY_Z, Ctrl('Z'), 139},
        {C | KEY_ADD, '+', 15}, {C | KEY_B, Ctrl('B'), 151}, {C | KEY_1, '1', 151},
        // Ctrl+Shift.
        {C | S | KEY_I, 0, 20}, {C | S | KEY_U, 0, 45}, {C | S | KEY_Y, 0, 9}, {C | S | KEY_LEFT, 0, 109},
        {C | S | KEY_RIGHT, 0, 111}, {C | S | KEY_HOME, 0, 113}, {C | S | KEY_END, 0, 105},
        {C | S | KEY_PAGEUP, 0, 115}, {C | S | KEY_PAGEDOWN, 0, 107}, {C | S | KEY_A, 0, 151},
        // Alt.
        {A | KEY_DOWN, 0, 139}, {A | KEY_UP, 0, 149}, {A | KEY_LEFT, 0, 144}, {A | KEY_RIGHT, 0, 146},
        {A | KEY_HOME, 0, 148}, {A | KEY_END, 0, 142}, {A | KEY_PAGEUP, 0, 150}, {A | KEY_PAGEDOWN, 0, 140},
        {A | KEY_BACKSPACE, 0, 44}, {A | KEY_A, 'a', 151},
        // Shift+Alt, Ctrl+Alt, Ctrl+Shift+Alt.
        {S | A | KEY_LEFT, 0, 45}, {S | A | KEY_RIGHT, 0, 20}, {S | A | KEY_BACKSPACE, 0, 28},
        {S | A | KEY_UP, 0, 151}, {C | A | KEY_PAGEUP, 0, 147}, {C | A | KEY_PAGEDOWN, 0, 141},
        {C | A | KEY_LEFT, 0, 151}, {C | S | A | KEY_DELETE, 0, 151}, {C | S | A | KEY_PAGEUP, 0, 151},
        {C | S | A | KEY_K, Ctrl('K'), 151},
    };
    for (const KeyCase& k : cases) {
        // A new map for each row, so a prefix left pending by one key cannot change the result of
        // the next.
        KeyMap map;
        EXPECT_EQ(map.Translate(KeyCode(k.code), k.charCode), k.command) << std::hex << k.code;
        // This matters most for Ctrl+Shift+Alt+K: it carries the same character as Ctrl+K, yet
        // must start no prefix.
        EXPECT_FALSE(map.IsPrefixPending());
    }
}

// Each row sends three keys to one map: the prefix, the second key, then Down, whose plain command
// 119 shows that the map is back in its normal state.
TEST(KeyMap, PrefixTables) {
    struct PrefixCase {
        char prefix;
        char second;
        uint16_t command;
    };
    // Letters match in either case, so 'b' and 'B' after Ctrl+K both give 36. A control code is
    // not folded to its letter: Ctrl('B') gives 151.
    const PrefixCase cases[] = {
        {'K', '0', 35}, {'K', '9', 35}, {'K', 'b', 36}, {'K', 'B', 36}, {'K', 'c', 2}, {'K', 'h', 19},
        {'K', 'i', 20}, {'K', 'k', 34}, {'K', 'l', 23}, {'K', 'p', 27}, {'K', 'r', 22}, {'K', 't', 118},
        {'K', 'u', 45}, {'K', 'v', 25}, {'K', 'w', 32}, {'K', 'y', 6}, {'K', 'a', 151}, {'K', Ctrl('B'), 151},
        {'Q', '5', 18}, {'Q', 'a', 30}, {'Q', 'b', 131}, {'Q', 'c', 122}, {'Q', 'd', 123}, {'Q', 'e', 134},
        {'Q', 'f', 33}, {'Q', 'k', 121}, {'Q', 'r', 132}, {'Q', 's', 133}, {'Q', 'X', 124}, {'Q', 'y', 9},
        {'Q', '[', 15}, {'Q', ']', 15}, {'Q', 'z', 151},
    };
    for (const PrefixCase& p : cases) {
        KeyMap map;
        // Any prefix letter other than 'K' is sent as KEY_Q, so a third prefix needs a change here
        // as well as new rows.
        const uint16_t prefixKey = p.prefix == 'K' ? KEY_K : KEY_Q;
        ASSERT_EQ(map.Translate(KeyCode(prefixKey, KEY_MOD1), Ctrl(p.prefix)), KeyMap::PrefixStarted);
        EXPECT_TRUE(map.IsPrefixPending());
        EXPECT_EQ(map.GetPrefixText(), String("^") + p.prefix);
        // The key code is KEY_A without modifiers for every row, so the character alone must
        // choose the command.
        EXPECT_EQ(map.Translate(KeyCode(KEY_A), p.second), p.command) << p.prefix << p.second;
        // The second key always ends the prefix.
        EXPECT_FALSE(map.IsPrefixPending());
        EXPECT_EQ(map.Translate(KeyCode(KEY_DOWN), 0), 119);
    }
}

TEST(KeyMap, ResetDropsThePrefix) {
    KeyMap map;
    map.Translate(KeyCode(KEY_K, KEY_MOD1), Ctrl('K'));
    map.Reset();
    EXPECT_FALSE(map.IsPrefixPending());
    // With the prefix still pending, 'b' would give 36 as in the table above.
    EXPECT_EQ(map.Translate(KeyCode(KEY_B), 'b'), 151);
}

}  // namespace
