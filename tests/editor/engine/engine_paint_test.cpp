// Painting in token colours, the selection region and its highlight kept by
// differences, and the mouse.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/clipboard_data.h"
#include "platform/tools/drop_event.h"
#include "tests/editor/engine/engine_harness.h"

namespace {

using enginetest::EngineHarness;

TEST(EnginePaint, TokensInTheColoursOfTheStyleSettings) {
    EngineHarness h(40, 10);
    h.OpenText("int x = 0x1F; // note\r\n#include <a.h>");
    const enginetest::ScreenDevice& s = h.Screen();
    // Samples the top left pixel of a cell. Text starts at x 4 and cells are 8 by 16, so column 14
    // of row 0 is read at (116, 0), where the comment begins.
    auto colour = [&](int column, int row) { return s.ColorAt(4 + column * 8, row * 16); };
    EXPECT_EQ(s.RowText(4, 0, 30, 8), "int x = 0x1F; // note");
    EXPECT_EQ(colour(0, 0), COL_RED) << "type";
    EXPECT_EQ(colour(14, 0), COL_GREEN) << "comment";
    EXPECT_EQ(colour(18, 0), COL_GREEN);
    EXPECT_EQ(colour(0, 1), COL_BLUE) << "preprocessor";
    EXPECT_EQ(colour(4, 0), colour(8, 0)) << "name and number in the font's colour";
    // Without colouring everything is in the window font.
    h.Engine().SetSyntaxHighlighting(false);
    EXPECT_EQ(colour(0, 0), colour(14, 0));
    EXPECT_EQ(s.RowText(4, 16, 30, 8), "#include <a.h>");
    // Typing "/*" colours the rest of the text as a comment.
    h.Engine().SetSyntaxHighlighting(true);
    h.SetCursor(0, 0);
    h.Type("/*");
    // Row 1 was not edited itself; it turns from blue to green because the comment opened in row 0
    // runs on into it.
    EXPECT_EQ(colour(0, 1), COL_GREEN);
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST(EnginePaint, SelectionRegionRectangles) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("0123456789\r\nabcdefgh\r\nxyz");
    e.SetSelection(TextPosition(5, 0), TextPosition(3, 1));
    SelectionRegion region(e, e.GetSelectionStart(), e.GetSelectionEnd());
    const Rectangle& text = e.GetTextRect();
    // Rectangles include their last pixel, so row 0 ends at y 15. The selection's end column is
    // exclusive: ending at column 3 gives a right edge of 4 + 24 - 1 = 27, the last pixel of
    // column 2.
    ASSERT_EQ(region.Rects().size(), 2u);
    EXPECT_EQ(region.Rects()[0], Rectangle(4 + 5 * 8, 0, text.Right(), 15)) << "from column 5 to the right edge";
    EXPECT_EQ(region.Rects()[1], Rectangle(text.Left(), 16, 4 + 3 * 8 - 1, 31)) << "from the left edge to column 3";
    EXPECT_TRUE(h.Screen().IsInverted(4 + 5 * 8, 3));
    EXPECT_FALSE(h.Screen().IsInverted(4 + 4 * 8, 3));
    EXPECT_TRUE(h.Screen().IsInverted(4 + 2 * 8, 20));
    EXPECT_FALSE(h.Screen().IsInverted(4 + 3 * 8, 20));
    // Scrolled right by 6 columns: column 5 lies left of the view.
    e.Execute(146, 0);   // a quarter window right (10 columns)
    SelectionRegion scrolled(e, e.GetSelectionStart(), e.GetSelectionEnd());
    // Row 1's part ends at column 3, left of the view, and gives no rectangle. Row 0's part
    // reaches the right edge and stays, its start clipped to the text's left edge.
    ASSERT_EQ(scrolled.Rects().size(), 1u);
    EXPECT_EQ(scrolled.Rects()[0].Left(), text.Left());
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST(EnginePaint, ExtendingBySteppingDownInvertsOnlyTheNewPart) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("aaaa\r\nbbbb\r\ncccc\r\ndddd");
    h.SetCursor(2, 0);
    h.Key(KEY_DOWN | KEY_SHIFT);
    h.Screen().ClearCalls();
    h.Key(KEY_DOWN | KEY_SHIFT);
    std::vector<Rectangle> inverted;
    for (const PixelCall& call : h.Screen().GetPixelCalls())
        if (call.kind == MetaActionKind::Invert) inverted.push_back(call.rect);
    // Line 1 from column 2 on is new; the part of line 1 before column 2 and
    // line 2 up to column 2 are new; line 0 stays as it was.
    ASSERT_FALSE(inverted.empty());
    // Row 0 covers y 0 to 15, so a top of 16 or more leaves it alone. Inverting it a second time
    // would turn its highlight off.
    for (const Rectangle& r : inverted) EXPECT_GE(r.Top(), 16) << "line 0 is not touched";
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(2, 2));
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST(EnginePaint, CornerFilledWithTheBarColour) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("x");
    h.Screen().ClearCalls();
    h.InvalidateAll();
    h.Update();
    // Stays false if no filled rectangle equals the corner exactly. If several do, the last one
    // decides, as it is painted over the others.
    bool corner = false;
    for (const PixelCall& call : h.Screen().GetPixelCalls())
        if (call.kind == MetaActionKind::Rect && call.rect == e.GetCornerRect())
            corner = call.state.brush.GetColor().GetColorName() == COL_SCROLLBARCORNER;
    EXPECT_TRUE(corner);
}

