/*
 * Lets the user choose which documentation to generate and where it goes, then runs the
 * documentation job with those choices. GenerateDocumentation creates the job, shows the dialog on
 * it and goes on to Generate only if RunModal returned 1. Changes of mode, target and format pass
 * through ModeHdl, TargetHdl and UpdateExtension, which keep the checked buttons, the enabled
 * controls and the extension of the file name in step. Print and Preview both lead to Finish,
 * which checks the options, copies them into the job and closes. Generate reads mode, target and
 * format from the radio buttons again, so the dialog object must still exist then.
 */
#include "dialogs/documentation/generate_documentation_dialog.h"

#include <string>

#include "dialogs/docconfig/docu_style_dialogs.h"
#include "dialogs/print/print_dialogs.h"
#include "dialogs/print/preview_dialog.h"
#include "docjob/docu_job.h"
#include "foundation/consistency.h"
#include "foundation/file_primitives.h"
#include "gui/center_window.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/printer.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/print_device.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Why an output file name cannot be used; each text names the path.
enum OutputFileText : long {
    // The values are numbers of text resources, which CheckOptions hands to LoadResString. None of
    // them is 0, because CheckOutputFile returns 0 for a usable name.
    TextNamesNoFile = 12350,
    TextNoSuchFolder = 12351,
    TextIsAFolder = 12352,
    TextFolderNotWritable = 12353,
};

// The parent may be null: GenerateDocumentation passes null when it was called without a window.
void ShowGenerateBox(Window* parent, long text, uint32_t helpId, bool error) {
    if (error) {
        ErrorMessageBox box(parent, MessageStyleOk, LoadResString(text));
        box.ChangeHelpId(helpId);
        ShowMessageBox(&box);
    } else {
        InfoMessageBox box(parent, LoadResString(text));
        box.ChangeHelpId(helpId);
        ShowMessageBox(&box);
    }
}

// A whole number of decimal digits only (no sign, no blanks), at most the limit.
bool ReadFirstPageNumber(const String& text, long& value) {
    const std::string digits = text.GetStr();
    // Nine digits at most keep the sum inside a 32-bit long: 999999999 still fits, so the loop
    // cannot overflow before the limit is tested at the end.
    if (digits.empty() || digits.size() > 9) return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // "0" and "007" pass as 0 and 7, "32768" fails. After a failure value may hold part of a
    // number, such as 12 for "12a", so it counts only when the result is true.
    return value <= 32767;
}

// Whether the text can name a file here: not empty, no control character, no
// level longer than 255 characters. The characters other systems keep out of
// file names (* ? " < > |) are allowed, as the file system allows them.
bool NamesAPath(const String& text) {
    if (text.IsEmpty()) return false;
    size_t level = 0;
    for (char c : text.View()) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and
        // accented letters would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return false;
        // Either kind of separator starts a new level. For "abc/de" the count reaches 3, goes back
        // to 0 and ends at 2, so the limit holds for each level and not for the whole path.
        if (c == '/' || c == '\\') level = 0;
        else if (++level > 255) return false;
    }
    return true;
}

// The menu items of the two "Edit" buttons.
void FillStyleMenu(MenuButton& button, bool contents) {
    // Emptied first, so that filling a button again does not double its items. The ids inserted
    // here come back through GetCurItemId in LayoutMenuHdl and ContentsMenuHdl.
    button.RemoveAllItems();
    button.InsertItem(dsmNew, "New...");
    button.InsertItem(dsmEdit, "Edit...");
    button.InsertItem(dsmDelete, contents ? "L\xF6schen..." : "Delete...");
}

}  // namespace

