// Application settings, diagram fonts and the start of external programs.
#include "model/object_base_root.h"
#include "platform/gui/system.h"
#include "platform/tools/config.h"
#include "platform/win/winexec.h"
#include "services/message_box.h"
#include "services/shell_services.h"
#include "services/text_loader.h"
#include "shell/main_window.h"
#include "shell/zub_app.h"

// Creates the font at its first use, from the settings or from defaults, and afterwards returns
// the same object, which the member keeps owning. The first call switches the settings to the
// group "DefFonts", so a caller in the middle of another group must select it again.
Font* ZubApp::MakeDiagramFont(std::unique_ptr<Font>& font, const char* prefix, long width) {
    if (!font) {
        font = std::make_unique<Font>();
        Config& config = GetUserSettings();
        config.SetGroup("DefFonts");
        // ReadFont leaves the font untouched when no name is stored, so the defaults start from a
        // fresh font.
        if (!ReadFont(config, prefix, *font)) {
            font->ChangeFamily(FAMILY_SYSTEM);
            font->ChangeSize(Size(width, 8));
            // GetColor returns null while there are no colours, so CreateDrawingTools must have
            // run before a font is first needed without stored settings.
            font->ChangeFillColor(*GetColor(5));
        }
    }
    return font.get();
}

// The getters return copies: changing the result does not change the diagram font, only the
// setters do.
Font ZubApp::GetClassFont() { return *MakeDiagramFont(classFont_, "ZubClass", 6); }
Font ZubApp::GetKELClassFont() { return *MakeDiagramFont(kelClassFont_, "KELClass", 6); }
Font ZubApp::GetKELRelationFont() { return *MakeDiagramFont(kelRelationFont_, "KELRelation", 4); }
// The setters also go through MakeDiagramFont, so there is an object to assign to. From then on
// WriteSettings stores the font.
void ZubApp::SetClassFont(const Font& font) { *MakeDiagramFont(classFont_, "ZubClass", 6) = font; }
void ZubApp::SetKELClassFont(const Font& font) { *MakeDiagramFont(kelClassFont_, "KELClass", 6) = font; }
void ZubApp::SetKELRelationFont(const Font& font) { *MakeDiagramFont(kelRelationFont_, "KELRelation", 4) = font; }

// Restores the editor choice, balloon help, the main window's place and the desktop option. Each
// SetGroup applies to the reads after it, so keys must stay below their group's line.
void ZubApp::ReadDesktopKeys() {
    Config& config = GetUserSettings();
    ShellServices& services = GetShellServices();
    config.SetGroup("Editor");
    // Kept in the member as well, since WriteSettings writes it back when no service can tell the
    // current choice.
    externalEditor_ = config.ReadKey("ExternalEditorName", "");
    if (services.setExternalEditor) services.setExternalEditor(externalEditor_);
    config.SetGroup("Desktop");
    EnableBalloonHelp(config.ReadKey("QuickHelp", "1").ToLong() != 0);
    const long left = config.ReadKey("MWLeft").ToLong();
    const long top = config.ReadKey("MWTop").ToLong();
    const long width = config.ReadKey("MWWidth").ToLong();
    const long height = config.ReadKey("MWHeight").ToLong();
    const bool maximized = config.ReadKey("MWMaximized").ToLong() != 0;
    // WriteSettings uses this same spelling of the key; changing it in one place alone would lose
    // the stored state.
    const bool minimized = config.ReadKey("MWMNinimized").ToLong() != 0;
    if (mainWindow_) {
        if (width > 0 && height > 0) {
            mainWindow_->SetPosSizePixel(Point(left, top), Size(width, height));
        } else {
            // The first start: a place to restore to (and the whole window
            // where no window manager maximises it).
            const Size screen = System::GetScreenSizePixel();
            // An eighth of the screen is left free on each side: 1600 x 1200 gives position 200,
            // 150 and size 1200 x 900.
            mainWindow_->SetPosSizePixel(Point(screen.Width() / 8, screen.Height() / 8),
                                         Size(screen.Width() * 3 / 4, screen.Height() * 3 / 4));
        }
        // Comes after the placing, so the window has a normal size to restore to. Width and height
        // both 0 mean nothing was stored.
        if (maximized || (width == 0 && height == 0)) mainWindow_->Maximize();
        if (minimized) mainWindow_->Minimize();
        // Shown last, so the window appears at its final place and in its final state.
        mainWindow_->Show();
    }
    config.SetGroup("Options");
    SetWriteDesktop(config.ReadKey("WriteDesktop", "1").ToLong() != 0);
}

