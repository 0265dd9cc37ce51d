// Settings files of "[Group]" headers and "Key=Value" lines.
//
// - A bare file name ("zub.ini") lives in GetSettingsDir(); any other path is used
//   as given (resolved case-insensitively).
// - The whole file is read at construction; it is written (temporary file beside
//   it, synced, renamed over it) by Flush and at destruction, and only when
//   something changed. A Config over a missing file that is only read creates no
//   file.
// - Groups and keys keep their file order; names match without regard to ASCII
//   case and keep the case they were first written with. A value is every byte
//   after the first '=' up to the line end, never trimmed, never escaped.
// - CR LF and LF are read, CR LF is written; comment and unknown lines are kept.
// - A key written twice in one group: the first one is read. A group header
//   written twice: its keys count as one group. Names are trimmed of blanks (and
//   line breaks become blanks) alike when written and when looked up.
#pragma once

#include "platform/tools/string.h"

#include <cstdint>
#include <string>
#include <vector>

class Config {
public:
    explicit Config(const String& fileName);
    ~Config();                                 // Flush
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The file's path (absolute, as given; "" for a Config over an empty name,
    // which is never written).
    const String& GetPathName() const { return path_; }

    void SetGroup(const String& group);        // need not exist
    const String& GetGroup() const { return group_; }
    bool HasGroup(const String& group) const;
    uint16_t GetGroupCount() const;
    String GetGroupName(uint16_t index) const; // "" past the end
    void DeleteGroup(const String& group);     // header, keys and other lines

    // Keys of the current group.
    String ReadKey(const String& key) const;   // absent: ""
    String ReadKey(const String& key, const String& defaultValue) const;
    String ReadKey(uint16_t index) const;      // by position in file order; "" past the end
    uint16_t GetKeyCount() const;
    String GetKeyName(uint16_t index) const;
    // Replaces the value in place, else appends the key to the group, else appends
    // the group to the file.
    void WriteKey(const String& key, const String& value);
    void DeleteKey(const String& key);

    bool IsModified() const { return modified_; }
    // Writes the file when something changed; false when writing failed (the
    // changes are kept for the next try) and always for a file that was there but
    // could not be read, which is never replaced.
    bool Flush();

private:
    struct Line {
        enum Kind { Key, Other } kind = Other;
        std::string key;    // Key: the name (blanks around it removed)
        std::string keyText; // Key: the text before '=' as written
        std::string text;   // Key: the value; Other: the whole line
    };
    struct Group {
        std::string name;
        bool header = true;          // false for the lines before the first header
        std::string headerLine;      // as read
        std::vector<Line> lines;
    };

    void Load();
    Group* FindGroup(const std::string& name);
    const Group* FindGroup(const std::string& name) const;
    const Line* KeyAt(const Group& g, uint16_t index) const;

    String path_;
    String group_;
    std::vector<Group> groups_;
    bool modified_ = false;
    bool bareName_ = false;
    bool unreadable_ = false;    // the file is there but could not be read: never written
};

// The program's name for it.
using ConfigFile = Config;