// Links the handlers, sets the starting choices, then runs the handlers once by hand so that the
// controls match those choices. The model and the job are kept as plain pointers and are not
// owned, so both must outlive the dialog.
DocumentationDialog::DocumentationDialog(Window* parent, ObjectBase* base, DocumentationPrintJob* job)
    : DocumentationDialogLayout(parent), base_(base), job_(job) {
    FillStyleMenu(menuButton4, false);
    FillStyleMenu(menuButton3, true);
    CenterWindow(this);

    // The three buttons share one method, so each link carries its own button. The pointer is
    // captured by value because the loop variable is gone by the time of a click.
    for (RadioButton* mode : {&radioButton101, &radioButton102, &radioButton103})
        mode->ChangeClickHdl(Link([this, mode](void*) -> long { return ModeHdl(mode); }));
    radioButton1.ChangeClickHdl(Link(this, &DocumentationDialog::TargetHdl));
    radioButton5.ChangeClickHdl(Link(this, &DocumentationDialog::TargetHdl));
    for (RadioButton* format : {&radioButton2, &radioButton3, &radioButton4, &radioButton6})
        format->ChangeClickHdl(Link(this, &DocumentationDialog::FormatHdl));
    radioButton11.ChangeClickHdl(Link(this, &DocumentationDialog::RangeToggleHdl));
    radioButton12.ChangeClickHdl(Link(this, &DocumentationDialog::RangeToggleHdl));
    pushButton1.ChangeClickHdl(Link(this, &DocumentationDialog::SelectPrinterHdl));
    pushButton2.ChangeClickHdl(Link(this, &DocumentationDialog::SelectFontHdl));
    pushButton10.ChangeClickHdl(Link(this, &DocumentationDialog::MarginsHdl));
    pushButton3.ChangeClickHdl(Link(this, &DocumentationDialog::BrowseHdl));
    pushButton4.ChangeClickHdl(Link(this, &DocumentationDialog::PrintHdl));
    pushButton5.ChangeClickHdl(Link(this, &DocumentationDialog::PreviewHdl));
    cancelButton2.ChangeClickHdl(Link(this, &DocumentationDialog::CancelHdl));
    menuButton4.ChangeSelectHdl(Link([this](void*) -> long { return LayoutMenuHdl(&menuButton4); }));
    menuButton3.ChangeSelectHdl(Link([this](void*) -> long { return ContentsMenuHdl(&menuButton3); }));

    // The classes: "selected" only with a selection, "in View" only with a view.
    ObjectBaseWindow* window = job_ ? job_->GetGraphWindow() : nullptr;
    int32_t selected = base_ && window ? base_->CountSelectedClasses(window) : 0;
    // When the model counts no selected classes for the window, the selection taken from the
    // window itself decides.
    if (selected == 0) selected = int32_t(SelectedClassesOf(window).size());
    const bool hasView = window && window->GetView();
    radioButton629.Enable(selected > 0);
    radioButton628.Enable(hasView);
    // Exactly one of the three is checked: the selection goes before the view, and all classes are
    // the last resort. With 3 classes selected and a view open, radioButton629 is checked; with
    // neither, radioButton627.
    radioButton627.Check(!(selected > 0) && !hasView);
    radioButton628.Check(!(selected > 0) && hasView);
    radioButton629.Check(selected > 0);

    // One choice for each group of buttons. The hypertext format radioButton4 is checked as well,
    // although the tables mode is the start, so that a later change to hypertext finds a format
    // already chosen.
    radioButton101.Check();
    radioButton1.Check();
    radioButton2.Check();
    radioButton11.Check();
    radioButton4.Check();
    radioButton102.Check(false);
    radioButton103.Check(false);
    radioButton5.Check(false);
    radioButton3.Check(false);
    radioButton6.Check(false);
    radioButton12.Check(false);
    edit584.SetText("1");
    pushButton4.SetDefaultButton();

    // Needs the checks above: it derives the enabled controls from them and sets extension_ for
    // the first time, to "rtf", since radioButton101 and radioButton2 are checked.
    ModeHdl(&radioButton101);
    TargetHdl(nullptr);
    RangeToggleHdl(nullptr);
    ShowFont();
    ShowPrinter();
    ShowFileName();
    FillStyleLists();
}

DocumentationDialog::~DocumentationDialog() = default;

