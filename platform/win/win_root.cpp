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

std::optional<WindowsVersion>& VersionSetting() {
    static std::optional<WindowsVersion> version;
    return version;
}

}  // namespace

void SetWinRoot(const String& path) { RootSetting() = path; }

String GetWinRoot() {
    if (!RootSetting().IsEmpty())
        return RootSetting();
    if (const char* env = std::getenv("ZUB_WIN_ROOT"); env && *env)
        return String(env);
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return String((fs::path(data) / "zub" / "win").string());
    const char* home = std::getenv("HOME");
    return String((fs::path(home && *home ? home : "/tmp") / ".local/share/zub/win").string());
}

String GetWinRootPath(const String& relative) {
    fs::path path = fs::path(GetWinRoot().Std()) / relative.Std();
    std::error_code ec;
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
    return WindowsVersion::NT;
}
