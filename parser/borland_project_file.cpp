/*
 * Loads a project file into a header, a list of records and trailing bytes, edits the file list in
 * memory and writes everything back in the same order. Read must succeed before Write or an edit;
 * otherwise they fail with NothingRead. Lookups and edits find the list through FileList and treat
 * the entries before TerminatorIndex as the listed ones. The status stays set until TakeStatus
 * collects it.
 */
#include "parser/borland_project_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace {

// With its closing NUL this is 23 bytes, and Read compares all of them; the second signature
// follows at offset 23 and the version at 30, which fills the 32-byte header.
const char Signature[] = "Turbo C Project File \x1A";
const uint8_t SecondSignature[7] = {0x01, 0x0D, 0x12, 0x17, 0x01, 0x1A, 0x00};
const uint16_t WrittenVersion = 0x0701;

// Little-endian whatever the host: bytes 0x35 0x00 give 53. The caller must make sure that two
// bytes are there.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Set16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

std::string Upper(const char* text) {
    std::string s = text ? text : "";
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

BorlandProjectFile::BorlandProjectFile(const char* path, const char* alternativePath)
    : path_(path ? path : ""), alternativePath_(alternativePath ? alternativePath : "") {}

bool BorlandProjectFile::Read() {
    std::vector<uint8_t> bytes;
    // Cleared first, so that after a failed read Write and the edits refuse to work on records
    // left from an earlier one.
    read_ = false;
    // Opening decides the choice: a path that opens but holds something else ends as NotAProject,
    // and the alternative is not tried.
    if (ReadAll(path_, bytes)) {
        status_ = ReadFromPath;
    } else if (!alternativePath_.empty() && ReadAll(alternativePath_, bytes)) {
        status_ = ReadFromAlternative;
    } else {
        status_ = NotOpened;
        return false;
    }
    // The header: both signatures and a version of major number 7.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0 ||
        std::memcmp(bytes.data() + 23, SecondSignature, 7) != 0 || (Read16(bytes.data() + 30) >> 8) != 7) {
        status_ = NotAProject;
        return false;
    }
    header_.assign(bytes.begin(), bytes.begin() + HeaderSize);
    records_.clear();
    trailer_.clear();
    size_t at = HeaderSize;
    // A record needs four bytes for type and length; a shorter rest goes to the trailer.
    while (at + 4 <= bytes.size()) {
        Record record;
        record.type = static_cast<int16_t>(Read16(bytes.data() + at));
        const size_t length = Read16(bytes.data() + at + 2);
        const size_t start = at + 4;
        // A record cut short by the end of the file keeps what is there.
        const size_t end = std::min(bytes.size(), start + length);
        record.data.assign(bytes.begin() + start, bytes.begin() + end);
        // Advances by the stated length, not the kept one, so a record cut short puts the position
        // past the end and leaves the trailer empty.
        at = start + length;
        const bool last = record.type == EndType;
        records_.push_back(std::move(record));
        if (last) break;
    }
    if (at < bytes.size()) trailer_.assign(bytes.begin() + at, bytes.end());
    read_ = true;
    return true;
}

