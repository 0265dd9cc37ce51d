/*
 * Checks the clipboard and the drag server, two separate stores that keep data by format number.
 * Clipboard calls go through a replaceable backend, with a store in memory used when none is
 * installed; the drag server keeps a list of items that hold their own formats. Both are static,
 * so the fixture goes back to the memory store and empties them before a test. The event class
 * passed to drop handlers is checked at the end.
 */
#include "platform/tools/clipboard_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is taken off first, so that Clear empties the memory store and not a backend
        // left installed.
        Clipboard::SetBackend(nullptr);
        Clipboard::Clear();
        DragServer::Clear();
    }
    // A test's backend is a local object. If a failed ASSERT ends the test early, this keeps the
    // clipboard from pointing at it after its destruction.
    void TearDown() override { Clipboard::SetBackend(nullptr); }

    // Asks for the length first and sizes the buffer to it, so the whole payload comes back. A
    // failed paste is reported, but the buffer is still returned.
    static std::vector<unsigned char> Paste(uint32_t format) {
        std::vector<unsigned char> buf(Clipboard::GetDataLen(format));
        EXPECT_TRUE(Clipboard::PasteData(buf.data(), static_cast<uint32_t>(buf.size()), format));
        return buf;
    }

    // Registered by name, so the tests rely on the returned numbers and on no fixed values.
    const uint32_t slots = Exchange::RegisterFormatName("ClipTestSlots");
    const uint32_t classes = Exchange::RegisterFormatName("ClipTestClasses");
    const uint32_t types = Exchange::RegisterFormatName("ClipTestTypes");
};

TEST_F(ClipboardTest, ClearThenThreeFormatsKeepsAllThree) {
    // 70000 does not fit in 16 bits: a length cut to that size would come back as 70000 - 65536 =
    // 4464.
    const std::vector<unsigned char> a = {1, 2, 3, 4, 5}, b = {9, 8, 7, 6}, c(70000, 0x5A);
    Clipboard::Clear();
    ASSERT_TRUE(Clipboard::CopyData(a.data(), 5, slots, 8));
    ASSERT_TRUE(Clipboard::CopyData(b.data(), 4, classes, 8));
    ASSERT_TRUE(Clipboard::CopyData(c.data(), 70000, types, 8));
    ASSERT_TRUE(Clipboard::CopyString("alpha\nbeta\n"));   // the text goes beside them
    EXPECT_EQ(Paste(slots), a);
    EXPECT_EQ(Paste(classes), b);
    EXPECT_EQ(Paste(types), c);
    EXPECT_EQ(Clipboard::PasteString(), "alpha\nbeta\n");
    // Formats are listed in the order they were copied, so the text comes last.
    EXPECT_EQ(Clipboard::GetFormats(), (std::vector<uint32_t>{slots, classes, types, FORMAT_STRING}));

    Clipboard::Clear();
    EXPECT_FALSE(Clipboard::HasFormat(slots));
    EXPECT_EQ(Clipboard::GetDataLen(types), 0u);
    EXPECT_EQ(Clipboard::PasteString(), "");
}

TEST_F(ClipboardTest, PasteDataCopiesAtMostMaxLen) {
    const char payload[] = "0123456789";
    ASSERT_TRUE(Clipboard::CopyData(payload, 10, slots));
    EXPECT_EQ(Clipboard::GetDataLen(slots), 10u);
    char buf[16];
    // The filler shows which bytes a paste has touched.
    std::memset(buf, '#', sizeof buf);
    EXPECT_TRUE(Clipboard::PasteData(buf, 4, slots));
    EXPECT_EQ(std::string(buf, 6), "0123##");   // nothing written past the limit
    EXPECT_TRUE(Clipboard::PasteData(buf, sizeof buf, slots));
    // There is room for 16 bytes, but 10 are written. The filler at index 10 shows that no NUL is
    // added.
    EXPECT_EQ(std::string(buf, 11), "0123456789#");
    EXPECT_FALSE(Clipboard::PasteData(buf, sizeof buf, classes));   // absent
    // A null buffer is accepted with a limit of zero and refused with a larger one.
    EXPECT_TRUE(Clipboard::PasteData(nullptr, 0, slots));
    EXPECT_FALSE(Clipboard::PasteData(nullptr, 4, slots));
}