TEST(EngineMouse, ClicksPlaceTheCursor) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("abcdef\r\nxy");
    h.Click(h.CellPoint(2, 0));
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(2, 0));
    h.Click(h.CellPoint(2, 0, true));
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(3, 0)) << "the right half of a cell lands after it";
    // Row 7 is past the two lines of text: the line is limited to 1 while column 1 is kept.
    h.Click(h.CellPoint(1, 7));
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(1, 1)) << "below the last line: the last line";
    EXPECT_FALSE(h.captured);
}

TEST(EngineMouse, DragSelectsAndShiftClickExtends) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("abcdef\r\nxyz\r\nuvw");
    h.Drag(h.CellPoint(1, 0), h.CellPoint(2, 1));
    EXPECT_TRUE(e.IsSelectionShown());
    EXPECT_EQ(e.GetSelectionStart(), TextPosition(1, 0));
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(2, 1));
    EXPECT_TRUE(h.ScreenIsConsistent());
    h.Click(h.CellPoint(3, 2), KEY_SHIFT);
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(3, 2));
    EXPECT_TRUE(h.ScreenIsConsistent());
    // The point has to lie outside, because a press inside a shown selection starts a drag of the
    // text, as DraggingTheSelectionAsAMoveDeletesIt shows.
    h.Click(h.CellPoint(5, 2));   // after the end: outside the selection
    EXPECT_FALSE(e.IsSelectionShown());
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST(EngineMouse, DoubleAndRightClick) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("int counter = 1;");
    String asked;
    e.SetSymbolQueryHdl(Link([&](void* p) -> long {
        asked = *static_cast<String*>(p);
        return 0;
    }));
    h.Click(h.CellPoint(6, 0));
    // The double click selects the whole word around column 6: "counter" fills columns 4 to 10, so
    // the exclusive end is 11.
    h.Click(h.CellPoint(6, 0), 0, 2);
    EXPECT_TRUE(e.IsSelectionShown());
    EXPECT_EQ(e.GetSelectionStart(), TextPosition(4, 0));
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(11, 0));
    h.Click(h.CellPoint(6, 0), 0, 1, MOUSE_RIGHT);
    EXPECT_EQ(asked, "counter");
}

TEST(EngineMouse, DraggingTheSelectionAsAMoveDeletesIt) {
    Clipboard::Clear();
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("one two three");
    e.SetSelection(TextPosition(4, 0), TextPosition(8, 0));
    String dragged;
    // Plays the target of the drag. It runs inside the click below, while the engine is still
    // dragging, and its return value tells the engine what became of the text.
    h.onDrag = [&] {
        dragged = DragServer::PasteString(0);
        EXPECT_TRUE(e.IsDragging());
        // The drop puts the text at the end of this window.
        e.SetDropping(true);
        const String text = dragged;
        e.GotoPosition(false, TextPosition(13, 0));
        e.Paste(&text, nullptr);
        // The text is now "one two threetwo ". The move deletes the selected block, so the
        // original one has to be selected again; columns 4 to 8 still hold it because the
        // insertion at 13 lies behind. That leaves "one threetwo ".
        e.SetSelection(TextPosition(4, 0), TextPosition(8, 0));
        return DROP_MOVE;
    };
    h.Click(h.CellPoint(5, 0));
    EXPECT_EQ(dragged, "two ");
    EXPECT_EQ(h.Text(), "one threetwo ");
    EXPECT_FALSE(e.IsDragging());
    // A click outside the selection starts no drag.
    e.SetSelection(TextPosition(0, 0), TextPosition(3, 0));
    h.onDrag = [] { return DROP_NONE; };
    h.Click(h.CellPoint(9, 0));
    EXPECT_FALSE(e.IsSelectionShown());
    EXPECT_EQ(e.GetCursorPosition(), TextPosition(9, 0));
}

