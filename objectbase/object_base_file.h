// The object base file ("*.zub"): the kind tag, the body (format version 49;
// every older version is read) and the relationship part.
//
// Readers check every count against the bytes left and note any read past
// the end; such a file, and one of a format version newer than this program,
// is reported to the caller, which refuses it. A writer refuses an object base
// whose counts the file's 16-bit counts cannot carry before it writes a byte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/tools/string.h"

class ClassIndexTable;
class ObjectBase;
class ObjectBaseRoot;
class Window;

// The part version of the relationship part written.
inline constexpr int32_t RelationshipPartVersion = 6;

// The largest number a 16-bit count of the file holds (it is read signed).
inline constexpr int32_t MaxFileCount = 32767;

bool IsKnownFileKind(int32_t kind);
bool HasRelationshipPart(int32_t kind);
// The tag a save writes: POET 4714, else ObjectStore 4716, else 4713.
int32_t GetFileKindFor(const ObjectBaseRoot& base);

enum class FileReadResult {
    Ok,
    UnknownKind,    // the kind tag is none of the six
    NewerVersion,   // written by a newer program (format version above 49)
    Damaged,        // cut short, a count or length beyond the data, or inconsistent
};

// An input stream over a whole file held in memory. It notes every read past
// the end of the data and a string count that sent the reader to the end, so
// that a damaged file is told from a complete one.
class ObjectBaseInput {
public:
    explicit ObjectBaseInput(const std::string& data);
    ~ObjectBaseInput();
    ObjectBaseInput(const ObjectBaseInput&) = delete;
    ObjectBaseInput& operator=(const ObjectBaseInput&) = delete;

    // Reads the whole stream from its start; none when it cannot be read.
    static std::unique_ptr<ObjectBaseInput> FromFile(FILE* file);

    // The stream (binary, positioned at the start); none when the platform
    // could not make one.
    FILE* GetStream() const { return stream_; }
    size_t GetSize() const { return size_; }
    // The reader's position (the stream reads ahead).
    size_t GetPosition() const;
    size_t GetRemaining() const { return size_ - GetPosition(); }
    // A read went past the end, or a reader was sent to the end by a count.
    bool IsOverrun() const { return overrun_ || endSeek_; }

    // The input of a stream made here, or none.
    static ObjectBaseInput* Of(FILE* stream);

private:
    // Takes over a block holding `size` bytes.
    ObjectBaseInput(std::unique_ptr<char[]> data, size_t size);
    void OpenStream();
    static long ReadHook(void* cookie, char* buffer, size_t size);
    static int SeekHook(void* cookie, int64_t* offset, int whence);

    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t position_ = 0;          // of the next byte the stream takes in
    bool overrun_ = false;
    bool endSeek_ = false;
    FILE* stream_ = nullptr;
};

// Whether every count of the object base fits the file's 16-bit counts; the
// first that does not is described in `what`.
bool CountsFitFile(ObjectBase& base, String* what = nullptr);

// The body (everything between the kind tag and the relationship part) at the
// stream's position, read under the file's kind tag. The writer answers false
// when a write failed.
bool StoreObjectBaseBody(ObjectBase& base, FILE* file, const ClassIndexTable& classes);
FileReadResult LoadObjectBaseBody(ObjectBase& base, FILE* file, int32_t kind, Window* parent);

// The relationship part: class positions, graph labels, relationships and
// the user's relationship types. The writer clamps positions to 16 bits.
bool WriteRelationshipPart(ObjectBase& base, FILE* file);
FileReadResult ReadRelationshipPart(ObjectBase& base, FILE* file, Window* parent, int32_t kind);
// Makes the relationships that the inheritance links and the reference and
// member-class slots imply and the relationship list lacks (the end of
// reading a relationship part; files without one get it too).
void RepairRelationships(ObjectBase& base);

// Tag, body and relationship part of a whole file; the writer checks the
// counts first and answers false (nothing written) when they do not fit, or
// when a write failed.
bool WriteObjectBaseFile(ObjectBase& base, FILE* file);
// The object base's file written into memory; empty when it cannot be written.
std::string WriteObjectBaseBytes(ObjectBase& base);
// Reads a whole file from its start into a new, empty object base: switches
// the persistence flavour by the kind tag and reads body and relationship
// part (a file of a kind without one gets the relationships its links and
// slots imply). Only the empty-modules question may be shown; the result
// tells the caller what to report.
FileReadResult ReadObjectBaseFile(ObjectBase& base, FILE* file, Window* parent);
// The object base as its file holds it, read back into a new object base of
// the same directory and file name that no window shows (to try a change on):
// empty modules are kept and nothing is asked. Made in memory. None when it
// cannot be written or read; a list too long for the file is named in `tooMany`.
std::unique_ptr<ObjectBase> CopyObjectBase(ObjectBase& base, String* tooMany = nullptr);
