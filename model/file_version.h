// The format version and kind tag of the object base file being read, held for
// the whole program while one file is read, so that every element reader
// applies its version gates to the same number. Outside a read they give the
// values the program writes.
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

int32_t GetLoadingFileVersion();
void SetLoadingFileVersion(int32_t version);
int32_t GetLoadingFileKind();
void SetLoadingFileKind(int32_t kind);

// Sets the version and tag for one read and puts back the former ones at the
// end of the scope.
class LoadingFileScope {
public:
    LoadingFileScope(int32_t version, int32_t kind);
    ~LoadingFileScope();
    LoadingFileScope(const LoadingFileScope&) = delete;
    LoadingFileScope& operator=(const LoadingFileScope&) = delete;

private:
    int32_t oldVersion_;
    int32_t oldKind_;
};
