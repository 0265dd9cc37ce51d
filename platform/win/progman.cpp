/*
 * Carries out Program Manager commands on a stored list of program groups and answers text
 * requests about it. Execute and Request load the groups afresh, so a conversation keeps nothing
 * but the name of its current group and sees what others have changed. A changing command goes
 * through Parse, edits the loaded vector and hands it to Save, which rewrites the whole file.
 * CreateGroup or ShowGroup has to come before the item commands. The availability flag and the
 * command log are shared by the whole process.
 */
#include "platform/win/progman.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/win/file_replace.h"
#include "platform/win/win_root.h"

namespace {

// Read only by Connect: switching it off refuses new conversations, while one already open goes on
// working.
bool& Available() {
    static bool available = true;
    return available;
}

std::vector<String>& Log() {
    static std::vector<String> log;
    return log;
}

std::string StorePath() { return GetWinRootPath("progman/groups.txt").Std(); }

// Store format: "[name]" lines and item lines "min<TAB>title<TAB>command".
std::vector<ProgramGroup> Load() {
    std::vector<ProgramGroup> groups;
    // If the file cannot be opened the first getline fails, so a missing store reads as an empty
    // list.
    std::ifstream in(StorePath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            groups.push_back(ProgramGroup{String(line.substr(1, line.size() - 2)), {}});
        } else if (!groups.empty()) {
            size_t t1 = line.find('\t');
            // t2 is also npos when there is no first tab, so one check drops lines with fewer than
            // two. With the fields "1", "Edit" and "e.exe" t1 is 1 and t2 is 6, which cuts out
            // "Edit".
            size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
            if (t2 == std::string::npos)
                continue;
            groups.back().items.push_back(ProgramItem{String(line.substr(t1 + 1, t2 - t1 - 1)),
                                                      String(line.substr(t2 + 1)), line.substr(0, t1) == "1"});
        }
    }
    return groups;
}

// Fields are written unescaped. That works because Parse refuses control characters, so no tab or
// line break gets into a name, title or command.
bool Save(const std::vector<ProgramGroup>& groups) {
    std::string text;
    for (const ProgramGroup& g : groups) {
        text += "[" + g.name.Std() + "]\r\n";
        for (const ProgramItem& i : g.items)
            text += std::string(i.minimized ? "1" : "0") + "\t" + i.title.Std() + "\t" + i.command.Std() + "\r\n";
    }
    return WriteFileReplacing(String(StorePath()), text);
}

// The pointer leads into the vector and must not be used once groups have been added or erased.
ProgramGroup* FindGroup(std::vector<ProgramGroup>& groups, const String& name) {
    for (ProgramGroup& g : groups)
        if (g.name.EqualsIgnoreCase(name))
            return &g;
    return nullptr;
}

struct Command {
    std::string verb;
    std::vector<std::string> args;
};

// "[Verb(arg,arg,...)]" with nothing before or after; false for anything else.
bool Parse(const std::string& s, Command& cmd) {
    if (s.size() < 4 || s.front() != '[' || s.back() != ']')
        return false;
    size_t open = s.find('(');
    // With ')' at size - 2, the '(' is at size - 3 at the latest, so the length of the body below
    // cannot wrap around.
    if (open == std::string::npos || s[s.size() - 2] != ')')
        return false;
    cmd.verb = s.substr(1, open - 1);
    for (char c : cmd.verb)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    std::string body = s.substr(open + 1, s.size() - open - 3);
    cmd.args.clear();
    size_t pos = 0;
    // A round takes one argument and leaves pos at a comma or at the end. An empty body still
    // gives one empty argument, and "a," gives "a" and an empty one. Blanks are kept, so a quote
    // that follows a blank counts as stray and fails.
    while (true) {
        std::string arg;
        if (pos < body.size() && body[pos] == '"') {
            size_t close = body.find('"', pos + 1);
            if (close == std::string::npos)
                return false;
            arg = body.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            // In [A("x")][B("y")] the first closing quote is followed by ')', so the second
            // command is refused here; without quotes the bracket check below does it.
            if (pos < body.size() && body[pos] != ',')
                return false;
        } else {
            size_t comma = body.find(',', pos);
            arg = body.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            pos = comma == std::string::npos ? body.size() : comma;
            if (arg.find_first_of("\"[]()") != std::string::npos)
                return false;
        }
        for (unsigned char c : arg)
            if (c < 0x20)
                return false;
        cmd.args.push_back(arg);
        if (pos >= body.size())
            return true;
        ++pos;   // the comma
    }
}

