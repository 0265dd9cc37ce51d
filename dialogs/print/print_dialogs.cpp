/*
 * Takes a diagram printout from the menu command to the printer. A print command builds a job on
 * the application's printer and gives it to RunGraphPrint, which shows the print dialog, stores
 * the font used in the object base and then has the dialog preview or print. The dialogs work on
 * the job's own printer object, so a font or printer chosen in one of them is what the next step
 * reads. Print jobs reach the progress, set-up and font dialogs through hooks that
 * InstallPrintDialogs fills and UninstallPrintDialogs empties.
 */
#include "dialogs/print/print_dialogs.h"

#include "diagrams/graph_host.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "dialogs/print/preview_dialog.h"
#include "foundation/file_primitives.h"
#include "gui/dialog_base.h"
#include "gui/modeless_dialog.h"
#include "model/object_base.h"
#include "model/object_base_relations.h"
#include "platform/gui/fontdialog.h"
#include "platform/gui/printer.h"
#include "platform/tools/config.h"
#include "print/graph_print_job.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// A whole number of at most `limit`, given as decimal digits.
bool ReadWholeNumber(const String& text, long limit, long& value) {
    // Nine digits are at most 999999999, which fits a 32-bit long, so the conversion below can't
    // overflow.
    if (text.IsEmpty() || !text.IsNumeric() || text.Len() > 9) return false;
    value = text.ToLong();
    // The value is set even when it is over the limit: "40000" with a limit of 32767 leaves 40000
    // behind and returns false. Callers must go by the result.
    return value <= limit;
}

// The text is a resource id. The help id has to be set before the box is shown, and the box is
// destroyed on return.
void ShowPrintBox(Window* parent, long text, uint32_t helpId, bool error) {
    std::unique_ptr<MessageDialog> box;
    if (error) box = std::make_unique<ErrorMessageBox>(parent, MessageStyleOk, LoadResString(text));
    else box = std::make_unique<InfoMessageBox>(parent, LoadResString(text));
    box->ChangeHelpId(helpId);
    ShowMessageBox(box.get());
}

}  // namespace

long FontPointsInUse(OutputDevice& device) {
    const long height = device.GetFont().GetSize().Height();
    // The application font's height is returned unconverted, as it is taken to be in points
    // already; the device's own height is in its logical units and needs the conversion.
    if (height == 0) return OutputDevice::GetApplicationFont().GetSize().Height();
    return LogicToPoints(Size(0, height), device).Height();
}

String FontInUseText(OutputDevice& device) {
    String name = device.GetFont().GetName();
    if (name.IsEmpty()) name = OutputDevice::GetApplicationFont().GetName();
    return name + " " + String(FontPointsInUse(device));
}

// ---- PrintProgressDialog ---------------------------------------------------------------

PrintProgressDialog::PrintProgressDialog(PrintDevice* printer)
    : PrintProgressDialogLayout(GetApplicationWindow()), printer_(printer) {
    // Each call installs a handler and hands back the one it replaces, kept for the destructor.
    oldStart_ = printer_->ChangeStartPrintHdl(Link(this, &PrintProgressDialog::StartPrintHdl));
    oldEnd_ = printer_->ChangeEndPrintHdl(Link(this, &PrintProgressDialog::EndPrintHdl));
    oldPage_ = printer_->ChangePrintPageHdl(Link(this, &PrintProgressDialog::PrintPageHdl));
    cancelButton2.ChangeClickHdl(Link(this, &PrintProgressDialog::CancelHdl));
    Hide();   // shown when the job starts
}

// The printer must outlive the dialog, as its handlers are put back here. The application window
// is enabled again even if no end notification came, or it would stay locked.
PrintProgressDialog::~PrintProgressDialog() {
    printer_->ChangeStartPrintHdl(oldStart_);
    printer_->ChangeEndPrintHdl(oldEnd_);
    printer_->ChangePrintPageHdl(oldPage_);
    if (Window* app = GetApplicationWindow()) app->Enable();
    Hide();
}

long PrintProgressDialog::StartPrintHdl(void*) {
    fixedText1392.SetText(printer_->GetJobName());
    fixedText1393.SetText(printer_->GetName());
    fixedText1394.SetText(printer_->GetPortName());
    Show();
    ToTop();
    // Only the cancel button takes input while the job prints.
    if (Window* app = GetApplicationWindow()) app->Disable();
    // Paints the texts now instead of waiting for the next paint event.
    Update();
    return 0;
}

long PrintProgressDialog::EndPrintHdl(void*) {
    if (Window* app = GetApplicationWindow()) app->Enable();
    Hide();
    return 0;
}

long PrintProgressDialog::PrintPageHdl(void*) {
    // The text is one less than the printer's current page: a count of 3 shows 2.
    fixedText1391.SetText(String(long(printer_->GetCurPage()) - 1));
    return 0;
}

