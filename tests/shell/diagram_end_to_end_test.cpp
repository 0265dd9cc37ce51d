// The whole program with both diagram windows: a rich object base opened
// through the menu, edited with the mouse in the relationship window, saved,
// closed and opened again; the pictures and the model must come back the same.
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "diagrams/graph_label.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/edit_label_dialog.h"
#include "diagrams/window/relationship_window.h"
#include "gui/modeless_dialog.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/event.h"
#include "platform/gui/menu.h"
#include "platform/tools/config.h"
#include "platform/tools/keycode.h"
#include "shell/main_window.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/objectbase/object_base_test_support.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;
using dialogtest::DialogDriver;

namespace {

class DiagramEndToEndTest : public ShellTest {
protected:
    MainWindow& Main() { return *static_cast<MainWindow*>(app->GetMainWindow()); }
    void Pump() {
        for (int i = 0; i < 5; ++i) app->Reschedule();
    }
    // Writes an object base of the named classes, nothing else.
    static void SaveClasses(const fs::path& file, std::initializer_list<const char*> names) {
        ObjectBase written;
        for (const char* name : names) {
            auto* cls = new ModelClass(&written);
            cls->SetName(name);
            written.AddClass(cls, nullptr);
        }
        ASSERT_TRUE(ObjectBaseDocument::Save(written, nullptr, String(file.string())));
    }
    // Opens the file through the menu; the one object base it gives.
    ObjectBase* OpenThroughMenu(const fs::path& file) {
        ScriptedResponder::PushFile(String(file.string()));
        EXPECT_TRUE(app->GetInstalledMenuBar()->SelectItem(693));
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        Pump();
        return app->GetObjectBaseCount() == 1 ? app->GetObjectBase(0) : nullptr;
    }
    template <class W>
    W* FindWindow(ObjectBase* base) {
        for (ObjectBaseWindow* w : base->GetGraphWindows().Items<ObjectBaseWindow>())
            if (auto* found = dynamic_cast<W*>(w)) return found;
        return nullptr;
    }
    // The window of the menu command (opened when the desktop did not restore one).
    template <class W>
    W* OpenWindow(ObjectBase* base, uint16_t command) {
        if (W* w = FindWindow<W>(base)) return w;
        EXPECT_TRUE(Main().ExecuteCommand(command));
        Pump();
        return FindWindow<W>(base);
    }
    // Both diagram windows of the object base in a main window of a fixed size, settled.
    std::pair<KELWin*, ZubWin*> ShowBothDiagrams(ObjectBase* base) {
        auto* kel = OpenWindow<KELWin>(base, 9040);
        auto* zub = OpenWindow<ZubWin>(base, 9070);
        if (!kel || !zub) return {kel, zub};
        app->GetMainWindow()->SetSizePixel(Size(1200, 800));
        kel->SetSizePixel(Size(640, 440));
        zub->SetSizePixel(Size(520, 440));
        Pump();
        Settle(kel);
        Settle(zub);
        return {kel, zub};
    }
    // Carries out a pending rebuild or repaint.
    static void Settle(GraphWindow* window) {
        window->GetCanvasWindow()->Invalidate();
        window->GetCanvasWindow()->Update();
        if (window->refreshPending) window->Paint(Rectangle(0, 0, 0, 0));
    }
    std::string Shoot(GraphWindow* window, const std::string& name) {
        Settle(window);
        Pump();
        const std::string path = (dir / name).string();
        EXPECT_TRUE(window->SaveScreenshot(String(path))) << path;
        if (std::getenv("ZUB_KEEP_SHOTS")) {
            std::error_code ec;
            fs::create_directories("/tmp/e2e-shots", ec);
            fs::copy_file(path, fs::path("/tmp/e2e-shots") / name, fs::copy_options::overwrite_existing, ec);
        }
        return path;
    }

