/*
 * Moves typed values in and out of a chunked memory block through one cursor that reading and
 * writing share. Apart from PeekLong, the typed calls end in the private Read and Write, which
 * clear ok_ on failure. BeginWrite puts a length word in front of what is written, and a paste
 * steps over that word, so the next read gets the first payload value.
 */
#include "foundation/transfer_archive.h"

#include <cstring>

TransferArchive::TransferArchive() : HugeBlock(ChunkSize), cursor_(this) {}

void TransferArchive::Reset() {
    HugeBlock::Reset();
    cursor_.Rewind();
    ok_ = true;
}

void TransferArchive::BeginWrite() {
    Reset();
    WriteULong(0);
}

// Unlike Read, this still tries after an earlier failure; ok_ stays false, so the copy calls hand
// nothing over.
bool TransferArchive::Write(const void* buffer, uint32_t n) {
    if (!cursor_.Write(buffer, n) || !cursor_.Skip(n)) {
        ok_ = false;
        return false;
    }
    return true;
}

bool TransferArchive::Read(void* buffer, uint32_t n) {
    // After the first failure the rest of the payload is not trusted either.
    if (!ok_ || !cursor_.Read(buffer, n) || !cursor_.Skip(n)) {
        // ReadULong passes in uninitialised bytes; zeroing them is what makes a failed read
        // deliver 0.
        std::memset(buffer, 0, n);
        ok_ = false;
        return false;
    }
    return true;
}

bool TransferArchive::WriteBytes(const void* buffer, uint32_t n) { return Write(buffer, n); }

void TransferArchive::WriteULong(uint32_t value) {
    uint8_t b[4];
    // Lowest byte first, whatever the machine's own order: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(value >> (8 * i));
    Write(b, 4);
}

void TransferArchive::WriteLong(int32_t value) { WriteULong(static_cast<uint32_t>(value)); }

void TransferArchive::WriteByte(uint8_t value) { Write(&value, 1); }

void TransferArchive::WriteCStr(const char* text) {
    // A null text is written as count 0, just like an empty one.
    uint32_t n = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
    WriteULong(n);
    if (n) Write(text, n);
}

void TransferArchive::WriteString(const String& text) {
    WriteULong(text.Len());
    if (text.Len()) Write(text.GetStr(), text.Len());
}

void TransferArchive::WriteStringI(const StringI& text) {
    uint32_t n = text.Length();
    WriteULong(n);
    if (n) Write(text.GetStr(), n);
}

void TransferArchive::ReadULong(uint32_t& value) {
    uint8_t b[4];
    Read(b, 4);
    value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
            static_cast<uint32_t>(b[3]) << 24;
}

uint32_t TransferArchive::GetULong() {
    uint32_t v;
    ReadULong(v);
    return v;
}

void TransferArchive::ReadLong(int32_t& value) { value = static_cast<int32_t>(GetULong()); }

int32_t TransferArchive::GetLong() { return static_cast<int32_t>(GetULong()); }

int32_t TransferArchive::PeekLong() {
    uint8_t b[4] = {0, 0, 0, 0};
    // A probe: the end of the data is no error here.
    if (!ok_ || !cursor_.Read(b, 4)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

void TransferArchive::ReadByte(uint8_t& value) { Read(&value, 1); }

bool TransferArchive::ReadBytes(void* buffer, uint32_t n) { return Read(buffer, n); }

bool TransferArchive::ReadText(std::string& text) {
    text.clear();
    uint32_t n = GetULong();
    if (!ok_) return false;
    // Checked before the resize, so a count of 4000000000 with 10 bytes left fails without
    // allocating.
    if (n > cursor_.Remaining()) {
        ok_ = false;
        return false;
    }
    text.resize(n);
    if (n && !Read(text.data(), n)) {
        text.clear();
        return false;
    }
    text.resize(std::strlen(text.c_str()));   // the text ends at its first NUL
    return true;
}

String TransferArchive::GetString() {
    std::string text;
    // The result can be ignored, because ReadText leaves the text empty on every failure.
    ReadText(text);
    return String(text.c_str());
}

void TransferArchive::ReadString(String& text) { text = GetString(); }

void TransferArchive::ReadStringI(StringI& text) {
    std::string bytes;
    ReadText(bytes);
    text = bytes.c_str();
}

bool TransferArchive::CanHold(uint64_t n, uint64_t itemSize) const {
    if (itemSize == 0) itemSize = 1;
    // Dividing avoids the overflow that n * itemSize could have. With 10 bytes left and items of
    // 4, 2 can be held and 3 cannot.
    return n <= Remaining() / itemSize;
}

bool TransferArchive::AfterPaste(bool pasted) {
    cursor_.Rewind();
    // An error left by the previous payload must not fail this one, so the flag is set anew before
    // the length word is read. The word's value is discarded; only whether it could be read
    // counts.
    ok_ = true;
    GetULong();
    // A payload too short for its length word is no payload.
    return pasted && ok_;
}

bool TransferArchive::PasteFromClipboard(uint32_t formatId) {
    return AfterPaste(HugeBlock::PasteFromClipboard(formatId));
}

bool TransferArchive::PasteFromDragServer(uint32_t formatId) {
    return AfterPaste(HugeBlock::PasteFromDragServer(formatId));
}

bool TransferArchive::PasteFromBytes(const void* data, uint32_t n) {
    return AfterPaste(HugeBlock::PasteFromBytes(static_cast<const uint8_t*>(data), n));
}
