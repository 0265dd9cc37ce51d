// The memory archive of clipboard and drag payloads: little-endian 32-bit
// values, bytes and strings (a 32-bit count, then the characters without a NUL)
// in a HugeBlock of 65504-byte chunks, behind a 32-bit length word.
//
// Payloads come from other processes: every count is checked against the
// bytes that remain. A failed read or write sets the error flag (IsOk false)
// and delivers 0 or the empty text; the position stays where it was.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/huge_block.h"
#include "foundation/stringi.h"
#include "platform/tools/string.h"

class TransferArchive : public HugeBlock {
public:
    static constexpr uint32_t ChunkSize = 65504;

    TransferArchive();
    ~TransferArchive() = default;

    void BeginWrite();            // Reset, then the place of the length word
    void Reset();                 // an empty block of one chunk, position 0, error flag clear

    bool WriteBytes(const void* buffer, uint32_t n);
    void WriteLong(int32_t value);
    void WriteULong(uint32_t value);
    void WriteByte(uint8_t value);
    void WriteCStr(const char* text);
    void WriteString(const String& text);
    void WriteStringI(const StringI& text);

    void ReadLong(int32_t& value);
    int32_t GetLong();
    void ReadULong(uint32_t& value);
    uint32_t GetULong();
    int32_t PeekLong();           // the value at the position, which does not move; 0 at the end
    void ReadByte(uint8_t& value);
    bool ReadBytes(void* buffer, uint32_t n);
    String GetString();
    void ReadString(String& text);
    void ReadStringI(StringI& text);

    bool IsOk() const { return ok_; }
    bool HasData() const { return ok_ && GetLength() != 0; }
    void SetError() { ok_ = false; }

    uint32_t GetPosition() const { return cursor_.GetPosition(); }
    uint64_t Remaining() const { return cursor_.Remaining(); }
    // True when n more items of at least itemSize bytes each can still be in
    // the data (readers check payload counts with it before they make objects).
    bool CanHold(uint64_t n, uint64_t itemSize) const;

    // The hand-over; an archive in error hands nothing over.
    bool CopyToClipboard(uint32_t formatId) const { return ok_ && HugeBlock::CopyToClipboard(formatId); }
    bool CopyToDragServer(uint32_t formatId) const { return ok_ && HugeBlock::CopyToDragServer(formatId); }
    // The paste, then the position after the length word.
    bool PasteFromClipboard(uint32_t formatId);
    bool PasteFromDragServer(uint32_t formatId);
    // The same from bytes in memory (a payload as the clipboard hands it over).
    bool PasteFromBytes(const void* data, uint32_t n);

private:
    bool Read(void* buffer, uint32_t n);
    bool Write(const void* buffer, uint32_t n);
    bool ReadText(std::string& text);
    bool AfterPaste(bool pasted);

    HugeBlockCursor cursor_;
    bool ok_ = true;
};

// The exchange formats, registered once per run (later calls do nothing):
// the slot, class and datatype formats under the given names (an empty name
// falls back to "ZubSlots", "ZubClasses", "ZubDatatypes"), then the four of
// fixed names. (RegisterExchangeFormats in services/ takes the names from the
// text library.)
void RegisterExchangeFormatNames(const String& slotName, const String& className, const String& datatypeName);
bool AreExchangeFormatsRegistered();
uint32_t GetSlotFormat();            // text 1402
uint32_t GetClassFormat();           // text 1403
uint32_t GetDatatypeFormat();        // text 1404
uint32_t GetModuleElementFormat();   // "ZubModuleElement"
uint32_t GetViewInfoFormat();        // "ZubViewInfo"
uint32_t GetViewFormat();            // "ZubView"
uint32_t GetSortListFormat();        // "ZubSortList"
// The datatype format under the name the datatype dialogs use (0 until registered).
extern const uint32_t& DatatypeFormat;