    // Synthetic mouse events on the canvas, in logical coordinates.
    static MouseEvent Event(GraphWindow* w, const Point& logical, uint16_t clicks, uint16_t buttons, uint16_t modifier) {
        const uint16_t mode = clicks ? MousePressMode(modifier) : MouseMoveMode(buttons, modifier);
        return MouseEvent(w->GetCanvasWindow()->LogicToPixel(logical), clicks, mode, buttons, modifier);
    }
    static void Drag(GraphWindow* w, const Point& from, const Point& to, uint16_t buttons, uint16_t modifier = 0) {
        Window* canvas = w->GetCanvasWindow();
        canvas->MouseButtonDown(Event(w, from, 1, buttons, modifier));
        const Point mid((from.X() + to.X()) / 2, (from.Y() + to.Y()) / 2);
        canvas->MouseMove(Event(w, mid, 0, buttons, modifier));
        canvas->MouseMove(Event(w, to, 0, buttons, modifier));
        canvas->MouseButtonUp(Event(w, to, 1, buttons, modifier));
    }
    static void Click(GraphWindow* w, const Point& at) { Drag(w, at, at, MOUSE_LEFT); }
};

// Class positions of the whole diagram.
Point Position(ModelClass* cls) {
    ClassViewRecord* r = cls ? cls->FindViewRecord(nullptr) : nullptr;
    return r ? Point(r->GetX(), r->GetY()) : Point(-99999, -99999);
}

// The stored route of a relationship in the whole diagram, as text.
std::string StoredRoute(Relationship* r) {
    if (!r) return "no relationship";
    RelationshipLineLayout* layout = r->FindLineLayout(nullptr, false);
    if (!layout) return "no layout";
    std::ostringstream out;
    for (LineLayoutNode* n : layout->GetNodes().Items<LineLayoutNode>()) out << "(" << n->GetX() << "," << n->GetY() << ")";
    out << "|";
    for (LineLayoutPoint* p : layout->GetPoints().Items<LineLayoutPoint>())
        out << p->GetNodeIndex() << ":" << p->GetPoint().X() << "," << p->GetPoint().Y() << " ";
    return out.str();
}

// The relationships between two classes, as "kind source>target" text.
std::vector<std::string> Between(ObjectBase* base, const char* a, const char* b) {
    std::vector<std::string> found;
    for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) {
        const std::string s = r->GetSourceClass() ? r->GetSourceClass()->GetName().GetStr() : "";
        const std::string t = r->GetTargetClass() ? r->GetTargetClass()->GetName().GetStr() : "";
        if ((s == a && t == b) || (s == b && t == a))
            found.push_back(std::to_string(r->GetKind()) + " " + s + ">" + t);
    }
    std::sort(found.begin(), found.end());
    return found;
}

Relationship* FindRelationship(ObjectBase* base, const char* source, const char* target, int32_t kind) {
    for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) {
        if (r->GetKind() == kind && r->GetSourceClass() && r->GetTargetClass() &&
            r->GetSourceClass()->GetName().GetStr() == std::string(source) &&
            r->GetTargetClass()->GetName().GetStr() == std::string(target))
            return r;
    }
    return nullptr;
}

// The number of differing pixels (-1: sizes differ or unreadable).
long DifferingPixels(const std::string& a, const std::string& b) {
    QImage x(QString::fromStdString(a)), y(QString::fromStdString(b));
    if (x.isNull() || y.isNull() || x.size() != y.size()) return -1;
    x = x.convertToFormat(QImage::Format_ARGB32);
    y = y.convertToFormat(QImage::Format_ARGB32);
    long differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row)) ++differing;
    return differing;
}

// A point in the middle of a segment of the relationship's line that is free
// of boxes and line handles (a segment drag starts there).
Relationship* FreeSegmentPoint(RelationshipGraph& graph, Point& at, bool& horizontal) {
    for (EdgeFigure* e : graph.GetEdges()) {
        auto* r = dynamic_cast<Relationship*>(e->GetObject());
        if (!r) continue;
        const Point s = RelationshipGraph::EdgeStart(e), t = RelationshipGraph::EdgeEnd(e);
        if (std::labs(s.X() - t.X()) + std::labs(s.Y() - t.Y()) < 40) continue;
        const Point mid((s.X() + t.X()) / 2, (s.Y() + t.Y()) / 2);
        if (graph.FindEdgeAt(mid) != e || graph.HitLineHandle(mid) || graph.FindClassNodeAt(mid)) continue;
        at = mid;
        horizontal = s.Y() == t.Y();
        return r;
    }
    return nullptr;
}

}  // namespace

