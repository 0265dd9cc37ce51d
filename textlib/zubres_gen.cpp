// Build tool: turns a text table (number<TAB>text per line) into the C++
// source of a text library: type-273 records, an optional class-name table
// (type 258, name 131), bitmaps and icons (types 275 and 274, PNG bytes) drawn as text grids,
// and the directory that ZubResTable() hands out.
//
//   zubres_gen [--ascii] [--module NAME] [--class-names FILE]
//              [--pictures FILE]... [--png-dir DIR] [--contact-sheet FILE.png]
//              TABLE OUT.cpp
//
// Escapes in texts: \t tab, \n line feed, \r carriage return, \\ backslash,
// \s blank (for trailing blanks). Tables are UTF-8 and become Windows-1252;
// with --ascii every text must be 7-bit.
//
// A picture file holds blocks "picture ID [name]" (a bitmap, type 275) or
// "icon ID [name]" (an icon, type 274, the same PNG form) followed by one row
// of pixels per line, ended by an empty line, a '#' line or the next block.
// One character per pixel: '.' transparent, then the 16 colours
//   k black    b navy     g green    c teal     r maroon   m purple
//   y olive    d grey     l silver   B blue     G lime     C cyan
//   R red      M magenta  Y yellow   w white
// --png-dir writes every picture as ID.png; --contact-sheet writes one PNG
// with all pictures enlarged four times under their ids, for review.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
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

struct Rgb {
    unsigned char r, g, b;
};

// Palette index 0 is transparent; 1-16 are the 16 colours in this order.
const char kColourKeys[] = "kbgcrmydlBGCRMYw";
const Rgb kColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
    {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0x80, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
    {0xFF, 0x00, 0x00}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xFF},
};

struct Picture {
    uint16_t id;
    uint16_t type = 275;   // 275 bitmap, 274 icon
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> pixels;   // palette indices, row by row
};

int PaletteIndex(char c)
{
    if (c == '.')
        return 0;
    for (int i = 0; i < 16; ++i)
        if (kColourKeys[i] == c)
            return i + 1;
    return -1;
}

void ReadPictures(const std::string& path, std::map<uint16_t, Picture>& pictures)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure(path + ": cannot be read");
    Picture* open = nullptr;
    std::string line;
    int lineNo = 1;
    auto close = [&] {
        if (open != nullptr && open->height == 0)
            throw Failure(path + ":" + std::to_string(lineNo) + ": picture " + std::to_string(open->id) +
                          " has no rows");
        open = nullptr;
    };
    for (; std::getline(in, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto fail = [&](const std::string& why) {
            throw Failure(path + ":" + std::to_string(lineNo) + ": " + why);
        };
        if (line.empty() || line[0] == '#') {
            close();
            continue;
        }
        const bool icon = line.rfind("icon ", 0) == 0;
        if (icon || line.rfind("picture ", 0) == 0) {
            close();
            long id = -1;
            size_t at = icon ? 5 : 8;
            if (at < line.size() && line[at] >= '0' && line[at] <= '9') {
                id = 0;
                while (at < line.size() && line[at] >= '0' && line[at] <= '9' && id <= 0xFFFF)
                    id = id * 10 + (line[at++] - '0');
            }
            if (id < 0 || id > 0xFFFF || (at < line.size() && line[at] != ' '))
                fail("expected \"picture ID [name]\" or \"icon ID [name]\" with an ID up to 65535");
            Picture p;
            p.id = static_cast<uint16_t>(id);
            p.type = icon ? 274 : 275;
            if (!pictures.emplace(p.id, p).second)
                fail("picture " + std::to_string(id) + " is drawn twice");
            open = &pictures.at(p.id);
            continue;
        }
        if (open == nullptr)
            fail("pixel row outside a picture");
        if (open->height == 0) {
            if (line.size() > 256)
                fail("picture wider than 256 pixels");
            open->width = static_cast<unsigned>(line.size());
        } else if (line.size() != open->width) {
            fail("row of " + std::to_string(line.size()) + " pixels in a picture " + std::to_string(open->width) +
                 " wide");
        }
        if (open->height == 256)
            fail("picture higher than 256 pixels");
        for (char c : line) {
            const int index = PaletteIndex(c);
            if (index < 0)
                fail(std::string("unknown colour '") + c + "'");
            open->pixels.push_back(static_cast<unsigned char>(index));
        }
        ++open->height;
    }
    close();
}

void PutU32Be(std::vector<unsigned char>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
}

void AppendChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data)
{
    PutU32Be(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutU32Be(png, static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}

// A PNG of 8-bit samples: colour type 3 (palette, with a tRNS chunk) or 2
// (RGB). Rows are stored unfiltered.
std::vector<unsigned char> EncodePng(unsigned width, unsigned height, int colourType,
                                     const std::vector<unsigned char>& samples,
                                     const std::vector<unsigned char>& palette = {},
                                     const std::vector<unsigned char>& alpha = {})
{
    const size_t rowBytes = static_cast<size_t>(width) * (colourType == 2 ? 3 : 1);
    std::vector<unsigned char> raw;
    raw.reserve((rowBytes + 1) * height);
    for (unsigned y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), samples.begin() + y * rowBytes, samples.begin() + (y + 1) * rowBytes);
    }
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw Failure("zlib could not compress a picture");
    packed.resize(packedSize);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    PutU32Be(ihdr, width);
    PutU32Be(ihdr, height);
    ihdr.insert(ihdr.end(), {8, static_cast<unsigned char>(colourType), 0, 0, 0});
    AppendChunk(png, "IHDR", ihdr);
    if (colourType == 3) {
        AppendChunk(png, "PLTE", palette);
        if (!alpha.empty())
            AppendChunk(png, "tRNS", alpha);
    }
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

// Palette of the colours the picture uses, transparent first when it has any.
std::vector<unsigned char> PicturePng(const Picture& p)
{
    bool used[17] = {};
    for (unsigned char i : p.pixels)
        used[i] = true;
    unsigned char remap[17] = {};
    std::vector<unsigned char> palette;
    std::vector<unsigned char> alpha;
    for (int i = 0; i < 17; ++i) {
        if (!used[i])
            continue;
        remap[i] = static_cast<unsigned char>(palette.size() / 3);
        const Rgb c = i == 0 ? Rgb{0, 0, 0} : kColours[i - 1];
        palette.insert(palette.end(), {c.r, c.g, c.b});
        if (i == 0)
            alpha.push_back(0);
    }
    std::vector<unsigned char> indices;
    for (unsigned char i : p.pixels)
        indices.push_back(remap[i]);
    return EncodePng(p.width, p.height, 3, indices, palette, alpha);
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw Failure(path + ": cannot be written");
}

// Digits 0-9, 3x5 pixels, one row per 3 bits.
const unsigned char kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Every picture four times enlarged on a chequered face (transparency shows
// as the chequer), its id below, and beside the id the picture at its own
// size on the silver face and on white.
std::vector<unsigned char> ContactSheet(const std::map<uint16_t, Picture>& pictures)
{
    const unsigned cellW = 84, cellH = 96, perRow = 10;
    const unsigned rows = static_cast<unsigned>((pictures.size() + perRow - 1) / perRow);
    const unsigned width = cellW * perRow, height = std::max(1u, cellH * rows);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 0xFF);
    auto put = [&](unsigned x, unsigned y, Rgb c) {
        if (x >= width || y >= height)
            return;
        unsigned char* px = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
    };
    const Rgb face = kColours[8], light = {0xD8, 0xD8, 0xD8}, frame = kColours[7];
    unsigned n = 0;
    for (const auto& [id, p] : pictures) {
        const unsigned x0 = (n % perRow) * cellW + 6, y0 = (n / perRow) * cellH + 6;
        ++n;
        const unsigned scale = std::max(1u, std::min(4u, 64u / std::max(p.width, p.height)));
        for (unsigned y = 0; y < 66; ++y)
            for (unsigned x = 0; x < 66; ++x) {
                const bool edge = x == 0 || y == 0 || x == 65 || y == 65;
                const bool odd = ((x - 1) / 4 + (y - 1) / 4) % 2 != 0;
                put(x0 + x, y0 + y, edge ? frame : odd ? light : face);
            }
        for (unsigned y = 0; y < p.height * scale; ++y)
            for (unsigned x = 0; x < p.width * scale; ++x) {
                const unsigned char i = p.pixels[(y / scale) * p.width + x / scale];
                if (i != 0)
                    put(x0 + 1 + x, y0 + 1 + y, kColours[i - 1]);
            }
        const std::string label = std::to_string(id);
        for (size_t d = 0; d < label.size(); ++d)
            for (unsigned y = 0; y < 10; ++y)
                for (unsigned x = 0; x < 6; ++x)
                    if (kDigits[label[d] - '0'][y / 2] & (4 >> (x / 2)))
                        put(x0 + static_cast<unsigned>(d) * 8 + x, y0 + 72 + y, kColours[0]);
        for (int bg = 0; bg < 2; ++bg) {
            const unsigned bx = x0 + 36 + static_cast<unsigned>(bg) * 20, by = y0 + 70;
            for (unsigned y = 0; y < 18; ++y)
                for (unsigned x = 0; x < 18; ++x)
                    put(bx + x, by + y, bg == 0 ? face : kColours[15]);
            for (unsigned y = 0; y < std::min(p.height, 16u); ++y)
                for (unsigned x = 0; x < std::min(p.width, 16u); ++x) {
                    const unsigned char i = p.pixels[y * p.width + x];
                    if (i != 0)
                        put(bx + 1 + x, by + 1 + y, kColours[i - 1]);
                }
        }
    }
    return EncodePng(width, height, 2, rgb);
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
    std::vector<std::string> pictureFiles;
    std::string pngDir;
    std::string contactSheet;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ascii")
            ascii = true;
        else if (arg == "--module" && i + 1 < argc)
            module = argv[++i];
        else if (arg == "--class-names" && i + 1 < argc)
            classNames = argv[++i];
        else if (arg == "--pictures" && i + 1 < argc)
            pictureFiles.push_back(argv[++i]);
        else if (arg == "--png-dir" && i + 1 < argc)
            pngDir = argv[++i];
        else if (arg == "--contact-sheet" && i + 1 < argc)
            contactSheet = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            throw Failure("unknown option " + arg);
        else
            files.push_back(arg);
    }
    if (files.size() != 2)
        throw Failure("usage: zubres_gen [--ascii] [--module NAME] [--class-names FILE] [--pictures FILE]... "
                      "[--png-dir DIR] [--contact-sheet FILE.png] TABLE OUT.cpp");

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
    std::map<uint16_t, Picture> pictures;
    for (const std::string& file : pictureFiles)
        ReadPictures(file, pictures);
    if (!pngDir.empty())
        std::filesystem::create_directories(pngDir);
    for (const auto& [id, p] : pictures) {
        Resource r{p.type, id, PicturePng(p)};
        if (!pngDir.empty())
            WriteFile(pngDir + "/" + std::to_string(id) + ".png", r.bytes);
        PadTo4(r.bytes);
        resources.push_back(std::move(r));
    }
    if (!contactSheet.empty())
        WriteFile(contactSheet, ContactSheet(pictures));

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
