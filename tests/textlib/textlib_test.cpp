// The built text libraries, byte for byte, and their generator.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/tools/resmgr.h"
#include "platform/tools/string.h"

extern char** environ;

namespace {

std::string ProgramDir()
{
    // The link leads to the running program's own file, so the result does not depend on the
    // current directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

unsigned U16(const std::string& b, size_t at)
{
    // The low byte comes first: 9A 05 is 0x059A = 1434. The casts keep bytes from 0x80 up from
    // becoming negative. The caller makes sure that at + 1 is inside the string.
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

std::string Hex(const std::string& b)
{
    std::string out;
    // Room for two digits, a blank and the closing NUL. A blank follows each byte, the last one
    // too, so expected dumps end in a blank.
    char buf[4];
    for (unsigned char c : b) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

// A library opened the way the program finds it: beside the program.
class Library {
public:
    // A library that does not open, or has no ZubResTable, leaves dir_ null. Bytes and Texts use
    // dir_ unchecked, so the tests assert Dir() first.
    explicit Library(const std::string& file)
    {
        // RTLD_LOCAL keeps the libraries' symbols out of the global scope. They export the same
        // names, and each lookup goes through its own handle.
        handle_ = ::dlopen((ProgramDir() + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr)
            return;
        auto table = reinterpret_cast<ZubResTableFn>(::dlsym(handle_, "ZubResTable"));
        dir_ = table != nullptr ? table() : nullptr;
    }
    // The directory and its data lie in the loaded library, so pointers from Dir() must not be
    // used after this.
    ~Library()
    {
        if (handle_ != nullptr)
            ::dlclose(handle_);
    }
    const ZubResDirectory* Dir() const { return dir_; }
    int Call(const char* name) const
    {
        auto fn = reinterpret_cast<int (*)()>(::dlsym(handle_, name));
        // -1 stands for a missing export and cannot be confused with the 1 the tests expect.
        return fn != nullptr ? fn() : -1;
    }
    // Stored bytes of a resource; "" when absent.
    std::string Bytes(uint16_t type, uint16_t id) const
    {
        for (uint32_t i = 0; i < dir_->count; ++i) {
            const ZubResEntry& e = dir_->entries[i];
            // The stored size includes the zero padding, so the result can be longer than the
            // record's own length field says.
            if (e.type == type && e.id == id)
                return std::string(reinterpret_cast<const char*>(dir_->data + e.offset), e.size);
        }
        return {};
    }
    // number -> text of every type-273 record (up to its NUL).
    std::map<unsigned, std::string> Texts() const
    {
        std::map<unsigned, std::string> texts;
        for (uint32_t i = 0; i < dir_->count; ++i) {
            const ZubResEntry& e = dir_->entries[i];
            // The text begins after four 16-bit fields, that is 8 bytes, and is read up to its
            // NUL.
            if (e.type == RSC_STRING)
                texts[e.id] = reinterpret_cast<const char*>(dir_->data + e.offset + 8);
        }
        return texts;
    }

private:
    void* handle_ = nullptr;
    const ZubResDirectory* dir_ = nullptr;
};

const char* const kLibraries[] = {"libzubres.so", "libzubres1.so", "libzubres2.so"};

std::set<unsigned> Zubres1Numbers()
{
    // Both ends of a range belong to it: {2143, 2144} gives two numbers and {2146, 2146} one. The
    // gaps between the ranges are numbers that must be absent.
    const std::pair<unsigned, unsigned> ranges[] = {
        {1434, 1762}, {2000, 2127}, {2129, 2141}, {2143, 2144}, {2146, 2146}, {2148, 2160}, {2165, 2165},
        {2167, 2180}, {2182, 2186}, {2188, 2188}, {2194, 2199}, {2201, 2333},
    };
    std::set<unsigned> numbers;
    for (auto [a, b] : ranges)
        for (unsigned n = a; n <= b; ++n)
            numbers.insert(n);
    return numbers;
}

TEST(Zubres1, ShortTextsHaveTheirExactRecordBytes)
{
    // A record is its number, the type, its length twice, then the text with a NUL. In the first
    // dump 9A 05 is 1434 and 11 01 is 273. "rtf1" needs 8 + 4 + 1 = 13 bytes, rounded up to an
    // even 14 (0E 00) and stored in 16.
    Library lib("libzubres1.so");
    ASSERT_NE(lib.Dir(), nullptr);
    // 1434 "rtf1": 14-byte record stored in 16; 1461 "fs": 12 bytes stored in 12.
    EXPECT_EQ(Hex(lib.Bytes(RSC_STRING, 1434)), "9A 05 11 01 0E 00 0E 00 72 74 66 31 00 00 00 00 ");
    // "fs" needs 8 + 2 + 1 = 11 bytes, rounded up to 12. That is a multiple of 4 already, so no
    // further padding follows.
    EXPECT_EQ(Hex(lib.Bytes(RSC_STRING, 1461)), "B5 05 11 01 0C 00 0C 00 66 73 00 00 ");
}

TEST(Zubres1, HoldsExactlyTheListedNumbers)
{
    Library lib("libzubres1.so");
    ASSERT_NE(lib.Dir(), nullptr);
    const auto texts = lib.Texts();
    std::set<unsigned> numbers;
    for (const auto& [n, t] : texts)
        numbers.insert(n);
    // The count is written out as well, so a slip in the range table shows up here and does not
    // pass unnoticed.
    EXPECT_EQ(numbers.size(), 646u);
    EXPECT_EQ(numbers, Zubres1Numbers());
    // 2128 is a gap. The texts on both sides of it are checked to show that the numbering does not
    // close up over it.
    EXPECT_EQ(texts.count(2128), 0u);
    EXPECT_EQ(texts.at(2127), "DEFINE_RESPONSE_TABLE2");
    EXPECT_EQ(texts.at(2129), "DEFINE_RESPONSE_TABLE1");
}

TEST(Zubres1, QuotedTextsKeepTheirCharacters)
{
    Library lib("libzubres1.so");
    ASSERT_NE(lib.Dir(), nullptr);
    const auto texts = lib.Texts();
    // The compiler resolves the escapes in these literals: "\\\\" is two backslash characters,
    // while "\t" and "\n" are one control character each.
    const std::pair<unsigned, const char*> cases[] = {
        {2050, "English"},
        {2082, "Ready"},
        {1465, "\\\\"},                 // RTF backslashes are real characters
        {1469, "\\'c4"},
        {1476, "\\tab"},
        {1677, "Add slot...\tF6"},      // \t in other quotes is a tab
        {2092, "Attention! A token or method body is longer than 30000 bytes.\nPlease check your source files "
               "and import it again."},
        {1541, " "},
        {2044, "Largest allowed value is "},
        {1707, "ZubBaseName"},
        {1762, "CurrentGroupLevel"},
        {2123, "IMPLEMENT_STREAMABLE_CTOR6"},
        {2313, "dciModulesTableColModuleFileName"},
    };
    for (auto [n, text] : cases)
        EXPECT_EQ(texts.at(n), text) << n;
}

TEST(Zubres1, ClassNameTable)
{
    Library lib("libzubres1.so");
    ASSERT_NE(lib.Dir(), nullptr);
    const std::string b = lib.Bytes(RSC_CLASSNAMETABLE, 131);
    ASSERT_EQ(b.size(), 1504u);
    // The header is four 16-bit fields: 83 00 is the id 131, 02 01 is 0x0102, DE 05 is the length
    // 1502 and 08 00 is 8. The entries start right after it, at offset 8.
    EXPECT_EQ(Hex(b.substr(0, 8)), "83 00 02 01 DE 05 08 00 ");
    std::vector<std::pair<unsigned, std::string>> entries;
    size_t at = 8;
    // The length in the header is the end of the entries. Each entry is laid out like a text
    // record, and its own length leads to the next one.
    while (at < U16(b, 4)) {
        const unsigned len = U16(b, at + 4);
        ASSERT_EQ(U16(b, at + 2), 273u);
        ASSERT_EQ(U16(b, at + 6), len);
        // The name is taken up to its NUL, so a padding byte within the entry's length does not
        // get into it.
        entries.emplace_back(U16(b, at), b.c_str() + at + 8);
        at += len;
    }
    // Ending exactly on 1502 shows that the last entry does not reach past the table. The two
    // bytes left up to 1504 are padding, checked below.
    EXPECT_EQ(at, 1502u);
    ASSERT_EQ(entries.size(), 80u);
    EXPECT_EQ(entries.front(), std::make_pair(259u, std::string("Application")));
    EXPECT_EQ(entries.back(), std::make_pair(364u, std::string("FloatingWindow")));
    // The count must be exactly 1, so a repeated entry fails as much as a missing one.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), std::make_pair(315u, std::string("ModalDialog"))), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), std::make_pair(331u, std::string("BitmapButton"))), 1);
    EXPECT_EQ(b.substr(1502), std::string(2, '\0'));
}

TEST(TextLibraries, ExportsReportSuccess)
{
    for (const char* file : kLibraries) {
        Library lib(file);
        ASSERT_NE(lib.Dir(), nullptr) << file;
        EXPECT_EQ(lib.Call("WEP"), 1) << file;
        EXPECT_EQ(lib.Call("ZubResInit"), 1) << file;
        EXPECT_EQ(lib.Dir()->magic, ZubResMagic);
        EXPECT_EQ(lib.Dir()->version, ZubResVersion);
    }
    // The temporary library lives until the end of this statement, so the name it points to is
    // still loaded during the comparison. The module name is not the file's name.
    EXPECT_STREQ(Library("libzubres1.so").Dir()->moduleName, "ZUBRES.DLL");
}

TEST(TextLibraries, EveryRecordIsWellFormed)
{
    for (const char* file : kLibraries) {
        SCOPED_TRACE(file);
        Library lib(file);
        ASSERT_NE(lib.Dir(), nullptr);
        const ZubResDirectory* d = lib.Dir();
        // Running sum of the sizes. Each entry must start where the one before it ended, so gaps
        // and overlaps are both noticed.
        uint32_t expectedOffset = 0;
        for (uint32_t i = 0; i < d->count; ++i) {
            const ZubResEntry& e = d->entries[i];
            SCOPED_TRACE(e.id);
            if (i > 0) {
                const ZubResEntry& p = d->entries[i - 1];
                // Entries ascend by type and, within a type, by id. The comparison is strict, so
                // the same pair cannot occur twice.
                EXPECT_TRUE(p.type < e.type || (p.type == e.type && p.id < e.id));
            }
            EXPECT_EQ(e.offset, expectedOffset);
            expectedOffset += e.size;
            if (e.type != RSC_STRING)
                continue;
            const std::string b = lib.Bytes(e.type, e.id);
            const size_t textLen = std::strlen(b.c_str() + 8);
            // Header, text and NUL, rounded up to an even length: a text of 3 gives 13 / 2 * 2 =
            // 12, one of 4 gives 14 / 2 * 2 = 14.
            const unsigned len = static_cast<unsigned>((8 + textLen + 1 + 1) / 2 * 2);
            EXPECT_EQ(U16(b, 0), e.id);
            EXPECT_EQ(U16(b, 2), 273u);
            EXPECT_EQ(U16(b, 4), len);
            EXPECT_EQ(U16(b, 6), len);
            // The stored size is the length rounded up to a multiple of 4: 14 becomes 17 / 4 * 4 =
            // 16.
            EXPECT_EQ(e.size, (len + 3) / 4 * 4);
            EXPECT_GT(textLen, 0u);
            // The rest after the text, which is the NUL and the padding, must be zeros.
            EXPECT_EQ(b.substr(8 + textLen), std::string(e.size - 8 - textLen, '\0'));
            // The 7-bit rule is tested for this library alone.
            if (std::string(file) == "libzubres1.so") {
                for (unsigned char c : b.substr(8, textLen))
                    EXPECT_LT(c, 0x80) << "not 7-bit";
            }
        }
        // The sum must come out at the data size, so no bytes are left over behind the last
        // record.
        EXPECT_EQ(expectedOffset, d->dataSize);
    }
}

// number -> text of a table file, escapes resolved, as Windows-1252.
std::map<unsigned, std::string> ReadTable(const std::string& path)
{
    std::ifstream in(path);
    std::map<unsigned, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // The number stands before the first tab. A further tab would belong to the text.
        const size_t tab = line.find('\t');
        std::string text;
        for (size_t i = tab + 1; i < line.size(); ++i) {
            // A backslash that is the last character of the line has nothing to escape and is kept
            // as it is.
            if (line[i] != '\\' || i + 1 == line.size()) {
                text += line[i];
                continue;
            }
            const char e = line[++i];
            // \s is a blank, which keeps a blank at the end of a line visible in the table. Other
            // characters stand for themselves, so two backslashes give one.
            text += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e == 's' ? ' ' : e;
        }
        // The tables are UTF-8 and the libraries hold one byte per character, so the text is
        // converted before it is compared.
        texts[std::stoul(line.substr(0, tab))] = String::FromUtf8(text).Std();
    }
    return texts;
}

TEST(TextLibraries, MatchTheirTables)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"libzubres.so", "zubres_texts.tsv"},
        {"libzubres1.so", "zubres1_texts.tsv"},
        {"libzubres2.so", "zubres2_texts.tsv"},
    };
    for (auto [file, table] : pairs) {
        Library lib(file);
        ASSERT_NE(lib.Dir(), nullptr) << file;
        // The table is decoded here by code of the test's own, so a mistake in the generator
        // cannot cancel itself out.
        const auto expected = ReadTable(std::string(ZUB_TEXTLIB_SOURCE_DIR) + "/" + table);
        // A table that could not be opened gives an empty map, which would match a library without
        // texts.
        EXPECT_FALSE(expected.empty()) << table;
        EXPECT_EQ(lib.Texts(), expected) << file;
    }
}

// A PNG as the gui layer gets it: the stored bytes, padded to 4. Checks the
// chunk layout and CRCs, inflates the pixels and maps them to RGBA.
struct Png {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<uint32_t> rgba;   // 0xRRGGBBAA
    // Same layout as rgba. Entries are opaque until a tRNS chunk gives them another alpha.
    std::vector<uint32_t> palette;
    std::string error;             // empty when well-formed
};

uint32_t U32Be(const std::string& b, size_t at)
{
    // The high byte comes first, unlike in U16. It is widened to an unsigned 32-bit value before
    // the shift, because a byte from 0x80 up shifted by 24 does not fit an int.
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<unsigned char>(b[at + 1]) << 16) | (static_cast<unsigned char>(b[at + 2]) << 8) |
           static_cast<unsigned char>(b[at + 3]);
}

