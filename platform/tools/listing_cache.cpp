/*
 * Answers case-insensitive name lookups in a directory from listings kept in one process-wide map,
 * which a single mutex guards together with the batch depth and the clock. A lookup compares the
 * directory's present status with the stamp of the kept listing and reads the directory again when
 * they differ. The platform's own changes go through OwnChange, which erases the listing or, in a
 * batch, edits and restamps it. A change must be done on disk before it is noted, because the new
 * stamp is taken at that moment.
 */
#include "platform/tools/listing_cache.h"

#include "platform/tools/direntry.h"
#include "platform/tools/file_system_calls.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Both times are compared because a program can set mtime back, while ctime still moves on; dev
// and ino tell a replaced directory from the former one at the same path.
struct ListingStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
};

bool SameFileTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool TimeBefore(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool SameListingStamp(const ListingStamp& a, const ListingStamp& b)
{
    return a.dev == b.dev && a.ino == b.ino && SameFileTime(a.mtime, b.mtime) && SameFileTime(a.ctime, b.ctime);
}

ListingStamp ListingStampOf(const struct stat& st)
{
    ListingStamp s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
}

// The names of one directory, grouped by their program text in capitals (as
// String::EqualsIgnoreCase compares); each group in sorted order of the disk
// names.
struct KeptListing {
    ListingStamp stamp;
    bool trusted = false;   // usable while the stamp holds
    bool batch = false;     // kept current by a batch; dropped when it ends
    std::unordered_map<std::string, std::vector<std::string>> groups;
};

std::string FoldName(const String& text)
{
    std::string key(text.View());
    for (char& c : key)
        c = String::UpperChar(c);
    return key;
}

void AddName(KeptListing& listing, const std::string& diskName)
{
    std::vector<std::string>& group = listing.groups[FoldName(FromDiskName(diskName))];
    // The binary search keeps the group sorted, as FindEntry's choice depends on it, and makes a
    // second add of the same name do nothing.
    auto at = std::lower_bound(group.begin(), group.end(), diskName);
    if (at == group.end() || *at != diskName)
        group.insert(at, diskName);
}

void RemoveName(KeptListing& listing, const std::string& diskName)
{
    auto it = listing.groups.find(FoldName(FromDiskName(diskName)));
    if (it == listing.groups.end())
        return;
    auto at = std::lower_bound(it->second.begin(), it->second.end(), diskName);
    if (at != it->second.end() && *at == diskName)
        it->second.erase(at);
    if (it->second.empty())
        listing.groups.erase(it);
}

constexpr size_t kMaxListings = 256;

// Not recursive: ListingNow runs while it is held, so a clock set from outside must not call back
// into the cache.
std::mutex g_listingMutex;
std::unordered_map<std::string, KeptListing> g_keptListings;
int g_listingBatchDepth = 0;

std::function<timespec()>& ListingClockSource()
{
    static std::function<timespec()> source;
    return source;
}

timespec ListingNow()
{
    if (ListingClockSource())
        return ListingClockSource()();
    // The coarse clock moves in ticks, as Linux file times do; a finer one could run ahead inside
    // a tick and make a listing look settled too soon.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

bool ReadListing(const std::string& directory, KeptListing& listing)
{
    DIR* d = fscalls::OpenDir(directory.empty() ? "/" : directory.c_str());
    if (d == nullptr)
        return false;
    while (dirent* e = ::readdir(d)) {
        std::string_view n(e->d_name);
        if (n != "." && n != "..")
            listing.groups[FoldName(FromDiskName(n))].emplace_back(n);
    }
    ::closedir(d);
    // readdir promises no order, and the binary searches above need sorted groups.
    for (auto& [key, group] : listing.groups)
        std::sort(group.begin(), group.end());
    return true;
}

// The directory and last name of a disk path; false for the root.
bool SplitDiskPath(const std::string& path, std::string& directory, std::string& name)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 >= path.size())
        return false;
    // "/a/b" splits into "/a" and "b", "/b" into "/" and "b"; the root keeps its slash and so
    // matches FindEntry's key.
    directory = slash == 0 ? std::string("/") : path.substr(0, slash);
    name = path.substr(slash + 1);
    return true;
}

