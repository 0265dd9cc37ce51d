/*
 * Keeps a settings file in memory as groups of lines and writes it back line by line. Load parses
 * the text once; the key methods then search the group named by group_ from its start, and Flush
 * joins the stored pieces again. The first entry of groups_ is the group without a header, and
 * code here relies on it being there. Group and key names go through NameOf before a search, so
 * lookups and writes agree. Changes only set modified_, and nothing reaches the disk until Flush
 * runs.
 */
#include "platform/tools/config.h"

#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A line break inside a name or value would split the line on the next read.
std::string OneLine(std::string_view s)
{
    std::string out(s);
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

// A group or key name as it is written and looked up.
std::string NameOf(const String& name)
{
    return OneLine(TrimBlanks(name.View()));
}

// "zub.ini" is bare; "./zub.ini" and "C:zub.ini" are not, since a separator or a colon in second
// place marks a path.
bool IsBareName(const String& name)
{
    std::string_view v = name.View();
    return v.find('/') == std::string_view::npos && v.find('\\') == std::string_view::npos &&
           !(v.size() >= 2 && v[1] == ':');
}

String ToString(const std::string& s)
{
    return String(s.data(), s.size());
}

} // namespace

Config::Config(const String& fileName)
{
    if (!fileName.IsEmpty()) {
        bareName_ = IsBareName(fileName);
        path_ = bareName_ ? DirEntry(GetSettingsDir() + "/" + fileName).GetFull() : DirEntry(fileName).GetFull();
    }
    // Runs for an empty name too, because FindGroup needs the first group that Load creates.
    Load();
}

Config::~Config()
{
    // The result is dropped here, so a caller that must know whether the write worked has to call
    // Flush itself first.
    Flush();
}

void Config::Load()
{
    groups_.clear();
    // The group for lines before the first header must stay at index 0, where the parser below and
    // FindGroup expect it.
    groups_.push_back(Group{std::string(), false, std::string(), {}});
    if (path_.IsEmpty())
        return;
    FILE* f = OpenFile(path_, "rb", ShareDenyNone);
    if (f == nullptr) {
        // a file that is there but could not be read must not be replaced by the
        // keys written later
        unreadable_ = errno != ENOENT && errno != ENOTDIR;
        // A missing file or directory leaves unreadable_ false, so a later Flush may create the
        // file.
        return;
    }
    std::string data;
    char buf[16384];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    // Must be asked before fclose, which ends the stream. What was read before an error is still
    // parsed and can be looked up, but Flush will refuse to write it.
    unreadable_ = std::ferror(f) != 0;
    std::fclose(f);

    Group* current = &groups_.front();
    size_t pos = 0;
    // A last line without a line break runs to the end of the data, and a break at the very end
    // adds no extra empty line.
    while (pos < data.size()) {
        size_t end = data.find('\n', pos);
        std::string_view line(data.data() + pos, (end == std::string::npos ? data.size() : end) - pos);
        pos = end == std::string::npos ? data.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // "[name]", where the name runs to the last ']' (names written by WriteKey may
        // hold one); a '=' after the first ']' makes it a key ("[old] a.zub=...")
        std::string_view lead = TrimBlanks(line);
        // "[a]b]" is a header named "a]b". "[a=b]" is a header as well, since its '=' stands
        // before the first ']', while "[a] x=1" falls through to the key branch.
        size_t close = lead.find(']');
        if (!lead.empty() && lead.front() == '[' && close != std::string_view::npos &&
            lead.find('=', close) == std::string_view::npos) {
            close = lead.rfind(']');
            std::string name(TrimBlanks(lead.substr(1, close - 1)));
            current = nullptr;
            // A repeated header sends the lines that follow to the first group of that name. The
            // second header line is not stored, so the next write merges both parts under one
            // header.
            for (Group& g : groups_) {
                if (g.header && SameName(g.name, name)) {
                    current = &g;
                    break;
                }
            }
            if (current == nullptr) {
                groups_.push_back(Group{name, true, std::string(line), {}});
                // Taken after push_back, which may move the groups and leave older pointers
                // dangling.
                current = &groups_.back();
            }
            continue;
        }
        Line l;
        size_t eq = line.find('=');
        // Comments, lines without '=' and lines with only blanks before it are kept whole as
        // Other. For " Size = 10" the parts are keyText " Size ", key "Size" and text " 10", so
        // joining keyText, '=' and text gives back the same line.
        if (eq != std::string_view::npos && !lead.empty() && lead.front() != ';' &&
            !TrimBlanks(line.substr(0, eq)).empty()) {
            l.kind = Line::Key;
            l.keyText = std::string(line.substr(0, eq));
            l.key = std::string(TrimBlanks(line.substr(0, eq)));
            l.text = std::string(line.substr(eq + 1));
        } else {
            l.text = std::string(line);
        }
        current->lines.push_back(std::move(l));
    }
}

