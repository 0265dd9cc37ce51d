// Key codes, modifiers, standard key functions and mouse codes.
#pragma once

#include <cstdint>

// Key codes (without modifiers).
inline constexpr uint16_t KEY_0 = 0x100;
// Digits run without a gap, so KEY_0 + n is the key of digit n: 0x100 + 7 = 0x107.
inline constexpr uint16_t KEY_1 = 0x101;
inline constexpr uint16_t KEY_2 = 0x102;
inline constexpr uint16_t KEY_3 = 0x103;
inline constexpr uint16_t KEY_4 = 0x104;
inline constexpr uint16_t KEY_5 = 0x105;
inline constexpr uint16_t KEY_6 = 0x106;
inline constexpr uint16_t KEY_7 = 0x107;
inline constexpr uint16_t KEY_8 = 0x108;
inline constexpr uint16_t KEY_9 = 0x109;

// Letters are consecutive too: KEY_A + 18 = 0x212 is KEY_S. The third hex digit tells the group,
// and the codes stay below 0x1000, where the modifier bits begin.
inline constexpr uint16_t KEY_A = 0x200;
inline constexpr uint16_t KEY_B = 0x201;
inline constexpr uint16_t KEY_C = 0x202;
inline constexpr uint16_t KEY_D = 0x203;
inline constexpr uint16_t KEY_E = 0x204;
inline constexpr uint16_t KEY_F = 0x205;
inline constexpr uint16_t KEY_G = 0x206;
inline constexpr uint16_t KEY_H = 0x207;
inline constexpr uint16_t KEY_I = 0x208;
inline constexpr uint16_t KEY_J = 0x209;
inline constexpr uint16_t KEY_K = 0x20A;
inline constexpr uint16_t KEY_L = 0x20B;
inline constexpr uint16_t KEY_M = 0x20C;
inline constexpr uint16_t KEY_N = 0x20D;
inline constexpr uint16_t KEY_O = 0x20E;
inline constexpr uint16_t KEY_P = 0x20F;
inline constexpr uint16_t KEY_Q = 0x210;
inline constexpr uint16_t KEY_R = 0x211;
inline constexpr uint16_t KEY_S = 0x212;
inline constexpr uint16_t KEY_T = 0x213;
inline constexpr uint16_t KEY_U = 0x214;
inline constexpr uint16_t KEY_V = 0x215;
inline constexpr uint16_t KEY_W = 0x216;
inline constexpr uint16_t KEY_X = 0x217;
inline constexpr uint16_t KEY_Y = 0x218;
inline constexpr uint16_t KEY_Z = 0x219;

// Function key n is KEY_F1 + n - 1, so F24 is 0x300 + 23 = 0x317.
inline constexpr uint16_t KEY_F1 = 0x300;
inline constexpr uint16_t KEY_F2 = 0x301;
inline constexpr uint16_t KEY_F3 = 0x302;
inline constexpr uint16_t KEY_F4 = 0x303;
inline constexpr uint16_t KEY_F5 = 0x304;
inline constexpr uint16_t KEY_F6 = 0x305;
inline constexpr uint16_t KEY_F7 = 0x306;
inline constexpr uint16_t KEY_F8 = 0x307;
inline constexpr uint16_t KEY_F9 = 0x308;
inline constexpr uint16_t KEY_F10 = 0x309;
inline constexpr uint16_t KEY_F11 = 0x30A;
inline constexpr uint16_t KEY_F12 = 0x30B;
inline constexpr uint16_t KEY_F13 = 0x30C;
inline constexpr uint16_t KEY_F14 = 0x30D;
inline constexpr uint16_t KEY_F15 = 0x30E;
inline constexpr uint16_t KEY_F16 = 0x30F;
inline constexpr uint16_t KEY_F17 = 0x310;
inline constexpr uint16_t KEY_F18 = 0x311;
inline constexpr uint16_t KEY_F19 = 0x312;
inline constexpr uint16_t KEY_F20 = 0x313;
inline constexpr uint16_t KEY_F21 = 0x314;
inline constexpr uint16_t KEY_F22 = 0x315;
inline constexpr uint16_t KEY_F23 = 0x316;
inline constexpr uint16_t KEY_F24 = 0x317;

inline constexpr uint16_t KEY_DOWN = 0x400;
inline constexpr uint16_t KEY_UP = 0x401;
inline constexpr uint16_t KEY_LEFT = 0x402;
inline constexpr uint16_t KEY_RIGHT = 0x403;
inline constexpr uint16_t KEY_HOME = 0x404;
inline constexpr uint16_t KEY_END = 0x405;
inline constexpr uint16_t KEY_PAGEUP = 0x406;
inline constexpr uint16_t KEY_PAGEDOWN = 0x407;

