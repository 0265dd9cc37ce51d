#include "platform/tools/file_stream.h"

#include "platform/tools/direntry.h"
#include "platform/tools/file_system_calls.h"
#include "platform/tools/listing_cache.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

std::atomic<long long> g_failAfter{-1};
std::atomic<bool> g_exchangeEnabled{true};

std::atomic<unsigned long long> g_statCalls{0};
std::atomic<unsigned long long> g_listings{0};
std::atomic<unsigned long long> g_syncs{0};
std::atomic<unsigned long long> g_renames{0};

void Count(std::atomic<unsigned long long>& counter)
{
    counter.fetch_add(1, std::memory_order_relaxed);
}

// Streams that need a layer between the C library and the descriptor: text mode
// (LF -> CR LF) and the write-failure seam.
struct Cookie {
    int fd = -1;
    bool text = false;
    long long limit = -1;      // bytes that may still reach the disk in all; -1 unlimited
    long long written = 0;
    FILE* file = nullptr;
};

std::mutex g_cookieMutex;
std::unordered_map<FILE*, Cookie*> g_cookies;

// Writes up to n bytes; a short count when the seam's limit cuts the write, -1
// with errno when nothing could be written.
ssize_t RawWrite(Cookie* c, const char* p, size_t n)
{
    size_t allowed = n;
    if (c->limit >= 0) {
        long long room = c->limit - c->written;
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        if (static_cast<long long>(n) > room)
            allowed = static_cast<size_t>(room);
    }
    const bool cut = allowed < n;
    size_t done = 0;
    while (done < allowed) {
        ssize_t k = ::write(c->fd, p + done, allowed - done);
        if (k < 0) {
            if (errno == EINTR)
                continue;
            if (done == 0)
                return -1;
            break;
        }
        done += static_cast<size_t>(k);
    }
    c->written += static_cast<long long>(done);
    if (cut)
        errno = ENOSPC;
    return static_cast<ssize_t>(done);
}

ssize_t CookieWrite(void* v, const char* buf, size_t size)
{
    Cookie* c = static_cast<Cookie*>(v);
    if (!c->text)
        return RawWrite(c, buf, size);
    size_t consumed = 0;
    while (consumed < size) {
        const char* start = buf + consumed;
        const char* nl = static_cast<const char*>(std::memchr(start, '\n', size - consumed));
        size_t seg = nl != nullptr ? static_cast<size_t>(nl - start) : size - consumed;
        if (seg > 0) {
            ssize_t k = RawWrite(c, start, seg);
            if (k < 0)
                return consumed > 0 ? static_cast<ssize_t>(consumed) : -1;
            consumed += static_cast<size_t>(k);
            if (static_cast<size_t>(k) < seg)
                return static_cast<ssize_t>(consumed);
        }
        if (nl != nullptr) {
            ssize_t k = RawWrite(c, "\r\n", 2);
            if (k < 2)
                return consumed > 0 ? static_cast<ssize_t>(consumed) : -1;
            consumed += 1;
        }
    }
    return static_cast<ssize_t>(consumed);
}

ssize_t CookieRead(void* v, char* buf, size_t size)
{
    Cookie* c = static_cast<Cookie*>(v);
    for (;;) {
        ssize_t k = ::read(c->fd, buf, size);
        if (k < 0 && errno == EINTR)
            continue;
        return k;
    }
}

int CookieSeek(void* v, off64_t* pos, int whence)
{
    Cookie* c = static_cast<Cookie*>(v);
    off_t r = ::lseek(c->fd, static_cast<off_t>(*pos), whence);
    if (r < 0)
        return -1;
    *pos = r;
    return 0;
}

int CookieClose(void* v)
{
    Cookie* c = static_cast<Cookie*>(v);
    {
        std::lock_guard<std::mutex> lock(g_cookieMutex);
        g_cookies.erase(c->file);
    }
    int rc = ::close(c->fd);
    delete c;
    return rc;
}

int StreamFd(FILE* f)
{
    int fd = ::fileno(f);
    if (fd >= 0)
        return fd;
    std::lock_guard<std::mutex> lock(g_cookieMutex);
    auto it = g_cookies.find(f);
    return it == g_cookies.end() ? -1 : it->second->fd;
}

