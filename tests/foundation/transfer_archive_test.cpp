/*
 * Checks a chunked byte block, the cursor that walks it and the archive that carries values
 * through the clipboard or the drag server. A payload starts with a four-byte length word;
 * BeginWrite or a paste sets the position behind it, and values are read back in the order they
 * were written. A failed read or write sets an error flag, which BeginWrite clears. Clipboard and
 * drag server outlive a single test, so tests clear them before relying on their contents. The
 * last test covers the registration of the exchange formats.
 */
#include "foundation/transfer_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/tools/clipboard_data.h"
#include "platform/tools/exchange.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"
#include "services/file_services.h"
#include "services/text_loader.h"
#include "tests/foundation/text_table.h"

namespace {

// Takes the lowest byte first by shifting, so the expected bytes do not depend on the machine:
// 65500 gives DC FF 00 00.
std::string ArchiveLe32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
}

// Joins the chunks into one run of GetLength() bytes. CopyToHeap hands over an array the caller
// must free, which the unique_ptr does once the string has copied it.
std::string HeapBytes(const HugeBlock& block) {
    std::unique_ptr<uint8_t[]> copy(block.CopyToHeap());
    return std::string(reinterpret_cast<const char*>(copy.get()), block.GetLength());
}

uint32_t TestFormat() { return Exchange::RegisterFormatName("ZubArchiveTest"); }

}  // namespace

TEST(HugeBlockTest, WritesAcrossChunkEndsReadBackEqual) {
    for (uint32_t chunk : {1u, 3u, 8u, 100u, TransferArchive::ChunkSize}) {
        HugeBlock block(chunk);
        HugeBlockCursor cursor(&block);
        std::string data;
        for (int i = 0; i < 3 * 100 + 17; ++i) data += static_cast<char>('a' + i % 26);
        // Pieces of odd sizes so that they end anywhere inside the chunks.
        size_t done = 0;
        // The pieces add up to 317, the size of data. Write leaves the cursor where it is, so the
        // Skip after it is what moves on to the place of the next piece.
        for (size_t piece : {1u, 7u, 50u, 259u}) {
            ASSERT_TRUE(cursor.Write(data.data() + done, piece)) << chunk;
            ASSERT_TRUE(cursor.Skip(piece));
            done += piece;
        }
        EXPECT_EQ(block.GetLength() % chunk, 0u) << "grows by whole chunks";
        EXPECT_GE(block.GetLength(), done);
        EXPECT_EQ(HeapBytes(block).substr(0, done), data.substr(0, done)) << chunk;

        cursor.Rewind();
        std::string back(done, '\0');
        ASSERT_TRUE(cursor.Read(back.data(), done));
        EXPECT_EQ(cursor.GetPosition(), 0u);   // Read does not advance
        EXPECT_EQ(back, data.substr(0, done));
    }
}

TEST(HugeBlockTest, TransferBeyondLengthMovesNothing) {
    HugeBlock block(16);
    ASSERT_TRUE(block.SetLength(20));
    EXPECT_EQ(block.GetChunkCount(), 2u);
    EXPECT_EQ(block.GetLength(), 20u);
    HugeBlockCursor cursor(&block);
    ASSERT_TRUE(cursor.Skip(16));   // exactly at a chunk's end: the next chunk is selected
    EXPECT_EQ(cursor.GetChunkIndex(), 1u);
    EXPECT_EQ(cursor.GetOffset(), 0u);
    char buf[8];
    EXPECT_FALSE(cursor.Read(buf, 5));
    EXPECT_FALSE(cursor.Skip(5));
    EXPECT_EQ(cursor.GetPosition(), 16u);
    // 32 is just the capacity of the two chunks, so none is added, and skipping to the end leaves
    // the cursor on index 2 without data until a write makes that chunk.
    ASSERT_TRUE(block.SetLength(32));
    EXPECT_TRUE(cursor.Skip(16));
    EXPECT_EQ(cursor.GetChunkIndex(), 2u);      // a chunk that does not exist yet
    EXPECT_EQ(cursor.GetData(), nullptr);
    ASSERT_TRUE(cursor.Write("xy", 2));          // lengthens by a chunk and selects it
    EXPECT_EQ(block.GetLength(), 48u);
    EXPECT_NE(cursor.GetData(), nullptr);

    block.SetLength(4);                          // shorter: the chunks stay
    EXPECT_EQ(block.GetLength(), 4u);
    EXPECT_EQ(block.GetChunkCount(), 3u);
    block.FreeChunks();
    EXPECT_EQ(block.GetCapacity(), 0u);
    block.Reset();
    EXPECT_EQ(block.GetCapacity(), 16u);
    EXPECT_EQ(block.GetLength(), 0u);
}

