/*
 * Lets the user pick an attractor and a drawing method, draws the result, and saves or prints it.
 * A menu choice or a click on a picture reaches FlorakForm, which clears its surface, runs a modal
 * dialog, reads the choice from the dialog's getters and hands it to the shared IfsRenderer. The
 * renderer draws through FlorakForm::Canvas, which turns its calls into form pixels and progress
 * bar updates. While a drawing runs, rendering_ is set and the form is disabled, because the
 * canvas lets pending events in. A negative attractor index means that nothing was chosen.
 */
#include "ifsviewer/app/florak.h"

#include <algorithm>
#include <filesystem>

#include "platform/gui/application.h"
#include "platform/gui/printer.h"
#include "platform/tools/graphics.h"
#include "services/message_box.h"

namespace {

// The position in this list is the attractor's index for the radio buttons, GetAttractorTable and
// the renderer, so the captions must keep the order of the attractor tables.
const char* kOptionCaptions[ATTRACTOR_COUNT] = {"Sierpinski Triangle", "Barnsley Fern", "Fractal Tree",
                                                 "Fractal Twig",        "Pentagon",      "Swirl",
                                                 "Dragon",              "Koch Curve",    "Cantor Maze",
                                                 "Crystal"};

// Dialog geometry in twips, as the forms give it.
void Place(Window& w, long x, long y, long width, long height) {
    w.SetPosSizePixel(Point(Twips(x), Twips(y)), Size(Twips(width), Twips(height)));
}

}  // namespace

// The attractors drawn small, with the MRCM or the chaos game, into a picture.
void PaintMrcmPicture(OutputDevice& device, const Size&) {
    DeviceCanvas canvas(device, Color(COL_LIGHTGREEN));
    IfsRenderer r(canvas);
    r.DrawMrcmTriangle(0, 3);
}

void PaintChaosPicture(OutputDevice& device, const Size&) {
    DeviceCanvas canvas(device, Color(COL_LIGHTGREEN));
    IfsRenderer r(canvas);
    r.DrawChaos(1, 2);
}

void PaintCodePicture(OutputDevice& device, const Size& size) {
    Font font = device.GetFont();
    font.ChangeSize(Size(0, size.Height() / 2));
    font.ChangeColor(Color(COL_LIGHTGREEN));
    font.ChangeTransparent(true);
    Font old = device.ChangeFont(font);
    String text = "a b c d e f";
    // The new font has to be selected by now, since the centring depends on the text width
    // measured in it.
    device.DrawText(Point((size.Width() - device.GetTextSize(text).Width()) / 2, size.Height() / 6), text);
    device.ChangeFont(old);
}

// -- AttractorOptions -----------------------------------------------------------------

AttractorOptions::AttractorOptions(Window* dialog, const Point& pos, const Size& size, int columns) {
    frame_ = std::make_unique<GroupBox>(dialog);
    frame_->SetText("Select Attractor");
    frame_->SetPosSizePixel(pos, size);
    // Rounds up so that a partly filled last column still fits: ten options in 3 columns give (10
    // + 2) / 3 = 4 rows, in 2 columns 5 rows. columns is a divisor and must be at least 1.
    const int rows = (ATTRACTOR_COUNT + columns - 1) / columns;
    const long columnWidth = (size.Width() - 16) / columns;
    const long rowHeight = (size.Height() - 28) / rows;
    for (int i = 0; i < ATTRACTOR_COUNT; ++i) {
        auto option = std::make_unique<RadioButton>(frame_.get());
        option->SetText(kOptionCaptions[i]);
        // Options run down a column before the next one starts. With 4 rows, option 5 lands in
        // column 5 / 4 = 1 and row 5 % 4 = 1.
        option->SetPosSizePixel(Point(10 + (i / rows) * columnWidth, 22 + (i % rows) * rowHeight),
                                Size(columnWidth - 4, rowHeight));
        option->Show();
        options_.push_back(std::move(option));
    }
    frame_->Show();
    options_[0]->Check();
}

