// Borland 3.1 project files (".prj"): a 32-byte header and typed records;
// the record of type 53 holds the list of files, 108 bytes per entry. Only
// that list is interpreted; every other record is carried through as it was,
// in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BorlandProjectFile {
public:
    static constexpr int16_t FileListType = 53;
    static constexpr int16_t EndType = -1;
    static constexpr uint32_t EntrySize = 108;
    static constexpr uint32_t NameSize = 76;
    static constexpr uint32_t HeaderSize = 32;

    // Status values; callers test for a value below 2 (the file was read).
    enum Status : int32_t {
        ReadFromPath = 0,
        ReadFromAlternative = 1,
        NotOpened = 2,
        NotAProject = 3,
        NothingRead = 4,
        OutOfMemory = 5,
    };

    // Read from the path, or from the alternative when the path cannot be
    // opened; always written to the path.
    BorlandProjectFile(const char* path, const char* alternativePath);

    bool Read();
    // Writes through a temporary file beside the path, renamed into place
    // when every byte was written; false (the old file untouched) otherwise.
    bool Write();

    // All 108-byte entries of the file list, the terminating entry included.
    int32_t GetEntryCount() const;
    // Counts the entries up to and including the terminating one and drops
    // the bytes behind it.
    bool CountEntries();
    // The name field of the entry (index below GetEntryCount).
    std::string GetEntryName(int32_t index) const;
    // The entry lies before the terminating entry and carries the tag "ZUBC".
    bool IsOwnEntry(int32_t index) const;
    // The entries before the terminating one.
    int32_t CountListedEntries() const;
    // Upper-cased; a name already listed changes nothing; a new entry goes
    // first, tagged as the program's. A name longer than 75 characters is
    // refused (false): a cut name would name another file.
    bool AddEntry(const char* name);
    bool RemoveEntry(const char* name);
    int32_t TakeStatus();

    const std::string& GetPath() const { return path_; }

private:
    struct Record {
        int16_t type = 0;
        std::vector<uint8_t> data;
    };
    Record* FileList();
    const Record* FileList() const;
    const uint8_t* Entry(int32_t index) const;
    int32_t TerminatorIndex() const;

    std::string path_, alternativePath_;
    std::vector<uint8_t> header_;
    // Every record up to the end record, in file order.
    std::vector<Record> records_;
    // Bytes after the end record.
    std::vector<uint8_t> trailer_;
    int32_t status_ = 0;
    bool read_ = false;
};