bool BorlandProjectFile::Write() {
    if (!read_) {
        status_ = NothingRead;
        return false;
    }
    // The whole image is built before a file is opened, so an oversized record fails without
    // touching the disk.
    std::vector<uint8_t> out(header_);
    bool hasEnd = false;
    for (const Record& record : records_) {
        if (record.type == EndType) hasEnd = true;
        // A record longer than its 16-bit length field cannot be written.
        if (record.data.size() > 0xFFFF) return false;
        Put16(out, static_cast<uint16_t>(record.type));
        Put16(out, static_cast<uint16_t>(record.data.size()));
        out.insert(out.end(), record.data.begin(), record.data.end());
    }
    // A file that ended without an end record gets an empty one, the bytes FF FF 00 00.
    if (!hasEnd) {
        Put16(out, static_cast<uint16_t>(EndType));
        Put16(out, 0);
    }
    out.insert(out.end(), trailer_.begin(), trailer_.end());

    const std::string temporary = path_ + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // Closed even after a short write, and its result counts because buffered bytes may reach the
    // disk only here.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The pointer leads into records_, so inserting or removing records invalidates it. With several
// lists the first one counts.
BorlandProjectFile::Record* BorlandProjectFile::FileList() {
    for (Record& record : records_)
        if (record.type == FileListType) return &record;
    return nullptr;
}

const BorlandProjectFile::Record* BorlandProjectFile::FileList() const {
    for (const Record& record : records_)
        if (record.type == FileListType) return &record;
    return nullptr;
}

int32_t BorlandProjectFile::GetEntryCount() const {
    const Record* list = FileList();
    // Rounds down: 250 bytes make 2 entries, and the 34 left over belong to none.
    return list ? static_cast<int32_t>(list->data.size() / EntrySize) : 0;
}

const uint8_t* BorlandProjectFile::Entry(int32_t index) const {
    const Record* list = FileList();
    if (!list || index < 0 || index >= GetEntryCount()) return nullptr;
    return list->data.data() + static_cast<size_t>(index) * EntrySize;
}

// The first entry whose leading 16-bit word is negative ends the list, such as the 0x8000 that
// AddEntry writes. Without one the result is the entry count, so all entries are listed.
int32_t BorlandProjectFile::TerminatorIndex() const {
    const int32_t count = GetEntryCount();
    for (int32_t i = 0; i < count; ++i)
        if (static_cast<int16_t>(Read16(Entry(i))) < 0) return i;
    return count;
}

int32_t BorlandProjectFile::CountListedEntries() const { return read_ ? TerminatorIndex() : 0; }

bool BorlandProjectFile::CountEntries() {
    if (!read_) {
        status_ = NothingRead;
        return false;
    }
    Record* list = FileList();
    if (!list) return true;
    const int32_t terminator = TerminatorIndex();
    // With 5 entries and the terminator at index 2, 3 entries or 324 bytes remain; without a
    // terminator only an incomplete last entry is cut.
    const int32_t count = terminator < GetEntryCount() ? terminator + 1 : terminator;
    list->data.resize(static_cast<size_t>(count) * EntrySize);
    return true;
}

std::string BorlandProjectFile::GetEntryName(int32_t index) const {
    const uint8_t* entry = Entry(index);
    if (!entry) return std::string();
    const char* name = reinterpret_cast<const char*>(entry + 20);
    // The length is bounded because a name filling all 76 bytes has no NUL and would run on into
    // the tag at offset 96.
    return std::string(name, strnlen(name, NameSize));
}

bool BorlandProjectFile::IsOwnEntry(int32_t index) const {
    if (index >= TerminatorIndex()) return false;
    const uint8_t* entry = Entry(index);
    if (!entry) return false;
    return strncasecmp(reinterpret_cast<const char*>(entry + 96), "ZUBC", 4) == 0;
}

bool BorlandProjectFile::AddEntry(const char* name) {
    if (!read_) {
        status_ = NothingRead;
        return false;
    }
    const std::string upper = Upper(name);
    if (upper.empty() || upper.size() >= NameSize) return false;
    const int32_t listed = TerminatorIndex();
    // Names behind the terminator do not count as duplicates. A listed name keeps its entry as it
    // is, tag included.
    for (int32_t i = 0; i < listed; ++i)
        if (GetEntryName(i) == upper) return true;

    // The zero fill ends the name with a NUL and keeps the leading word at 0, so the new entry
    // cannot pass for a terminator.
    std::vector<uint8_t> entry(EntrySize, 0);
    std::memset(entry.data() + 8, 0xFF, 10);
    entry[16] = entry[17] = 0xFF;
    std::memcpy(entry.data() + 20, upper.data(), upper.size());
    std::memcpy(entry.data() + 96, "ZUBC", 4);

    Record* list = FileList();
    // A list without one whole entry is rebuilt as the new entry plus a terminator, 216 bytes;
    // leftover bytes are replaced.
    if (!list || list->data.size() < EntrySize) {
        if (!list) {
            // A new file list stands first, after the header.
            records_.insert(records_.begin(), Record{FileListType, {}});
            list = &records_.front();
        }
        std::vector<uint8_t> terminator(EntrySize, 0);
        Set16(terminator.data(), 0x8000);
        list->data = entry;
        list->data.insert(list->data.end(), terminator.begin(), terminator.end());
        return true;
    }
    // Inserting in front keeps the entry ahead of the terminator, but moves every existing index
    // up by one.
    list->data.insert(list->data.begin(), entry.begin(), entry.end());
    return true;
}

bool BorlandProjectFile::RemoveEntry(const char* name) {
    if (!read_) {
        status_ = NothingRead;
        return false;
    }
    const std::string upper = Upper(name);
    Record* list = FileList();
    if (!list) return true;
    const int32_t listed = TerminatorIndex();
    for (int32_t i = 0; i < listed; ++i) {
        if (GetEntryName(i) != upper) continue;
        // A sole entry has no terminator behind it, so the data is emptied, and AddEntry later
        // builds both anew. Otherwise just its 108 bytes go, for index 2 bytes 216 to 323.
        if (GetEntryCount() < 2) {
            list->data.clear();
        } else {
            auto first = list->data.begin() + static_cast<std::ptrdiff_t>(i) * EntrySize;
            list->data.erase(first, first + EntrySize);
        }
        return true;
    }
    return true;
}

int32_t BorlandProjectFile::TakeStatus() {
    const int32_t status = status_;
    // The reset value equals ReadFromPath, so a second call returns 0 even after a failure.
    status_ = 0;
    return status;
}
