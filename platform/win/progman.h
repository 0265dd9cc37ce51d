// The Program Manager and the conversation the programs hold with it: program groups
// of items (title, command line, minimised flag), kept in <root>/progman/groups.txt.
//
// A conversation takes one command per Execute, in the Program Manager's command form:
//   [CreateGroup(name)]  [ShowGroup(name,showCmd)]  [AddItem(command,title,,,,,,,minimize)]
//   [ReplaceItem(title)] [DeleteItem(title)]        [DeleteGroup(name)]
// Arguments are separated by ',' and may be enclosed in double quotes; a quoted
// argument holds no quote. Anything else (a second command, text after the ']', a
// stray quote or bracket, a control character) fails the whole command and changes
// nothing. CreateGroup and ShowGroup make a group the current one, on which the item
// commands work; names and titles compare without regard to case.
//
// Requests (text replies, lines ended by "\r\n"):
//   "GROUPS"      one group name per line, in creation order;
//   a group name  the line "\"name\",<file>,<item count>,<show>", then one line per item
//                 "\"title\",\"command\",,,,,,,<minimize 0|1>", then an empty line (so
//                 that, the last two bytes aside, an empty group's reply holds one
//                 line feed).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/tools/string.h"

struct ProgramItem {
    String title;
    String command;
    bool minimized = false;
};

struct ProgramGroup {
    String name;
    std::vector<ProgramItem> items;
};

class ProgmanConversation {
public:
    // A conversation with the service and topic "PROGMAN" (without regard to case);
    // null for any other name or while the Program Manager is switched off.
    static std::unique_ptr<ProgmanConversation> Connect(const String& service, const String& topic);

    bool Execute(const String& command);
    std::optional<String> Request(const String& item);

    // Tests: the Program Manager can be switched off (no conversation at all), and every
    // command executed (successfully or not) is logged in order.
    static void SetAvailable(bool available);
    static const std::vector<String>& GetExecuteLog();
    static void ClearExecuteLog();

private:
    ProgmanConversation() = default;
    String current_;
};

// The groups as stored (tests, tools).
std::vector<ProgramGroup> ReadProgramGroups();
