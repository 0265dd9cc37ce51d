// render-shell: builds a main window as the application lays it out (menu bar from a
// table, tool box with pictures, status bar with a clock field, MDI windows between
// them), opens the Window popup and the help viewer at a dialog's help id, and writes
// each to a PNG file, to check them by eye.
//
//   render-shell <directory>      writes shell.png, window-menu.png and help.png
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/dialog_resource.h"
#include "platform/gui/help.h"
#include "platform/gui/menu.h"
#include "platform/gui/menu_impl.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/statusbar.h"
#include "platform/gui/toolbox.h"
#include "platform/gui/window.h"
#include "platform/tools/resmgr.h"

namespace {

// Builds a sample main window from constant menu tables and pictures painted at run time, then
// grabs three widgets into PNG files: the window, its Window popup and the help viewer. Pictures
// serves the painted bitmaps through a resource manager, from which MainWindow fills its tool box,
// so it has to exist first. main registers the menus, attaches them to the global app, lets Qt
// process events before each grab and detaches the menus at the end. Toolkit exceptions are only
// printed here; the exit code depends on the three saves alone.
class RenderApp : public MDIApplication {
public:
    void Exception(short kind) override { std::fprintf(stderr, "render-shell: exception %d\n", kind); }
} app;

const MenuItemResource kFile[] = {
    {.id = 8609, .text = "~New...", .accel = KeyCode(KEY_N, KEY_MOD1), .helpText = "Create a new object base"},
    {.id = 693, .text = "~Open...", .accel = KeyCode(KEY_O, KEY_MOD1), .helpText = "Open an object base"},
    {.id = 670, .text = "~Save", .accel = KeyCode(KEY_S, KEY_MOD1), .helpText = "Save the object base"},
    {.id = 671, .text = "Save ~as...", .helpText = "Save under another name", .disabled = true},
    {},
    {.id = 361, .text = "E~xit", .accel = KeyCode(KEY_F4, KEY_MOD2), .helpText = "Leave the program"},
};
const MenuResource kFileMenu{356, kFile};
const MenuItemResource kOptions[] = {
    {.id = 906, .text = "~Toolbar", .helpText = "Show the tool bar", .bits = MIB_AUTOCHECK, .checked = true},
    {.id = 908, .text = "~Statusbar", .helpText = "Show the status bar", .bits = MIB_AUTOCHECK, .checked = true},
};
const MenuResource kOptionsMenu{368, kOptions};
const MenuItemResource kWindowItems[] = {
    {.id = 372, .text = "~Cascade", .accel = KeyCode(KEY_F5, KEY_SHIFT), .helpText = "Cascade the MDI windows"},
    {.id = 373, .text = "~Tile", .accel = KeyCode(KEY_F4, KEY_SHIFT), .helpText = "Tile the MDI windows"},
    {.id = 374, .text = "Arrange ~horizontal", .helpText = "Tile the MDI windows horizontally"},
    {.id = 375, .text = "Arrange ~vertical", .helpText = "Tile the MDI windows vertically"},
    {.id = 376, .text = "Arrange ic~ons", .helpText = "Arrange the minimised MDI windows"},
    {.id = 377, .text = "Close ~all", .helpText = "Close all MDI windows"},
};
const MenuResource kWindowMenu{371, kWindowItems};
const MenuItemResource kHelpItems[] = {
    {.id = 711, .text = "~Index", .helpText = "Help index"},
    {.id = 654, .text = "~About...", .helpText = "About the program"},
};
const MenuResource kHelpMenu{369, kHelpItems};
// Each entry's id repeats the number of the popup it opens, for example 371 for both the Window
// entry and kWindowMenu. main fetches the Window popup from the bar by that number, so the two
// must stay equal.
const MenuItemResource kBarItems[] = {
    {.id = 356, .text = "~File", .helpText = "File operations", .popup = &kFileMenu},
    {.id = 368, .text = "~Options", .helpText = "Various options", .popup = &kOptionsMenu},
    {.id = 371, .text = "~Window", .helpText = "Window operations", .popup = &kWindowMenu},
    {.id = 369, .text = "~Help", .helpText = "Help on various topics", .popup = &kHelpMenu},
};
const MenuResource kBar{9379, kBarItems};

// Pictures 901-906 drawn here: a page, a folder, a disk, scissors-like cross, a box, a question mark.
class Pictures {
public:
    // Packs six painted 16x16 pictures into an in-memory resource directory and makes it the
    // source of resources. The loop's bounds must cover the ids MainWindow asks for, 901 to 906.
    Pictures() {
        for (uint16_t id = 901; id <= 906; ++id) {
            QImage image(16, 16, QImage::Format_ARGB32);
            // A new QImage has undefined pixels, so the background is cleared before anything is
            // drawn.
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            Draw(p, id);
            p.end();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            while (png.size() % 4) png.append('\0');
            // The offset is the length of data_ before this picture is appended, and the size
            // includes the zero padding. A first PNG of 150 bytes is padded to 152, so the second
            // starts at offset 152; each offset thus stays a multiple of 4.
            entries_.push_back({RSC_BITMAP, id, uint32_t(data_.size()), uint32_t(png.size())});
            data_.insert(data_.end(), png.begin(), png.end());
        }
        // The directory keeps bare pointers into both vectors, so it is filled only after the
        // loop: a later push_back or insert could move their storage. For the same reason nothing
        // may be added to them afterwards.
        dir_ = {ZubResMagic, ZubResVersion, uint32_t(entries_.size()), uint32_t(data_.size()), entries_.data(),
                data_.data(), "PICTURES.DLL"};
        mgr_ = std::make_unique<ResMgr>(&dir_);
        Resource::SetResManager(mgr_.get());
    }
    // Withdraws the manager before the members go, so that no global pointer to it is left behind.
    ~Pictures() { Resource::SetResManager(nullptr); }

private:
    static void Draw(QPainter& p, uint16_t id) {
        p.setPen(QPen(Qt::black, 1));
        switch (id) {
        case 901:
            p.setBrush(Qt::white);
            p.drawRect(3, 1, 10, 14);
            break;
        case 902:
            p.setBrush(QColor(240, 200, 80));
            p.drawRect(1, 4, 14, 10);
            break;
        case 903:
            p.setBrush(QColor(60, 90, 200));
            p.drawRect(2, 2, 12, 12);
            p.setBrush(Qt::white);
            p.drawRect(5, 2, 6, 4);
            break;
        case 904:
            p.setPen(QPen(Qt::darkRed, 2));
            p.drawLine(3, 3, 13, 13);
            p.drawLine(13, 3, 3, 13);
            break;
        case 905:
            p.setBrush(QColor(120, 200, 120));
            p.drawEllipse(2, 2, 12, 12);
            break;
        // Takes 906, the one id of the loop without a case of its own.
        default:
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
            p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
    }

    std::vector<ZubResEntry> entries_;
    std::vector<unsigned char> data_;
    ZubResDirectory dir_{};
    // Declared last and so destroyed first, while the directory and the data it was built on still
    // exist.
    std::unique_ptr<ResMgr> mgr_;
};

// The main window placing its bars as the application does on every resize.
class MainWindow : public WorkWindow {
public:
    MainWindow() : WorkWindow(nullptr), toolBox(this), statusBar(this) {
        // A 0 makes a separator and uses up no picture. The six real ids take 901 to 906 in order:
        // 8609 gets 901, 670 gets 903, 904 gets 904 and 711 gets 906. Another button here needs
        // another picture in Pictures.
        const uint16_t buttons[] = {8609, 693, 670, 0, 904, 905, 0, 711};
        uint16_t picture = 901;
        for (uint16_t id : buttons) {
            if (!id) {
                toolBox.InsertSeparator();
                continue;
            }
            toolBox.InsertItem(id, ResId(picture++, RSC_BITMAP));
            toolBox.ChangeHelpText(id, String("Button"));
        }
        statusBar.InsertItem(1, 60, SIB_CENTER);
        statusBar.InsertItem(2, 40, SIB_CENTER);
        statusBar.SetItemText(1, String("17:45"));
        statusBar.SetItemText(2, String("NUM"));
        statusBar.SetText(String("Ready"));
        toolBox.Show();
        statusBar.Show();
    }
    // The status bar keeps its own height and moves to the bottom edge, while the tool box takes
    // the height it calculates for itself at the top. With an output area of 640x400 and a status
    // bar 20 high, the bar lands at y = 380.
    void Resize() override {
        const Size out = GetOutputSizePixel();
        const long h = statusBar.GetSizePixel().Height();
        statusBar.SetPosSizePixel(Point(0, out.Height() - h), Size(out.Width(), h));
        toolBox.SetPosSizePixel(Point(0, 0), Size(out.Width(), toolBox.CalcWindowSizePixel().Height()));
    }
    ToolBox toolBox;
    StatusBar statusBar;
};

// A null widget counts as a failed save, so callers can pass the result of a lookup unchecked. Qt
// picks the image format from the path's suffix.
bool Save(QWidget* w, const QString& path) {
    const bool ok = w && w->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "cannot write", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-shell <directory>\n");
        return 2;
    }
    // Qt reads this variable when its application object is created, so it is set before
    // InitToolkit. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application::InitToolkit();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    // Comes before the MenuBar below, which is built from resource number 9379, the number of this
    // table.
    RegisterMenuResource(kBar);
    app.SetAppName(String("Modeler"));
    // Must stand before the main window, whose constructor asks for the bitmaps; as a local
    // declared earlier it also outlives that window.
    Pictures pictures;

