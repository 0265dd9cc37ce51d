/*
 * Carries the application from start-up through the message loop to shutdown. Main calls StartUp,
 * then RunLoop unless a quit was requested meanwhile, then ShutDown. StartUp creates the main
 * window, accelerator and menus in a fixed order and hands raw pointers to them to the toolkit and
 * the shared services; ShutDown withdraws those pointers before it destroys the objects. Both show
 * the splash and use splashShownAt_ to keep it up for a minimum time. CleanUpInstallList, called
 * early in StartUp, removes files that an installer listed.
 */
#include "shell/zub_app.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "codegen/template_variables.h"
#include "cpptext/cpp_scanner.h"
#include "foundation/file_utils.h"
#include "gui/gui_services.h"
#include "gui/modeless_dialog.h"
#include "model/relationship.h"
#include "objectbase/users.h"
#include "platform/gui/accel.h"
#include "platform/gui/menu.h"
#include "platform/gui/printer.h"
#include "platform/gui/system.h"
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "services/shell_services.h"
#include "services/text_loader.h"
#include "shell/main_window.h"
#include "shell/menu_tables.h"
#include "shell/subsystems.h"
#include "shell/tips_window.h"

namespace {

// Names the application constructed last and does not own it. The destructor clears it only while
// it still points at the dying object, so a newer application stays registered.
ZubApp* gShellApp = nullptr;

constexpr const char* kTitle = "ZUB/C++ v2.1";

}  // namespace

ZubApp* GetShellApp() { return gShellApp; }

// The splash picture: the program's name on its colours, drawn by the window.
class SplashWindow : public WorkWindow {
public:
    SplashWindow() : WorkWindow(nullptr, 0) {
        ChangeBackgroundBrush(Brush(Color(0, 0, 128)));
    }
    void Paint(const Rectangle&) override {
        const Size size = GetOutputSizePixel();
        ChangePen(Pen(Color(COL_YELLOW)));
        ChangeFillInBrush(Brush(BRUSH_NULL));
        // An output area of 420 by 240 gives a frame of 408 by 228 starting at 6, 6, which leaves
        // 6 on every side.
        DrawRect(Rectangle(Point(6, 6), Size(size.Width() - 12, size.Height() - 12)));
        Font big("Arial", Size(0, 28));
        big.ChangeWeight(WEIGHT_BOLD);
        big.ChangeColor(Color(COL_WHITE));
        ChangeFont(big);
        // Measured after ChangeFont, because the width used for centring has to be that of the
        // font that draws the text.
        const Size t = GetTextSize(kTitle);
        DrawText(Point((size.Width() - t.Width()) / 2, size.Height() / 2 - t.Height()), kTitle);
        Font small("Arial", Size(0, 10));
        small.ChangeColor(Color(COL_LIGHTGRAY));
        ChangeFont(small);
        const char* line = "Object-oriented modelling and C++ code generation";
        const Size s = GetTextSize(line);
        DrawText(Point((size.Width() - s.Width()) / 2, size.Height() / 2 + 8), line);
    }
};

ZubApp::ZubApp(const String& userSettings, const String& systemSettings, const String& usersFile)
    : ZubAppServices(userSettings, systemSettings, usersFile) {
    gShellApp = this;
    timer_.SetTimeout(60000);
}

ZubApp::~ZubApp() {
    timer_.Stop();
    if (templateVariables_ && GetTemplateVariables() == templateVariables_.get()) SetTemplateVariables(nullptr);
    toolBoxTable_.clear();
    if (gShellApp == this) gShellApp = nullptr;
}

void ZubApp::Step(int step) {
    if (stepObserver_) stepObserver_(step);
}

void ZubApp::Main(int argc, char* argv[]) {
    StartUp(argc, argv);
    // A quit requested during start-up skips the loop, but ShutDown still runs, since it releases
    // what StartUp set up.
    if (!IsQuitRequested()) RunLoop();
    ShutDown();
}

