// The IFS viewer's forms: the main form frmFlorak with its menus, picture shortcuts and
// progress bar, the option dialogs frmChaos and frmMRCM, the coefficient view
// frmIFSView and the about box frmAbout.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ifsviewer/forms/forms.h"
#include "ifsviewer/ifs_render.h"
#include "platform/gui/button.h"
#include "platform/gui/dialog.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed.h"
#include "platform/gui/menu.h"
#include "platform/gui/scrollbar.h"

class PrintDevice;

inline constexpr const char* FLORAK_CAPTION = "Florak32: Iterated Function Systems";

// The frame "Select Attractor" with the ten options (the triangle selected).
class AttractorOptions {
public:
    AttractorOptions(Window* dialog, const Point& pos, const Size& size, int columns);
    int GetSelected() const;
    void Select(int index);
    RadioButton& GetOption(int index) { return *options_[static_cast<size_t>(index)]; }

private:
    std::unique_ptr<GroupBox> frame_;
    std::vector<std::unique_ptr<RadioButton>> options_;
};

// frmChaos: the attractor and the thousands of iterations; index -1 after Cancel or a
// close through the window frame.
class ChaosDialog : public ModalDialog {
public:
    explicit ChaosDialog(Window* parent);
    int GetIndex() const { return index_; }
    int GetThousands() const { return thousands_; }

    GroupBox frame;   // "Select Number of Iterations"
    AttractorOptions options;
    ScrollBar hsbChaos;
    Edit txtChaos;
    CancelButton cmdChaosCancel;
    OKButton cmdChaosOK;

private:
    int index_ = -1;
    int thousands_ = 25;
};

// frmMRCM: the attractor, the depth and the initiator.
class MrcmDialog : public ModalDialog {
public:
    explicit MrcmDialog(Window* parent);
    int GetIndex() const { return index_; }
    int GetDepth() const { return depth_; }
    bool IsTriangle() const { return triangle_; }

    GroupBox iterFrame;
    GroupBox initFrame;
    AttractorOptions options;
    ScrollBar hsbMRCM;
    Edit txtMRCM;
    RadioButton optTriInit;
    RadioButton optSegInit;
    CancelButton cmdMRCMCancel;
    OKButton cmdMRCMOK;

private:
    int index_ = -1;
    int depth_ = 0;
    bool triangle_ = true;
};

// frmIFSView: the coefficient grid of the chosen attractor.
class IfsViewDialog : public ModalDialog {
public:
    explicit IfsViewDialog(Window* parent);
    void ShowAttractor(int index);
    // Text1 .. Text30: row r (0-4), column c (0-5).
    Edit& GetCell(int row, int column) { return *cells_[static_cast<size_t>(row * 6 + column)]; }

    AttractorOptions options;
    OKButton cmdFinished;

private:
    std::vector<std::unique_ptr<FixedText>> labels_;
    std::vector<std::unique_ptr<Edit>> cells_;
};

// frmAbout: at least as wide as its form, and wide enough that the title bar shows the
// whole title.
class AboutDialog : public ModalDialog {
public:
    explicit AboutDialog(Window* parent);
    void Paint(const Rectangle& rect) override;
    OKButton cmdAboutOK;

private:
    PictureShortcut icon1_;
    PictureShortcut icon2_;
};

// Menu item ids of the control arrays.
inline constexpr uint16_t MNU_FILE = 1100;
inline constexpr uint16_t MNU_VIEW = 1200;
inline constexpr uint16_t MNU_DISPLAY = 1300;
inline constexpr uint16_t MNU_COLOR = 1400;
inline constexpr uint16_t MNU_CUSTOM = 1410;
inline constexpr uint16_t MNU_HELP = 1500;

class FlorakForm : public Form {
public:
    FlorakForm();
    ~FlorakForm() override;

    // The load: the about box first, then the form maximised.
    void Load();
    // The menu bar of the form (shown as the application's menu bar by the program).
    MenuBar& GetMenuBar() { return menuBar_; }

    MenuArray mnuFileItem;
    MenuArray mnuViewItem;
    MenuArray mnuDisplayItem;
    MenuArray mnuColorItem;
    MenuArray mnuCustomItem;
    MenuArray mnuHelpItem;
    PictureShortcut imgMRCM;
    PictureShortcut imgChaos;
    PictureShortcut imgCode;
    ProgressBar progressBar;
    CommonDialog cdgFlorak;

    void RunChaosMethod();
    void RunMrcmMethod();
    void ShowProgressMode(bool showProgress);
    bool IsShowProgress() const { return showProgress_; }
    void SaveImage();
    // "Print": the picture without the shortcuts and the progress bar, on the
    // printer given, else on the default printer (made at the first print).
    void PrintImage();
    void SetPrinter(PrintDevice* printer) { printer_ = printer; }
    void ChooseColor(bool foreground);
    bool IsRendering() const { return rendering_; }

    // The last attractor index (-1 after a cancelled dialog) and initiator.
    int GetLastIndex() const { return lastIndex_; }
    bool GetLastTriangle() const { return lastTriangle_; }
    IfsRenderer& GetRenderer() { return renderer_; }

    void Resize() override;
    bool Close() override;

private:
    class Canvas;
    void FileClick(int index);
    void ViewClick(int index);
    void ColorClick(int index);
    void PrepareDrawing();
    void FinishDrawing();

    void BuildMenus();

    MenuBar menuBar_;
    PopupMenu fileMenu_, viewMenu_, displayMenu_, colorMenu_, customMenu_, helpMenu_;
    std::unique_ptr<Canvas> canvas_;
    IfsRenderer renderer_;
    PrintDevice* printer_ = nullptr;
    std::unique_ptr<PrintDevice> defaultPrinter_;
    bool showProgress_ = true;
    bool rendering_ = false;
    int lastIndex_ = -1;
    bool lastTriangle_ = true;
};

// The pictures of the shortcuts and icons.
void PaintMrcmPicture(OutputDevice& device, const Size& size);
void PaintChaosPicture(OutputDevice& device, const Size& size);
void PaintCodePicture(OutputDevice& device, const Size& size);
