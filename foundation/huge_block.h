// A memory block made of fixed-size chunks, with a cursor that reads and
// writes across chunk ends, and its hand-over to the clipboard and the drag
// server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class HugeBlock {
public:
    explicit HugeBlock(uint32_t chunkSize);   // length 0, one chunk
    ~HugeBlock() = default;
    HugeBlock(const HugeBlock&) = delete;
    HugeBlock& operator=(const HugeBlock&) = delete;

    void FreeChunks();                        // length = capacity = 0
    void Reset();                             // one new chunk, length 0
    // A larger n adds (zeroed) chunks until the capacity reaches it; false, with
    // the length unchanged, when a chunk cannot be allocated. A smaller n keeps
    // the chunks.
    bool SetLength(uint64_t n);
    uint32_t GetLength() const { return length_; }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(chunks_.size()) * chunkSize_; }
    uint32_t GetChunkSize() const { return chunkSize_; }
    uint32_t GetChunkCount() const { return static_cast<uint32_t>(chunks_.size()); }

    // A contiguous copy of the length bytes (free with delete[]); null without memory.
    uint8_t* CopyToHeap() const;

    // The payload hand-over: the first 32-bit word of the copy becomes length - 4.
    bool CopyToClipboard(uint32_t formatId) const;
    bool CopyToDragServer(uint32_t formatId) const;
    // Replaces the block by the data of the format; on failure the block is left
    // empty (length 0).
    bool PasteFromClipboard(uint32_t formatId);
    bool PasteFromDragServer(uint32_t formatId);
    // The same from bytes in memory.
    bool PasteFromBytes(const uint8_t* data, uint32_t n);

    // The bytes of chunk i (null when it does not exist).
    uint8_t* GetChunk(uint32_t index) const { return index < chunks_.size() ? chunks_[index].get() : nullptr; }

    // Pieces of the hand-over copies.
    static constexpr uint32_t PieceSize = 32768;

private:
    uint8_t* MakePayload() const;
    bool TakePayload(const uint8_t* data, uint32_t n);

    uint32_t chunkSize_;
    uint32_t length_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
};

class HugeBlockCursor {
public:
    // Modes of Transfer.
    enum : int { Advance = 1, CopyOut = 2, CopyIn = 4 };

    explicit HugeBlockCursor(HugeBlock* block);

    void Rewind();
    void SelectChunk(uint32_t index);
    // False (nothing copied, position kept) when position + n is beyond the length.
    bool Transfer(int mode, uint64_t n, void* buffer);
    bool Read(void* buffer, uint64_t n) { return Transfer(CopyOut, n, buffer); }
    // Lengthens the block by whole chunks as far as the bytes need, then copies.
    bool Write(const void* buffer, uint64_t n);
    bool Skip(uint64_t n) { return Transfer(Advance, n, nullptr); }

    uint32_t GetPosition() const { return position_; }
    uint32_t GetChunkIndex() const { return chunkIndex_; }
    uint32_t GetOffset() const { return offset_; }
    const uint8_t* GetData() const { return data_; }
    // The bytes between the position and the end of the data.
    uint64_t Remaining() const;

private:
    HugeBlock* block_;
    uint32_t position_ = 0;
    uint32_t chunkIndex_ = 0;
    uint32_t offset_ = 0;
    uint8_t* data_ = nullptr;
};