// Only asks the printer to abort. Hiding the dialog and enabling the application window stay with
// EndPrintHdl or the destructor.
long PrintProgressDialog::CancelHdl(void*) {
    printer_->AbortJob();
    return 0;
}

bool PrintProgressDialog::Close() {
    CancelHdl(nullptr);
    return false;
}

// ---- PageMarginsDialog -----------------------------------------------------------------

namespace {
// The keys, both default tables and margins_ share one index order; reordering one of them alone
// would store a margin under another's key.
const char* const kMarginKeys[4] = {"Left", "Top", "Right", "Bottom"};
const char* const kTableDefaults[4] = {"30", "15", "15", "20"};   // left, top, right, bottom
const char* const kGraphDefaults[4] = {"10", "10", "10", "10"};
}  // namespace

PageMarginsDialog::PageMarginsDialog(Window* parent, Config* config, bool tableGroup)
    : PageMarginsDialogLayout(parent), config_(config), tableGroup_(tableGroup) {
    okButton1.ChangeClickHdl(Link(this, &PageMarginsDialog::OkHdl));
    // A margin not stored shows what printing uses for it.
    const char* const* defaults = tableGroup_ ? kTableDefaults : kGraphDefaults;
    for (int i = 0; i < 4; ++i) {
        String value(defaults[i]);
        if (config_) {
            config_->SetGroup(tableGroup_ ? "PrintBorderTable" : "PrintBorderGraph");
            value = config_->ReadKey(kMarginKeys[i], defaults[i]);
        }
        long number = 0;
        // Stored text that is not a whole number up to 65535 becomes 0, not the default. The reset
        // matters: "70000" leaves 70000 in number, which the cast would wrap to 4464.
        if (!ReadWholeNumber(value, 0xFFFF, number)) number = 0;
        margins_[i] = uint16_t(number);
    }
    // The edits run left, right, top, bottom, but margins_ runs left, top, right, bottom, so the
    // two middle indexes are crossed.
    edit1.SetText(String(long(margins_[0])));
    edit2.SetText(String(long(margins_[2])));
    edit3.SetText(String(long(margins_[1])));
    edit4.SetText(String(long(margins_[3])));
}

long PageMarginsDialog::OkHdl(void*) {
    Edit* fields[4] = {&edit1, &edit3, &edit2, &edit4};   // left, top, right, bottom
    long values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        if (!ReadWholeNumber(fields[i]->GetText(), 0xFFFF, values[i])) return 0;   // stays open
    // Reached only when all four fields were read, so one bad field leaves both the margins and
    // the configuration as they were.
    for (int i = 0; i < 4; ++i) margins_[i] = uint16_t(values[i]);
    // Without a configuration the dialog still ends with 1, and the values are found only through
    // GetMargins.
    if (config_) {
        config_->SetGroup(tableGroup_ ? "PrintBorderTable" : "PrintBorderGraph");
        for (int i = 0; i < 4; ++i) config_->WriteKey(kMarginKeys[i], String(values[i]));
    }
    EndDialog(1);
    return 0;
}

// ---- RunFontDialog ---------------------------------------------------------------------

bool RunFontDialog(Window* parent, const String* title, bool /*printerFonts*/, OutputDevice* device, Font& font) {
    Font copy = font;
    const long height = font.GetSize().Height();
    // Multiplying by 10 before the conversion keeps tenths of a point that rounding would lose: a
    // 12 point font goes in as 120. Without a device the height is taken as points.
    const long tenths = device ? LogicToPoints(Size(0, height * 10), *device).Height() : height * 10;
    copy.ChangeSize(Size(0, tenths));
    FontDialog dialog(parent);
    if (title) dialog.SetText(*title);
    dialog.ChangeFont(copy);
    if (RunModal(&dialog) != 1) return false;
    Font chosen = dialog.GetFont();
    const long size = chosen.GetSize().Height();
    const long logic = device ? PointsToLogic(Size(0, size), *device).Height() : size;
    // Dividing last keeps the precision until here, but the result is cut to whole units: without
    // a device, 105 tenths become a height of 10.
    chosen.ChangeSize(Size(0, logic / 10));
    font = chosen;
    return true;
}

// ---- PrintGraphicDialog ----------------------------------------------------------------