// Asks the buttons themselves, so there is no copy of the choice to keep in step. With none
// checked it falls back to 0, the first attractor.
int AttractorOptions::GetSelected() const {
    for (size_t i = 0; i < options_.size(); ++i)
        if (options_[i]->IsChecked())
            return static_cast<int>(i);
    return 0;
}

void AttractorOptions::Select(int index) {
    // An index outside the list, such as the -1 of a cancelled dialog, leaves the present choice
    // as it is.
    if (index >= 0 && index < ATTRACTOR_COUNT)
        options_[static_cast<size_t>(index)]->Check();
}

// -- ChaosDialog ----------------------------------------------------------------------

ChaosDialog::ChaosDialog(Window* parent)
    : ModalDialog(parent, WB_STDDIALOG),
      frame(this),
      options(this, Point(Twips(120), Twips(120)), Size(Twips(4815), Twips(3375)), 2),
      hsbChaos(&frame, WB_HORZ | WB_DRAG),
      txtChaos(&frame),
      cmdChaosCancel(this),
      cmdChaosOK(this) {
    SetText("Chaos Algorithm Options");
    SetOutputSizePixel(Size(Twips(8355) - 8, Twips(4140) - 30));
    frame.SetText("Select Number of Iterations");
    Place(frame, 5100, 120, 3015, 2175);
    frame.Show();
    // The bar counts in thousands. Its start at 25 agrees with the text set below and with the
    // initial thousands_.
    hsbChaos.ChangeRange(Range(0, 50));
    hsbChaos.ChangeLineSize(1);
    hsbChaos.ChangePageSize(5);
    hsbChaos.ChangeThumbPos(25);
    Place(hsbChaos, 240, 480, 2535, 255);
    hsbChaos.Show();
    txtChaos.SetText("25,000");
    Place(txtChaos, 240, 960, 2535, 495);
    txtChaos.Show();
    // One handler serves both scroll events, so the text follows the thumb during a drag and shows
    // its final place afterwards. A thumb at 30 gives "30,000".
    auto update = [this](void*) -> long {
        txtChaos.SetText(String(hsbChaos.GetThumbPos()) + ",000");
        return 0;
    };
    hsbChaos.ChangeScrollHdl(Link(update));
    hsbChaos.ChangeEndScrollHdl(Link(update));
    cmdChaosCancel.SetText("Cancel");
    Place(cmdChaosCancel, 5100, 2640, 1395, 495);
    cmdChaosCancel.Show();
    // RunChaosMethod looks at the index and not at the dialog's result, so -1 is what marks the
    // cancel. Closing by the window frame ends the same way because index_ starts at -1.
    cmdChaosCancel.ChangeClickHdl(Link([this](void*) -> long {
        index_ = -1;
        EndDialog(0);
        return 0;
    }));
    cmdChaosOK.SetText("OK");
    Place(cmdChaosOK, 6720, 2640, 1395, 495);
    cmdChaosOK.SetDefaultButton();
    cmdChaosOK.Show();
    // The controls are read once, here, and the getters then return the stored copies. Without
    // this step GetIndex would stay at -1 and nothing would be drawn.
    cmdChaosOK.ChangeClickHdl(Link([this](void*) -> long {
        index_ = options.GetSelected();
        thousands_ = static_cast<int>(hsbChaos.GetThumbPos());
        EndDialog(1);
        return 0;
    }));
}

// -- MrcmDialog -----------------------------------------------------------------------

