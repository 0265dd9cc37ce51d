/*
 * Turns program path texts into names on disk and runs lookups, copies, moves, listings and status
 * queries on them. A DirEntry only normalises and stores text; the disk is consulted when an
 * operation passes that text through MakeFullPath and ResolveDisk, which tries the spelling as
 * written before searching for another case. Relative entries are completed from the process's
 * current directory at each call, so SetCWD changes what existing ones refer to. Kill, MoveTo and
 * MakeDir report their changes to listing_cache, whose listings later resolutions use. Dir and
 * FileStat hold snapshots that change only when Update runs.
 */
#include "platform/tools/direntry.h"

#include "platform/tools/file_stream.h"
#include "platform/tools/file_system_calls.h"
#include "platform/tools/listing_cache.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Decodes strict UTF-8 into code points; false on any malformed sequence.
bool DecodeUtf8(std::string_view s, std::u32string& out)
{
    // On failure out still holds the code points decoded so far, so a caller must ignore it when
    // the result is false.
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t n;
        // The lead byte gives the length and the top bits. 0xC0 and 0xC1 are refused here because
        // they could only start two-byte forms of ASCII. Example: E2 82 AC starts with cp = 2,
        // becomes 0x82 after the second byte and 0x20AC, the euro sign, after the third.
        if (c < 0x80) { cp = c; n = 1; }
        else if (c >= 0xC2 && c <= 0xDF) { cp = c & 0x1F; n = 2; }
        else if (c >= 0xE0 && c <= 0xEF) { cp = c & 0x0F; n = 3; }
        else if (c >= 0xF0 && c <= 0xF4) { cp = c & 0x07; n = 4; }
        else return false;
        // A sequence cut off by the end of the text must be refused before its continuation bytes
        // are read.
        if (i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // These checks need the finished value: they refuse overlong forms (E0 80 AF would give
        // 0x2F), values above 0x10FFFF and the surrogate range.
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += n;
    }
    return true;
}