// The counterpart of ReadDesktopKeys, with the diagram fonts added. The tool-bar and status-bar
// options are not written here, since SwitchToolBar and SwitchStatusBar store them at once.
void ZubApp::WriteSettings() {
    Config& config = GetUserSettings();
    ShellServices& services = GetShellServices();
    config.SetGroup("Editor");
    if (services.isExternalEditor) {
        // An empty name is stored when the internal editor is chosen.
        const bool external = services.isExternalEditor();
        config.WriteKey("ExternalEditorName",
                        external && services.externalEditorName ? services.externalEditorName() : String());
    } else {
        // Nobody could change the choice in this run.
        config.WriteKey("ExternalEditorName", externalEditor_);
    }
    config.SetGroup("Desktop");
    config.WriteKey("QuickHelp", IsBalloonHelpEnabled() ? "1" : "0");
    if (mainWindow_) {
        bool minimized = false, maximized = false;
        // The window is restored before it is measured, because the position and size wanted are
        // those of its normal state. Minimised is tested first: a window that was maximised before
        // can come back maximised, and then both flags are stored. The window remains restored
        // afterwards.
        if (mainWindow_->IsMinimized()) {
            mainWindow_->Restore();
            minimized = true;
        }
        if (mainWindow_->IsMaximized()) {
            mainWindow_->Restore();
            maximized = true;
        }
        const Point pos = mainWindow_->GetPosPixel();
        const Size size = mainWindow_->GetSizePixel();
        config.WriteKey("MWLeft", String(pos.X()));
        config.WriteKey("MWTop", String(pos.Y()));
        config.WriteKey("MWWidth", String(size.Width()));
        config.WriteKey("MWHeight", String(size.Height()));
        config.WriteKey("MWMaximized", maximized ? "1" : "0");
        config.WriteKey("MWMNinimized", minimized ? "1" : "0");
    }
    config.SetGroup("DefFonts");
    // A font that was neither read nor set in this run has no object, and its stored keys remain
    // as they are.
    if (classFont_) WriteFont(config, "ZubClass", *classFont_);
    if (kelClassFont_) WriteFont(config, "KELClass", *kelClassFont_);
    if (kelRelationFont_) WriteFont(config, "KELRelation", *kelRelationFont_);
    config.SetGroup("Options");
    config.WriteKey("WriteDesktop", GetWriteDesktop() ? "1" : "0");
}

bool ZubApp::StartProgram(const String& commandLine) {
    // WinExec reports success by a value above 31; smaller values are error codes.
    return WinExec(commandLine.GetStr(), SW_SHOWNORMAL) > 31;
}

namespace {
// The editor's command line as a program and its arguments, the file one more
// argument: no shell ever sees the path.
bool StartEditorWith(const String& commandLine, const String* path) {
    std::vector<String> argv = SplitCommandLine(commandLine);
    // An empty command line names no program, and the caller reports it as a failed start.
    if (argv.empty()) return false;
    // Added after the splitting, so a path with blanks stays one argument: "vi -n" with "/tmp/a b"
    // gives three arguments.
    if (path) argv.push_back(*path);
    return WinExecArgs(argv, SW_SHOWNORMAL) > 31;
}

// Starts the external editor (with the file, when there is one); a start
// that failed is reported as the "Editor..." button reports it.
bool StartExternalEditor(Window* parent, const String* path) {
    ShellServices& services = GetShellServices();
    // Without a callback for the name the command line is empty, so the start fails and the
    // message below appears.
    if (StartEditorWith(services.externalEditorName ? services.externalEditorName() : String(), path)) return true;
    ErrorMessageBox box(parent, MessageStyleOk, LoadResString(12300));
    box.ChangeHelpId(3235);
    ShowMessageBox(&box);
    return false;
}
}  // namespace

void ZubApp::OpenEditor() {
    ShellServices& services = GetShellServices();
    if (services.isExternalEditor && services.isExternalEditor()) {
        StartExternalEditor(mainWindow_.get(), nullptr);
        return;
    }
    if (services.openInternalEditor) services.openInternalEditor(mainWindow_.get(), String(), String(), String());
}

// An external editor gets only the path; the description and the text go to the internal one
// alone. Returns false without a message when there is no editor at all.
bool ZubApp::OpenInEditor(const String& path, const String& description, const String& text) {
    ShellServices& services = GetShellServices();
    // StartExternalEditor shows its own message on failure, so none is added here.
    if (services.isExternalEditor && services.isExternalEditor()) return StartExternalEditor(mainWindow_.get(), &path);
    if (!services.openInternalEditor) return false;
    if (!services.openInternalEditor(mainWindow_.get(), path, description, text)) {
        ErrorMessageBox box(mainWindow_.get(), 16, "Error opening the editor!");
        box.ChangeHelpId(3142);
        ShowMessageBox(&box);
        return false;
    }
    return true;
}

void ZubApp::ShowEditorOptions(Window* parent) {
    if (GetShellServices().runEditorOptions) GetShellServices().runEditorOptions(parent);
}

// The flag changes even without a main window, and the new state is stored at once. The settings
// are left at the group "Options".
void ZubApp::SwitchToolBar() {
    toolBarShown_ = !toolBarShown_;
    if (mainWindow_) {
        if (!toolBarShown_) {
            mainWindow_->GetToolBox()->Hide();
        } else {
            // The box is rebuilt and arranged while still hidden, so it appears complete.
            mainWindow_->RebuildToolBox();
            mainWindow_->ArrangeToolBox();
            mainWindow_->GetToolBox()->Show();
        }
        // Lays the main window out again, since the space of the tool box was taken or given back.
        mainWindow_->Resize();
    }
    WriteToolBarOption(GetUserSettings(), toolBarShown_);
}

void ZubApp::SwitchStatusBar() {
    statusBarShown_ = !statusBarShown_;
    if (mainWindow_) mainWindow_->GetStatusBar()->Show(statusBarShown_);
    WriteStatusBarOption(GetUserSettings(), statusBarShown_);
    // Follows the showing or hiding, so the layout uses the bar's new state.
    if (mainWindow_) mainWindow_->Resize();
}