MrcmDialog::MrcmDialog(Window* parent)
    : ModalDialog(parent, WB_STDDIALOG),
      iterFrame(this),
      initFrame(this),
      options(this, Point(Twips(120), Twips(120)), Size(Twips(4815), Twips(3705)), 2),
      hsbMRCM(&iterFrame, WB_HORZ | WB_DRAG),
      txtMRCM(&iterFrame),
      optTriInit(&initFrame),
      optSegInit(&initFrame),
      cmdMRCMCancel(this),
      cmdMRCMOK(this) {
    SetText("MRCM Options");
    SetOutputSizePixel(Size(Twips(8565) - 8, Twips(4470) - 30));
    iterFrame.SetText("Select Number of Iterations");
    Place(iterFrame, 5100, 120, 3225, 1695);
    iterFrame.Show();
    // The thumb position is the depth itself, not a multiple as in ChaosDialog.
    hsbMRCM.ChangeRange(Range(0, 9));
    hsbMRCM.ChangeLineSize(1);
    hsbMRCM.ChangePageSize(2);
    hsbMRCM.ChangeThumbPos(0);
    Place(hsbMRCM, 240, 480, 2745, 255);
    hsbMRCM.Show();
    txtMRCM.SetText("0");
    Place(txtMRCM, 240, 960, 2745, 495);
    txtMRCM.Show();
    auto update = [this](void*) -> long {
        txtMRCM.SetText(String(hsbMRCM.GetThumbPos()));
        return 0;
    };
    hsbMRCM.ChangeScrollHdl(Link(update));
    hsbMRCM.ChangeEndScrollHdl(Link(update));
    initFrame.SetText("Select Initiator");
    Place(initFrame, 5100, 1920, 3225, 1095);
    initFrame.Show();
    optTriInit.SetText("Triangle");
    Place(optTriInit, 240, 330, 2700, 300);
    optTriInit.Show();
    optSegInit.SetText("Line Segment");
    Place(optSegInit, 240, 690, 2700, 300);
    optSegInit.Show();
    optTriInit.Check();
    cmdMRCMCancel.SetText("Cancel");
    Place(cmdMRCMCancel, 5100, 3240, 1500, 495);
    cmdMRCMCancel.Show();
    cmdMRCMCancel.ChangeClickHdl(Link([this](void*) -> long {
        index_ = -1;
        EndDialog(0);
        return 0;
    }));
    cmdMRCMOK.SetText("OK");
    Place(cmdMRCMOK, 6825, 3240, 1500, 495);
    cmdMRCMOK.SetDefaultButton();
    cmdMRCMOK.Show();
    cmdMRCMOK.ChangeClickHdl(Link([this](void*) -> long {
        index_ = options.GetSelected();
        depth_ = static_cast<int>(hsbMRCM.GetThumbPos());
        // One button decides for both: if the triangle is not checked, the line segment is meant.
        triangle_ = optTriInit.IsChecked();
        EndDialog(1);
        return 0;
    }));
}

// -- IfsViewDialog --------------------------------------------------------------------

IfsViewDialog::IfsViewDialog(Window* parent)
    : ModalDialog(parent, WB_STDDIALOG),
      options(this, Point(Twips(120), Twips(120)), Size(Twips(7215), Twips(1995)), 3),
      cmdFinished(this) {
    SetText("View IFS Codes");
    SetOutputSizePixel(Size(Twips(7575) - 8, Twips(6195) - 30));
    // In twips, cells start every 990 + 60 = 1050, so the sixth begins at 1200 + 5 * 1050 = 6450
    // and ends at 7440, inside the dialog's 7575.
    const long left = Twips(1200), top = Twips(2520), cellW = Twips(990), cellH = Twips(345), gap = Twips(60);
    for (int c = 0; c < 6; ++c) {
        auto label = std::make_unique<FixedText>(this);
        label->SetText(String(static_cast<char>('A' + c)));
        label->SetPosSizePixel(Point(left + c * (cellW + gap) + cellW / 2 - 4, top - Twips(300)), Size(20, 18));
        label->Show();
        labels_.push_back(std::move(label));
    }
    for (int r = 0; r < 5; ++r) {
        auto label = std::make_unique<FixedText>(this);
        label->SetText("TRANS " + String(r + 1));
        label->SetPosSizePixel(Point(Twips(120), top + r * (cellH + gap) + 3), Size(left - Twips(180), 18));
        label->Show();
        labels_.push_back(std::move(label));
        for (int c = 0; c < 6; ++c) {
            auto cell = std::make_unique<Edit>(this);
            cell->SetPosSizePixel(Point(left + c * (cellW + gap), top + r * (cellH + gap)), Size(cellW, cellH));
            cell->Show();
            // Cells are stored row by row, six to a row, which GetCell depends on: row 2, column 3
            // is cell 2 * 6 + 3 = 15.
            cells_.push_back(std::move(cell));
        }
    }
    for (int i = 0; i < ATTRACTOR_COUNT; ++i)
        options.GetOption(i).ChangeClickHdl(Link([this, i](void*) -> long {
            ShowAttractor(i);
            return 0;
        }));
    cmdFinished.SetText("Finished");
    Place(cmdFinished, 5760, 5040, 1455, 495);
    cmdFinished.SetDefaultButton();
    cmdFinished.Show();
    // Fills the grid for the option checked at the start. The cells must exist by now, since
    // GetCell does not check its index.
    ShowAttractor(0);
}