TEST(TransferArchiveTest, BeginWriteGivesOneChunkWithLengthWord) {
    TransferArchive archive;
    EXPECT_FALSE(archive.HasData());
    archive.BeginWrite();
    EXPECT_EQ(archive.GetLength(), 65504u);
    EXPECT_TRUE(archive.HasData());
    EXPECT_EQ(archive.GetPosition(), 4u);

    Clipboard::Clear();
    ASSERT_TRUE(archive.CopyToClipboard(TestFormat()));
    EXPECT_EQ(Clipboard::GetDataLen(TestFormat()), 65504u);
    std::string payload(65504, '\0');
    ASSERT_TRUE(Clipboard::PasteData(payload.data(), 65504, TestFormat()));
    // The length word counts the bytes behind itself: 65504 - 4 = 65500. It covers the whole
    // chunk, not just the bytes written so far.
    EXPECT_EQ(payload.substr(0, 4), ArchiveLe32(65500));
}

TEST(TransferArchiveTest, ValueAndStringLayout) {
    TransferArchive archive;
    archive.BeginWrite();
    archive.WriteLong(1);
    archive.WriteString(String("ab"));
    std::string bytes = HeapBytes(archive);
    // The comparison starts at 4, behind the length word. A string is a four-byte count without
    // terminator, then its characters. The literal is split because the hex escape would otherwise
    // swallow a and b as further digits, and its size is given because it holds zero bytes.
    EXPECT_EQ(bytes.substr(4, 10), std::string("\x01\x00\x00\x00\x02\x00\x00\x00" "ab", 10));
    EXPECT_EQ(archive.GetPosition(), 14u);

    // The other writers.
    archive.BeginWrite();
    archive.WriteULong(0xA1B2C3D4);
    archive.WriteByte(0x7F);
    archive.WriteCStr("c");
    archive.WriteCStr(nullptr);
    archive.WriteStringI(StringI("de"));
    bytes = HeapBytes(archive);
    // Null is written like an empty text, as a count of 0. The sizes add up to 4 + 1 + (4 + 1) + 4
    // + (4 + 2) = 20.
    EXPECT_EQ(bytes.substr(4, 20), std::string("\xD4\xC3\xB2\xA1\x7F\x01\x00\x00\x00" "c\x00\x00\x00\x00\x02\x00\x00\x00" "de", 20));
}

TEST(TransferArchiveTest, WriteAcrossFirstChunkEnd) {
    TransferArchive archive;
    archive.BeginWrite();
    // Leaves the position six bytes short of the chunk's end: the count takes four, the letters c
    // and r take two, and the other six letters go to the second chunk.
    std::string filler(65504 - 4 - 6, 'f');
    ASSERT_TRUE(archive.WriteBytes(filler.data(), static_cast<uint32_t>(filler.size())));
    archive.WriteString(String("crossing"));   // count and text span offset 65504
    archive.WriteLong(-5);
    EXPECT_EQ(archive.GetLength(), 2u * 65504);
    EXPECT_TRUE(archive.IsOk());

    Clipboard::Clear();
    ASSERT_TRUE(archive.CopyToClipboard(TestFormat()));
    TransferArchive reader;
    ASSERT_TRUE(reader.PasteFromClipboard(TestFormat()));
    EXPECT_EQ(reader.GetLength(), 2u * 65504);
    std::string back(filler.size(), '\0');
    ASSERT_TRUE(reader.ReadBytes(back.data(), static_cast<uint32_t>(back.size())));
    EXPECT_EQ(back, filler);
    EXPECT_EQ(reader.GetString(), String("crossing"));
    EXPECT_EQ(reader.GetLong(), -5);
    EXPECT_TRUE(reader.IsOk());
}

TEST(TransferArchiveTest, PastedPayloadOfTenBytes) {
    std::string payload = ArchiveLe32(6) + ArchiveLe32(0x11223344) + "xy";
    TransferArchive archive;
    ASSERT_TRUE(archive.PasteFromBytes(payload.data(), 10));
    EXPECT_EQ(archive.GetLength(), 10u);
    EXPECT_EQ(archive.GetPosition(), 4u);
    EXPECT_EQ(archive.GetULong(), 0x11223344u);
    EXPECT_TRUE(archive.IsOk());
    // The position is 8 of 10, and a long needs four bytes. The read gives 0 without taking the
    // two that are left, and the flag it sets makes HasData false although bytes remain.
    EXPECT_EQ(archive.GetLong(), 0);          // only two bytes remain
    EXPECT_EQ(archive.GetPosition(), 8u);
    EXPECT_FALSE(archive.IsOk());
    EXPECT_FALSE(archive.HasData());
}

