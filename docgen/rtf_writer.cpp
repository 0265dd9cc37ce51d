/*
 * Turns paragraphs, headers, footers and tables into RTF control words and escaped text. The
 * constructor loads the keyword texts and builds the style map; Open starts a temporary file and
 * writes the style sheet from that map, the writing methods append to it, and Close ends the outer
 * group and replaces the target. All output runs through Put, which drops it while no file is open
 * and notes a short write in failed_. The writing methods report no errors themselves, so the
 * result of Close is the one to check.
 */
#include "docgen/rtf_writer.h"

#include <cstring>

#include "docgen/docu_table.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/text_loader.h"

namespace {

// Style key and base of the documentation-table set (keys 5 to 225 without 136).
struct RtfStyleBase {
    // Both numbers are style keys without the offset used in the file; a base of 0 means none.
    // Entries chain: {24, 9}, {9, 7} and {7, 6} make style 24 inherit through 9 and 7 from 6.
    int16_t key;
    int16_t base;
};
constexpr RtfStyleBase kTableStyleBases[] = {
{5, 0}, {6, 0}, {7, 6}, {8, 6}, {9, 7}, {10, 8}, {11, 7}, {12, 8}, {13, 7}, {14, 8}, 
{15, 7}, {16, 8}, {17, 7}, {18, 8}, {19, 7}, {20, 8}, {21, 7}, {22, 8}, {23, 5}, {24, 9}, 
{25, 10}, {26, 13}, {27, 14}, {28, 13}, {29, 14}, {30, 5}, {31, 9}, {32, 10}, {33, 9}, {34, 10}, 
{35, 9}, {36, 10}, {37, 13}, {38, 14}, {39, 17}, {40, 18}, {41, 21}, {42, 22}, {43, 15}, {44, 16}, 
{45, 5}, {46, 9}, {47, 10}, {48, 9}, {49, 10}, {50, 17}, {51, 18}, {52, 19}, {53, 20}, {54, 9}, 
{55, 10}, {56, 13}, {57, 14}, {58, 11}, {59, 12}, {60, 15}, {61, 16}, {62, 5}, {63, 9}, {64, 10}, 
{65, 9}, {66, 10}, {67, 5}, {68, 9}, {69, 10}, {70, 21}, {71, 22}, {72, 13}, {73, 14}, {74, 15}, 
{75, 16}, {76, 11}, {77, 12}, {78, 5}, {79, 9}, {80, 10}, {81, 17}, {82, 18}, {83, 21}, {84, 22}, 
{85, 19}, {86, 20}, {87, 19}, {88, 20}, {89, 21}, {90, 22}, {91, 15}, {92, 16}, {93, 13}, {94, 14}, 
{95, 11}, {96, 12}, {97, 5}, {98, 9}, {99, 10}, {100, 21}, {101, 22}, {102, 21}, {103, 22}, {104, 17}, 
{105, 18}, {106, 17}, {107, 18}, {108, 13}, {109, 14}, {110, 13}, {111, 14}, {112, 11}, {113, 12}, {114, 15}, 
{115, 16}, {116, 5}, {117, 9}, {118, 10}, {119, 13}, {120, 14}, {121, 11}, {122, 12}, {123, 17}, {124, 18}, 
{125, 5}, {126, 9}, {127, 10}, {128, 15}, {129, 16}, {130, 13}, {131, 14}, {132, 11}, {133, 12}, {134, 5}, 
{135, 9}, {137, 15}, {138, 16}, {139, 13}, {140, 14}, {141, 11}, {142, 12}, {143, 5}, {144, 9}, {145, 10}, 
{146, 13}, {147, 14}, {148, 15}, {149, 16}, {150, 21}, {151, 22}, {152, 11}, {153, 12}, {154, 5}, {155, 9}, 
{156, 10}, {157, 17}, {158, 18}, {159, 21}, {160, 22}, {161, 21}, {162, 22}, {163, 21}, {164, 22}, {165, 5}, 
{166, 9}, {167, 10}, {168, 21}, {169, 22}, {170, 11}, {171, 12}, {172, 13}, {173, 14}, {174, 5}, {175, 15}, 
{176, 16}, {177, 15}, {178, 16}, {179, 5}, {180, 9}, {181, 10}, {182, 15}, {183, 16}, {184, 5}, {185, 9}, 
{186, 10}, {187, 9}, {188, 10}, {189, 9}, {190, 10}, {191, 21}, {192, 22}, {193, 21}, {194, 22}, {195, 21}, 
{196, 22}, {197, 21}, {198, 22}, {199, 5}, {200, 9}, {201, 10}, {202, 21}, {203, 21}, {204, 21}, {205, 21}, 
{206, 21}, {207, 21}, {208, 15}, {209, 16}, {210, 17}, {211, 18}, {212, 21}, {213, 22}, {214, 15}, {215, 16}, 
{216, 15}, {217, 16}, {218, 15}, {219, 16}, {220, 21}, {221, 22}, {222, 17}, {223, 18}, {224, 21}, {225, 22}, 

};

// Keys 110 to 115 take these texts; keys 222 to 225 take 10624 to 10627.
long TableStyleNameText(int32_t key) {
    // The six texts are out of step with their keys: key 110 takes 10514 and key 112 takes 10510,
    // where the plain rule below would give 10510 and 10512.
    static const long swapped[6] = {10514, 10515, 10510, 10511, 10512, 10513};
    if (key >= 110 && key <= 115) return swapped[key - 110];
    if (key >= 222 && key <= 225) return 10624 + (key - 222);
    return 10400 + key;
}

// The member order is the column order of the table below. Its row {227, 628, 226, 1, 0, 60, 1,
// 28} is style 227 with text 10628, based on 226, bold, not italic, 60 twips before, kept with the
// next paragraph, and 28 half-points, that is 14 points. A zero writes no control word, so the
// base decides.
struct RtfManualStyle {
    int16_t key;
    int16_t text;
    int16_t base;
    uint8_t bold;
    uint8_t italic;
    int16_t spaceBefore;
    uint8_t keepWithNext;
    int16_t fontSize;
};
// Texts are 10000 + the number given.
constexpr RtfManualStyle kManualStyles[] = {
    {226, 649, 0, 0, 0, 0, 0, 0},    {227, 628, 226, 1, 0, 60, 1, 28}, {228, 629, 226, 1, 1, 60, 1, 24},
    {229, 630, 226, 1, 0, 60, 1, 24}, {230, 631, 226, 1, 1, 60, 1, 22}, {231, 632, 226, 1, 0, 60, 0, 22},
    {232, 633, 0, 0, 0, 0, 0, 0},    {233, 648, 0, 0, 0, 0, 0, 0},     {234, 634, 232, 0, 0, 0, 0, 0},
    {235, 635, 232, 0, 0, 0, 0, 0},  {236, 636, 232, 0, 0, 0, 0, 0},   {237, 637, 232, 0, 0, 0, 0, 0},
    {238, 638, 4, 0, 0, 0, 0, 0},    {239, 639, 238, 0, 0, 0, 0, 0},   {243, 640, 238, 0, 0, 0, 0, 0},
    {244, 641, 238, 0, 0, 0, 0, 0},  {245, 642, 4, 0, 0, 0, 0, 0},     {246, 643, 4, 0, 0, 0, 0, 0},
    {247, 644, 238, 0, 0, 0, 0, 0},  {248, 645, 238, 0, 0, 0, 0, 0},   {249, 646, 238, 0, 0, 0, 0, 0},
    {250, 647, 238, 0, 0, 0, 0, 0},
};

// Keyword entries.
enum RtfKeywordIndex {
    // The numbers are indexes into keywords_, whose entry i is text kFirstKeywordText + i;
    // kwCellx, 19, is therefore text 1453. An index and its text must move together. The entries
    // 35 to 41 belong to the seven escaped letters, reached from kwFirstLetter by adding the
    // letter's index.
    kwRtf1 = 0, kwAnsi = 1, kwPar = 2, kwPard = 3, kwHeader = 4, kwFooter = 5, kwTrowd = 6, kwBrdrs = 8,
    kwBrdrw = 9, kwClbrdrt = 15, kwClbrdrl = 16, kwClbrdrb = 17, kwClbrdrr = 18, kwCellx = 19, kwCell = 20,
    kwIntbl = 21, kwRow = 22, kwStylesheet = 26, kwFs = 27, kwSbasedon = 29, kwSnext = 30, kwBackslash = 31,
    kwOpenBrace = 32, kwCloseBrace = 33, kwQuote = 34, kwFirstLetter = 35, kwTab = 42, kwLine = 43, kwPlain = 82,
};

// The seven letters with escapes of their own, in the order of their keywords.
constexpr unsigned char kEscapedLetters[7] = {0xC4, 0xE4, 0xF6, 0xD6, 0xFC, 0xDC, 0xDF};

int EscapedLetterIndex(unsigned char c) {
    // The index doubles as an offset to kwFirstLetter: 0xF6 gives 2 and thus keyword 37. A byte
    // outside the table gives -1 and is left to the hexadecimal escape.
    for (int i = 0; i < 7; ++i)
        if (kEscapedLetters[i] == c) return i;
    return -1;
}

// Bytes that get a hexadecimal escape: everything above 127 and the control
// bytes other than TAB, LF, CR and FF.
bool NeedsHexEscape(unsigned char c) { return c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != 0x0C); }

