// The application object of the modeler: start-up and shutdown, the user
// events and application commands, the file history, the menu modes, the
// shared drawing tools and bitmaps, the tool-box table and the settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/timer.h"
#include "platform/tools/bitmap.h"
#include "platform/tools/graphics.h"
#include "model/sql_type_conversion.h"
#include "services/zub_app_services.h"
#include "shell/config_helpers.h"

class Accelerator;
class Help;
class MainWindow;
class MenuBar;
class Menu;
class Printer;
class SplashWindow;
class TemplateVariables;

// One picture of the tool box: the command it runs and its bitmap (owned).
struct ToolBoxEntry {
    uint16_t command;
    std::unique_ptr<Bitmap> bitmap;
};

// The tool-box table: command id and picture id of the tool-box pictures.
struct ToolBoxPicture {
    uint16_t command;
    uint16_t bitmap;
};
extern const std::array<ToolBoxPicture, 46> kToolBoxTable;
// The picture id of the first entry of a command, 0 for none.
uint16_t GetToolBoxPictureId(uint16_t command);

// The shared bitmaps that the application loads.
extern const std::array<uint16_t, 27> kSharedBitmapIds;

class ZubApp : public MDIApplication, public ZubAppServices {
public:
    // Steps of Main, for the observer (tests): 1 to 37 as they start.
    using StepObserver = std::function<void(int step)>;

    // The settings files and the users file as ZubAppServices takes them.
    explicit ZubApp(const String& userSettings = "zub.ini", const String& systemSettings = "",
                    const String& usersFile = "");
    ~ZubApp() override;

    // ---- Application ----------------------------------------------------------
    bool QueryExit() override;
    void UserEvent(uint32_t event, void* data) override;
    void Main(int argc, char* argv[]) override;
    void Exception(short kind) override;

    // Main in three parts: steps 1 to 32, the message loop (33), steps 34 to 37.
    void StartUp(int argc, char* argv[]);
    void RunLoop();
    void ShutDown();
    void SetStepObserver(StepObserver observer) { stepObserver_ = std::move(observer); }
    // The splash waits (steps 20 and 36); none leaves the splash only as long as
    // the start takes (the first start after a build, tests).
    void SetSplashSeconds(uint32_t seconds) { splashSeconds_ = seconds; }
    // Start-up connects the subsystems (object base commands, diagrams,
    // code generation dialogs) when set; the program sets it.
    void SetConnectSubsystems(bool on) { connectSubsystems_ = on; }

    // Deletes the files "zubinst.tmp" in the directory lists, then the list.
    static void CleanUpInstallList(const String& directory);
    void CleanUpInstallList();
    long TimerTick(Timer* timer);
    Timer& GetTimer() { return timer_; }
    Accelerator* GetAccelerator() const { return accel_.get(); }

    // ---- Accessors ----------------------------------------------------------------
    Window* GetMainWindow() const override;
    Window* GetActiveDocumentWindow() const override;
    void ShowFileName(const String& fileName) override;
    MainWindow* GetMainWin() const { return mainWindow_.get(); }
    // The application's printer (made at start-up), or null before.
    Printer* GetPrinter() const override { return printer_.get(); }
    SqlTypeConversionTable& GetSqlTypeConversions() { return sqlConversions_; }
    TemplateVariables* GetTemplateVariables() const { return templateVariables_.get(); }
    int GetArgCount() const { return argc_; }
    char** GetArgVector() const { return argv_; }
    const Font& GetApplicationFont() const { return appFont_; }

    // ---- User events, commands and file history -------------------------------
    bool ExecuteCommand(uint16_t id);
    bool OpenObjectBase(const String& path) override;
    bool CloseAll();
    void UpdateHistoryMenu() override;
    void EditUsers(Window* parent);
    void EditGroups(Window* parent);
    // The Open dialog's filter when it closed last.
    const String& GetLastOpenFilter() const { return lastFilter_; }
    // The commands of the application itself.
    static bool IsAppCommand(uint16_t id);

    // ---- Menu modes -----------------------------------------------------------------
    bool IsMenuMode(int mode) const;
    void SetMenuMode(int mode);
    void SetStartMenu();
    void SetZubWinMenu();
    void SetKELWinMenu();
    void SetClassWinMenu();
    void SetQuickRefMenu();
    void SetQueryMenu();
    void EditorMenuInstalled();
    int GetMenuMode() const { return menuMode_; }
    MenuBar* GetInstalledMenuBar() const { return installedBar_; }
    // Disables the items of a menu whose commands no stage handles.
    static void DisableUnavailable(Menu& menu);
    static bool IsCommandAvailable(uint16_t id);

