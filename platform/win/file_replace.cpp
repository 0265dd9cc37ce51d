/*
 * Puts the bytes in a temporary file and moves it onto the target only after writing, syncing and
 * closing have all succeeded.
 */
#include "platform/win/file_replace.h"

#include <cstdio>

#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"

bool WriteFileReplacing(const String& path, std::string_view bytes) {
    const String temp = MakeTempNameBeside(path);
    if (temp.IsEmpty())
        return false;
    FILE* out = OpenFile(temp, "wb");
    bool ok = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // SyncAndClose is called first so that a failed write still closes the file.
    if (out != nullptr)
        ok = SyncAndClose(out) && ok;
    ok = ok && ReplaceFile(temp, path);
    if (!ok)
        DirEntry(temp).Kill();
    return ok;
}