bool IsDriveLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// '/' separators, no drive, no doubled or trailing separators.
std::string NormalizeText(std::string_view in)
{
    // Example: "C:\a\\b\" becomes "C:/a//b/", then "/a//b/", then "/a/b". "." and ".." levels stay
    // in the text; MakeFullPath removes them.
    std::string s(in);
    std::replace(s.begin(), s.end(), '\\', '/');
    // Only the two characters of the drive go, so "c:dir" becomes the relative "dir". A bare "c:"
    // becomes "." rather than an empty path.
    if (s.size() >= 2 && s[1] == ':' && IsDriveLetter(s[0])) {
        s.erase(0, 2);
        if (s.empty())
            s = ".";
    }
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    // The size test keeps the root "/" from becoming empty.
    if (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// Judges the text as the caller gave it, before normalisation, so both separators end a level.
// Lengths are counted in bytes of the program text, not of the name on disk: a level of 255 passes
// and one of 256 fails. A colon is accepted.
bool CheckValid(std::string_view text)
{
    if (text.empty())
        return false;
    size_t level = 0;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        // The control test has to come first: strchr also finds the terminating NUL, so a zero
        // byte would otherwise count as one of the listed characters.
        if (c < 0x20 || std::strchr("*?\"<>|", ch) != nullptr)
            return false;
        if (ch == '/' || ch == '\\')
            level = 0;
        else if (++level > 255)
            return false;
    }
    return true;
}

// Empty levels are dropped, so "/a//b" gives "a" and "b", and both "/" and "" give no levels. The
// result does not tell an absolute path from a relative one.
std::vector<std::string> SplitLevels(std::string_view path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string CurrentDirDisk()
{
    // getcwd reports ERANGE when the buffer is too small, so the size doubles until the path fits.
    // Any other failure, such as a removed current directory, falls back to the root.
    std::string buf(256, '\0');
    for (;;) {
        if (getcwd(buf.data(), buf.size()) != nullptr) {
            buf.resize(std::strlen(buf.c_str()));
            return buf;
        }
        if (errno != ERANGE)
            return "/";
        buf.resize(buf.size() * 2);
    }
}

// Must be given errno as the failed call left it; callers that clean up first save the value,
// since closing or deleting files can change it.
int ErrnoToFileError(int err)
{
    switch (err) {
    case 0: return FileErrorNone;
    case ENOENT: case ENOTDIR: return FileErrorNotFound;
    case EEXIST: return FileErrorExists;
    case EACCES: case EPERM: case EROFS: case EBUSY: case ETXTBSY: return FileErrorAccess;
    case ENOSPC: case EDQUOT: case EFBIG: return FileErrorNoSpace;
    case EINVAL: case ENAMETOOLONG: return FileErrorInvalid;
    case ENOTEMPTY: return FileErrorNotEmpty;
    case EISDIR: return FileErrorIsDir;
    default: return FileErrorOther;
    }
}

// Such a last level is not a name. GetName, GetPath and CutExtension use this to switch to the
// full path before they cut the text.
bool LastLevelIsDots(const String& path)
{
    std::string_view v = path.View();
    size_t slash = v.rfind('/');
    std::string_view last = slash == std::string_view::npos ? v : v.substr(slash + 1);
    return last == "." || last == "..";
}

// The last level of a disk path as a program text.
String DiskLastLevel(const std::string& disk)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken.
    return FromDiskName(std::string_view(disk).substr(disk.rfind('/') + 1));
}

// A name read from disk inside a directory; the name is never taken for a drive
// ("x:y.txt" is a name on this platform).
DirEntry JoinDiskName(const DirEntry& dir, const String& name)
{
    // Putting "./" in front keeps a colon away from the second position, where NormalizeText would
    // cut "x:" off as a drive.
    String text = dir.GetText().IsEmpty() ? String(".") : dir.GetText();
    if (text.View().back() != '/')
        text += '/';
    return DirEntry(text + name);
}

// How ResolveDisk found a path.
enum class Found { AsWritten, OtherCase, Nowhere };

// ResolveDiskPath, telling also whether the path exists: as written (st then
// holds its lstat), in another case, or nowhere (some level exists in no case).
Found ResolveDisk(const String& path, std::string& out, struct stat& st)
{
    // From here on the text is absolute and free of "." and "..", so each level can be looked up
    // by name alone.
    const String full = MakeFullPath(path);
    out = ToDiskName(full);
    if (fscalls::Lstat(out.c_str(), &st) == 0)
        return Found::AsWritten;

    // Mostly only the last level is missing, in a directory that exists as
    // written.
    const std::string_view text = full.View();
    const size_t slash = text.rfind('/');
    // Entries directly under the root have their slash at 0 and go to the walk below.
    if (slash != std::string_view::npos && slash > 0) {
        const std::string directory = ToDiskName(String(text.substr(0, slash)));
        const String wanted(text.substr(slash + 1));
        std::string match;
        // A true result with an empty match settles that the directory has no such name in any
        // case. A false result settles nothing, and the walk below decides.
        if (listing_cache::FindEntry(directory, wanted, match)) {
            if (match.empty())
                return Found::Nowhere;
            out = directory + "/" + match;
            return Found::OtherCase;
        }
    }

    // Walks from the root with cur holding the disk bytes found so far. For "/data/SUB/a.txt" with
    // "/data/sub/a.txt" on disk, "data" is found as written, "SUB" is replaced by "sub", and
    // "a.txt" is then looked up inside "/data/sub".
    std::string cur;
    bool lost = false;
    bool changed = false;
    for (const std::string& level : SplitLevels(text)) {
        const String wanted(level);
        std::string exact = cur + "/" + ToDiskName(wanted);
        // Testing lost first stops disk access after the first missing level; the remaining levels
        // are appended as written.
        if (lost || fscalls::Lstat(exact.c_str(), &st) == 0) {
            cur = std::move(exact);
            continue;
        }
        std::string match;
        if (!listing_cache::FindEntry(cur, wanted, match) || match.empty()) {
            lost = true;
            cur = std::move(exact);
            continue;
        }
        // The match is already in disk bytes and must not go through ToDiskName again.
        cur += "/" + match;
        changed = true;
    }
    out = cur.empty() ? std::string("/") : cur;
    // A missing level outweighs a corrected one, but out keeps the corrections made before it. A
    // new file or directory therefore lands inside the existing parent even when that parent was
    // spelled in another case.
    return lost ? Found::Nowhere : changed ? Found::OtherCase : Found::AsWritten;
}

// Describes what a symbolic link points to, so a dangling link counts as missing. The lstat result
// of ResolveDisk is reused when the path exists as written and is no link, which saves a second
// call.
bool StatDisk(const String& path, struct stat& st)
{
    std::string disk;
    switch (ResolveDisk(path, disk, st)) {
    case Found::Nowhere:
        return false;
    case Found::AsWritten:
        if (!S_ISLNK(st.st_mode))
            return true;
        break;
    case Found::OtherCase:
        break;
    }
    // After an other-case match st may describe a parent level or nothing at all, so it has to be
    // filled again.
    return fscalls::Stat(disk.c_str(), &st) == 0;
}

} // namespace