void ZubApp::StartUp(int argc, char* argv[]) {
    Step(1);   // the three-dimensional look is the toolkit's own
    Step(2);
    CleanUpInstallList();
    Step(3);
    help_ = std::make_unique<Help>();
    // The help that was active before is kept, so that ShutDown can put it back before help_ is
    // destroyed.
    previousHelp_ = ChangeHelp(help_.get());
    EnableHelp(3);
    Step(4);   // "zub.ini" is open since construction
    Step(5);
    appFont_ = Font("MS Sans Serif", Size(0, 8));
    appFont_.ChangeFamily(FAMILY_SWISS);
    appFont_.ChangePitch(PITCH_VARIABLE);
    appFont_.ChangeWeight(WEIGHT_BOLD);
    {
        Config& config = GetUserSettings();
        config.SetGroup("App");
        // appFont_ goes in with the defaults set above; what it holds afterwards becomes the
        // application font and is written back to the same group.
        ReadFont(config, "AppFont", appFont_);
        ChangeAppFont(appFont_);
        WriteFont(config, "AppFont", appFont_);
    }
    Step(6);
    ShowSplash(true);
    Step(7);
    argc_ = argc;
    argv_ = argv;
    Step(8);
    CreateDrawingTools();
    Step(9);
    Step(10);
    OpenTextLibraries();
    if (connectSubsystems_) InstallSubsystems();
    Step(11);
    LoadRelationshipDefaultNames();
    LoadBitmaps();
    Step(12);
    printer_ = std::make_unique<Printer>();
    Step(13);   // "zubsys.ini" beside the program is open since construction
    Step(14);
    ReadStartSettings();
    Step(15);
    LoadUsersAtStart();
    Step(16);
    if (GetShellServices().installEditorHandlers)
        GetShellServices().installEditorHandlers([this] { EditorMenuInstalled(); }, [this] { SetStartMenu(); });
    Step(17);
    toolBarShown_ = ReadToolBarOption(GetUserSettings());
    statusBarShown_ = ReadStatusBarOption(GetUserSettings());
    Step(18);
    BuildToolBoxTable();
    Step(19);
    sqlConversions_.ReadConfig(GetSystemSettings());
    Step(20);
    {
        // Elapsed time on a monotonic clock: midnight does not prolong it.
        const uint64_t elapsed = Timer::Now() - splashShownAt_;
        // Waits only for the remainder: with 7 seconds set and 3000 ms already spent, Delay gets
        // 7000 - 3000 = 4000. The comparison has to come first, because the unsigned subtraction
        // would wrap once the start took longer than the limit.
        if (elapsed < SplashWaitMs()) Timer::Delay(uint32_t(SplashWaitMs() - elapsed));
        HideSplash();
    }
    Step(21);
    RegisterShellMenus();
    mainWindow_ = std::make_unique<MainWindow>(nullptr, 0x5F4);
    SetAppWindow(mainWindow_.get());
    {
        // The program's own popup menus report to the status bar.
        ShellServices& services = GetShellServices();
        // The three callbacks capture this raw pointer, so ShutDown has to empty them before it
        // destroys mainWindow_.
        MainWindow* main = mainWindow_.get();
        services.popupHighlight = [main](Menu* menu) { return main->MenuHighlight(menu); };
        services.popupActivate = [main](Menu* menu) { return main->PopupActivate(menu); };
        services.popupDeactivate = [main](Menu* menu) { return main->MenuDeactivate(menu); };
    }
    InstallGuiServices();
    Step(22);
    SetStartMenu();
    Step(23);
    mainWindow_->SetTitle(kTitle);
    SetAppName(kTitle);
    Step(24);
    RegisterExchangeFormats();
    Step(25);
    templateVariables_ = std::make_unique<TemplateVariables>();
    // The table the generators expand and the editors offer in their menus.
    SetTemplateVariables(templateVariables_.get());
    Step(26);
    ReadDesktopKeys();
    Step(27);
    ReadHistory();
    Step(28);
    CppScanner::ReadMacros(GetSystemSettings());
    Step(29);
    accel_ = std::make_unique<Accelerator>();
    accel_->InsertItem(8843, KeyCode(KEY_F5));
    accel_->InsertItem(750, KeyCode(KEY_F5, KEY_MOD1));
    accel_->InsertItem(669, KeyCode(KEY_F12, KEY_SHIFT));
    // Digits 1 to 9 with KEY_MOD1 give 9171 to 9179, for instance k = 3 pairs KEY_0 + 3 with 9173;
    // digit 0 follows as the tenth, 9180.
    for (uint16_t k = 1; k <= 9; ++k) accel_->InsertItem(uint16_t(9170 + k), KeyCode(uint16_t(KEY_0 + k), KEY_MOD1));
    accel_->InsertItem(9180, KeyCode(KEY_0, KEY_MOD1));
    accel_->ChangeSelectHdl(Link(mainWindow_.get(), &MainWindow::AcceleratorSelect));
    InsertAccel(accel_.get(), 0);
    Step(30);
    timer_.SetTimeout(60000);
    timer_.ChangeTimeoutHdl(Link(this, &ZubApp::TimerTick));
    timer_.Start();
    Step(31);
    mainWindow_->Show();
    mainWindow_->Update();
    Step(32);
    shuttingDown_ = false;
    startEventPending_ = true;
    PostUserEvent(1, nullptr);
}

