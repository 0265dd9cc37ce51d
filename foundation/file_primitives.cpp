#include "foundation/file_primitives.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The bytes the stream holds unread in its buffer (what getc takes from).
size_t Buffered(const FILE* file) {
    const ptrdiff_t unread = file->_IO_read_end - file->_IO_read_ptr;
    return unread > 0 ? static_cast<size_t>(unread) : 0;
}

uint32_t FromLE(const char* bytes, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return v;
}

// The bytes of the string record at the stream's position when its buffer
// holds the whole record and the count is not 0, else null; `count` is the
// record's count.
const char* BufferedRecord(FILE* file, uint32_t& count) {
    const size_t buffered = file ? Buffered(file) : 0;
    if (buffered < 4) return nullptr;
    count = FromLE(file->_IO_read_ptr, 4);
    return count > 0 && count <= buffered - 4 ? file->_IO_read_ptr + 4 : nullptr;
}

// The readers run on one thread and take a few bytes at a time, straight
// from the stream's buffer while it holds them.
uint32_t ReadLE(FILE* file, size_t width) {
    uint32_t v = 0;
    if (!file) return v;
    if (Buffered(file) >= width) {
        v = FromLE(file->_IO_read_ptr, width);
        file->_IO_read_ptr += width;
        return v;
    }
    for (size_t i = 0; i < width; ++i) {
        const int c = getc_unlocked(file);
        if (c == EOF) break;
        v |= static_cast<uint32_t>(c) << (8 * i);
    }
    return v;
}

size_t WriteLE(FILE* file, uint32_t value, size_t width) {
    unsigned char b[4];
    for (size_t i = 0; i < width; ++i) b[i] = static_cast<unsigned char>(value >> (8 * i));
    return file ? std::fwrite(b, 1, width, file) : 0;
}

// Skips n bytes forward, by seeking or, on a stream that cannot seek, by reading.
void SkipBytes(FILE* file, uint64_t n) {
    if (n == 0) return;
    if (n <= 0x7FFFFFFF && std::fseek(file, static_cast<long>(n), SEEK_CUR) == 0) return;
    char buf[4096];
    while (n > 0) {
        size_t got = std::fread(buf, 1, static_cast<size_t>(std::min<uint64_t>(n, sizeof buf)), file);
        if (got == 0) break;
        n -= got;
    }
}

void SeekToEnd(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) SkipBytes(file, UINT64_MAX);
}

// Reads a stored count and decides whether its bytes are there. False means
// the end of the data: a count of 0 (`empty` set) or a damaged count (the
// stream is then left at its end). `rest` gets the bytes left after the count
// (-1: unknown).
bool ReadCount(FILE* file, uint32_t& n, bool& empty, int64_t* restOut = nullptr) {
    LoadLong(file, n);
    empty = n == 0;
    if (empty) return false;
    int64_t rest = RemainingBytes(file);
    if (restOut) *restOut = rest;
    if (rest >= 0 && static_cast<int64_t>(n) > rest) {
        SeekToEnd(file);
        return false;
    }
    return true;
}

// Reads n bytes on a stream of unknown length, growing only with the data
// that actually arrives. False when the stream ends first.
bool ReadAllOrNothing(FILE* file, uint32_t n, std::string& out) {
    out.clear();
    char buf[65536];
    while (out.size() < n) {
        size_t want = std::min<size_t>(sizeof buf, n - out.size());
        size_t got = std::fread(buf, 1, want, file);
        out.append(buf, got);
        if (got < want) return false;
    }
    return true;
}

// The streams whose length was told (a few at most).
struct StreamLength {
    FILE* stream;
    int64_t length;
    const size_t* taken;
};

std::vector<StreamLength>& StreamLengths() {
    static std::vector<StreamLength> lengths;
    return lengths;
}

const StreamLength* KnownLength(FILE* file) {
    for (const StreamLength& known : StreamLengths()) {
        if (known.stream == file) return &known;
    }
    return nullptr;
}

