// The engine's model, cursor and view: construction, layout, the status
// items, the selection model, scrolling and the key path.
#include <gtest/gtest.h>

#include <string>

#include "platform/tools/scripted_responder.h"
#include "tests/editor/engine/engine_harness.h"

namespace {

using enginetest::EngineHarness;

TEST(EngineView, LayoutFollowsTheCellGeometry) {
    EngineHarness h(40, 10);
    EditorEngine& e = h.OpenText("abc");
    // 8 x 16 cells, bars 16 wide and high, status bar 20 high: the strip is 20.
    const Size out = h.Screen().GetOutputSizePixel();
    EXPECT_EQ(e.GetCharWidth(), 8);
    EXPECT_EQ(e.GetLineHeight(), 16);
    EXPECT_EQ(e.GetOriginX(), 4);
    EXPECT_EQ(e.GetVisibleLines(), 10);
    EXPECT_EQ(e.GetVisibleColumns(), 40);
    EXPECT_EQ(e.GetTextRect(), Rectangle(4, 0, out.Width() - 17, out.Height() - 21));
    EXPECT_EQ(e.GetCornerRect(), Rectangle(out.Width() - 16, out.Height() - 20, out.Width() - 1, out.Height() - 1));
    EXPECT_EQ(e.GetStatusBarRect(), Rectangle(0, out.Height() - 20, out.Width() * 2 / 3 - 1, out.Height() - 1));
    EXPECT_EQ(e.GetVScrollBar().pageSize, 10);
    EXPECT_EQ(e.GetHScrollBar().pageSize, 10);
    EXPECT_EQ(e.GetHScrollBar().rangeMax, 480);
    EXPECT_TRUE(h.ScreenIsConsistent());
    EXPECT_EQ(h.Screen().RowText(4, 0, 10, 8), "abc");
}

TEST(EngineView, StatusItems) {
    EngineHarness h;
    std::string text;
    for (int i = 0; i < 1300; ++i) text += "line\r\n";
    EditorEngine& e = h.OpenText(text);
    EXPECT_EQ(e.GetStatusItem(1), "Insert");
    e.GotoPosition(false, TextPosition(6, 1233));
    EXPECT_EQ(e.GetStatusItem(2), "  1234:7");
    h.Key(KEY_INSERT);
    EXPECT_EQ(e.GetStatusItem(1), "Overst.");
    h.Key(KEY_INSERT);
    EXPECT_EQ(e.GetStatusItem(1), "Insert");
    EXPECT_EQ(e.GetStatusItem(3), "");
    EXPECT_FALSE(h.hostModified);
    h.Type("x");
    EXPECT_EQ(e.GetStatusItem(3), "*");
    EXPECT_TRUE(h.hostModified);
    h.Key(KEY_K | KEY_MOD1, 11);
    EXPECT_EQ(e.GetStatusItem(4), "^K");
    h.Key(KEY_B, 'b');
    EXPECT_EQ(e.GetStatusItem(4), "");
    EXPECT_EQ(e.GetSelectionStart(), e.GetCursorPosition());   // mark block begin
}

TEST(EngineView, Construction) {
    ScopedResponder responder;
    EngineHarness h;
    // The text editor: title and text; not a file editor.
    EditorEngine& text = h.OpenText("one\r\ntwo", "Element");
    EXPECT_EQ(h.title, "Element");
    EXPECT_FALSE(text.IsFileEditor());
    EXPECT_EQ(h.Text(), "one\r\ntwo");
    EXPECT_FALSE(text.IsModified());
    // Untitled editors count up.
    h.OpenEmpty(true);
    EXPECT_EQ(h.title, "untitled - 1");
    EXPECT_TRUE(h.Engine().IsFileEditor());
    h.OpenEmpty(true);
    EXPECT_EQ(h.title, "untitled - 2");
    EXPECT_EQ(h.editors.size(), 1u);   // the replaced engine left the list
    // The file dialog: Cancel, then "~Create" (an empty path).
    ScriptedResponder::PushFile(String(), 0);
    EXPECT_TRUE(h.OpenFile("").IsOpenCancelled());
    ScriptedResponder::PushFile(String(), 1);
    EXPECT_FALSE(h.OpenFile("").IsOpenCancelled());
    EXPECT_EQ(h.title, "untitled - 3");
    // A chosen file that cannot be read: an error box, and the open is cancelled.
    const std::string missing = (h.dir / "missing.cpp").string();
    ScriptedResponder::PushFile(String(missing), 1);
    ScriptedResponder::PushButton(1);
    EXPECT_TRUE(h.OpenFile("").IsOpenCancelled());
    ASSERT_FALSE(ScriptedResponder::Log().empty());
    EXPECT_EQ(ScriptedResponder::Log().back().text, String(missing + ": The file cannot be opened."));
    EXPECT_EQ(ScriptedResponder::Log().back().helpId, 3002u);
    // A named file that does not exist yet takes the default text.
    h.OpenFile(missing, "default\rtext");
    EXPECT_EQ(h.Text(), "default\r\ntext");
    EXPECT_EQ(h.Engine().GetFileName(), String(missing));
    EXPECT_EQ(h.title, "file");
}

}  // namespace
