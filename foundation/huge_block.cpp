/*
 * Stores bytes in equally sized chunks and moves them in and out through a cursor that splits each
 * transfer at the chunk ends. The block owns the chunks and the length, while a cursor holds a
 * position and a raw pointer into the current chunk, so it must be rewound after the chunks are
 * freed. Clipboard and drag server need contiguous memory: on the way out MakePayload builds one
 * copy, on the way in PasteFromBytes sets the length first and then lets TakePayload fill the
 * chunks.
 */
#include "foundation/huge_block.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/tools/clipboard_data.h"

// ---------------------------------------------------------------------------
// HugeBlock

HugeBlock::HugeBlock(uint32_t chunkSize) : chunkSize_(chunkSize ? chunkSize : 1) { Reset(); }

void HugeBlock::FreeChunks() {
    chunks_.clear();
    length_ = 0;
}

void HugeBlock::Reset() {
    FreeChunks();
    SetLength(0);
    // SetLength(0) adds no chunk, so the first one is made here. Without memory the block simply
    // has no chunk, and SetLength tries again when bytes are needed.
    if (chunks_.empty()) {
        if (uint8_t* chunk = new (std::nothrow) uint8_t[chunkSize_]()) chunks_.emplace_back(chunk);
    }
}

bool HugeBlock::SetLength(uint64_t n) {
    if (n > 0xFFFFFFFFull) return false;
    // Multiplied in 64 bits so that the capacity cannot wrap round. With chunks of 100 bytes, n =
    // 250 needs three.
    while (static_cast<uint64_t>(chunks_.size()) * chunkSize_ < n) {
        // Zeroed, so that the unused tail of a payload carries no old heap bytes.
        uint8_t* chunk = new (std::nothrow) uint8_t[chunkSize_]();
        if (!chunk) return false;
        chunks_.emplace_back(chunk);
    }
    length_ = static_cast<uint32_t>(n);
    return true;
}

uint8_t* HugeBlock::CopyToHeap() const {
    // At least one byte is allocated, so null always means lack of memory and never an empty
    // block.
    uint8_t* copy = new (std::nothrow) uint8_t[length_ ? length_ : 1];
    if (!copy) return nullptr;
    // The cursor takes a non-const block, but only Read and Skip are used here and neither changes
    // its bytes.
    HugeBlockCursor cursor(const_cast<HugeBlock*>(this));
    for (uint32_t done = 0; done < length_;) {
        uint32_t piece = std::min(PieceSize, length_ - done);
        cursor.Read(copy + done, piece);
        cursor.Skip(piece);
        done += piece;
    }
    return copy;
}

uint8_t* HugeBlock::MakePayload() const {
    if (length_ < 4) return nullptr;
    uint8_t* copy = CopyToHeap();
    if (!copy) return nullptr;
    uint32_t word = length_ - 4;
    // Stored lowest byte first whatever the machine's byte order: a length of 20 gives the word
    // 16, so the bytes 16, 0, 0, 0. They replace the first four bytes in the copy, not in the
    // block.
    for (int i = 0; i < 4; ++i) copy[i] = static_cast<uint8_t>(word >> (8 * i));
    return copy;
}

bool HugeBlock::TakePayload(const uint8_t* data, uint32_t n) {
    HugeBlockCursor cursor(this);
    for (uint32_t done = 0; done < n;) {
        uint32_t piece = std::min(PieceSize, n - done);
        // Transfer refuses to go beyond the length, so the block must already be n bytes long.
        if (!cursor.Transfer(HugeBlockCursor::CopyIn | HugeBlockCursor::Advance, piece,
                             const_cast<uint8_t*>(data + done)))
            return false;
        done += piece;
    }
    return true;
}

bool HugeBlock::CopyToClipboard(uint32_t formatId) const {
    std::unique_ptr<uint8_t[]> payload(MakePayload());
    return payload && Clipboard::CopyData(payload.get(), length_, formatId, 8);
}

bool HugeBlock::CopyToDragServer(uint32_t formatId) const {
    std::unique_ptr<uint8_t[]> payload(MakePayload());
    return payload && DragServer::CopyData(payload.get(), length_, formatId, 8);
}