bool gFrozen = false;
uint32_t gFrozenTime = 0;
std::function<time_t()> gClockSource;

uint32_t Now() { return static_cast<uint32_t>(gClockSource ? gClockSource() : std::time(nullptr)); }

}  // namespace

// ---------------------------------------------------------------------------
// Writing

size_t StoreLong(FILE* file, uint32_t value) { return WriteLE(file, value, 4); }

size_t StoreShort(FILE* file, uint32_t value) { return WriteLE(file, value & 0xFFFF, 2); }

size_t StoreBool(FILE* file, uint8_t flag) { return WriteLE(file, flag, 2); }

size_t StoreBytes(FILE* file, const void* data, size_t n) {
    if (!file || n == 0) return 0;
    return std::fwrite(data, 1, n, file);
}

static size_t StoreText(FILE* file, const char* text, size_t len) {
    size_t written = StoreLong(file, static_cast<uint32_t>(len + 1));
    written += StoreBytes(file, text, len);
    written += StoreBytes(file, "", 1);
    return written;
}

uint32_t StringI::Store(FILE* file) const {
    return static_cast<uint32_t>(StoreText(file, GetStr(), Length()));
}

size_t StoreStringI(FILE* file, const StringI& text) { return text.Store(file); }

size_t StoreString(FILE* file, const String& text) { return StoreText(file, text.GetStr(), text.Len()); }

size_t StoreCStr(FILE* file, const char* text) {
    if (!text) text = "";
    return StoreText(file, text, std::strlen(text));
}

// ---------------------------------------------------------------------------
// Reading

void LoadLong(FILE* file, uint32_t& value) {
    value = 0;
    value = ReadLE(file, 4);
}

void LoadLong(FILE* file, int32_t& value) { value = static_cast<int32_t>(ReadLE(file, 4)); }

void LoadLong(FILE* file, long& value) { value = static_cast<int32_t>(ReadLE(file, 4)); }

void LoadShort(FILE* file, int32_t& value) { value = static_cast<int16_t>(ReadLE(file, 2)); }

void LoadShort(FILE* file, int16_t& value) { value = static_cast<int16_t>(ReadLE(file, 2)); }

void LoadShort(FILE* file, long& value) { value = static_cast<int16_t>(ReadLE(file, 2)); }

void LoadBool(FILE* file, uint8_t& flag) { flag = static_cast<uint8_t>(ReadLE(file, 2) & 0xFF); }

void LoadBool(FILE* file, bool& flag) { flag = (ReadLE(file, 2) & 0xFF) != 0; }

size_t LoadBytes(FILE* file, void* buffer, size_t n) {
    if (!file || n == 0) return 0;
    return std::fread(buffer, 1, n, file);
}

void StringI::Load(FILE* file) {
    // The count and its bytes in the stream's buffer: they are all there.
    uint32_t count = 0;
    if (const char* bytes = BufferedRecord(file, count); bytes && (count < capacity_ || TrySetSize(count + 1))) {
        size_ = count;
        char* to = Block();
        std::memcpy(to, bytes, count);
        to[count] = '\0';
        file->_IO_read_ptr += 4 + count;
        return;
    }
    uint32_t n = 0;
    bool empty = false;
    int64_t rest = -1;
    if (!file || !ReadCount(file, n, empty, &rest)) {
        *this = "";
        return;
    }
    if (rest < 0) {
        std::string data;
        if (ReadAllOrNothing(file, n, data)) {
            Assign(data.data(), std::strlen(data.c_str()));
        } else {
            *this = "";
        }
        return;
    }
    // One byte beyond the count, for a text stored without its NUL; the
    // largest count leaves no room for it.
    if (n == UINT32_MAX || !TrySetSize(n + 1)) {
        // No block for this count: take it as the end of the usable data.
        SeekToEnd(file);
        *this = "";
        return;
    }
    size_ = n;
    char* to = Block();
    size_t got = fread_unlocked(to, 1, n, file);
    to[got] = '\0';
}