std::string HexEscape(unsigned char c) {
    static const char digits[] = "0123456789abcdef";
    // Two digits are written even for small values, as the RTF escape requires: 0x01 becomes \'01
    // and 0xE9 becomes \'e9.
    std::string s = "\\'";
    s += digits[c >> 4];
    s += digits[c & 15];
    return s;
}

constexpr const char* kRtfLineEnd = "\r\n";

}  // namespace

std::string EscapeRtfText(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '"': out += "\\'22"; break;
        // The space after the word ends it and is not printed. Without it the next letters would
        // join the word: a, TAB, b becomes a\tab b.
        case '\t': out += "\\tab "; break;
        case '\n': out += "\\line "; break;
        case 0x0C: break;
        default:
            // A CR comes here too and is copied as it is, because NeedsHexEscape exempts it; in CR
            // LF only the LF yields a line break.
            if (NeedsHexEscape(c))
                out += HexEscape(c);
            else
                out += char(c);
        }
    }
    return out;
}

RtfWriter::RtfWriter(bool tableStyles) : tableStyles_(tableStyles) {
    keywords_.reserve(kKeywordCount);
    // The texts are copied once and not changed later, so pointers from GetKeyword stay valid as
    // long as the writer lives.
    for (int i = 0; i < kKeywordCount; ++i) keywords_.emplace_back(LoadResText(kFirstKeywordText + i).GetStr());
    outerBorderWidth_ = 30;
    innerBorderWidth_ = 15;
    BuildStyles();
}