// Share modes as open-file-description locks far past any real data. Every open
// for writing marks the writer range, every deny-write open the deny-write range;
// then each looks for marks of other opens in the range it conflicts with. A mark
// is a shared lock on the range's first byte when the descriptor can read (a lock
// kind needs the matching access), else an exclusive lock on a free byte after it.
// Marking before looking means that of two racing opens at least one sees the
// other.
constexpr off_t kRangeBytes = 257;
constexpr off_t kWriterRange = off_t(1) << 62;
constexpr off_t kDenyWriteRange = kWriterRange + 2 * kRangeBytes;

enum class LockResult { Done, Conflict, Unsupported };

LockResult SetLock(int fd, short type, off_t byte)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return LockResult::Done;
    if (errno == EACCES || errno == EAGAIN)
        return LockResult::Conflict;
    return LockResult::Unsupported;
}

LockResult Mark(int fd, bool readable, off_t range)
{
    if (readable)
        return SetLock(fd, F_RDLCK, range);
    for (off_t i = 1; i < kRangeBytes; ++i) {
        LockResult r = SetLock(fd, F_WRLCK, range + i);
        if (r != LockResult::Conflict)
            return r;
    }
    return LockResult::Conflict;
}

// Conflict when another open holds a mark in the range.
LockResult Probe(int fd, off_t range)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = range;
    fl.l_len = kRangeBytes;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return LockResult::Unsupported;
    return fl.l_type == F_UNLCK ? LockResult::Done : LockResult::Conflict;
}

bool ApplyShareMode(int fd, bool readable, bool writing, bool denyWrite)
{
    // A file system without these locks (or all marking bytes taken) leaves the
    // open unguarded rather than failing it.
    if (writing && Mark(fd, readable, kWriterRange) == LockResult::Unsupported)
        return true;
    if (denyWrite && Mark(fd, readable, kDenyWriteRange) == LockResult::Unsupported)
        return true;
    if (denyWrite && Probe(fd, kWriterRange) == LockResult::Conflict)
        return false;
    if (writing && Probe(fd, kDenyWriteRange) == LockResult::Conflict)
        return false;
    return true;
}

mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtol(line.c_str() + 6, nullptr, 8));
    }
    mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

// The disk path a safe save replaces: a link is followed to the file it names, so
// that the link stays and the temporary file lies on the same file system. With
// `found`, the status of the file there (null when there is none).
std::string SaveTargetDisk(const String& path, struct stat* found = nullptr, bool* exists = nullptr)
{
    std::string disk;
    struct stat st;
    bool there = fscalls::ResolveExisting(path, disk, st);
    if (there && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(disk.c_str(), nullptr)) {
            disk = real;
            std::free(real);
        }
        there = exists != nullptr && fscalls::Stat(disk.c_str(), &st) == 0;
    }
    if (exists != nullptr) {
        *exists = there;
        if (there)
            *found = st;
    }
    return disk;
}

std::string DirectoryOf(const std::string& disk)
{
    const size_t slash = disk.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : disk.substr(0, slash);
}

// The batches of file writes: their depth, the directories whose renames are
// to be synced when the outermost one ends, and the umask read when it began.
std::mutex g_batchMutex;
int g_writeBatchDepth = 0;
std::set<std::string> g_unsyncedDirectories;
int g_batchUmask = -1;

mode_t UmaskForNewFiles()
{
    {
        std::lock_guard<std::mutex> lock(g_batchMutex);
        if (g_batchUmask >= 0)
            return static_cast<mode_t>(g_batchUmask);
    }
    return CurrentUmask();
}

// A new empty file ".<name>.XXXXXX" beside the disk path with the usual
// permissions, open for writing; -1 when it cannot be made. Without `noted`
// the kept listing of the directory does not learn of it: the caller renames
// or removes it before anything looks there.
int OpenTempBesideDisk(const std::string& disk, std::string& temp, bool noted = true)
{
    const size_t slash = disk.rfind('/');
    const std::string dir = slash == 0 ? std::string() : disk.substr(0, slash);
    std::string name = disk.substr(slash + 1);
    if (name.size() > 200)
        name.resize(200);
    temp = dir + "/." + name + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    ::fchmod(fd, 0666 & ~UmaskForNewFiles());
    if (noted)
        listing_cache::NoteAdded(temp);
    return fd;
}

