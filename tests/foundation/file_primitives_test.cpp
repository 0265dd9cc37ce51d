/*
 * Checks a binary record format that is stored to and loaded from FILE* streams, and at the end a
 * clock that can be frozen. Numbers are little-endian, shorts and flags take two bytes, and a text
 * is a four-byte count that includes its NUL, followed by the bytes. Many tests load one more
 * value after a text, because a reader that took too few or too many bytes would shift everything
 * behind it. Cut or damaged input has to come back as zeros and empty texts. Temporary files,
 * pipes, memory streams and a cookie stream are used because they differ in how their length can
 * be found.
 */
#include "foundation/file_primitives.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

// A temporary binary stream; Bytes() gives everything written so far.
class Stream {
public:
    Stream() : f_(std::tmpfile()) {}
    explicit Stream(const std::string& bytes) : f_(std::tmpfile()) {
        std::fwrite(bytes.data(), 1, bytes.size(), f_);
        // Going back to the start also makes the switch from writing to reading legal, which C
        // requires a positioning call for.
        std::rewind(f_);
    }
    ~Stream() { std::fclose(f_); }
    FILE* get() const { return f_; }
    // Reads the whole file from the start and then puts the position back, so a test can look at
    // the bytes and carry on with the stream.
    std::string Bytes() const {
        std::fflush(f_);
        long pos = std::ftell(f_);
        std::rewind(f_);
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f_)) > 0) out.append(buf, n);
        std::fseek(f_, pos, SEEK_SET);
        return out;
    }
    long Pos() const { return std::ftell(f_); }

private:
    FILE* f_;
};

// Builds the four count bytes without the code under test: Le32(3) gives 03 00 00 00. The cast
// keeps the low eight bits of each shift.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
}

}  // namespace

TEST(FilePrimitivesTest, WrittenBytesAreLittleEndian) {
    const struct {
        const char* what;
        std::function<size_t(FILE*)> store;
        // Built with an explicit length where the bytes contain a NUL, since a plain literal would
        // end there. The "StringI" literal is split because a and b are hex digits and would be
        // swallowed by the \x escape before them.
        std::string bytes;
    } cases[] = {
        {"long", [](FILE* f) { return StoreLong(f, 0x01020304u); }, std::string("\x04\x03\x02\x01", 4)},
        {"negative long", [](FILE* f) { return StoreLong(f, static_cast<uint32_t>(-2)); }, "\xFE\xFF\xFF\xFF"},
        {"short", [](FILE* f) { return StoreShort(f, 0x1234); }, "\x34\x12"},
        {"short keeps low bits", [](FILE* f) { return StoreShort(f, 0xABCD1234u); }, "\x34\x12"},
        {"flag", [](FILE* f) { return StoreBool(f, 1); }, std::string("\x01\x00", 2)},
        {"empty StringI", [](FILE* f) { return StoreStringI(f, StringI()); }, std::string("\x01\x00\x00\x00\x00", 5)},
        {"StringI", [](FILE* f) { return StringI("ab").Store(f); }, std::string("\x03\x00\x00\x00" "ab\x00", 7)},
        {"String", [](FILE* f) { return StoreString(f, String("xyz")); }, std::string("\x04\x00\x00\x00" "xyz\x00", 8)},
        {"C text", [](FILE* f) { return StoreCStr(f, "q"); }, std::string("\x02\x00\x00\x00q\x00", 6)},
        {"null C text", [](FILE* f) { return StoreCStr(f, nullptr); }, std::string("\x01\x00\x00\x00\x00", 5)},
        {"raw", [](FILE* f) { return StoreBytes(f, "r\0w", 3); }, std::string("r\0w", 3)},
    };
    for (const auto& c : cases) {
        Stream s;
        // The store functions return the number of bytes written, for texts the four count bytes
        // included.
        EXPECT_EQ(c.store(s.get()), c.bytes.size()) << c.what;
        EXPECT_EQ(s.Bytes(), c.bytes) << c.what;
    }
}

