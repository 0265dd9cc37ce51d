/*
 * Implements a text buffer whose capacity_ alone tells where the text is: 0 means no block, up to
 * 16 the bytes inside the object, more a heap block. Copying assignments and appends first call
 * SetSize, which may move the block, and then write through a freshly fetched Block(). Lengths
 * come from scanning for the NUL, so size_ may be larger than the text needs. The C text helpers
 * at the end work on plain arrays.
 */
#include "foundation/stringi.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "foundation/consistency.h"

namespace {

constexpr uint32_t kNoCapacity = 0xFFFFFFFFu;

// True when the text starts inside the block. Growing could free the memory it is read from, so
// callers copy such a text out first.
bool Aliases(const char* text, const char* block, uint32_t capacity) {
    return block && text >= block && text < block + capacity;
}

// Letters of the "C" locale (the locale every program starts in) and '_'.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

// ---------------------------------------------------------------------------
// CharBuffer

uint32_t CharBuffer::RoundCapacity(uint32_t n) {
    // The result is above n even for a multiple of 4: 5 gives 8, and 8 gives 12. The sum needs 64
    // bits, since 4294967292 + 4 no longer fits in 32.
    uint64_t c = (static_cast<uint64_t>(n) & ~uint64_t{3}) + 4;
    return c > 0xFFFFFFFFull ? kNoCapacity : static_cast<uint32_t>(c);
}

void CharBuffer::FreeBlock() noexcept {
    // heap_ shares its bytes with inside_, so it is a pointer only while the capacity exceeds
    // InsideCapacity.
    if (capacity_ > InsideCapacity) delete[] heap_;
    capacity_ = 0;
}

// Overwrites this buffer without freeing it, so a heap block must be released beforehand, as the
// move assignment does. Zeroing the other's capacity keeps its destructor from deleting the block
// handed over.
void CharBuffer::TakeBlock(CharBuffer& other) noexcept {
    if (other.capacity_ > InsideCapacity) heap_ = other.heap_;
    else std::memcpy(inside_, other.inside_, sizeof inside_);
    capacity_ = other.capacity_;
    size_ = other.size_;
    other.capacity_ = 0;
    other.size_ = 0;
}

CharBuffer::CharBuffer(uint32_t n) {
    const uint32_t capacity = RoundCapacity(n);
    // On failure capacity_ and size_ keep their initial 0, which HasBlock reports as no block.
    if (capacity == kNoCapacity) return;
    if (capacity <= InsideCapacity) {
        std::memset(inside_, 0, sizeof inside_);
    } else {
        heap_ = new (std::nothrow) char[capacity]();
        if (!heap_) return;
    }
    capacity_ = capacity;
    size_ = n;
}

// The buffer must not hold a heap block, since heap_ is simply overwritten. The inside block needs
// no clearing because CharBuffer() zeroed it. len may equal size: the rounding still leaves a byte
// for the NUL.
bool CharBuffer::StartWith(const char* text, uint32_t len, uint32_t size) {
    const uint32_t capacity = RoundCapacity(size);
    if (capacity > InsideCapacity) {
        char* block = capacity == kNoCapacity ? nullptr : new (std::nothrow) char[capacity]();
        if (!block) {
            capacity_ = size_ = 0;
            return false;
        }
        heap_ = block;
    }
    capacity_ = capacity;
    size_ = size;
    char* to = Block();
    std::memcpy(to, text, len);
    to[len] = '\0';
    return true;
}

CharBuffer::CharBuffer(CharBuffer&& other) noexcept : Object() { TakeBlock(other); }

CharBuffer::~CharBuffer() { FreeBlock(); }

bool CharBuffer::TrySetSize(uint32_t n) {
    // A size within the present capacity changes size_ only; the block and its text stay put.
    if (capacity_ < n || capacity_ == 0) {
        const uint32_t capacity = RoundCapacity(n);
        if (capacity_ != 0 && capacity_ <= InsideCapacity && capacity <= InsideCapacity) {
            // Clears just the bytes gained: going from capacity 4 to 8 zeroes bytes 4 to 7 and
            // keeps the text in 0 to 3.
            std::memset(inside_ + capacity_, 0, capacity - capacity_);
        } else if (capacity <= InsideCapacity) {
            // No block yet: the one inside.
            std::memset(inside_, 0, sizeof inside_);
        } else {
            char* block = capacity == kNoCapacity ? nullptr : new (std::nothrow) char[capacity]();
            // Returning before any member changes leaves the old text and size intact.
            if (!block) return false;
            // The old bytes are copied before heap_ is set, because a text held inside shares its
            // storage with that pointer.
            if (const char* old = Block()) std::memcpy(block, old, capacity_);
            FreeBlock();
            heap_ = block;
        }
        capacity_ = capacity;
    }
    size_ = n;
    return true;
}

void CharBuffer::SetSize(uint32_t n) {
    if (!TrySetSize(n)) ConsistencyStop("newAddress", "stringi", 239);
}

// ---------------------------------------------------------------------------
// StringI

char* StringI::EmptyChar() {
    static char empty = '\0';
    // Callers get a writable pointer to this shared byte, so the NUL is restored on each call.
    empty = '\0';
    return &empty;
}

StringI::StringI(const char* text) {
    if (!text) return;
    const size_t len = std::strlen(text);
    StartWith(text, static_cast<uint32_t>(len), static_cast<uint32_t>(len + 1));
}

StringI::StringI(const String& text) {
    StartWith(text.GetStr(), static_cast<uint32_t>(text.Len()), static_cast<uint32_t>(text.Len()) + 1);
}

StringI::StringI(const StringI& other) : CharBuffer() {
    const uint32_t len = other.Length();
    // Keeps the source's size when it exceeds the text. A source without a block has size 0, where
    // len + 1 still gives room for the NUL.
    StartWith(other.GetStr(), len, std::max<uint32_t>(other.size_, len + 1));
}

StringI::StringI(StringI&& other) noexcept : CharBuffer(std::move(other)) {}

uint32_t StringI::Length() const {
    const char* block = Block();
    return block ? static_cast<uint32_t>(std::strlen(block)) : 0;
}

void StringI::Assign(const char* text, size_t len) {
    std::string copy;
    // Assigning s.GetStr() + 2 to s lands here: SetSize might free the source, and memcpy must not
    // work on overlapping ranges.
    if (Aliases(text, Block(), capacity_)) {
        copy.assign(text, len);
        text = copy.c_str();
    }
    SetSize(static_cast<uint32_t>(len + 1));
    char* to = Block();
    std::memcpy(to, text, len);
    to[len] = '\0';
}

StringI& StringI::operator=(const char* text) {
    if (!text) text = "";
    Assign(text, std::strlen(text));
    return *this;
}

StringI& StringI::operator=(const String& text) {
    Assign(text.GetStr(), text.Len());
    return *this;
}

StringI& StringI::operator=(const StringI& other) {
    if (this == &other) return *this;
    uint32_t len = other.Length();
    SetSize(std::max<uint32_t>(other.size_, len + 1));
    std::memcpy(Block(), other.GetStr(), len + 1);
    return *this;
}

StringI& StringI::operator=(StringI&& other) noexcept {
    if (this != &other) {
        FreeBlock();
        TakeBlock(other);
    }
    return *this;
}

StringI& StringI::AppendText(const char* text, size_t len) {
    uint32_t l1 = Length();
    // With 65000 characters present, 277 more are accepted and 278 are refused. The sum is taken
    // in 64 bits so that it cannot wrap below the limit.
    if (static_cast<uint64_t>(l1) + len >= AppendLimit) return *this;
    std::string copy;
    if (Aliases(text, Block(), capacity_)) {
        copy.assign(text, len);
        text = copy.c_str();
    }
    SetSize(static_cast<uint32_t>(l1 + len + 2));
    char* to = Block();
    std::memcpy(to + l1, text, len);
    to[l1 + len] = '\0';
    return *this;
}

StringI& StringI::operator+=(const char* text) {
    if (!text) return *this;
    return AppendText(text, std::strlen(text));
}

StringI& StringI::operator+=(const String& text) {
    return AppendText(text.GetStr(), std::strlen(text.GetStr()));
}

StringI& StringI::operator+=(const StringI& other) {
    return AppendText(other.GetStr(), other.Length());
}

StringI& StringI::operator+=(char c) {
    uint32_t len = Length();
    // Three characters with size 4 ask for 5: the old text, the new character and its NUL. A
    // larger size_ also grows by one with each character.
    SetSize(std::max<uint32_t>(size_ + 1, len + 2));
    char* to = Block();
    to[len] = c;
    to[len + 1] = '\0';
    return *this;
}

StringI& StringI::AppendWord(const char* word) {
    if (!word) return *this;
    if (!HasBlock()) return *this = word;
    if (!IsEmpty()) *this += " ";
    return *this += word;
}

StringI& StringI::AppendToken(const char* token) {
    if (!token) return *this;
    if (!HasBlock() || IsEmpty()) return *this = token;
    uint32_t len = Length();
    // A letter or '_' on either side of the joint brings a blank: "char" and "*" give "char *",
    // while "*" and "*" give "**". Digits do not count, so "[" and "1" give "[1".
    if (IsWordChar(token[0]) || IsWordChar(Block()[len - 1])) *this += " ";
    return *this += token;
}

char* StringI::operator[](int64_t index) {
    // The bound is the capacity, not the length, so bytes behind the NUL can be reached too.
    if (!HasBlock() || index < 0 || index >= static_cast<int64_t>(capacity_)) return EmptyChar();
    return Block() + index;
}

const char* StringI::operator[](int64_t index) const {
    return const_cast<StringI*>(this)->operator[](index);
}

bool operator==(const StringI& a, const StringI& b) { return std::strcmp(a.GetStr(), b.GetStr()) == 0; }

bool operator==(const StringI& a, const char* b) { return std::strcmp(a.GetStr(), b ? b : "") == 0; }

// ---------------------------------------------------------------------------
// C texts

void TrimCString(char* text) {
    if (!text) return;
    auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
    size_t len = std::strlen(text);
    size_t start = 0;
    while (start < len && blank(text[start])) ++start;
    size_t end = len;
    while (end > start && blank(text[end - 1])) --end;
    // Source and target overlap, hence memmove. For " ab \n" start is 1 and end is 3, so two
    // characters move to the front; an all-blank text has start equal to end and becomes empty.
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
}

char* DuplicateCString(const char* text) {
    if (!text) return nullptr;
    size_t len = std::strlen(text);
    char* copy = new char[len + 1];
    std::memcpy(copy, text, len + 1);
    return copy;
}

char* CopyCString(char* target, const char* source, size_t size) {
    if (!target || !source || size == 0) return target;
    // Looks at no more than size - 1 bytes of the source: size 4 turns "hello" into "hel". A size
    // of 0 has returned already, so the subtraction cannot wrap.
    size_t n = strnlen(source, size - 1);
    std::memmove(target, source, n);
    target[n] = '\0';
    return target;
}