PrintGraphicDialog::PrintGraphicDialog(Window* parent, GraphPrintJob* job)
    : PrintGraphicDialogLayout(parent), job_(job) {
    const String title = job_->GetDialogTitle();
    if (!title.IsEmpty()) SetText(title);
    radioButton11.Check();
    // The page ranges in edit3 count only with radioButton12, so the field starts disabled to
    // match the button checked above.
    edit3.Disable();
    pushButton4.SetDefaultButton();
    ShowFont();
    ShowPrinter();
    pushButton1.ChangeClickHdl(Link(this, &PrintGraphicDialog::SelectPrinterHdl));
    pushButton2.ChangeClickHdl(Link(this, &PrintGraphicDialog::SelectFontHdl));
    pushButton10.ChangeClickHdl(Link(this, &PrintGraphicDialog::MarginsHdl));
    pushButton4.ChangeClickHdl(Link(this, &PrintGraphicDialog::PrintHdl));
    pushButton5.ChangeClickHdl(Link(this, &PrintGraphicDialog::PreviewHdl));
    // RangeToggleHdl needs to know which button was clicked, so each lambda passes its own.
    radioButton11.ChangeClickHdl(Link([this](void*) -> long { return RangeToggleHdl(&radioButton11); }));
    radioButton12.ChangeClickHdl(Link([this](void*) -> long { return RangeToggleHdl(&radioButton12); }));
}

void PrintGraphicDialog::ShowPrinter() {
    if (PrintDevice* printer = job_->GetPrinter()) fixedText3.SetText(printer->GetName());
}

void PrintGraphicDialog::ShowFont() {
    PrintDevice* printer = job_->GetPrinter();
    if (!printer) return;
    fixedText8.SetText(FontInUseText(*printer));
}

long PrintGraphicDialog::SelectPrinterHdl(void*) {
    PrintDevice* printer = job_->GetPrinter();
    if (!printer) return 0;
    // The points must be read before the set-up, since the same height in device units is another
    // size at another resolution. With pixel units, 12 points are 50 units at 300 dpi and 100 at
    // 600 dpi.
    const long points = FontPointsInUse(*printer);
    job_->SetupPrinter(this);
    // The font keeps its size in points on the printer chosen.
    Font font = printer->GetFont();
    // This also runs after a cancelled set-up. A font without a height gets the application font's
    // size as an explicit height here.
    font.ChangeSize(Size(0, PointsToLogic(Size(0, points), *printer).Height()));
    printer->ChangeFont(font);
    ShowFont();
    ShowPrinter();
    return 0;
}

long PrintGraphicDialog::SelectFontHdl(void*) {
    if (job_->ChooseFont(this)) ShowFont();
    return 0;
}

long PrintGraphicDialog::MarginsHdl(void*) {
    // The dialog writes the margins to the configuration itself, so its result is not needed.
    // False selects the diagram group.
    PageMarginsDialog dialog(this, GetZubApp() ? GetZubApp()->GetConfig() : nullptr, false);
    RunModal(&dialog);
    return 0;
}

long PrintGraphicDialog::RangeToggleHdl(RadioButton* button) {
    if (button == &radioButton12) edit3.Enable();
    else edit3.Disable();
    return 0;
}

// Checks every field before changing the job, so refused input leaves the job's options as they
// were.
bool PrintGraphicDialog::CheckOptions() {
    if (radioButton12.IsChecked()) {
        const String text = edit3.GetText();
        if (text.IsEmpty()) {
            ShowPrintBox(this, 11002, 3222, true);
            return false;
        }
        // No range list is passed because only the syntax matters here; the job gets the text
        // itself further down.
        if (!ParsePageRanges(text, nullptr)) {
            ShowPrintBox(this, 11003, 3223, true);
            return false;
        }
    }
    long first = 0;
    // An empty field is refused too, as are numbers above 32767.
    if (!ReadWholeNumber(edit584.GetText(), 32767, first)) {
        ShowPrintBox(this, 11004, 3224, true);
        return false;
    }
    // The diagram pages print as chosen here.
    job_->ClearPageRanges();
    // Set only after the clearing above, so a printout of all pages carries no ranges from an
    // earlier choice.
    if (radioButton12.IsChecked()) job_->SetPageRanges(edit3.GetText());
    job_->SetRangeSelected(radioButton12.IsChecked());
    job_->SetFirstPageNumber(int32_t(first));
    return true;
}

// The dialog ends with 1 only when a named printer is there and the options pass; otherwise a box
// is shown and it stays open. The choice of preview is kept for PrintOrPreview, which runs after
// the dialog has ended.
void PrintGraphicDialog::Finish(bool preview) {
    PrintDevice* printer = job_->GetPrinter();
    if (!printer || printer->GetName().IsEmpty()) {
        ShowPrintBox(this, 1667, 3170, false);
        return;
    }
    if (!CheckOptions()) return;
    preview_ = preview;
    EndDialog(1);
}

long PrintGraphicDialog::PrintHdl(void*) {
    Finish(false);
    return 0;
}

long PrintGraphicDialog::PreviewHdl(void*) {
    Finish(true);
    return 0;
}