TEST(FilePrimitivesTest, ShortsReadBackSignExtendedAndFlagsAsLowByte) {
    const struct {
        uint32_t stored;
        int32_t read;
    } shorts[] = {{65535, -1}, {32767, 32767}, {0x8000, -32768}, {1, 1}};
    // The two stored bytes are taken as signed: 65535 reads as -1, and 0x8000 as 32768 - 65536 =
    // -32768.
    for (const auto& c : shorts) {
        Stream s;
        StoreShort(s.get(), c.stored);
        std::rewind(s.get());
        int32_t v = 99;
        LoadShort(s.get(), v);
        EXPECT_EQ(v, c.read) << c.stored;
    }
    // Two flags, 01 00 and 00 01. Only the low byte counts, so the second one reads as 0 although
    // its high byte is set.
    Stream flags(std::string("\x01\x00\x00\x01", 4));
    uint8_t a = 9, b = 9;
    LoadBool(flags.get(), a);
    LoadBool(flags.get(), b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(FilePrimitivesTest, RoundTripOfMixedRecord) {
    Stream s;
    StoreLong(s.get(), 0xDEADBEEF);
    StringI("name").Store(s.get());
    StoreBool(s.get(), 1);
    StoreString(s.get(), String("gui"));
    // Stored as the two bytes F9 FF; the load extends the sign and gives -7 again.
    StoreShort(s.get(), static_cast<uint32_t>(-7));
    std::rewind(s.get());
    uint32_t l;
    StringI name;
    uint8_t flag;
    String gui;
    int32_t sh;
    LoadLong(s.get(), l);
    name.Load(s.get());
    LoadBool(s.get(), flag);
    LoadString(s.get(), gui);
    LoadShort(s.get(), sh);
    EXPECT_EQ(l, 0xDEADBEEF);
    EXPECT_STREQ(name.GetStr(), "name");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(gui, String("gui"));
    EXPECT_EQ(sh, -7);
}

TEST(FilePrimitivesTest, RecordsCrossingTheStreamBufferEndReadBackWhole) {
    // A small stream buffer puts every value and text across a buffer end
    // somewhere, so the reads from the buffer and the stream calls alternate.
    FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    char buffer[61];
    // Has to come before any other operation on the stream, and the array must live until fclose.
    std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
    // Lengths run from 0 to 40. With its numbers, count and NUL a record takes 13 to 53 bytes, so
    // the records keep shifting against the 61-byte buffer.
    auto textOf = [](int k) { return std::string(static_cast<size_t>(k % 41), static_cast<char>('a' + k % 26)); };
    for (int k = 0; k < 300; ++k) {
        StoreShort(f, static_cast<uint32_t>(-k));
        StoreCStr(f, textOf(k).c_str());
        // From k = 255 on the product wraps around. Unsigned arithmetic defines this, and the
        // reading loop computes the same value.
        StoreLong(f, 0x01020304u * static_cast<uint32_t>(k));
        StoreBool(f, k % 2);
    }
    std::rewind(f);
    for (int k = 0; k < 300; ++k) {
        int32_t shortValue = 0;
        // Starts filled so that an empty stored text, as for k = 0 or 41, is seen to replace the
        // old content.
        StringI text("previous");
        uint32_t longValue = 0;
        bool flag = false;
        LoadShort(f, shortValue);
        text.Load(f);
        LoadLong(f, longValue);
        LoadBool(f, flag);
        ASSERT_EQ(shortValue, -k) << k;
        ASSERT_STREQ(text.GetStr(), textOf(k).c_str()) << k;
        ASSERT_EQ(longValue, 0x01020304u * static_cast<uint32_t>(k)) << k;
        ASSERT_EQ(flag, k % 2 == 1) << k;
    }
    // Nothing may be left over once the last record is read.
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
}

TEST(FilePrimitivesTest, EndOfFileReadsAsZerosAndEmptyTexts) {
    Stream s(std::string("\x01\x02", 2));
    uint32_t v = 77;
    LoadLong(s.get(), v);
    EXPECT_EQ(v, 0x0201u);   // the missing bytes are 0
    LoadLong(s.get(), v);
    EXPECT_EQ(v, 0u);
    StringI text("old");
    LoadStringI(s.get(), text);
    EXPECT_STREQ(text.GetStr(), "");
    String g("old");
    LoadString(s.get(), g);
    EXPECT_TRUE(g.IsEmpty());
    uint8_t flag = 5;
    LoadBool(s.get(), flag);
    EXPECT_EQ(flag, 0);
}

TEST(FilePrimitivesTest, CountZeroIsEmptyAndConsumesFourBytes) {
    Stream s(Le32(0) + Le32(42));
    StringI text("old");
    text.Load(s.get());
    EXPECT_STREQ(text.GetStr(), "");
    EXPECT_EQ(s.Pos(), 4);
    char buf[8] = "keep";
    Stream c(Le32(0) + Le32(42));
    LoadCStr(c.get(), buf);
    // A count of 0 leaves a char buffer as it was, while a StringI is emptied. In both cases only
    // the four count bytes are consumed.
    EXPECT_STREQ(buf, "keep");
    uint32_t next;
    LoadLong(c.get(), next);
    EXPECT_EQ(next, 42u);
}

TEST(FilePrimitivesTest, StoredTextWithoutNulEndsAfterItsBytes) {
    // The count covers just the three letters, so the load has to add the terminator itself and
    // must not take a byte of the 7 behind them.
    Stream s(Le32(3) + "abc" + Le32(7));
    StringI text;
    text.Load(s.get());
    EXPECT_STREQ(text.GetStr(), "abc");
    uint32_t next;
    LoadLong(s.get(), next);
    EXPECT_EQ(next, 7u);
    // A NUL inside ends the text, the reader stays in step.
    Stream t(Le32(5) + std::string("ab\0cd", 5) + Le32(8));
    text.Load(t.get());
    EXPECT_STREQ(text.GetStr(), "ab");
    LoadLong(t.get(), next);
    EXPECT_EQ(next, 8u);
}

TEST(FilePrimitivesTest, DamagedCountReadsAsEndOfData) {
    // Counts beyond the bytes left: nothing is allocated for them, the text is
    // empty and every later read meets the end.
    for (uint32_t count : {10u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        // Behind the count lie 5 + 4 = 9 bytes, so 10 is the smallest count that does not fit. The
        // largest one would wrap to 0 if one were added to it.
        Stream s(Le32(count) + "hello" + Le32(9));
        StringI text("old");
        text.Load(s.get());
        EXPECT_STREQ(text.GetStr(), "") << count;
        // A small capacity shows that no block of the claimed size was requested.
        EXPECT_LT(text.GetCapacity(), 64u) << count;
        uint32_t next = 1;
        LoadLong(s.get(), next);
        // The 9 is not found: after a damaged count the reader stands at the end, as nothing tells
        // where the next value begins.
        EXPECT_EQ(next, 0u) << count;

        Stream g(Le32(count) + "hello");
        String gui("old");
        LoadString(g.get(), gui);
        EXPECT_TRUE(gui.IsEmpty()) << count;

        Stream c(Le32(count) + "hello");
        char buf[16] = "old";
        LoadCStr(c.get(), buf);
        // Unlike a count of 0, a damaged count does overwrite the buffer, with an empty text.
        EXPECT_STREQ(buf, "") << count;
    }
}

TEST(FilePrimitivesTest, LoadIntoBlockOfExactlyTheCountStaysInside) {
    // A new StringI has room for 4 bytes; a stored count of 4 must not write
    // its terminator past them (the sanitizer build checks the bounds).
    for (const std::string& stored : {Le32(4) + std::string("Dev\0", 4), Le32(4) + std::string("Devs", 4)}) {
        Stream s(stored + Le32(6));
        StringI text;
        ASSERT_EQ(text.GetCapacity(), 4u);
        text.Load(s.get());
        // substr drops the count, and c_str ends the expected text at a NUL if there is one: "Dev"
        // for the first case, "Devs" for the second.
        EXPECT_EQ(std::string(text.GetStr()), stored.substr(4, 4).c_str());
        uint32_t next = 0;
        LoadLong(s.get(), next);
        EXPECT_EQ(next, 6u);
    }
}

TEST(FilePrimitivesTest, CountExactlyRemainingIsRead) {
    // The count equals the bytes left, the largest value that is still valid.
    Stream s(Le32(5) + std::string("four\0", 5));
    StringI text;
    text.Load(s.get());
    EXPECT_STREQ(text.GetStr(), "four");
}

TEST(FilePrimitivesTest, TextInPlaceIsTheTextLoadGivesAndKeepsTheReaderInStep) {
    const struct {
        std::string stored;
        bool inPlace;   // read where it lies rather than into the spare string
    } cases[] = {
        {Le32(6) + std::string("hello\0", 6), true},
        {Le32(1) + std::string("\0", 1), true},
        {Le32(5) + std::string("ab\0c\0", 5), true},
        {Le32(3) + "abc", false},                    // no NUL of its own
        {Le32(0), false},
        {Le32(1000) + "short", false},               // a count beyond the data
        {Le32(20) + std::string("a text of nineteen!\0", 20), true},
    };
    for (const auto& c : cases) {
        // A value first, so that the stream's buffer holds the record.
        const std::string bytes = Le32(7) + c.stored + Le32(0x2A2A2A2A);
        // The same bytes twice: one stream goes through Load and gives the reference for text,
        // position and next value, the other through LoadTextInPlace.
        Stream loaded(bytes), inPlace(bytes);
        uint32_t first = 0;
        LoadLong(loaded.get(), first);
        LoadLong(inPlace.get(), first);
        StringI expected("old");
        expected.Load(loaded.get());
        StringI spare("spare");
        // The result points either into the stream's buffer or into spare. It is compared before
        // the next load, which may refill that buffer.
        const char* text = LoadTextInPlace(inPlace.get(), spare);
        EXPECT_STREQ(text, expected.GetStr()) << bytes.size();
        EXPECT_EQ(text != spare.GetStr(), c.inPlace) << bytes.size();
        EXPECT_EQ(inPlace.Pos(), loaded.Pos()) << bytes.size();
        // Different start values, so the comparison fails if neither load writes anything.
        uint32_t next = 1, expectedNext = 2;
        LoadLong(loaded.get(), expectedNext);
        LoadLong(inPlace.get(), next);
        EXPECT_EQ(next, expectedNext) << bytes.size();
    }
}

TEST(FilePrimitivesTest, TextsInPlaceAcrossTheStreamBufferEnd) {
    // A record that the buffer holds only in part is loaded into the spare string.
    FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    char buffer[29];
    // A record takes 7 to 29 bytes. The first three end at byte 24, so the fourth, ten bytes long,
    // already crosses the end of the 29-byte buffer.
    std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
    auto textOf = [](int k) { return std::string(static_cast<size_t>(k % 23), static_cast<char>('a' + k % 26)); };
    for (int k = 0; k < 200; ++k) {
        StoreCStr(f, textOf(k).c_str());
        StoreShort(f, static_cast<uint32_t>(k));
    }
    std::rewind(f);
    StringI spare;
    for (int k = 0; k < 200; ++k) {
        // The text is used up before LoadShort moves the stream on, so a pointer into the buffer
        // is still good here.
        ASSERT_STREQ(LoadTextInPlace(f, spare), textOf(k).c_str()) << k;
        int32_t value = -1;
        LoadShort(f, value);
        ASSERT_EQ(value, k);
    }
    std::fclose(f);
}

TEST(FilePrimitivesTest, LoadCStrFillsSmallBufferAndSkipsTheRest) {
    std::string long_text = "abcdefghijklmnop";
    // The count is 17, sixteen letters and the NUL. Seven letters and a terminator fill buf, and
    // the other bytes must be skipped for 1234 to be read next.
    Stream s(Le32(static_cast<uint32_t>(long_text.size() + 1)) + long_text + std::string(1, '\0') + Le32(1234));
    char buf[8];
    // Leaves no NUL in the buffer, so a missing terminator would show.
    std::memset(buf, 'z', sizeof buf);
    LoadCStr(s.get(), buf);
    EXPECT_STREQ(buf, "abcdefg");
    uint32_t next;
    LoadLong(s.get(), next);
    EXPECT_EQ(next, 1234u);

    // A count equal to the buffer size still ends the text inside the buffer.
    Stream t(Le32(4) + "wxyz" + Le32(5));
    char four[4];
    LoadCStr(t.get(), four, sizeof four);
    // The fourth letter gives way to the terminator, yet all four stored bytes are consumed.
    EXPECT_STREQ(four, "wxy");
    LoadLong(t.get(), next);
    EXPECT_EQ(next, 5u);
}

TEST(FilePrimitivesTest, StreamOfUnknownLengthStillStopsAtItsEnd) {
    // A pipe cannot tell its length: the reader grows only with the bytes that come.
    auto pipeWith = [](const std::string& bytes) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        // Everything is written before anyone reads, which works only because these few bytes fit
        // into the pipe.
        EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // With the writing end closed, the reader meets the end of the data instead of waiting for
        // more.
        close(fds[1]);
        return fdopen(fds[0], "rb");
    };
    FILE* f = pipeWith(Le32(1000) + "short");
    ASSERT_NE(f, nullptr);
    // A negative result means that the length is unknown, so the count cannot be checked before
    // reading.
    ASSERT_LT(RemainingBytes(f), 0);
    StringI text("old");
    text.Load(f);
    EXPECT_STREQ(text.GetStr(), "");
    std::fclose(f);

    f = pipeWith(Le32(3) + std::string("ok\0", 3) + Le32(3) + std::string("hi\0", 3) + Le32(0xFFFFFFF0u));
    text.Load(f);
    EXPECT_STREQ(text.GetStr(), "ok");
    String g;
    LoadString(f, g);
    EXPECT_EQ(g, String("hi"));
    char buf[4] = "old";
    LoadCStr(f, buf);
    EXPECT_STREQ(buf, "");
    std::fclose(f);

    // A stream without a descriptor (fmemopen) still knows its end.
    std::string bytes = Le32(1000) + "short";
    f = fmemopen(bytes.data(), bytes.size(), "rb");
    // Four count bytes and the five letters of "short".
    EXPECT_EQ(RemainingBytes(f), 9);
    text.Load(f);
    EXPECT_STREQ(text.GetStr(), "");
    std::fclose(f);
}

namespace {

// A stream over a string that counts how often it is sent to its end.
struct CountingCookie {
    std::string bytes;
    size_t position = 0;
    // Tells whether the length was asked of the stream: finding it by seeking has to pass through
    // SEEK_END.
    int endSeeks = 0;
};

// The stream keeps the address of the cookie, so the cookie must outlive it. The write and close
// callbacks stay null, so fclose leaves the cookie alone.
FILE* OpenCounting(CountingCookie& cookie) {
    cookie_io_functions_t io{};
    io.read = [](void* c, char* buffer, size_t size) -> ssize_t {
        auto* self = static_cast<CountingCookie*>(c);
        // At the end n is 0, which the C library takes as end of file.
        const size_t n = std::min(size, self->bytes.size() - self->position);
        std::memcpy(buffer, self->bytes.data() + self->position, n);
        self->position += n;
        return static_cast<ssize_t>(n);
    };
    // By the fopencookie contract the new position goes back through offset and 0 is returned; -1
    // reports a target outside the data.
    io.seek = [](void* c, off64_t* offset, int whence) -> int {
        auto* self = static_cast<CountingCookie*>(c);
        int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(self->position)
                                                                   : static_cast<int64_t>(self->bytes.size());
        if (whence == SEEK_END) ++self->endSeeks;
        const int64_t target = base + *offset;
        if (target < 0 || target > static_cast<int64_t>(self->bytes.size())) return -1;
        self->position = static_cast<size_t>(target);
        *offset = target;
        return 0;
    };
    return fopencookie(&cookie, "rb", io);
}

}  // namespace

TEST(FilePrimitivesTest, AToldStreamLengthIsCountedFromWithoutSeeking) {
    CountingCookie cookie;
    cookie.bytes = Le32(3) + std::string("ab\0", 3) + Le32(1000) + "short";
    FILE* f = OpenCounting(cookie);
    ASSERT_NE(f, nullptr);
    SetStreamLength(f, static_cast<int64_t>(cookie.bytes.size()));
    // 7 bytes of the first text, 4 of the second count and 5 of "short" make 16. Loading the first
    // text leaves 9.
    EXPECT_EQ(RemainingBytes(f), 16);
    StringI text;
    text.Load(f);
    EXPECT_STREQ(text.GetStr(), "ab");
    EXPECT_EQ(RemainingBytes(f), 9);
    EXPECT_EQ(cookie.endSeeks, 0);
    // A count beyond the told length still reads as the end of the data.
    text.Load(f);
    EXPECT_STREQ(text.GetStr(), "");
    EXPECT_EQ(RemainingBytes(f), 0);
    // Forgotten, the length is asked of the stream again.
    std::rewind(f);
    // A negative length drops the told one. The rewind comes first, so all 16 bytes lie ahead
    // again.
    SetStreamLength(f, -1);
    const int before = cookie.endSeeks;
    EXPECT_EQ(RemainingBytes(f), 16);
    EXPECT_GT(cookie.endSeeks, before);
    // Asking for the length went to the end of the stream and must have come back to the old
    // position.
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
}

TEST(FilePrimitivesTest, DataEndAgreesWithTheRemainingBytes) {
    // Files, a stream of told length, and one that cannot tell (never at its end).
    CountingCookie cookie;
    cookie.bytes = Le32(3) + std::string("ab\0", 3) + Le32(7);
    FILE* told = OpenCounting(cookie);
    ASSERT_NE(told, nullptr);
    SetStreamLength(told, static_cast<int64_t>(cookie.bytes.size()));
    Stream file(cookie.bytes);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], cookie.bytes.data(), cookie.bytes.size()), static_cast<ssize_t>(cookie.bytes.size()));
    close(fds[1]);
    FILE* piped = fdopen(fds[0], "rb");
    // The text takes 7 of the 11 bytes and the number the other four, so each stream is used up
    // after one pass.
    for (FILE* f : {told, file.get(), piped}) {
        EXPECT_FALSE(IsAtDataEnd(f));
        StringI text;
        text.Load(f);
        EXPECT_FALSE(IsAtDataEnd(f));   // four bytes left
        uint32_t value = 0;
        LoadLong(f, value);
        EXPECT_EQ(value, 7u);
        // For the pipe RemainingBytes stays negative, so both sides are false even though nothing
        // is left to read.
        EXPECT_EQ(IsAtDataEnd(f), RemainingBytes(f) == 0);
    }
    EXPECT_TRUE(IsAtDataEnd(told));
    EXPECT_TRUE(IsAtDataEnd(file.get()));
    EXPECT_FALSE(IsAtDataEnd(piped));
    // The temporary file is closed by its Stream object; only the other two are closed by hand.
    std::fclose(told);
    std::fclose(piped);
}

