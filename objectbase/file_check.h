// The checks of an object base file reader: the bytes left, counts against
// them, and the damage noted so far.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/file_primitives.h"
#include "objectbase/object_base_file.h"

class FileCheck {
public:
    explicit FileCheck(FILE* file) : file_(file), input_(ObjectBaseInput::Of(file)) {}

    // The bytes left; -1 when the stream cannot tell.
    int64_t Remaining() const {
        return input_ ? static_cast<int64_t>(input_->GetRemaining()) : RemainingBytes(file_);
    }

    // A 16-bit count of records of at least minRecordSize bytes each. A
    // negative count, or one whose records cannot fit in the bytes left,
    // marks the file damaged and gives 0.
    int32_t ReadCount(int64_t minRecordSize) {
        int32_t count = 0;
        LoadShort(file_, count);
        if (count < 0) {
            damaged_ = true;
            return 0;
        }
        const int64_t rest = Remaining();
        if (rest >= 0 && static_cast<int64_t>(count) * minRecordSize > rest) {
            damaged_ = true;
            return 0;
        }
        return count;
    }

    void MarkDamaged() { damaged_ = true; }
    bool IsDamaged() const {
        if (damaged_) return true;
        if (input_) return input_->IsOverrun();
        return std::feof(file_) || std::ferror(file_);
    }

    FILE* GetFile() const { return file_; }

private:
    FILE* file_;
    ObjectBaseInput* input_;
    bool damaged_ = false;
};

// Smallest sizes of the records a count announces, so that a count can be
// checked against the bytes left (a string takes at least its 4-byte count).
namespace min_record {
inline constexpr int64_t String = 4;
inline constexpr int64_t Stamp = 3 * String + 8;
inline constexpr int64_t Module = 4 * String;
inline constexpr int64_t ClassEntry = 4 + String + String + Stamp;
inline constexpr int64_t Link = 8;
inline constexpr int64_t SlotEntry = 4 + String + 6;
inline constexpr int64_t InstanceEntry = 4 + String;
inline constexpr int64_t Datatype = 3 * String + 4;
inline constexpr int64_t View = 2 * String + 4 + Stamp;
inline constexpr int64_t ContainerClass = 3 * String + 4;
inline constexpr int64_t ElementList = String + 2;
inline constexpr int64_t Conversion = 2 * String;
inline constexpr int64_t ClassPositions = String + 4;
inline constexpr int64_t Position = String + 4;
inline constexpr int64_t GraphLabel = 3 * String + 28;
inline constexpr int64_t Relationship = 7 * String + 8;
inline constexpr int64_t ForwardType = 2 * String + 2;
inline constexpr int64_t BackwardType = 2 * String;
}  // namespace min_record