std::string ToDiskName(const String& text)
{
    // ASCII bytes are the same in Windows-1252 and UTF-8, so such names need no conversion.
    if (IsAscii(text.View()))
        return text.Std();
    return text.ToUtf8();
}

String FromDiskName(std::string_view diskName)
{
    if (IsAscii(diskName))
        return String(diskName);
    std::u32string cps;
    // The fallback is all or nothing: one malformed sequence or unmappable character returns the
    // whole name as raw bytes, never a mixture of converted and raw parts.
    if (!DecodeUtf8(diskName, cps))
        return String(diskName);
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) {
        int b = UnicodeToCp1252(cp);
        if (b < 0)
            return String(diskName);
        out += static_cast<char>(b);
    }
    return String(out);
}

String MakeFullPath(const String& path)
{
    std::string text = NormalizeText(path.View());
    if (text.empty() || text[0] != '/') {
        // The current directory comes as disk bytes and is converted first, so that the joined
        // path is program text throughout. If it is "/", the doubled slash disappears in
        // SplitLevels.
        std::string cwd = FromDiskName(CurrentDirDisk()).Std();
        text = cwd + "/" + text;
    }
    std::vector<std::string> levels;
    for (std::string& part : SplitLevels(text)) {
        if (part == ".")
            continue;
        // Works on the text alone, without following links: "/a/./b/../c" gives "/a/c". A ".." at
        // the root is dropped, so "/../a" gives "/a".
        if (part == "..") {
            if (!levels.empty())
                levels.pop_back();
            continue;
        }
        levels.push_back(std::move(part));
    }
    std::string out;
    for (const std::string& level : levels)
        out += "/" + level;
    return String(out.empty() ? std::string("/") : out);
}

std::string ResolveDiskPath(const String& path)
{
    std::string disk;
    struct stat st;
    ResolveDisk(path, disk, st);
    return disk;
}

// Unlike StatDisk this leaves st describing a final symbolic link itself, not its target. When
// false is returned, disk still holds the partly resolved path.
bool fscalls::ResolveExisting(const String& path, std::string& disk, struct stat& st)
{
    switch (ResolveDisk(path, disk, st)) {
    case Found::AsWritten:
        return true;
    case Found::OtherCase:
        return fscalls::Lstat(disk.c_str(), &st) == 0;
    case Found::Nowhere:
        break;
    }
    return false;
}

String ResolvePath(const String& path)
{
    return FromDiskName(ResolveDiskPath(path));
}

// ---------------------------------------------------------------------------
// DirEntry

DirEntry::DirEntry() : path_(".") {}

// Invalid text is stored all the same; it only makes IsValid false.
DirEntry::DirEntry(const String& path)
    : path_(NormalizeText(path.View())), valid_(CheckValid(path.View()))
{
}

String DirEntry::GetFull(int /*style*/) const
{
    return MakeFullPath(path_);
}

String DirEntry::GetName() const
{
    // The full path has no dot levels left, so the call recurses once at most. With "/a/b" as
    // current directory, ".." gives "a".
    if (LastLevelIsDots(path_))
        return DirEntry(GetFull()).GetName();
    std::string_view v = path_.View();
    size_t slash = v.rfind('/');
    return String(slash == std::string_view::npos ? v : v.substr(slash + 1));
}

String DirEntry::GetBase(char sep) const
{
    String name = GetName();
    // Only the last separator counts: "a.tar.gz" has the base "a.tar" and the extension "gz". A
    // name that starts with its only separator, such as ".x", has an empty base.
    size_t pos = name.View().rfind(sep);
    return pos == std::string_view::npos ? name : String(name.View().substr(0, pos));
}