TEST(FilePrimitivesTest, SeekFileReturnsOffsetOrMinusOne) {
    Stream s(std::string(10, 'x'));
    EXPECT_EQ(SeekFile(s.get(), 4, SEEK_SET), 4);
    EXPECT_EQ(s.Pos(), 4);
    // A target before the start fails, and so does a null stream; both are reported as -1.
    EXPECT_EQ(SeekFile(s.get(), -100, SEEK_SET), -1);
    EXPECT_EQ(SeekFile(nullptr, 0, SEEK_SET), -1);
}

TEST(ClockTest, FrozenClockStandsStillAndFreezingDoesNotNest) {
    time_t fake = 1000000;
    // The source reads fake by reference, so a test can move time by changing the variable. It has
    // to be removed before fake goes out of scope.
    SetClockSource([&] { return fake; });
    // Ends any freeze still in force, so that the test starts with a running clock.
    ReleaseClock();
    EXPECT_EQ(GetClockTime(), 1000000u);

    FreezeClock();
    fake += 5;   // across a second boundary
    EXPECT_EQ(GetClockTime(), 1000000u);
    EXPECT_EQ(GetClockTime(), 1000000u);
    FreezeClock();   // a second freeze takes the time again
    EXPECT_EQ(GetClockTime(), 1000005u);
    fake += 3;
    ReleaseClock();   // one release ends every freeze
    EXPECT_FALSE(IsClockFrozen());
    EXPECT_EQ(GetClockTime(), 1000008u);
    fake += 1;
    EXPECT_EQ(GetClockTime(), 1000009u);

    SetClockSource(nullptr);
    uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    // Only a lower bound is checked, because real time may move on between the two readings.
    EXPECT_LE(now - 1, GetClockTime());
}