void DocumentationDialog::FillStyleLists() {
    FillDocuLayoutStyleList(layoutNames_, objectListBox1);
    FillDocuSettingStyleList(contentsNames_, objectListBox2);
    const String layout = base_ ? base_->GetDocuLayoutStyleName() : String();
    const String contents = base_ ? base_->GetDocuContentsName() : String();
    // The style names stored in the model are selected again, so the dialog opens with what was
    // used last for this model.
    for (auto [list, name] : {std::pair{&objectListBox1, layout}, std::pair{&objectListBox2, contents}}) {
        if (!name.IsEmpty()) list->SelectEntry(name);
        // Catches both a model without a stored name and a name that selected nothing in the list:
        // the first style is taken. Only an empty list stays without a selection, which
        // TakeOptions allows for.
        if (list->GetSelectEntryCount() == 0 && list->GetEntryCount() > 0) list->SelectEntryPos(0);
    }
}

// Switches between tables, manual and hypertext. Only tables use the style lists and can go to the
// printer; the other two modes force the file target. Going back to tables enables the printer
// choice again but does not check it, so the file target stays.
long DocumentationDialog::ModeHdl(RadioButton* button) {
    for (RadioButton* mode : {&radioButton101, &radioButton102, &radioButton103}) mode->Check(mode == button);
    const bool tables = button == &radioButton101;
    menuButton4.Enable(tables);
    menuButton3.Enable(tables);
    objectListBox1.Enable(tables);
    objectListBox2.Enable(tables);
    UpdateFormatControls();
    if (tables) {
        radioButton1.Enable();
    } else {
        radioButton1.Disable();
        radioButton1.Check(false);
        radioButton5.Check();
        // The manual exists only as RTF, so a text format left over from the tables mode must be
        // replaced. Generate writes the manual only while radioButton2 is checked.
        if (button == &radioButton102) {
            radioButton2.Check();
            radioButton3.Check(false);
        }
        TargetHdl(nullptr);
    }
    TargetHdl(nullptr);
    // Comes after the mode and format buttons are settled, since it reads them. With "out.rtf" in
    // the field, a change to hypertext with radioButton4 checked gives "out.hlp".
    UpdateExtension();
    return 0;
}

// A format can be chosen only for file output, and only among those the mode can write: RTF or
// text for tables, RTF for the manual, help or HTML for hypertext.
void DocumentationDialog::UpdateFormatControls() {
    const bool printer = radioButton1.IsChecked();
    const bool tables = radioButton101.IsChecked();
    const bool manual = radioButton102.IsChecked();
    const bool hypertext = radioButton103.IsChecked();
    radioButton2.Enable(!printer && (tables || manual));
    radioButton3.Enable(!printer && tables);
    radioButton4.Enable(!printer && hypertext);
    radioButton6.Enable(!printer && hypertext);
}

long DocumentationDialog::TargetHdl(void*) {
    const bool printer = radioButton1.IsChecked();
    if (printer) radioButton5.Check(false);
    // These controls describe printed pages, among them the Preview button, so they are of use
    // only with the printer as target. The file name and Browse are enabled in the opposite case.
    for (Window* control : std::initializer_list<Window*>{&fixedText3, &pushButton1, &pushButton5, &fixedText8,
                                                          &pushButton2, &pushButton10, &radioButton11,
                                                          &radioButton12, &edit584})
        control->Enable(printer);
    // Must follow the loop's rule and its own: the page ranges can be typed only when the printer
    // is the target and the range button is checked.
    edit3.Enable(printer && radioButton12.IsChecked());
    edit2.Enable(!printer);
    pushButton3.Enable(!printer);
    UpdateFormatControls();
    CompleteFileName();
    return 0;
}

long DocumentationDialog::FormatHdl(void*) {
    UpdateExtension();
    return 0;
}

// Replaces the extension when the format changes, but only if it is the one the dialog itself had
// set. With extension_ "rtf" and radioButton3 now chosen, "out.rtf" is cut to "out" and completed
// to "out.txt", while "out.doc" keeps its own ending.
void DocumentationDialog::UpdateExtension() {
    const String text = edit2.GetText();
    if (!text.IsEmpty()) {
        DirEntry entry(text);
        // Compared with the old extension_, so this has to happen before extension_ gets its new
        // value below.
        if (NamesAPath(text) && !entry.GetExtension().IsEmpty() && entry.GetExtension() == extension_) {
            entry.CutExtension();
            rewritingFileName_ = true;
            edit2.SetText(entry.GetFull());
            rewritingFileName_ = false;
        }
    }
    if (radioButton101.IsChecked())
        extension_ = radioButton2.IsChecked() ? "rtf" : "txt";
    else if (radioButton102.IsChecked())
        extension_ = "rtf";
    else
        extension_ = radioButton4.IsChecked() ? "hlp" : "htm";
    CompleteFileName();
}