// An empty name selects the group without a header, so the result is null only for a name that no
// header has. The pointer goes stale once groups_ grows or shrinks.
Config::Group* Config::FindGroup(const std::string& name)
{
    if (name.empty())
        return &groups_.front();
    for (Group& g : groups_) {
        if (g.header && SameName(g.name, name))
            return &g;
    }
    return nullptr;
}

const Config::Group* Config::FindGroup(const std::string& name) const
{
    // Shares the search of the other overload, which changes nothing.
    return const_cast<Config*>(this)->FindGroup(name);
}

const Config::Line* Config::KeyAt(const Group& g, uint16_t index) const
{
    uint16_t i = 0;
    for (const Line& l : g.lines) {
        // The index advances only on Key lines, because && skips i++ for the others. Repeated keys
        // count separately, as in GetKeyCount.
        if (l.kind == Line::Key && i++ == index)
            return &l;
    }
    return nullptr;
}

void Config::SetGroup(const String& group)
{
    // Stored as given; the methods that use it apply NameOf, so GetGroup returns the caller's own
    // spelling.
    group_ = group;
}

bool Config::HasGroup(const String& group) const
{
    const Group* g = FindGroup(NameOf(group));
    if (g == nullptr)
        return false;
    // The group without a header is found even in an empty file, so it counts as present only when
    // it holds a key.
    return g->header ||
           std::any_of(g->lines.begin(), g->lines.end(), [](const Line& l) { return l.kind == Line::Key; });
}

uint16_t Config::GetGroupCount() const
{
    return static_cast<uint16_t>(std::count_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.header; }));
}

String Config::GetGroupName(uint16_t index) const
{
    uint16_t i = 0;
    for (const Group& g : groups_) {
        if (g.header && i++ == index)
            return ToString(g.name);
    }
    return String();
}

void Config::DeleteGroup(const String& group)
{
    Group* g = FindGroup(NameOf(group));
    if (g == nullptr)
        return;
    // This group is emptied, not erased, because index 0 must remain the group without a header.
    if (!g->header) {
        if (!g->lines.empty()) {
            g->lines.clear();
            modified_ = true;
        }
        return;
    }
    groups_.erase(groups_.begin() + (g - groups_.data()));
    modified_ = true;
}

String Config::ReadKey(const String& key) const
{
    return ReadKey(key, String());
}

String Config::ReadKey(const String& key, const String& defaultValue) const
{
    const Group* g = FindGroup(NameOf(group_));
    if (g != nullptr) {
        const std::string name = NameOf(key);
        for (const Line& l : g->lines) {
            if (l.kind == Line::Key && SameName(l.key, name))
                return ToString(l.text);
        }
    }
    // Reached only when the group or key is missing; a key with an empty value returns "" instead
    // of the default.
    return defaultValue;
}

String Config::ReadKey(uint16_t index) const
{
    const Group* g = FindGroup(NameOf(group_));
    const Line* l = g != nullptr ? KeyAt(*g, index) : nullptr;
    return l != nullptr ? ToString(l->text) : String();
}

uint16_t Config::GetKeyCount() const
{
    const Group* g = FindGroup(NameOf(group_));
    if (g == nullptr)
        return 0;
    return static_cast<uint16_t>(
        std::count_if(g->lines.begin(), g->lines.end(), [](const Line& l) { return l.kind == Line::Key; }));
}