// Rewrites all thirty cells on each call, so values of a former attractor with more maps do not
// linger. One with 3 maps fills rows 0 to 2 and blanks rows 3 and 4; maps past the fifth are not
// shown.
void IfsViewDialog::ShowAttractor(int index) {
    const AttractorTable& table = GetAttractorTable(index);
    for (int r = 0; r < 5; ++r) {
        const bool used = r < static_cast<int>(table.maps.size());
        const AffineMap m = used ? table.maps[static_cast<size_t>(r)] : AffineMap{};
        const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
        for (int c = 0; c < 6; ++c)
            GetCell(r, c).SetText(used ? FormatCoefficient(values[c]) : String());
    }
}

// -- AboutDialog ----------------------------------------------------------------------

namespace {

// What a title bar needs beside its title: the icon, three buttons and margins.
constexpr long TitleBarRoom = 120;

// The width of a window's title in the bold application font, as title bars show it.
long GetTitleWidth(Window& window) {
    // The window's own text is measured, so the title must be set before the call. The window's
    // font is swapped for the measuring and put back afterwards.
    Font bold;
    bold.ChangeWeight(WEIGHT_BOLD);
    const Font old = window.ChangeFont(bold);
    const long width = window.GetTextSize(window.GetText()).Width();
    window.ChangeFont(old);
    return width;
}

}  // namespace

AboutDialog::AboutDialog(Window* parent)
    : ModalDialog(parent, WB_MOVEABLE | WB_CLOSEABLE),
      cmdAboutOK(this),
      icon1_(this, PaintMrcmPicture),
      icon2_(this, PaintChaosPicture) {
    SetText(String("About ") + FLORAK_CAPTION);
    // The larger of the form's own width and the title's need wins: a title of 400 pixels asks for
    // 400 + 120 = 520. The icons and the button are placed from this width.
    const long width = std::max(Twips(5235) - 8, GetTitleWidth(*this) + TitleBarRoom);
    SetOutputSizePixel(Size(width, Twips(2760) - 30));
    icon1_.SetPosSizePixel(Point(8, 10), Size(32, 32));
    icon1_.Show();
    icon2_.SetPosSizePixel(Point(width - 40, 10), Size(32, 32));
    icon2_.Show();
    cmdAboutOK.SetText("OK");
    cmdAboutOK.SetPosSizePixel(Point((width - 80) / 2, 122), Size(80, 26));
    cmdAboutOK.SetDefaultButton();
    cmdAboutOK.Show();
}