    MainWindow main;
    main.SetText(String("Modeler - project.zub"));
    app.SetAppWindow(&main);
    main.SetSizePixel(Size(640, 440));
    MenuBar bar(ResId(9379, RSC_MENU));
    app.ChangeAppMenu(&bar);
    app.ChangeMDIMenu(bar.GetPopupMenu(371));
    main.Show();

    MDIWindow classes(&main), relations(&main);
    classes.SetText(String("Inheritance - all classes"));
    relations.SetText(String("Relationships - view 1"));
    classes.Show();
    relations.Show();
    // Tiling comes first, then relations is raised, so the picture shows the second window in
    // front.
    app.Vertical();
    relations.ToTop();
    // Showing and resizing leave events queued, and handling them can queue more, hence several
    // rounds before the grab.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();

    bool ok = Save(GetFrameWidget(&main), dir + QStringLiteral("/shell.png"));

    QMenu* windowMenu = GetQMenu(bar.GetPopupMenu(371));
    // popup returns at once, where exec would wait for a choice and the program would never reach
    // the grab.
    windowMenu->popup(QPoint(0, 0));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // Save is called before ok is tested, so an earlier failure does not keep this picture from
    // being written.
    ok = Save(windowMenu, dir + QStringLiteral("/window-menu.png")) && ok;
    windowMenu->hide();

    // The help viewer at the help id of the first dialog resource that has one.
    uint32_t helpId = 0;
    // Each form is built only to read its property and is dropped at the end of its round.
    // Resources that fail to build or have help id 0 are passed over; if none qualifies, helpId
    // stays 0 and the index is shown.
    for (uint16_t resId : GetDialogResourceIds()) {
        QDialog form;
        if (BuildDialogResource(resId, &form) && form.property("helpId").toUInt()) {
            helpId = form.property("helpId").toUInt();
            break;
        }
    }
    HelpViewer::ShowTopic(helpId ? helpId : HELP_INDEX);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // The viewer is found by object name among the top-level widgets. If none matches, the pointer
    // stays null and Save reports the failure.
    QWidget* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpViewer")) viewer = w;
    ok = Save(viewer, dir + QStringLiteral("/help.png")) && ok;
    HelpViewer::Close();
    // The global app outlives the local menu bar, so both menus are detached before bar is
    // destroyed.
    app.ChangeMDIMenu(nullptr);
    app.ChangeAppMenu(nullptr);
    return ok ? 0 : 1;
}