TEST_F(DiagramEndToEndTest, EditSaveCloseAndReopenKeepBothDiagramsAndTheModel) {
    // The slot and class types the rich base uses.
    testsupport::WriteFileBytes(dir / "zubsys.ini",
                                "[SlotTypes]\nCount=1\nDef0=Money:15\n[ClassTypes]\nCount=1\nDef0=interface:s\n");
    Make();
    app->SetConnectSubsystems(true);
    Start();
    const fs::path file = dir / "rich.zub";
    {
        ObjectBase written;
        testob::FillRichObjectBase(&written);
        ASSERT_TRUE(ObjectBaseDocument::Save(written, nullptr, String(file.string())));
    }

    ObjectBase* base = OpenThroughMenu(file);
    ASSERT_NE(base, nullptr);
    // Without a desktop file the object base opens with a default window (the
    // menu command then opens only the missing one).
    EXPECT_LE(base->GetGraphWindows().Count(), 1);
    KELWin* kel = nullptr;
    ZubWin* zub = nullptr;
    std::tie(kel, zub) = ShowBothDiagrams(base);
    ASSERT_NE(kel, nullptr);
    ASSERT_NE(zub, nullptr);
    RelationshipGraph& graph = *kel->GetRelationshipGraph();
    ModelClass* circle = base->FindClass("Circle");
    ModelClass* node = base->FindClass("Node");
    ModelClass* shape = base->FindClass("Shape");
    ASSERT_TRUE(circle && node && shape);
    ASSERT_NE(graph.FindClassNode(circle), nullptr);
    ASSERT_NE(graph.FindClassNode(node), nullptr);

    // A click selects Circle's box alone.
    auto centre = [&](ModelClass* cls) {
        ClassNode* n = graph.FindClassNode(cls);
        return Point(n->GetCenterX(), n->GetCenterY());
    };
    Click(kel, centre(circle));
    std::vector<ModelClass*> selected;
    graph.CollectSelectedClasses(selected);
    EXPECT_EQ(selected, std::vector<ModelClass*>{circle});

    // Ctrl and the right button move the box right of every box (grid off).
    const Point before = Position(circle);
    long right = 0;
    for (NodeFigure* n : graph.GetNodes()) right = std::max(right, long(n->GetRight()));
    const long dx = right + 40 - graph.FindClassNode(circle)->GetLeft();
    Drag(kel, centre(circle), Point(centre(circle).X() + dx, centre(circle).Y() + 24), MOUSE_RIGHT, KEY_MOD1);
    const Point moved = Position(circle);
    EXPECT_EQ(moved, Point(before.X() + dx, before.Y() + 24));
    Settle(kel);

    // A segment of a line dragged aside by 30.
    Point onSegment;
    bool horizontal = false;
    Relationship* owns = FreeSegmentPoint(graph, onSegment, horizontal);
    ASSERT_NE(owns, nullptr);
    const std::string ownsSource = owns->GetSourceClass()->GetName().GetStr();
    const std::string ownsTarget = owns->GetTargetClass()->GetName().GetStr();
    const int32_t ownsKind = owns->GetKind();
    const std::string routeBefore = StoredRoute(owns);
    const Point aside = horizontal ? Point(onSegment.X(), onSegment.Y() + 30) : Point(onSegment.X() + 30, onSegment.Y());
    Drag(kel, onSegment, aside, MOUSE_RIGHT, KEY_MOD1);
    const std::string routed = StoredRoute(owns);
    EXPECT_NE(routed, routeBefore);
    Settle(kel);

    // A connection drag from Circle to Node adds a reference relationship.
    const size_t relationshipsBefore = base->GetRelationshipList().Count();
    ASSERT_EQ(FindRelationship(base, "Circle", "Node", RelationshipReference), nullptr);
    Drag(kel, centre(circle), centre(node), MOUSE_LEFT);
    EXPECT_EQ(base->GetRelationshipList().Count(), relationshipsBefore + 1);
    ASSERT_NE(FindRelationship(base, "Circle", "Node", RelationshipReference), nullptr);
    Settle(kel);
    const std::vector<std::string> circleNode = Between(base, "Circle", "Node");

    // A click selects Shape's node in the inheritance window.
    NodeFigure* shapeNode = zub->GetHierarchy()->FindNode(shape);
    ASSERT_NE(shapeNode, nullptr);
    Click(zub, Point(shapeNode->GetLeft() + 4, shapeNode->GetTop() + 6));
    EXPECT_EQ(zub->GetSelectedNode(), shapeNode);

    // Saved through the menu.
    ASSERT_TRUE(base->IsModified());
    MenuBar* bar = app->GetInstalledMenuBar();
    ASSERT_TRUE(bar->IsItemEnabled(669));
    // The new line respaces the dragged one: compare what was saved.
    const std::string routeSaved = StoredRoute(owns);
    bar->SelectItem(669);
    EXPECT_FALSE(base->IsModified());
    // Shown as saved: Circle selected, the focus frame on Node (where the
    // connection drag ended), Shape selected in the inheritance window.
    const std::string kelBefore = Shoot(kel, "relationships-before.png");
    const std::string zubBefore = Shoot(zub, "inheritance-before.png");
    const Point kelSize(kel->GetSizePixel().Width(), kel->GetSizePixel().Height());
    const Point zubSize(zub->GetSizePixel().Width(), zub->GetSizePixel().Height());

    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
    ASSERT_EQ(app->GetObjectBaseCount(), 0u);

    // Open again: the desktop file brings both windows back, and only them.
    base = OpenThroughMenu(file);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetGraphWindows().Count(), 2);
    kel = OpenWindow<KELWin>(base, 9040);
    zub = OpenWindow<ZubWin>(base, 9070);
    ASSERT_NE(kel, nullptr);
    ASSERT_NE(zub, nullptr);
    EXPECT_EQ(Point(kel->GetSizePixel().Width(), kel->GetSizePixel().Height()), kelSize);
    EXPECT_EQ(Point(zub->GetSizePixel().Width(), zub->GetSizePixel().Height()), zubSize);
    // Selection and focus are not stored: the same clicks and hover again.
    Settle(kel);
    Settle(zub);
    RelationshipGraph& reopened = *kel->GetRelationshipGraph();
    ClassNode* circleBox = reopened.FindClassNode(base->FindClass("Circle"));
    ClassNode* nodeBox = reopened.FindClassNode(base->FindClass("Node"));
    ASSERT_TRUE(circleBox && nodeBox);
    Click(kel, Point(circleBox->GetCenterX(), circleBox->GetCenterY()));
    kel->GetCanvasWindow()->MouseMove(Event(kel, Point(nodeBox->GetCenterX(), nodeBox->GetCenterY()), 0, 0, 0));
    EXPECT_EQ(kel->GetFocusNode(), nodeBox);
    NodeFigure* shapeAgain = zub->GetHierarchy()->FindNode(base->FindClass("Shape"));
    ASSERT_NE(shapeAgain, nullptr);
    Click(zub, Point(shapeAgain->GetLeft() + 4, shapeAgain->GetTop() + 6));
    EXPECT_EQ(zub->GetSelectedNode(), shapeAgain);
    const std::string kelAfter = Shoot(kel, "relationships-after.png");
    const std::string zubAfter = Shoot(zub, "inheritance-after.png");
    EXPECT_EQ(DifferingPixels(kelBefore, kelAfter), 0);
    EXPECT_EQ(DifferingPixels(zubBefore, zubAfter), 0);

    // The model agrees: the moved box, the new relationship, the dragged route.
    EXPECT_EQ(Position(base->FindClass("Circle")), moved);
    EXPECT_EQ(Between(base, "Circle", "Node"), circleNode);
    EXPECT_EQ(StoredRoute(FindRelationship(base, ownsSource.c_str(), ownsTarget.c_str(), ownsKind)), routeSaved);

    // Closed and shut down: nothing is left open or running.
    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
    EXPECT_EQ(app->GetObjectBaseCount(), 0u);
    app->ShutDown();
    started = false;
    EXPECT_EQ(app->GetMainWin(), nullptr);
    EXPECT_TRUE(GetModelessDialogs().empty());
    EXPECT_FALSE(app->GetTimer().IsActive());
    EXPECT_EQ(app->GetAppMenu(), nullptr);
}