void AboutDialog::Paint(const Rectangle&) {
    const long width = GetOutputSizePixel().Width();
    struct Line {
        const char* text;
        long y;
        long height;
        bool bold;
    };
    const Line lines[] = {
        {"Florak32", 6, 32, true},
        {"Iterated Function Systems (V2.5)", 46, 16, false},
        {"See Florak.txt for User's Guide and Program Information", 76, 12, false},
        {"See Florak.doc for an explanation of IFS", 96, 12, false},
    };
    Font old = GetFont();
    for (const Line& line : lines) {
        Font font("MS Sans Serif", Size(0, line.height));
        font.ChangeWeight(line.bold ? 3 : 2);
        font.ChangeTransparent(true);
        // Selected before the text is measured, since the lines differ in font height and each is
        // centred by its own width.
        ChangeFont(font);
        DrawText(Point((width - GetTextSize(line.text).Width()) / 2, line.y), line.text);
    }
    ChangeFont(old);
}

// -- FlorakForm -----------------------------------------------------------------------

class FlorakForm::Canvas : public IfsCanvas {
public:
    // The reference stays valid because the form owns the canvas.
    explicit Canvas(FlorakForm& form) : form_(form) {}
    long GetScaleWidth() const override { return form_.GetScaleWidth(); }
    long GetScaleHeight() const override { return form_.GetScaleHeight(); }
    void PSet(float x, float y) override {
        form_.PSet(RoundPixel(x), RoundPixel(y));
        Tick();
    }
    void Line(float x1, float y1, float x2, float y2) override {
        form_.Line(Point(RoundPixel(x1), RoundPixel(y1)), Point(RoundPixel(x2), RoundPixel(y2)));
        Tick();
    }
    void SetProgressMax(long max) override { form_.progressBar.SetMax(max); }
    void SetProgressValue(long value) override { form_.progressBar.SetValue(value); }

private:
    // While the progress shows, the drawing reaches the screen every so many calls.
    void Tick() {
        // A drawing is one long call, so pending events are let in here at calls 4000, 8000 and so
        // on. They may include user actions, which is why the Run methods set rendering_ and
        // disable the form. count_ runs on from one drawing to the next and stands still in the
        // result-only mode.
        if (form_.showProgress_ && ++count_ % 4000 == 0 && GetpApp())
            GetpApp()->Reschedule();
    }
    FlorakForm& form_;
    long count_ = 0;
};

// renderer_ is built on the object canvas_ points to, so canvas_ must be constructed first. The
// order of declaration in the class decides this, not the order of this list.
FlorakForm::FlorakForm()
    : Form(WB_STDWORK),
      mnuFileItem(MNU_FILE, {"~Save Image", "~Print", "E~xit"}),
      mnuViewItem(MNU_VIEW, {"~MRCM Method", "~Chaos Algorithm Method", "View ~IFS Codes"}),
      mnuDisplayItem(MNU_DISPLAY, {"~Show Progress", "~Result Only"}),
      mnuColorItem(MNU_COLOR, {"~Black on White", "~White on Black", "~Custom Colors"}),
      mnuCustomItem(MNU_CUSTOM, {"~Foreground Color", "~Background Color"}),
      mnuHelpItem(MNU_HELP, {"~About"}),
      imgMRCM(this, PaintMrcmPicture),
      imgChaos(this, PaintChaosPicture),
      imgCode(this, PaintCodePicture),
      progressBar(this),
      cdgFlorak(this),
      canvas_(std::make_unique<Canvas>(*this)),
      renderer_(*canvas_) {
    SetText(FLORAK_CAPTION);
    SetBackColor(Color(COL_BLACK));
    SetForeColor(Color(COL_WHITE));
    // These states describe the starting mode: progress shown, so saving and printing are off, and
    // white on black. They are set before the menus are filled; BuildMenus passes them on when it
    // attaches the observers.
    mnuFileItem.SetEnabled(0, false);
    mnuFileItem.SetEnabled(1, false);
    mnuDisplayItem.SetChecked(0, true);
    mnuColorItem.SetChecked(1, true);

    mnuFileItem.SetClickHdl([this](int i) { FileClick(i); });
    mnuViewItem.SetClickHdl([this](int i) { ViewClick(i); });
    mnuDisplayItem.SetClickHdl([this](int i) { ShowProgressMode(i == 0); });
    mnuColorItem.SetClickHdl([this](int i) { ColorClick(i); });
    mnuCustomItem.SetClickHdl([this](int i) { ChooseColor(i == 0); });
    mnuHelpItem.SetClickHdl([this](int) {
        AboutDialog about(this);
        about.Execute();
    });

    Place(imgMRCM, 240, 240, 900, 300);
    Place(imgChaos, 240, 720, 900, 300);
    Place(imgCode, 240, 1200, 900, 300);
    imgMRCM.SetClickHdl([this] { RunMrcmMethod(); });
    imgChaos.SetClickHdl([this] { RunChaosMethod(); });
    // Goes through ViewClick for its check of rendering_; the two Run methods make that check
    // themselves.
    imgCode.SetClickHdl([this] { ViewClick(2); });
    imgMRCM.Show();
    imgChaos.Show();
    imgCode.Show();
    progressBar.Show();
    BuildMenus();
    SetSizePixel(Size(800, 600));
    Resize();
}

