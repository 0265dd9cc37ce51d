/*
 * Puts help texts on disk with CR LF line ends, either staged in a replace set or written through
 * a temporary file that is renamed over the target. Appending bypasses the line end conversion and
 * writes the bytes as given. A separate check tells whether a name can stand for a file directly
 * inside a folder.
 */
#include "hyperdoc/help_files.h"

#include <cstdio>
#include <string>

#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"

namespace {

std::string WithCrLf(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    char previous = 0;
    // Looks at the input's previous character, so "a\nb\r\n" becomes "a\r\nb\r\n"; a lone CR stays
    // as it is.
    for (char c : text) {
        // A CR LF that a text brought along stays one line end.
        if (c == '\n' && previous != '\r') bytes += '\r';
        bytes += c;
        previous = c;
    }
    return bytes;
}

}  // namespace

bool StageHelpFile(FileReplaceSet& files, const String& path, std::string_view text) {
    // Any stage result other than Failed counts as success.
    return files.Stage(path, WithCrLf(text)) != FileReplaceSet::StageResult::Failed;
}

HelpFileResult WriteHelpFile(const String& path, std::string_view text) {
    const std::string bytes = WithCrLf(text);
    // A file that replaces another is synced before the rename, so that the
    // older one survives a crash; a new file has nothing to keep.
    const bool replacing = DirEntry(path).Exists();
    const String temp = MakeTempNameBeside(path);
    if (temp.IsEmpty()) return HelpFileResult::OpenFailed;
    FILE* out = OpenFile(temp, "wb");
    if (!out) {
        DirEntry(temp).Kill();
        return HelpFileResult::OpenFailed;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (replacing) {
        // The close call stands before `&& ok` so that it runs even after a short write.
        ok = SyncAndClose(out) && ok;
    } else {
        ok = std::fflush(out) == 0 && !std::ferror(out) && ok;
        ok = std::fclose(out) == 0 && ok;
    }
    // The target is replaced only after everything was written and closed without error.
    ok = ok && ReplaceFile(temp, path);
    if (!ok) {
        DirEntry(temp).Kill();
        return HelpFileResult::WriteFailed;
    }
    return HelpFileResult::Ok;
}

bool AppendHelpFile(const String& path, std::string_view bytes) {
    FILE* out = OpenFile(path, "ab");
    if (!out) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here.
    return std::fclose(out) == 0 && ok;
}

bool IsPlainFileName(const String& name) {
    if (name.IsEmpty() || name == "." || name == "..") return false;
    // Measures the name in its disk form, which may differ in length from the String.
    if (ToDiskName(name).size() > 255) return false;
    for (char c : name.View()) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Unsigned, so bytes from 128 up are not mistaken for control characters.
        if (u < 32 || u == 127) return false;
        switch (c) {
        case '/': case '\\': case ':':
            return false;
        default: break;
        }
    }
    return true;
}
