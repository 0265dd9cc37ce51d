// The whole program from an empty object base: classes, a subclass, a
// relationship with its inverse and a datatype made through the menus, the
// diagram popups and their dialogs; saved, opened again and generated, and
// the generated headers compile.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/code_generation.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "dialogs/objectbase/new_object_base_dialog.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "platform/gui/event.h"
#include "platform/gui/menu.h"
#include "platform/tools/keycode.h"
#include "services/message_box.h"
#include "shell/main_window.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

using dialogtest::DialogDriver;

// Drives the program through its own menus, popups and dialogs, from an empty object base to
// headers that g++ accepts. Modal dialogs and popup menus are answered from a queue in
// ScriptedResponder, so a step first pushes its answers in the order they will be asked for, then
// triggers the command, then pumps events and checks that none is left pending. Modeless editors
// are instead driven directly through a DialogDriver once they are open. Diagram boxes are clicked
// at positions read from the laid-out graph, so a window is settled before its boxes are looked
// up.
class DrawingEndToEndTest : public ShellTest {
protected:
    MainWindow& Main() { return *static_cast<MainWindow*>(app->GetMainWindow()); }
    MenuBar& Bar() { return *app->GetInstalledMenuBar(); }
    // Runs a fixed five turns and does not wait for an empty queue; work that one turn posts can
    // still be handled by the next.
    void Pump() {
        for (int i = 0; i < 5; ++i) app->Reschedule();
    }
    // The next modal dialog is answered with `code` after `action` ran on it.
    static void Answer(int code, std::function<void(DialogDriver&)> action = {}) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        // The action runs later, when the dialog opens, so it is captured by value: a reference
        // would dangle once Answer has returned. The pointer goes through ModalDialog* before
        // Window*, which lets the compiler adjust the address between the two types.
        answer.action = [action](void* dialog) {
            DialogDriver d(*static_cast<Window*>(static_cast<ModalDialog*>(dialog)));
            if (action) action(d);
        };
        ScriptedResponder::Push(answer);
    }
    // The next popup menu is answered with the item `id`.
    static void ChoosePopupItem(uint16_t id) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::PopupMenu;
        answer.code = id;
        ScriptedResponder::Push(answer);
    }
    template <class W>
    W* FindWindow(ObjectBase* base) {
        // Gives the first window whose dynamic type fits, or null when the object base has none
        // open.
        for (ObjectBaseWindow* w : base->GetGraphWindows().Items<ObjectBaseWindow>())
            if (auto* found = dynamic_cast<W*>(w)) return found;
        return nullptr;
    }
    // Forces a paint now instead of at some later event, and paints once more with an empty
    // rectangle if a refresh is still pending. Box positions are read after this.
    static void Settle(GraphWindow* window) {
        window->GetCanvasWindow()->Invalidate();
        window->GetCanvasWindow()->Update();
        if (window->refreshPending) window->Paint(Rectangle(0, 0, 0, 0));
    }
    // The mouse moved onto the point, then pressed and released there.
    static void Click(GraphWindow* w, const Point& logical, uint16_t buttons, uint16_t clicks = 1) {
        // Mouse events carry pixels while the diagram's boxes are in logical units, so the point
        // is converted by the canvas that receives the event.
        Window* canvas = w->GetCanvasWindow();
        canvas->MouseMove(MouseEvent(canvas->LogicToPixel(logical), 0, MousePressMode(0), 0, 0));
        const MouseEvent event(canvas->LogicToPixel(logical), clicks, MousePressMode(0), buttons, 0);
        canvas->MouseButtonDown(event);
        canvas->MouseButtonUp(event);
    }
    // A point just inside the top left corner: a box starting at (100, 50) is clicked at (104,
    // 56).
    static Point TitleOf(const Rectangle& box) { return Point(box.Left() + 4, box.Top() + 6); }
    // Every generated header below the directory.
    static std::vector<fs::path> Headers(const fs::path& root) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".hpp"))
                found.push_back(entry.path());
        return found;
    }
    // The object base's one relationship from Canvas.
    static Relationship* TheRelationship(ObjectBase* base) {
        // Relationships from another class, such as an inverse starting at Shape, are skipped. A
        // second one from Canvas records a failure and the last is returned; with none the result
        // is null, which callers check.
        Relationship* found = nullptr;
        for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) {
            if (r->GetSourceClass() != base->FindClass("Canvas")) continue;
            EXPECT_EQ(found, nullptr) << "one relationship";
            found = r;
        }
        return found;
    }
    static std::string Read(const fs::path& file) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The steps build on each other: ASSERT ends the test where a later step would use what is