void DocumentationDialog::CompleteFileName() {
    // Runs when the mode, target or format change, after Browse and before
    // the output starts, never while the name is typed.
    const String text = edit2.GetText();
    // An empty field stays empty; otherwise the completion would invent a name that the user never
    // gave.
    if (text.IsEmpty()) return;
    DirEntry entry(text);
    String shown;
    if (NamesAPath(text)) {
        const std::string raw = text.GetStr();
        // "out" gets the extension, "out.doc" does not. A dot typed at the end, as in "out.", asks
        // for a name without extension and is respected, provided there is a base name before it.
        if (entry.GetExtension().IsEmpty() && !(raw.back() == '.' && !entry.GetBase().IsEmpty()))
            entry.ChangeExtension(extension_);
        shown = entry.GetFull();
    }
    // A text that fails NamesAPath leaves shown empty, so the field is cleared here and
    // CheckOutputFile then answers TextNamesNoFile.
    if (shown != text) {
        rewritingFileName_ = true;
        edit2.SetText(shown);
        rewritingFileName_ = false;
    }
}

long DocumentationDialog::CheckOutputFile(String& named) {
    // A name that ends in a separator, "." or ".." names a folder: completing
    // it would put the output beside that folder, outside it.
    named = edit2.GetText();
    const std::string typed = named.GetStr();
    const size_t last = typed.find_last_of("/\\");
    const std::string name = last == std::string::npos ? typed : typed.substr(last + 1);
    // For "docs/" the part after the last separator is empty, and named still holds the text as
    // typed for the message.
    if (name.empty() || name == "." || name == "..") return TextNamesNoFile;
    CompleteFileName();
    fileName_ = edit2.GetText();
    if (fileName_.IsEmpty()) return TextNamesNoFile;
    const DirEntry entry(fileName_);
    // From here on named follows the test being made: first the folder, then the whole file path,
    // so that the message shows the path that is at fault.
    named = entry.GetPath().GetFull();
    // The folder is tested before anything is tried inside it, so a missing folder is reported as
    // missing and not as one that cannot be written.
    if (!entry.GetPath().IsDir()) return TextNoSuchFolder;
    if (!CanCreateBeside(fileName_)) return TextFolderNotWritable;
    named = fileName_;
    if (entry.IsDir()) return TextIsAFolder;
    return 0;
}

long DocumentationDialog::RangeToggleHdl(void*) {
    edit3.Enable(radioButton12.IsChecked());
    return 0;
}

void DocumentationDialog::ShowFont() {
    PrintDevice* printer = job_ ? job_->GetPrinter() : nullptr;
    if (!printer) return;
    fixedText8.SetText(FontInUseText(*printer));
}

void DocumentationDialog::ShowPrinter() {
    if (PrintDevice* printer = job_ ? job_->GetPrinter() : nullptr) fixedText3.SetText(printer->GetName());
}

void DocumentationDialog::ShowFileName() {
    rewritingFileName_ = true;
    edit2.SetText(fileName_);
    rewritingFileName_ = false;
}

long DocumentationDialog::SelectPrinterHdl(void*) {
    PrintDevice* printer = job_ ? job_->GetPrinter() : nullptr;
    if (!printer) return 0;
    // Has to be read before SetupPrinter, because the height in the font counts in units of the
    // printer and means another size once the printer has changed.
    const long points = FontPointsInUse(*printer);
    job_->SetupPrinter(this);
    // The font keeps its size in points on the printer chosen.
    Font font = printer->GetFont();
    // The points are converted with the printer as it is now set up. A font of 10 points stays at
    // 10 points, though its height in logical units may differ.
    font.ChangeSize(Size(0, PointsToLogic(Size(0, points), *printer).Height()));
    printer->ChangeFont(font);
    ShowPrinter();
    ShowFont();
    return 0;
}

long DocumentationDialog::SelectFontHdl(void*) {
    if (job_ && job_->ChooseFont(this)) ShowFont();
    return 0;
}