TEST_F(DiagramEndToEndTest, InheritanceDrawnInTheInheritanceWindowShowsInTheRelationshipWindowAtOnceAndAfterReopening) {
    Make();
    app->SetConnectSubsystems(true);
    Start();
    const fs::path file = dir / "two.zub";
    SaveClasses(file, {"Base", "Derived"});
    ObjectBase* base = OpenThroughMenu(file);
    ASSERT_NE(base, nullptr);
    KELWin* kel = nullptr;
    ZubWin* zub = nullptr;
    std::tie(kel, zub) = ShowBothDiagrams(base);
    ASSERT_TRUE(kel && zub);
    // The kind-0 lines the relationship window draws, as "source>target".
    auto isALines = [](KELWin* w) {
        std::vector<std::string> lines;
        for (EdgeFigure* e : w->GetRelationshipGraph()->GetEdges()) {
            auto* r = dynamic_cast<Relationship*>(e->GetObject());
            if (!r || r->GetKind() != RelationshipInheritance) continue;
            const std::string line = std::string(r->GetSourceClass()->GetName().GetStr()) + ">" +
                                     r->GetTargetClass()->GetName().GetStr();
            if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
        }
        return lines;
    };
    ASSERT_TRUE(isALines(kel).empty());

    // The inheritance drawn with the mouse from Base's node to Derived's.
    auto centre = [](NodeFigure* n) { return Point(n->GetLeft() + 4, n->GetTop() + 6); };
    NodeFigure* from = zub->GetHierarchy()->FindNode(base->FindClass("Base"));
    NodeFigure* to = zub->GetHierarchy()->FindNode(base->FindClass("Derived"));
    ASSERT_TRUE(from && to);
    Drag(zub, centre(from), centre(to), MOUSE_LEFT);
    ASSERT_NE(base->FindClass("Base")->FindSubclassLink(base->FindClass("Derived")), nullptr);
    Settle(zub);
    Settle(kel);
    const std::vector<std::string> drawn = isALines(kel);
    EXPECT_EQ(drawn, std::vector<std::string>{"Base>Derived"}) << "drawn at once";
    app->GetInstalledMenuBar()->SelectItem(669);
    EXPECT_FALSE(base->IsModified());
    const std::string before = Shoot(kel, "is-a-before.png");

    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
    ASSERT_EQ(app->GetObjectBaseCount(), 0u);
    base = OpenThroughMenu(file);
    ASSERT_NE(base, nullptr);
    kel = OpenWindow<KELWin>(base, 9040);
    ASSERT_NE(kel, nullptr);
    Settle(kel);
    EXPECT_EQ(isALines(kel), drawn);
    EXPECT_EQ(DifferingPixels(before, Shoot(kel, "is-a-after.png")), 0);
    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
}