// missing, while EXPECT lets it go on.
TEST_F(DrawingEndToEndTest, DrawAClassDiagramFromAnEmptyObjectBaseSaveReopenAndCompileTheCode) {
    Make();
    app->SetConnectSubsystems(true);
    Start();
    app->GetMainWindow()->SetSizePixel(Size(1200, 800));
    const fs::path file = dir / "drawing.zub";

    // File > New: an empty object base with both diagram windows.
    ASSERT_TRUE(Bar().IsItemEnabled(8609));
    Answer(1, [&file](DialogDriver& d) {
        NewObjectBaseDialog::NewObjectBasePath() = DirEntry(String(file.string()));
        d.Check("CheckBox", 8831);
        d.Check("CheckBox", 8833);
        d.Press("OKButton", 1);
    });
    ASSERT_TRUE(Bar().SelectItem(8609));
    Pump();
    // An answer still waiting means its dialog never came up, and it would otherwise be taken by a
    // dialog of a later step.
    ASSERT_EQ(ScriptedResponder::Pending(), 0u);
    ASSERT_EQ(app->GetObjectBaseCount(), 1u);
    ObjectBase* base = app->GetObjectBase(0);
    ASSERT_TRUE(fs::exists(file));
    ZubWin* zub = FindWindow<ZubWin>(base);
    KELWin* kel = FindWindow<KELWin>(base);
    ASSERT_TRUE(zub && kel);
    zub->SetSizePixel(Size(700, 600));
    kel->SetSizePixel(Size(700, 600));
    Pump();
    Settle(zub);

    // Three classes by "New class..." in the inheritance window's popup on the
    // empty canvas.
    ChoosePopupItem(656);
    // One entry with commas makes three classes. The popup's answer is already queued ahead of
    // this one, because the menu opens before the dialog.
    Answer(1, [](DialogDriver& d) { d.Type("Edit", 484, "Shape, Canvas, Colour_user"); });
    Click(zub, Point(650, 550), MOUSE_RIGHT);
    Pump();
    ASSERT_EQ(ScriptedResponder::Pending(), 0u);
    ModelClass* shape = base->FindClass("Shape");
    ModelClass* canvas = base->FindClass("Canvas");
    ASSERT_TRUE(shape && canvas && base->FindClass("Colour_user"));
    EXPECT_TRUE(zub->IsClassNodeSelected(shape));

    // A subclass of Shape from the popup of its box.
    Settle(zub);
    // Looked up only after the repaint, when the layout knows the classes just made.
    NodeFigure* shapeNode = zub->GetHierarchy()->FindNode(shape);
    ASSERT_NE(shapeNode, nullptr);
    ChoosePopupItem(664);
    Answer(1, [](DialogDriver& d) { d.Type("Edit", 484, "Circle"); });
    Click(zub, TitleOf(shapeNode->GetRect()), MOUSE_RIGHT);
    Pump();
    ASSERT_EQ(ScriptedResponder::Pending(), 0u);
    ModelClass* circle = base->FindClass("Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_NE(circle->FindSuperclassLink(shape), nullptr);

    // A relationship from Canvas to Shape through the relationship window's
    // popup: the target chosen, then the inverse named in its editor.
    kel->RebuildGraph();
    // The classes were made through the other window, so this graph is rebuilt and painted before
    // the box of Canvas is sought.
    Settle(kel);
    ClassNode* canvasNode = kel->GetRelationshipGraph()->FindClassNode(canvas);
    ASSERT_NE(canvasNode, nullptr);
    ChoosePopupItem(844);
    Answer(1, [](DialogDriver& d) { d.Choose("ObjectListBox", 843, "Shape"); });
    Click(kel, TitleOf(canvasNode->GetRect()), MOUSE_RIGHT);
    Pump();
    ASSERT_EQ(ScriptedResponder::Pending(), 0u);
    Relationship* relationship = TheRelationship(base);
    ASSERT_NE(relationship, nullptr);
    ASSERT_NE(relationship->GetEditDialog(), nullptr) << "the new relationship's editor is open";
    {
        // The driver refers to the editor's window, which OK closes, so it is kept to this block.
        DialogDriver editor(*relationship->GetEditDialog()->GetWindow());
        editor.Type("ObjectComboBox", 841, "pCanvas");
        editor.Press("OKButton", 1);
        Pump();
    }
    EXPECT_EQ(relationship->GetEditDialog(), nullptr);

    // A datatype from Options > Datatypes: New, named and made an enumeration.
    ASSERT_TRUE(Bar().IsItemEnabled(686));
    ASSERT_TRUE(Bar().SelectItem(686));
    Pump();
    ASSERT_NE(base->GetDatatypesDialog(), nullptr);
    DialogDriver list(*base->GetDatatypesDialog()->GetWindow());
    list.Press("PushButton", 513);
    Pump();
    ASSERT_EQ(base->GetDatatypeList().Count(), 1);
    // Positions in the list start at 1, so with a count of 1 the only datatype is at 1, not 0.
    auto* colour = static_cast<Datatype*>(base->GetDatatypeList().GetObject(1));
    ASSERT_NE(colour->GetEditDialog(), nullptr);
    {
        DialogDriver editor(*colour->GetEditDialog()->GetWindow());
        editor.Type("Edit", 508, "Colour");
        editor.Check("RadioButton", 634);
        for (const char* element : {"red", "green"}) {
            editor.Type("ObjectComboBox", 509, element);
            // OK pressed after an element is typed leaves the editor open for the next one; the
            // press after the loop, with no new element typed, closes it.
            editor.Press("OKButton", 1);
        }
        editor.Press("OKButton", 1);
        Pump();
    }
    EXPECT_EQ(colour->GetEditDialog(), nullptr);
    EXPECT_STREQ(colour->GetName().GetStr(), "Colour");
    EXPECT_TRUE(base->IsModified());

    // Saved, closed, opened again.
    ASSERT_TRUE(Bar().IsItemEnabled(669));
    Bar().SelectItem(669);
    // With nothing left to save, the close that follows needs no queued answer, unlike the one at
    // the end of the test.
    EXPECT_FALSE(base->IsModified());
    Bar().SelectItem(7900);
    Pump();
    ASSERT_EQ(app->GetObjectBaseCount(), 0u);
    ScriptedResponder::PushFile(String(file.string()));
    ASSERT_TRUE(Bar().SelectItem(693));
    Pump();
    ASSERT_EQ(app->GetObjectBaseCount(), 1u);
    // The pointers from before the close belong to the object base that is gone, so each one used
    // below is fetched again.
    base = app->GetObjectBase(0);
    shape = base->FindClass("Shape");
    canvas = base->FindClass("Canvas");
    circle = base->FindClass("Circle");
    ASSERT_TRUE(shape && canvas && circle && base->FindClass("Colour_user"));
    EXPECT_NE(circle->FindSuperclassLink(shape), nullptr);
    relationship = TheRelationship(base);
    ASSERT_NE(relationship, nullptr);
    ASSERT_NE(relationship->GetInverse(), nullptr);
    EXPECT_STREQ(relationship->GetInverse()->GetSlot()->GetName().GetStr(), "pCanvas");
    ASSERT_EQ(base->GetDatatypeList().Count(), 1);
    colour = static_cast<Datatype*>(base->GetDatatypeList().GetObject(1));
    EXPECT_STREQ(colour->GetName().GetStr(), "Colour");
    EXPECT_TRUE(colour->IsEnumeration());

    // Generated: every header compiles on its own.
    const fs::path out = dir / "generated";
    ScriptedResponder::PushButton(1, DialogKind::Modal);   // the list of files to write: OK
    GenerateAllCommand(*base, app->GetMainWindow());
    Pump();
    const std::vector<fs::path> headers = Headers(dir.Path());
    // The test never clears the log, so a message box from an earlier step is reported here too.
    for (const AskedDialog& asked : ScriptedResponder::Log())
        if (asked.kind == DialogKind::MessageBox) ADD_FAILURE() << asked.text.Std();
    ASSERT_FALSE(headers.empty());
    // The headers are searched as one text, so it does not matter which file holds which
    // declaration.
    std::string all;
    for (const fs::path& header : headers) all += Read(header);
    // Only pCanvas was typed in; pShape is the name the program itself gave the relationship's
    // other end.
    for (const char* wanted : {"class Shape", "class Canvas", "class Circle : public Shape", "Shape* pShape;", "Canvas* pCanvas;",
                               "enum Colour", "green"})
        EXPECT_NE(all.find(wanted), std::string::npos) << wanted << "\n" << all;
    // Every header's folder is on the include path, so headers in different folders can include
    // each other by bare name; a folder listed twice does no harm.
    std::string includes;
    for (const fs::path& header : headers) includes += " -I'" + header.parent_path().string() + "'";
    for (const fs::path& header : headers) {
        // With -fsyntax-only nothing is written, and -x c++ takes the header as an ordinary source
        // file. The single quotes keep a path with spaces whole.
        const std::string command =
            "g++ -std=c++17 -fsyntax-only -x c++" + includes + " '" + header.string() + "' 2>&1";
        // The result is also nonzero when g++ cannot be started. EXPECT keeps the loop going, so
        // each failing header is reported with its text.
        EXPECT_EQ(std::system(command.c_str()), 0) << command << "\n" << Read(header);
    }
    ScriptedResponder::PushButton(MessageResultNo);   // generating stamped the modules: not saved
    Bar().SelectItem(7900);
    Pump();
}

}  // namespace
