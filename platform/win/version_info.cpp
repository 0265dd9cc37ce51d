/*
 * Looks up and adds lines of "path=value" in a text file that stands beside the file asked about.
 */
#include "platform/win/version_info.h"

#include <fstream>
#include <string>

bool VerQueryFileValue(const String& file, const String& blockPath, String& value) {
    std::ifstream in(file.Std() + ".version", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t eq = line.find('=');
        // The first matching line wins. Splitting at the first '=' lets the value contain others.
        if (eq != std::string::npos && String(line.substr(0, eq)).EqualsIgnoreCase(blockPath)) {
            value = String(line.substr(eq + 1));
            return true;
        }
    }
    return false;
}

bool WriteFileVersionValue(const String& file, const String& blockPath, const String& value) {
    // Appends, so several values can be written one after another.
    std::ofstream out(file.Std() + ".version", std::ios::binary | std::ios::app);
    out << blockPath.Std() << '=' << value.Std() << "\r\n";
    return static_cast<bool>(out);
}
