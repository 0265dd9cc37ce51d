// render-inheritance-window: the inheritance window on the rich test object
// base, rendered offscreen into a PNG file with the slots of a few classes
// shown, a slot selected and the focus frames drawn, for review by eye; then
// once more with the overview pane and the class list pane shown and a class
// node selected (OUTPUT-panes.png).
//
//   render-inheritance-window OUTPUT.png
#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <string>

#include "diagrams/diagram_services.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/inheritance_window.h"
#include "foundation/transfer_archive.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/application.h"
#include "services/zub_app_services.h"
#include "tests/objectbase/object_base_test_support.h"
#include "tests/support/test_support.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-inheritance-window OUTPUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MDIApplication gui;
    Application::InitToolkit();
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    app.OpenTextLibraries();
    RegisterExchangeFormatNames(String(), String(), String());
    InstallDiagrams();
    WorkWindow frame(nullptr);
    gui.SetAppWindow(&frame);
    frame.SetSizePixel(Size(1100, 800));
    frame.Show();
    auto* base = new ObjectBase();
    app.AppendObjectBase(base);
    testob::FillRichObjectBase(base);
    base->SetShowHandles(true);
    ModelClass* focus = nullptr;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        if (cls->GetSlotList().Count() > 0 && cls->GetSlotList().Count() < 8) {
            cls->SetShowSlotsFlag(true);
            if (!focus) focus = cls;
        }
    }
    auto* window = new ZubWin(base, &frame);
    window->SetSizePixel(Size(1000, 700));
    window->Show();
    for (int i = 0; i < 5; ++i) gui.Reschedule();
    window->RebuildGraph();
    if (NodeFigure* node = focus ? window->GetHierarchy()->FindNode(focus) : nullptr) {
        std::vector<Slot*> shown;
        window->GetDisplayedSlots(focus, shown);
        if (shown.size() > 1) {
            Rectangle line(0, 0, 0, 0);
            window->GetSlotRect(node, shown[0], line);
            window->SetSlotSelected(node, shown[0], line, true);
        }
        window->SetFocusNode(node);
        window->FocusSlotDown();
    }
    window->GetCanvasWindow()->Invalidate();
    window->GetCanvasWindow()->Update();
    for (int i = 0; i < 5; ++i) gui.Reschedule();
    bool ok = window->SaveScreenshot(String(argv[1]));

    std::string panes = argv[1];
    if (panes.size() > 4 && panes.compare(panes.size() - 4, 4, ".png") == 0) panes.resize(panes.size() - 4);
    panes += "-panes.png";
    window->ExecuteCommand(674);   // Overview
    window->ExecuteCommand(679);   // Class list
    // The first class box selected, as a click does: its entry follows.
    for (NodeFigure* node : window->GetHierarchy()->GetNodes()) {
        if (node->GetKind() != FigureClass) continue;
        window->GetHierarchy()->SelectNode(node, true, [window](NodeFigure* n) { window->InvalidateNode(n, true); });
        break;
    }
    window->GetCanvasWindow()->Invalidate();
    for (int i = 0; i < 5; ++i) gui.Reschedule();
    ok = window->SaveScreenshot(String(panes.c_str())) && ok;
    delete window;
    gui.SetAppWindow(nullptr);
    return ok ? 0 : 1;
}