String Config::GetKeyName(uint16_t index) const
{
    const Group* g = FindGroup(NameOf(group_));
    const Line* l = g != nullptr ? KeyAt(*g, index) : nullptr;
    return l != nullptr ? ToString(l->key) : String();
}

void Config::WriteKey(const String& key, const String& value)
{
    const std::string name = NameOf(key);
    const std::string text = OneLine(value.View());
    // A line such as "=value" would be read back as an unknown line, not as a key.
    if (name.empty())
        return;
    const std::string groupName = NameOf(group_);
    Group* g = FindGroup(groupName);
    if (g == nullptr) {
        // a blank line before a group appended to a file that has text
        for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
            if (!it->lines.empty()) {
                if (!(it->lines.back().kind == Line::Other && it->lines.back().text.empty()))
                    it->lines.push_back(Line{});
                break;
            }
            // A header with no lines is still text, so it gets the blank line. An empty group
            // without a header is passed over, and a new file therefore starts directly with its
            // first header.
            if (it->header) {
                it->lines.push_back(Line{});
                break;
            }
        }
        groups_.push_back(Group{groupName, true, "[" + groupName + "]", {}});
        g = &groups_.back();
    }
    // Ends up just past the last key. With two keys and a blank line the new key goes in at 2,
    // which keeps the blank line in front of the next header; with no keys it goes in at 0, right
    // under the header.
    size_t insertAt = 0;
    for (size_t i = 0; i < g->lines.size(); ++i) {
        Line& l = g->lines[i];
        if (l.kind != Line::Key)
            continue;
        if (SameName(l.key, name)) {
            // Writing the same value again leaves modified_ alone and so causes no file write. The
            // key's old spelling and blanks stay as they were.
            if (l.text != text) {
                l.text = text;
                modified_ = true;
            }
            // Stops at the first match, the one ReadKey returns; later duplicates keep their
            // values.
            return;
        }
        insertAt = i + 1;
    }
    Line l;
    l.kind = Line::Key;
    l.key = name;
    l.keyText = name;
    l.text = text;
    g->lines.insert(g->lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(l));
    modified_ = true;
}

void Config::DeleteKey(const String& key)
{
    Group* g = FindGroup(NameOf(group_));
    if (g == nullptr)
        return;
    const std::string name = NameOf(key);
    const size_t before = g->lines.size();
    // Removes duplicates as well, or a later one would show up in ReadKey after the deletion.
    std::erase_if(g->lines, [&](const Line& l) { return l.kind == Line::Key && SameName(l.key, name); });
    if (g->lines.size() != before)
        modified_ = true;
}

bool Config::Flush()
{
    // Having nothing to write counts as success, also for a Config without a path.
    if (!modified_ || path_.IsEmpty())
        return true;
    if (unreadable_)
        return false;
    // Only the settings directory is created on demand; for other paths the directory has to exist
    // already.
    if (bareName_)
        DirEntry(path_).GetPath().MakeDir();

    std::string out;
    for (const Group& g : groups_) {
        if (g.header)
            out += g.headerLine + "\r\n";
        for (const Line& l : g.lines) {
            if (l.kind == Line::Key)
                out += l.keyText + "=" + l.text + "\r\n";
            else
                out += l.text + "\r\n";
        }
    }

    // The new content is completed under another name first, so a failed write leaves the old file
    // in place.
    const String temp = MakeTempNameBeside(path_);
    if (temp.IsEmpty())
        return false;
    FILE* f = OpenFile(temp, "wb");
    bool ok = f != nullptr && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // SyncAndClose stands before && ok so that the file is closed even after a short write.
    if (f != nullptr)
        ok = SyncAndClose(f) && ok;
    ok = ok && ReplaceFile(temp, path_);
    // modified_ stays true on this path, which makes the next Flush try again.
    if (!ok) {
        DirEntry(temp).Kill();
        return false;
    }
    modified_ = false;
    return true;
}
