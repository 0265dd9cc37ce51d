// Format versions and kind tags of object base files, and the format of the
// file being read, which every element reader is handed so that it applies its
// version gates to the file it reads.
#pragma once

#include <cstdint>

// The format version written by this program.
inline constexpr int32_t CurrentFileFormatVersion = 49;

// Kind tags of object base files.
enum ObjectBaseFileKind : int32_t {
    FileKindPlainOld = 4711,
    FileKindPoetOld = 4712,
    FileKindPlain = 4713,
    FileKindPoet = 4714,
    FileKindObjectStoreOld = 4715,
    FileKindObjectStore = 4716,
};

inline bool IsPoetKind(int32_t kind) { return kind == FileKindPoetOld || kind == FileKindPoet; }
inline bool IsObjectStoreKind(int32_t kind) { return kind == FileKindObjectStoreOld || kind == FileKindObjectStore; }

// The format of the records being read: by default the one this program
// writes (also the format of clipboard and drag payloads).
struct FileFormat {
    int32_t version = CurrentFileFormatVersion;
    int32_t kind = FileKindPlain;
};
