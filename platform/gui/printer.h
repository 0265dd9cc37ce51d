// The application's printer and its set-up dialogs. Without an installed printer
// the printer writes PDF files (name "Default", port "FILE:"): each job asks for
// the file with a save dialog, unless a file is given with SetOutputFileName or
// chosen with "print to file" in the selection dialog (which offers no page
// range: the program's print dialogs choose the pages). After that choice the
// printer is named as the dialog's entry, "Print to File (PDF)". Its page
// settings travel as an opaque job setup (printer name, paper, orientation)
// that another printer object can take over.
//
// The printer is a PrintDevice: drawing between StartPage and EndPage goes to the
// page, measuring works at any time (in the printer's resolution). The pages of
// a job are painted when the first page starts; a job without pages writes
// nothing. StartPage and EndPage let pending events through, so a cancel button
// can act while a job prints.
//
// While the scripted responder is installed, the printer selection dialog and the
// printer configuration take the next answer of kind Printer. Its values set what a
// user would set: "printer" (a printer name the dialog lists), "paper" ("A4",
// "Letter", "Legal", "A3", "A5"), "orientation" ("portrait" or "landscape"),
// "file" (print to file, with the file's name); the
// code 1 takes them (OK), 0 leaves the printer as it was (Cancel); an action runs
// first, with the selection dialog (null for the configuration).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/dialog.h"
#include "platform/tools/print_device.h"
#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

class QPainter;
class QPrinter;

class Printer : public PrintDevice {
public:
    Printer();   // the system's default printer
    ~Printer() override;

    String GetName() const override;
    String GetPortName() const override;
    // Paper size in the printer's device pixels.
    Size GetPaperSizePixel() const override;
    Point GetPageOffsetPixel() const override;
    Size GetOutputSizePixel() const override;
    bool IsLandscape() const;
    String GetPaperName() const;

    // The job setup: an opaque buffer of the printer's settings.
    std::vector<char> GetJobSetup() const;
    uint32_t GetJobSetupSize() const;
    // False, with nothing changed, for a buffer this layer did not write.
    bool SetJobSetup(const std::vector<char>& setup);

    // The printer driver's own set-up (paper and orientation) with the window as
    // parent; true when the user confirmed it.
    bool Setup(Window* parent);

    // The printer names the selection dialog offers (the default one first).
    static std::vector<String> GetPrinterNames();

    QPrinter* GetQPrinter() const { return printer_.get(); }

    // The PDF file of the next jobs of the PDF printer; empty: each job asks.
    void SetOutputFileName(const String& path) { outputFile_ = path; }
    const String& GetOutputFileName() const { return outputFile_; }
    // The file the last job of the PDF printer wrote (or was writing). The
    // PDF goes into a file beside it, renamed over it when the job ends
    // complete; a cancelled or failed job keeps an older file of the name.
    const String& GetLastFileName() const { return lastFile_; }

protected:
    bool DevStartJob(const String& jobName) override;
    bool DevEndJob() override;
    void DevAbortJob() override;
    void DevStartPage() override;
    void DevEndPage() override;

    void DevDrawLine(const Point& from, const Point& to, const DeviceState& state) override;
    void DevDrawRect(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawEllipse(const Rectangle& rect, const DeviceState& state) override;
    void DevDrawPolygon(const std::vector<Point>& points, const DeviceState& state) override;
    void DevDrawText(const Point& pos, const String& text, const DeviceState& state) override;
    void DevDrawBitmap(const Rectangle& dest, const Bitmap& bitmap, const DeviceState& state) override;
    void DevDrawPixel(const Point& pos, const Color& color, const DeviceState& state) override;
    void DevInvert(const Rectangle& rect, const DeviceState& state) override;
    Size DevGetTextSize(const String& text, const DeviceState& state) const override;
    FontMetric DevGetFontMetric(const DeviceState& state) const override;
    Bitmap DevGetBitmap(const Rectangle& rect) const override;
    Size DevGetResolution() const override;

private:
    bool Apply(const std::map<std::string, String>& values, const char* dialogName);
    void Reschedule();
    // After the selection dialog's OK: the file "print to file" named, when
    // the user named it.
    void TakeDialogChoices(bool fileNamed);
    // Removes the PDF being written (a job that did not complete).
    void ForgetTempFile();
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;   // open from the first page to the end of the job
    bool pagesBegun_ = false;
    String outputFile_;
    String lastFile_;
    String tempFile_;   // the PDF being written beside lastFile_
    String outputName_;   // the PDF output as the selection dialog named it; empty: "Default"
    friend class PrinterSetupDialog;
};

// The printer selection dialog over a printer: OK puts the chosen printer and its
// page settings into the printer.
class PrinterSetupDialog : public ModalDialog {
public:
    PrinterSetupDialog(Window* parent, WinBits style, Printer* printer);
    ~PrinterSetupDialog() override;

    Printer* GetPrinter() const { return printer_; }
    // 1 when the settings were taken, 0 when cancelled.
    short Execute() override;

private:
    Printer* printer_;
};
