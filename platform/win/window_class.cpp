/*
 * Uses file locks to show that a window class is in use. A ClassInstance holds an exclusive lock
 * on the class's lock file while it lives; FindWindowClass tests that lock, and RequestActivation
 * leaves a marker file that the holder collects with TakeActivationRequest.
 */
#include "platform/win/window_class.h"

#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "platform/win/win_root.h"

namespace {

// The class name as a file name: letters and digits as they are, the rest as %XX.
std::string FileBase(const String& className) {
    std::string out;
    char buffer[4];
    for (unsigned char c : className.Std()) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            // Turns "a/b" into "a%2Fb", so a name cannot lead into another directory. '%' is
            // encoded too, which keeps different names apart.
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return GetWinRootPath(String("classes/") + String(out)).Std();
}

}  // namespace

ClassInstance::ClassInstance(const String& className) : className_(className) {
    std::string path = FileBase(className) + ".lock";
    // O_CLOEXEC matters: a started program that inherited the descriptor would keep the lock
    // alive.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
    std::error_code ec;
    // Drops a request left from an earlier holder, and only once the lock is held.
    std::filesystem::remove(FileBase(className) + ".activate", ec);
}

ClassInstance::~ClassInstance() {
    if (fd_ >= 0) {
        flock(fd_, LOCK_UN);
        close(fd_);
    }
}

bool ClassInstance::TakeActivationRequest() {
    if (fd_ < 0)
        return false;
    std::error_code ec;
    // True only if a marker was there, so requests made before this call count as one.
    return std::filesystem::remove(FileBase(className_) + ".activate", ec);
}

bool FindWindowClass(const String& className) {
    std::string path = FileBase(className) + ".lock";
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Shared, so that two probes do not take each other for a holder.
    bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
    close(fd);
    return held;
}

bool RequestActivation(const String& className) {
    if (!FindWindowClass(className))
        return false;
    std::ofstream out(FileBase(className) + ".activate", std::ios::binary);
    return static_cast<bool>(out);
}