std::string MakeTempBesideDisk(const std::string& disk)
{
    std::string temp;
    const int fd = OpenTempBesideDisk(disk, temp);
    if (fd < 0)
        return std::string();
    ::close(fd);
    return temp;
}

// Writes every byte (as far as the write-failure seam allows); false with
// errno on failure.
bool WriteAll(int fd, std::string_view bytes)
{
    const long long limit = g_failAfter.load();
    size_t allowed = bytes.size();
    if (limit >= 0 && static_cast<unsigned long long>(limit) < allowed)
        allowed = static_cast<size_t>(limit);
    size_t done = 0;
    while (done < allowed) {
        const ssize_t k = ::write(fd, bytes.data() + done, allowed - done);
        if (k < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(k);
    }
    if (done < bytes.size()) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// Writes every byte and closes the file, synced first when asked; false
// with errno on failure. `modTime` gets the file's modification time once
// the bytes are written.
bool WriteAndClose(int fd, std::string_view bytes, bool sync, time_t* modTime = nullptr)
{
    bool ok = WriteAll(fd, bytes);
    int err = ok ? 0 : errno;
    struct stat st;
    if (ok && modTime != nullptr)
        *modTime = ::fstat(fd, &st) == 0 ? st.st_mtime : 0;
    if (ok && sync && fscalls::Fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok)
        errno = err;
    return ok;
}

void SyncDirectory(const std::string& dir)
{
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fscalls::Fsync(dfd);
        ::close(dfd);
    }
}

// Syncs the directory of a rename now, or at the end of the batch.
void SyncDirectorySoon(const std::string& dir)
{
    {
        std::lock_guard<std::mutex> lock(g_batchMutex);
        if (g_writeBatchDepth > 0) {
            g_unsyncedDirectories.insert(dir);
            return;
        }
    }
    SyncDirectory(dir);
}

// Renames the temporary file over the target (both disk paths), keeping the
// permissions of the regular file it replaces (`replaced`: its status, null
// when there is none); the directory is synced now or at the end of the batch.
bool RenameOver(const std::string& src, const std::string& dst, const struct stat* replaced)
{
    if (replaced != nullptr && S_ISREG(replaced->st_mode))
        ::chmod(src.c_str(), replaced->st_mode & 07777);
    if (fscalls::Rename(src.c_str(), dst.c_str()) != 0)
        return false;
    listing_cache::NoteRenamed(src, dst);
    SyncDirectorySoon(DirectoryOf(dst));
    return true;
}

// RenameOver whatever file is at the target now.
bool ReplaceDisk(const std::string& src, const std::string& dst)
{
    struct stat st;
    return RenameOver(src, dst, fscalls::Stat(dst.c_str(), &st) == 0 ? &st : nullptr);
}

void RemoveDisk(const std::string& disk)
{
    if (::unlink(disk.c_str()) == 0)
        listing_cache::NoteRemoved(disk);
}

// Whether the regular file holds exactly these bytes.
bool HoldsBytes(const std::string& disk, std::string_view bytes)
{
    const int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[65536];
    size_t at = 0;
    bool same = true;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            same = n == 0 && at == bytes.size();
            break;
        }
        if (at + static_cast<size_t>(n) > bytes.size() ||
            std::memcmp(buf, bytes.data() + at, static_cast<size_t>(n)) != 0) {
            same = false;
            break;
        }
        at += static_cast<size_t>(n);
    }
    ::close(fd);
    return same;
}

String EnvPath(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? FromDiskName(v) : String();
}

} // namespace

int fscalls::Stat(const char* path, struct stat* st)
{
    Count(g_statCalls);
    return ::stat(path, st);
}

int fscalls::Lstat(const char* path, struct stat* st)
{
    Count(g_statCalls);
    return ::lstat(path, st);
}

DIR* fscalls::OpenDir(const char* path)
{
    Count(g_listings);
    return ::opendir(path);
}

