#include "platform/gui/printer.h"

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gui/filedialog.h"
#include "platform/gui/painter_ops.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/application.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"

namespace {

const char* const kDefaultName = "Default";
// The first bytes of a job setup this layer wrote, then its version.
constexpr quint32 kJobSetupMagic = 0x5A4A5331;
constexpr quint32 kJobSetupVersion = 1;

struct PaperName {
    const char* name;
    QPageSize::PageSizeId id;
};
constexpr PaperName kPapers[] = {{"A4", QPageSize::A4},         {"Letter", QPageSize::Letter},
                                 {"Legal", QPageSize::Legal},   {"A3", QPageSize::A3},
                                 {"A5", QPageSize::A5}};

bool IsPdfPrinter(const QPrinter& p) { return p.outputFormat() == QPrinter::PdfFormat; }

// The entry of the print dialog that writes a PDF file, in the dialog's own words.
String PrintToFileName() { return FromQString(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")); }

// The printer as a job setup names it: "Default" for the PDF printer.
QString DeviceName(const QPrinter& p) { return IsPdfPrinter(p) ? QString::fromLatin1(kDefaultName) : p.printerName(); }

void MakePdfPrinter(QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPrinterName(QString());
}

// Keeps the print dialog offering only what the output does: never the page
// range (the program's print dialogs choose the pages; the options alone leave
// its group on screen), and while the output is a file no copies, collate or
// reverse (a PDF file gets each page once, in order; the page set the dialog
// disables itself). A real printer is given them again. It also tells whether
// the user named the file: the dialog fills the field in by itself when it
// opens and when another printer is chosen.
class PrintDialogChoices : public QObject {
public:
    explicit PrintDialogChoices(QPrintDialog& dialog) : dialog_(dialog) {
        dialog.installEventFilter(this);
        if (QWidget* range = dialog.findChild<QWidget*>("gbPrintRange")) range->installEventFilter(this);
        if (auto* printers = dialog.findChild<QComboBox*>("printers"))
            QObject::connect(printers, &QComboBox::currentIndexChanged, this, [this] {
                Apply();
                NoteOfferedFile();
            });
        Apply();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::ShowToParent) {
            Apply();
            if (watched == &dialog_ && event->type() == QEvent::Show) NoteOfferedFile();
        }
        return false;
    }
    // Whether the file field holds a name other than the one the dialog put there.
    bool FileNamedByUser() const {
        auto* file = dialog_.findChild<QLineEdit*>("filename");
        return file && file->isEnabled() && file->text() != offeredFile_;
    }

private:
    void Apply() {
        if (QWidget* range = dialog_.findChild<QWidget*>("gbPrintRange"); range && !range->isHidden()) range->hide();
        // The file name is asked for exactly when the output is a file.
        auto* file = dialog_.findChild<QLineEdit*>("filename");
        const bool toFile = file && file->isEnabled();
        for (const char* name : {"copies", "collate", "reverse"})
            if (QWidget* control = dialog_.findChild<QWidget*>(name)) control->setEnabled(!toFile);
    }
    void NoteOfferedFile() {
        if (auto* file = dialog_.findChild<QLineEdit*>("filename")) offeredFile_ = file->text();
    }
    QPrintDialog& dialog_;
    QString offeredFile_;
};

bool SelectPrinter(QPrinter& p, const String& name) {
    if (name.ToUtf8() == kDefaultName) {
        MakePdfPrinter(p);
        return true;
    }
    const QString wanted = ToQString(name);
    if (!QPrinterInfo::availablePrinterNames().contains(wanted)) return false;
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(wanted);
    return true;
}

}  // namespace

Printer::Printer() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) MakePdfPrinter(*printer_);
    else printer_->setPrinterName(info.printerName());
}

Printer::~Printer() {
    if (painter_) painter_->end();
}

String Printer::GetName() const {
    if (!IsPdfPrinter(*printer_)) return FromQString(printer_->printerName());
    return outputName_.IsEmpty() ? String(kDefaultName) : outputName_;
}

String Printer::GetPortName() const { return IsPdfPrinter(*printer_) ? String("FILE:") : GetName(); }

Size Printer::GetPaperSizePixel() const {
    const QRect r = printer_->paperRect(QPrinter::DevicePixel).toRect();
    return Size(r.width(), r.height());
}