Png DecodePng(const std::string& b)
{
    // On the first error the function returns at once with the text set. Size and palette may be
    // filled by then, so callers check error before they use the rest.
    Png png;
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) {
        png.error = "no PNG signature";
        return png;
    }
    std::string idat;
    std::vector<unsigned char> alpha;
    bool ended = false;
    size_t at = 8;
    unsigned depth = 0, colourType = 0;
    while (!ended) {
        // Length, type and CRC take 12 bytes even in a chunk without data.
        if (at + 12 > b.size()) {
            png.error = "cut chunk";
            return png;
        }
        const uint32_t len = U32Be(b, at);
        const std::string type = b.substr(at + 4, 4);
        // The length is compared with what remains and not added to at, so a huge value cannot
        // wrap around. The check above keeps the subtraction from going below zero.
        if (len > b.size() - at - 12) {
            png.error = "chunk longer than the data";
            return png;
        }
        const std::string data = b.substr(at + 8, len);
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the size len + 4.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), len + 4);
        if (crc != U32Be(b, at + 8 + len)) {
            png.error = "bad CRC in " + type;
            return png;
        }
        if (at == 8 && (type != "IHDR" || len != 13)) {
            png.error = "IHDR is not first";
            return png;
        }
        if (type == "IHDR") {
            png.width = U32Be(data, 0);
            png.height = U32Be(data, 4);
            depth = static_cast<unsigned char>(data[8]);
            colourType = static_cast<unsigned char>(data[9]);
            if (data[10] != 0 || data[11] != 0 || data[12] != 0) {
                png.error = "compression, filter or interlace method not 0";
                return png;
            }
        } else if (type == "PLTE") {
            if (len % 3 != 0 || len == 0 || len > 256 * 3) {
                png.error = "bad palette length";
                return png;
            }
            for (size_t i = 0; i < len; i += 3)
                png.palette.push_back((static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << 24) |
                                      (static_cast<unsigned char>(data[i + 1]) << 16) |
                                      (static_cast<unsigned char>(data[i + 2]) << 8) | 0xFF);
        } else if (type == "tRNS") {
            // tRNS refers to palette entries, so it must come after PLTE and before the pixel
            // data. It may be shorter than the palette; the remaining entries then stay opaque.
            if (png.palette.empty() || !idat.empty() || len > png.palette.size()) {
                png.error = "misplaced tRNS";
                return png;
            }
            alpha.assign(data.begin(), data.end());
        } else if (type == "IDAT") {
            // The pixel data may be split over several IDAT chunks, which together form one zlib
            // stream.
            idat += data;
        } else if (type == "IEND") {
            ended = true;
        } else if (!(type[0] & 0x20)) {
            // Bit 0x20 makes a letter lower case. An unknown type starting with a lower-case
            // letter is optional and skipped; one starting with a capital is needed to read the
            // picture and is an error.
            png.error = "unknown critical chunk " + type;
            return png;
        }
        at += 12 + len;
    }
    // What follows IEND is the library's padding to a multiple of 4.
    if (b.size() - at > 3 || b.find_first_not_of('\0', at) != std::string::npos) {
        png.error = "data after IEND beyond the padding";
        return png;
    }
    if (depth != 8 || colourType != 3 || png.palette.empty()) {
        png.error = "not 8-bit with a palette";
        return png;
    }
    // The limit is checked before the buffer is allocated, so a wrong header cannot ask for a huge
    // one.
    if (png.width == 0 || png.height == 0 || png.width > 256 || png.height > 256) {
        png.error = "implausible size";
        return png;
    }
    // Each row has one filter byte before its pixels, one byte per pixel: a picture of 3 by 2 has
    // 2 * (3 + 1) = 8 bytes.
    const size_t expected = static_cast<size_t>(png.height) * (png.width + 1);
    // The extra byte lets a stream that is too long show itself: it fills the spare byte or
    // overflows the buffer, and both are reported.
    std::vector<unsigned char> raw(expected + 1);
    uLongf rawLen = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawLen, reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) !=
            Z_OK ||
        rawLen != expected) {
        png.error = "pixel data does not inflate to the picture's size";
        return png;
    }
    // The alpha list is no longer than the palette, as checked when tRNS was read.
    for (size_t i = 0; i < alpha.size(); ++i)
        png.palette[i] = (png.palette[i] & 0xFFFFFF00u) | alpha[i];
    for (unsigned y = 0; y < png.height; ++y) {
        const unsigned char* row = raw.data() + y * (png.width + 1);
        if (row[0] != 0) {
            png.error = "filtered row";   // the generator stores rows unfiltered
            return png;
        }
        for (unsigned x = 0; x < png.width; ++x) {
            if (row[1 + x] >= png.palette.size()) {
                png.error = "pixel outside the palette";
                return png;
            }
            png.rgba.push_back(png.palette[row[1 + x]]);
        }
    }
    return png;
}

