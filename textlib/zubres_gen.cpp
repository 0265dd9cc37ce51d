// Build tool: turns a text table (number<TAB>text per line) into the C++
// source of a text library: type-273 records, an optional class-name table
// (type 258, name 131) and the directory that ZubResTable() hands out.
//
//   zubres_gen [--ascii] [--module NAME] [--class-names FILE] TABLE OUT.cpp
//
// Escapes in texts: \t tab, \n line feed, \r carriage return, \\ backslash,
// \s blank (for trailing blanks). Tables are UTF-8 and become Windows-1252;
// with --ascii every text must be 7-bit.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Text {
    uint16_t number;
    std::string bytes;   // Windows-1252
};

// Code points of 0x80-0x9F in Windows-1252; 0 where the byte is undefined
// there (such bytes travel as U+0081, U+008D, U+008F, U+0090, U+009D).
const char32_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

int ToCp1252(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u || (kHigh[i] == 0 && u == static_cast<char32_t>(0x80 + i)))
            return 0x80 + i;
    return -1;
}

std::string Cp1252FromUtf8(const std::string& in, bool asciiOnly)
{
    std::string out;
    for (size_t i = 0; i < in.size();) {
        const auto c = static_cast<unsigned char>(in[i]);
        char32_t u;
        size_t n;
        if (c < 0x80) {
            u = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0) {
            u = c & 0x1F;
            n = 2;
        } else if ((c & 0xF0) == 0xE0) {
            u = c & 0x0F;
            n = 3;
        } else if ((c & 0xF8) == 0xF0) {
            u = c & 0x07;
            n = 4;
        } else {
            throw Failure("malformed UTF-8");
        }
        if (i + n > in.size())
            throw Failure("malformed UTF-8");
        for (size_t k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80)
                throw Failure("malformed UTF-8");
            u = (u << 6) | (cc & 0x3F);
        }
        i += n;
        if (u == 0)
            throw Failure("NUL in text");
        if (asciiOnly && u > 0x7F)
            throw Failure("character above 7-bit ASCII in an ASCII table");
        const int b = ToCp1252(u);
        if (b < 0)
            throw Failure("character without a Windows-1252 byte");
        out += static_cast<char>(b);
    }
    return out;
}

std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size())
            throw Failure("backslash at the end of the text");
        switch (s[i]) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        default: throw Failure(std::string("unknown escape \\") + s[i]);
        }
    }
    return out;
}

// number<TAB>text lines; '#' lines and empty lines are skipped. Numbers must
// ascend strictly.
std::vector<Text> ReadTable(const std::string& path, bool asciiOnly)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure(path + ": cannot be read");
    std::vector<Text> texts;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        try {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || tab == 0 || tab > 5)
                throw Failure("expected number<TAB>text");
            long number = 0;
            for (size_t k = 0; k < tab; ++k) {
                if (line[k] < '0' || line[k] > '9')
                    throw Failure("bad number");
                number = number * 10 + (line[k] - '0');
            }
            if (number > 0xFFFF)
                throw Failure("number above 65535");
            if (!texts.empty() && number <= texts.back().number)
                throw Failure("numbers must ascend without repeats");
            std::string bytes = Cp1252FromUtf8(Unescape(line.substr(tab + 1)), asciiOnly);
            if (bytes.size() > 0xFFFF - 10)
                throw Failure("text too long for a record");
            texts.push_back({static_cast<uint16_t>(number), std::move(bytes)});
        } catch (const Failure& f) {
            throw Failure(path + ":" + std::to_string(lineNo) + ": " + f.what());
        }
    }
    return texts;
}

