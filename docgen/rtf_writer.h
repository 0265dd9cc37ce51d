// The writer of one Rich Text Format file: the head with a style sheet,
// paragraphs in numbered styles, page header and footer, tables of a DocTable
// and page breaks. Line-oriented: every control word stands on a line of its
// own; lines end with CR LF.
//
// The file is written beside its target and renamed over it by Close, so a
// run that fails or is abandoned (the writer deleted without Close) leaves the
// old file as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/tools/string.h"

class DocTable;

struct RtfStyle {
    uint8_t bold = 0;
    uint8_t italic = 0;
    int32_t spaceAfter = 0;     // twips
    int32_t spaceBefore = 0;    // twips
    uint8_t keepWithNext = 0;
    int32_t fontSize = 0;       // half-points
    int32_t nextStyle = 0;
    int32_t basedOn = 0;        // 0: none
    String name;
};

// A text as WriteText puts it into the file: backslash, braces, double quote,
// tab, line feed and every byte above 127 (and the other control bytes)
// escaped, form feeds dropped; no line ends. For texts that are written
// unchanged (header and footer) but come from the model.
std::string EscapeRtfText(const char* text);

class RtfWriter {
public:
    static constexpr int kKeywordCount = 89;
    static constexpr int kFirstKeywordText = 1434;
    static constexpr int32_t kStyleNumberOffset = 100;
    static constexpr int32_t kTableWidthTwips = 9072;

    // True: the documentation-table style set; false: the manual style set.
    explicit RtfWriter(bool tableStyles);
    ~RtfWriter();
    RtfWriter(const RtfWriter&) = delete;
    RtfWriter& operator=(const RtfWriter&) = delete;

    // Opens the file (through a temporary file beside it) and writes the head;
    // false, with nothing written, when it cannot be opened.
    bool Open(const String& path);
    // Writes "}" and puts the file in place; false when anything could not be
    // written (the old file, if any, is kept then).
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }

    void WriteParagraph(const char* text, int32_t style);
    void WriteParagraph(const String& text, int32_t style) { WriteParagraph(text.GetStr(), style); }
    // The text is written unchanged: it may carry RTF control words.
    void WriteHeader(const char* text);
    void WriteFooter(const char* text);
    void WriteTable(DocTable& table, bool borders);
    void PageBreak();

    bool IsTableStyleSet() const { return tableStyles_; }
    // The style of a key (none when the set has no such key).
    const RtfStyle* GetStyle(int32_t key) const;
    const char* GetKeyword(int index) const;

private:
    RtfStyle* DefineStyle(int32_t key, int32_t base, const String& name);
    void ClearStyles();
    void BuildStyles();
    void WriteStyleSheet();
    void BeginParagraph(int32_t style, bool inTable);
    void WriteText(const char* text);
    void WriteControl(const char* word);
    void WriteControlValue(const char* word, long value);
    void WriteRaw(const char* text);
    void WriteLineEnd();
    void Put(const char* bytes, size_t count);
    void Put(const char* text);
    void WriteHeaderOrFooter(int32_t style, const char* word, const char* text);
    void Discard();

    bool tableStyles_;
    std::map<int32_t, std::unique_ptr<RtfStyle>> styles_;
    FILE* file_ = nullptr;
    char buffer_[4096];
    std::vector<std::string> keywords_;
    int32_t outerBorderWidth_ = 30;
    int32_t innerBorderWidth_ = 15;
    String target_;
    String temp_;
    bool failed_ = false;
};