inline constexpr uint16_t KEY_RETURN = 0x500;
inline constexpr uint16_t KEY_ESCAPE = 0x501;
inline constexpr uint16_t KEY_TAB = 0x502;
inline constexpr uint16_t KEY_BACKSPACE = 0x503;
inline constexpr uint16_t KEY_SPACE = 0x504;
inline constexpr uint16_t KEY_INSERT = 0x505;
inline constexpr uint16_t KEY_DELETE = 0x506;
// The codes from 0x507 to 0x50E have no name here, so this group cannot be walked as one run.
inline constexpr uint16_t KEY_ADD = 0x50F;   // keypad +
inline constexpr uint16_t KEY_SUBTRACT = 0x510;   // keypad -
inline constexpr uint16_t KEY_MULTIPLY = 0x511;   // keypad *
inline constexpr uint16_t KEY_DIVIDE = 0x512;   // keypad /
inline constexpr uint16_t KEY_POINT = 0x513;
inline constexpr uint16_t KEY_COMMA = 0x514;
inline constexpr uint16_t KEY_LESS = 0x515;
inline constexpr uint16_t KEY_GREATER = 0x516;
inline constexpr uint16_t KEY_EQUAL = 0x517;
// Dedicated editing keys of some keyboards.
inline constexpr uint16_t KEY_CUT = 0x520;
inline constexpr uint16_t KEY_COPY = 0x521;
inline constexpr uint16_t KEY_PASTE = 0x522;
inline constexpr uint16_t KEY_UNDO = 0x523;

// Modifier bits, combined with a key code by addition.
inline constexpr uint16_t KEY_SHIFT = 0x1000;
// Each modifier is a single bit above the 12 bits of the key code, so adding one to a plain code
// is the same as OR. Adding the same one twice would carry into the next bit: 0x1000 + 0x1000 is
// KEY_MOD1.
inline constexpr uint16_t KEY_MOD1 = 0x2000;   // Ctrl
inline constexpr uint16_t KEY_MOD2 = 0x4000;   // Alt
// 0x1000 | 0x2000 | 0x4000. Bit 0x8000 belongs to neither mask, so KeyCode drops it.
inline constexpr uint16_t KEY_MODTYPE = 0x7000;   // all modifier bits
inline constexpr uint16_t KEY_CODE = 0x0FFF;   // the key code part

// Standard key functions.
enum class KeyFuncType { DontKnow = 0, New, Cut, Copy, Paste };

// A key and its modifiers packed into one 16-bit value, which the constructors mask and the
// getters take apart again.
class KeyCode {
public:
    // Code 0 is no named key, so a default KeyCode gives DontKnow from GetFunction.
    constexpr KeyCode() = default;
    // `code` may carry modifier bits; `modifier` is added to them.
    constexpr KeyCode(uint16_t code, uint16_t modifier = 0)
        : code_(static_cast<uint16_t>((code & KEY_CODE) | ((code | modifier) & KEY_MODTYPE))) {}
    // Turns the flags into modifier bits and leaves the masking to the constructor above: KEY_S
    // with shift and mod1 gives 0x0212 | 0x3000 = 0x3212. Modifier bits already in the code stay
    // set even where the flag is false.
    constexpr KeyCode(uint16_t code, bool shift, bool mod1, bool mod2)
        : KeyCode(code, static_cast<uint16_t>((shift ? KEY_SHIFT : 0) | (mod1 ? KEY_MOD1 : 0) |
                                              (mod2 ? KEY_MOD2 : 0))) {}

    constexpr uint16_t GetCode() const { return code_ & KEY_CODE; }
    constexpr uint16_t GetModifier() const { return code_ & KEY_MODTYPE; }
    constexpr uint16_t GetFullCode() const { return code_; }
    constexpr bool IsShift() const { return code_ & KEY_SHIFT; }
    constexpr bool IsMod1() const { return code_ & KEY_MOD1; }
    constexpr bool IsMod2() const { return code_ & KEY_MOD2; }

