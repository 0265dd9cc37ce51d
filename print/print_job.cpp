/*
 * Carries a print job from its set-up to the finished printer job, or writes its content to a text
 * or RTF file. Prepare works out font, line height, page rectangle and body size in that order,
 * and Print then starts the printer job, lets PrintPages produce the pages and ends or aborts the
 * job. Derived jobs replace the virtual steps, while the page ranges, the date line and the page
 * geometry are shared state in PrintJob. Dialogs are reached through the functions in
 * GetPrintJobServices, which may be unset and are tested before use.
 */
#include "print/print_job.h"

#include <cctype>
#include <cstring>
#include <string>

#include "docgen/rtf_writer.h"
#include "foundation/consistency.h"
#include "foundation/file_primitives.h"
#include "model/element_stamp.h"
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/output_device.h"
#include "platform/tools/print_device.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// In millimetres; CalcPageRectFrom turns them into points.
const char* const kTableMarginDefaults[4] = {"30", "15", "15", "20"};   // left, right, top, bottom

enum PrintTextId : long {
    TextCannotStart = 1423,
    TextRangeSelectsNoPage = 12354,
    TextNoPage = 12355,
    TextNotCompleted = 12356,
};

// The message, and the reason on a line of its own when there is one.
void ShowPrintError(Window* parent, const String& text, uint32_t helpId, const String& reason = String()) {
    ErrorMessageBox box(parent, MessageStyleOk, reason.IsEmpty() ? text : text + "\n" + reason);
    box.ChangeHelpId(helpId);
    ShowMessageBox(&box);
}

void ShowPrintError(Window* parent, long text, uint32_t helpId, const String& reason = String()) {
    ShowPrintError(parent, LoadResString(text), helpId, reason);
}

// The ranges as the dialogs take them: "1-3;5".
String RangesText(const std::vector<PageRange>& ranges) {
    std::string text;
    for (const PageRange& r : ranges) {
        if (!text.empty()) text += ";";
        text += std::to_string(r.first);
        if (r.last != r.first) text += "-" + std::to_string(r.last);
    }
    return String(text);
}

// A page number of the page-range text; false above 32767.
bool PageNumberOf(const std::string& digits, int16_t& number) {
    long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Tested after each digit, so that value cannot overflow however long the number is.
        if (value > 32767) return false;
    }
    number = int16_t(value);
    return true;
}

}  // namespace

// ---- Page ranges ---------------------------------------------------------------------

bool ParsePageRanges(const String& text, std::vector<PageRange>* list) {
    // With other characters refused here, the loop below can take whatever is not a digit, blank
    // or '-' for a ';'.
    for (char c : text.Std())
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != ';' && c != ' ') return false;

    std::vector<PageRange> found;
    std::string first, second;
    // inRange is set by '-' and secondDigits by a digit after it. pending is false while the text
    // is empty or has just had its '-', which makes "" and "1-" invalid. lastEmitted tells that
    // the text so far ends in a ';' that closed an entry, so "3;" is valid and gives page 3 once.
    bool inRange = false, secondDigits = false, pending = false, lastEmitted = false;
    const auto emit = [&](bool range) {
        PageRange r;
        // A page or range needs its first number: "-5" and ";" name no page.
        if (first.empty() || !PageNumberOf(first, r.first)) return false;
        r.last = r.first;
        if (range && !PageNumberOf(second, r.last)) return false;
        // Ranges must ascend: "3-1" is refused, "3-3" is a single page.
        if (r.first > r.last) return false;
        found.push_back(r);
        first.clear();
        second.clear();
        inRange = secondDigits = false;
        return true;
    };
    bool valid = true;
    for (char c : text.Std()) {
        // Blanks drop out wherever they stand, so "1 2" is read as page 12.
        if (c == ' ') continue;
        lastEmitted = false;
        const bool digit = c >= '0' && c <= '9';
        if (!inRange) {
            if (digit) {
                first += c;
                pending = true;
            } else if (c == '-') {
                inRange = true;
                secondDigits = false;
                pending = false;
            } else {
                if (!emit(false)) valid = false;
                pending = lastEmitted = true;
            }
        } else if (digit) {
            second += c;
            secondDigits = pending = true;
        } else if (c == ';' && secondDigits) {
            if (!emit(true)) valid = false;
            lastEmitted = true;
        } else {
            valid = false;   // ';' right after '-', or a second '-'
        }
        if (!valid) break;
    }
    if (valid && !pending) valid = false;
    // Closes the entry that no ';' has ended. In "1-3;5" the ';' emits 1 to 3, and the 5 is
    // emitted here.
    if (valid && !lastEmitted && (!first.empty() || inRange)) valid = emit(secondDigits);
    if (!valid) {
        if (list) list->clear();
        return false;
    }
    // The new ranges go behind those already in the list. They are collected in found first, so a
    // refused text never leaves half of its ranges there.
    if (list) list->insert(list->end(), found.begin(), found.end());
    return true;
}