bool Is(const std::string& verb, const char* name) { return String(verb).EqualsIgnoreCase(name); }

}  // namespace

std::unique_ptr<ProgmanConversation> ProgmanConversation::Connect(const String& service, const String& topic) {
    if (!Available() || !service.EqualsIgnoreCase("PROGMAN") || !topic.EqualsIgnoreCase("PROGMAN"))
        return nullptr;
    return std::unique_ptr<ProgmanConversation>(new ProgmanConversation());
}

bool ProgmanConversation::Execute(const String& command) {
    // Logged before parsing, so that refused commands show up too.
    Log().push_back(command);
    Command cmd;
    if (!Parse(command.Std(), cmd))
        return false;
    std::vector<ProgramGroup> groups = Load();
    auto arg = [&](size_t i) { return i < cmd.args.size() ? String(cmd.args[i]) : String(); };

    if (Is(cmd.verb, "CreateGroup")) {
        String name = arg(0);
        if (name.IsEmpty())
            return false;
        if (!FindGroup(groups, name)) {
            groups.push_back(ProgramGroup{name, {}});
            // current_ moves only after the new group is stored; a failed write leaves the
            // previous group current.
            if (!Save(groups))
                return false;
        }
        current_ = name;
        return true;
    }
    if (Is(cmd.verb, "ShowGroup")) {
        if (!FindGroup(groups, arg(0)))
            return false;
        current_ = arg(0);
        return true;
    }
    if (Is(cmd.verb, "DeleteGroup")) {
        ProgramGroup* g = FindGroup(groups, arg(0));
        if (!g)
            return false;
        groups.erase(groups.begin() + (g - groups.data()));
        if (current_.EqualsIgnoreCase(arg(0)))
            current_ = String();
        return Save(groups);
    }
    // Looked up by name each time, since another conversation may have deleted the group. With
    // none chosen current_ is empty, and as CreateGroup stores no empty name, the item commands
    // fail.
    ProgramGroup* group = FindGroup(groups, current_);
    if (!group)
        return false;
    if (Is(cmd.verb, "AddItem")) {
        if (arg(0).IsEmpty())
            return false;
        String title = arg(1).IsEmpty() ? arg(0) : arg(1);
        // In AddItem(e.exe,Edit,,,,,,,1) the seven commas after the title leave arguments 2 to 7
        // empty and put the flag at index 8.
        group->items.push_back(ProgramItem{title, arg(0), arg(8) == "1"});
        return Save(groups);
    }
    if (Is(cmd.verb, "ReplaceItem") || Is(cmd.verb, "DeleteItem")) {
        String title = arg(0);
        size_t before = group->items.size();
        std::erase_if(group->items, [&](const ProgramItem& i) { return i.title.EqualsIgnoreCase(title); });
        // When no title matches, nothing is written; ReplaceItem counts that as success,
        // DeleteItem as failure. ReplaceItem only removes: a later AddItem appends at the end of
        // the group.
        if (group->items.size() == before)
            return Is(cmd.verb, "ReplaceItem");
        return Save(groups);
    }
    return false;
}

std::optional<String> ProgmanConversation::Request(const String& item) {
    std::vector<ProgramGroup> groups = Load();
    std::string reply;
    // Tested before the group names, so a group called "Groups" cannot be asked for.
    if (item.EqualsIgnoreCase("GROUPS")) {
        for (const ProgramGroup& g : groups)
            reply += g.name.Std() + "\r\n";
        return String(reply);
    }
    ProgramGroup* g = FindGroup(groups, item);
    if (!g)
        return std::nullopt;
    reply = "\"" + g->name.Std() + "\",progman/" + g->name.Std() + ".grp," + std::to_string(g->items.size()) + ",1\r\n";
    for (const ProgramItem& i : g->items)
        reply += "\"" + i.title.Std() + "\",\"" + i.command.Std() + "\",,,,,,," + (i.minimized ? "1" : "0") + "\r\n";
    reply += "\r\n";
    return String(reply);
}

void ProgmanConversation::SetAvailable(bool available) { Available() = available; }
const std::vector<String>& ProgmanConversation::GetExecuteLog() { return Log(); }
void ProgmanConversation::ClearExecuteLog() { Log().clear(); }

std::vector<ProgramGroup> ReadProgramGroups() { return Load(); }