// The program's own "Edit label" dialog makes a label from the background
// popup, edits it from the label popup and by double click, and the label
// comes back with its text and font after saving and opening again.
TEST_F(DiagramEndToEndTest, LabelMadeAndEditedInItsDialogIsSavedAndReadBack) {
    Make();
    app->SetConnectSubsystems(true);
    Start();
    const fs::path file = dir / "labels.zub";
    SaveClasses(file, {"Alpha", "Beta"});
    ObjectBase* base = OpenThroughMenu(file);
    ASSERT_NE(base, nullptr);
    KELWin* kel = OpenWindow<KELWin>(base, 9040);
    ASSERT_NE(kel, nullptr);
    app->GetMainWindow()->SetSizePixel(Size(1000, 700));
    kel->SetSizePixel(Size(800, 560));
    Pump();
    Settle(kel);
    RelationshipGraph& graph = *kel->GetRelationshipGraph();
    long right = 0;
    for (NodeFigure* n : graph.GetNodes()) right = std::max(right, long(n->GetRight()));
    const Point free(right + 60, 30);
    ASSERT_EQ(graph.FindClassNodeAt(free), nullptr);

    // Answers the next "Edit label" after running `steps` on it; the dialog
    // must be the program's own, OK offered only after a change.
    auto answerLabelDialog = [](std::function<void(DialogDriver&)> steps) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = 1;
        answer.action = [steps](void* dialog) {
            auto* edit = dynamic_cast<EditLabelDialog*>(static_cast<ModalDialog*>(dialog));
            ASSERT_NE(edit, nullptr) << "the label editor is not the \"Edit label\" dialog";
            DialogDriver driver(*edit);
            EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
            steps(driver);
            EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
        };
        ScriptedResponder::Push(answer);
    };
    // The popup item chosen at the point, then the dialog it opens.
    auto rightClick = [&](const Point& at, uint16_t item, std::function<void(DialogDriver&)> steps) {
        ScriptedAnswer choice;
        choice.kind = DialogKind::PopupMenu;
        choice.code = item;   // a disabled item fails the test
        ScriptedResponder::Push(choice);
        answerLabelDialog(steps);
        Window* canvas = kel->GetCanvasWindow();
        canvas->MouseButtonDown(Event(kel, at, 1, MOUSE_RIGHT, 0));
        canvas->MouseButtonUp(Event(kel, at, 1, MOUSE_RIGHT, 0));
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        Pump();
        Settle(kel);
    };
    auto onlyLabel = [](ObjectBase* b) -> GraphLabel* {
        if (b->GetGraphLabelList().Count() != 1) return nullptr;
        b->GetGraphLabelList().First();
        return dynamic_cast<GraphLabel*>(b->GetGraphLabelList().Current());
    };
    auto labelCentre = [&] {
        for (Figure* f : graph.GetLabelFigures()) {
            auto* anchor = dynamic_cast<LineLabel*>(f);
            if (anchor && !anchor->GetEdge()) return Point(f->GetCenterX(), f->GetCenterY());
        }
        ADD_FAILURE() << "the label is not shown";
        return Point(-1, -1);
    };

    // "Add label..." from the background popup.
    rightClick(free, 8999, [](DialogDriver& driver) { driver.Type("EditorControl", 421, "Made by the popup"); });
    GraphLabel* label = onlyLabel(base);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText().AsString().Std(), "Made by the popup");
    EXPECT_EQ(label->GetPosition(), free);
    EXPECT_TRUE(base->IsModified());

    // "Edit label..." from the label's popup.
    base->SetModified(false);
    rightClick(labelCentre(), 9000,
               [](DialogDriver& driver) { driver.Type("EditorControl", 421, "Edited from the menu"); });
    EXPECT_EQ(label->GetText().AsString().Std(), "Edited from the menu");
    EXPECT_TRUE(base->IsModified());

    // A double click: the font changed through "Change".
    base->SetModified(false);
    answerLabelDialog([](DialogDriver& driver) {
        ScriptedAnswer font;
        font.kind = DialogKind::Font;
        font.code = 1;
        font.values = {{"name", String("Liberation Serif")}, {"size", String("140")}, {"color", String("4")}};
        ScriptedResponder::Push(font);
        driver.Press("PushButton", 429);
    });
    const Point at = labelCentre();
    kel->GetCanvasWindow()->MouseButtonDown(Event(kel, at, 2, MOUSE_LEFT, 0));
    kel->GetCanvasWindow()->MouseButtonUp(Event(kel, at, 2, MOUSE_LEFT, 0));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(label->GetFont().GetName().Std(), "Liberation Serif");
    EXPECT_TRUE(base->IsModified()) << "a label changed by double click is a change of the object base";
    const Font font = label->GetFont();
    const Rectangle rect = label->GetRect();

    app->GetInstalledMenuBar()->SelectItem(669);
    EXPECT_FALSE(base->IsModified());
    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
    ASSERT_EQ(app->GetObjectBaseCount(), 0u);

    base = OpenThroughMenu(file);
    ASSERT_NE(base, nullptr);
    GraphLabel* read = onlyLabel(base);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetText().AsString().Std(), "Edited from the menu");
    EXPECT_EQ(read->GetRect(), rect);
    EXPECT_EQ(read->GetView(), nullptr);
    EXPECT_EQ(read->GetFont().GetName().Std(), "Liberation Serif");
    EXPECT_EQ(read->GetFont().GetSize().Height(), font.GetSize().Height());
    EXPECT_EQ(read->GetFont().GetColor().GetRGB(), Color(COL_RED).GetRGB());
    kel = OpenWindow<KELWin>(base, 9040);
    ASSERT_NE(kel, nullptr);
    Settle(kel);
    bool shown = false;
    for (Figure* f : kel->GetRelationshipGraph()->GetLabelFigures()) shown = shown || f->GetObject() == read;
    EXPECT_TRUE(shown) << "the read label is in the diagram";
    app->GetInstalledMenuBar()->SelectItem(7900);
    Pump();
}