    // ---- Drawing tools, bitmaps, tool-box table -------------------------------------
    void CreateDrawingTools();
    void DeleteDrawingTools();
    bool HasDrawingTools() const { return !colors_.empty(); }
    const Color* GetColor(int n) const;   // 1 to 13
    Pen* GetPen(int n) const;             // 1 to 16
    Brush* GetBrush(int n) const;         // 1 to 5
    const Color* GetColor5() const override { return GetColor(5); }
    Pen* GetPen11() const override { return GetPen(11); }
    Brush* GetBrush2() const override { return GetBrush(2); }
    void LoadBitmaps();
    void FreeBitmaps();
    // The shared bitmap of an id; 8211's for any id without its own.
    const Bitmap* GetBitmap(uint16_t id) const;
    // "Printer selection..." (359) and "Printer configuration..." (673).
    void RunPrinterSelection();
    void RunPrinterConfiguration();
    const Bitmap* GetClassMarkBitmap(uint16_t id) const;   // 8906, 8907, 8908, 8917
    void BuildToolBoxTable();
    const Bitmap* GetToolBoxBitmap(uint16_t command) const;
    size_t GetToolBoxTableSize() const { return toolBoxTable_.size(); }
    // The width of a scroll bar, measured once on a scroll bar made for it.
    static uint16_t GetScrollBarWidth();
    static bool IsScrollBarWidthCached();

    // ---- Settings, fonts, programs -----------------------------------------------
    bool IsToolBarShown() const { return toolBarShown_; }
    bool IsStatusBarShown() const { return statusBarShown_; }
    Font GetClassFont();
    Font GetKELClassFont();
    Font GetKELRelationFont();
    void SetClassFont(const Font& font) override;
    void SetKELClassFont(const Font& font);
    void SetKELRelationFont(const Font& font);
    void ReadDesktopKeys();
    void WriteSettings();
    bool StartProgram(const String& commandLine) override;
    void OpenEditor();
    bool OpenInEditor(const String& path, const String& description, const String& text) override;
    void ShowEditorOptions(Window* parent);

private:
    void Step(int step);
    void ShowSplash(bool palette);
    void HideSplash();
    uint64_t SplashWaitMs() const { return uint64_t(splashSeconds_) * 1000; }
    void RunOpenDialog();
    void RunNewObjectBaseDialog();
    void RunLoginAtStart();
    bool RunLogin();
    void SwitchToolBar();
    void SwitchStatusBar();
    void ApplyUserItems();
    Font* MakeDiagramFont(std::unique_ptr<Font>& font, const char* prefix, long width);

    SqlTypeConversionTable sqlConversions_;
    std::unique_ptr<TemplateVariables> templateVariables_;
    StepObserver stepObserver_;
    uint32_t splashSeconds_ = 7;
    bool connectSubsystems_ = false;
    uint64_t splashShownAt_ = 0;
    std::unique_ptr<SplashWindow> splash_;

    Timer timer_;
    std::unique_ptr<Font> classFont_, kelClassFont_, kelRelationFont_;
    std::vector<std::unique_ptr<Color>> colors_;
    std::vector<std::unique_ptr<Pen>> pens_;
    std::vector<std::unique_ptr<Brush>> brushes_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::vector<std::pair<uint16_t, std::unique_ptr<Bitmap>>> bitmaps_;
    int argc_ = 0;
    char** argv_ = nullptr;
    std::vector<ToolBoxEntry> toolBoxTable_;
    int menuMode_ = 0;
    MenuBar* installedBar_ = nullptr;
    bool toolBarShown_ = true;
    bool statusBarShown_ = true;
    std::unique_ptr<Accelerator> accel_;
    Font appFont_;
    std::unique_ptr<Help> help_;
    std::unique_ptr<Printer> printer_;
    Help* previousHelp_ = nullptr;
    String lastFilter_;
    // [Editor] ExternalEditorName as read at start: written back unchanged
    // while no editor service keeps the choice.
    String externalEditor_;
    bool loopEntered_ = false;
    // The start event is handled once per run.
    bool startEventPending_ = false;
    // From the end of the loop on, posted start events and commands are dropped.
    bool shuttingDown_ = false;
    // History items the history inserted into the File popup.
    std::vector<uint16_t> historyItems_;
    Menu* historyMenu_ = nullptr;
};

// The application object; none when none exists.
ZubApp* GetShellApp();

// Largest accepted [History] MaxHistoryCount: the history ids 8500.. stay below
// the ids of other commands.
inline constexpr int32_t kMaxHistoryCount = ZubAppServices::MaxHistoryCountLimit;
inline constexpr uint16_t kHistoryFirstId = 8500;