RtfWriter::~RtfWriter() {
    // A file still open at this point was not closed by Close, so it counts as abandoned: its
    // temporary file is removed and the target is not touched.
    Discard();
    ClearStyles();
}

const char* RtfWriter::GetKeyword(int index) const {
    return index >= 0 && index < int(keywords_.size()) ? keywords_[size_t(index)].c_str() : "";
}

const RtfStyle* RtfWriter::GetStyle(int32_t key) const {
    auto it = styles_.find(key);
    return it == styles_.end() ? nullptr : it->second.get();
}

RtfStyle* RtfWriter::DefineStyle(int32_t key, int32_t base, const String& name) {
    auto style = std::make_unique<RtfStyle>();
    style->basedOn = base;
    style->name = name;
    // The map owns the style. The returned pointer lets BuildStyles fill in the details and is
    // good until the key is defined again or the styles are cleared.
    RtfStyle* raw = style.get();
    styles_[key] = std::move(style);   // a style of the same key goes first
    return raw;
}

void RtfWriter::ClearStyles() { styles_.clear(); }

void RtfWriter::BuildStyles() {
    // Keys 0 to 4 belong to both sets. Header and footer use 0 and 1, and manual styles such as
    // 238 are based on 4.
    for (int32_t key = 0; key <= 4; ++key) DefineStyle(key, 0, LoadResString(10400 + key));
    if (tableStyles_) {
        for (const RtfStyleBase& entry : kTableStyleBases)
            DefineStyle(entry.key, entry.base, LoadResString(TableStyleNameText(entry.key)));
        return;
    }
    for (const RtfManualStyle& entry : kManualStyles) {
        RtfStyle* style = DefineStyle(entry.key, entry.base, LoadResString(10000 + entry.text));
        style->bold = entry.bold;
        style->italic = entry.italic;
        style->spaceBefore = entry.spaceBefore;
        style->keepWithNext = entry.keepWithNext;
        style->fontSize = entry.fontSize;
    }
}