void ZubApp::RunLoop() {
    Step(33);
    loopEntered_ = true;
    Execute();
}

void ZubApp::ShutDown() {
    Step(34);
    // Set before windows are closed, so that an event dispatched while they close already finds
    // the application shutting down.
    shuttingDown_ = true;
    startEventPending_ = false;
    CloseTipsWindow();
    // Closed modeless dialogs die while the settings are still open.
    DeleteModelessDialogs();
    timer_.Stop();
    if (accel_) {
        // The handler refers to the main window, so it is cut, and the accelerator taken from the
        // application, before either object is destroyed.
        accel_->ChangeSelectHdl(Link());
        RemoveAccel(accel_.get());
    }
    Step(35);
    if (mainWindow_) WriteSettings();
    CppScanner::WriteMacros(GetSystemSettings());
    if (GetTemplateVariables() == templateVariables_.get()) SetTemplateVariables(nullptr);
    templateVariables_.reset();
    Step(36);
    // Showing the splash sets splashShownAt_ anew, so the wait below counts from here and not from
    // the splash of the start.
    ShowSplash(false);
    {
        const uint64_t elapsed = Timer::Now() - splashShownAt_;
        if (elapsed < SplashWaitMs()) Timer::Delay(uint32_t(SplashWaitMs() - elapsed));
    }
    HideSplash();
    Step(37);
    // Settings that cannot be written are named, never lost in silence.
    for (Config* settings : {&GetUserSettings(), &GetSystemSettings()}) {
        // The second file is tried even if the first fails. The box takes the main window as its
        // parent, so this loop has to run before mainWindow_ is reset.
        if (settings->Flush()) continue;
        ErrorMessageBox box(mainWindow_.get(), MessageStyleOk, settings->GetPathName() + ": " + LoadResString(1409));
        box.ChangeHelpId(3131);
        ShowMessageBox(&box);
    }
    // The macros are read anew by the next start.
    CppScanner::DeleteMacros();
    UninstallGuiServices();
    GetShellServices().popupHighlight = nullptr;
    GetShellServices().popupActivate = nullptr;
    GetShellServices().popupDeactivate = nullptr;
    SetAppWindow(nullptr);
    // installedBar_ is an owning raw pointer. The bar is taken off the application first and
    // deleted after the main window is gone, so that neither is left using a deleted menu.
    if (MenuBar* bar = installedBar_) {
        if (GetAppMenu() == bar) ChangeAppMenu(nullptr);
    }
    mainWindow_.reset();
    if (installedBar_) {
        delete installedBar_;
        installedBar_ = nullptr;
    }
    FreeBitmaps();
    DeleteDrawingTools();
    accel_.reset();
    ChangeHelp(previousHelp_);
    help_.reset();
}