// Bitmap ids of the application's tool-box table, in its order.
const unsigned kToolBoxPictures[46] = {
    1384, 909, 910, 1362, 921, 920, 1369, 9032, 915, 1370, 913, 914, 1372, 917, 918, 919,
    1363, 1364, 1350, 1351, 1358, 1359, 1360, 1361, 1366, 912, 1352, 1353, 1354, 8312, 1355, 1356,
    8842, 1370, 909, 910, 917, 918, 919, 911, 912, 8954, 8955, 8956, 8958, 9112,
};

// id -> edge length of every bitmap zubres.dll must hold: the shared
// bitmaps (list pictures, class-box marks) and the tool-box pictures.
std::map<unsigned, unsigned> ExpectedPictures()
{
    // Ids repeated in the tool-box table, such as 909 and 1370, fall together in the map: its 46
    // places name 39 different pictures.
    std::map<unsigned, unsigned> sizes;
    for (unsigned id = 8200; id <= 8213; ++id)
        sizes[id] = 16;
    for (unsigned id = 9121; id <= 9129; ++id)
        sizes[id] = 16;
    for (unsigned id : {8906u, 8907u, 8908u, 8917u})
        sizes[id] = 6;
    for (unsigned id : kToolBoxPictures)
        sizes[id] = 16;
    return sizes;
}