void LoadStringI(FILE* file, StringI& text) { text.Load(file); }

const char* LoadTextInPlace(FILE* file, StringI& spare) {
    uint32_t count = 0;
    if (const char* bytes = BufferedRecord(file, count); bytes && bytes[count - 1] == '\0') {
        file->_IO_read_ptr += 4 + count;
        return bytes;
    }
    spare.Load(file);
    return spare.GetStr();
}

void LoadString(FILE* file, String& text) {
    uint32_t n = 0;
    bool empty = false;
    if (!file || !ReadCount(file, n, empty)) {
        text = String();
        return;
    }
    std::string data;
    if (!ReadAllOrNothing(file, n, data)) {
        text = String();
        return;
    }
    text = String(data.c_str());
}

void LoadCStr(FILE* file, char* buffer, size_t bufferSize) {
    uint32_t n = 0;
    bool empty = false;
    if (!file || !ReadCount(file, n, empty)) {
        if (!empty && buffer && bufferSize > 0) buffer[0] = '\0';
        return;
    }
    if (!buffer || bufferSize == 0) {
        SkipBytes(file, n);
        return;
    }
    size_t take = std::min<size_t>(n, bufferSize);
    size_t got = std::fread(buffer, 1, take, file);
    if (got == take) SkipBytes(file, n - take);
    buffer[std::min(got, bufferSize - 1)] = '\0';
}

long SeekFile(FILE* file, long offset, int origin) {
    if (!file) return -1;
    return std::fseek(file, offset, origin) == 0 ? offset : -1;
}

long TellStream(FILE* file) {
    if (!file) return -1;
    // What the stream has taken in less what it holds unread is what ftell
    // finds, but without a call to the source (unless bytes were put back).
    const StreamLength* known = KnownLength(file);
    if (known && known->taken && !file->_IO_save_base) {
        const ptrdiff_t unread = file->_IO_read_end - file->_IO_read_ptr;
        if (unread >= 0 && static_cast<size_t>(unread) <= *known->taken)
            return static_cast<long>(*known->taken - static_cast<size_t>(unread));
    }
    return std::ftell(file);
}

bool IsAtDataEnd(FILE* file) {
    if (file && Buffered(file) > 0) return false;
    return RemainingBytes(file) == 0;
}

int64_t RemainingBytes(FILE* file) {
    if (!file) return -1;
    long pos = TellStream(file);
    if (pos < 0) return -1;
    if (const StreamLength* known = KnownLength(file)) return std::max<int64_t>(0, known->length - pos);
    int fd = fileno(file);
    if (fd >= 0) {
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        return std::max<int64_t>(0, static_cast<int64_t>(st.st_size) - pos);
    }
    // A stream without a descriptor of its own: ask it for its end.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(file);
    std::fseek(file, pos, SEEK_SET);
    return end < pos ? 0 : static_cast<int64_t>(end - pos);
}

void SetStreamLength(FILE* file, int64_t length, const size_t* taken) {
    auto& lengths = StreamLengths();
    auto known = std::find_if(lengths.begin(), lengths.end(), [file](const auto& entry) { return entry.stream == file; });
    if (length < 0) {
        if (known != lengths.end()) lengths.erase(known);
    } else if (known != lengths.end()) {
        known->length = length;
        known->taken = taken;
    } else if (file) {
        lengths.push_back(StreamLength{file, length, taken});
    }
}

// ---------------------------------------------------------------------------
// The clock

uint32_t GetClockTime() { return gFrozen ? gFrozenTime : Now(); }

void FreezeClock() {
    gFrozen = true;
    gFrozenTime = Now();
}

void ReleaseClock() {
    gFrozen = false;
    gFrozenTime = 0;
}

bool IsClockFrozen() { return gFrozen; }

void SetClockSource(std::function<time_t()> source) { gClockSource = std::move(source); }