// ---- Conversions --------------------------------------------------------------------------

Size PointsToLogic(const Size& points, OutputDevice& device) {
    // Converts through pixels: from points to pixels, then from pixels to the device's own unit.
    // Both map modes have the origin 0, as a size has no position, and both carry the device's
    // scale. They are only passed along, so the device keeps its own map mode.
    const MapMode saved = device.GetMapMode();
    const MapMode inPoints(MAP_POINT, Point(0, 0), saved.GetScaleX(), saved.GetScaleY());
    MapMode inUnit = saved;
    inUnit.ChangeOrigin(Point(0, 0));
    const Size pixels = device.LogicToPixel(points, inPoints);
    return device.PixelToLogic(pixels, inUnit);
}

Size LogicToPoints(const Size& logic, OutputDevice& device) {
    const MapMode saved = device.GetMapMode();
    const MapMode inPoints(MAP_POINT, Point(0, 0), saved.GetScaleX(), saved.GetScaleY());
    MapMode inUnit = saved;
    inUnit.ChangeOrigin(Point(0, 0));
    const Size pixels = device.LogicToPixel(logic, inUnit);
    return device.PixelToLogic(pixels, inPoints);
}

// An inch has 72 points and 25.4 millimetres. The fraction is cut off: 10 mm give 28 points, 15 mm
// give 42.
long MillimetresToPoints(long millimetres) { return long(double(millimetres) * 2.834645669291339); }

PrintJobServices& GetPrintJobServices() {
    // Created on the first call and shared by all jobs of the program.
    static PrintJobServices services;
    return services;
}

String FormatPrintText(const String& format, const String& value) {
    String text = format;
    // Only one placeholder is replaced: the first %d or, when there is none, the first %s. A
    // format without either comes back unchanged. The value is inserted as text, so a % in it has
    // no effect.
    uint16_t at = text.Search(String("%d"));
    if (at == String::NotFound) at = text.Search(String("%s"));
    if (at == String::NotFound) return text;
    text.Erase(at, 2);
    text.Insert(value, at);
    return text;
}

// ---- PrintJob -------------------------------------------------------------------------------

PrintJob::PrintJob(Window* parent, PrintDevice* printer)
    : dateLine_(MakeDateLine()), parent_(parent), printer_(printer) {}

PrintJob::~PrintJob() { pageRanges_.clear(); }

// The constructor keeps the result in dateLine_, so pages take their date from one stored text and
// not from the clock.
String PrintJob::MakeDateLine() {
    char stamp[50];
    FormatStampTime(GetClockTime(), stamp, sizeof stamp);
    return FormatPrintText(LoadResString(1034), String(stamp));
}

// The preview device goes before the printer. One of the two must be set, since printer_ is
// dereferenced without a test.
OutputDevice& PrintJob::GetDevice() const {
    if (previewDevice_) return *previewDevice_;
    return *printer_;
}

// Each step builds on the ones before: the line height is measured in the font just set, and a
// body size may depend on both the line height and the page rectangle.
void PrintJob::Prepare() {
    SetupFont();
    CalcFontMetric();
    CalcPageRect();
    CalcBodySize();
}

