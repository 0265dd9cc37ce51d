#include "platform/tools/keycode.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCodeTest, ConstantsHaveTheirFixedValues) {
    EXPECT_EQ(KEY_0, 0x100);
    EXPECT_EQ(KEY_9, 0x109);
    EXPECT_EQ(KEY_A, 0x200);
    EXPECT_EQ(KEY_Z, 0x219);
    EXPECT_EQ(KEY_F1, 0x300);
    EXPECT_EQ(KEY_F3, 770);
    EXPECT_EQ(KEY_F10, 777);
    EXPECT_EQ(KEY_F12, 0x30B);
    EXPECT_EQ(KEY_DOWN, 0x400);
    EXPECT_EQ(KEY_PAGEDOWN, 0x407);
    EXPECT_EQ(KEY_RETURN, 0x500);
    EXPECT_EQ(KEY_TAB, 0x502);
    EXPECT_EQ(KEY_BACKSPACE, 0x503);
    EXPECT_EQ(KEY_SPACE, 0x504);
    EXPECT_EQ(KEY_INSERT, 0x505);
    EXPECT_EQ(KEY_DELETE, 0x506);
    EXPECT_EQ(KEY_ADD, 0x50F);
    EXPECT_EQ(KEY_SUBTRACT, 0x510);
}

TEST(KeyCodeTest, CodeAndModifiers) {
    const KeyCode k(KEY_S, KEY_MOD1 + KEY_SHIFT);
    EXPECT_EQ(k.GetCode(), KEY_S);
    EXPECT_EQ(k.GetModifier(), 0x3000);
    EXPECT_EQ(k.GetFullCode(), 0x3212);
    EXPECT_TRUE(k.IsShift());
    EXPECT_TRUE(k.IsMod1());
    EXPECT_FALSE(k.IsMod2());

    // A full code splits the same way, and both forms compare equal.
    EXPECT_EQ(KeyCode(KEY_S + KEY_MOD1 + KEY_SHIFT), k);
    EXPECT_EQ(KeyCode(KEY_F4, false, false, true).GetFullCode(), KEY_F4 + KEY_MOD2);
    EXPECT_NE(KeyCode(KEY_F4), KeyCode(KEY_F4, KEY_MOD2));
    EXPECT_EQ(KeyCode().GetFullCode(), 0);
}

TEST(KeyCodeTest, StandardFunctions) {
    struct Case { uint16_t code; uint16_t mod; KeyFuncType func; };
    const Case cases[] = {
        {KEY_N, KEY_MOD1, KeyFuncType::New},
        {KEY_X, KEY_MOD1, KeyFuncType::Cut},
        {KEY_DELETE, KEY_SHIFT, KeyFuncType::Cut},
        {KEY_CUT, 0, KeyFuncType::Cut},
        {KEY_C, KEY_MOD1, KeyFuncType::Copy},
        {KEY_INSERT, KEY_MOD1, KeyFuncType::Copy},
        {KEY_COPY, 0, KeyFuncType::Copy},
        {KEY_V, KEY_MOD1, KeyFuncType::Paste},
        {KEY_INSERT, KEY_SHIFT, KeyFuncType::Paste},
        {KEY_PASTE, 0, KeyFuncType::Paste},
        {KEY_N, 0, KeyFuncType::DontKnow},
        {KEY_INSERT, 0, KeyFuncType::DontKnow},
        {KEY_DELETE, 0, KeyFuncType::DontKnow},
        {KEY_C, KEY_MOD1 + KEY_SHIFT, KeyFuncType::DontKnow},
        {KEY_V, KEY_MOD2, KeyFuncType::DontKnow},
        {KEY_INSERT, KEY_MOD1 + KEY_SHIFT, KeyFuncType::DontKnow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCode(c.code, c.mod).GetFunction(), c.func) << std::hex << c.code << '+' << c.mod;
    }
}

TEST(KeyCodeTest, MouseModes) {
    EXPECT_EQ(MOUSE_LEFT | MOUSE_MIDDLE | MOUSE_RIGHT, 7);
    EXPECT_EQ(MousePressMode(0), 3);
    EXPECT_EQ(MousePressMode(KEY_MOD1), 6);
    EXPECT_EQ(MousePressMode(KEY_SHIFT), 10);
    EXPECT_EQ(MousePressMode(KEY_SHIFT + KEY_MOD1), 14);
    EXPECT_EQ(MousePressMode(KEY_MOD2), 3);   // Alt does not change the mode
    EXPECT_EQ(MouseMoveMode(0, KEY_MOD1), MOUSE_SIMPLEMOVE);
    EXPECT_EQ(MouseMoveMode(MOUSE_LEFT, 0), 2);
    EXPECT_EQ(MouseMoveMode(MOUSE_RIGHT, KEY_MOD1), 6);
    EXPECT_EQ(MouseMoveMode(MOUSE_LEFT, KEY_SHIFT), 10);
    // Every move with a button held passes both drag tests (bit 2, and any of 2, 4, 8).
    for (uint16_t mod : {0, 0x1000, 0x2000, 0x3000, 0x4000}) {
        EXPECT_TRUE(MouseMoveMode(MOUSE_LEFT, mod) & 2);
        EXPECT_FALSE(MouseMoveMode(0, mod) & 14);
    }
}

}  // namespace