String DirEntry::GetExtension(char sep) const
{
    String name = GetName();
    size_t pos = name.View().rfind(sep);
    return pos == std::string_view::npos ? String() : String(name.View().substr(pos + 1));
}

DirEntry& DirEntry::CutExtension(char sep)
{
    if (LastLevelIsDots(path_))
        path_ = GetFull();
    std::string_view v = path_.View();
    size_t slash = v.rfind('/');
    size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    size_t pos = v.rfind(sep);
    // A separator in a parent level must not be cut: in "dir.d/file" the dot is at 3 and the name
    // starts at 6, so the path stays as it is.
    if (pos != std::string_view::npos && pos >= nameStart)
        path_ = String(v.substr(0, pos));
    return *this;
}

DirEntry& DirEntry::ChangeExtension(const String& ext, char sep)
{
    CutExtension(sep);
    if (!ext.IsEmpty()) {
        path_ += sep;
        path_ += ext;
    }
    return *this;
}

DirEntry DirEntry::GetPath() const
{
    if (LastLevelIsDots(path_))
        return DirEntry(GetFull()).GetPath();
    std::string_view v = path_.View();
    size_t slash = v.rfind('/');
    if (slash == std::string_view::npos)
        return DirEntry(".");
    // The parent of a first-level entry is the root; cutting at 0 would leave an empty path. The
    // root is its own parent.
    if (slash == 0)
        return DirEntry("/");
    return DirEntry(String(v.substr(0, slash)));
}

bool DirEntry::ToAbs()
{
    path_ = GetFull();
    return true;
}

// Climbs out of the levels of the current directory that the target does not share, then descends.
// From "/a/d" to "/a/b/c" one level is shared, so the result is "../b/c"; equal paths give ".".
bool DirEntry::ToRel()
{
    const std::vector<std::string> target = SplitLevels(GetFull().View());
    const std::vector<std::string> base = SplitLevels(MakeFullPath(".").View());
    size_t common = 0;
    // Levels are compared without regard to case, as in disk resolution, so a differently spelled
    // parent still counts as shared.
    while (common < target.size() && common < base.size() &&
           String(target[common]).EqualsIgnoreCase(String(base[common])))
        ++common;
    std::string out;
    for (size_t i = common; i < base.size(); ++i)
        out += out.empty() ? ".." : "/..";
    for (size_t i = common; i < target.size(); ++i) {
        if (!out.empty())
            out += '/';
        out += target[i];
    }
    path_ = String(out.empty() ? std::string(".") : out);
    return true;
}

DirEntry& DirEntry::operator+=(const DirEntry& rel)
{
    // Invalidity sticks: the result is invalid if either side was, even when an absolute rel
    // replaces the whole text.
    valid_ = valid_ && rel.valid_;
    const std::string_view r = rel.path_.View();
    if (r.empty() || r == ".")
        return *this;
    if (r[0] == '/' || path_.IsEmpty() || path_ == ".") {
        path_ = rel.path_;
        return *this;
    }
    if (path_.View().back() != '/')
        path_ += '/';
    path_ += rel.path_;
    return *this;
}

