// Renders the program's own controls with sample data offscreen into PNG
// files, to look at them without running the program.
//
//   render-gui-controls <directory>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/drag_outline_list.h"
#include "gui/folder_tab.h"
#include "gui/grid_list.h"
#include "gui/gui_services.h"
#include "gui/outline_list.h"
#include "gui/tree_list.h"
#include "objectbase/doc_table.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"
#include "platform/tools/resmgr.h"

namespace {

// It overrides nothing, because main starts no event loop: the windows are shown, fed with keys
// and updated by direct calls.
class RenderApp : public Application {
} app;

// Reports a failure on stderr and the written path on stdout, so the output of a run is the list
// of finished pictures.
bool Save(const Window& window, const std::string& path) {
    if (!window.SaveScreenshot(String(path))) {
        std::fprintf(stderr, "render-gui-controls: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// A small picture: a framed square in a colour.
Bitmap Picture(uint32_t argb) {
    // Pixels start as 0, and the loops touch just rows and columns 2 to 13. That leaves a margin
    // of two pixels around a 12 by 12 square whose outermost pixels are black.
    std::vector<uint32_t> px(16 * 16, 0);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) px[size_t(y * 16 + x)] = (x == 2 || x == 13 || y == 2 || y == 13) ? 0xFF000000 : argb;
    return Bitmap(16, 16, std::move(px));
}

const char* const kClasses[] = {"Account",  "Address",   "Bank",      "Customer", "CustomerList", "Invoice",
                                "LineItem", "Order",     "Payment",   "Product",  "Shipment",     "Supplier",
                                "Tax",      "Warehouse", "ZipCode"};
// The controls identify an entry by its data pointer. The addresses of these elements serve as
// distinct pointers; their values are not used.
int g_data[64];

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-gui-controls <directory>\n");
        return 2;
    }
    // This must come before InitToolkit, since Qt chooses its platform plugin when the application
    // object is created. A value already in the environment wins, so the windows can also be shown
    // on a real display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string dir = argv[1];
    // The result is ignored because an existing directory is fine. If the directory cannot be
    // created, the first Save reports it.
    mkdir(dir.c_str(), 0777);
    Application::InitToolkit();
    app.SetAppName("ZUB/C++");
    InstallGuiServices();
    // Both pictures are declared outside the blocks below because tree entries keep pointers to
    // them, so they must outlive the controls.
    const Bitmap classPicture = Picture(0xFF00FFFF);
    const Bitmap openPicture = Picture(0xFFFFFF00);
    // Save stands on the left of each "&& ok" below, so one failed picture does not stop the later
    // ones from being written.
    bool ok = true;

    {
        // Folder tabs in all four orientations, the second tab selected.
        Window frame(nullptr);
        frame.SetOutputSizePixel(Size(520, 300));
        frame.ChangeBackgroundBrush(Brush(Color(COL_WHITE)));
        // Orientation 1 goes below, 0 above, 2 to the left and 3 to the right. In the 520 by 300
        // frame the strips surround an empty middle, the horizontal ones from x 40 to 480.
        FolderTab bottom(&frame, 1), top(&frame, 0), left(&frame, 2), right(&frame, 3);
        bottom.SetPosSizePixel(Point(40, 270), Size(440, 16));
        top.SetPosSizePixel(Point(40, 14), Size(440, 16));
        left.SetPosSizePixel(Point(10, 40), Size(16, 220));
        right.SetPosSizePixel(Point(494, 40), Size(16, 220));
        for (FolderTab* tab : {&bottom, &top, &left, &right}) {
            tab->ChangeSelectHdl(Link([](void*) -> long { return 0; }));
            for (int i = 0; i < 6; ++i) tab->InsertTab(String(kClasses[i]), &g_data[i]);
            tab->NumberTabs(0);
            tab->SelectTabPos(1);
        }
        frame.Show();
        frame.Update();
        ok = Save(frame, dir + "/folder-tab.png") && ok;
    }
    {
        Window frame(nullptr);
        frame.SetOutputSizePixel(Size(260, 240));
        OutlineList list(&frame);
        list.SetPosSizePixel(Point(0, 0), Size(260, 240));
        // Entries 0, 3, 6, 9 and 12 get a picture and the others do not, which shows how the texts
        // line up in a mixed list.
        for (int i = 0; i < 15; ++i)
            if (i % 3 == 0)
                list.InsertBitmapItem(&g_data[i], String(kClasses[i]), &classPicture);
            else
                list.InsertItem(&g_data[i], String(kClasses[i]));
        list.SelectItemPos(2);
        list.SelectItemPos(3);
        list.Show();
        frame.Show();
        list.GrabFocus();
        list.Update();
        ok = Save(frame, dir + "/outline-list.png") && ok;
    }
    {
        Window frame(nullptr);
        frame.SetOutputSizePixel(Size(300, 260));
        TreeListControl tree(&frame);
        tree.SetPosSizePixel(Point(0, 0), Size(300, 260));
        // InsertEntry returns just a bool, so the new entry is looked up by its data. That works
        // because each index is used once; for repeated data FindEntry gives the first entry in
        // the list. Expanding the entry directly repaints nothing, which is enough before the
        // window is shown.
        auto add = [&](TreeListEntry* parent, int i, bool expanded) {
            tree.InsertEntry(parent, &g_data[i], String(kClasses[i]), &classPicture, &openPicture, TreeListControl::AtEnd);
            TreeListEntry* e = tree.FindEntry(&g_data[i]);
            e->SetExpanded(expanded);
            return e;
        };
        // The first entry inserted becomes the current one, so the key presses below start from
        // the root.
        TreeListEntry* root = add(nullptr, 0, true);
        TreeListEntry* bank = add(root, 2, true);
        add(bank, 1, false);
        TreeListEntry* customer = add(bank, 3, true);
        add(customer, 4, false);
        add(customer, 5, false);
        add(bank, 6, false);
        TreeListEntry* order = add(root, 7, true);
        add(order, 8, false);
        // The inner call's entry is left collapsed, so its child "Shipment" is in the tree but not
        // in the picture: 14 of the 15 entries show.
        add(add(order, 9, false), 10, false);
        add(root, 11, false);
        for (int i = 12; i < 15; ++i) add(root, i, false);
        tree.Show();
        frame.Show();
        tree.GrabFocus();
        // Three steps down from "Account" pass "Bank" and "Address" and end on "Customer", which
        // has children and is expanded.
        tree.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
        tree.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
        tree.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
        tree.GetListWindow().Update();
        ok = Save(frame, dir + "/tree-list.png") && ok;
    }
    {
        // The statistics of an object base as a grid.
        Window frame(nullptr);
        frame.SetOutputSizePixel(Size(420, 260));
        GridList grid(&frame);
        grid.SetPosSizePixel(Point(0, 0), Size(420, 260));
        const char* const rows[][3] = {
            {"Element", "Count", "Remarks"},
            {"Classes", "15", "Of these 3 are templates and 2 are persistent classes stored in the object base."},
            {"Slots", "122", "Data members, methods, constructors and destructors"},
            {"Datatypes", "9", ""},
            {"Modules", "4", "Each module is generated into its own header and source file."},
            {"Views", "2", ""},
            {"Relationships", "11", "7 of them are pairs with an inverse relationship"},
        };
        // The size must match the rows array above, as must the limits of the filling loops. Row 0
        // holds the headings.
        DocTable table(7, 3);
        table.ColumnWidth(0) = 2;
        table.ColumnWidth(1) = 1;
        table.ColumnWidth(2) = 4;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 3; ++c) table.SetCell(r, c, rows[r][c], 0);
        grid.Fill(table);
        grid.SelectItemPos(2);
        grid.Show();
        frame.Show();
        grid.Update();
        ok = Save(frame, dir + "/list-grid.png") && ok;
    }
    {
        // An MDI window built from the class window's resource, inside a frame.
        WorkWindow main(nullptr);
        // The application is told about the frame before the MDI window is built in it. The
        // controls are declared after their window, so they are destroyed before it, and the
        // window before the frame.
        app.SetAppWindow(&main);
        main.SetOutputSizePixel(Size(600, 420));
        MDIWindow window(&main, ResId(8946, RSC_MDIWINDOW));
        window.SetText(String("Slots of class Shape"));
        GroupBox declaration(&window, ResId(1));
        FixedText templ(&window, ResId(537)), name(&window, ResId(508)), library(&window, ResId(8940)),
            persistent(&window, ResId(8941));
        CheckBox ownSlots(&window, ResId(482)), showImplementation(&window, ResId(8942));
        CancelButton close(&window, ResId(2));
        PushButton more(&window, ResId(492)), info(&window, ResId(8834));
        HelpButton help(&window, ResId(324));
        DragOutlineList slotList(&window, ResId(485));
        Window toolArea(&window, ResId(8944));
        toolArea.Hide();
        templ.SetText(String("template < class T >"));
        name.SetText(String("class Shape"));
        library.SetText(String("Library class"));
        ownSlots.Check();
        showImplementation.Check();
        const char* const slotNames[] = {"Shape()", "~Shape()", "Draw(OutputDevice&)", "Move(long, long)", "area",
                                         "origin", "name"};
        // All slots share one data pointer, since nothing here looks an entry up by its data.
        for (const char* slot : slotNames) slotList.InsertItem(&g_data[0], String(slot));
        slotList.SelectItemPos(2);
        main.Show();
        window.SetPosPixel(Point(10, 10));
        window.Show();
        slotList.Update();
        ok = Save(main, dir + "/class-window.png") && ok;
        // The frame is destroyed at the end of this block, so the application must let go of it
        // first.
        app.SetAppWindow(nullptr);
    }
    UninstallGuiServices();
    // The exit code is 0 when all pictures were written, 1 when at least one failed and 2 for a
    // wrong command line.
    return ok ? 0 : 1;
}
