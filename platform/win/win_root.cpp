/*
 * Decides where the file-backed data lives and which Windows version is reported. For both, a
 * value set by the program goes before the environment, which is read again on each call that
 * needs it. Paths handed out are built on GetWinRoot, and their directories are created on the
 * way.
 */
#include "platform/win/win_root.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

String& RootSetting() {
    static String root;
    return root;
}

// An absolute, normal form of a root (no "." or "..", no trailing '/'), taken against
// the working directory of the moment.
String Absolute(const String& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path.Std()), ec);
    // Without a working directory to build on, a relative path is placed under "/".
    if (ec)
        absolute = fs::path("/") / path.Std();
    std::string text = absolute.lexically_normal().string();
    // Normalising "/a/b/.." leaves "/a/", so the slash is cut here; a lone "/" stays.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return String(text);
}

// The root chosen by the environment, resolved once for each value it had.
String ResolvedOnce(const String& chosen) {
    // Only the latest value is remembered. While it stays the same the first result is returned,
    // even if the working directory has changed since.
    static String lastChosen;
    static String lastResolved;
    if (lastResolved.IsEmpty() || chosen != lastChosen) {
        lastChosen = chosen;
        lastResolved = Absolute(chosen);
    }
    return lastResolved;
}

std::optional<WindowsVersion>& VersionSetting() {
    static std::optional<WindowsVersion> version;
    return version;
}

}  // namespace

void SetWinRoot(const String& path) { RootSetting() = path.IsEmpty() ? String() : Absolute(path); }

String GetWinRoot() {
    if (!RootSetting().IsEmpty())
        return RootSetting();
    // An empty variable counts as unset, here and for the two below.
    if (const char* env = std::getenv("ZUB_WIN_ROOT"); env && *env)
        return ResolvedOnce(String(env));
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return ResolvedOnce(String((fs::path(data) / "zub" / "win").string()));
    const char* home = std::getenv("HOME");
    return ResolvedOnce(String((fs::path(home && *home ? home : "/tmp") / ".local/share/zub/win").string()));
}

String GetWinRootPath(const String& relative) {
    const fs::path rel(relative.Std());
    // Joining an absolute path with operator/ would replace the root altogether.
    if (rel.empty() || rel.is_absolute())
        return String();
    // Whole components are compared, so "a..b" passes but "a/../b" fails, although it would stay
    // below the root. This runs before a directory is created.
    for (const fs::path& part : rel)
        if (part == "..")
            return String();
    fs::path path = fs::path(GetWinRoot().Std()) / rel;
    std::error_code ec;
    // Errors are not reported; a caller notices when it opens the file.
    fs::create_directories(path.parent_path(), ec);
    return String(path.string());
}

String GetWindowsDirectory() {
    fs::path path = fs::path(GetWinRoot().Std()) / "windows";
    std::error_code ec;
    fs::create_directories(path, ec);
    return String(path.string());
}

void SetWindowsVersion(WindowsVersion version) { VersionSetting() = version; }
void ResetWindowsVersion() { VersionSetting().reset(); }

WindowsVersion GetWindowsVersion() {
    if (VersionSetting())
        return *VersionSetting();
    if (const char* env = std::getenv("ZUB_WIN_VERSION"); env) {
        String v = String(env).Lower();
        if (v == "95")
            return WindowsVersion::Win95;
        if (v == "win32s")
            return WindowsVersion::Win32s;
    }
    // "nt", an unknown text and an unset variable all end here.
    return WindowsVersion::NT;
}