Point Printer::GetPageOffsetPixel() const {
    const QPoint offset = printer_->pageRect(QPrinter::DevicePixel).toRect().topLeft() -
                          printer_->paperRect(QPrinter::DevicePixel).toRect().topLeft();
    return Point(offset.x(), offset.y());
}

Size Printer::GetOutputSizePixel() const {
    const QRect r = printer_->pageRect(QPrinter::DevicePixel).toRect();
    return Size(r.width(), r.height());
}

Size Printer::DevGetResolution() const { return Size(printer_->resolution(), printer_->resolution()); }

// ---- jobs and pages ----------------------------------------------------------------

void Printer::Reschedule() {
    if (Application* app = GetpApp())
        app->Reschedule();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

namespace {

// The path and the system's reason for the last failure.
String FileFailure(const String& path, int error) {
    return path + ": " + String(std::strerror(error ? error : EIO));
}

// The PDF complete (its end-of-file marker closes it) and synced, as every
// file the program saves; else false with errno telling why (ENOSPC: cut short).
bool FinishPdf(const String& path) {
    FILE* file = OpenFile(path, "r+b");
    if (!file) return false;
    char tail[64] = {};
    if (std::fseek(file, -long(sizeof tail), SEEK_END) != 0) std::rewind(file);
    const size_t n = std::fread(tail, 1, sizeof tail, file);
    if (std::string(tail, n).find("%%EOF") == std::string::npos) {
        std::fclose(file);
        errno = ENOSPC;
        return false;
    }
    return SyncAndClose(file);
}

}  // namespace

bool Printer::DevStartJob(const String& jobName) {
    tempFile_ = String();
    if (IsPdfPrinter(*printer_)) {
        String file = outputFile_;
        if (file.IsEmpty()) {
            FileDialog dialog(nullptr, WB_SAVEAS | WB_STDDIALOG);
            dialog.SetText(jobName);
            dialog.AddFilter(String("PDF"), String("*.pdf"));
            dialog.SetDefaultExt(String("pdf"));
            if (!lastFile_.IsEmpty()) dialog.SetPath(lastFile_);
            if (dialog.Execute() != 1 || dialog.GetPath().IsEmpty()) {
                SetJobCancelled();
                return false;
            }
            file = dialog.GetPath();
        }
        // The PDF is written beside the file and renamed over it when the job
        // ends complete, so that a cancelled or failed job keeps an older file.
        if (DirEntry(file).IsDir()) {
            SetJobError(FileFailure(file, EISDIR));
            return false;
        }
        errno = 0;
        const String temp = MakeTempNameBeside(file);
        if (temp.IsEmpty()) {
            SetJobError(FileFailure(file, errno));
            return false;
        }
        printer_->setOutputFileName(ToQString(temp));
        tempFile_ = temp;
        lastFile_ = file;
    }
    printer_->setDocName(ToQString(jobName));
    pagesBegun_ = false;
    return true;
}

void Printer::DevStartPage() {
    if (!pagesBegun_) {
        auto painter = std::make_unique<QPainter>();
        if (painter->begin(printer_.get())) painter_ = std::move(painter);
        pagesBegun_ = true;
    } else if (painter_) {
        printer_->newPage();
    }
    Reschedule();
}

void Printer::DevEndPage() { Reschedule(); }

void Printer::ForgetTempFile() {
    if (tempFile_.IsEmpty()) return;
    DirEntry(tempFile_).Kill();
    tempFile_ = String();
    // The print dialog offers the file last chosen.
    printer_->setOutputFileName(ToQString(lastFile_));
}

bool Printer::DevEndJob() {
    const bool begun = pagesBegun_;
    const bool written = painter_ && painter_->end();
    painter_.reset();
    pagesBegun_ = false;
    if (tempFile_.IsEmpty()) {
        if (!begun) SetJobError(String("No page was printed."));
        else if (!written) SetJobError(GetName() + ": the printer cannot print.");
        return begun && written;
    }
    if (!begun) {
        SetJobError(String("No page was printed."));
        ForgetTempFile();
        return false;
    }
    errno = 0;
    if (!written || !FinishPdf(tempFile_) || !ReplaceFile(tempFile_, lastFile_)) {
        SetJobError(FileFailure(lastFile_, errno));
        ForgetTempFile();
        return false;
    }
    tempFile_ = String();
    printer_->setOutputFileName(ToQString(lastFile_));
    return true;
}

void Printer::DevAbortJob() {
    if (painter_) {
        printer_->abort();
        painter_->end();
    }
    painter_.reset();
    pagesBegun_ = false;
    // A cancelled PDF job leaves no file behind and an older one as it was.
    ForgetTempFile();
}

// ---- drawing -----------------------------------------------------------------------

void Printer::DevDrawLine(const Point& from, const Point& to, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::Line(*painter_, from, to, st);
}

void Printer::DevDrawRect(const Rectangle& rect, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::Rect(*painter_, rect, st);
}

void Printer::DevDrawEllipse(const Rectangle& rect, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::Ellipse(*painter_, rect, st);
}

void Printer::DevDrawPolygon(const std::vector<Point>& points, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::Polygon(*painter_, points, st);
}

void Printer::DevDrawText(const Point& pos, const String& text, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::Text(*painter_, pos, text, st);
}

void Printer::DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::DrawBitmap(*painter_, dest, bitmap, st);
}