    // New = Ctrl+N; Cut = Ctrl+X, Shift+Delete or the Cut key; Copy = Ctrl+C, Ctrl+Insert or
    // the Copy key; Paste = Ctrl+V, Shift+Insert or the Paste key; DontKnow otherwise.
    constexpr KeyFuncType GetFunction() const {
        const uint16_t code = GetCode();
        const uint16_t mod = GetModifier();
        // The whole modifier set is compared, not one bit, so Ctrl+Shift+C (modifier 0x3000)
        // enters no branch and ends as DontKnow.
        if (mod == KEY_MOD1) {
            switch (code) {
            case KEY_N: return KeyFuncType::New;
            case KEY_X: return KeyFuncType::Cut;
            case KEY_C: case KEY_INSERT: return KeyFuncType::Copy;
            case KEY_V: return KeyFuncType::Paste;
            default: break;
            }
        } else if (mod == KEY_SHIFT) {
            // Insert means Paste here but Copy with Ctrl, so the modifier has to be settled before
            // the key.
            if (code == KEY_DELETE) return KeyFuncType::Cut;
            if (code == KEY_INSERT) return KeyFuncType::Paste;
        } else if (mod == 0) {
            // The dedicated keys count only without modifiers: Shift with KEY_CUT goes into the
            // branch above and finds no match.
            if (code == KEY_CUT) return KeyFuncType::Cut;
            if (code == KEY_COPY) return KeyFuncType::Copy;
            if (code == KEY_PASTE) return KeyFuncType::Paste;
        }
        return KeyFuncType::DontKnow;
    }

    // Compares the full code, modifiers included, so C and Ctrl+C are different keys.
    friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;

private:
    uint16_t code_ = 0;
};

// Mouse buttons (bits of MouseEvent::GetButtons).
inline constexpr uint16_t MOUSE_LEFT = 0x1;
// One bit per button, so buttons combine: left and right together are 5.
inline constexpr uint16_t MOUSE_MIDDLE = 0x2;
inline constexpr uint16_t MOUSE_RIGHT = 0x4;

// Mouse modes (MouseEvent::GetMode). Presses: a plain click is MOUSE_SIMPLECLICK |
// MOUSE_SELECT (3), with Ctrl MOUSE_SELECT | MOUSE_MULTISELECT (6), with Shift
// MOUSE_SELECT | MOUSE_RANGESELECT (10), with both 14. Moves: without a button
// MOUSE_SIMPLEMOVE (1); with a button held MOUSE_DRAGMOVE (2), plus MOUSE_DRAGCOPY (4)
// with Ctrl and MOUSE_DRAGLINK (8) with Shift.
inline constexpr uint16_t MOUSE_SIMPLECLICK = 0x1;
inline constexpr uint16_t MOUSE_SELECT = 0x2;
inline constexpr uint16_t MOUSE_MULTISELECT = 0x4;
inline constexpr uint16_t MOUSE_RANGESELECT = 0x8;

// The move modes reuse the numbers of the press modes, so a mode can be read only when it is known
// whether the event was a press or a move: 2 is MOUSE_SELECT in one and MOUSE_DRAGMOVE in the
// other.
inline constexpr uint16_t MOUSE_SIMPLEMOVE = 0x1;
inline constexpr uint16_t MOUSE_DRAGMOVE = 0x2;
inline constexpr uint16_t MOUSE_DRAGCOPY = 0x4;
inline constexpr uint16_t MOUSE_DRAGLINK = 0x8;

// The mode of a button press and of a mouse move for the given modifier bits.
constexpr uint16_t MousePressMode(uint16_t modifier) {
    uint16_t mode = MOUSE_SELECT;
    if (modifier & KEY_MOD1) mode |= MOUSE_MULTISELECT;
    if (modifier & KEY_SHIFT) mode |= MOUSE_RANGESELECT;
    // Still equal to MOUSE_SELECT means that neither Ctrl nor Shift was held, so this test must
    // follow both lines above. Alt is not looked at: Alt with a click also gives 2 | 1 = 3.
    if (mode == MOUSE_SELECT) mode |= MOUSE_SIMPLECLICK;
    return mode;
}

constexpr uint16_t MouseMoveMode(uint16_t buttons, uint16_t modifier) {
    // Without a button the modifiers are ignored, so a bare move with Ctrl is still 1.
    if (!buttons) return MOUSE_SIMPLEMOVE;
    uint16_t mode = MOUSE_DRAGMOVE;
    // Both bits may be set together: a drag with Ctrl and Shift gives 2 | 4 | 8 = 14.
    if (modifier & KEY_MOD1) mode |= MOUSE_DRAGCOPY;
    if (modifier & KEY_SHIFT) mode |= MOUSE_DRAGLINK;
    return mode;
}