long DocumentationDialog::MarginsHdl(void*) {
    PageMarginsDialog dialog(this, GetZubApp() ? GetZubApp()->GetConfig() : nullptr, true);
    RunModal(&dialog);
    return 0;
}

long DocumentationDialog::BrowseHdl(void*) {
    // Done first so that the file dialog opens on the full path with the current extension.
    CompleteFileName();
    String chosen;
    bool ok = false;
    // The level is declared in the condition, so it lasts through both branches and covers the
    // scripted answer as well as the real dialog.
    if (ModalLevel level(this); ScriptedResponder::IsActive()) {
        AskedDialog asked;
        asked.kind = DialogKind::File;
        asked.helpId = 81;
        if (auto answer = ScriptedResponder::Take(asked); answer && answer->code == 1) {
            chosen = answer->fileName;
            ok = true;
        }
    } else {
        FileDialog dialog(this, WinBits(0x2004));
        dialog.AddFilter(String(), String("*.") + extension_);
        dialog.SetDefaultExt(extension_);
        dialog.ChangeHelpId(81);
        dialog.SetPath(edit2.GetText());
        if (dialog.Execute() == 1) {
            chosen = dialog.GetPath();
            ok = true;
        }
    }
    if (ok) {
        // Only a confirmed choice replaces the name. An extension added by the completion reaches
        // the field at once, but fileName_ only when CheckOptions reads the field back.
        fileName_ = chosen;
        ShowFileName();
        CompleteFileName();
    }
    return 0;
}

// Shows a message for the first option that fails and returns false, which leaves the dialog open
// for a correction. It also brings fileName_ up to date, so it must run before the output starts.
bool DocumentationDialog::CheckOptions() {
    if (radioButton5.IsChecked()) {
        if (edit2.GetText().IsEmpty()) {
            ShowGenerateBox(this, 1525, 3168, true);
            return false;
        }
        String named;
        if (const long reason = CheckOutputFile(named)) {
            ErrorMessageBox box(this, MessageStyleOk, FormatPrintText(LoadResString(reason), named));
            box.ChangeHelpId(3168);
            ShowMessageBox(&box);
            return false;
        }
    } else {
        CompleteFileName();
        fileName_ = edit2.GetText();
    }
    if (radioButton12.IsChecked()) {
        const String text = edit3.GetText();
        if (text.IsEmpty()) {
            ShowGenerateBox(this, 11002, 3222, true);
            return false;
        }
        // Only the verdict is wanted here, so no place for the ranges is given; TakeOptions later
        // hands the same text to the job.
        if (!ParsePageRanges(text, nullptr)) {
            ShowGenerateBox(this, 11003, 3223, true);
            return false;
        }
    }
    long first = 0;
    if (!ReadFirstPageNumber(edit584.GetText(), first)) {
        ShowGenerateBox(this, 11004, 3224, true);
        return false;
    }
    return true;
}

// Copies the choices into the job. It expects CheckOptions to have passed, since it does not test
// the page number again, and a job that is not null, which Finish has made sure of.
void DocumentationDialog::TakeOptions() {
    // Ranges left in the job from before would otherwise stay when all pages are chosen now.
    job_->ClearPageRanges();
    const bool ranges = radioButton12.IsChecked();
    job_->SetRangeSelected(ranges);
    if (ranges) job_->SetPageRanges(edit3.GetText());
    long first = 1;
    ReadFirstPageNumber(edit584.GetText(), first);
    job_->SetFirstPageNumber(int32_t(first));
    // The job gets 0 for all classes, 1 for those in the view and 2 for the selected ones.
    job_->SetClassChoice(radioButton629.IsChecked() ? 2 : radioButton627.IsChecked() ? 0 : 1);
    // The styles belong to the tables alone. In the other modes the names stored in the model stay
    // as they were.
    if (!radioButton101.IsChecked()) return;
    const String contents = objectListBox2.GetSelectEntryCount() ? objectListBox2.GetSelectEntry() : String();
    const String layout = objectListBox1.GetSelectEntryCount() ? objectListBox1.GetSelectEntry() : String();
    job_->GetSettings().Read(contents);
    job_->SetLayoutStyleName(layout);
    if (base_) {
        base_->SetDocuLayoutStyleName(layout);
        base_->SetDocuContentsName(contents);
    }
}

