// Object base file primitives: little-endian values and length-prefixed strings
// over a binary C stream, and the program clock.
//
// Reads that meet the end of the file deliver zeros or the empty text. A string
// count larger than the bytes left in the file is damaged data: it reads as the
// end of the data (empty text, the stream left at its end), so nothing grows
// without bound and every later read also meets the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>

#include "foundation/stringi.h"
#include "platform/tools/string.h"

// Writing; the results are the numbers of bytes written.
size_t StoreLong(FILE* file, uint32_t value);
size_t StoreShort(FILE* file, uint32_t value);           // the low 16 bits
size_t StoreBool(FILE* file, uint8_t flag);              // 2 bytes
size_t StoreBytes(FILE* file, const void* data, size_t n);
size_t StoreStringI(FILE* file, const StringI& text);
size_t StoreString(FILE* file, const String& text);
size_t StoreCStr(FILE* file, const char* text);

// Reading.
void LoadLong(FILE* file, uint32_t& value);
void LoadLong(FILE* file, int32_t& value);
void LoadLong(FILE* file, long& value);                  // sign-extended from 32 bits
void LoadShort(FILE* file, int32_t& value);              // sign-extended
void LoadShort(FILE* file, int16_t& value);
void LoadShort(FILE* file, long& value);
void LoadBool(FILE* file, uint8_t& flag);                // low byte of a 16-bit value
void LoadBool(FILE* file, bool& flag);
size_t LoadBytes(FILE* file, void* buffer, size_t n);
void LoadStringI(FILE* file, StringI& text);
// The text of the next string record, for a look-up: where the stream's
// buffer holds the whole record, ended by its NUL, the text where it lies
// (valid until the next read from the stream); else the record loaded into
// `spare` and its text. Either way the text LoadStringI would give.
const char* LoadTextInPlace(FILE* file, StringI& spare);
void LoadString(FILE* file, String& text);
// Reads a stored string into a character buffer of bufferSize bytes. A count of 0
// leaves the buffer unchanged; a longer text fills the buffer, is ended with a
// NUL and the rest of its stored bytes is skipped.
void LoadCStr(FILE* file, char* buffer, size_t bufferSize);
template <size_t N> void LoadCStr(FILE* file, char (&buffer)[N]) { LoadCStr(file, buffer, N); }

// The offset when the seek succeeded, else -1.
long SeekFile(FILE* file, long offset, int origin);

// The bytes between the stream's position and its end, or -1 when the stream
// cannot tell (not seekable).
int64_t RemainingBytes(FILE* file);
// RemainingBytes(file) == 0, answered from the stream's buffer while it holds bytes.
bool IsAtDataEnd(FILE* file);
// Tells RemainingBytes the length of a stream without a file of its own (a
// stream over bytes in memory), so that it need not seek to the end to learn
// it; a negative length forgets the stream. `taken`, when given, counts the
// bytes the stream has taken in from its source (the source's position), so
// that the stream's position is known without asking the source.
void SetStreamLength(FILE* file, int64_t length, const size_t* taken = nullptr);
// The stream's position (ftell), or -1.
long TellStream(FILE* file);

// The clock: seconds since 1970 (UTC), or the frozen time while frozen.
// Freezing does not nest; one ReleaseClock ends any number of freezes.
uint32_t GetClockTime();
void FreezeClock();
void ReleaseClock();
bool IsClockFrozen();

// Replaces the time source (default: time()); an empty function restores it.
void SetClockSource(std::function<time_t()> source);