bool PrintJob::Print() {
    if (!printer_) return false;
    // The job holds the program's other windows while it prints, from before
    // its progress dialog opens: the dialog stays usable beside the pages.
    RunHold hold;
    if (auto& make = GetPrintJobServices().makeProgress) progress_ = make(printer_);
    if (!printer_->StartJob(title_)) {
        // The progress dialog is closed before a message is shown, here and on the other failure
        // paths.
        progress_.reset();
        // A file question the user cancelled ends the job quietly.
        if (!printer_->WasJobCancelled()) ShowPrintError(parent_, TextCannotStart, 3173, printer_->GetJobError());
        return false;
    }
    PrintPages();
    // A job cancelled while PrintPages ran is no longer active. It passes over this test and the
    // one for EndJob, and so ends without a message.
    if (printer_->IsJobActive() && printer_->GetCurPage() <= 1) {
        // Not one page reached the printer: the job leaves nothing.
        printer_->AbortJob();
        progress_.reset();
        if (pageRanges_.empty())
            ShowPrintError(parent_, TextNoPage, 3173);
        else
            ShowPrintError(parent_, FormatPrintText(LoadResString(TextRangeSelectsNoPage), RangesText(pageRanges_)), 3173);
        return false;
    }
    if (printer_->IsJobActive() && !printer_->EndJob()) {
        progress_.reset();
        ShowPrintError(parent_, TextNotCompleted, 3173, printer_->GetJobError());
        return false;
    }
    progress_.reset();
    return true;
}

bool PrintJob::WriteTextBody(FILE*) { return true; }

bool PrintJob::WriteTextFile(const String& fileName) {
    ZUB_CHECK(IsRTFAllowed(), "PRINTHDL", __LINE__);
    // Written beside the target and renamed over it, so that a failed write
    // leaves the old file as it was.
    const String temp = MakeTempNameBeside(fileName);
    FILE* file = temp.IsEmpty() ? nullptr : OpenFile(temp, "wt");
    if (!file) {
        if (!temp.IsEmpty()) DirEntry(temp).Kill();
        ShowPrintError(parent_, 1409, 3171);
        return false;
    }
    const bool written = WriteTextBody(file);
    // Closed whether or not the body was written, since the temporary file is renamed or removed
    // next. That is why the result is kept in a variable and not tested in one chain with the
    // writing.
    const bool closed = SyncAndClose(file);
    if (!written || !closed || !ReplaceFile(temp, fileName)) {
        DirEntry(temp).Kill();
        ShowPrintError(parent_, 1409, 3171);
        return false;
    }
    return true;
}

bool PrintJob::WriteRtfBody(RtfWriter&) { return true; }

bool PrintJob::WriteRtfFile(const String& fileName) {
    ZUB_CHECK(IsRTFAllowed(), "PRINTHDL", __LINE__);
    RtfWriter writer(true);
    if (!writer.Open(fileName)) {
        ShowPrintError(parent_, 1409, 3172);
        return false;
    }
    // Unless the whole document reached the file, the old file stays.
    if (!WriteRtfBody(writer) || !writer.Close()) {
        ShowPrintError(parent_, 1409, 3172);
        return false;
    }
    return true;
}

void PrintJob::CalcPageRect() { CalcPageRectFrom("PrintBorderTable", kTableMarginDefaults); }

void PrintJob::CalcPageRectFrom(const char* group, const char* const defaults[4]) {
    long margins[4] = {0, 0, 0, 0};   // left, right, top, bottom
    static const char* const keys[4] = {"Left", "Right", "Top", "Bottom"};
    Config* config = GetZubApp() ? GetZubApp()->GetConfig() : nullptr;
    for (int i = 0; i < 4; ++i) {
        String value(defaults[i]);
        if (config) {
            config->SetGroup(String(group));
            // A key missing from the configuration gives the default, and so does running without
            // a configuration at all.
            value = config->ReadKey(String(keys[i]), String(defaults[i]));
        }
        margins[i] = MillimetresToPoints(value.ToLong());
    }
    if (!printer_) return;
    // Set before the conversions below, so that they yield points. The printer stays in this map
    // mode afterwards.
    printer_->ChangeMapMode(MapMode(MAP_POINT));
    paperSize_ = printer_->PixelToLogic(printer_->GetPaperSizePixel());
    const Point offsetPixel = printer_->GetPageOffsetPixel();
    const Size offset = printer_->PixelToLogic(Size(offsetPixel.X(), offsetPixel.Y()));
    const Size output = printer_->GetOutputSize();
    const Rectangle printable(0, 0, output.Width(), output.Height());
    // Margins count from the paper's edge, but the origin is the corner of the printable area, so
    // the offset between them is taken off. On paper 595 points wide with an offset of 12, margins
    // of 85 and 42 give a left edge of 73 and a right edge of 541.
    pageRect_ = Rectangle(margins[0] - offset.Width(), margins[2] - offset.Height(),
                          paperSize_.Width() - margins[1] - offset.Width(),
                          paperSize_.Height() - margins[3] - offset.Height());
    // A margin smaller than the offset would give a negative edge; this moves it back to the
    // printable area.
    pageRect_.Intersection(printable);
    // Margins that leave no room end in one defined empty rectangle instead of one with crossed
    // edges.
    if (pageRect_.IsEmpty() || pageRect_.Right() < pageRect_.Left() || pageRect_.Bottom() < pageRect_.Top())
        pageRect_ = Rectangle(0, 0, 0, 0);
    halfPageHeight_ = uint16_t((pageRect_.Bottom() - pageRect_.Top()) / 2);
}