// The listing of a directory this process just changed (a name removed, a
// name added; either may be empty): kept current inside a batch, dropped
// outside one.
void OwnChange(const std::string& directory, const std::string& removed, const std::string& added)
{
    std::lock_guard<std::mutex> lock(g_listingMutex);
    auto it = g_keptListings.find(directory);
    if (it == g_keptListings.end())
        return;
    struct stat st;
    if (g_listingBatchDepth == 0 || fscalls::Stat(directory.c_str(), &st) != 0) {
        g_keptListings.erase(it);
        return;
    }
    // Removal comes before addition, so renaming a name to itself leaves it listed.
    if (!removed.empty())
        RemoveName(it->second, removed);
    if (!added.empty())
        AddName(it->second, added);
    // The stamp now covers the process's own change, so the next FindEntry sees no difference.
    // Trust is given without the clock test, and the batch flag limits it to the length of the
    // batch.
    it->second.stamp = ListingStampOf(st);
    it->second.trusted = true;
    it->second.batch = true;
}

void OwnChange(const std::string& path, bool added)
{
    std::string directory, name;
    if (SplitDiskPath(path, directory, name))
        OwnChange(directory, added ? std::string() : name, added ? name : std::string());
}

} // namespace

// An empty function brings back the system clock.
void SetDirectoryListingClock(std::function<timespec()> clock)
{
    std::lock_guard<std::mutex> lock(g_listingMutex);
    ListingClockSource() = std::move(clock);
}

namespace listing_cache {

bool FindEntry(const std::string& directory, const String& wanted, std::string& found)
{
    const std::string key = directory.empty() ? std::string("/") : directory;
    std::lock_guard<std::mutex> lock(g_listingMutex);
    // The clock before the status: a change after this moment has a later time.
    const timespec now = ListingNow();
    struct stat st;
    if (fscalls::Stat(key.c_str(), &st) != 0)
        return false;
    const ListingStamp stamp = ListingStampOf(st);
    auto it = g_keptListings.find(key);
    if (it == g_keptListings.end() || !it->second.trusted || !SameListingStamp(it->second.stamp, stamp)) {
        KeptListing listing;
        if (!ReadListing(key, listing)) {
            if (it != g_keptListings.end())
                g_keptListings.erase(it);
            return false;
        }
        // This status was taken before the read, so a change made during the read shows as a
        // different stamp at the next lookup.
        listing.stamp = stamp;
        const timespec& last = TimeBefore(stamp.mtime, stamp.ctime) ? stamp.ctime : stamp.mtime;
        // With the last change at 100.004 s and now also 100.004 s, the listing serves this call
        // but is read again on the next; with now at 100.008 s it is trusted.
        listing.trusted = TimeBefore(last, now);
        // Makes room only for a new key, by dropping the listings no batch holds; batch listings
        // stay, so the map may grow past the limit.
        if (it == g_keptListings.end() && g_keptListings.size() >= kMaxListings) {
            for (auto drop = g_keptListings.begin(); drop != g_keptListings.end();)
                drop = drop->second.batch ? std::next(drop) : g_keptListings.erase(drop);
        }
        it = g_keptListings.insert_or_assign(key, std::move(listing)).first;
    }
    found.clear();
    auto group = it->second.groups.find(FoldName(wanted));
    if (group == it->second.groups.end())
        return true;
    // In a group README, Readme, the wanted name Readme returns at the second entry, while readme
    // falls back to the first, README.
    for (const std::string& name : group->second) {
        if (FromDiskName(name) == wanted) {
            found = name;
            return true;
        }
        if (found.empty())
            found = name;
    }
    return true;
}

void NoteAdded(const std::string& path) { OwnChange(path, true); }

void NoteRemoved(const std::string& path) { OwnChange(path, false); }

void NoteRenamed(const std::string& from, const std::string& to)
{
    std::string fromDirectory, fromName, toDirectory, toName;
    if (!SplitDiskPath(from, fromDirectory, fromName) || !SplitDiskPath(to, toDirectory, toName))
        return;
    // Within one directory one status call restamps its listing.
    if (fromDirectory == toDirectory) {
        OwnChange(toDirectory, fromName, toName);
        return;
    }
    OwnChange(fromDirectory, fromName, std::string());
    OwnChange(toDirectory, std::string(), toName);
}

void BeginBatch()
{
    std::lock_guard<std::mutex> lock(g_listingMutex);
    ++g_listingBatchDepth;
}

void EndBatch()
{
    std::lock_guard<std::mutex> lock(g_listingMutex);
    // Batches nest: only the outermost end drops listings, and an end without a begin is ignored.
    if (g_listingBatchDepth > 0 && --g_listingBatchDepth == 0) {
        for (auto it = g_keptListings.begin(); it != g_keptListings.end();)
            it = it->second.batch ? g_keptListings.erase(it) : std::next(it);
    }
}

}  // namespace listing_cache