// The application points to menuBar_, a member that dies with this form, so the pointer is
// withdrawn first. Another menu bar set in the meantime is left alone.
FlorakForm::~FlorakForm() {
    if (GetpApp() && GetpApp()->GetAppMenu() == &menuBar_)
        GetpApp()->ChangeAppMenu(nullptr);
}

// The menus: one popup per menu array; the items' states follow the arrays. Only the
// items that are ever checked (the display modes and the two colour presets) show a
// check box; plain commands and the submenu show none.
void FlorakForm::BuildMenus() {
    struct Top {
        uint16_t id;
        const char* text;
        PopupMenu* popup;
        MenuArray* items;
        int checkable;   // the first so many items
    };
    const Top tops[] = {
        {1, "~File", &fileMenu_, &mnuFileItem, 0},
        {2, "~View Attractors", &viewMenu_, &mnuViewItem, 0},
        {3, "~Display Method", &displayMenu_, &mnuDisplayItem, 2},
        {4, "~Select Colors", &colorMenu_, &mnuColorItem, 2},
        {5, "~Help", &helpMenu_, &mnuHelpItem, 0},
    };
    for (const Top& top : tops) {
        menuBar_.InsertItem(top.id, top.text);
        menuBar_.ChangePopupMenu(top.id, top.popup);
        for (int i = 0; i < top.items->GetCount(); ++i)
            top.popup->InsertItem(top.items->GetItemId(i), top.items->GetCaption(i),
                                  i < top.checkable ? MIB_CHECKABLE : uint16_t(0));
    }
    for (int i = 0; i < mnuCustomItem.GetCount(); ++i)
        customMenu_.InsertItem(mnuCustomItem.GetItemId(i), mnuCustomItem.GetCaption(i));
    // Item 2 of the colour array, Custom Colors, opens the submenu. The custom ids start at 1410,
    // beyond the colour array's 1400 to 1402, so IndexOf cannot take one for the other.
    colorMenu_.ChangePopupMenu(mnuColorItem.GetItemId(2), &customMenu_);

    auto mirror = [this](uint16_t id, bool checked, bool enabled) {
        menuBar_.CheckItem(id, checked);
        menuBar_.EnableItem(id, enabled);
    };
    // Attaching must follow the insertions above, because SetObserver reports the state of all
    // items at once and the mirror passes them on to the menus by id.
    for (MenuArray* array : {&mnuFileItem, &mnuViewItem, &mnuDisplayItem, &mnuColorItem, &mnuCustomItem, &mnuHelpItem})
        array->SetObserver(mirror);
    // One handler serves the whole bar: it finds the array that holds the id and passes on the
    // index. Id 1301 is out of range for File and View but is index 1 of Display, so the click
    // ends in ShowProgressMode(false).
    menuBar_.ChangeSelectHdl(Link([this](void* arg) -> long {
        const uint16_t id = static_cast<Menu*>(arg)->GetCurItemId();
        for (MenuArray* array :
             {&mnuFileItem, &mnuViewItem, &mnuDisplayItem, &mnuColorItem, &mnuCustomItem, &mnuHelpItem}) {
            int index = array->IndexOf(id);
            if (index >= 0) {
                array->Click(index);
                return 1;
            }
        }
        return 0;
    }));
}