void PrintJob::CalcFontMetric() {
    if (!printer_) return;
    const FontMetric metric = printer_->GetFontMetric();
    const long height = metric.GetHeight() + metric.GetLeading();
    // A line is at least one point high, so that layouts always advance.
    lineHeight_ = uint16_t(height < 1 ? 1 : height > 0x7FFF ? 0x7FFF : height);
}

// Prepares for drawing anywhere on the page: origin 0 and a clip the size of the paper. The edges
// belong to the rectangle, hence the subtracted one.
void PrintJob::SetClip() {
    OutputDevice& device = GetDevice();
    MapMode mode = device.GetMapMode();
    mode.ChangeOrigin(Point(0, 0));
    device.ChangeMapMode(mode);
    device.ChangeClipRegion(Region(Rectangle(0, 0, paperSize_.Width() - 1, paperSize_.Height() - 1)));
}

void PrintJob::SetPageMapMode() {
    OutputDevice& device = GetDevice();
    MapMode mode = device.GetMapMode();
    // Leaves two lines free at the top of the page rectangle. With a top of 20 and a line height
    // of 12, y 0 lies at 44 from here on.
    mode.ChangeOrigin(Point(pageRect_.Left(), pageRect_.Top() + 2L * lineHeight_));
    device.ChangeMapMode(mode);
    device.ChangeClipRegion(Region(
        Rectangle(0, 0, pageRect_.Right() + pageRect_.Left(), pageRect_.Bottom() + pageRect_.Top())));
}

void PrintJob::SetupPrinter(Window* parent) {
    auto& setup = GetPrintJobServices().setupPrinter;
    if (!setup || !printer_) return;
    // When the dialog returns false, the page geometry stays as it was. Otherwise the paper may
    // have changed, and the page rectangle has to be worked out before the body size.
    if (!setup(parent ? parent : parent_, printer_)) return;
    CalcPageRect();
    CalcBodySize();
}

bool PrintJob::ChooseFont(Window* parent) {
    auto& run = GetPrintJobServices().runFontDialog;
    if (!run || !printer_) return false;
    Font font = printer_->GetFont();
    if (!run(parent, nullptr, true, printer_, font)) return false;
    printer_->ChangeFont(font);
    // The preview gets the same font, so that it does not differ from the printer's pages.
    if (previewDevice_) previewDevice_->ChangeFont(font);
    // The body size may depend on the line height, so the metric comes first. The page rectangle
    // does not depend on the font and is kept.
    CalcFontMetric();
    CalcBodySize();
    return true;
}

// A refused text leaves pageRanges_ empty, which IsPageSelected takes as every page, so the caller
// has to look at the result. An accepted text adds to the ranges already there.
bool PrintJob::SetPageRanges(const String& text) { return ParsePageRanges(text, &pageRanges_); }

bool PrintJob::IsPageSelected(long page) const {
    if (pageRanges_.empty()) return true;
    // Both ends belong to a range. Ranges may overlap: with "1-3;2" page 2 is simply selected.
    for (const PageRange& r : pageRanges_)
        if (r.first <= page && page <= r.last) return true;
    return false;
}
