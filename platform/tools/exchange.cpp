/*
 * Keeps a process-wide list of format names and translates between format ids, names and MIME
 * types. Registration appends to the list, and an id is the name's position plus a fixed offset,
 * so both lookups work from that one list. The MIME direction out encodes the name behind a
 * prefix; the direction back strips the prefix, decodes and looks the name up without registering
 * it.
 */
#include "platform/tools/exchange.h"

#include <vector>

namespace {

constexpr std::string_view kPrefix = "application/x-zub-";

// Names are only appended, never removed or reordered, so an id handed out keeps its meaning.
std::vector<String>& Names() {
    static std::vector<String> names;   // index + FORMAT_REGISTERED_FIRST = id
    return names;
}

bool IsPlain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Folds only A-Z, so the result does not depend on the locale and bytes above 127 must match
// exactly.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

uint32_t Exchange::GetFormat(const String& name) {
    if (name.IsEmpty()) return 0;
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].EqualsIgnoreCase(name)) return FORMAT_REGISTERED_FIRST + static_cast<uint32_t>(i);
    }
    return 0;
}

uint32_t Exchange::RegisterFormatName(const String& name) {
    if (name.IsEmpty()) return 0;
    // Registered ids start at 0x100, so a nonzero result here always means the name was found.
    if (const uint32_t id = GetFormat(name)) return id;
    Names().push_back(name);
    return FORMAT_REGISTERED_FIRST + static_cast<uint32_t>(Names().size() - 1);
}

String Exchange::GetFormatName(uint32_t format) {
    // Tested before the unsigned subtraction below, which would wrap for smaller ids.
    if (format < FORMAT_REGISTERED_FIRST) return String();
    const size_t index = format - FORMAT_REGISTERED_FIRST;
    return index < Names().size() ? Names()[index] : String();
}

std::string Exchange::EncodeName(const String& name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : name.View()) {
        // Where char is signed, a byte such as 0xE9 would be negative and c >> 4 would index
        // outside hex; unsigned, it gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsPlain(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

bool Exchange::DecodeName(std::string_view encoded, String& name) {
    std::string out;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            out += encoded[i];
            continue;
        }
        // Both digits must exist: "%4" at the end fails, while "%41" decodes to 4 * 16 + 1 = 65,
        // 'A'.
        if (i + 2 >= encoded.size()) return false;
        const int hi = HexValue(encoded[i + 1]);
        const int lo = HexValue(encoded[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // The limit applies to decoded bytes, and name is left untouched on every failure.
    if (out.size() > String::MaxLen) return false;
    name = String(out);
    return true;
}

std::string Exchange::GetMimeType(uint32_t format) {
    switch (format) {
    case FORMAT_STRING: return "text/plain";
    case FORMAT_BITMAP: return "image/png";
    case FORMAT_GDIMETAFILE: return "image/svg+xml";
    case FORMAT_FILE: return "text/uri-list";
    default: break;
    }
    const String name = GetFormatName(format);
    if (name.IsEmpty()) return std::string();
    return std::string(kPrefix) + EncodeName(name);
}

uint32_t Exchange::GetFormatFromMimeType(std::string_view mimeType) {
    // Without a semicolon find gives npos, and substr then takes the whole string.
    const size_t semicolon = mimeType.find(';');
    const std::string_view type = Trim(mimeType.substr(0, semicolon));
    if (EqualsIgnoreAsciiCase(type, "text/plain")) return FORMAT_STRING;
    if (EqualsIgnoreAsciiCase(type, "image/png")) return FORMAT_BITMAP;
    if (EqualsIgnoreAsciiCase(type, "image/svg+xml")) return FORMAT_GDIMETAFILE;
    if (EqualsIgnoreAsciiCase(type, "text/uri-list")) return FORMAT_FILE;
    // A bare prefix with no name after it is refused too.
    if (type.size() <= kPrefix.size() || !EqualsIgnoreAsciiCase(type.substr(0, kPrefix.size()), kPrefix)) {
        return 0;
    }
    String name;
    if (!DecodeName(type.substr(kPrefix.size()), name)) return 0;
    return GetFormat(name);
}
