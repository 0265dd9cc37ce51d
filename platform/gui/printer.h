// The application's printer and its set-up dialogs. Without an installed printer
// the printer writes PDF files (name "Default", port "FILE:"). Its page settings
// travel as an opaque job setup (printer name, paper, orientation) that another
// printer object can take over.
//
// While the scripted responder is installed, the printer selection dialog and the
// printer configuration take the next answer of kind Printer. Its values set what a
// user would set: "printer" (a printer name the dialog lists), "paper" ("A4",
// "Letter", "Legal", "A3", "A5"), "orientation" ("portrait" or "landscape"); the
// code 1 takes them (OK), 0 leaves the printer as it was (Cancel); an action runs
// first, with the selection dialog (null for the configuration).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/dialog.h"
#include "platform/tools/geometry.h"
#include "platform/tools/string.h"

class QPrinter;

class Printer {
public:
    Printer();   // the system's default printer
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    String GetName() const;
    String GetPortName() const;
    // Paper size in the printer's device pixels.
    Size GetPaperSizePixel() const;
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

private:
    bool Apply(const std::map<std::string, String>& values, const char* dialogName);
    std::unique_ptr<QPrinter> printer_;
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