TEST(EngineView, ExtendingTheSelectionWithTheKeys) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("abcdefgh");
    h.SetCursor(2, 0);
    h.Key(KEY_RIGHT | KEY_SHIFT);
    h.Key(KEY_RIGHT | KEY_SHIFT);
    EXPECT_EQ(e.GetSelectionStart(), TextPosition(2, 0));
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(4, 0)) << "the end follows the cursor";
    h.Key(KEY_LEFT | KEY_SHIFT);
    h.Key(KEY_LEFT | KEY_SHIFT);
    EXPECT_FALSE(e.IsSelectionShown()) << "back onto the start drops the selection";
    h.Key(KEY_RIGHT | KEY_SHIFT);
    // The selection runs from 2 to 3 here. Home takes the cursor to 0 while the anchor stays at 2,
    // so the cursor becomes the start and the anchor the end.
    h.Key(KEY_HOME | KEY_SHIFT);
    EXPECT_EQ(e.GetSelectionStart(), TextPosition(0, 0));
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(2, 0)) << "backwards past the start swaps the ends";
    EXPECT_TRUE(h.ScreenIsConsistent());
    h.Key(KEY_RIGHT);
    EXPECT_FALSE(e.IsSelectionShown());
    EXPECT_EQ(e.GetSelectionEnd(), TextPosition(2, 0)) << "a plain move keeps the block";
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST(EngineView, FortyThousandLinesOnTheVerticalBar) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("");
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "x\r";
    text += "x";
    // 40000 times "x\r" and a last "x" make 40001 lines. They go straight into the document, so
    // the scroll range is updated by an explicit call.
    e.GetDocument().InsertText(0, 0, text);
    e.UpdateScrollRange();
    EXPECT_EQ(e.GetVScrollBar().rangeMax, 32766);
    e.GotoPosition(false, TextPosition(0, 20000));
    // The bar has fewer positions than the text has lines, so the top line is converted to a thumb
    // position by proportion and cut to a whole number.
    EXPECT_EQ(e.GetVScrollBar().thumb, static_cast<long>(e.GetTopLine() / 40001.0 * 32766.0));
    e.VScroll(16383, 500);
    // 16383 is half of 32766, so the top line is 40001 * 0.5 = 20000.5, cut to 20000.
    EXPECT_EQ(e.GetTopLine(), static_cast<int32_t>(40001 * (16383 / 32766.0)));
    e.VScroll(0, -1);
    EXPECT_EQ(e.GetTopLine(), 0);
}

TEST(EngineView, ViewScrollingStopsAtItsLimits) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("a\r\nb\r\nc");
    e.Execute(149, 0);
    EXPECT_EQ(e.GetTopLine(), 0);
    e.Execute(141, 0);
    EXPECT_EQ(e.GetTopLine(), 2);
    e.Execute(139, 0);
    EXPECT_EQ(e.GetTopLine(), 2);
    e.Execute(143, 0);
    EXPECT_EQ(e.GetFirstColumn(), 0);
    e.Execute(142, 0);
    // The first column can go up to 32767, however short the lines are; command 145 changes
    // nothing from there.
    EXPECT_EQ(e.GetFirstColumn(), 32767);
    e.Execute(145, 0);
    EXPECT_EQ(e.GetFirstColumn(), 32767);
    // Bottom of window in a window taller than the text: the last line.
    e.Execute(147, 0);
    e.Execute(148, 0);
    h.Key(KEY_PAGEDOWN | KEY_MOD1);
    EXPECT_EQ(e.GetCursorPosition().line, 2);
    EXPECT_TRUE(h.ScreenIsConsistent());
}

TEST(EngineView, CaseFolding) {
    EXPECT_EQ(EditorEngine::LowerLatin1('A'), 'a');
    // The bytes are Latin-1, where 0xE4 is the small form of 0xC4. Both sides are cast because
    // char may be signed, and such a byte would not equal the int 0xE4.
    EXPECT_EQ(EditorEngine::LowerLatin1(static_cast<char>(0xC4)), static_cast<char>(0xE4));
    // Adding 0x20 throughout the range would fail here: the multiplication sign 0xD7 would become
    // the division sign 0xF7.
    EXPECT_EQ(EditorEngine::LowerLatin1(static_cast<char>(0xD7)), static_cast<char>(0xD7));
    EXPECT_EQ(EditorEngine::LowerLatin1(static_cast<char>(0xD0)), static_cast<char>(0xD0));
    EXPECT_EQ(EditorEngine::LowerLatin1(static_cast<char>(0xDF)), static_cast<char>(0xDF));
    EXPECT_TRUE(EditorEngine::StringsEqual("Foo\xC4", "foo\xE4", true));
    EXPECT_FALSE(EditorEngine::StringsEqual("Foo", "foo", false));
    EXPECT_FALSE(EditorEngine::StringsEqual("foo", "foox", true));
    EXPECT_TRUE(EditorEngine::CharsEqual('Z', 'z', true));
}

}  // namespace
