/*
 * Looks up resources by type and number in a sorted directory, which comes either from a shared
 * object beside the program or from the caller. The constructors check the directory once, and
 * Find and the readers then rely on its order and bounds without testing them again. Text records
 * get a further check each time they are read. Pointers handed out lead straight into the
 * directory's data, so nothing is copied until a String is built.
 */
#include "platform/tools/resmgr.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/tools/file_stream.h"

namespace {

// Not owned: SetResManager just stores the pointer, and the manager's destructor clears it.
ResMgr* currentManager = nullptr;

// Puts the low byte first whatever the host's byte order or the pointer's alignment: bytes 0x11
// 0x01 give 0x0111, which is 273.
uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Both the check of the directory and the binary search in Find use this order; they must stay in
// agreement.
bool EntryLess(const ZubResEntry& a, uint16_t type, uint32_t id)
{
    return a.type != type ? a.type < type : a.id < id;
}

// Every entry inside the data block, stored sizes multiples of 4, entries
// strictly ascending by (type, id).
bool DirectoryIsSound(const ZubResDirectory* dir)
{
    if (dir == nullptr || dir->magic != ZubResMagic || dir->version != ZubResVersion)
        return false;
    // An empty directory may have null pointers.
    if (dir->count != 0 && (dir->entries == nullptr || dir->data == nullptr))
        return false;
    for (uint32_t i = 0; i < dir->count; ++i) {
        const ZubResEntry& e = dir->entries[i];
        // The offset is tested before the subtraction so that it cannot wrap, as offset + size
        // could in 32 bits. With dataSize 100 and offset 96, a size of 8 fails because only 4
        // bytes remain.
        if (e.size % 4 != 0 || e.offset > dir->dataSize || e.size > dir->dataSize - e.offset)
            return false;
        // Strict order also rules out duplicates, so a key names one entry at most.
        if (i > 0 && !EntryLess(dir->entries[i - 1], e.type, e.id))
            return false;
    }
    return true;
}

// "zubres1.dll" / "ZUBRES1.DLL" -> "libzubres1.so"; "" for an unusable name.
std::string SharedObjectName(const char* libraryName)
{
    if (libraryName == nullptr)
        return {};
    std::string name(libraryName);
    // Any directory part is dropped.
    const size_t sep = name.find_last_of("/\\");
    if (sep != std::string::npos)
        name.erase(0, sep + 1);
    for (char& c : name)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
            return {};
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
        name.resize(name.size() - 4);
    else if (name.size() > 6 && name.compare(name.size() - 3, 3, ".so") == 0 && name.rfind("lib", 0) == 0)
        return name;   // already the shared object's name
    // Stripping the ending can leave such a name: "..dll" becomes ".".
    if (name.empty() || name == "." || name == "..")
        return {};
    return "lib" + name + ".so";
}

// The record of a text: number, type 273, length twice, the text with its NUL.
bool TextRecord(const unsigned char* p, size_t size, uint32_t id, const char*& text, size_t& len)
{
    if (size < 8 || ReadU16(p) != id || ReadU16(p + 2) != RSC_STRING)
        return false;
    const size_t recLen = ReadU16(p + 4);
    // The length includes the 8-byte header and is even, while the stored size is rounded up to 4.
    // "Hello" takes 8 + 5 + 1 = 14 bytes in an entry of 16.
    if (ReadU16(p + 6) != recLen || recLen <= 8 || recLen % 2 != 0 || recLen > size)
        return false;
    // The text ends at the first NUL, which must lie within the record; bytes after it are
    // padding.
    const void* nul = std::memchr(p + 8, 0, recLen - 8);
    if (nul == nullptr)
        return false;
    text = reinterpret_cast<const char*>(p + 8);
    len = static_cast<const unsigned char*>(nul) - (p + 8);
    return true;
}

} // namespace

ResMgr::ResMgr(const char* libraryName)
{
    const std::string file = SharedObjectName(libraryName);
    if (file.empty())
        return;
    std::string dir = GetProgramDir().Std();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    // Set before loading, so GetPath names the file even when loading fails.
    path_ = String(dir + file);
    // RTLD_LOCAL keeps each library's ZubResTable out of the global scope, so several can be open
    // at once; dlsym asks this handle alone.
    handle_ = ::dlopen(path_.GetStr(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
        return;
    auto table = reinterpret_cast<ZubResTableFn>(::dlsym(handle_, "ZubResTable"));
    const ZubResDirectory* found = table != nullptr ? table() : nullptr;
    if (DirectoryIsSound(found))
        dir_ = found;
}

// The directory is not copied and must outlive the manager.
ResMgr::ResMgr(const ZubResDirectory* directory)
{
    if (DirectoryIsSound(directory))
        dir_ = directory;
}

ResMgr::~ResMgr()
{
    // Otherwise GetResManager would return a dangling pointer.
    if (currentManager == this)
        currentManager = nullptr;
    if (handle_ != nullptr)
        ::dlclose(handle_);
}

const ZubResEntry* ResMgr::Find(uint16_t type, uint32_t id) const
{
    if (dir_ == nullptr || id > 0xFFFF)
        return nullptr;
    const ZubResEntry* end = dir_->entries + dir_->count;
    const ZubResEntry* it = std::lower_bound(dir_->entries, end, std::make_pair(type, id),
        [](const ZubResEntry& e, const std::pair<uint16_t, uint32_t>& key) {
            return EntryLess(e, key.first, key.second);
        });
    // lower_bound gives the first entry not below the key, which may be a neighbour: with ids 4
    // and 7 present, a search for 5 lands on 7.
    return it != end && it->type == type && it->id == id ? it : nullptr;
}

bool ResMgr::IsAvailable(const ResId& id) const
{
    return IsAvailable(id.GetType(), id.GetId());
}

bool ResMgr::IsAvailable(uint16_t type, uint32_t id) const
{
    const ZubResEntry* e = Find(type, id);
    if (e == nullptr)
        return false;
    // This tells a missing text from an empty one, for which LoadString returns the same empty
    // String.
    if (type != RSC_STRING)
        return true;
    const char* text = nullptr;
    size_t len = 0;
    return TextRecord(dir_->data + e->offset, e->size, id, text, len);
}

String ResMgr::LoadString(uint32_t id) const
{
    const ZubResEntry* e = Find(RSC_STRING, id);
    const char* text = nullptr;
    size_t len = 0;
    if (e == nullptr || !TextRecord(dir_->data + e->offset, e->size, id, text, len))
        return String();
    return String(text, len);
}

const void* ResMgr::GetResource(uint16_t type, uint32_t id, size_t& size) const
{
    const ZubResEntry* e = Find(type, id);
    // This is the stored size, with any padding included.
    size = e != nullptr ? e->size : 0;
    return e != nullptr ? dir_->data + e->offset : nullptr;
}

String ResMgr::GetModuleName() const
{
    return dir_ != nullptr && dir_->moduleName != nullptr ? String(dir_->moduleName) : String();
}

ResMgr* Resource::GetResManager()
{
    return currentManager;
}

void Resource::SetResManager(ResMgr* mgr)
{
    currentManager = mgr;
}