TEST(TransferArchiveTest, DamagedPayloadsReadAsFailureWithoutCrashing) {
    const struct {
        const char* what;
        std::string payload;
    } cases[] = {
        {"count beyond the data", ArchiveLe32(0) + ArchiveLe32(100) + "abc"},
        {"count 0xFFFFFFFF", ArchiveLe32(0) + ArchiveLe32(0xFFFFFFFFu) + "abc"},
        {"count one too many", ArchiveLe32(0) + ArchiveLe32(4) + "abc"},
        {"truncated count", ArchiveLe32(0) + std::string("\x05\x00", 2)},
        {"length word only", ArchiveLe32(0)},
    };
    for (const auto& c : cases) {
        TransferArchive archive;
        ASSERT_TRUE(archive.PasteFromBytes(c.payload.data(), static_cast<uint32_t>(c.payload.size()))) << c.what;
        uint32_t before = archive.GetPosition();
        StringI text("old");
        archive.ReadStringI(text);
        EXPECT_STREQ(text.GetStr(), "") << c.what;
        EXPECT_FALSE(archive.IsOk()) << c.what;
        EXPECT_LE(archive.GetPosition(), before + 4) << c.what;
        // Reading on gives zeros and empty texts.
        EXPECT_EQ(archive.GetString(), String()) << c.what;
        // The error holds for later reads too: with "count one too many" there are still bytes
        // left, yet these reads give nothing from them.
        EXPECT_EQ(archive.GetLong(), 0) << c.what;
        uint8_t byte = 9;
        archive.ReadByte(byte);
        EXPECT_EQ(byte, 0) << c.what;
    }

    // A count that fits exactly is read.
    std::string exact = ArchiveLe32(0) + ArchiveLe32(3) + "abc";
    // The length word is 0 here and the text still arrives, so reading is bounded by the bytes
    // pasted, not by that word.
    TransferArchive ok;
    ASSERT_TRUE(ok.PasteFromBytes(exact.data(), static_cast<uint32_t>(exact.size())));
    EXPECT_EQ(ok.GetString(), String("abc"));
    EXPECT_TRUE(ok.IsOk());

    // Payloads too short for their length word are no payloads.
    for (uint32_t n : {0u, 1u, 3u}) {
        TransferArchive shortOne;
        EXPECT_FALSE(shortOne.PasteFromBytes("abc", n)) << n;
        EXPECT_FALSE(shortOne.HasData()) << n;
    }
}

TEST(TransferArchiveTest, CanHoldChecksCountsAgainstRemainingBytes) {
    std::string payload = ArchiveLe32(0) + ArchiveLe32(1000000) + std::string(40, 'z');
    TransferArchive archive;
    ASSERT_TRUE(archive.PasteFromBytes(payload.data(), static_cast<uint32_t>(payload.size())));
    uint32_t count = archive.GetULong();
    // 40 bytes remain after the count: 10 items of 4 just fit, 11 need 44. A loader can ask this
    // before it makes room for a count taken from the payload. The last check uses the largest
    // 64-bit count, which must neither wrap nor be cut to 32 bits.
    EXPECT_FALSE(archive.CanHold(count, 4));
    EXPECT_TRUE(archive.CanHold(10, 4));
    EXPECT_FALSE(archive.CanHold(11, 4));
    EXPECT_FALSE(archive.CanHold(0xFFFFFFFFFFFFFFFFull, 1));
}

TEST(TransferArchiveTest, PeekLongDoesNotMoveOrFail) {
    std::string payload = ArchiveLe32(0) + ArchiveLe32(4) + ArchiveLe32(77);
    TransferArchive archive;
    ASSERT_TRUE(archive.PasteFromBytes(payload.data(), static_cast<uint32_t>(payload.size())));
    EXPECT_EQ(archive.PeekLong(), 4);
    EXPECT_EQ(archive.GetPosition(), 4u);
    archive.GetLong();
    archive.GetLong();
    EXPECT_EQ(archive.PeekLong(), 0);   // at the end: a probe, no error
    EXPECT_TRUE(archive.IsOk());
}