void FlorakForm::Load() {
    {
        // The inner block destroys the about box before the form is maximised and shown.
        AboutDialog about(this);
        about.Execute();
    }
    Maximize();
    Show();
    // Cls fills the present output size, so it comes after Maximize.
    Cls();
}

void FlorakForm::Resize() {
    const Size size = GetOutputSizePixel();
    progressBar.SetPosSizePixel(Point(0, size.Height() - Twips(255)), Size(size.Width(), Twips(255)));
}

bool FlorakForm::Close() {
    // A close can arrive through the canvas's Reschedule while the renderer is still on the call
    // stack. Refusing it keeps the form in use until the drawing returns.
    if (rendering_)
        return false;
    Hide();
    if (GetpApp() && GetpApp()->GetAppWindow() == this)
        GetpApp()->Quit();
    return true;
}

void FlorakForm::FileClick(int index) {
    if (index == 0)
        SaveImage();
    else if (index == 1)
        PrintImage();
    else
        Close();
}

void FlorakForm::ViewClick(int index) {
    // Needed here for the coefficient view, which has no check of its own.
    if (rendering_)
        return;
    if (index == 0) {
        RunMrcmMethod();
    } else if (index == 1) {
        RunChaosMethod();
    } else {
        IfsViewDialog view(this);
        view.Execute();
    }
}

// Setting the background clears the form and drops the kept picture, so a preset applies to the
// next drawing and does not recolour the present one.
void FlorakForm::ColorClick(int index) {
    if (index == 0) {
        SetBackColor(Color(COL_WHITE));
        SetForeColor(Color(COL_BLACK));
    } else if (index == 1) {
        SetBackColor(Color(COL_BLACK));
        SetForeColor(Color(COL_WHITE));
    } else {
        return;   // the submenu
    }
    mnuColorItem.SetChecked(0, index == 0);
    mnuColorItem.SetChecked(1, index == 1);
}

// One dialog object serves both colours and starts from the colour last accepted, whichever of the
// two that was. After a custom choice neither preset describes the colours, so both lose their
// check.
void FlorakForm::ChooseColor(bool foreground) {
    if (!cdgFlorak.ShowColor())
        return;   // Cancel: colours stay
    if (foreground)
        SetForeColor(cdgFlorak.color);
    else
        SetBackColor(cdgFlorak.color);
    mnuColorItem.SetChecked(0, false);
    mnuColorItem.SetChecked(1, false);
}

// Keeps the canvas's progress flag, the menu checks, the form's persistent image and the File
// items in step. With progress shown no image is kept at the end of a drawing, so saving and
// printing are switched off.
void FlorakForm::ShowProgressMode(bool showProgress) {
    showProgress_ = showProgress;
    mnuDisplayItem.SetChecked(0, showProgress);
    mnuDisplayItem.SetChecked(1, !showProgress);
    SetAutoRedraw(!showProgress);
    mnuFileItem.SetEnabled(0, !showProgress);
    mnuFileItem.SetEnabled(1, !showProgress);
}

// Runs before the dialog opens, so the form is already empty while the user chooses. The
// persistent image is left on in the result-only mode alone, which is what FinishDrawing tests.
void FlorakForm::PrepareDrawing() {
    SetAutoRedraw(true);
    Cls();
    if (showProgress_)
        SetAutoRedraw(false);
}

// With the persistent image on, the drawing is kept and shown now; without it, it is
// on the screen already and a repaint would only clear it.
void FlorakForm::FinishDrawing() {
    if (!IsAutoRedraw())
        return;
    // Refresh has to come first: it copies the window into the kept image, and the repaint that
    // Invalidate asks for then draws that copy.
    Refresh();
    Invalidate();
}

