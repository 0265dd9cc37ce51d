/*
 * Implements the installer's windows and the two user interface classes through which the
 * installer and uninstaller logic reaches the screen. DeployerWindowUi builds each modal dialog on
 * the stack, runs it and reduces its result to the number the logic expects, while the progress
 * dialog lives on between OpenProgress and CloseProgress. The Setup Information window only moves
 * field values to and from SetupInfoDialog, which decides whether the window may close.
 * SetDeployer must come before the licence or Setup Information dialog is run, because both
 * dereference the deployer.
 */
#include "installer/gui/setup_windows.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "installer/setup_texts.h"
#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "platform/tools/graphics.h"
#include "platform/tools/resmgr.h"
#include "platform/win/display.h"
#include "platform/win/winexec.h"
#include "services/message_box.h"

namespace fs = std::filesystem;

// Translates the MB_ style bits to the program's own message box and its result back to an ID
// value. Button styles other than OK/Cancel and Yes/No get a single OK, and a result that is none
// of OK, Yes or No comes back as IDCANCEL.
int ShowStyledMessage(Window* owner, const String& text, const String& caption, unsigned style) {
    int kind = MessageBoxPlain;
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: kind = MessageBoxError; break;
    case MB_ICONQUESTION: kind = MessageBoxQuery; break;
    case MB_ICONWARNING: kind = MessageBoxWarning; break;
    case MB_ICONINFORMATION: kind = MessageBoxInfo; break;
    default: break;
    }
    uint16_t buttons = MessageStyleOk;
    if ((style & MB_BUTTONMASK) == MB_OKCANCEL)
        buttons = MessageStyleOkCancel;
    else if ((style & MB_BUTTONMASK) == MB_YESNO)
        buttons = MessageStyleYesNo;
    // For example, MB_ICONINFORMATION with MB_YESNO is shown as a query box with Yes and No.
    if (kind == MessageBoxInfo && buttons != MessageStyleOk)
        kind = MessageBoxQuery;   // an information box has OK only; a question keeps its buttons
    MessageDialog box(owner, kind, buttons, caption, text);
    switch (ShowMessageBox(&box)) {
    case MessageResultOk: return IDOK;
    case MessageResultYes: return IDYES;
    case MessageResultNo: return IDNO;
    default: return IDCANCEL;
    }
}

// -- BackdropWindow -------------------------------------------------------------------

BackdropWindow::BackdropWindow() : WorkWindow(nullptr, WB_CLOSEABLE | WB_MINABLE | WB_MAXABLE | WB_SYSMENU) {
    SetText(SETUP_CAPTION);
    ChangeBackgroundBrush(Brush(Color(COL_WINDOW)));
}

void BackdropWindow::PaintBackdrop(OutputDevice& device, const Size& size, bool colour) {
    const long w = size.Width(), h = size.Height();
    if (w <= 0 || h <= 0)
        return;
    device.Push();
    if (colour) {
        device.ChangePen(Pen(PEN_NULL));
        // One band per pixel row, from blue 255 at the top towards black: with h = 480, row 240
        // gets 240 * 255 / 480 = 127. The early return above keeps h from being zero in this
        // division.
        for (long y = 0; y < h; ++y) {
            device.ChangeFillInBrush(Brush(Color(0, 0, static_cast<uint8_t>((h - y) * 255 / h))));
            device.DrawRect(Rectangle(0, y, w - 1, y + 1));
        }
    }
    Font font("Times New Roman", Size(0, 52));
    font.ChangeWeight(3);
    font.ChangeItalic(true);
    font.ChangeTransparent(true);
    font.ChangeColor(Color(COL_BLACK));
    device.ChangeFont(font);
    device.DrawText(Point(13, 6), SETUP_CAPTION);
    // The white title goes over the black one, 3 pixels up and left, so the black remains visible
    // as its shadow; the order of the two draws matters.
    if (colour) {
        font.ChangeColor(Color(COL_WHITE));
        device.ChangeFont(font);
        device.DrawText(Point(10, 3), SETUP_CAPTION);
    }
    device.Pop();
}

// A display of two colours keeps the plain background and shows the black title only.
void BackdropWindow::Paint(const Rectangle&) {
    PaintBackdrop(*this, GetOutputSizePixel(), GetDisplayBitsPerPixel() > 1);
}

// Only hides the window and ends the application's loop. The object belongs to the caller's stack
// and must not be deleted here.
bool BackdropWindow::Close() {
    Hide();
    if (GetpApp())
        GetpApp()->Quit();
    return true;
}

// -- LicenseDialog --------------------------------------------------------------------

LicenseDialog::LicenseDialog(Window* parent, Deployer& deployer)
    : ModalDialog(parent, ResId(RID_LICENSE, RSC_MODALDIALOG)),
      viewButton(this, ResId(504)),
      yesButton(this, ResId(1)),
      noButton(this, ResId(2)) {
    // The handler ends no dialog, so the licence question stays open after viewing. It keeps a
    // reference to the deployer, which must outlive this dialog.
    viewButton.ChangeClickHdl(Link([&deployer](void*) -> long {
        deployer.ViewLicense();
        return 0;
    }));
}