bool RtfWriter::Open(const String& path) {
    // Opening again before Close abandons the file in progress. The error flag is then reset, so a
    // failed run does not spoil the next one.
    Discard();
    failed_ = false;
    const String temp = MakeTempNameBeside(path);
    if (temp.IsEmpty()) return false;
    FILE* file = OpenFile(temp, "wb");
    if (!file) {
        DirEntry(temp).Kill();
        return false;
    }
    // The buffer must be set before the first write to the stream. It is a member, so it outlives
    // the stream, which Close or Discard ends first.
    std::setvbuf(file, buffer_, _IOFBF, sizeof buffer_);
    file_ = file;
    temp_ = temp;
    target_ = path;

    // This brace opens the group around the whole document; Close writes its partner. The style
    // sheet has to come before the first paragraph that refers to a style number.
    Put("{");
    WriteControl(GetKeyword(kwRtf1));
    WriteControl(GetKeyword(kwAnsi));
    WriteStyleSheet();
    WriteControl(GetKeyword(kwPar));
    WriteControl(GetKeyword(kwPard));
    return true;
}

bool RtfWriter::Close() {
    if (!file_) return false;
    Put("}");
    FILE* file = file_;
    // The member is cleared before closing so that the destructor cannot close the stream a second
    // time.
    file_ = nullptr;
    const bool closed = SyncAndClose(file);
    // The target is replaced only after complete writes and a good close. The close counts as well
    // because buffered bytes may fail only when they are flushed. In the other cases the temporary
    // file is removed.
    const bool ok = !failed_ && closed && ReplaceFile(temp_, target_);
    if (!ok) DirEntry(temp_).Kill();
    temp_ = String();
    return ok;
}

void RtfWriter::Discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    DirEntry(temp_).Kill();
    temp_ = String();
}

void RtfWriter::Put(const char* bytes, size_t count) {
    if (!file_ || count == 0) return;
    // The flag stays set until the next Open, so one short write makes Close fail even if later
    // writes succeed.
    if (std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
}

void RtfWriter::Put(const char* text) { Put(text, std::strlen(text)); }

void RtfWriter::WriteLineEnd() { Put(kRtfLineEnd); }

void RtfWriter::WriteControl(const char* word) {
    // The word is passed without its backslash. The line end separates it from what follows, and
    // RTF readers do not print it.
    Put("\\");
    Put(word);
    WriteLineEnd();
}

void RtfWriter::WriteControlValue(const char* word, long value) {
    Put("\\");
    Put(word);
    // The number follows the word directly: "s" with 109 gives \s109.
    Put(std::to_string(value).c_str());
    WriteLineEnd();
}

void RtfWriter::WriteRaw(const char* text) {
    Put(text ? text : "");
    WriteLineEnd();
}

void RtfWriter::WriteStyleSheet() {
    Put("{");
    WriteControl(GetKeyword(kwStylesheet));
    // The map runs in ascending key order, and each style is a group of its own so that its
    // attributes do not reach the next. Keys are shifted by kStyleNumberOffset, here and in
    // BeginParagraph alike: manual style 227 is written as 327, based on 326. The two places must
    // use the same offset or paragraphs would name styles that are not in the sheet.
    for (const auto& [key, style] : styles_) {
        Put("{");
        WriteControlValue("s", key + kStyleNumberOffset);
        if (style->basedOn != 0) WriteControlValue(GetKeyword(kwSbasedon), style->basedOn + kStyleNumberOffset);
        if (style->bold) WriteControl("b");
        if (style->italic) WriteControl("i");
        if (style->spaceAfter) WriteControlValue("sa", style->spaceAfter);
        if (style->spaceBefore) WriteControlValue("sb", style->spaceBefore);
        if (style->keepWithNext) WriteControl("keepn");
        if (style->nextStyle) WriteControlValue(GetKeyword(kwSnext), style->nextStyle);
        if (style->fontSize) WriteControlValue(GetKeyword(kwFs), style->fontSize);
        WriteRaw(style->name.GetStr());
        Put("}");
    }
    Put("}");
    WriteLineEnd();
}

void RtfWriter::BeginParagraph(int32_t style, bool inTable) {
    // Paragraph and character settings are reset first so that nothing carries over from the text
    // before. The table mark must come after the reset, which would clear it.
    WriteControl(GetKeyword(kwPard));
    WriteControl(GetKeyword(kwPlain));
    WriteControlValue("s", style + kStyleNumberOffset);
    if (inTable) WriteControl(GetKeyword(kwIntbl));
}

void RtfWriter::WriteText(const char* text) {
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        const char* escape = nullptr;
        switch (c) {
        case '\\': escape = GetKeyword(kwBackslash); break;
        case '{': escape = GetKeyword(kwOpenBrace); break;
        case '}': escape = GetKeyword(kwCloseBrace); break;
        case '"': escape = GetKeyword(kwQuote); break;
        case '\t':
        case '\n':
            // Tab and line keywords stand on lines of their own, written as loaded with no
            // backslash added. The continue goes to the next byte and skips the escape handling
            // below.
            WriteLineEnd();
            WriteRaw(GetKeyword(c == '\t' ? kwTab : kwLine));
            continue;
        case 0x0C: continue;
        default: break;
        }
        if (!escape) {
            // These letters also lie above 127, so they must be looked up before the hexadecimal
            // test, which would otherwise take them.
            const int letter = EscapedLetterIndex(c);
            if (letter >= 0) escape = GetKeyword(kwFirstLetter + letter);
        }
        if (escape) {
            // The line is broken before an escape but not after it: a{b becomes a line with a,
            // then one with the escaped brace and b. Readers ignore the break, so the printed text
            // stays together.
            WriteLineEnd();
            Put(escape);
        } else if (NeedsHexEscape(c)) {
            WriteLineEnd();
            Put(HexEscape(c).c_str());
        } else {
            Put(p, 1);
        }
    }
    WriteLineEnd();
}