void Printer::DevDrawPixel(const Point& pos, const Color& color, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::Pixel(*painter_, pos, color, st);
}

void Printer::DevInvert(const Rectangle& rect, const DeviceState& st) {
    if (painter_ && IsPageActive()) painterops::Invert(*painter_, rect, st);
}

Size Printer::DevGetTextSize(const String& text, const DeviceState& st) const {
    return painterops::TextSize(text, st, printer_.get());
}

FontMetric Printer::DevGetFontMetric(const DeviceState& st) const { return painterops::Metric(st, printer_.get()); }

Bitmap Printer::DevGetBitmap(const Rectangle&) const { return Bitmap(); }

bool Printer::IsLandscape() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape; }

String Printer::GetPaperName() const {
    const QPageSize::PageSizeId id = printer_->pageLayout().pageSize().id();
    for (const PaperName& paper : kPapers)
        if (paper.id == id) return String(paper.name);
    return FromQString(printer_->pageLayout().pageSize().name());
}

std::vector<char> Printer::GetJobSetup() const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const QPageLayout layout = printer_->pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    out << kJobSetupMagic << kJobSetupVersion << DeviceName(*printer_) << qint32(layout.pageSize().id())
        << qint32(layout.orientation()) << m.left() << m.top() << m.right() << m.bottom();
    return std::vector<char>(bytes.begin(), bytes.end());
}

uint32_t Printer::GetJobSetupSize() const { return uint32_t(GetJobSetup().size()); }

bool Printer::SetJobSetup(const std::vector<char>& setup) {
    QByteArray bytes(setup.data(), qsizetype(setup.size()));
    QDataStream in(bytes);
    quint32 magic = 0, version = 0;
    QString name;
    qint32 paper = 0, orientation = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kJobSetupMagic || version != kJobSetupVersion) return false;
    in >> name >> paper >> orientation >> left >> top >> right >> bottom;
    if (in.status() != QDataStream::Ok || paper < 0 || paper >= QPageSize::Custom ||
        (orientation != QPageLayout::Portrait && orientation != QPageLayout::Landscape))
        return false;
    const QPageLayout layout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Orientation(orientation),
                             QMarginsF(left, top, right, bottom), QPageLayout::Millimeter);
    if (!layout.isValid()) return false;
    // A printer that is gone leaves the current one; its page settings still apply.
    if (SelectPrinter(*printer_, FromQString(name))) outputName_ = String();
    printer_->setPageLayout(layout);
    return true;
}

std::vector<String> Printer::GetPrinterNames() {
    std::vector<String> names{String(kDefaultName)};
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(FromQString(name));
    return names;
}