// -- SetupInfoWindow ------------------------------------------------------------------

SetupInfoWindow::SetupInfoWindow(Window* parent, SetupInfoDialog& logic)
    : ModalDialog(parent, ResId(RID_SETUPINFO, RSC_MODALDIALOG)),
      directory(this, ResId(500)),
      group(this, ResId(501)),
      browse(this, ResId(1001)),
      startWithWindows(this, ResId(502)),
      minimized(this, ResId(503)),
      install(this, ResId(1)),
      exit(this, ResId(2)),
      logic_(logic) {
    directory.SetMaxTextLen(516);
    group.SetMaxTextLen(260);
    // The group list and the fields are read here once, so the logic object must have been opened
    // before this window is constructed.
    for (const String& g : logic_.GetGroupList())
        group.InsertEntry(g);
    ShowFields();
    // The typed values go to the logic first because Install checks them there. When it refuses,
    // the dialog stays open with the user's input untouched.
    install.ChangeClickHdl(Link([this](void*) -> long {
        TakeFields();
        if (logic_.Install())
            EndDialog(1);
        return 0;
    }));
    exit.ChangeClickHdl(Link([this](void*) -> long {
        if (logic_.Exit())
            EndDialog(0);
        return 0;
    }));
    browse.ChangeClickHdl(Link([this](void*) -> long {
        // Saves what the user has typed before browsing; without this, ShowFields would overwrite
        // unsaved edits with the older values held by the logic.
        TakeFields();
        logic_.Browse();
        ShowFields();
        ToTop();
        return 0;
    }));
}

void SetupInfoWindow::TakeFields() {
    logic_.directory = directory.GetText();
    logic_.group = group.GetText();
    logic_.startWithWindows = startWithWindows.IsChecked();
    logic_.minimized = minimized.IsChecked();
}

void SetupInfoWindow::ShowFields() {
    directory.SetText(logic_.directory);
    group.SetText(logic_.group);
    startWithWindows.Check(logic_.startWithWindows);
    minimized.Check(logic_.minimized);
}

// Closing the window asks the same question as the Exit button and gives the same result 0; a
// refusal leaves the dialog open.
bool SetupInfoWindow::Close() {
    if (!logic_.Exit())
        return false;
    EndDialog(0);
    return true;
}

// -- progress -------------------------------------------------------------------------

void PercentBar::SetPercent(int percent) {
    // Repaints only when the number changes, so frequent calls during a copy cost little. Update
    // then paints at once instead of leaving it to a later paint event.
    if (percent == percent_)
        return;
    percent_ = percent;
    Invalidate();
    Update();
}

void PercentBar::Paint(const Rectangle&) {
    const Size size = GetOutputSizePixel();
    const long w = size.Width(), h = size.Height();
    char text[16];
    std::snprintf(text, sizeof text, "%3d%%", percent_);
    // With w = 200 and 37 percent, fill is 74: the blue part covers columns 0 to 73 and the white
    // part 74 to 199.
    const long fill = w * percent_ / 100;
    Push();
    ChangePen(Pen(PEN_NULL));
    Font font = GetFont();
    font.ChangeTransparent(true);
    const Size textSize = GetTextSize(text);
    const Point at((w - textSize.Width()) / 2, (h - textSize.Height()) / 2);
    struct Part {
        Rectangle rect;
        Color back;
        Color fore;
    };
    const Part parts[] = {{Rectangle(0, 0, fill - 1, h - 1), Color(COL_BLUE), Color(COL_WHITE)},
                          {Rectangle(fill, 0, w - 1, h - 1), Color(COL_WHITE), Color(COL_BLUE)}};
    // The same text is drawn at the same place in both passes, each clipped to its own part, so a
    // digit crossing the boundary changes colour in the middle. At 0 or 100 percent one part has
    // no width and is skipped.
    for (const Part& p : parts) {
        if (p.rect.GetWidth() <= 0)
            continue;
        ChangeClipRegion(Region(p.rect));
        ChangeFillInBrush(Brush(p.back));
        DrawRect(p.rect);
        font.ChangeColor(p.fore);
        ChangeFont(font);
        DrawText(at, text);
    }
    // Clipping must be lifted before the frame is drawn, or the frame would appear only within the
    // last part painted.
    ChangeClipRegion();
    ChangePen(Pen(Color(COL_BLACK)));
    ChangeFillInBrush(Brush(BRUSH_NULL));
    DrawRect(Rectangle(0, 0, w - 1, h - 1));
    Pop();
}

InstallProgressDialog::InstallProgressDialog(Window* parent)
    : ModelessDialog(parent, ResId(RID_PROGRESS, RSC_MODELESSDIALOG)), label(this, ResId(506)), bar(this, ResId(505)) {}

// -- BrowseDialog ---------------------------------------------------------------------

