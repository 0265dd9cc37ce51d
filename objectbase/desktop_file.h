// The desktop file "<object base>.zdt" beside the object base file: the
// windows each user had open on the object base, the object base's display
// and save options, the default comments and the print fonts.
//
// The file is outside input: counts are capped, numbers must be numbers,
// zoom is kept to the zoom bar's range and window sizes to a minimum. A file
// whose counts or numbers are damaged is not applied: the object base opens
// with the default layout and options and the user is told once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "model/window_layout.h"
#include "platform/tools/config.h"
#include "platform/tools/font.h"
#include "platform/tools/string.h"

class ModelClass;
class ObjectBase;
class ObjectBaseWindow;

// Limits the reader keeps the file's values to.
inline constexpr int32_t MaxDesktopWindows = 256;
inline constexpr uint16_t MinDesktopZoom = 5;
inline constexpr uint16_t MaxDesktopZoom = 100;
inline constexpr int32_t MinDesktopWindowWidth = 100;
inline constexpr int32_t MinDesktopWindowHeight = 50;

// The windows the reader opens; the window layer fills these. A diagram
// window registers itself with its object base as its constructor does; the
// reader enters explorer windows and the quick reference window itself.
// Unfilled: no window is opened.
struct DesktopWindowServices {
    // Type 0: an inheritance diagram window; any other: a relationship one.
    std::function<ObjectBaseWindow*(ObjectBase& base, int32_t type)> createDiagramWindow;
    std::function<ObjectBaseWindow*(ModelClass& cls)> openClassWindow;
    std::function<ObjectBaseWindow*(ObjectBase& base)> createExplorerWindow;
    std::function<ObjectBaseWindow*(ObjectBase& base)> createQuickReference;
};
DesktopWindowServices& GetDesktopWindowServices();
void ResetDesktopWindowServices();

// The desktop file of an object base file: a new Config over the path with
// the extension "zdt". Deleting it writes the file.
std::unique_ptr<Config> OpenDesktopFile(const String& objectBasePath);

// Backslash, line feed, tab and carriage return as "\\", "\n", "\t", "\r";
// UnescapeConfigValue undoes it (another backslash stays).
String EscapeConfigValue(const String& text);
String UnescapeConfigValue(const String& text);

// A font as the seven keys <prefix>Name, Family, SizeWidth, SizeHeight,
// Weight, Underline, Italic of the current group.
void WriteConfigFont(Config& config, const String& prefix, const Font& font);
// False (the font unchanged) when the Name key is absent or empty.
bool ReadConfigFont(const Config& config, const String& prefix, Font& font);

// Writes the desktop file for the object base file at the path: nothing for
// an object base that has never had a file, or with the WriteDesktop option
// off. Sets the installed writer of the document operations.
void WriteDesktop(ObjectBase& base, const String& objectBasePath);
// Applies the desktop file of the object base file at the path and opens the
// current user's windows (one inheritance window when none are stored), then
// gives the focus to the window that had it. Always true.
bool ReadDesktop(ObjectBase& base, const String& objectBasePath);
// Makes the document operations (save, close) write the desktop file.
void InstallDesktopFile();