int fscalls::Fsync(int fd)
{
    Count(g_syncs);
    return ::fsync(fd);
}

int fscalls::Rename(const char* from, const char* to)
{
    Count(g_renames);
    return ::rename(from, to);
}

int fscalls::Exchange(const char* a, const char* b)
{
    Count(g_renames);
    if (!g_exchangeEnabled.load()) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
}

FileSystemCounts GetFileSystemCounts()
{
    FileSystemCounts counts;
    counts.statCalls = g_statCalls.load(std::memory_order_relaxed);
    counts.directoryListings = g_listings.load(std::memory_order_relaxed);
    counts.syncs = g_syncs.load(std::memory_order_relaxed);
    counts.renames = g_renames.load(std::memory_order_relaxed);
    return counts;
}

FILE* OpenFile(const String& path, const char* mode, int shareMode)
{
    if (mode == nullptr || std::strchr("rwa", mode[0]) == nullptr || mode[0] == '\0' || path.IsEmpty()) {
        errno = path.IsEmpty() ? ENOENT : EINVAL;
        return nullptr;
    }
    const char kind = mode[0];
    const bool plus = std::strchr(mode, '+') != nullptr;
    const bool writing = kind != 'r' || plus;
    const bool text = writing && std::strchr(mode, 't') != nullptr;

    int flags = O_CLOEXEC | (plus ? O_RDWR : kind == 'r' ? O_RDONLY : O_WRONLY);
    if (kind != 'r')
        flags |= O_CREAT;
    if (kind == 'a')
        flags |= O_APPEND;
    if (std::strchr(mode, 'x') != nullptr && kind != 'r')
        flags |= O_EXCL;

    const std::string disk = ResolveDiskPath(path);
    // a named pipe without a partner would block the open for good
    struct stat pre;
    const bool existed = fscalls::Stat(disk.c_str(), &pre) == 0;
    const bool isPipe = existed && S_ISFIFO(pre.st_mode);
    int fd = ::open(disk.c_str(), flags | (isPipe ? O_NONBLOCK : 0), 0666);
    if (fd < 0)
        return nullptr;
    if (!existed && (flags & O_CREAT) != 0)
        listing_cache::NoteAdded(disk);
    if (isPipe)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto fail = [fd](int err) -> FILE* {
        ::close(fd);
        errno = err;
        return nullptr;
    };
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return fail(errno);
    if (S_ISDIR(st.st_mode))
        return fail(EISDIR);
    const int share = shareMode & 0x70;
    const bool readable = kind == 'r' || plus;
    if (!ApplyShareMode(fd, readable, writing, share == ShareDenyWrite || share == ShareDenyReadWrite))
        return fail(EACCES);
    if (kind == 'w' && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)
        return fail(errno);

    std::string cmode(1, kind);
    if (plus)
        cmode += '+';
    const long long limit = writing ? g_failAfter.load() : -1;
    if (!text && limit < 0) {
        FILE* f = ::fdopen(fd, cmode.c_str());
        if (f == nullptr)
            return fail(errno);
        return f;
    }
    Cookie* c = new Cookie;
    c->fd = fd;
    c->text = text;
    c->limit = limit;
    cookie_io_functions_t io{CookieRead, CookieWrite, CookieSeek, CookieClose};
    std::lock_guard<std::mutex> lock(g_cookieMutex);
    FILE* f = ::fopencookie(c, cmode.c_str(), io);
    if (f == nullptr) {
        delete c;
        return fail(errno);
    }
    c->file = f;
    g_cookies[f] = c;
    return f;
}

void SetWriteFailureAfter(long long bytes)
{
    g_failAfter.store(bytes < 0 ? -1 : bytes);
}

long long GetWriteFailureAfter()
{
    return g_failAfter.load();
}

String MakeTempName(const String& prefix)
{
    String dir = EnvPath("TMPDIR");
    if (dir.IsEmpty())
        dir = "/tmp";
    String name = DirEntry(prefix).GetName();
    if (name.IsEmpty() || !DirEntry(name).IsValid())
        name = "s";
    std::string tmpl = ResolveDiskPath(dir) + "/" + ToDiskName(name) + std::to_string(::getpid()) + "-XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return String();
    ::close(fd);
    return FromDiskName(tmpl);
}