bool Printer::Apply(const std::map<std::string, String>& values, const char* dialogName) {
    const auto fail = [dialogName](const std::string& what) {
        ScriptedResponder::ReportFailure(what + " in the " + dialogName);
    };
    // Checked whole before anything changes, as the dialog takes all or nothing.
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(printer_->outputFormat());
    chosen.setPrinterName(printer_->printerName());
    QPageLayout layout = printer_->pageLayout();
    for (const auto& [name, value] : values) {
        if (name == "printer") {
            if (!SelectPrinter(chosen, value)) {
                fail("no printer \"" + value.ToUtf8() + "\"");
                return false;
            }
        } else if (name == "paper") {
            const PaperName* found = nullptr;
            for (const PaperName& paper : kPapers)
                if (value.ToUtf8() == paper.name) found = &paper;
            if (!found) {
                fail("no paper \"" + value.ToUtf8() + "\"");
                return false;
            }
            layout.setPageSize(QPageSize(found->id));
        } else if (name == "file") {
            // "Print to file" with the name typed there, as the dialog sets it.
            if (value.IsEmpty()) {
                fail("no file name");
                return false;
            }
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setOutputFileName(ToQString(value));
        } else if (name == "orientation") {
            if (value.ToUtf8() == "portrait") layout.setOrientation(QPageLayout::Portrait);
            else if (value.ToUtf8() == "landscape") layout.setOrientation(QPageLayout::Landscape);
            else {
                fail("no orientation \"" + value.ToUtf8() + "\"");
                return false;
            }
        } else {
            fail("no control \"" + name + "\"");
            return false;
        }
    }
    printer_->setOutputFormat(chosen.outputFormat());
    printer_->setPrinterName(chosen.printerName());
    // Named as the dialog names the output chosen: a printer by its name, a file
    // as "Print to File (PDF)".
    if (values.count("printer")) outputName_ = String();
    if (values.count("file") && IsPdfPrinter(chosen)) outputName_ = PrintToFileName();
    if (!chosen.outputFileName().isEmpty()) printer_->setOutputFileName(chosen.outputFileName());
    printer_->setPageLayout(layout);
    return true;
}

void Printer::TakeDialogChoices(bool fileNamed) {
    // A file the user named with "print to file" is the file of the next jobs
    // (a folder is none); a printer chosen there prints on paper again.
    if (IsPdfPrinter(*printer_)) {
        const String file = FromQString(printer_->outputFileName());
        if (fileNamed && !file.IsEmpty() && !DirEntry(file).IsDir()) outputFile_ = file;
        // The dialog offers that file again, else the one last written.
        printer_->setOutputFileName(ToQString(outputFile_.IsEmpty() ? lastFile_ : outputFile_));
        // What a file does not do is not kept as chosen.
        printer_->setCopyCount(1);
        printer_->setPageOrder(QPrinter::FirstPageFirst);
    } else {
        outputFile_ = String();
    }
}

bool Printer::Setup(Window* parent) {
    LoopHold hold;   // the program's other windows wait while it runs
    if (ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::Printer;
        asked.title = String("Printer configuration");
        asked.text = GetName();
        std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
        if (!answer) return false;
        if (answer->action) answer->action(nullptr);
        if (answer->code != 1) return false;
        return Apply(answer->values, "printer configuration");
    }
    QPageSetupDialog dialog(printer_.get(), parent ? GetQWidget(parent) : nullptr);
    return dialog.exec() == QDialog::Accepted;
}

PrinterSetupDialog::PrinterSetupDialog(Window* parent, WinBits style, Printer* printer)
    : ModalDialog(parent, style), printer_(printer) {
    SetResponderKind(DialogKind::Printer);
}

PrinterSetupDialog::~PrinterSetupDialog() = default;

short PrinterSetupDialog::Execute() {
    LoopHold hold;   // the program's other windows wait while it runs
    if (!printer_) return 0;
    if (ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::Printer;
        asked.title = GetText();
        asked.text = printer_->GetName();
        asked.helpId = GetHelpId();
        asked.style = static_cast<int>(GetStyle());
        std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
        if (!answer) return 0;
        if (answer->action) answer->action(this);
        if (answer->code != 1 || !printer_->Apply(answer->values, "printer selection dialog")) return 0;
        printer_->TakeDialogChoices(answer->values.count("file") > 0);
        return 1;
    }
    QPrintDialog dialog(printer_->GetQPrinter(), GetParent() ? GetQWidget(GetParent()) : nullptr);
    if (!GetText().IsEmpty()) dialog.setWindowTitle(ToQString(GetText()));
    // The pages are chosen in the program's own print dialogs.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    PrintDialogChoices choices(dialog);
    if (dialog.exec() != QDialog::Accepted) return 0;
    // The printer is called as the output the dialog chose, "Print to File (PDF)"
    // rather than "Default".
    if (IsPdfPrinter(*printer_->printer_)) {
        const auto* printers = dialog.findChild<QComboBox*>("printers");
        printer_->outputName_ = printers && !printers->currentText().isEmpty() ? FromQString(printers->currentText())
                                                                                : PrintToFileName();
    } else {
        printer_->outputName_ = String();
    }
    printer_->TakeDialogChoices(choices.FileNamedByUser());
    return 1;
}