TEST(TransferArchiveTest, FailedWriteSetsTheErrorFlag) {
    TransferArchive archive;
    archive.BeginWrite();
    char one = 'x';
    // A length beyond 32 bits cannot be written; nothing is read from the buffer.
    EXPECT_FALSE(archive.WriteBytes(&one, 0xFFFFFFFFu));
    EXPECT_FALSE(archive.IsOk());
    EXPECT_FALSE(archive.HasData());
    EXPECT_EQ(archive.GetPosition(), 4u);
    Clipboard::Clear();
    // An archive with the flag set hands over nothing, so a payload with a piece missing does not
    // reach the receiver.
    EXPECT_FALSE(archive.CopyToClipboard(TestFormat()));   // nothing handed over
    EXPECT_FALSE(Clipboard::HasFormat(TestFormat()));
    archive.BeginWrite();   // a new payload starts sound
    EXPECT_TRUE(archive.IsOk());
}

TEST(TransferArchiveTest, FailedPasteLeavesArchiveEmpty) {
    Clipboard::Clear();
    DragServer::Clear();
    uint32_t format = Exchange::RegisterFormatName("ZubNeverCopied");
    TransferArchive archive;
    // Gives the archive a chunk of 65504 bytes first, so that the length of 0 below shows that a
    // failed paste drops the former contents.
    archive.BeginWrite();
    EXPECT_FALSE(archive.PasteFromClipboard(format));
    EXPECT_EQ(archive.GetLength(), 0u);
    EXPECT_FALSE(archive.HasData());
    EXPECT_EQ(archive.GetLong(), 0);
    EXPECT_EQ(archive.GetString(), String());
    EXPECT_FALSE(archive.PasteFromDragServer(format));
    EXPECT_FALSE(archive.HasData());
}

TEST(TransferArchiveTest, DragServerRoundTrip) {
    DragServer::Clear();
    TransferArchive out;
    out.BeginWrite();
    out.WriteLong(3);
    out.WriteStringI(StringI("ClassA"));
    ASSERT_TRUE(out.CopyToDragServer(TestFormat()));

    TransferArchive in;
    ASSERT_TRUE(in.PasteFromDragServer(TestFormat()));
    // The whole chunk travels, not just the 18 bytes in use (length word 4, long 4, count 4, text
    // 6), so a reader cannot tell from the length where the values end.
    EXPECT_EQ(in.GetLength(), 65504u);
    EXPECT_EQ(in.GetLong(), 3);
    StringI name;
    in.ReadStringI(name);
    EXPECT_STREQ(name.GetStr(), "ClassA");
    EXPECT_TRUE(in.HasData());
}

TEST(ExchangeFormatsTest, RegisteredOnceWithTextsOfFirstLibrary) {
    TextTable texts({{1402, "ZubTestSlots"}, {1403, "ZubTestClasses"}, {1404, "ZubTestDatatypes"}});
    ResMgr first(texts.Directory());
    ResMgr* previous = Resource::GetResManager();
    SetTextLibraries(&first, nullptr, nullptr);
    ScopedResponder responder;   // a missing text would be an unexpected box

    // The names are taken at the first registration in the process, so the library must be in
    // place before it, and no earlier test in the same run may have registered the formats with
    // other texts.
    RegisterExchangeFormats();
    ASSERT_TRUE(AreExchangeFormatsRegistered());
    uint32_t ids[] = {GetSlotFormat(),     GetClassFormat(),    GetDatatypeFormat(), GetModuleElementFormat(),
                      GetViewInfoFormat(), GetViewFormat(),     GetSortListFormat()};
    // Must stay in the order of ids. The first three names come from texts 1402 to 1404; the other
    // four are not in the table, so they do not depend on the library.
    const char* names[] = {"ZubTestSlots", "ZubTestClasses", "ZubTestDatatypes", "ZubModuleElement",
                           "ZubViewInfo",  "ZubView",        "ZubSortList"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NE(ids[i], 0u) << names[i];
        EXPECT_EQ(Exchange::GetFormatName(ids[i]), String(names[i]));
    }
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    EXPECT_EQ(DatatypeFormat, GetDatatypeFormat());

    // A second call registers nothing (not even with other texts).
    SetTextLibraries(nullptr, nullptr, nullptr);
    // With no library set, looking up the texts again would bring up a box; the log staying empty
    // shows that the lookup is not repeated.
    RegisterExchangeFormats();
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    EXPECT_EQ(GetSlotFormat(), ids[0]);
    EXPECT_EQ(Resource::GetResManager(), previous);
}
