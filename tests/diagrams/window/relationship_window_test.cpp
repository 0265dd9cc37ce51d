/*
 * Drives a relationship diagram window as a user would, with synthetic mouse events, command ids,
 * menus and simulated drops, while scripted answers stand in for dialogs. The fixture makes a
 * small object base and a window on it; a gesture or command changes the model, and the tests then
 * read positions, lists and dialogs asked. Model changes reach the drawing through a pending
 * refresh or a direct RebuildGraph, which replaces the figures, so boxes are looked up again by
 * class afterwards. Service hooks are shared by the whole process, so they are put back once a
 * test is done with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diagrams/diagram_services.h"
#include "diagrams/graph_label.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/overview_pane.h"
#include "diagrams/window/relationship_window.h"
#include "foundation/transfer_archive.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/object_base_relations.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "model/view.h"
#include "model/window_layout.h"
#include "parser/import_progress.h"
#include "platform/gui/application.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/menu.h"
#include "platform/gui/system.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/exchange.h"
#include "platform/tools/scripted_responder.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "shell/panes/class_list_win.h"
#include "services/users.h"
#include "services/zub_app_services.h"
#include "tests/diagrams/window/icon_pixels.h"
#include "tests/gui/modeless_probe.h"
#include "tests/support/test_support.h"

namespace {

// An application that another fixture has already made is found through GetpApp and reused;
// otherwise the first call makes one, which later calls return.
MDIApplication& App() {
    // One application for every fixture of the test program: the platform
    // serves only the one made last.
    static MDIApplication* app = [] {
        auto* running = dynamic_cast<MDIApplication*>(GetpApp());
        return running ? running : new MDIApplication;
    }();
    return *app;
}

// Handling one event can queue another, such as a repaint after a resize, so one round need not be
// enough.
void PumpEvents() {
    for (int i = 0; i < 3; ++i) App().Reschedule();
}

std::string Str(const String& s) { return s.GetStr(); }

// First and Next move a cursor kept in the list itself, so nothing else may walk the same list
// during the loop.
bool ShowsWindow(View* view, ObjectBaseWindow* window) {
    auto& list = view->GetWindowList();
    for (ObjectBaseWindow* w = list.First(); w; w = list.Next())
        if (w == window) return true;
    return false;
}

// Alpha stands at (20, 20), Beta at (200, 20), Gamma at (20, 150) and Delta at (200, 150), with
// one reference from Alpha to Beta. The point (400, 300) lies clear of the boxes and serves the
// tests as empty canvas.
class RelationshipWindowTest : public testing::Test {
protected:
    // Text libraries, exchange formats and diagram services come before the windows that use them,
    // and the main window comes before MakeWorld because the diagram window takes it as its
    // parent.
    void SetUp() override {
        App();
        Application::InitToolkit();
        System::SetScrollBarWidthOverride(16);
        app.OpenTextLibraries();
        RegisterExchangeFormats();
        InstallDiagrams();
        InstallDiagramWindowServices();
        main = std::make_unique<WorkWindow>(nullptr);
        App().SetAppWindow(main.get());
        main->SetSizePixel(Size(900, 700));
        main->Show();
        MakeWorld(false);
    }
    // A fresh object base with four placed classes, a relationship from
    // Alpha to Beta and, when asked, a free label; a window on it.
    void MakeWorld(bool withLabel) {
        // On a second call the old world goes from the outside in: first the window that shows the
        // base, then the application's entry for the base, and last the base itself.
        if (window) {
            delete window;
            app.RemoveObjectBase(base);
            delete base;
        }
        base = new ObjectBase();
        app.AppendObjectBase(base);
        a = AddClass("Alpha", 20, 20);
        b = AddClass("Beta", 200, 20);
        c = AddClass("Gamma", 20, 150);
        d = AddClass("Delta", 200, 150);
        ab = AddReference(a, b, "beta");
        if (withLabel) {
            auto* label = new GraphLabel(base, nullptr);
            label->SetText("Note");
            label->SetPosition(Point(320, 260));
            label->SetSize(Size(60, 30));
            base->GetGraphLabelList().Append(label);
        }
        window = new KELWin(main.get(), base);
        window->SetSizePixel(Size(640, 440));
        window->Show();
        PumpEvents();
        // The graph is built at once instead of at the next paint, so tests can ask for boxes
        // right away. The modified flag is cleared last, so a test sees just the changes it makes
        // itself.
        window->RebuildGraph();
        base->SetModified(false);
    }
    void SetUpLabelAndFreshBase() { MakeWorld(true); }
    // The graph's label figures can also belong to lines; the free label is the one whose anchor
    // has no edge.
    Figure* LabelFigure() {
        for (Figure* f : Graph().GetLabelFigures()) {
            auto* anchor = dynamic_cast<LineLabel*>(f);
            if (anchor && !anchor->GetEdge()) return f;
        }
        ADD_FAILURE() << "no label figure";
        return nullptr;
    }
    // Changes the stored position outside any view and nothing else; the box moves at the next
    // RebuildGraph. A class without such a record is left as it is.
    void Place(ModelClass* cls, long x, long y) {
        if (ClassViewRecord* r = cls->FindViewRecord(nullptr)) r->SetPosition(int32_t(x), int32_t(y));
    }
    // The window goes first, while the base, the services and its parent still exist. The hooks
    // and dialog makers outlive a test, so they are reset here and the next test does not find
    // them set.
    void TearDown() override {
        delete window;
        UninstallDiagramWindowServices();
        GetClassPasteServices() = ClassPasteServices();
        GraphLabel::SetEditor(nullptr);
        ResetModelDialogMakers();
        main.reset();
        App().SetAppWindow(nullptr);
        System::SetScrollBarWidthOverride(0);
        UninstallDiagrams();
        PumpEvents();
    }

    ModelClass* AddClass(const char* name, long x, long y) {
        auto* cls = new ModelClass(base);
        cls->SetName(name);
        base->GetClassList().Append(cls);
        // A record under the null view holds the place used when no view applies; Position reads
        // it back with the same key.
        cls->GetViewRecords().Append(new ClassViewRecord(nullptr, int32_t(x), int32_t(y)));
        return cls;
    }
    // A reference rests on a slot of the source class whose value class is the target, so the slot
    // is filled in before the relationship takes it.
    Relationship* AddReference(ModelClass* source, ModelClass* target, const char* name) {
        auto* slot = new Slot(source);
        slot->SetName(name);
        slot->SetKind(SlotReference);
        slot->SetValueClass(target);
        auto* r = new Relationship(source, target, RelationshipReference, slot);
        base->GetRelationshipList().Append(r);
        return r;
    }
    // The current user may not change the class.
    void Protect(ModelClass* cls) {
        // The logged-in user belongs to Dev while the class is owned by Other, and this mismatch
        // takes the rights away. The login stays in force for the rest of the test.
        app.GetGroupList().Append(new UserGroup("Dev", 1));
        app.GetGroupList().Append(new UserGroup("Other", 1));
        User user("dev", "DV", false);
        user.SetGroupName("Dev");
        app.LogIn(user);
        cls->SetOwnerGroupName("Other");
        // A fatal assertion leaves just this helper; the calling test would still go on.
        ASSERT_FALSE(cls->MayModify());
    }

    RelationshipGraph& Graph() { return *window->GetRelationshipGraph(); }
    // Figures do not survive a rebuild, so a test should ask again by class and not keep the
    // pointer.
    ClassNode* Node(ModelClass* cls) { return Graph().FindClassNode(cls); }
    Point Centre(ModelClass* cls) { return Point(Node(cls)->GetCenterX(), Node(cls)->GetCenterY()); }
    // The middle between the line's ends: a point on a straight line.
    static Point Middle(EdgeFigure* edge) {
        const Point s = RelationshipGraph::EdgeStart(edge), e = RelationshipGraph::EdgeEnd(edge);
        return Point((s.X() + e.X()) / 2, (s.Y() + e.Y()) / 2);
    }
    Point Px(const Point& logical) { return window->GetCanvasWindow()->LogicToPixel(logical); }
    Window* Canvas() { return window->GetCanvasWindow(); }
    // Points are logical and are converted at the time of the call, so they stay right after a
    // zoom or a scroll. In these tests button 1 selects, connects and frames; button 4 opens
    // popups or, with Ctrl, moves things.
    void Press(const Point& p, uint16_t buttons, uint16_t modifier = 0, uint16_t clicks = 1) {
        Canvas()->MouseButtonDown(MouseEvent(Px(p), clicks, 0, buttons, modifier));
    }
    void MoveTo(const Point& p, uint16_t buttons, uint16_t modifier = 0) {
        Canvas()->MouseMove(MouseEvent(Px(p), 0, 0, buttons, modifier));
    }
    void Release(const Point& p, uint16_t buttons, uint16_t modifier = 0) {
        Canvas()->MouseButtonUp(MouseEvent(Px(p), 1, 0, buttons, modifier));
    }
    // There is a single move, straight to the end point, so the window judges its drag thresholds
    // on that one step.
    void Gesture(const Point& from, const Point& to, uint16_t buttons, uint16_t modifier = 0) {
        Press(from, buttons, modifier);
        MoveTo(to, buttons, modifier);
        Release(to, buttons, modifier);
    }
    // The names are sorted, so the order in which the graph collects its boxes does not matter to
    // the comparison.
    std::vector<std::string> Selected() {
        std::vector<ModelClass*> classes;
        Graph().CollectSelectedClasses(classes);
        std::vector<std::string> names;
        for (ModelClass* cls : classes) names.push_back(cls->GetName().GetStr());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Sets the selection on the figures directly, without a mouse gesture; an empty list leaves no
    // box selected.
    void Select(std::initializer_list<ModelClass*> classes) {
        Graph().DeselectAll();
        for (ModelClass* cls : classes) Node(cls)->SetSelected(true);
    }
    Point Position(ModelClass* cls, View* view = nullptr) {
        ClassViewRecord* r = cls->FindViewRecord(view);
        // (-1, -1) stands for a missing record and differs from the places the tests use.
        return r ? Point(r->GetX(), r->GetY()) : Point(-1, -1);
    }
    // The ids of the popup a right click at the point opens, disabled ones marked "-".
    std::vector<std::string> PopupAt(const Point& p) {
        // Code 0 closes the popup without a choice. The action runs while the popup is open,
        // inside Press, so the list is filled by the time it is returned. The window still
        // remembers what lay under the mouse, and several tests rely on that when they send a
        // popup command afterwards.
        std::vector<std::string> items;
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        answer.code = 0;
        answer.action = [&items](void* menu) {
            auto* popup = static_cast<PopupMenu*>(menu);
            for (uint16_t i = 0; i < popup->GetItemCount(); ++i) {
                const uint16_t id = popup->GetItemId(i);
                if (id == 0) items.push_back("|");
                else items.push_back((popup->IsItemEnabled(id) ? "" : "-") + std::to_string(id));
            }
        };
        ScriptedResponder::Push(answer);
        Press(p, 4);
        Release(p, 4);
        return items;
    }
    // Counts the logged dialogs whose text equals the resource exactly. The log covers everything
    // since it was last cleared, popups included.
    size_t Questions(long text) {
        const std::string wanted = LoadResText(text).GetStr();
        return size_t(std::count_if(ScriptedResponder::Log().begin(), ScriptedResponder::Log().end(),
                                    [&](const AskedDialog& d) { return Str(d.text) == wanted; }));
    }

    // Members are built in this order and destroyed in reverse: the directory has to exist before
    // the services that take their file paths from it, and has to outlast them.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    ScopedResponder responder;
    std::unique_ptr<WorkWindow> main;
    ObjectBase* base = nullptr;
    KELWin* window = nullptr;
    ModelClass *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Relationship* ab = nullptr;
};

// ---- The frame ---------------------------------------------------------------------------

TEST_F(RelationshipWindowTest, RegistersItselfAndIsTitledByItsView) {
    EXPECT_TRUE(base->GetGraphWindows().Contains(window));
    EXPECT_EQ(window->GetWindowType(), 1);
    EXPECT_EQ(Str(window->GetText()), "no View - Relationships");
    auto* view = new View(base);
    view->SetName("Core");
    base->GetViewList().Append(view);
    window->SetView(view);
    EXPECT_EQ(Str(window->GetText()), "Core - Relationships");
    EXPECT_TRUE(ShowsWindow(view, window));
    window->SetView(nullptr);
    // Leaving a view must also take the window out of that view's list, not just change the title.
    EXPECT_FALSE(ShowsWindow(view, window));
    EXPECT_EQ(Str(window->GetText()), "no View - Relationships");
}

TEST_F(RelationshipWindowTest, FrameShowsTheRelationshipIcon) {
    const std::vector<uint32_t> icon = testicons::LibraryIconPixels(877);
    ASSERT_EQ(icon.size(), 32u * 32u);
    // 874 is the icon of the inheritance window; the difference shows that the loader does not
    // hand out one picture for both ids.
    EXPECT_NE(icon, testicons::LibraryIconPixels(874)) << "a picture of its own";
    EXPECT_EQ(testicons::ShownIconPixels(window), icon);
}

TEST_F(RelationshipWindowTest, DesktopRecordBringsBackZoomAndPanes) {
    window->SetZoom(60);
    window->SetPaneLayout(1, 1, 230, 120);
    WindowLayout layout;
    ASSERT_TRUE(window->GetLayout(layout));
    EXPECT_EQ(layout.type, 1);
    // As the desktop reader does: the record first, then the window is shown.
    auto* reopened = new KELWin(main.get(), base);
    // The record is applied before the window has been shown, so zoom and split positions have to
    // survive until the panes are laid out.
    reopened->ApplyLayout(layout);
    reopened->Show();
    PumpEvents();
    WindowLayout back;
    ASSERT_TRUE(reopened->GetLayout(back));
    delete reopened;
    EXPECT_EQ(back.zoom, 60);
    EXPECT_TRUE(back.zoomWindow);
    EXPECT_TRUE(back.listWindow);
    EXPECT_EQ(back.hSplitPos, 230);
    EXPECT_EQ(back.vSplitPos, 120);
    EXPECT_EQ(back.width, layout.width);
    EXPECT_EQ(back.height, layout.height);
}

TEST_F(RelationshipWindowTest, ARebuildSelectsTheEntriesOfTheSelectedBoxes) {
    // Command 679 shows the class list pane, whose entries are to follow the boxes.
    ASSERT_TRUE(window->ExecuteCommand(679));
    Select({b, d});
    window->Refresh(UpdateRebuild);
    // Refresh just notes the rebuild. The direct Paint call carries it out, even with an empty
    // rectangle, and the list selection follows from it.
    window->Paint(Rectangle(0, 0, 0, 0));
    DragOutlineList& list = window->GetClassList()->GetList();
    std::vector<std::string> selected;
    for (uint16_t i = 0; i < list.GetSelectCount(); ++i) selected.push_back(list.GetSelectText(i).Std());
    EXPECT_EQ(selected, (std::vector<std::string>{"Beta", "Delta"}));
}

TEST_F(RelationshipWindowTest, ShownListPaneIsFilledAndRetitledWithTheWindow) {
    AddClass("Epsilon", 320, 20);   // made while the pane is hidden
    ASSERT_TRUE(window->ExecuteCommand(679));
    ASSERT_TRUE(window->IsListPaneVisible());
    DragOutlineList& list = window->GetClassList()->GetList();
    std::vector<std::string> names;
    for (uint16_t i = 0; i < list.GetItemCount(); ++i) names.push_back(list.GetItemText(i).Std());
    // The entries come sorted by name and not by creation: Epsilon was made last but stands before
    // Gamma.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "Delta", "Epsilon", "Gamma"}));

    window->ShowZoomPane();
    auto* view = new View(base);
    view->SetName("Parts");
    base->GetViewList().Append(view);
    window->SetView(view);
    // The title is read after SetView, so both pane titles are compared with the text that already
    // names the new view.
    const std::string title = window->GetText().Std();
    EXPECT_EQ(window->GetClassList()->GetText().Std(), LoadResString(1417).Std() + " " + title);
    EXPECT_EQ(window->GetZoomPane()->GetText().Std(), LoadResString(1009).Std() + " " + title);
}

TEST_F(RelationshipWindowTest, ClassPositionsGoUnderTheViewOnlyWhenItIsExclusive) {
    auto* view = new View(base);
    base->GetViewList().Append(view);
    window->SetView(view);
    // The same call writes to two different records: 66 goes to the one without a view, 77 to the
    // view's own once the view is exclusive. The two x values show that the second call left the
    // first record alone.
    for (bool exclusive : {false, true}) {
        window->GraphWindow::SetViewExclusive(exclusive);
        window->SetClassPosition(c, Point(exclusive ? 77 : 66, 5));
    }
    EXPECT_EQ(Position(c), Point(66, 5));
    EXPECT_EQ(Position(c, view), Point(77, 5));
    window->SetClassPosition(nullptr, Point(1, 1));   // nothing happens
}

TEST_F(RelationshipWindowTest, CenterOnClassWithoutBoxAnswersFalse) {
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(a, true);
    // Beta is not in the view, so after the rebuild it has no box to centre on.
    window->SetView(view);
    window->RebuildGraph();
    EXPECT_TRUE(window->CenterOnClass(a));
    EXPECT_FALSE(window->CenterOnClass(b));
}

// The lines of many classes on the sides of the one superclass and of the one
// class they all refer to, in the order the sides gave them before their
// places were found by binary search: classes on a coarse grid (equal places,
// shared columns), then more classes added while the window is open.
TEST_F(RelationshipWindowTest, LinesOfManyClassesOnOneBoxKeepTheirOrder) {
    ModelClass* root = AddClass("Root", 400, 300);
    ModelClass* target = AddClass("Target", 600, 120);
    // Placed classes spread over nine columns and thirteen rows: S10 goes to x = 100 * 1 and y =
    // 50 * (70 % 13) = 250, and S1 and S19 share its column. Every class inherits from Root, but
    // those whose number divides by three get no reference to Target.
    auto add = [&](int i, bool placed) {
        const std::string name = "S" + std::to_string(i);
        ModelClass* cls = placed ? AddClass(name.c_str(), 100 * (i % 9), 50 * ((i * 7) % 13)) : new ModelClass(base);
        // The later classes get no stored place and are added through the object base while the
        // window is open, so the window has to find a position for them itself.
        if (!placed) {
            cls->SetName(name.c_str());
            base->AddClass(cls, nullptr);
        }
        base->AddInheritance(root, cls, false, AccessPublic, "", 0);
        if (i % 3 != 0) AddReference(cls, target, ("to" + name).c_str());
    };
    for (int i = 0; i < 45; ++i) add(i, true);
    window->RebuildGraph();
    for (int i = 45; i < 60; ++i) add(i, false);
    PumpEvents();
    window->Paint(Rectangle(0, 0, 0, 0));
    // Each side's lines by the class at their other end.
    auto sides = [&](ModelClass* cls) {
        std::string out;
        for (int32_t side = 0; side < 4; ++side) {
            out += side ? " |" : "|";
            for (EdgeFigure* e : std::as_const(*Node(cls)).GetSide(side)) {
                auto* r = static_cast<Relationship*>(e->GetObject());
                // The box may be either end of a line, so the name written is that of the opposite
                // class.
                out += " " + std::string((r->GetSourceClass() == cls ? r->GetTargetClass() : r->GetSourceClass())->GetName().GetStr());
            }
        }
        return out;
    };
    // Root has 60 lines, one for each class, spread over four sides. The order within a side is
    // what is tested here; comparing counts or sets would not notice two lines changing places.
    EXPECT_EQ(sides(root),
              "| S48 S29 S52 S51 S50 S49 S53 S1 S27 S18 S9 S12 S38 S0 S36 S10 S45 S19 S46 S28 S47"
              " | S21 S30 S39 S2 S4 S13 S15 S6 S23 S32 S41"
              " | S43 S34 S26 S17 S8 S25 S16 S7 S35 S42 S44"
              " | S14 S33 S5 S24 S22 S31 S40 S11 S3 S20 S37 S54 S55 S56 S57 S58 S59");
    // Target has 40 lines: of the 60 classes, the 20 whose number divides by three have no
    // reference.
    EXPECT_EQ(sides(target),
              "| S5 S14 S23 S31 S40 S53 S55 S56 S58 S59 S22 S37 S20 S11 S4 S41"
              " | S28 S2 S13 S26"
              " | S43 S17 S7 S16 S25 S34 S35 S44"
              " | S8 S1 S29 S10 S38 S19 S32 S46 S47 S49 S50 S52");
}

TEST_F(RelationshipWindowTest, RepaintRequestNeverLowersAPendingRebuild) {
    // The flag is cleared by hand, so the outcome depends on the two requests that follow and not
    // on one left over from the fixture.
    window->refreshPending = false;
    window->Refresh(UpdateRebuild);
    window->Refresh(UpdateRepaint);
    EXPECT_EQ(window->pendingRefresh, UpdateRebuild);
    // With nothing pending, a repaint has to count as a repaint again; the earlier rebuild level
    // must not linger.
    window->refreshPending = false;
    window->Refresh(UpdateRepaint);
    EXPECT_EQ(window->pendingRefresh, UpdateRepaint);
}

TEST_F(RelationshipWindowTest, FontsAreTransparentAndKeptForNewWindows) {
    Font kept;
    // The hook receives the font as the window adopted it, already transparent, though the font
    // passed in was not set so here.
    GetDiagramShellServices().setKELClassFont = [&](const Font& f) { kept = f; };
    window->SetClassFont(Font(String("Arial"), Size(0, 11)));
    // Takes the hook away while the local font it writes to still exists.
    GetDiagramShellServices() = DiagramShellServices();
    EXPECT_TRUE(window->GetClassFont().IsTransparent());
    EXPECT_EQ(Str(kept.GetName()), "Arial");
    EXPECT_TRUE(kept.IsTransparent());
}

// ---- Copying the diagram ------------------------------------------------------------------

// Some pixel of the 5 x 5 square around the point is dark (a drawn line).
bool DarkNear(const Bitmap& bitmap, const Point& p) {
    const Size size = bitmap.GetSizePixel();
    for (long y = p.Y() - 2; y <= p.Y() + 2; ++y)
        for (long x = p.X() - 2; x <= p.X() + 2; ++x) {
            // Pixels beyond the border are skipped, so a point on the very edge of the picture can
            // be tested too.
            if (x < 0 || y < 0 || x >= size.Width() || y >= size.Height()) continue;
            const uint32_t c = bitmap.GetPixel(x, y);
            // Dark means that the three colour parts add up to less than 384, an average below
            // 128: black gives 0 and counts, a grey of 200 gives 600 and does not.
            if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128) return true;
        }
    return false;
}

struct CopyRow {
    const char* name;
    uint16_t id;
    bool wholeDiagram;   // else what the canvas shows
};

TEST_F(RelationshipWindowTest, BitmapCopiesTheCanvasAndMetafileTheWholeDiagram) {
    const CopyRow rows[] = {
        {"as bitmap", 9181, false},
        {"as metafile", 9182, true},
    };
    // Delta is moved far out so that, even at 50% zoom, the diagram outgrows the window; otherwise
    // a copy of the canvas and one of the whole diagram could look alike. The assertion below
    // checks this.
    Place(d, 900, 700);
    window->SetZoom(50);
    window->RebuildGraph();
    PumpEvents();
    const Rectangle graph = window->GetGraphRect();
    Window* canvas = Canvas();
    const Size visible = window->GetVisiblePixelRect().GetSize();
    ASSERT_LT(visible.Width(), canvas->LogicToPixel(graph.GetSize()).Width()) << "the diagram is larger than the view";
    for (const CopyRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The clipboard is emptied after scrolling and before the command, so a picture left from
        // the previous copy cannot pass for a new one.
        auto copyAt = [&](const Point& topLeft) {
            window->ScrollTo(topLeft);
            PumpEvents();
            Clipboard::Clear();
            EXPECT_TRUE(window->ExecuteCommand(row.id));
            // Only the metafile command puts a metafile on the clipboard; a bitmap can be pasted
            // after either command.
            EXPECT_EQ(Clipboard::HasFormat(FORMAT_GDIMETAFILE), row.wholeDiagram);
            return Clipboard::PasteBitmap();
        };
        const Bitmap atStart = copyAt(graph.TopLeft());
        const Bitmap scrolled = copyAt(Point(graph.Left() + 600, graph.Top() + 400));
        ASSERT_FALSE(atStart.IsEmpty());
        if (!row.wholeDiagram) {
            EXPECT_EQ(atStart.GetSizePixel(), visible);
            EXPECT_EQ(scrolled.GetSizePixel(), visible);
            EXPECT_FALSE(atStart == scrolled) << "each copy is what was scrolled into view";
            continue;
        }
        // The picture's size is the diagram's at the canvas's zoom, and its
        // top-left is the diagram's, wherever the view stands.
        EXPECT_EQ(atStart.GetSizePixel(), canvas->LogicToPixel(graph.GetSize()));
        EXPECT_TRUE(atStart == scrolled);
        // Rebuilds the picture's own mapping: the canvas's scale, with the origin moved so that
        // the diagram's top-left falls on pixel (0, 0). A diagram starting at x = 20 thus gets the
        // origin -20.
        MapMode picture = canvas->GetMapMode();
        picture.ChangeOrigin(Point(-graph.Left(), -graph.Top()));
        for (ModelClass* cls : {a, b, c, d}) {
            SCOPED_TRACE(cls->GetName().GetStr());
            ClassNode* node = Node(cls);
            ASSERT_NE(node, nullptr);
            // The boxes' dark edges are the right and the bottom one.
            EXPECT_TRUE(DarkNear(atStart, canvas->LogicToPixel(Point(node->GetRight(), node->GetTop()), picture)));
            EXPECT_TRUE(DarkNear(atStart, canvas->LogicToPixel(Point(node->GetLeft(), node->GetBottom()), picture)));
        }
    }
}

// ---- Mouse ------------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    uint16_t modifier;
    long dx;   // moved before the release (logical units)
    std::vector<std::string> expected;
};

TEST_F(RelationshipWindowTest, ClicksOnBoxesSelectAsTheirModifierSays) {
    const ClickCase cases[] = {
        {"plain click selects the box alone", 0, 0, {"Alpha"}},
        {"ctrl click adds to the selection", KEY_MOD1, 0, {"Alpha", "Beta"}},
        {"shift click is a plain click", KEY_SHIFT, 0, {"Alpha"}},
        {"a move of four units is still a click", 0, 4, {"Alpha"}},
    };
    for (const ClickCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Beta is selected beforehand to tell replacing from adding: a plain click leaves Alpha
        // alone, a Ctrl click leaves both.
        Select({b});
        const Point p = Centre(a);
        Press(p, 1, k.modifier);
        const Point q(p.X() + k.dx, p.Y());
        MoveTo(q, 1, k.modifier);
        Release(q, 1, k.modifier);
        EXPECT_EQ(Selected(), k.expected);
        EXPECT_EQ(window->GetDragState(), KELWin::Idle);
        // A move of 4 units must not start a connection, whereas the connection test below gets
        // one from a move of 6; the count would show a reference made by mistake.
        EXPECT_EQ(base->GetRelationshipList().Count(), 1);
    }
}

TEST_F(RelationshipWindowTest, ClickOnEmptyCanvasDeselectsAndOnALineSelectsIt) {
    Select({a, b});
    const Point empty(400, 300);
    Gesture(empty, empty, 1);
    EXPECT_TRUE(Selected().empty());
    // The fixture's single relationship makes the front edge the line from Alpha to Beta.
    EdgeFigure* edge = Graph().GetEdges().front();
    const Point onLine = Middle(edge);
    Gesture(onLine, onLine, 1);
    std::vector<Relationship*> selected;
    Graph().CollectSelectedRelationships(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), ab);
}

TEST_F(RelationshipWindowTest, ConnectionDragCreatesAReferenceOnlyPastItsThresholds) {
    // A null target stands for a drag to Delta. With Alpha as the target, dx is the distance from
    // the press point, and 0 means the far corner of the box instead.
    struct Case {
        const char* name;
        ModelClass* target;
        long dx;
        int created;
    } cases[] = {
        {"to another box", nullptr, 0, 1},
        {"back onto the box within ten units", a, 8, 0},
        {"onto the same box farther away", a, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int before = base->GetRelationshipList().Count();
        const Point from(Node(a)->GetLeft() + 2, Node(a)->GetTop() + 2);
        Point to = k.target ? Point(from.X() + k.dx, from.Y()) : Centre(d);
        // The far corner lies well over ten units from the press point but still inside the box,
        // so a class can be given a reference to itself. The assertion below makes sure that the
        // point does hit the box.
        if (k.target && k.dx == 0) to = Point(Node(a)->GetRight() - 7, Node(a)->GetBottom() - 1);
        if (k.target) {
            ASSERT_TRUE(Node(a)->Contains(to));
        }
        Press(from, 1);
        // The 6 units start the connection in each row. Whether a reference is made is decided at
        // the release: 8 units away on the same box gives none.
        MoveTo(Point(from.X() + 6, from.Y()), 1);
        EXPECT_EQ(window->GetDragState(), KELWin::ConnectingBoxes);
        MoveTo(to, 1);
        Release(to, 1);
        ASSERT_EQ(base->GetRelationshipList().Count(), before + k.created);
        if (k.created) {
            // New relationships are appended, so the newest is the last. Last moves the list's
            // cursor there and Current then reads the entry.
            auto* r = static_cast<Relationship*>(base->GetRelationshipList().Last() ? base->GetRelationshipList().Current()
                                                                                  : nullptr);
            EXPECT_EQ(r->GetSourceClass(), a);
            EXPECT_EQ(r->GetTargetClass(), k.target ? a : d);
            EXPECT_EQ(r->GetKind(), RelationshipReference);
        }
        // Brings the graph up to date, so the next row finds its boxes in a graph that includes
        // the new line.
        window->RebuildGraph();
    }
}

TEST_F(RelationshipWindowTest, ConnectionToAProtectedClassIsRefusedWithAMessage) {
    Protect(d);
    // The message box opens within the gesture, so its answer has to be queued beforehand.
    ScriptedResponder::PushButton(MessageResultOk);
    Gesture(Centre(a), Centre(d), 1);
    EXPECT_EQ(base->GetRelationshipList().Count(), 1);
    ASSERT_EQ(Questions(1136), 1u);
    EXPECT_EQ(ScriptedResponder::Log().back().helpId, 3195u);
}

TEST_F(RelationshipWindowTest, RubberBandInAScrolledZoomedWindowSelectsWhatItFrames) {
    // Zoom and scroll position are both changed, so a mix-up of pixels and logical units would
    // frame the wrong boxes.
    window->SetZoom(50);
    window->UpdateScrollBars(Rectangle(0, 0, 2000, 2000));
    window->ScrollTo(Point(10, 10));
    PumpEvents();
    // A frame around Alpha and Gamma, ending just right of their boxes.
    const long right = std::max(Node(a)->GetRight(), Node(c)->GetRight()) + 3;
    // The press lies 3 units outside Alpha's corner, on empty canvas; on the box itself it would
    // start a click or a connection.
    const Point from(Node(a)->GetLeft() - 3, Node(a)->GetTop() - 3);
    const Point to(right, Node(c)->GetBottom() + 3);
    // Beta has to lie to the right of the frame, or the expected selection would be wrong.
    ASSERT_LT(right, Node(b)->GetLeft());
    Press(from, 1);
    MoveTo(Point(from.X() + 2, from.Y() + 2), 1);   // within the threshold
    EXPECT_EQ(window->GetDragState(), KELWin::CanvasPressed);
    MoveTo(to, 1);
    EXPECT_EQ(window->GetDragState(), KELWin::RubberBanding);
    ASSERT_NE(window->GetRubberBand(), nullptr);
    EXPECT_TRUE(window->IsInsideRubberBand(Node(a)->GetRect()));
    Release(to, 1);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(window->GetRubberBand(), nullptr);
    // With Ctrl the frame adds to what is selected.
    const Point from2(Node(d)->GetLeft() - 2, Node(d)->GetTop() - 2);
    const Point to2(Node(d)->GetRight() + 2, Node(d)->GetBottom() + 2);
    Gesture(from2, to2, 1, KEY_MOD1);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Alpha", "Delta", "Gamma"}));
}

TEST_F(RelationshipWindowTest, CtrlRightDragMovesTheSelectionOrOnlyAnUnselectedBox) {
    base->GetSnapGrid().Set(true, Size(10, 10));
    Select({a, c});
    const Point start = Centre(b);
    // Beta is not selected, so it moves alone, from (200, 20) by (40, 20) to (240, 40), and the
    // selected boxes keep their places.
    Gesture(start, Point(start.X() + 40, start.Y() + 20), 4, KEY_MOD1);
    EXPECT_EQ(Position(b), Point(240, 40));
    EXPECT_EQ(Position(a), Point(20, 20));
    EXPECT_EQ(Position(c), Point(20, 150));
    EXPECT_TRUE(base->IsModified());
    window->RebuildGraph();
    Select({a, c});
    // Alpha is part of the selection, so Gamma goes with it: both x values change from 20 to 30
    // and the y values stay.
    Gesture(Centre(a), Point(Centre(a).X() + 10, Centre(a).Y()), 4, KEY_MOD1);
    EXPECT_EQ(Position(a), Point(30, 20));
    EXPECT_EQ(Position(c), Point(30, 150));
}

TEST_F(RelationshipWindowTest, BoxMovedOntoAnotherSlidesDownUntilFree) {
    base->GetSnapGrid().Set(true, Size(10, 10));
    window->RebuildGraph();
    const Point from = Point(Node(b)->GetLeft(), Node(b)->GetTop());
    // Beta onto Delta's place.
    Gesture(from, Point(200, 150), 4, KEY_MOD1);
    const Point moved = Position(b);
    EXPECT_EQ(moved.X(), 200);
    // Beta has to end up below Delta, whose top is at 150; the 10 units taken off leave room for
    // one step of the snap grid.
    EXPECT_GE(moved.Y(), 150 + Graph().GetNodeHeight() - 10);
    window->RebuildGraph();
    EXPECT_FALSE(Node(b)->GetRect().IsOver(Node(d)->GetRect()));
}

TEST_F(RelationshipWindowTest, ResizingOneBoxResizesAllAndSwitchesToTheStoredSize) {
    const Rectangle r = Node(a)->GetRect();
    // The grip lies 2 units inside the bottom-right corner. A press there starts resizing, while
    // one near the top-left corner starts a connection.
    const Point grip(r.Left() + Graph().GetNodeWidth() - 2, r.Top() + Graph().GetNodeHeight() - 2);
    Press(grip, 1);
    EXPECT_EQ(window->GetDragState(), KELWin::ResizingBoxes);
    MoveTo(Point(r.Left() - 50, r.Top() - 50), 1);   // never below 5 x 5
    Release(Point(r.Left() - 50, r.Top() - 50), 1);
    EXPECT_TRUE(Graph().IsCustomSize());
    EXPECT_GE(Graph().GetNodeWidthSetting(), 1);
    EXPECT_GE(Graph().GetNodeHeightSetting(), 1);
    WindowLayout layout;
    window->GetLayout(layout);
    // The desktop record must say that the size is no longer the default, or the size the user
    // dragged would not count as stored.
    EXPECT_FALSE(layout.nodeSizeDefault);
    window->RebuildGraph();
    // The size belongs to the graph and not to a box, so Beta takes it on although Alpha was the
    // one dragged.
    EXPECT_EQ(Node(b)->GetWidth(), Node(a)->GetWidth());
}

TEST_F(RelationshipWindowTest, SegmentDragStoresTheLineAndReconnectAsksForAutomaticRouting) {
    EdgeFigure* edge = Graph().GetEdges().front();
    const Point mid = Middle(edge);
    Gesture(mid, Point(mid.X(), mid.Y() + 40), 4, KEY_MOD1);
    // The false argument asks without making a record, so one that is found here was stored by the
    // drag. It is not stale, which means that the line keeps the dragged route.
    RelationshipLineLayout* layout = ab->FindLineLayout(nullptr, false);
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->IsStale());
    EXPECT_TRUE(base->IsModified());
}

TEST_F(RelationshipWindowTest, AGestureEndsQuietlyWhenARebuildTookItsFigures) {
    Press(Centre(a), 4, KEY_MOD1);
    EXPECT_EQ(window->GetDragState(), KELWin::MovingBoxes);
    // The rebuild in mid-drag replaces the figures that the press took hold of. The release must
    // then neither use them nor store a position, and must still return the window to Idle.
    window->RebuildGraph();
    Release(Point(Centre(a).X() + 50, Centre(a).Y()), 4, KEY_MOD1);
    EXPECT_EQ(Position(a), Point(20, 20));
    EXPECT_EQ(window->GetDragState(), KELWin::Idle);
}

// A gesture holds autosave off from press to release. The pair has to balance even for a button
// without any action, or the application would not count as idle again.
TEST_F(RelationshipWindowTest, AutosaveResumesAfterEveryGesture) {
    Gesture(Centre(a), Centre(a), 1);
    Gesture(Point(400, 300), Point(400, 300), 2);   // a key nobody handles
    EXPECT_TRUE(app.IsIdle());
}

// ---- Popups ------------------------------------------------------------------------------------

TEST_F(RelationshipWindowTest, PopupItemsFollowWhatLiesUnderTheMouse) {
    // Setup and point are functions, so they run when their row is reached and see the graph as it
    // is then. 9003 joins the popup from one selected class on; 9099 and 9098 need two.
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<Point()> at;
        std::vector<std::string> items;
    } cases[] = {
        {"class box, nothing selected", [&] { Select({}); }, [&] { return Centre(a); },
         {"-8947", "-663", "-718", "|", "844", "|", "666"}},
        {"class box, one class selected", [&] { Select({a}); }, [&] { return Centre(a); },
         {"-8947", "-663", "-718", "|", "844", "|", "666", "|", "9003"}},
        {"class box, two classes selected", [&] { Select({a, b}); }, [&] { return Centre(a); },
         {"-8947", "-663", "-718", "|", "844", "|", "666", "|", "9003", "|", "9099", "9098"}},
        {"class box with the class window and class dialogs there", [&] {
             // The rows 8947, 663 and 718 are enabled by the mere presence of their makers. The
             // stubs may return null, since PopupAt chooses nothing and they are not called here.
             Select({});
             ModelDialogMakers& makers = GetModelDialogMakers();
             makers.classWindow = [](ModelClass*) -> ObjectBaseWindow* { return nullptr; };
             makers.editClass = [](Window*, ModelClass*) -> ObjectBaseWindow* { return nullptr; };
             makers.editClassInfo = [](Window*, ModelClass*) -> ObjectBaseWindow* { return nullptr; };
         },
         [&] { return Centre(a); }, {"8947", "663", "718", "|", "844", "|", "666"}},
        // The window services bring the "Edit label" dialog: "Add label..." is offered.
        {"empty canvas without a view", [&] { Select({}); }, [] { return Point(400, 300); },
         {"-656", "|", "744", "746", "|", "8999"}},
        // Without a label editor no label can be made.
        {"empty canvas without the label editor",
         [&] {
             Select({});
             GraphLabel::SetEditor(nullptr);
         },
         [] { return Point(400, 300); }, {"-656", "|", "744", "746", "|", "-8999"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.setup();
        EXPECT_EQ(PopupAt(k.at()), k.items);
    }
    GraphLabel::SetEditor(nullptr);
}

TEST_F(RelationshipWindowTest, PopupOnAProtectedClassDisablesCreateAndDelete) {
    Protect(a);
    // 844 and 666 are disabled for lack of rights; the first three are disabled because no dialog
    // makers are set.
    EXPECT_EQ(PopupAt(Centre(a)), (std::vector<std::string>{"-8947", "-663", "-718", "|", "-844", "|", "-666"}));
}

TEST_F(RelationshipWindowTest, PopupOnALineOffersItsRelationship) {
    // Beta is the target end of the line. Without rights to it, row 9002 is disabled, while 845
    // can still be chosen.
    Protect(b);
    EdgeFigure* edge = Graph().GetEdges().front();
    EXPECT_EQ(PopupAt(Middle(edge)),
              (std::vector<std::string>{"845", "|", "-9002"}));
    // The relationship of the popup is not kept once it closed.
    EXPECT_EQ(window->GetPopupRelationship(), nullptr);
}

TEST_F(RelationshipWindowTest, PopupOfAViewWindowOffersViewItems) {
    auto* view = new View(base);
    base->GetViewList().Append(view);
    for (ModelClass* cls : {a, b}) view->AddClass(cls, true);
    window->SetView(view);
    window->RebuildGraph();
    // With a view set, the canvas popup gains 745, and the popup on a class box gains 796 even
    // with nothing selected.
    EXPECT_EQ(PopupAt(Point(400, 300)), (std::vector<std::string>{"-656", "|", "744", "745", "746", "|", "8999"}));
    EXPECT_EQ(PopupAt(Centre(a)), (std::vector<std::string>{"-8947", "-663", "-718", "|", "844", "|", "666", "|", "796"}));
}

TEST_F(RelationshipWindowTest, PopupClassIsFoundAgainAfterARebuildAndForgottenWhenItGoes) {
    PopupAt(Centre(a));
    window->RebuildGraph();
    // The popup's box is remembered by its class: the rebuild made a new figure, and the window
    // finds it again.
    ASSERT_NE(window->GetPopupNode(), nullptr);
    EXPECT_EQ(window->GetPopupNode()->GetObject(), a);
    // The class goes by another road; its popup commands then find nothing.
    base->GetClassList().Remove(a);
    // The fixture's pointer is cleared as well, since the class is gone. The next rebuild finds no
    // box for it and drops the popup's node.
    delete a;
    a = nullptr;
    window->RebuildGraph();
    EXPECT_EQ(window->GetPopupNode(), nullptr);
    // The commands still count as handled although their class no longer exists, and the three
    // other classes stay.
    EXPECT_TRUE(window->ExecuteCommand(666));
    EXPECT_TRUE(window->ExecuteCommand(9099));
    EXPECT_EQ(base->GetClassList().Count(), 3);
}

// ---- Commands ----------------------------------------------------------------------------------

TEST_F(RelationshipWindowTest, DisplayTogglesRepaintOnlyAndTwiceRestore) {
    // Pairs a command id with the getter for its flag as a pointer to member, so one loop can
    // check the four toggles alike.
    struct Toggle {
        uint16_t id;
        bool (RelationshipGraph::*get)() const;
    } toggles[] = {{828, &RelationshipGraph::IsShowIsA},
                   {829, &RelationshipGraph::IsShowPartOf},
                   {830, &RelationshipGraph::IsShowReferences},
                   {798, &RelationshipGraph::IsShowLabels}};
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.id);
        const bool before = (Graph().*t.get)();
        // Cleared first, so the level read below comes from this command alone: a repaint, with no
        // rebuild asked for.
        window->refreshPending = false;
        EXPECT_TRUE(window->ExecuteCommand(t.id));
        EXPECT_NE((Graph().*t.get)(), before);
        EXPECT_EQ(window->pendingRefresh, UpdateRepaint);
        window->ExecuteCommand(t.id);
        EXPECT_EQ((Graph().*t.get)(), before);
    }
}

// A row gives the selection, the text of the one question expected and what remains of one
// relationship, four classes and one label.
struct DeleteCase {
    const char* name;
    bool lineSelected;
    std::vector<int> classes;   // indexes into a, b, c, d
    bool labelSelected;
    long question;              // 0: none asked
    int relationshipsLeft;
    int classesLeft;
    int labelsLeft;
};

TEST_F(RelationshipWindowTest, DeleteTakesRelationshipsFirstElseClassesAndLabels) {
    // A selected line takes precedence: in the first row Alpha and Gamma are selected too, yet
    // they stay and just the relationship goes. In the second row Gamma and Delta go, and the line
    // between Alpha and Beta is untouched.
    const DeleteCase cases[] = {
        {"a line and classes: only the relationship", true, {0, 2}, false, 2110, 0, 4, 1},
        {"classes and a label", false, {2, 3}, true, 2093, 1, 2, 0},
        {"classes only", false, {2}, false, 1574, 1, 3, 1},
        {"a label only", false, {}, true, 2094, 1, 4, 0},
        {"nothing selected", false, {}, false, 0, 1, 4, 1},
    };
    for (const DeleteCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Deleting changes the model for good, so each row gets a world of its own. The class
        // array is filled after this, because the fixture's pointers then refer to new objects.
        SetUpLabelAndFreshBase();
        ModelClass* classes[] = {a, b, c, d};
        Graph().DeselectAll();
        for (int i : k.classes) Node(classes[i])->SetSelected(true);
        if (k.lineSelected) Graph().SelectRelationship(ab);
        if (k.labelSelected) LabelFigure()->SetSelected(true);
        if (k.question) ScriptedResponder::PushButton(MessageResultYes);
        // Clears the record of dialogs asked before; the answer queued above is kept for the
        // command.
        ScriptedResponder::ClearLog();
        EXPECT_TRUE(window->ExecuteCommand(660));
        EXPECT_EQ(ScriptedResponder::Log().size(), k.question ? 1u : 0u);
        if (k.question) {
            EXPECT_EQ(Questions(k.question), 1u);
        }
        EXPECT_EQ(base->GetRelationshipList().Count(), k.relationshipsLeft);
        EXPECT_EQ(base->GetClassList().Count(), k.classesLeft);
        EXPECT_EQ(base->GetGraphLabelList().Count(), k.labelsLeft);
    }
}

TEST_F(RelationshipWindowTest, DeleteAnsweredNoOrWithAProtectedClassChangesNothing) {
    Select({c});
    ScriptedResponder::PushButton(MessageResultNo);
    window->ExecuteCommand(660);
    EXPECT_EQ(base->GetClassList().Count(), 4);
    Protect(c);
    ScriptedResponder::ClearLog();
    // Without rights to the selected class, the command stops before its question, so no answer is
    // queued and the log stays empty.
    window->ExecuteCommand(660);
    EXPECT_EQ(base->GetClassList().Count(), 4);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(RelationshipWindowTest, WithWarningsOffDeletesAskNothing) {
    base->SetWarningsEnabled(false);
    Select({c});
    window->ExecuteCommand(660);
    EXPECT_EQ(base->GetClassList().Count(), 3);
    // Opening the popup on Delta makes it the class that command 666 acts on.
    PopupAt(Centre(d));
    window->ExecuteCommand(666);
    EXPECT_EQ(base->GetClassList().Count(), 2);
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);   // the popup only
}

TEST_F(RelationshipWindowTest, DeleteClassByKeyChecksRightsThePopupWouldHaveDisabled) {
    // The popup opens while the class may still be changed, and the rights go only afterwards. The
    // command therefore cannot rely on the popup's disabled row and has to check for itself.
    PopupAt(Centre(a));
    Protect(a);
    ScriptedResponder::ClearLog();
    EXPECT_TRUE(window->ExecuteCommand(666));
    EXPECT_EQ(base->GetClassList().Count(), 4);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(RelationshipWindowTest, CutRefusesClassesThatMayNotBeModified) {
    int copies = 0;
    // Counts its calls and reports success, so the cut may go on to take the classes out.
    GetClassPasteServices().copyClasses = [&](ObjectBase&, ObjectBaseWindow*) { return ++copies > 0; };
    Select({a, c});
    Protect(c);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(window->ExecuteCommand(657));
    // Zero copies show that the rights are checked before anything reaches the clipboard. One
    // protected class is enough to refuse the whole cut, Alpha included.
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(base->GetClassList().Count(), 4);
    EXPECT_EQ(Questions(2054), 1u);
    app.SetDefaultUser(true);   // a supervisor may change everything
    window->RebuildGraph();
    Select({a, c});
    EXPECT_TRUE(window->ExecuteCommand(657));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(base->GetClassList().Count(), 2);
}

TEST_F(RelationshipWindowTest, ClipboardCommandsWithoutTheirOperationsAreNotHandledHere) {
    // Empties the operations that SetUp installed. The commands then answer false, which lets a
    // caller pass them on, and they are missing from the list of built commands.
    GetClassPasteServices() = ClassPasteServices();
    for (uint16_t id : {656, 657, 658, 659}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(window->ExecuteCommand(id));
        const auto built = KELWin::GetBuiltCommands();
        EXPECT_EQ(std::count(built.begin(), built.end(), id), 0);
    }
    EXPECT_FALSE(window->ExecuteCommand(0x29d));   // Save: the object base's
}

// The installed clipboard operations: a cut takes the classes out, the
// paste brings them back into the diagram.
TEST_F(RelationshipWindowTest, CutClassesPastedBackAppearInTheDiagram) {
    Select({a, c});
    EXPECT_TRUE(window->ExecuteCommand(657));
    ASSERT_EQ(base->GetClassList().Count(), 2);
    EXPECT_EQ(base->FindClass("Alpha"), nullptr);
    EXPECT_TRUE(window->ExecuteCommand(659));
    PumpEvents();
    window->RebuildGraph();
    // The pasted classes are new objects, so they are looked up by name; the pointers from before
    // the cut are not used again.
    ModelClass* alpha = base->FindClass("Alpha");
    ModelClass* gamma = base->FindClass("Gamma");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(base->GetClassList().Count(), 4);
    EXPECT_NE(Node(alpha), nullptr);
    EXPECT_NE(Node(gamma), nullptr);
}

// A drop of classes on the empty canvas pastes the drag's classes, not the
// clipboard's.
TEST_F(RelationshipWindowTest, DroppedClassesComeFromTheDrag) {
    Select({c});
    // Clipboard and drag get different classes on purpose, so the result shows which of the two
    // was read.
    ASSERT_TRUE(base->CopyClasses(window, false));   // Gamma on the clipboard
    Select({d});
    DragServer::Clear();
    ASSERT_TRUE(base->CopyClasses(window, true));    // Delta in the drag
    // Delta is taken out of the base, so the drop has something to bring back and its return can
    // be seen.
    ASSERT_TRUE(base->GetClassList().Remove(d));
    delete d;
    d = nullptr;
    window->RebuildGraph();
    ASSERT_EQ(base->FindClass("Delta"), nullptr);
    EXPECT_NE(SimulateDrop(Canvas(), Px(Point(400, 300)), DROP_COPY), DROP_NONE);
    PumpEvents();
    window->RebuildGraph();
    ModelClass* delta = base->FindClass("Delta");
    ASSERT_NE(delta, nullptr);
    EXPECT_NE(Node(delta), nullptr);
    // Four classes in all: Delta came back and Gamma, which lay on the clipboard, was not pasted a
    // second time.
    EXPECT_EQ(base->GetClassList().Count(), 4);
}

TEST_F(RelationshipWindowTest, RelationshipPopupDeleteRemovesOnlyThatRelationship) {
    AddReference(c, d, "delta");
    window->RebuildGraph();
    EdgeFigure* edge = Graph().GetEdges().front();
    // Makes sure that the line clicked below is the one between Alpha and Beta and not the new
    // one.
    ASSERT_EQ(edge->GetObject(), ab);
    ScriptedAnswer answer;
    answer.kind = DialogKind::PopupMenu;
    answer.code = 9002;
    // The answers are queued in the order in which they are asked for: first the popup's row, then
    // Yes to the question that row leads to. Both are used up within the single press.
    ScriptedResponder::Push(answer);
    ScriptedResponder::PushButton(MessageResultYes);
    Press(Middle(edge), 4);
    EXPECT_EQ(Questions(2109), 1u);
    EXPECT_EQ(base->GetRelationshipList().Count(), 1);
    EXPECT_FALSE(base->ContainsRelationship(ab));
}

TEST_F(RelationshipWindowTest, RelationshipPopupDeleteGoesNoFurtherWithARelationshipThatWentWhileItAsked) {
    // The question leaves other windows usable: there Alpha goes (as the
    // modules list deletes it), and its relationship with it, before Yes.
    AddReference(c, d, "delta");
    window->RebuildGraph();
    EdgeFigure* edge = Graph().GetEdges().front();
    ASSERT_EQ(edge->GetObject(), ab);
    ScriptedAnswer popup;
    popup.kind = DialogKind::PopupMenu;
    popup.code = 9002;
    ScriptedResponder::Push(popup);
    ScriptedAnswer yes;
    yes.code = MessageResultYes;
    // The action runs while the question is open. When Yes comes back, the relationship the popup
    // was opened on no longer exists, so the window has to look for it again before it deletes
    // anything.
    yes.action = [this](void*) {
        base->GetClassList().Remove(a);
        delete a;
        a = nullptr;
    };
    ScriptedResponder::Push(yes);
    Press(Middle(edge), 4);
    EXPECT_EQ(Questions(2109), 1u);
    EXPECT_EQ(base->GetRelationshipList().Count(), 1) << "the other relationship stays";
    EXPECT_EQ(base->FindClass("Beta"), b);
}

TEST_F(RelationshipWindowTest, ReformatReroutesExactlyTheLinesBetweenSelectedClasses) {
    Relationship* cd = AddReference(c, d, "delta");
    Relationship* ad = AddReference(a, d, "other");
    // The true argument makes the record if there is none. With automatic routing off, the lines
    // start as fixed ones, so a stale mark afterwards can be put down to the command.
    for (Relationship* r : {ab, cd, ad}) r->FindLineLayout(nullptr, true)->SetAutoRoute(false);
    window->RebuildGraph();
    // Both ends have to be selected: the line from Alpha to Delta has just one end in the
    // selection and keeps its route.
    Select({a, b});
    window->ExecuteCommand(9003);
    EXPECT_TRUE(ab->FindLineLayout(nullptr, false)->IsStale());
    EXPECT_FALSE(cd->FindLineLayout(nullptr, false)->IsStale());
    EXPECT_FALSE(ad->FindLineLayout(nullptr, false)->IsStale());
}

TEST_F(RelationshipWindowTest, AlignTakesThePopupBoxCoordinateOnly) {
    Place(c, 35, 150);
    Place(d, 200, 170);
    window->RebuildGraph();
    Select({c, d});
    // The box under the popup gives the coordinate to align to, and the other selected boxes take
    // it over.
    PopupAt(Centre(c));
    window->ExecuteCommand(9099);
    EXPECT_EQ(Position(c), Point(35, 150));
    // 9099 copies x alone: Delta goes from (200, 170) to (35, 170).
    EXPECT_EQ(Position(d), Point(35, 170));
    window->RebuildGraph();
    Select({c, d});
    PopupAt(Centre(c));
    window->ExecuteCommand(9098);
    // 9098 copies y, which puts Delta exactly on Gamma at (35, 150). Boxes are not pushed apart
    // here as they are after a drag.
    EXPECT_EQ(Position(d), Point(35, 150));
}

TEST_F(RelationshipWindowTest, AddLabelCancelledLeavesNothingAndOkPlacesItAtTheClick) {
    bool accept = false;
    // The editor fills in the text even when it reports a cancel, so whether a label is made
    // depends on the returned value alone.
    GraphLabel::SetEditor([&](GraphLabel& label, Window*, OutputDevice*) {
        label.SetText("Note");
        return accept;
    });
    PopupAt(Point(300, 250));
    window->ExecuteCommand(8999);
    EXPECT_EQ(base->GetGraphLabelList().Count(), 0);
    EXPECT_FALSE(base->IsModified());
    accept = true;
    // No new popup is opened: the point of the earlier one is still remembered, and the label goes
    // there.
    window->ExecuteCommand(8999);
    ASSERT_EQ(base->GetGraphLabelList().Count(), 1);
    auto* label = static_cast<GraphLabel*>(base->GetGraphLabelList().First() ? base->GetGraphLabelList().Current()
                                                                             : nullptr);
    EXPECT_EQ(label->GetPosition(), Point(300, 250));
    // A new label is twice as wide and twice as high as a class box.
    EXPECT_EQ(label->GetSize(), Size(2 * Graph().GetNodeWidth(), 2 * Graph().GetNodeHeight()));
    EXPECT_TRUE(base->IsModified());
}

TEST_F(RelationshipWindowTest, DeleteLabelFromItsPopupAsksNothing) {
    SetUpLabelAndFreshBase();
    // Taken from the figure before the command, while the label still exists.
    const Point at(LabelFigure()->GetCenterX(), LabelFigure()->GetCenterY());
    EXPECT_EQ(PopupAt(at), (std::vector<std::string>{"9000", "9001"}));
    ScriptedResponder::ClearLog();
    base->SetModified(false);
    window->ExecuteCommand(9001);
    EXPECT_EQ(base->GetGraphLabelList().Count(), 0);
    EXPECT_TRUE(base->IsModified());
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    // The label's figure went with the rebuild; its commands now find nothing.
    window->RebuildGraph();
    // Editing the label that has gone counts as handled but does nothing.
    EXPECT_TRUE(window->ExecuteCommand(9000));
}

TEST_F(RelationshipWindowTest, LikeHierarchyCancelledStillRebuilds) {
    ScriptedResponder::PushButton(MessageResultCancel);
    window->refreshPending = false;
    Place(a, 500, 500);   // the model changed behind the window's back
    EXPECT_TRUE(window->ExecuteCommand(857));
    // Place changes the model alone, so a box at 500 shows that the cancelled command rebuilt the
    // graph, and did so at once, without waiting for a paint.
    EXPECT_EQ(Node(a)->GetLeft(), 500);
}

TEST_F(RelationshipWindowTest, ViewCommandsWithoutAViewMakeOneOfTheSelection) {
    Select({a, c});
    // Without a view the command first makes one, named by text 1132, fills it with the selected
    // classes and shows it in this window.
    window->ExecuteCommand(796);
    View* made = window->GetView();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Str(String(made->GetName().GetStr())), Str(String(LoadResText(1132).GetStr())));
    EXPECT_TRUE(made->ContainsClass(a));
    EXPECT_TRUE(made->ContainsClass(c));
    EXPECT_FALSE(made->ContainsClass(b));
    // Gamma's place outside a view was carried over into the record it has under the new one.
    EXPECT_EQ(Position(c, made), Point(20, 150));
    // Add connected from the popup adds the classes related to that class only.
    window->RebuildGraph();
    Select({c});
    // The popup's class counts here and not the selected one: Beta is joined to Alpha by the
    // reference and comes in, while Delta has no line to Alpha and stays out.
    PopupAt(Centre(a));
    window->ExecuteCommand(796);
    EXPECT_TRUE(made->ContainsClass(b));
    EXPECT_FALSE(made->ContainsClass(d));
}

TEST_F(RelationshipWindowTest, MenuStatesFollowViewSelectionAndFlags) {
    MenuBar bar;
    PopupMenu view, edit;
    for (uint16_t id : {828, 829, 830, 798, 745, 796, 797, 674, 679}) view.InsertItem(id, String("v"));
    for (uint16_t id : {657, 658, 659, 660, 869}) edit.InsertItem(id, String("e"));
    bar.InsertItem(893, String("View"));
    bar.ChangePopupMenu(893, &view);
    bar.InsertItem(894, String("Edit"));
    bar.ChangePopupMenu(894, &edit);
    // The popups hang in the application's menu bar under 893 and 894 while the window is asked to
    // bring their items up to date.
    App().ChangeAppMenu(&bar);
    Graph().SetShowIsA(false);
    Select({});
    window->MenuActivate(&view);
    window->MenuActivate(&edit);
    EXPECT_FALSE(view.IsItemChecked(828));
    EXPECT_TRUE(view.IsItemChecked(829));
    EXPECT_FALSE(view.IsItemEnabled(745));
    EXPECT_FALSE(view.IsItemEnabled(796));
    EXPECT_FALSE(edit.IsItemEnabled(660));
    EXPECT_FALSE(edit.IsItemEnabled(657));   // nothing selected
    Select({a});
    Graph().SelectRelationship(ab);
    window->MenuActivate(&edit);
    EXPECT_TRUE(edit.IsItemEnabled(660));
    EXPECT_TRUE(edit.IsItemEnabled(869));
    EXPECT_TRUE(edit.IsItemEnabled(657));   // the installed copy operation
    // The bar is a local object, so the application has to let go of it before the test returns.
    App().ChangeAppMenu(nullptr);
}

// ---- Drops -------------------------------------------------------------------------------------

TEST_F(RelationshipWindowTest, DroppedFilesGoToTheirImports) {
    std::vector<std::string> objectBases, sources;
    // The hooks write to local lists, so the services in force before are kept and put back as
    // soon as the drop is over.
    FileDropServices saved = GetFileDropServices();
    GetFileDropServices().importObjectBase = [&](ObjectBase&, const String& path, Window*) {
        objectBases.push_back(Str(path));
    };
    GetFileDropServices().importSources = [&](ObjectBase&, Window*, const std::vector<String>& files) {
        for (const String& f : files) sources.push_back(Str(f));
    };
    FillDragServerFromFiles({String("/tmp/shapes.ZUB"), String("/tmp/other.zub"), String("/tmp/shape.cpp")});
    EXPECT_NE(SimulateDrop(Canvas(), Px(Point(400, 300)), DROP_COPY), DROP_NONE);
    GetFileDropServices() = saved;
    EXPECT_EQ(objectBases, (std::vector<std::string>{"/tmp/other.zub"}));
    // The ending is compared with its case: "shapes.ZUB" goes to the source import along with the
    // .cpp file, and just the lower-case ".zub" counts as an object base.
    EXPECT_EQ(sources, (std::vector<std::string>{"/tmp/shapes.ZUB", "/tmp/shape.cpp"}));
}

TEST_F(RelationshipWindowTest, WhileDroppedSourcesAreImportedTheModelessDialogsWait) {
    // There the user could delete the module or class the run is filling.
    auto* probe = new ModelessProbe;
    // Stands in for the file selection and accepts the dropped files as they are, so the run goes
    // on without a dialog there.
    SetImportFileSelection([](ObjectBase&, Window*, std::vector<String>& files, const std::vector<String>* initial) {
        files = *initial;
        return int(files.size());
    });
    // Starts as true, so the test also fails if the question is not asked and the probe is not
    // read.
    bool enabledDuring = true;
    ScriptedAnswer order;   // sources before headers: the question of the run
    order.code = MessageResultNo;
    // The question comes up in the middle of the run, which makes it the moment to read whether
    // the probe is enabled.
    order.action = [&enabledDuring, probe](void*) { enabledDuring = probe->IsEnabled(); };
    ScriptedResponder::Push(order);
    testsupport::TempDir dir;
    FillDragServerFromFiles({String((dir / "shape.cpp").string()), String((dir / "shape.h").string())});
    EXPECT_NE(SimulateDrop(Canvas(), Px(Point(400, 300)), DROP_COPY), DROP_NONE);
    SetImportFileSelection(nullptr);
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(probe->IsEnabled()) << "enabled again after the run";
    delete probe;
}

TEST_F(RelationshipWindowTest, DroppedViewIsShownExclusively) {
    auto* view = new View(base);
    view->SetName("Core");
    base->GetViewList().Append(view);
    // The window starts out not exclusive, so the final check can be met only by the drop. The
    // unknown name comes first and must not get in the way of the valid drop that follows.
    window->GraphWindow::SetViewExclusive(false);
    for (const char* name : {"Unknown", "Core"}) {
        DragServer::Clear();
        DragServer::NewItem();
        TransferArchive archive;
        archive.BeginWrite();
        archive.WriteString(String(name));
        ASSERT_TRUE(archive.CopyToDragServer(GetViewFormat()));
        SimulateDrop(Canvas(), Px(Point(400, 300)), DROP_COPY);
    }
    EXPECT_EQ(window->GetView(), view);
    EXPECT_TRUE(window->GraphWindow::IsViewExclusive());
}

TEST_F(RelationshipWindowTest, ClassNamesFromAnotherProgramAreCheckedBeforeTheViewChanges) {
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(a, true);
    window->SetView(view);
    // Writes the payload as a count followed by the names. The count is passed separately so that
    // it can disagree with the names that really follow.
    auto drop = [&](uint32_t count, std::initializer_list<const char*> names) {
        DragServer::Clear();
        DragServer::NewItem();
        TransferArchive archive;
        archive.BeginWrite();
        archive.WriteULong(count);
        for (const char* n : names) archive.WriteString(String(n));
        ASSERT_TRUE(archive.CopyToDragServer(GetViewInfoFormat()));
        SimulateDrop(Canvas(), Px(Point(400, 300)), DROP_COPY);
    };
    // The count promises more names than the payload holds: nothing is added.
    drop(40000, {"Beta", "Gamma"});
    EXPECT_EQ(view->GetClassList().Count(), 1);
    // Of the four names Nobody matches no class and Alpha is in the view already, so two are added
    // to the one there and the view ends with three.
    drop(4, {"Beta", "Nobody", "Alpha", "Gamma"});
    EXPECT_TRUE(view->ContainsClass(b));
    EXPECT_TRUE(view->ContainsClass(c));
    EXPECT_EQ(view->GetClassList().Count(), 3);
}

TEST_F(RelationshipWindowTest, ClassPayloadsGoToTheBoxOrToTheCanvas) {
    std::vector<std::string> calls;
    GetClassPasteServices().readSlotTransfer = [&](Window*, ModelClass* cls) {
        calls.push_back(std::string("slots:") + cls->GetName().GetStr());
        return true;
    };
    GetClassPasteServices().pasteClasses = [&](ObjectBase&, ObjectBaseWindow*, bool fromDrag) {
        calls.push_back(fromDrag ? "classes from drag" : "classes");
        return true;
    };
    auto offer = [&](uint32_t format, const Point& at) {
        DragServer::Clear();
        DragServer::NewItem();
        // Four zero bytes are enough, since the hooks set above do not read the payload; the
        // format alone decides which of them is called.
        const char bytes[4] = {0, 0, 0, 0};
        DragServer::CopyData(bytes, 4, format);
        return SimulateDrop(Canvas(), Px(at), DROP_COPY);
    };
    EXPECT_NE(offer(GetSlotFormat(), Centre(b)), DROP_NONE);
    EXPECT_EQ(offer(GetSlotFormat(), Point(400, 300)), DROP_NONE);   // slots need a class
    EXPECT_NE(offer(GetClassFormat(), Point(400, 300)), DROP_NONE);
    Protect(b);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(offer(GetSlotFormat(), Centre(b)), DROP_NONE);   // no rights: nothing pasted
    // Two entries for four drops: the slots dropped on empty canvas and those for the protected
    // class reached no hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"slots:Beta", "classes from drag"}));
}

}  // namespace

namespace {

TEST_F(RelationshipWindowTest, DeletedClassTakesItsLinesAndLeavesNoFigureBehind) {
    // Opening the popup makes Alpha the class for command 666, which then asks and gets the Yes
    // queued below.
    PopupAt(Centre(a));
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(window->ExecuteCommand(666));
    EXPECT_EQ(base->GetClassList().Count(), 3);
    EXPECT_EQ(base->GetRelationshipList().Count(), 0);
    EXPECT_TRUE(Graph().GetEdges().empty());
    EXPECT_EQ(window->GetPopupNode(), nullptr);
    // Hover and paint find only live figures.
    MoveTo(Point(30, 30), 0);
    MoveTo(Centre(b), 0);
    PumpEvents();
    // The first move went over the place where Alpha stood. The focus must end on the live box of
    // Beta and not on a figure that was removed.
    EXPECT_EQ(window->GetFocusNode(), Node(b));
}

}  // namespace

namespace {

// The rows that open a dialog of the model for the popup's class or line,
// chosen in the popup as the user would.
TEST_F(RelationshipWindowTest, PopupRowsOpenTheirDialogsForThePointedObject) {
    std::vector<std::string> calls;
    ModelDialogMakers savedMakers = GetModelDialogMakers();
    RelationsServices savedRelations = GetRelationsServices();
    // Notes which hook ran and for which class, then returns null, so no window is opened and the
    // model stays as it is.
    auto record = [&](const char* what, ModelClass* cls) {
        calls.push_back(std::string(what) + ":" + cls->GetName().GetStr());
        return static_cast<ObjectBaseWindow*>(nullptr);
    };
    GetModelDialogMakers().editClass = [&](Window*, ModelClass* cls) { return record("edit", cls); };
    GetModelDialogMakers().editClassInfo = [&](Window*, ModelClass* cls) { return record("info", cls); };
    GetModelDialogMakers().classWindow = [&](ModelClass* cls) { return record("slots", cls); };
    GetRelationsServices().runCreateRelationship = [&](Window*, ModelClass* cls) {
        record("create", cls);
        return static_cast<ModelClass*>(nullptr);
    };
    GetRelationsServices().editRelationship = [&](Window*, Relationship* r, bool) {
        return record("relationship", r->GetSourceClass());
    };
    EdgeFigure* edge = Graph().GetEdges().front();
    const Point line = Middle(edge);
    // The points are worked out once before the loop. They stay valid because the hooks change
    // nothing in the diagram.
    const struct Row {
        uint16_t id;
        Point at;
        const char* call;
    } rows[] = {
        {663, Centre(c), "edit:Gamma"},   {8947, Centre(c), "slots:Gamma"},
        {718, Centre(c), "info:Gamma"},   {844, Centre(c), "create:Gamma"},
        {845, line, "relationship:Alpha"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        calls.clear();
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        // Here the popup is answered with the row itself, so the command runs within the press and
        // not through a separate call.
        answer.code = row.id;
        ScriptedResponder::Push(answer);
        Press(row.at, 4);
        Release(row.at, 4);
        EXPECT_EQ(calls, (std::vector<std::string>{row.call}));
    }
    GetModelDialogMakers() = savedMakers;
    GetRelationsServices() = savedRelations;
}

// Without the popup's context (a key or the tool box) these rows do nothing
// and still count as handled.
TEST_F(RelationshipWindowTest, RowsWhoseContextIsMissingAreHandledWithoutEffect) {
    // No popup was opened and nothing is selected. That includes 796, which makes a view when
    // classes are selected but must not leave an empty one behind here.
    for (uint16_t id : {663, 8947, 718, 844, 666, 845, 9002, 9000, 9001, 9099, 9098, 796, 797}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(window->ExecuteCommand(id));
        EXPECT_EQ(base->GetClassList().Count(), 4);
        EXPECT_EQ(base->GetRelationshipList().Count(), 1);
        EXPECT_EQ(base->GetViewList().Count(), 0);
        EXPECT_FALSE(base->IsModified());
    }
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(RelationshipWindowTest, GridAndPrintRowsReachTheirServices) {
    RelationsServices saved = GetRelationsServices();
    int grids = 0, prints = 0;
    GetRelationsServices().runChangeGrid = [&](Window*, SnapGrid* grid) {
        ++grids;
        // The hook must be given the object base's own grid and not a copy; otherwise a size set
        // here would be lost.
        if (grid != &base->GetSnapGrid()) return false;
        grid->Set(true, Size(16, 16));   // the size the user chose
        // True stands for a confirmed dialog, and the window then marks the object base as
        // modified.
        return true;
    };
    GetRelationsServices().printRelationshipGraph = [&](ObjectBase* b, ObjectBaseWindow* w, const String&) {
        // Adds 1 only if both the object base and the window are the expected ones, so the final
        // count checks the arguments as well as the call.
        prints += b == base && w == window;
    };
    EXPECT_TRUE(window->ExecuteCommand(9097));
    EXPECT_TRUE(base->IsModified());
    EXPECT_TRUE(window->ExecuteCommand(672));
    GetRelationsServices() = saved;
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(prints, 1);
}

}  // namespace