bool IsVgaColour(uint32_t rgba)
{
    static const uint32_t vga[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
        0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // The shift drops the alpha byte, so 0x0000FFFF becomes 0x0000FF and is found as blue.
    return std::find(std::begin(vga), std::end(vga), rgba >> 8) != std::end(vga);
}

TEST(ZubresPictures, EveryPictureIsAWellFormedPngOfItsSize)
{
    Library lib("libzubres.so");
    ASSERT_NE(lib.Dir(), nullptr);
    const auto expected = ExpectedPictures();
    // 27 shared pictures (14 + 9 + 4) and 39 from the tool box. The sum would fall short if the
    // two groups shared an id.
    EXPECT_EQ(expected.size(), 27u + 39u);
    std::set<unsigned> present;
    for (uint32_t i = 0; i < lib.Dir()->count; ++i)
        if (lib.Dir()->entries[i].type == RSC_BITMAP)
            present.insert(lib.Dir()->entries[i].id);
    std::set<unsigned> wanted;
    for (const auto& [id, size] : expected)
        wanted.insert(id);
    // Comparing whole sets reports missing pictures as well as ones nobody asked for.
    EXPECT_EQ(present, wanted);

    // Maps the pixels of a picture to the first id that had them, which is how two ids with the
    // same drawing are found.
    std::map<std::vector<uint32_t>, unsigned> seen;
    for (const auto& [id, size] : expected) {
        SCOPED_TRACE(id);
        const Png png = DecodePng(lib.Bytes(RSC_BITMAP, static_cast<uint16_t>(id)));
        ASSERT_EQ(png.error, "");
        EXPECT_EQ(png.width, size);
        EXPECT_EQ(png.height, size);
        // Drawn in the 16 colours on a clear background.
        for (uint32_t c : png.palette) {
            // A palette entry is either fully clear or a fully opaque VGA colour. Partial
            // transparency fails.
            EXPECT_TRUE((c & 0xFF) == 0 || ((c & 0xFF) == 0xFF && IsVgaColour(c))) << std::hex << c;
        }
        const auto clear = std::count_if(png.rgba.begin(), png.rgba.end(), [](uint32_t c) { return (c & 0xFF) == 0; });
        EXPECT_GT(clear, 0) << "no transparent background";
        // At 16 by 16 the limit is 256 * 7 / 8 = 224, so at least 33 pixels must be drawn. At 6 by
        // 6 it is 31, so at least 6.
        EXPECT_LT(clear, static_cast<long>(size * size * 7 / 8)) << "hardly anything drawn";
        // emplace does not replace an existing key, so on a repeat the iterator points to the
        // earlier picture and the message can name it.
        const auto [it, fresh] = seen.emplace(png.rgba, id);
        EXPECT_TRUE(fresh) << "same picture as " << it->second;
    }
}

TEST(ZubresPictures, OnlyTheFirstLibraryHoldsPictures)
{
    for (const char* file : {"libzubres1.so", "libzubres2.so"}) {
        Library lib(file);
        ASSERT_NE(lib.Dir(), nullptr);
        for (uint32_t i = 0; i < lib.Dir()->count; ++i)
            EXPECT_NE(lib.Dir()->entries[i].type, RSC_BITMAP) << file;
    }
}

TEST(ZubresPictures, ResourceManagerHandsOutTheBytes)
{
    // The manager is asked by the module name, while Library opens libzubres.so directly.
    ResMgr mgr("zubres.dll");
    ASSERT_TRUE(mgr.IsLoaded());
    size_t size = 0;
    const void* p = mgr.GetResource(RSC_BITMAP, 8211, size);
    ASSERT_NE(p, nullptr);
    // The size set by GetResource includes the padding, which DecodePng accepts after IEND.
    const Png png = DecodePng(std::string(static_cast<const char*>(p), size));
    EXPECT_EQ(png.error, "");
    EXPECT_EQ(png.width, 16u);
    // Bitmap ids have their own number space beside the texts.
    EXPECT_EQ(mgr.GetResource(RSC_BITMAP, 930, size), nullptr);
    EXPECT_EQ(mgr.LoadString(930).Std(), "Comment");
}

// The generator, run on small tables in a private directory.
class Generator : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/zubresgen-XXXXXX";
        // mkdtemp writes the real name over the X's, so the template must be a writable string and
        // holds the path afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Exit status of the generator on a table with these bytes.
    int Run(const std::string& table, std::vector<std::string> options = {})
    {
        // Binary mode keeps line ends such as "\r\n" as the test wrote them. The stream is closed
        // at the end of the statement, before the generator starts.
        std::ofstream(dir_ + "/t.tsv", std::ios::binary) << table;
        std::vector<std::string> args = {ZUBRES_GEN_PATH};
        args.insert(args.end(), options.begin(), options.end());
        // The options go first, then the table and the output file.
        args.push_back(dir_ + "/t.tsv");
        args.push_back(dir_ + "/out.cpp");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The generator's error output is discarded, since many of these runs are meant to be
        // refused.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return -1;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A crash gives -1 and not 1, so it does not pass for a refusal in the tests that expect
        // status 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A picture file in the private directory; its path.
    std::string Pictures(const std::string& text)
    {
        // One fixed name: a second call overwrites the pictures of the first, so each set must be
        // used before the next is written.
        const std::string path = dir_ + "/p.txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Output() const
    {
        // Each Run writes to the same out.cpp, so this is read after the run it belongs to.
        std::ifstream in(dir_ + "/out.cpp");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir_;
};

TEST_F(Generator, RefusesInconsistentTables)
{
    // Each table has one flaw. The last two differ: the first is a valid UTF-8 character that
    // Windows-1252 lacks, the second is the first byte of a two-byte character without its second.
    const std::pair<const char*, const char*> bad[] = {
        {"1\tA\n1\tB\n", "repeated number"},
        {"2\tA\n1\tB\n", "descending numbers"},
        {"1\tbad\\q\n", "unknown escape"},
        {"1\tend\\\n", "backslash at the end"},
        {"70000\tA\n", "number above 65535"},
        {"1 A\n", "no tab"},
        {"x1\tA\n", "not a number"},
        {"1\t\xe4\xb8\xad\n", "no Windows-1252 byte"},
        {"1\t\xc3\n", "cut UTF-8"},
    };
    for (auto [table, why] : bad)
        EXPECT_EQ(Run(table), 1) << why;
    // The same character is accepted without the option, as the next test shows, so the refusal
    // comes from --ascii.
    EXPECT_EQ(Run("1\t\xc3\x84\n", {"--ascii"}), 1) << "non-ASCII in an ASCII table";
}

TEST_F(Generator, WritesRecordsAndDirectory)
{
    // "ab " (trailing blank escaped), then "\xC4" and the euro sign as Windows-1252.
    ASSERT_EQ(Run("# comment\n\n5\tab\\s\n7\t\xc3\x84\xe2\x82\xac\r\n", {"--module", "TEST.DLL"}), 0);
    const std::string out = Output();
    // "ab " gives 8 + 3 + 1 = 12 = 0x0c, so the record fills its 12 bytes without padding.
    EXPECT_NE(out.find("0x05, 0x00, 0x11, 0x01, 0x0c, 0x00, 0x0c, 0x00, 0x61, 0x62, 0x20, 0x00,"), std::string::npos);
    // Two one-byte characters give 8 + 2 + 1 = 11, rounded up to 12. The carriage return at the
    // end of the line is not part of the text.
    EXPECT_NE(out.find("0x07, 0x00, 0x11, 0x01, 0x0c, 0x00, 0x0c, 0x00, 0xc4, 0x80, 0x00, 0x00,"), std::string::npos);
    EXPECT_NE(out.find("{273, 5, 0, 12}"), std::string::npos);
    // An entry holds type, number, offset and size. The second record starts at 12, where the
    // first one ends.
    EXPECT_NE(out.find("{273, 7, 12, 12}"), std::string::npos);
    // Two entries and 12 + 12 = 24 bytes of data.
    EXPECT_NE(out.find("ZubResMagic, ZubResVersion, 2, 24,"), std::string::npos);
    EXPECT_NE(out.find("\"TEST.DLL\""), std::string::npos);
}

TEST_F(Generator, PicturesBecomePngsOfTheirPixels)
{
    // Picture 7 has words after its id and two rows of three pixels; a blank line ends it. The
    // higher id comes first on purpose, because the order in the output is tested below.
    const std::string pictures = Pictures("# two pictures\npicture 7 two rows\nkB.\nwRY\n\npicture 3\nMcm\n");
    ASSERT_EQ(Run("1\tx\n", {"--pictures", pictures, "--png-dir", dir_ + "/png"}), 0);

    const Png seven = DecodePng(ReadBytes("png/7.png"));
    ASSERT_EQ(seven.error, "");
    ASSERT_EQ(seven.width, 3u);
    ASSERT_EQ(seven.height, 2u);
    EXPECT_EQ(seven.rgba[0], 0x000000FFu);
    EXPECT_EQ(seven.rgba[1], 0x0000FFFFu);
    // For the clear pixel just the alpha is checked, since its colour is not seen.
    EXPECT_EQ(seven.rgba[2] & 0xFF, 0u);
    // Pixels are stored row by row, so index 3 is the first pixel of the second row, the "w".
    EXPECT_EQ(seven.rgba[3], 0xFFFFFFFFu);
    EXPECT_EQ(seven.rgba[4], 0xFF0000FFu);
    EXPECT_EQ(seven.rgba[5], 0xFFFF00FFu);
    const Png three = DecodePng(ReadBytes("png/3.png"));
    ASSERT_EQ(three.error, "");
    // Capital and small letter are different colours: "M" is bright magenta FF00FF and "m" the
    // dark 800080.
    EXPECT_EQ(three.rgba, (std::vector<uint32_t>{0xFF00FFFFu, 0x008080FFu, 0x800080FFu}));

    // Bitmaps follow the texts in the directory, by id, padded to 4.
    const std::string out = Output();
    const size_t text = out.find("{273, 1, 0, 12}");
    // The text "x" takes 8 + 1 + 1 = 10 bytes, stored in 12, so the first picture starts at offset
    // 12.
    const size_t first = out.find("{275, 3, 12, ");
    const size_t second = out.find("{275, 7, ");
    ASSERT_NE(text, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(text, first);
    EXPECT_LT(first, second);
    // The prefix found above is 13 characters long, so the number read here is the size that
    // follows it.
    const size_t size3 = std::stoul(out.substr(first + 13));
    EXPECT_EQ(size3, (ReadBytes("png/3.png").size() + 3) / 4 * 4);
    // Three entries: one text and two pictures.
    EXPECT_NE(out.find("ZubResMagic, ZubResVersion, 3, "), std::string::npos);
}

TEST_F(Generator, RefusesMalformedPictures)
{
    const std::pair<const char*, const char*> bad[] = {
        {"picture 1\nkk\nk\n", "rows of different widths"},
        {"picture 1\nkx\n", "unknown colour"},
        {"picture 1\nk\npicture 1\nk\n", "same id twice"},
        {"picture 1\n\npicture 2\nk\n", "picture without rows"},
        {"kk\n", "row outside a picture"},
        {"picture 70000\nk\n", "id above 65535"},
        {"picture x\nk\n", "no id"},
        {"picture 12a\nk\n", "id with letters"},
    };
    // The table is a valid one, so status 1 can be put down to the picture file.
    for (auto [text, why] : bad)
        EXPECT_EQ(Run("1\tx\n", {"--pictures", Pictures(text)}), 1) << why;
    EXPECT_EQ(Run("1\tx\n", {"--pictures", dir_ + "/missing.txt"}), 1) << "missing file";
    // A well-formed file with the same table must pass, which shows that the refusals above are
    // not caused by the option itself.
    EXPECT_EQ(Run("1\tx\n", {"--pictures", Pictures("picture 1 ok\n.k\n")}), 0);
}

} // namespace