// BeginPrint and EndPrint must stay paired: a cancelled preview skips Print but still reaches
// EndPrint, so no early return belongs between them.
void PrintGraphicDialog::PrintOrPreview() {
    job_->BeginPrint();
    job_->CalcFontMetric();
    bool print = !preview_;
    if (preview_) {
        PreviewDialog preview(job_);
        // A preview that ends with 1 asks for the printout; any other result only closes it.
        print = RunModal(&preview) == 1;
    }
    if (print) {
        // The clock is frozen for the printing alone, not while the preview is open.
        FreezeClock();
        job_->Print();
        ReleaseClock();
    }
    job_->EndPrint();
}

// ---- The diagram print commands ---------------------------------------------------------

namespace {

PrintDevice* ApplicationPrinter() {
    ZubAppServices* app = GetZubApp();
    // The cast is not checked at run time, so the application's printer must be a PrintDevice.
    return app ? static_cast<PrintDevice*>(app->GetPrinter()) : nullptr;
}

void RunGraphPrint(ObjectBase* base, GraphHost* window, GraphPrintJob& job, long title, int fontKind) {
    Window* w = window ? window->GetWindow() : nullptr;
    // Switching updates back on repaints the whole window at once, since what was drawn while they
    // were off may not show. Without a window the handler does nothing.
    job.SetWindowUpdateHandler([w](bool on) {
        if (!w) return;
        w->ChangeUpdateMode(on);
        if (on) {
            w->Invalidate();
            w->Update();
        }
    });
    // The job has to be ready before the dialog is built, as the dialog's constructor already
    // reads its title, printer and font.
    job.Prepare();
    job.SetTitle(LoadResString(title));
    // The job draws the window's graph, which holds the model's elements
    // until its next rebuild: nothing may be deleted while the dialogs of
    // the print (and the preview) are up, not in a modeless dialog either.
    ModelessDialogsHeld held;
    PrintGraphicDialog dialog(w, &job);
    if (RunModal(&dialog) != 1) return;
    // The font is kept for Print and Preview alike, but not after a cancel. The size in points is
    // stored beside it because the font's height has meaning only in this printer's units.
    if (PrintDevice* printer = job.GetPrinter(); printer && base) {
        base->SetPrintFont(fontKind, printer->GetFont());
        base->SetPrintFontPoints(fontKind, uint16_t(FontPointsInUse(*printer)));
    }
    dialog.PrintOrPreview();
}

}  // namespace

void PrintHierarchy(ObjectBase* base, GraphHost* window, HierarchyLayout* layout, bool withSlots, bool vertical) {
    PrintDevice* printer = ApplicationPrinter();
    if (!printer || !window) return;
    HierarchyPrintJob job(window, printer, base, layout, withSlots, vertical);
    RunGraphPrint(base, window, job, 1527, ObjectBaseRoot::PrintFontInheritance);
}

void PrintRelationshipGraph(ObjectBase* base, GraphHost* window) {
    PrintDevice* printer = ApplicationPrinter();
    // A window that shows another kind of graph gives null here, and the command does nothing.
    auto* graph = window ? dynamic_cast<RelationshipGraph*>(window->GetGraph()) : nullptr;
    if (!printer || !graph) return;
    RelationshipGraphPrintJob job(window, printer, base, graph);
    RunGraphPrint(base, window, job, 1530, ObjectBaseRoot::PrintFontRelationshipClasses);
}

void InstallPrintDialogs() {
    PrintJobServices& services = GetPrintJobServices();
    services.makeProgress = [](PrintDevice* printer) -> std::unique_ptr<PrintProgress> {
        return std::make_unique<PrintProgressDialog>(printer);
    };
    services.setupPrinter = [](Window* parent, PrintDevice* printer) {
        // Only a Printer can be set up; another PrintDevice reports false, the same as a cancelled
        // dialog.
        auto* real = dynamic_cast<Printer*>(printer);
        if (!real) return false;
        PrinterSetupDialog dialog(parent, WinBits(0x24), real);
        dialog.ChangeHelpId(84);
        // Must live until Execute returns, as this dialog runs directly and not through RunModal.
        ModalLevel level(&dialog);
        return dialog.Execute() == 1;
    };
    services.runFontDialog = RunFontDialog;
    GetRelationsServices().printRelationshipGraph = [](ObjectBase* base, ObjectBaseWindow* window, const String&) {
        PrintRelationshipGraph(base, dynamic_cast<GraphHost*>(window));
    };
}

void UninstallPrintDialogs() {
    // Resets the whole set of print job hooks, even one set elsewhere, while the relations
    // services lose only the print command.
    GetPrintJobServices() = PrintJobServices();
    GetRelationsServices().printRelationshipGraph = nullptr;
}
