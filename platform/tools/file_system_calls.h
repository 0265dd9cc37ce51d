// The counted file-system calls of the platform layer: every path status call,
// directory listing, sync and rename that direntry.cpp and file_stream.cpp make
// goes through these, so that GetFileSystemCounts (file_stream.h) can tell how
// the work of an operation grows.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <string>

#include "platform/tools/string.h"

namespace fscalls {

int Stat(const char* path, struct stat* st);
int Lstat(const char* path, struct stat* st);
DIR* OpenDir(const char* path);
int Fsync(int fd);
int Rename(const char* from, const char* to);
// Swaps two existing names in one step (counted as a rename); EINVAL where the
// file system cannot.
int Exchange(const char* a, const char* b);

// ResolveDiskPath that also tells whether the path exists: true with its
// lstat in st (a link is not followed), false when it exists in no case.
bool ResolveExisting(const String& path, std::string& disk, struct stat& st);

}  // namespace fscalls