void ZubApp::Exception(short kind) { Abort(GetExceptionText(kind)); }

void ZubApp::ShowSplash(bool) {
    splash_ = std::make_unique<SplashWindow>();
    const Size screen = System::GetScreenSizePixel();
    const Size size(420, 240);
    // Centred, for example at 302, 264 on a screen of 1024 by 768; on a screen smaller than the
    // splash the position is held at 0 instead of going negative.
    splash_->SetPosSizePixel(Point(std::max<long>(0, (screen.Width() - size.Width()) / 2),
                                   std::max<long>(0, (screen.Height() - size.Height()) / 2)),
                             size);
    splash_->Show();
    splash_->ToTop();
    splash_->Update();
    splashShownAt_ = Timer::Now();
}

void ZubApp::HideSplash() {
    if (!splash_) return;
    splash_->Hide();
    splash_.reset();
}

void ZubApp::CleanUpInstallList() { CleanUpInstallList(GetProgramDir()); }

// The list holds a path prefix on its first line, an unused second line, and then one file name
// per line. Without a list there is nothing to do.
void ZubApp::CleanUpInstallList(const String& directory) {
    String dir = directory;
    // An empty directory gets no slash, which would turn a relative path into one at the root.
    if (!dir.IsEmpty() && dir.GetChar(dir.Len() - 1) != '/') dir += '/';
    const std::string listPath = (dir + "zubinst.tmp").Std();
    FILE* file = std::fopen(listPath.c_str(), "r");
    if (!file) return;
    char line[300];
    auto readLine = [&](std::string& out) -> int {
        // 1: a line; 0: the end; -1: a line longer than 299 characters (skipped).
        if (!std::fgets(line, sizeof line, file)) return 0;
        out = line;
        if (!out.empty() && out.back() == '\n') {
            out.pop_back();
            if (!out.empty() && out.back() == '\r') out.pop_back();
            return 1;
        }
        // No newline was read: at the end of the file this is simply the last line, otherwise the
        // buffer was too short for it.
        if (std::feof(file)) return 1;
        // Over-long: skip the rest of it.
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
        return -1;
    };
    std::string prefix, ignored, name;
    // The prefix has to be read whole, as every name is checked against it; the second line may be
    // over-long, since its text is not used.
    if (readLine(prefix) == 1 && readLine(ignored) != 0) {
        int r;
        while ((r = readLine(name)) != 0) {
            if (r < 0 || name.empty()) continue;
            // Only plain file names: no separators, no "." or "..", no drive.
            if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..") continue;
            // The prefix is the installer's; only names in the program's directory go.
            const String beside = MakeFullPath(dir + String(name));
            // With the directory "/opt/zub" and the prefix "/opt/zub/", the name "a.tmp" gives the
            // same full path twice and is removed; with the prefix "/tmp/" the paths differ and
            // the file stays.
            if (MakeFullPath(String(prefix) + String(name)) != beside) continue;
            std::remove(ToDiskName(beside).c_str());
        }
    }
    std::fclose(file);
    // The list goes even when its head could not be read, so the next start does not work through
    // it again.
    std::remove(listPath.c_str());
}

long ZubApp::TimerTick(Timer* timer) {
    if (ObjectBase* base = GetCurrentObjectBase()) {
        if (GetShellServices().autoSaveTick) GetShellServices().autoSaveTick(base);
    }
    // Restarted after the automatic save has returned, so the next interval does not run during
    // it. A call with null does a single tick and restarts nothing.
    if (timer) timer->Start();
    return 0;
}

Window* ZubApp::GetMainWindow() const { return mainWindow_.get(); }

Window* ZubApp::GetActiveDocumentWindow() const { return MDIApplication::GetActiveWindow(); }

void ZubApp::ShowFileName(const String& fileName) {
    if (mainWindow_) mainWindow_->GetStatusBar()->SetFileName(fileName);
}
