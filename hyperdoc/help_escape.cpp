/*
 * Turns document texts into forms that RTF and HTML readers take literally, and decides which
 * addresses may become links. The escapers work byte by byte in a single pass, so the entities and
 * escapes they add are not escaped again.
 */
#include "hyperdoc/help_escape.h"

#include "platform/tools/direntry.h"

namespace {
const char kEscHex[] = "0123456789abcdef";
const char kEscHexUpper[] = "0123456789ABCDEF";
}  // namespace

std::string EscapeRtf(const String& text) {
    std::string out;
    out.reserve(text.Len());
    // Unsigned bytes keep the table index within 0 to 15: 0xE9 gives "\'e9".
    for (unsigned char c : text.View()) {
        if (c >= 0x80) {
            out += "\\'";
            out += kEscHex[c >> 4];
            out += kEscHex[c & 15];
        } else if (c == '\r') {
            out += "\\par";
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string EscapeHtml(const String& text) {
    std::string out;
    out.reserve(text.Len());
    for (char c : text.View()) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Meant for a single name, not a path, since '/' is encoded too. Disk bytes "a b#" become
// "a%20b%23".
std::string HtmlFileHref(const String& fileName) {
    std::string out;
    for (unsigned char c : ToDiskName(fileName)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kEscHexUpper[c >> 4];
            out += kEscHexUpper[c & 15];
        }
    }
    return out;
}

bool IsSafeHtmlAddress(const String& address) {
    // Browsers drop blanks and control characters inside a scheme name.
    String scheme;
    bool colon = false;
    for (char c : address.View()) {
        // Skipping these makes " Java Script:x" compare as "javascript" after lowering, which is
        // refused.
        if (static_cast<unsigned char>(c) <= ' ') continue;
        if (c == ':') {
            colon = true;
            break;
        }
        scheme += c;
        // The longest refused scheme has 10 characters, so a longer run cannot match and the scan
        // can stop.
        if (scheme.Len() > 16) return true;
    }
    // Without a colon there is no scheme, as in a relative address.
    if (!colon) return true;
    scheme.ToLower();
    return !(scheme == "javascript" || scheme == "vbscript" || scheme == "data");
}