BrowseDialog::BrowseDialog(Window* parent, const String& start)
    : ModalDialog(parent, ResId(RID_BROWSE, RSC_MODALDIALOG)),
      prompt(this, ResId(1089)),
      path(this, ResId(1088)),
      directories(this, ResId(1121)),
      drives(this, ResId(1137)),
      ok(this, ResId(1)),
      cancel(this, ResId(2)),
      help(this, ResId(1038)) {
    drives.InsertEntry("/");
    drives.SelectEntryPos(0);
    help.Disable();
    // Start at the nearest directory that exists.
    fs::path dir(start.IsEmpty() ? "/" : start.Std());
    std::error_code ec;
    // Climbs one level at a time. The comparison with the parent stops it at the root, whose
    // parent is itself; a relative path can run out and become empty, which then falls back to
    // "/".
    while (!dir.empty() && !fs::is_directory(dir, ec) && dir != dir.parent_path())
        dir = dir.parent_path();
    EnterDirectory(String(dir.empty() ? "/" : dir.string()));
    directories.ChangeDoubleClickHdl(Link([this](void*) -> long {
        String entry = directories.GetSelectEntry();
        fs::path current(path.GetText().Std());
        EnterDirectory(String(entry == ".." ? current.parent_path().string() : (current / entry.Std()).string()));
        return 0;
    }));
    ok.ChangeClickHdl(Link([this](void*) -> long {
        chosen_ = path.GetText();
        // The path field holds no trailing slash except at the root, so "/opt/app" becomes
        // "/opt/app/" while "/" is left alone.
        if (!chosen_.IsEmpty() && chosen_.GetChar(chosen_.Len() - 1) != '/')
            chosen_ += "/";
        EndDialog(1);
        return 0;
    }));
}

// Shows a directory and lists its subdirectories in sorted order, with ".." first except at the
// root. A directory that cannot be opened gives an empty list instead of an exception.
void BrowseDialog::EnterDirectory(const String& dirPath) {
    fs::path dir = fs::path(dirPath.Std()).lexically_normal();
    std::string text = dir.string();
    // The double-click handler takes parent_path of this text, and for "/a/b/" that would give
    // "/a/b" again instead of "/a".
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    path.SetText(String(text));
    directories.Clear();
    if (dir != dir.root_path())
        directories.InsertEntry("..");
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_directory(ec))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        directories.InsertEntry(String(n));
}

// -- DeployerWindowUi -----------------------------------------------------------------

int DeployerWindowUi::ShowMessage(const String& text, unsigned style) {
    return ShowStyledMessage(backdrop_, text, SETUP_CAPTION, style);
}

int DeployerWindowUi::RunLicenseDialog() {
    LicenseDialog dialog(backdrop_, *deployer_);
    // Any result but 1 counts as No, so dismissing the dialog never accepts the licence.
    return dialog.Execute() == 1 ? 1 : 2;
}

int DeployerWindowUi::RunSetupInfoDialog() {
    SetupInfoDialog& logic = deployer_->GetSetupInfoDialog();
    // Resets the logic before the window copies its fields, so this must stay ahead of the
    // constructor below.
    logic.Open();
    SetupInfoWindow dialog(backdrop_, logic);
    return dialog.Execute() == 1 ? 1 : 0;
}

void DeployerWindowUi::OpenProgress() {
    progress_ = std::make_unique<InstallProgressDialog>(backdrop_);
    progress_->Show();
}

void DeployerWindowUi::SetProgressPercent(int percent) {
    // A percentage that arrives while no progress dialog is open is ignored.
    if (progress_)
        progress_->bar.SetPercent(percent);
}

void DeployerWindowUi::CloseProgress() { progress_.reset(); }

void DeployerWindowUi::PumpMessages() {
    if (GetpApp())
        GetpApp()->Reschedule();
}

void DeployerWindowUi::SetWaitCursor(bool on) {
    if (GetpApp())
        GetpApp()->Wait(on);
}

// Follows the WinExec convention, in which values up to 31 are errors.
bool DeployerWindowUi::StartProgram(const String& path) { return WinExecArgs({path}) > 31; }

// The help file goes to the desktop's viewer for its kind (which has no keyword jump).
void DeployerWindowUi::ShowHelp(const String& helpFile, const String&) { WinExecArgs({"xdg-open", helpFile}); }

String DeployerWindowUi::BrowseForDirectory(const String& start) {
    BrowseDialog dialog(backdrop_, start);
    dialog.SetText("Browse");
    // An empty string tells the caller that nothing was chosen; a confirmed directory ends in a
    // slash.
    if (dialog.Execute() != 1)
        return String();
    return dialog.GetDirectory();
}

// -- UninstallerWindowUi --------------------------------------------------------------

int UninstallerWindowUi::ShowMessage(const String& text, const String& caption, unsigned style) {
    return ShowStyledMessage(nullptr, text, caption, style);
}

void UninstallerWindowUi::Sleep(int milliseconds) { Timer::Delay(static_cast<uint32_t>(milliseconds)); }
