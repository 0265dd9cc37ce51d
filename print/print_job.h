// Print jobs: the common base of every printout (page geometry from the page
// margins of "zub.ini" and the printer's paper, the printer font's line height,
// the header texts, the user's page ranges and first page number, printing with
// a progress dialog), page ranges, and the conversions between points and a
// device's units.
//
// All page geometry is in points: every job puts the printer into points before
// it measures. A job draws on the preview's page device while a preview shows
// it and on the printer otherwise; metrics always come from the printer.
//
// The dialogs a job opens (progress, printer set-up, font) belong to the window
// layer, which installs them in GetPrintJobServices(); without them a job prints
// without progress dialog and the set-up and font choices answer Cancel.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tools/font.h"
#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

class OutputDevice;
class PrintDevice;
class RtfWriter;
class Window;

// Pages first to last, both inclusive.
struct PageRange {
    int16_t first = 0;
    int16_t last = 0;
    friend bool operator==(const PageRange&, const PageRange&) = default;
};

// Parses "1-3;5" (pages and ranges separated by ';', blanks ignored anywhere)
// and appends the ranges to the list (when one is given). An invalid text
// empties the given list and returns false. Beyond the grammar, a range or page
// without a first number ("-5", ";"), a reversed range ("9-3") and numbers
// above 32767 are invalid.
bool ParsePageRanges(const String& text, std::vector<PageRange>* list);

// A size in points in the device's current logical units, and back.
Size PointsToLogic(const Size& points, OutputDevice& device);
Size LogicToPoints(const Size& logic, OutputDevice& device);

// The progress dialog of a running print job, owned by the job while it prints.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
};

struct PrintJobServices {
    // The progress dialog watching the printer (shown when the job starts).
    std::function<std::unique_ptr<PrintProgress>(PrintDevice* printer)> makeProgress;
    // The printer set-up dialog on the printer; true when confirmed.
    std::function<bool(Window* parent, PrintDevice* printer)> setupPrinter;
    // RunFontDialog: the font dialog (title or none, printer fonts offered,
    // device whose units the font's size is in); true when a font was chosen.
    std::function<bool(Window* parent, const String* title, bool printerFonts, OutputDevice* device, Font& font)>
        runFontDialog;
};
PrintJobServices& GetPrintJobServices();

// Integer millimetres to points, truncated toward zero.
long MillimetresToPoints(long millimetres);

class PrintJob {
public:
    PrintJob(Window* parent, PrintDevice* printer);
    virtual ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // ---- The job's operations (slots 0-15) -------------------------------------------
    // Prints every page with the progress dialog; false when the printer job
    // cannot start, when no page reached the printer or when the printer could
    // not complete the output (each after an error box naming why), and when
    // the user cancelled the printer's file question (quietly). True also after
    // a cancel through the progress dialog.
    virtual bool Print();
    // The document as a text file (table jobs only); false after an error box.
    virtual bool WriteTextFile(const String& fileName);
    // The document as an RTF file with the documentation-table styles (table
    // jobs only); false after an error box. The file is written whole or not
    // at all.
    virtual bool WriteRtfFile(const String& fileName);
    virtual bool IsRTFAllowed() const = 0;
    virtual bool HasPage(uint16_t page) = 0;
    // The job's fixed title text (empty in the base).
    virtual String GetTitle() const { return String(); }
    // SetupFont, CalcFontMetric, CalcPageRect, CalcBodySize.
    virtual void Prepare();
    virtual void PrintPages() = 0;
    // Renders one page on the current device.
    virtual void PrintPage(uint16_t page) = 0;
    // The page rectangle from the table margins (group "PrintBorderTable").
    virtual void CalcPageRect();
    virtual void CalcFontMetric();
    // Origin 0,0 and clipped to the paper.
    virtual void SetClip();
    // Origin at the start of the page body.
    virtual void SetPageMapMode();
    virtual void PrintPageHeader() = 0;
    virtual void CalcBodySize() = 0;
    virtual void SetupFont() = 0;

    // ---- Set-up by the commands and dialogs ---------------------------------------------
    void SetTitle(const String& title) { title_ = title; }
    const String& GetJobTitle() const { return title_; }
    PrintDevice* GetPrinter() const { return printer_; }
    Window* GetParentWindow() const { return parent_; }
    // The preview's page device (null: the printer again).
    void SetPreviewDevice(OutputDevice* device) { previewDevice_ = device; }
    OutputDevice* GetPreviewDevice() const { return previewDevice_; }
    // The device drawing goes to: the preview's page device, else the printer.
    OutputDevice& GetDevice() const;

    // The printer set-up dialog (parent: the window given, else the job's
    // parent); after OK the page rectangle and body size are computed again.
    void SetupPrinter(Window* parent);
    // The font dialog on the printer's font; a chosen font goes to the printer
    // (and the preview device), then font metric and body size are computed
    // again. True when a font was chosen.
    bool ChooseFont(Window* parent);

    // Appends the ranges of the text (see ParsePageRanges).
    bool SetPageRanges(const String& text);
    void ClearPageRanges() { pageRanges_.clear(); }
    const std::vector<PageRange>& GetPageRanges() const { return pageRanges_; }
    // True without ranges, else when a range holds the page.
    bool IsPageSelected(long page) const;
    void SetRangeSelected(bool on) { rangeSelected_ = on; }
    bool IsRangeSelected() const { return rangeSelected_; }
    void SetFirstPageNumber(int32_t number) { firstPageNumber_ = number; }
    int32_t GetFirstPageNumber() const { return firstPageNumber_; }
    void SetClassChoice(int32_t choice) { classChoice_ = choice; }
    int32_t GetClassChoice() const { return classChoice_; }

    // ---- Geometry (points) ----------------------------------------------------------------
    const Size& GetPaperSize() const { return paperSize_; }
    const Rectangle& GetPageRect() const { return pageRect_; }
    const Size& GetBodySize() const { return bodySize_; }
    uint16_t GetHalfPageHeight() const { return halfPageHeight_; }
    uint16_t GetLineHeight() const { return lineHeight_; }
    uint16_t GetCurrentPage() const { return currentPage_; }
    const String& GetDateLine() const { return dateLine_; }

protected:
    // The page rectangle from the margins of a group of "zub.ini" (millimetres,
    // with the defaults left, right, top, bottom).
    void CalcPageRectFrom(const char* group, const char* const defaults[4]);
    // Writes the document's text (table jobs); true when everything was written.
    virtual bool WriteTextBody(FILE* file);
    // Writes the document into the open RTF file (table jobs); false when the
    // document could not be made (its tables not built).
    virtual bool WriteRtfBody(RtfWriter& writer);

    // Text 1034 with the current time.
    static String MakeDateLine();

    Size paperSize_;
    Rectangle pageRect_{0, 0, 0, 0};
    Size bodySize_;
    uint16_t halfPageHeight_ = 0;
    uint16_t currentPage_ = 0;
    uint16_t lineHeight_ = 0;
    String title_;
    String dateLine_;
    Window* parent_;
    PrintDevice* printer_;
    OutputDevice* previewDevice_ = nullptr;
    std::vector<PageRange> pageRanges_;
    bool rangeSelected_ = false;
    int32_t firstPageNumber_ = 1;
    int32_t classChoice_ = 0;
    std::unique_ptr<PrintProgress> progress_;
};

// A text with its first "%d" (or "%s") replaced.
String FormatPrintText(const String& format, const String& value);