void PutU16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// number, type 273, length, length again, text, NUL, one more NUL when needed
// for an even length.
void AppendRecord(std::vector<unsigned char>& out, const Text& t)
{
    const unsigned len = static_cast<unsigned>((8 + t.bytes.size() + 1 + 1) / 2 * 2);
    PutU16(out, t.number);
    PutU16(out, 273);
    PutU16(out, len);
    PutU16(out, len);
    out.insert(out.end(), t.bytes.begin(), t.bytes.end());
    out.resize(out.size() + (len - 8 - t.bytes.size()), 0);
}

struct Resource {
    uint16_t type;
    uint16_t id;
    std::vector<unsigned char> bytes;   // padded to a multiple of 4
};

void PadTo4(std::vector<unsigned char>& bytes)
{
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
}

std::string CString(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Source(const std::vector<Resource>& resources, const std::string& module, const std::string& from)
{
    std::ostringstream os;
    os << "// Generated by zubres_gen from " << from << "; do not edit.\n"
       << "#include \"platform/tools/resmgr.h\"\n\nnamespace {\n\n"
       << "alignas(4) const unsigned char data[] = {\n";
    size_t total = 0;
    for (const Resource& r : resources) {
        for (size_t i = 0; i < r.bytes.size(); ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02x,", r.bytes[i]);
            os << (i % 16 == 0 ? "    " : " ") << hex;
            if (i % 16 == 15 || i + 1 == r.bytes.size())
                os << (i < 16 ? "  // " + std::to_string(r.type) + " " + std::to_string(r.id) : std::string()) << "\n";
        }
        total += r.bytes.size();
    }
    if (total == 0)
        os << "    0\n";
    os << "};\n\nconst ZubResEntry entries[] = {\n";
    size_t offset = 0;
    for (const Resource& r : resources) {
        os << "    {" << r.type << ", " << r.id << ", " << offset << ", " << r.bytes.size() << "},\n";
        offset += r.bytes.size();
    }
    if (resources.empty())
        os << "    {0, 0, 0, 0},\n";
    os << "};\n\n} // namespace\n\n"
       << "extern const ZubResDirectory zubresDirectory = {\n"
       << "    ZubResMagic, ZubResVersion, " << resources.size() << ", " << total << ",\n"
       << "    entries, data, " << CString(module) << ",\n};\n";
    return os.str();
}

int Run(int argc, char** argv)
{
    bool ascii = false;
    std::string module;
    std::string classNames;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ascii")
            ascii = true;
        else if (arg == "--module" && i + 1 < argc)
            module = argv[++i];
        else if (arg == "--class-names" && i + 1 < argc)
            classNames = argv[++i];
        else
            files.push_back(arg);
    }
    if (files.size() != 2)
        throw Failure("usage: zubres_gen [--ascii] [--module NAME] [--class-names FILE] TABLE OUT.cpp");

    std::vector<Resource> resources;
    if (!classNames.empty()) {
        // Header of the same form as a record (131, 258, total length, 8),
        // then one text record per class name, unpadded.
        std::vector<unsigned char> body;
        for (const Text& t : ReadTable(classNames, true))
            AppendRecord(body, t);
        if (body.size() + 8 > 0xFFFF)
            throw Failure("class-name table too long");
        Resource r{258, 131, {}};
        PutU16(r.bytes, 131);
        PutU16(r.bytes, 258);
        PutU16(r.bytes, static_cast<unsigned>(body.size() + 8));
        PutU16(r.bytes, 8);
        r.bytes.insert(r.bytes.end(), body.begin(), body.end());
        PadTo4(r.bytes);
        resources.push_back(std::move(r));
    }
    for (const Text& t : ReadTable(files[0], ascii)) {
        Resource r{273, t.number, {}};
        AppendRecord(r.bytes, t);
        PadTo4(r.bytes);
        resources.push_back(std::move(r));
    }

    const std::string from = files[0].substr(files[0].find_last_of('/') + 1);
    const std::string text = Source(resources, module, from);
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        throw Failure(files[1] + ": cannot be written");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const Failure& f) {
        std::cerr << "zubres_gen: " << f.what() << "\n";
        return 1;
    }
}