TEST_F(ClipboardTest, CopyReplacesSameFormatAndRefusesBadInput) {
    ASSERT_TRUE(Clipboard::CopyData("long payload", 12, slots));
    ASSERT_TRUE(Clipboard::CopyData("short", 5, slots));
    // The second copy replaces the first whole: the length is 5 and not 12, and there is still one
    // format.
    EXPECT_EQ(Clipboard::GetDataLen(slots), 5u);
    EXPECT_EQ(Clipboard::GetFormats().size(), 1u);
    EXPECT_TRUE(Clipboard::CopyData(nullptr, 0, classes));   // present, empty
    EXPECT_TRUE(Clipboard::HasFormat(classes));
    EXPECT_EQ(Clipboard::GetDataLen(classes), 0u);
    // Null data is refused when the length is not zero, and so is format 0 below. A refused copy
    // leaves no entry behind.
    EXPECT_FALSE(Clipboard::CopyData(nullptr, 3, types));
    EXPECT_FALSE(Clipboard::CopyData("x", 1, 0));
    EXPECT_FALSE(Clipboard::HasFormat(types));
}

TEST_F(ClipboardTest, StringsAreBytesUpToTheFirstNul) {
    // The literal is split because e is a hex digit and would otherwise be read as part of the
    // escape before it.
    ASSERT_TRUE(Clipboard::CopyString("Gr\xFC\xDF" "e"));
    EXPECT_EQ(Clipboard::GetDataLen(FORMAT_STRING), 5u);   // no NUL stored
    EXPECT_EQ(Clipboard::PasteString(), "Gr\xFC\xDF" "e");
    // All 7 bytes are stored, NUL included, but reading them as a string stops after 3.
    ASSERT_TRUE(Clipboard::CopyData("abc\0def", 7, FORMAT_STRING));
    EXPECT_EQ(Clipboard::PasteString(), "abc");
    std::string big(70000, 'w');
    ASSERT_TRUE(Clipboard::CopyData(big.data(), 70000, FORMAT_STRING));
    EXPECT_EQ(Clipboard::PasteString().Len(), 65535);   // longer text is truncated
}

// A backend that records the calls, as the windowing layer's will forward them.
class RecordingBackend : public MemoryClipboardBackend {
public:
    // Counts the call and then stores the data as usual, so it can still be read back.
    bool CopyData(const void* data, uint32_t len, uint32_t format) override {
        ++copies;
        return MemoryClipboardBackend::CopyData(data, len, format);
    }
    int copies = 0;
};

TEST_F(ClipboardTest, InstalledBackendReceivesTheCalls) {
    ASSERT_TRUE(Clipboard::CopyData("mem", 3, slots));
    RecordingBackend backend;
    Clipboard::SetBackend(&backend);
    EXPECT_EQ(&Clipboard::GetBackend(), &backend);
    EXPECT_FALSE(Clipboard::HasFormat(slots));   // the memory store is not consulted
    ASSERT_TRUE(Clipboard::CopyString("x"));
    // CopyString reaches the backend through CopyData as well, which is why it is counted.
    EXPECT_EQ(backend.copies, 1);
    EXPECT_EQ(Clipboard::PasteString(), "x");
    Clipboard::SetBackend(nullptr);
    // Going back to the memory store finds the 3 bytes from before, and none of the text that went
    // to the backend.
    EXPECT_EQ(Clipboard::GetDataLen(slots), 3u);
    EXPECT_FALSE(Clipboard::HasFormat(FORMAT_STRING));
}

