// The dialogs of printing: the progress dialog of a printer job, the page
// margins, the font dialog of print fonts, the print preview and the "Print
// Graphic" dialog, and the diagram print commands built on them.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/layouts/page_margins_dialog_layout.h"
#include "gui/layouts/print_graphic_dialog_layout.h"
#include "gui/layouts/print_progress_dialog_layout.h"
#include "print/print_job.h"

class Config;
class GraphHost;
class GraphPrintJob;
class HierarchyLayout;
class ObjectBase;
class ObjectBaseWindow;
class PrintDevice;

// The size in points text is drawn at with the device's font: a font without
// a height is drawn at the application font's.
long FontPointsInUse(OutputDevice& device);
// The font text of the print dialogs: the name and the size in points of the
// font used (a font without a name is the application font).
String FontInUseText(OutputDevice& device);

// Shown while a job prints: page, document, printer and port; its button
// cancels the printer job. It takes the printer's notifications while it lives
// and gives back the ones it found.
class PrintProgressDialog : public PrintProgressDialogLayout, public PrintProgress {
public:
    explicit PrintProgressDialog(PrintDevice* printer);
    ~PrintProgressDialog() override;

    int32_t GetModelStamp() override { return 0; }
    // The close box cancels the job; the dialog stays the job's.
    bool Close() override;

    long StartPrintHdl(void*);
    long EndPrintHdl(void*);
    long PrintPageHdl(void*);
    long CancelHdl(void*);

private:
    PrintDevice* printer_;
    Link oldStart_;
    Link oldEnd_;
    Link oldPage_;
};

// The four page margins in millimetres of "PrintBorderTable" (tables) or
// "PrintBorderGraph" (diagrams). A margin that is not stored shows the default
// printing uses; OK writes only four whole numbers from 0 to 65535.
class PageMarginsDialog : public PageMarginsDialogLayout {
public:
    PageMarginsDialog(Window* parent, Config* config, bool tableGroup);

    long OkHdl(void*);
    // Left, top, right, bottom.
    const uint16_t* GetMargins() const { return margins_; }

private:
    Config* config_;
    bool tableGroup_;
    uint16_t margins_[4] = {0, 0, 0, 0};
};

// The font dialog with sizes in tenths of a point: the font's size is in the
// device's units on the way in and out (width 0 on the way out). True when a
// font was chosen; the font is left alone otherwise.
bool RunFontDialog(Window* parent, const String* title, bool printerFonts, OutputDevice* device, Font& font);

// "Print Graphic" (9103): printer, font and margins of a diagram printout, the
// pages and the first number; Print or Preview end it with 1.
class PrintGraphicDialog : public PrintGraphicDialogLayout {
public:
    PrintGraphicDialog(Window* parent, GraphPrintJob* job);

    bool IsPreviewChosen() const { return preview_; }
    // After OK: lays the diagram out for the printer, then previews and/or
    // prints it, and lays it out for the window again.
    void PrintOrPreview();

    void ShowPrinter();
    void ShowFont();
    bool CheckOptions();

    long SelectPrinterHdl(void*);
    long SelectFontHdl(void*);
    long MarginsHdl(void*);
    long RangeToggleHdl(RadioButton* button);
    long PrintHdl(void*);
    long PreviewHdl(void*);

private:
    void Finish(bool preview);

    GraphPrintJob* job_;
    bool preview_ = false;
};

// The print commands of the diagram windows: the job on the application's
// printer, "Print Graphic", then the object base keeps the printer's font as its
// diagram print font and the job prints or previews. The inheritance window's
// "Diagram..." (672) passes false, false; "Horizontal..." (747) true, false;
// "Vertical..." (748) true, true.
void PrintHierarchy(ObjectBase* base, GraphHost* window, HierarchyLayout* layout, bool withSlots, bool vertical);
void PrintRelationshipGraph(ObjectBase* base, GraphHost* window);

// Installs the progress dialog, the printer set-up and the font dialog for print
// jobs, and the relationship diagram's print command.
void InstallPrintDialogs();
void UninstallPrintDialogs();
