// The program's own string: a NUL-terminated 8-bit text on a buffer whose
// capacity grows exactly (never geometrically) and never shrinks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/object.h"
#include "platform/tools/string.h"

// A block holding one NUL-terminated text.
class CharBuffer : public Object {
public:
    // Appends whose two lengths together reach this are refused.
    static constexpr uint32_t AppendLimit = 65278;

    explicit CharBuffer(uint32_t n);
    ~CharBuffer() override;

    // The allocation size for n bytes: the next multiple of 4 above n
    // (4294967295 when that overflows 32 bits).
    static uint32_t RoundCapacity(uint32_t n);

    // Makes room for n bytes (keeping the text), then size = n. A failed
    // growth stops the program.
    void SetSize(uint32_t n);
    void Reserve(uint32_t n, uint32_t extra) { SetSize(n + extra); }

    uint32_t GetCapacity() const { return capacity_; }
    uint32_t GetSize() const { return size_; }
    bool HasBlock() const { return capacity_ != 0; }

protected:
    // An empty text in the object's own block (as CharBuffer(1)).
    CharBuffer() noexcept : capacity_(4), size_(1), inside_{} {}
    // On a buffer made by CharBuffer(): room for size bytes (as CharBuffer(size)),
    // holding the len characters of text and a NUL. False when no block came.
    bool StartWith(const char* text, uint32_t len, uint32_t size);
    CharBuffer(const CharBuffer&) = delete;
    CharBuffer& operator=(const CharBuffer&) = delete;
    CharBuffer(CharBuffer&& other) noexcept;
    // Like SetSize, but reports a failed allocation instead of stopping.
    bool TrySetSize(uint32_t n);
    // Takes over the other's block (or copies a block held inside it).
    void TakeBlock(CharBuffer& other) noexcept;
    // Frees a heap block; the buffer is left without a block.
    void FreeBlock() noexcept;

    // The block: none while the capacity is 0, inside the object up to
    // InsideCapacity bytes, else on the heap.
    char* Block() noexcept { return capacity_ == 0 ? nullptr : capacity_ <= InsideCapacity ? inside_ : heap_; }
    const char* Block() const noexcept {
        return capacity_ == 0 ? nullptr : capacity_ <= InsideCapacity ? inside_ : heap_;
    }

    uint32_t capacity_ = 0;
    uint32_t size_ = 0;

private:
    // Short texts live inside the object, without a heap block of their own.
    static constexpr uint32_t InsideCapacity = 16;

    union {
        char* heap_;
        char inside_[InsideCapacity];
    };
};

class StringI : public CharBuffer {
public:
    StringI() noexcept {}
    StringI(const char* text);
    StringI(const String& text);
    StringI(const StringI& other);
    StringI(StringI&& other) noexcept;       // the source is left without a block (reads as "")
    ~StringI() override = default;

    StringI& operator=(const char* text);
    StringI& operator=(const String& text);
    StringI& operator=(const StringI& other);
    StringI& operator=(StringI&& other) noexcept;

    // Appends; the text appends are refused (the string stays unchanged) when
    // the two lengths together reach AppendLimit. One character always appends.
    StringI& operator+=(const char* text);
    StringI& operator+=(const String& text);
    StringI& operator+=(const StringI& other);
    StringI& operator+=(char c);

    // A blank and the word; the word alone when the string is empty.
    StringI& AppendWord(const char* word);
    // Joins C++ tokens into a readable declaration ("unsigned int", "char *").
    StringI& AppendToken(const char* token);

    // The characters (the string's own block; valid until the next change).
    const char* GetStr() const {
        const char* block = Block();
        return block ? block : EmptyChar();
    }
    char* GetStr() {
        char* block = Block();
        return block ? block : EmptyChar();
    }
    // Other names of GetStr.
    const char* GetBuffer() const { return GetStr(); }
    char* GetBuffer() { return GetStr(); }
    const char* Chars() const { return GetStr(); }
    const char* GetData() const { return GetStr(); }
    static const char* Str(const StringI& s) { return s.GetStr(); }

    uint32_t Length() const;
    bool IsEmpty() const { return capacity_ == 0 || Block()[0] == '\0'; }
    String AsString() const { return String(GetStr()); }

    // The byte at index, or the shared empty character for an index outside
    // 0 .. capacity - 1 (or for a string without a block).
    char* operator[](int64_t index);
    const char* operator[](int64_t index) const;

    friend bool operator==(const StringI& a, const StringI& b);
    friend bool operator==(const StringI& a, const char* b);
    friend bool operator!=(const StringI& a, const StringI& b) { return !(a == b); }
    friend bool operator!=(const StringI& a, const char* b) { return !(a == b); }

    // Object base file form: a 32-bit count (length + 1) and the characters
    // with their NUL. Load reads a count beyond the file's remaining bytes as
    // the end of the data (empty text, stream at its end).
    uint32_t Store(FILE* file) const;
    void Load(FILE* file);

private:
    static char* EmptyChar();
    void Assign(const char* text, size_t len);
    StringI& AppendText(const char* text, size_t len);
};

// C texts (NUL-terminated arrays).
// Removes leading and trailing blanks, CR, LF and TAB in place.
void TrimCString(char* text);
// A copy on the heap (length + 1 bytes), freed with delete[]; null for null.
char* DuplicateCString(const char* text);
// Copies at most size - 1 characters and always ends the target with a NUL.
char* CopyCString(char* target, const char* source, size_t size);