String MakeTempNameBeside(const String& target)
{
    const std::string temp = MakeTempBesideDisk(SaveTargetDisk(target));
    return temp.empty() ? String() : FromDiskName(temp);
}

bool SyncAndClose(FILE* stream)
{
    if (stream == nullptr)
        return false;
    int err = 0;
    if (std::fflush(stream) != 0)
        err = errno != 0 ? errno : EIO;
    else if (std::ferror(stream))
        err = EIO;
    const int fd = StreamFd(stream);
    if (err == 0 && fd >= 0 && fscalls::Fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        err = errno;
    if (std::fclose(stream) != 0 && err == 0)
        err = errno != 0 ? errno : EIO;
    if (err != 0)
        errno = err;
    return err == 0;
}

bool ReplaceFile(const String& tempPath, const String& targetPath)
{
    return ReplaceDisk(ResolveDiskPath(tempPath), SaveTargetDisk(targetPath));
}

bool CanCreateBeside(const String& target)
{
    const std::string dir = DirectoryOf(SaveTargetDisk(target));
    struct stat st;
    return fscalls::Stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

WholeFileResult WriteWholeFile(const String& target, std::string_view bytes, time_t* modTime)
{
    if (modTime != nullptr)
        *modTime = 0;
    struct stat st;
    bool exists = false;
    const std::string disk = SaveTargetDisk(target, &st, &exists);
    if (exists && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) == bytes.size() &&
        HoldsBytes(disk, bytes) && ::utimensat(AT_FDCWD, disk.c_str(), nullptr, 0) == 0) {
        if (modTime != nullptr)
            *modTime = fscalls::Stat(disk.c_str(), &st) == 0 ? st.st_mtime : 0;
        return WholeFileResult::Unchanged;
    }

    // The temporary file is renamed or removed at once: the kept listing
    // learns of the rename alone.
    std::string temp;
    const int fd = OpenTempBesideDisk(disk, temp, false);
    if (fd < 0)
        return WholeFileResult::Failed;
    if (WriteAndClose(fd, bytes, true, modTime) && RenameOver(temp, disk, exists ? &st : nullptr))
        return WholeFileResult::Written;
    const int err = errno;
    RemoveDisk(temp);
    if (modTime != nullptr)
        *modTime = 0;
    errno = err;
    return WholeFileResult::Failed;
}

FileWriteBatch::FileWriteBatch()
{
    const mode_t mask = CurrentUmask();
    std::lock_guard<std::mutex> lock(g_batchMutex);
    if (g_writeBatchDepth++ == 0)
        g_batchUmask = static_cast<int>(mask);
    listing_cache::BeginBatch();
}

FileWriteBatch::~FileWriteBatch()
{
    std::set<std::string> dirs;
    {
        std::lock_guard<std::mutex> lock(g_batchMutex);
        listing_cache::EndBatch();
        if (--g_writeBatchDepth > 0)
            return;
        g_batchUmask = -1;
        dirs.swap(g_unsyncedDirectories);
    }
    for (const std::string& dir : dirs)
        SyncDirectory(dir);
}

FileReplaceSet::~FileReplaceSet()
{
    RemoveTemporaries();
}

void FileReplaceSet::RemoveTemporaries(const std::function<void()>& step)
{
    for (const Entry& entry : entries_) {
        const bool removes = !entry.temp.empty() || !entry.earlier.empty();
        if (!entry.temp.empty())
            RemoveDisk(entry.temp);
        if (!entry.earlier.empty() && entry.earlier != entry.temp)
            RemoveDisk(entry.earlier);
        if (removes && step)
            step();
    }
    entries_.clear();
}

FileReplaceSet::StageResult FileReplaceSet::Stage(const String& target, std::string_view bytes)
{
    Entry entry;
    entry.disk = SaveTargetDisk(target);
    struct stat st;
    if (fscalls::Stat(entry.disk.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            return StageResult::Failed;
        }
        if (static_cast<unsigned long long>(st.st_size) == bytes.size() && HoldsBytes(entry.disk, bytes))
            return StageResult::Unchanged;
        entry.replaces = true;
    }
    const int fd = OpenTempBesideDisk(entry.disk, entry.temp);
    if (fd < 0)
        return StageResult::Failed;
    if (entry.replaces)
        ::fchmod(fd, st.st_mode & 07777);
    if (!WriteAndClose(fd, bytes, false)) {
        const int err = errno;
        RemoveDisk(entry.temp);
        errno = err;
        return StageResult::Failed;
    }
    entries_.push_back(std::move(entry));
    return StageResult::Staged;
}

// Puts one staged file in place; a replaced file stays under `earlier` until
// the set is done.
bool FileReplaceSet::PutInPlace(Entry& entry)
{
    if (!entry.replaces) {
        if (fscalls::Rename(entry.temp.c_str(), entry.disk.c_str()) != 0)
            return false;
        listing_cache::NoteRenamed(entry.temp, entry.disk);
        entry.temp.clear();
        return true;
    }
    if (fscalls::Exchange(entry.temp.c_str(), entry.disk.c_str()) == 0) {
        entry.earlier = entry.temp;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No exchange here: the earlier file moves aside, then the new one comes in.
    const std::string aside = MakeTempBesideDisk(entry.disk);
    if (aside.empty())
        return false;
    if (fscalls::Rename(entry.disk.c_str(), aside.c_str()) != 0) {
        const int err = errno;
        RemoveDisk(aside);
        errno = err;
        return false;
    }
    entry.earlier = aside;
    if (fscalls::Rename(entry.temp.c_str(), entry.disk.c_str()) != 0) {
        const int err = errno;
        TakeBack(entry);
        errno = err;
        return false;
    }
    listing_cache::NoteRemoved(entry.temp);
    entry.temp.clear();
    return true;
}

// Undoes PutInPlace: the earlier file, or no file, at the target again.
void FileReplaceSet::TakeBack(Entry& entry)
{
    if (!entry.replaces) {
        RemoveDisk(entry.disk);
        return;
    }
    if (entry.earlier.empty())
        return;
    if (fscalls::Rename(entry.earlier.c_str(), entry.disk.c_str()) == 0) {
        listing_cache::NoteRemoved(entry.earlier);
        if (entry.earlier == entry.temp)
            entry.temp.clear();
        entry.earlier.clear();
    }
}

bool FileReplaceSet::Commit(const std::function<void()>& step)
{
    std::set<std::string> dirs;
    for (size_t i = 0; i < entries_.size(); ++i) {
        dirs.insert(DirectoryOf(entries_[i].disk));
        if (PutInPlace(entries_[i])) {
            if (step)
                step();
            continue;
        }
        const int err = errno;
        failed_ = entries_[i].disk;
        for (size_t k = i; k-- > 0;)
            TakeBack(entries_[k]);
        RemoveTemporaries();
        for (const std::string& dir : dirs)
            SyncDirectorySoon(dir);
        errno = err;
        return false;
    }
    RemoveTemporaries(step);  // the replaced files
    for (const std::string& dir : dirs)
        SyncDirectorySoon(dir);
    return true;
}

String FileReplaceSet::FailedTarget() const
{
    return FromDiskName(failed_);
}

void SetRenameExchangeEnabled(bool enabled)
{
    g_exchangeEnabled.store(enabled);
}

String GetProgramDir()
{
    std::string buf(PATH_MAX, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n <= 0)
        return DirEntry::GetCWD().GetFull();
    buf.resize(static_cast<size_t>(n));
    return DirEntry(FromDiskName(buf)).GetPath().GetFull();
}

String GetSettingsDir()
{
    String dir = EnvPath("ZUB_SETTINGS_DIR");
    if (!dir.IsEmpty())
        return DirEntry(dir).GetFull();
    dir = EnvPath("XDG_CONFIG_HOME");
    if (!dir.IsEmpty())
        return DirEntry(dir + "/zub").GetFull();
    String home = EnvPath("HOME");
    if (home.IsEmpty())
        home = "/";
    return DirEntry(home + "/.config/zub").GetFull();
}