bool HugeBlock::PasteFromClipboard(uint32_t formatId) {
    // Emptied before anything can fail, so that each early return leaves length 0.
    FreeChunks();
    uint32_t n = Clipboard::GetDataLen(formatId);
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[n ? n : 1]);
    if (!data || !Clipboard::PasteData(data.get(), n, formatId)) return false;
    return PasteFromBytes(data.get(), n);
}

bool HugeBlock::PasteFromDragServer(uint32_t formatId) {
    FreeChunks();
    uint32_t n = DragServer::GetDataLen(0, formatId);
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[n ? n : 1]);
    if (!data || !DragServer::PasteData(0, data.get(), n, formatId)) return false;
    return PasteFromBytes(data.get(), n);
}

bool HugeBlock::PasteFromBytes(const uint8_t* data, uint32_t n) {
    FreeChunks();
    if (!SetLength(n) || (n > 0 && !data) || !TakePayload(data, n)) {
        FreeChunks();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// HugeBlockCursor

HugeBlockCursor::HugeBlockCursor(HugeBlock* block) : block_(block) { Rewind(); }

void HugeBlockCursor::Rewind() {
    position_ = 0;
    SelectChunk(0);
}

void HugeBlockCursor::SelectChunk(uint32_t index) {
    chunkIndex_ = index;
    offset_ = 0;
    // Null when the chunk does not exist, as when the cursor stands at the end of a block whose
    // last chunk is full.
    data_ = block_ ? block_->GetChunk(index) : nullptr;
}

uint64_t HugeBlockCursor::Remaining() const {
    uint32_t length = block_ ? block_->GetLength() : 0;
    return position_ < length ? length - position_ : 0;
}

bool HugeBlockCursor::Transfer(int mode, uint64_t n, void* buffer) {
    // Added in 64 bits, so a large n cannot wrap round and pass the check.
    if (!block_ || static_cast<uint64_t>(position_) + n > block_->GetLength()) return false;
    const uint32_t chunkSize = block_->GetChunkSize();
    if ((mode & (CopyOut | CopyIn)) && n > 0) {
        auto* bytes = static_cast<uint8_t*>(buffer);
        uint64_t pos = position_;
        uint64_t left = n;
        while (left > 0) {
            uint8_t* chunk = block_->GetChunk(static_cast<uint32_t>(pos / chunkSize));
            uint32_t offset = static_cast<uint32_t>(pos % chunkSize);
            // Never beyond the end of the chunk. With chunks of 100 bytes, 30 bytes from position
            // 90 go as 10 from chunk 0 and 20 from chunk 1.
            uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(left, chunkSize - offset));
            if (mode & CopyOut) std::memcpy(bytes, chunk + offset, piece);
            else std::memcpy(chunk + offset, bytes, piece);
            bytes += piece;
            pos += piece;
            left -= piece;
        }
    }
    if (mode & Advance) {
        position_ = static_cast<uint32_t>(position_ + n);
        SelectChunk(position_ / chunkSize);
        offset_ = position_ % chunkSize;
        if (data_) data_ += offset_;
    }
    return true;
}

bool HugeBlockCursor::Write(const void* buffer, uint64_t n) {
    if (!block_) return false;
    uint64_t end = static_cast<uint64_t>(position_) + n;
    if (end > 0xFFFFFFFFull) return false;
    // The length grows by a chunk size at a time and may end beyond the bytes written: 20 bytes
    // into an empty block with chunks of 16 leave a length of 32.
    while (end > block_->GetLength()) {
        if (!block_->SetLength(static_cast<uint64_t>(block_->GetLength()) + block_->GetChunkSize())) return false;
    }
    if (!data_ && offset_ == 0) {
        // The cursor stands at the start of a chunk that did not exist until now.
        SelectChunk(chunkIndex_);
    }
    // Without Advance the position stays put; a caller writing piece after piece has to Skip in
    // between.
    return Transfer(CopyIn, n, const_cast<void*>(buffer));
}