TEST_F(ClipboardTest, DragServerItems) {
    EXPECT_EQ(DragServer::GetItemCount(), 0u);
    ASSERT_TRUE(DragServer::CopyData("abcd", 4, slots, 8));   // starts item 0 by itself
    // No NewItem in between, so this joins item 0 as a second format. The later calls make item 1
    // a file, and item 2 a file together with text.
    ASSERT_TRUE(DragServer::CopyData("xy", 2, classes));
    EXPECT_EQ(DragServer::GetItemCount(), 1u);
    DragServer::NewItem();
    ASSERT_TRUE(DragServer::CopyFile("/tmp/Some Dir/a.zub"));
    DragServer::NewItem();
    ASSERT_TRUE(DragServer::CopyFile("/tmp/b.h"));
    ASSERT_TRUE(DragServer::CopyString("text"));
    EXPECT_EQ(DragServer::GetItemCount(), 3u);

    EXPECT_EQ(DragServer::GetDataLen(0, slots), 4u);
    EXPECT_EQ(DragServer::GetDataLen(0, classes), 2u);
    EXPECT_EQ(DragServer::GetDataLen(1, slots), 0u);
    // An index past the last item gives the same answer as an absent format.
    EXPECT_EQ(DragServer::GetDataLen(7, slots), 0u);
    // Zero-filled, so the 3 pasted bytes read as a terminated string although PasteData adds no
    // NUL.
    char buf[8] = {};
    EXPECT_TRUE(DragServer::PasteData(0, buf, 3, slots));
    EXPECT_EQ(std::string(buf), "abc");
    EXPECT_FALSE(DragServer::PasteData(1, buf, 8, slots));
    EXPECT_FALSE(DragServer::PasteData(9, buf, 8, slots));

    EXPECT_EQ(DragServer::PasteFile(0), "");
    EXPECT_EQ(DragServer::PasteFile(1), "/tmp/Some Dir/a.zub");
    EXPECT_EQ(DragServer::PasteFile(2), "/tmp/b.h");
    EXPECT_EQ(DragServer::PasteString(2), "text");
    EXPECT_TRUE(DragServer::HasFormat(2, FORMAT_FILE));
    EXPECT_FALSE(DragServer::HasFormat(0, FORMAT_FILE));
    EXPECT_EQ(DragServer::GetFormats(2), (std::vector<uint32_t>{FORMAT_FILE, FORMAT_STRING}));
    EXPECT_FALSE(DragServer::CopyFile(""));

    DragServer::Clear();
    EXPECT_EQ(DragServer::GetItemCount(), 0u);
    EXPECT_EQ(DragServer::GetDataLen(0, slots), 0u);
    EXPECT_EQ(DragServer::PasteFile(1), "");
}

TEST_F(ClipboardTest, ClipboardAndDragServerAreSeparate) {
    ASSERT_TRUE(Clipboard::CopyData("c", 1, slots));
    ASSERT_TRUE(DragServer::CopyData("dd", 2, slots));
    EXPECT_EQ(Clipboard::GetDataLen(slots), 1u);
    EXPECT_EQ(DragServer::GetDataLen(0, slots), 2u);
    DragServer::Clear();
    // Clearing the drag server leaves the clipboard's byte in place.
    EXPECT_EQ(Clipboard::GetDataLen(slots), 1u);
}

TEST(DropEventTest, Values) {
    const DropEvent e(Point(12, -3), DROP_COPY, false);
    EXPECT_EQ(e.GetPosPixel(), Point(12, -3));
    EXPECT_EQ(e.GetAction(), DROP_COPY);
    EXPECT_FALSE(e.IsDefaultAction());
    DropEvent kept = e;   // copyable
    // Changes the copy; the event it was made from keeps its action, as the two checks below show.
    kept.SetAction(DROP_MOVE);
    // Compared with plain numbers, which pins the values of the constants: 1 for DROP_MOVE and 2
    // for DROP_COPY.
    EXPECT_EQ(kept.GetAction(), 1);
    EXPECT_EQ(e.GetAction(), 2);
    EXPECT_EQ(DropEvent().GetAction(), DROP_MOVE);
    EXPECT_TRUE(DropEvent().IsDefaultAction());
}

}  // namespace
