/*
 * Keeps the version and kind of the file being loaded as process-wide values; a LoadingFileScope
 * sets both and puts the former ones back when it ends, so scopes may nest.
 */
#include "model/file_version.h"

namespace {
int32_t loadingVersion = CurrentFileFormatVersion;
int32_t loadingKind = FileKindPlain;
}  // namespace

int32_t GetLoadingFileVersion() { return loadingVersion; }
void SetLoadingFileVersion(int32_t version) { loadingVersion = version; }
int32_t GetLoadingFileKind() { return loadingKind; }
void SetLoadingFileKind(int32_t kind) { loadingKind = kind; }

LoadingFileScope::LoadingFileScope(int32_t version, int32_t kind)
    : oldVersion_(loadingVersion), oldKind_(loadingKind) {
    loadingVersion = version;
    loadingKind = kind;
}

LoadingFileScope::~LoadingFileScope() {
    loadingVersion = oldVersion_;
    loadingKind = oldKind_;
}