// Common end of Print and Preview. Every early return leaves the dialog open and the job's options
// untouched; EndDialog(1) is the result that makes GenerateDocumentation produce the output.
void DocumentationDialog::Finish(bool preview) {
    PrintDevice* printer = job_ ? job_->GetPrinter() : nullptr;
    if (!printer || printer->GetName().IsEmpty()) {
        ShowGenerateBox(this, 1667, 3170, false);
        return;
    }
    if (!CheckOptions()) return;
    TakeOptions();
    preview_ = preview;
    EndDialog(1);
}

long DocumentationDialog::PrintHdl(void*) {
    Finish(false);
    return 0;
}

long DocumentationDialog::PreviewHdl(void*) {
    Finish(true);
    return 0;
}

long DocumentationDialog::CancelHdl(void*) {
    EndDialog(0);
    return 0;
}

long DocumentationDialog::LayoutMenuHdl(MenuButton* button) {
    RunDocuLayoutMenu(this, button->GetCurItemId(), objectListBox1, layoutNames_);
    return 0;
}

long DocumentationDialog::ContentsMenuHdl(MenuButton* button) {
    RunDocuContentsMenu(this, button->GetCurItemId(), objectListBox2, contentsNames_);
    return 0;
}

// Runs after the dialog has closed. Tables are built and measured first, and can be previewed when
// the printer is the target; manual and hypertext go straight to their writers.
void DocumentationDialog::Generate() {
    const bool tables = radioButton101.IsChecked();
    if (tables) {
        if (!job_->EnsureTablesBuilt()) return;   // cancelled: no output
        job_->CalcFontMetric();
        if (preview_ && radioButton1.IsChecked()) {
            PreviewDialog preview(job_);
            // A result of 1 from the preview goes on to print. With another result nothing is
            // printed.
            if (RunModal(&preview) != 1) return;
        }
    }
    // The two returns above come before this call, and no return lies between it and ReleaseClock.
    // An early return added further down would leave the clock frozen.
    FreezeClock();
    if (tables) {
        if (radioButton1.IsChecked())
            job_->Print();
        else if (radioButton2.IsChecked())
            job_->WriteRtfFile(fileName_);
        else if (radioButton3.IsChecked())
            job_->WriteTextFile(fileName_);
        else
            ZUB_CHECK(false, "PRINTHD1", __LINE__);
    } else if (radioButton102.IsChecked()) {
        if (radioButton2.IsChecked()) job_->WriteManual(fileName_);
    } else {
        if (radioButton4.IsChecked())
            job_->WriteWinHelp(fileName_);
        else if (radioButton6.IsChecked())
            job_->WriteHtml(fileName_, true);
        else
            ZUB_CHECK(false, "PRINTHD1", __LINE__);
    }
    ReleaseClock();
}

void GenerateDocumentation(ObjectBase& base, ObjectBaseWindow* window) {
    ZubAppServices* app = GetZubApp();
    PrintDevice* printer = app ? static_cast<PrintDevice*>(app->GetPrinter()) : nullptr;
    if (!printer) {
        // The job and its tables need a printer: without one the command says so.
        ShowGenerateBox(window ? window->GetWindow() : nullptr, 1667, 3170, false);
        return;
    }
    // Declared before the dialog, which keeps a pointer to it, so the dialog is destroyed first.
    DocumentationPrintJob job(window, printer, &base);
    job.Prepare();
    job.SetTitle(LoadResString(1526));
    DocumentationDialog dialog(window ? window->GetWindow() : nullptr, &base, &job);
    // After Cancel neither the font nor the styles reach the model, and no output is made.
    if (RunModal(&dialog) != 1) return;
    base.SetPrintFont(ObjectBaseRoot::PrintFontTable, printer->GetFont());
    // The size in points is stored beside the font, because the height in the font depends on the
    // printer it was chosen for.
    base.SetPrintFontPoints(ObjectBaseRoot::PrintFontTable, uint16_t(FontPointsInUse(*printer)));
    dialog.Generate();
}
