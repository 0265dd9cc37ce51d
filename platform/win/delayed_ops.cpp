/*
 * Moves or deletes files at once, or records the work on disk for a later restart. MoveFileEx
 * appends to the list file, GetPendingRenames parses it back, and RestartWindows runs those
 * entries and then the WININIT.INI ones through DoMove. Nothing is held in memory between calls;
 * the two files are the only shared state.
 */
#include "platform/win/delayed_ops.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/win/win_root.h"

namespace fs = std::filesystem;

namespace {

std::string ListPath() { return GetWinRootPath("pending-renames.txt").Std(); }

bool DoMove(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Removing a file that does not exist returns false without setting an error, so it counts as
    // a failure.
    if (to.empty())
        return fs::remove(from, ec) && !ec;
    fs::rename(from, to, ec);
    return !ec;
}

}  // namespace

BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags) {
    if (!from || !*from)
        return FALSE;
    std::string target = to ? to : "";
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) {
        std::ofstream out(ListPath(), std::ios::binary | std::ios::app);
        out << from << '\t' << target << "\r\n";
        return out ? TRUE : FALSE;
    }
    std::error_code ec;
    // A POSIX rename silently overwrites an existing file, so the refusal has to happen before
    // DoMove. A deletion has no target to check.
    if (!target.empty() && !(flags & MOVEFILE_REPLACE_EXISTING) && fs::exists(target, ec))
        return FALSE;
    return DoMove(from, target) ? TRUE : FALSE;
}

std::vector<PendingRename> GetPendingRenames() {
    std::vector<PendingRename> out;
    std::ifstream in(ListPath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The first tab separates the names: "a.txt", tab, "b.txt" is a move, while "a.txt"
        // followed by just a tab yields an empty target, a deletion.
        size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        out.push_back(PendingRename{String(line.substr(0, tab)), String(line.substr(tab + 1))});
    }
    return out;
}

int RestartWindows() {
    int done = 0;
    for (const PendingRename& r : GetPendingRenames())
        done += DoMove(r.from.Std(), r.to.Std());
    std::error_code ec;
    // The list goes even if some operations failed, so those are not retried at the next restart.
    fs::remove(ListPath(), ec);

    fs::path wininit = fs::path(GetWindowsDirectory().Std()) / "WININIT.INI";
    std::ifstream in(wininit, std::ios::binary);
    if (!in)
        return done;
    std::string line;
    bool inRename = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inRename = String(line).EqualsIgnoreCase("[RENAME]");
            continue;
        }
        size_t eq = line.find('=');
        if (!inRename || eq == std::string::npos)
            continue;
        std::string target = line.substr(0, eq);
        // The source stands after the equals sign, the reverse of the pending list's order.
        std::string source = line.substr(eq + 1);
        done += DoMove(source, String(target).EqualsIgnoreCase("NUL") ? std::string() : target);
    }
    in.close();
    fs::remove(wininit, ec);
    return done;
}
