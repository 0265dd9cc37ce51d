// Exchange formats of the clipboard and of drag and drop: predefined ids, names
// registered per run, and their MIME types.
#pragma once

#include "platform/tools/string.h"

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t FORMAT_STRING = 1;        // text (Windows-1252 bytes) <-> text/plain
inline constexpr uint32_t FORMAT_BITMAP = 2;        // <-> image/png
inline constexpr uint32_t FORMAT_GDIMETAFILE = 3;   // <-> image/svg+xml
inline constexpr uint32_t FORMAT_FILE = 5;          // a file name <-> text/uri-list
inline constexpr uint32_t FORMAT_REGISTERED_FIRST = 0x100;   // first id RegisterFormatName hands out

class Exchange {
public:
    // The id of a named format. The first call for a name registers it; later calls with
    // the same name, in any letter case, give the same id for the rest of the run. An
    // empty name gives 0.
    static uint32_t RegisterFormatName(const String& name);
    // The name as first registered; "" for a predefined or unknown id.
    static String GetFormatName(uint32_t format);
    // The id of a registered name, or 0; registers nothing.
    static uint32_t GetFormat(const String& name);

    // "application/x-zub-<name>" for a registered format, the name percent-encoded
    // except for A-Z a-z 0-9 _ . -; the standard types above for the predefined ids;
    // "" for an unknown id.
    static std::string GetMimeType(uint32_t format);
    // The format of a MIME type (parameters after ';' ignored), or 0 when it names no
    // predefined or registered format.
    static uint32_t GetFormatFromMimeType(std::string_view mimeType);

    static std::string EncodeName(const String& name);
    // False for a malformed escape.
    static bool DecodeName(std::string_view encoded, String& name);
};