bool DirEntry::Find(const String& searchPath, char sep)
{
    // For an absolute entry the search path is ignored.
    if (!path_.IsEmpty() && path_.View()[0] == '/') {
        if (!IsFile())
            return false;
        return ToAbs();
    }
    std::string_view list = searchPath.View();
    size_t start = 0;
    // The first directory that has the file wins. The last item sets start to size + 1, which ends
    // the loop, and an empty list makes one pass that finds nothing.
    while (start <= list.size()) {
        size_t end = list.find(sep, start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view dir = list.substr(start, end - start);
        while (!dir.empty() && (dir.front() == ' ' || dir.front() == '\t'))
            dir.remove_prefix(1);
        while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\t'))
            dir.remove_suffix(1);
        // Blank items are skipped, so the current directory is searched only if the list names it,
        // for instance as ".". If nothing is found, the entry keeps its text.
        if (!dir.empty()) {
            DirEntry candidate{String(dir)};
            candidate += *this;
            if (candidate.IsFile()) {
                path_ = candidate.GetFull();
                return true;
            }
        }
        start = end + 1;
    }
    return false;
}

bool DirEntry::Exists() const
{
    struct stat st;
    return StatDisk(path_, st);
}

bool DirEntry::IsDir() const
{
    struct stat st;
    return StatDisk(path_, st) && S_ISDIR(st.st_mode);
}

bool DirEntry::IsFile() const
{
    struct stat st;
    return StatDisk(path_, st) && S_ISREG(st.st_mode);
}

int DirEntry::Kill() const
{
    const std::string disk = ResolveDiskPath(path_);
    struct stat st;
    // Lstat makes a symbolic link count as itself, so the link is removed and its target stays.
    if (fscalls::Lstat(disk.c_str(), &st) != 0)
        return ErrnoToFileError(errno);
    int rc = S_ISDIR(st.st_mode) ? ::rmdir(disk.c_str()) : ::unlink(disk.c_str());
    if (rc != 0)
        return ErrnoToFileError(errno);
    // Reported only after the removal succeeded, and with the resolved disk name rather than the
    // caller's spelling.
    listing_cache::NoteRemoved(disk);
    return FileErrorNone;
}

int DirEntry::CopyTo(const DirEntry& target, CopyAction /*action*/) const
{
    const std::string srcDisk = ResolveDiskPath(path_);
    struct stat src;
    if (fscalls::Stat(srcDisk.c_str(), &src) != 0)
        return ErrnoToFileError(errno);
    if (S_ISDIR(src.st_mode))
        return FileErrorIsDir;

    DirEntry dest = target;
    // The source's name on disk is used, not the spelling in path_. JoinDiskName keeps a name such
    // as "x:y.txt" whole.
    if (dest.IsDir())
        dest = JoinDiskName(dest, DiskLastLevel(srcDisk));
    // Resolved only after the name was appended, so an existing file in another case is the one
    // compared and replaced.
    const std::string dstDisk = ResolveDiskPath(dest.path_);
    struct stat dst;
    const bool existed = fscalls::Stat(dstDisk.c_str(), &dst) == 0;
    // Comparing device and inode catches what a comparison of texts would miss: hard links,
    // symbolic links and other spellings of the same file.
    if (existed && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)
        return FileErrorInvalid;   // copying a file onto itself would empty it

    FILE* in = OpenFile(path_, "rb", ShareDenyNone);
    if (in == nullptr)
        return ErrnoToFileError(errno);
    // A file is replaced only by a complete copy, written beside it and renamed
    // over it. An existing one stays open for writing meanwhile: that is the share
    // check (a file held against writers elsewhere is refused). Other kinds of
    // target, and directories that take no new file, are written in place.
    FILE* guard = nullptr;
    String temp;
    // dst is filled only if the target existed, so existed has to be tested before dst is read,
    // here and in the cleanup below.
    if (!existed || S_ISREG(dst.st_mode)) {
        // Append mode opens the file without truncating it, so its contents survive if the copy
        // fails.
        if (existed && (guard = OpenFile(dest.path_, "ab", ShareDenyNone)) == nullptr) {
            int err = errno;
            std::fclose(in);
            return ErrnoToFileError(err);
        }
        temp = MakeTempNameBeside(dest.path_);
    }
    // Each return after this point goes through finish, so that the guard is closed after the
    // replacement or cleanup and not before.
    auto finish = [&](int result) {
        if (guard != nullptr)
            std::fclose(guard);
        return result;
    };
    FILE* out = OpenFile(temp.IsEmpty() ? dest.path_ : temp, "wb", ShareDenyNone);
    if (out == nullptr) {
        // Saved first because fclose and Kill can overwrite errno.
        int err = errno;
        std::fclose(in);
        if (!temp.IsEmpty())
            DirEntry(temp).Kill();
        return finish(ErrnoToFileError(err));
    }
    int result = FileErrorNone;
    std::vector<char> buf(64 * 1024);
    for (;;) {
        size_t n = std::fread(buf.data(), 1, buf.size(), in);
        if (n > 0 && std::fwrite(buf.data(), 1, n, out) != n) {
            result = ErrnoToFileError(errno ? errno : EIO);
            break;
        }
        // A short read means the end or an error, and ferror tells which. A file of exactly 65536
        // bytes needs a second read that returns 0; an empty file leaves the loop at once with
        // nothing written.
        if (n < buf.size()) {
            if (std::ferror(in))
                result = ErrnoToFileError(errno ? errno : EIO);
            break;
        }
    }
    std::fclose(in);
    // Clears what earlier calls left behind, so that the error reported below belongs to the
    // flush, close or replacement.
    errno = 0;
    // Buffered data may reach the disk only now, so a full disk can first show here. An earlier
    // error in result is kept.
    if (temp.IsEmpty()) {
        if (std::fflush(out) != 0 && result == FileErrorNone)
            result = ErrnoToFileError(errno ? errno : EIO);
        if (std::fclose(out) != 0 && result == FileErrorNone)
            result = ErrnoToFileError(errno ? errno : EIO);
    } else if (!SyncAndClose(out) && result == FileErrorNone) {
        result = ErrnoToFileError(errno ? errno : EIO);
    }
    // Runs only after the temporary file was written and closed without error; until then the
    // target has its old contents.
    if (result == FileErrorNone && !temp.IsEmpty() && !ReplaceFile(temp, dest.path_))
        result = ErrnoToFileError(errno ? errno : EIO);
    if (result != FileErrorNone) {
        // The result of the cleanup is ignored, so the caller gets the error that stopped the
        // copy.
        if (!temp.IsEmpty())
            DirEntry(temp).Kill();
        else if (!existed || S_ISREG(dst.st_mode))
            if (::unlink(dstDisk.c_str()) == 0)   // no half-copied file (never a device)
                listing_cache::NoteRemoved(dstDisk);
        return finish(result);
    }
    ::chmod(dstDisk.c_str(), src.st_mode & 07777);
    return finish(FileErrorNone);
}

int DirEntry::MoveTo(const DirEntry& target) const
{
    const std::string srcDisk = ResolveDiskPath(path_);
    struct stat st;
    if (fscalls::Lstat(srcDisk.c_str(), &st) != 0)
        return ErrnoToFileError(errno);
    DirEntry dest = target;
    // Only a non-directory is put inside an existing directory; a directory is renamed to the
    // target path itself.
    if (dest.IsDir() && !S_ISDIR(st.st_mode))
        dest = JoinDiskName(dest, DiskLastLevel(srcDisk));
    const std::string dstDisk = ResolveDiskPath(dest.path_);
    if (fscalls::Rename(srcDisk.c_str(), dstDisk.c_str()) == 0) {
        listing_cache::NoteRemoved(srcDisk);
        listing_cache::NoteAdded(dstDisk);
        return FileErrorNone;
    }
    // Rename cannot cross file systems. For a plain file that case falls through to copy and
    // delete; a directory gets the error, since CopyTo does not take directories.
    if (errno != EXDEV || S_ISDIR(st.st_mode))
        return ErrnoToFileError(errno);
    // The source is removed only after a complete copy. If Kill then fails, its error is returned
    // and both files exist.
    int rc = CopyTo(dest);
    if (rc != FileErrorNone)
        return rc;
    return Kill();
}

bool DirEntry::MakeDir() const
{
    const std::string disk = ResolveDiskPath(path_);
    // Creates each prefix in turn, parents first: "/a/b" tries "/a" and then "/a/b". Starting at 1
    // skips the leading slash, which would give an empty prefix.
    for (size_t pos = 1; pos <= disk.size(); ++pos) {
        if (pos == disk.size() || disk[pos] == '/') {
            const std::string prefix = disk.substr(0, pos);
            if (::mkdir(prefix.c_str(), 0777) == 0)
                listing_cache::NoteAdded(prefix);
            else if (errno != EEXIST)
                return false;
        }
    }
    // EEXIST is also reported when a plain file has the name, so only this check shows that the
    // result is a directory.
    struct stat st;
    return fscalls::Stat(disk.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DirEntry::SetCWD() const
{
    // A directory found as written needs no resolution.
    if (::chdir(ToDiskName(MakeFullPath(path_)).c_str()) == 0)
        return true;
    return ::chdir(ResolveDiskPath(path_).c_str()) == 0;
}

DirEntry DirEntry::GetCWD()
{
    return DirEntry(FromDiskName(CurrentDirDisk()));
}

// ---------------------------------------------------------------------------
// Dir

Dir::Dir(const DirEntry& pathAndPattern)
{
    String name = pathAndPattern.GetName();
    // Only the last level is examined; wildcards in earlier levels are taken as part of the
    // directory name.
    if (name.Search('*') != String::NotFound || name.Search('?') != String::NotFound) {
        dir_ = pathAndPattern.GetPath();
        pattern_ = name;
    } else {
        dir_ = pathAndPattern;
    }
    Update();
}

Dir::Dir(const DirEntry& directory, const String& pattern) : dir_(directory), pattern_(pattern)
{
    Update();
}

bool Dir::MatchesWildcard(const String& name, const String& pattern)
{
    // "*.*" needs its own case because the matcher below would demand a dot, and names without an
    // extension would be left out.
    if (pattern == "*.*" || pattern == "*")
        return true;
    std::string_view n = name.View();
    std::string_view p = pattern.View();
    // When a mismatch follows a '*', the match goes back to the latest star and lets it take one
    // more character. With "a*bc" and "abbc" the star first takes nothing, fails at the second 'b'
    // against 'c', then takes one 'b' and the rest fits.
    size_t ni = 0, pi = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == '?' || String::UpperChar(p[pi]) == String::UpperChar(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end may match nothing; any other remaining pattern character means the
    // name was too short.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

bool Dir::Update()
{
    // Cleared before the directory is opened, so a failed update leaves an empty list and not the
    // old one.
    entries_.clear();
    names_.clear();
    const std::string disk = ResolveDiskPath(dir_.GetText());
    DIR* d = fscalls::OpenDir(disk.c_str());
    if (d == nullptr)
        return false;
    std::vector<String> found;
    while (dirent* e = ::readdir(d)) {
        std::string_view n(e->d_name);
        if (n == "." || n == "..")
            continue;
        String name = FromDiskName(n);
        if (!MatchesWildcard(name, pattern_))
            continue;
        struct stat st;
        // Uses the raw bytes from readdir, not the converted name. Stat follows links, so a link
        // to a regular file is listed, while dangling links and links to directories are not.
        if (fscalls::Stat((disk + "/" + std::string(n)).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        found.push_back(std::move(name));
    }
    ::closedir(d);
    std::sort(found.begin(), found.end(), [](const String& a, const String& b) {
        int c = a.CompareIgnoreCase(b);
        // Names that differ only in case are ordered by an exact comparison, so their order does
        // not depend on how readdir returned them.
        return c != 0 ? c < 0 : a.Compare(b) < 0;
    });
    // Entries are built on the full path, so they stay valid if the current directory changes
    // later.
    const String base = dir_.GetFull();
    for (String& name : found) {
        // The entry must be built before name is moved into names_, as the two lists share their
        // indexes.
        entries_.push_back(JoinDiskName(DirEntry(base), name));
        names_.push_back(std::move(name));
    }
    return true;
}

// ---------------------------------------------------------------------------
// FileStat

bool FileStat::Update(const DirEntry& entry)
{
    // Reset first, so that after a failed update Exists is false and no old size or time remains.
    kind_ = FileKindNone;
    size_ = 0;
    modTime_ = 0;
    struct stat st;
    if (!StatDisk(entry.GetText(), st))
        return false;
    kind_ = S_ISREG(st.st_mode) ? FileKindFile : S_ISDIR(st.st_mode) ? FileKindDir : FileKindOther;
    size_ = static_cast<uint64_t>(st.st_size);
    modTime_ = st.st_mtime;
    return true;
}

int FileStat::GetFileSystemKind(const DirEntry& entry)
{
    std::string disk = ResolveDiskPath(entry.GetText());
    // Climbs until statfs succeeds: for "/a/new/x" it tries that path, then "/a/new", then "/a".
    // If even the root fails, long names are assumed.
    for (;;) {
        struct statfs fs;
        if (::statfs(disk.c_str(), &fs) == 0)
            return fs.f_namelen <= 12 ? FileSystemShortNames : FileSystemLongNames;
        size_t slash = disk.rfind('/');
        if (slash == std::string::npos || disk == "/")
            return FileSystemLongNames;
        disk = slash == 0 ? std::string("/") : disk.substr(0, slash);
    }
}