void RtfWriter::WriteParagraph(const char* text, int32_t style) {
    BeginParagraph(style, false);
    WriteText(text);
    WriteControl(GetKeyword(kwPar));
}

void RtfWriter::WriteHeaderOrFooter(int32_t style, const char* word, const char* text) {
    BeginParagraph(style, false);
    // The group limits the header or footer to its own text, so the body continues unaffected
    // after the closing brace.
    Put("{");
    WriteControl(word);
    WriteRaw(text);
    Put("}");
}

void RtfWriter::WriteHeader(const char* text) { WriteHeaderOrFooter(0, GetKeyword(kwHeader), text); }

void RtfWriter::WriteFooter(const char* text) { WriteHeaderOrFooter(1, GetKeyword(kwFooter), text); }

void RtfWriter::PageBreak() { WriteControl("page"); }

void RtfWriter::WriteTable(DocTable& table, bool borders) {
    const int32_t rows = table.GetRows();
    const int32_t columns = table.GetColumns();
    if (rows <= 0 || columns <= 0) return;
    int64_t sum = 0;
    for (int32_t j = 0; j < columns; ++j) sum += table.ColumnWidth(j);
    std::vector<long> edges(size_t(columns), 0);
    long edge = 0;
    for (int32_t j = 0; j < columns; ++j) {
        // Cell positions are right edges counted from the left, not widths. Widths 1, 2, 1 give
        // 2268, 6804 and 9072. Each share is cut to whole twips, so five equal columns of 1814 end
        // at 9070.
        edge += long(int64_t(table.ColumnWidth(j)) * kTableWidthTwips / sum);
        edges[size_t(j)] = edge;
    }
    static const int borderWords[4] = {kwClbrdrt, kwClbrdrl, kwClbrdrb, kwClbrdrr};
    for (int32_t r = 0; r < rows; ++r) {
        WriteControl(GetKeyword(kwTrowd));
        for (int32_t j = 0; j < columns; ++j) {
            if (borders) {
                // The four flags follow the order of borderWords: top, left, bottom, right. In a
                // table of two by two, the first cell has the outer width at its top and left and
                // the inner width on the other sides; in a table of one row, top and bottom are
                // both outer.
                const bool outer[4] = {r == 0, j == 0, r == rows - 1, j == columns - 1};
                for (int side = 0; side < 4; ++side) {
                    WriteControl(GetKeyword(borderWords[side]));
                    WriteControl(GetKeyword(kwBrdrs));
                    WriteControlValue(GetKeyword(kwBrdrw), outer[side] ? outerBorderWidth_ : innerBorderWidth_);
                }
            }
            // A cell's borders must precede its edge, since the edge completes the cell's
            // definition. The cells of a row are all defined before the first cell text.
            WriteControlValue(GetKeyword(kwCellx), edges[size_t(j)]);
        }
        for (int32_t j = 0; j < columns; ++j) {
            BeginParagraph(table.GetStyle(r, j), true);
            WriteText(table.GetCell(r, j));
            WriteControl(GetKeyword(kwCell));
        }
        WriteControl(GetKeyword(kwPard));
        WriteControl(GetKeyword(kwIntbl));
        WriteControl(GetKeyword(kwRow));
    }
    // Leaves the table after the last row; without this reset the next paragraph could still count
    // as table text.
    WriteControl(GetKeyword(kwPard));
    WriteControl(GetKeyword(kwPar));
}