void FlorakForm::RunChaosMethod() {
    if (rendering_)
        return;
    PrepareDrawing();
    ChaosDialog dialog(this);
    dialog.Execute();
    // Stored before the cancel test, so GetLastIndex reports the last dialog and not the last
    // picture.
    lastIndex_ = dialog.GetIndex();
    if (lastIndex_ < 0)
        return;
    // Both guards cover the time in which the canvas may let events in: Disable keeps input from
    // the form, and rendering_ turns away calls that arrive another way, a close among them.
    rendering_ = true;
    Disable();
    renderer_.DrawChaos(lastIndex_, dialog.GetThousands());
    Enable();
    rendering_ = false;
    FinishDrawing();
}

void FlorakForm::RunMrcmMethod() {
    if (rendering_)
        return;
    PrepareDrawing();
    MrcmDialog dialog(this);
    dialog.Execute();
    lastIndex_ = dialog.GetIndex();
    if (lastIndex_ < 0)
        return;
    // Read after the cancel test, so a cancelled dialog leaves the initiator of the last drawing
    // in place.
    lastTriangle_ = dialog.IsTriangle();
    rendering_ = true;
    Disable();
    if (lastTriangle_)
        renderer_.DrawMrcmTriangle(lastIndex_, dialog.GetDepth());
    else
        renderer_.DrawMrcmSegment(lastIndex_, dialog.GetDepth());
    Enable();
    rendering_ = false;
    FinishDrawing();
}

void FlorakForm::SaveImage() {
    cdgFlorak.filter = "bitmap files (*.bmp)|*.bmp";
    cdgFlorak.filterIndex = 1;
    if (!cdgFlorak.ShowSave())
        return;   // Cancel stays silent
    const String path = cdgFlorak.fileName;
    std::error_code ec;
    // The overload with an error code reports a failed check as false instead of throwing. No
    // question is asked then, and the save goes on to succeed or fail by itself.
    if (std::filesystem::exists(path.Std(), ec)) {
        QueryMessageBox ask(this, MessageStyleYesNo | MessageStyleDefNo,
                            path + " already exists.\nDo you want to replace it?");
        if (ShowMessageBox(&ask) != MessageResultYes)
            return;
    }
    // The kept image is preferred; without one the window is captured as it stands.
    const Bitmap image = GetImage().IsEmpty() ? GetBitmap(Point(0, 0), GetOutputSizePixel()) : GetImage();
    if (!SaveBitmapBmp(image, path)) {
        ErrorMessageBox error(this, MessageStyleOk, "The picture could not be saved as " + path + ".");
        ShowMessageBox(&error);
    }
}

void FlorakForm::PrintImage() {
    if (rendering_)
        return;
    // printer_ does not own its device: it is either the caller's or the default printer held by
    // defaultPrinter_. The default is made once and reused, and SetPrinter with null leads back to
    // it at the next print.
    if (!printer_) {
        if (!defaultPrinter_)
            defaultPrinter_ = std::make_unique<Printer>();
        printer_ = defaultPrinter_.get();
    }
    Window* const controls[] = {&imgMRCM, &imgChaos, &imgCode, &progressBar};
    // Without a kept image PrintForm captures the window, so the controls must be out of the way
    // first. They come back whether or not the printing worked, before a message appears.
    for (Window* control : controls)
        control->Hide();
    const bool printed = PrintForm(*printer_);
    for (Window* control : controls)
        control->Show();
    // Cancel in the printer's file question stays silent.
    if (!printed && !printer_->WasJobCancelled()) {
        String text("The picture could not be printed.");
        if (!printer_->GetJobError().IsEmpty())
            text += "\n" + printer_->GetJobError();
        ErrorMessageBox error(this, MessageStyleOk, text);
        ShowMessageBox(&error);
    }
}
