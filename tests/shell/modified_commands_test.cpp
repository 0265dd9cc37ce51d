// Every command that can change the model, from the command tables of the two
// diagram windows, the class window, the browser and the element dialogs, run
// in the program started as main starts it, each on a fresh copy of a small
// object base: whenever the object base's file would hold other bytes
// afterwards, the object base is marked modified and File > Close asks
// whether to save it.
#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include "browser/browse_win.h"
#include "browser/browser_node.h"
#include "classwin/class_win.h"
#include "diagrams/figure.h"
#include "diagrams/graph_label.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "gui/tree_list.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "platform/gui/event.h"
#include "platform/gui/qt_bridge.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/program_fixture.h"

namespace modified_commands {

namespace fs = std::filesystem;
using dialogtest::DialogDriver;

// The help id of the question "Save changes?" of File > Close.
constexpr uint32_t HelpSaveChanges = 3127;

// Runs a table of user commands against a small object base and checks that a change in the saved
// bytes goes together with the modified mark and the question on closing. A part writes the base
// once; RunRow then copies and opens it, takes its bytes, calls the row's lambda, takes the bytes
// again and closes it. The lambdas act through the fixture's helpers, which find boxes, lines and
// browser entries and send mouse events or menu choices to them. Answers to popups and modal
// dialogs are queued before the action that needs them, while modeless dialogs are driven after
// they have opened. The fixture's base pointer is the state the helpers share and holds for one
// row.
class ModifiedCommandsTest;

// The name goes into the failure trace and the function gets the running fixture. The rows capture
// nothing, so they can be reordered, or moved between parts, without affecting each other.
struct CommandRow {
    const char* name;
    std::function<void(ModifiedCommandsTest&)> run;
};

// The members are public because the rows are plain lambdas outside the class. The two using lines
// open inherited helpers to them for the same reason.
class ModifiedCommandsTest : public ProgramTest {
public:
    // Set by RunRow once the file is open and reset to null after File > Close. The program holds
    // the object base, so the fixture must not delete it.
    ObjectBase* base = nullptr;
    using ProgramTest::ActivateWindow;
    using ProgramTest::Choose;

    // ---- The model ---------------------------------------------------------------------------
    ModelClass* Class(const char* name) {
        ModelClass* cls = base->FindClass(name);
        EXPECT_NE(cls, nullptr) << name;
        return cls;
    }
    Slot* SlotOf(const char* cls, const char* name) {
        // The first slot with the name wins, so names have to be unique within a class of the
        // small object base. A miss is recorded as a failure and returned as null.
        for (Slot* slot : Class(cls)->GetSlotList().Items<Slot>())
            if (slot->GetName() == name) return slot;
        ADD_FAILURE() << "no slot " << cls << "::" << name;
        return nullptr;
    }
    Relationship* RelationshipOf(Slot* slot) { return base->FindSlotRelationship(slot); }

    // ---- The windows -------------------------------------------------------------------------
    ZubWin& Inheritance() { return *FindWindow<ZubWin>(base); }
    // Dereferencing is allowed because RunRow asserts that both diagram windows exist before it
    // calls a row.
    KELWin& Relationships() { return *FindWindow<KELWin>(base); }
    // Boxes are matched by the address of the object they show, not by name, so one helper serves
    // classes and instances.
    static NodeFigure* NodeOf(GraphWindow& window, const void* object) {
        for (NodeFigure* node : window.GetGraph()->GetNodes())
            if (node->GetObject() == object) return node;
        ADD_FAILURE() << "no box of the object";
        return nullptr;
    }
    static Point CentreOf(const Figure* figure) {
        // A null figure gives a default point, so after a failed lookup, which has already been
        // reported, the row can still run to its end and be closed.
        return figure ? Point(figure->GetCenterX(), figure->GetCenterY()) : Point();
    }
    static EdgeFigure* EdgeOf(GraphWindow& window, const void* from, const void* to) {
        for (EdgeFigure* edge : window.GetGraph()->GetEdges()) {
            // An end without a box counts as null here, so a half-attached line is compared rather
            // than dereferenced.
            const void* a = edge->GetFrom() ? edge->GetFrom()->GetObject() : nullptr;
            const void* b = edge->GetTo() ? edge->GetTo()->GetObject() : nullptr;
            // Either direction matches, so callers need not know which class the line starts from.
            if ((a == from && b == to) || (a == to && b == from)) return edge;
        }
        ADD_FAILURE() << "no line between the boxes";
        return nullptr;
    }
    static Point Background(GraphWindow& window) {
        const Rectangle bounds = window.GetGraph()->GetBounds();
        // The offset from the lower right corner keeps the point clear of the figures: bounds
        // ending at (600, 400) give (800, 600).
        return Point(bounds.Right() + 200, bounds.Bottom() + 200);
    }
    // The mouse comes onto the point, as before every click.
    static void Hover(GraphWindow& window, const Point& logical) {
        // Figures are given in logical coordinates but mouse events carry pixels, so the canvas
        // converts the point with its current mapping.
        Window* canvas = window.GetCanvasWindow();
        canvas->MouseMove(MouseEvent(canvas->LogicToPixel(logical), 0, MouseMoveMode(0, 0), 0));
    }
    // A right click at the point, the popup's item chosen; `then` queues the
    // answers of what the command asks.
    using Answers = std::function<void()>;
    void Popup(GraphWindow& window, const Point& logical, uint16_t id, const Answers& then = {}) {
        ScriptedAnswer choice;
        choice.kind = DialogKind::PopupMenu;
        choice.code = id;
        // The menu choice is queued ahead of the command's own answers because the popup is the
        // first thing to ask. The click comes last: the menu and its dialogs can run within it,
        // and by then the answers must be waiting.
        ScriptedResponder::Push(choice);
        if (then) then();
        Hover(window, logical);
        Click(window, logical, MOUSE_RIGHT);
        Pump();
    }
    void LeftClick(GraphWindow& window, const Point& logical, uint16_t modifier = 0) {
        Hover(window, logical);
        // The modifier lets a row extend a selection, as the KEY_MOD1 clicks below do. Pump then
        // lets pending events run before the next step.
        Click(window, logical, MOUSE_LEFT, modifier);
        Pump();
    }
    void PopupOnClass(GraphWindow& window, const char* cls, uint16_t id, const Answers& then = {}) {
        Popup(window, CentreOf(NodeOf(window, Class(cls))), id, then);
    }
    // A click on the box's head, away from its slot lines.
    void SelectClass(GraphWindow& window, const char* cls, uint16_t modifier = 0) {
        const NodeFigure* node = NodeOf(window, Class(cls));
        // Four units below the top edge is inside the head: a box whose top is at 40 is clicked at
        // 44. The horizontal centre would also do for a slot line, so the height is what decides.
        if (node) LeftClick(window, Point(node->GetCenterX(), node->GetRect().Top() + 4), modifier);
    }
    // The middle of the slot's line in its class's box in the inheritance window.
    Point SlotLine(const char* cls, const char* slot) {
        // Starts empty so that a slot whose line is not shown is caught by the height check. A
        // line from (10, 60) to (110, 76) gives the click point (60, 68).
        Rectangle line(0, 0, 0, 0);
        Inheritance().GetSlotRect(NodeOf(Inheritance(), Class(cls)), SlotOf(cls, slot), line);
        EXPECT_GT(line.GetHeight(), 0) << "the slot's line is shown";
        return Point((line.Left() + line.Right()) / 2, (line.Top() + line.Bottom()) / 2);
    }
    void PopupOnSlot(const char* cls, const char* slot, uint16_t id, const Answers& then = {}) {
        Popup(Inheritance(), SlotLine(cls, slot), id, then);
    }

    // A free label of the relationship window.
    Point LabelInRelationships() {
        // A label that has an edge belongs to a line and is passed over; the label commands need
        // one that stands alone.
        for (Figure* figure : Relationships().GetGraph()->GetLabelFigures())
            if (auto* label = dynamic_cast<LineLabel*>(figure); label && !label->GetEdge()) return CentreOf(label);
        ADD_FAILURE() << "no label shown";
        return Point();
    }
    Point LineInRelationships(Relationship* relationship) {
        // Matched by the relationship itself and not by its two classes, so it stays exact if
        // several lines join the same boxes.
        for (EdgeFigure* edge : Relationships().GetGraph()->GetEdges())
            if (edge->GetObject() == relationship) return CentreOf(edge);
        ADD_FAILURE() << "no line of the relationship";
        return Point();
    }

    // ---- The class window and the browser ------------------------------------------------------
    // The class window of the class, opened from its box's popup.
    ClassWin& ClassWindow(const char* cls) {
        // The popup command is used just when the class has no window yet; otherwise the existing
        // one is reused.
        if (!Class(cls)->GetClassWindow()) PopupOnClass(Inheritance(), cls, 8947);
        // The model knows its window through a general interface, so two casts lead from there to
        // the ClassWin: first to the list window's face, then to the window behind it. Either one
        // failing ends in the exception below.
        auto* face = dynamic_cast<ListWindowFace*>(Class(cls)->GetClassWindow());
        auto* window = face ? dynamic_cast<ClassWin*>(face->GetListWindow()) : nullptr;
        // A reference cannot express failure, so this throws; RunRow catches it, records the
        // failure and still closes the object base.
        if (!window) throw std::runtime_error("no class window");
        // Activated even when it was open already, because the rows go on with menu commands meant
        // for this window.
        ActivateWindow(window);
        // If opening already set the mark, the row could no longer show that its command does.
        // This also means ClassWindow has to be called before a row's first change.
        EXPECT_FALSE(base->IsModified()) << "the class window opened";
        return *window;
    }
    void SelectSlots(ClassWin& window, std::initializer_list<const char*> names) {
        DragOutlineList& list = window.GetSlotList();
        // Cleared first, so that exactly the named slots are selected whatever the window had
        // selected on opening.
        list.SetNoSelection();
        for (const char* name : names) list.SelectItem(SlotOf(window.GetClass()->GetName().GetStr(), name));
    }
    // The browser (View > Explorer), its context pane opened along the path;
    // the entry at the path's end, or, with an object, the entry of the object
    // under it.
    TreeListEntry* BrowserEntry(std::initializer_list<std::string> path, const void* object = nullptr) {
        BrowseWin* browser = nullptr;
        // An open browser is looked for first, and the menu command runs only without one. After
        // the command the list is searched again, since the new window registers itself there.
        for (ObjectBaseWindow* w : base->GetBrowserWindows().Items<ObjectBaseWindow>())
            if (auto* face = dynamic_cast<BrowserFace*>(w)) browser = face->GetBrowser();
        if (!browser) {
            Choose(9111);
            for (ObjectBaseWindow* w : base->GetBrowserWindows().Items<ObjectBaseWindow>())
                if (auto* face = dynamic_cast<BrowserFace*>(w)) browser = face->GetBrowser();
            EXPECT_FALSE(base->IsModified()) << "the browser opened";
        }
        if (!browser || !browser->GetCurrentPane()) {
            ADD_FAILURE() << "no browser";
            return nullptr;
        }
        // Kept for BrowserPopup, which needs the same browser after this call has returned an
        // entry.
        browser_ = browser;
        BrowserPane& pane = *browser->GetCurrentPane();
        TreeListControl& tree = pane.GetTree();
        // The path is followed from the tree's first entry, whose own text is not part of the
        // path.
        TreeListEntry* at = tree.GetEntry(0);
        for (const std::string& text : path) {
            TreeListEntry* next = nullptr;
            // Both parent and text must match, so an equal text in another branch is not taken.
            // The entry count is read on each pass because expanding an entry adds to the tree.
            for (uint32_t i = 0; i < tree.GetEntryCount() && !next; ++i)
                if (tree.GetEntry(i)->GetParent() == at && tree.GetEntry(i)->GetText().Std() == text) next = tree.GetEntry(i);
            if (!next) {
                ADD_FAILURE() << "no browser entry " << text;
                return nullptr;
            }
            // An entry is expanded only if something below it is still to be found. The last step
            // is recognised by the address of its string, not its value. For a folder and "Square"
            // without an object, just the folder opens; with a slot as the object, the class entry
            // opens too.
            at = next;
            if ((object || &text != &*(path.end() - 1)) && !at->IsExpanded())
                browser->RunNodeCommand(pane, BrowserPane::NodeOf(at), CmdBrowserExpand);
        }
        EXPECT_FALSE(base->IsModified()) << "the browser's entries opened";
        if (!object) return at;
        // Only direct children of the path's end are considered. Matching by object spares the
        // caller the text the browser shows for a slot or a module element.
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            if (tree.GetEntry(i)->GetParent() == at && BrowserPane::NodeOf(tree.GetEntry(i))->GetObject() == object)
                return tree.GetEntry(i);
        ADD_FAILURE() << "no browser entry of the object";
        return nullptr;
    }
    // A right click on the browser entry at the path, the popup's item chosen.
    void BrowserPopup(std::initializer_list<std::string> path, uint16_t id, const Answers& then = {},
                      const void* object = nullptr) {
        TreeListEntry* entry = BrowserEntry(path, object);
        // Returns before anything is queued, so a missing entry leaves no stray answers behind to
        // blur the reported cause.
        if (!entry) return;
        TreeListControl& tree = browser_->GetCurrentPane()->GetTree();
        // Scrolling changes where the entry lies, so its rectangle is read after the scroll has
        // been carried out.
        tree.MakeVisible(entry);
        Pump();
        const Rectangle line = tree.GetEntryRect(entry, false);
        ScriptedAnswer choice;
        choice.kind = DialogKind::PopupMenu;
        choice.code = id;
        ScriptedResponder::Push(choice);
        if (then) then();
        QWidget* widget = GetQWidget(&tree.GetListWindow());
        // A point just inside the entry and halfway down its line: with the line's top at 100 and
        // a height of 20, y is 110.
        const QPointF at(entry->GetX(tree) + 8, line.Top() + tree.GetLineHeight() / 2);
        // In Qt a press lists its own button among those held, while the release below lists none,
        // so the pair looks like a real right click.
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        // sendEvent delivers at once and does not return until the event is handled, which is why
        // the menu choice and the further answers are queued above.
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        Pump();
    }
    // The folder's text comes from the resources the program uses, so the paths keep matching if
    // the wording changes there.
    static std::string Folder(long text) { return LoadResText(text).GetStr(); }

    // ---- Answers -----------------------------------------------------------------------------
    static void Yes() { ScriptedResponder::PushButton(MessageResultYes); }
    // Queues a button for a message box that is still to come, so it has to precede the command
    // that asks.
    static void Ok() { ScriptedResponder::PushButton(MessageResultOk); }
    // The next modal dialog: the user's steps, then the end code.
    static void Modal(std::function<void(DialogDriver&)> steps, int code = 1) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        // The code ends the dialog after the steps have run. Some rows only fill in a field and
        // rely on it; others press OKButton themselves as their last step.
        answer.code = code;
        // The steps are captured by value because they run when the dialog opens, long after Modal
        // has returned.
        answer.action = [steps](void* dialog) {
            // The dialog arrives as a void pointer, so it must be turned back into a ModalDialog
            // before the conversion to its Window base; going straight to Window could give a
            // wrong address.
            DialogDriver d(*static_cast<Window*>(static_cast<ModalDialog*>(dialog)));
            steps(d);
        };
        ScriptedResponder::Push(answer);
    }
    // The modeless dialog the command opened, as the user finds it; opening
    // it changed nothing, unless the command made what it shows.
    DialogDriver Modeless(ObjectBaseWindow* dialog, bool opensAChange = false) {
        // Without a dialog there is nothing to drive, so the row is broken off here; RunRow turns
        // the exception into a failure.
        if (!dialog) throw std::runtime_error("the dialog did not open");
        // With opensAChange the check is left out, for commands that have changed or marked the
        // object base by the time their dialog appears.
        if (!opensAChange) EXPECT_FALSE(base->IsModified()) << "the dialog opened";
        return DialogDriver(*dialog->GetWindow());
    }

    // Refreshed by each successful BrowserEntry. It is not reset between rows, so it may be used
    // only after that call in the same row.
    BrowseWin* browser_ = nullptr;

    // ---- The run -----------------------------------------------------------------------------
    // The small object base, written by the running program (its label storer in place).
    fs::path WriteSmallObjectBase();
    // One row on a fresh copy of the file: opened through File > Open with
    // both diagram windows, the command run, the bytes compared, File > Close.
    void RunRow(const CommandRow& row, const fs::path& pristine, int number);
};

fs::path ModifiedCommandsTest::WriteSmallObjectBase() {
    const fs::path path = dir / "small.zub";
    ObjectBase small;
    // Gives each class a view record with its own coordinates, so that the boxes do not lie on top
    // of each other and a click meets the intended one.
    auto add = [&](const char* name, int32_t x, int32_t y) {
        auto* cls = new ModelClass(&small);
        cls->SetName(name);
        small.AddClass(cls, nullptr);
        cls->GetViewRecords().Append(new ClassViewRecord(nullptr, x, y));
        return cls;
    };
    ModelClass* shape = add("Shape", 40, 40);
    ModelClass* circle = add("Circle", 40, 300);
    ModelClass* square = add("Square", 400, 300);
    ModelClass* point = add("Point", 400, 40);
    // Shape shows its slots and Point does not. The slot popups need the visible lines, and the
    // hide and show commands each need a class on which they change something.
    SetShowSlots(shape, true);
    // Shape gets two subclasses and Square two superclasses, the least that the two sort commands
    // can reorder.
    small.AddInheritance(shape, circle, false, AccessPublic, "", 0);
    small.AddInheritance(shape, square, false, AccessPublic, "", 0);
    small.AddInheritance(point, square, false, AccessPublic, "", 0);
    // Gives the commands that show subclasses a stored setting to change; on a class that already
    // shows them the bytes would stay equal.
    circle->SetHideSubclasses(true);
    auto slot = [&](ModelClass* cls, const char* name, uint32_t kind) {
        // No further call adds the slot to its class: passing the class to the constructor is what
        // makes it findable by name later.
        auto* made = new Slot(cls);
        made->SetName(name);
        made->SetKind(kind);
        made->SetAccess(AccessPublic);
        return made;
    };
    // Two plain data slots and a method: the rows for several slots use count and size, and the
    // implementation row needs Draw.
    slot(shape, "count", SlotInteger);
    slot(shape, "Draw", SlotMethod)->SetReturnType("void");
    slot(shape, "size", SlotLong);
    Slot* center = slot(circle, "center", SlotReference);
    // The reference to Point is what the relationship is made from, so the relationship window has
    // a line between Circle and Point.
    center->SetValueClass(point);
    small.AddSlotRelationship(circle, center, nullptr);
    // A line routed before, which Reformat routes afresh.
    small.FindSlotRelationship(center)->FindLineLayout(nullptr, true)->SetStale(false);
    slot(point, "x", SlotInteger);
    // The instance rows need an instance with its own box; it is attached to Point and given a
    // module for its declaration and one for its definition.
    auto* origin = new Instance("origin");
    point->AddInstance(origin);
    origin->SetDeclarationModule(point->GetHeaderModule(true));
    origin->SetDefinitionModule(point->GetSourceModule(true));
    auto* size = new Datatype(&small);
    size->SetName("Length");
    size->SetDefinition("unsigned long");
    small.GetDatatypeList().Append(size);
    Module* pattern = small.GetDefaultModule();
    // Built after the pattern of the default module. The comment element is added last, and the
    // rows that delete an element rely on finding it at the end of the list.
    auto* notes = new Module(*pattern, StringI("notes"));
    notes->SetHeader(true);
    notes->SetFileName("notes.h");
    (new CommentElement(notes))->SetText("A note.");
    // Made without an edge, so it is the free label LabelInRelationships searches for, placed to
    // the right of the class boxes.
    auto* label = new GraphLabel(&small, nullptr);
    label->SetText(StringI("A label"));
    label->SetPosition(Point(700, 40));
    label->SetSize(Size(120, 40));
    small.GetGraphLabelList().Append(label);
    EXPECT_TRUE(ObjectBaseDocument::Save(small, nullptr, String(path.string())));
    // The file is released before its path is returned, because RunRow copies it from disk.
    small.CloseObjectBaseFile();
    return path;
}

void ModifiedCommandsTest::RunRow(const CommandRow& row, const fs::path& pristine, int number) {
    SCOPED_TRACE(row.name);
    // Starts the row with an empty script and log, so nothing an earlier row left over can answer
    // a question here.
    ScriptedResponder::Install();
    // The row number makes the name unique: row 1 works on row1.zub, and the original stays
    // untouched for the next row.
    const fs::path file = dir / ("row" + std::to_string(number) + ".zub");
    fs::copy_file(pristine, file, fs::copy_options::overwrite_existing);
    // File > Open asks for a name while the command runs, so the answer is queued first.
    ScriptedResponder::PushFile(String(file.string()));
    ASSERT_TRUE(Choose(693));
    // The previous row must have closed its object base, otherwise index 0 below could be the
    // wrong one. A failed ASSERT leaves this function only; the loop over the rows goes on.
    ASSERT_EQ(app->GetObjectBaseCount(), 1u);
    base = app->GetObjectBase(0);
    // Loading may already have opened either window; the command is chosen just for a missing one.
    if (!FindWindow<ZubWin>(base)) Choose(9070);
    if (!FindWindow<KELWin>(base)) Choose(9040);
    ASSERT_NE(FindWindow<ZubWin>(base), nullptr);
    ASSERT_NE(FindWindow<KELWin>(base), nullptr);
    // Leaves the inheritance window active, so rows that use the relationship window's menu have
    // to activate it themselves.
    ActivateWindow(&Inheritance());
    ASSERT_FALSE(base->IsModified()) << "opened and looked at";
    // Taken after both windows are open, so whatever opening them adds to the bytes is in both
    // readings and does not count as the command's change.
    const std::string before = WriteObjectBaseBytes(*base);

    try {
        row.run(*this);
    } catch (const std::exception& missing) {
        // Recorded instead of passed on, so that the object base is still closed below and the
        // remaining rows can run.
        ADD_FAILURE() << missing.what();
    }
    Pump();
    // A leftover answer means that an expected popup or question never appeared, even if the bytes
    // did change.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an answer no dialog took";
    const std::string after = WriteObjectBaseBytes(*base);
    // A row without effect fails as well: it could not show anything about the mark, so the small
    // object base must give each command something to change.
    EXPECT_TRUE(after != before) << "the command changed nothing";
    if (after != before) EXPECT_TRUE(base->IsModified()) << "a change left the object base unmodified";

    // File > Close asks whether to save; No closes without saving.
    ScriptedResponder::Install();
    // Queued after a new Install, so the log read below holds the questions of the closing alone.
    ScriptedResponder::PushButton(MessageResultNo);
    Choose(7900);
    bool asked = false;
    // The question is recognised by its help id and not by its text, and any other message box
    // does not count as asking.
    for (const AskedDialog& dialog : ScriptedResponder::Log())
        asked |= dialog.kind == DialogKind::MessageBox && dialog.helpId == HelpSaveChanges;
    if (after != before) EXPECT_TRUE(asked) << "File > Close did not ask to save";
    if (app->GetObjectBaseCount() != 0) {
        // Still open (the answer went to another question): closed unasked.
        ScriptedResponder::Install();
        // With the mark cleared, the second File > Close has no changes to ask about.
        app->GetObjectBase(0)->SetModified(false);
        Choose(7900);
    }
    // The next row expects its own object base to be the only one open.
    ASSERT_EQ(app->GetObjectBaseCount(), 0u);
    base = nullptr;
    ScriptedResponder::Install();
}

// ---------------------------------------------------------------------------------------------
// The rows

const CommandRow kModifyingCommands[] = {
    // ---- The inheritance window: the popups of a class box, a slot line,
    // an instance box, an inheritance line and the background.
    {"InheritanceDeleteSlot", [](ModifiedCommandsTest& t) { t.PopupOnSlot("Shape", "count", 8912); }},
    {"InheritanceDeleteSelectedSlots",
     [](ModifiedCommandsTest& t) {
         // Command 8913 works on the selection, so the slot is selected by a left click before the
         // popup opens on the same line.
         t.LeftClick(t.Inheritance(), t.SlotLine("Shape", "count"));
         t.PopupOnSlot("Shape", "count", 8913);
     }},
    {"InheritanceNewSlot", [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Inheritance(), "Shape", 8909); }},
    {"InheritanceEditSlot",
     [](ModifiedCommandsTest& t) {
         t.PopupOnSlot("Shape", "count", 8910);
         // The dialog is modeless and stays open after the command, so it is fetched from the slot
         // and driven here rather than through a queued answer.
         DialogDriver d = t.Modeless(t.SlotOf("Shape", "count")->GetEditDialog());
         d.Type("EditorControl", 481, "How many");
         d.Press("OKButton", 1);
     }},
    {"InheritanceEditSlotImplementation",
     [](ModifiedCommandsTest& t) {
         t.PopupOnSlot("Shape", "Draw", 8911);
         DialogDriver d = t.Modeless(t.SlotOf("Shape", "Draw")->GetPropertiesDialog());
         d.Type("EditorControl", 497, "return;");
         d.Press("OKButton", 1);
     }},
    {"InheritanceEditSelectedSlots",
     [](ModifiedCommandsTest& t) {
         t.LeftClick(t.Inheritance(), t.SlotLine("Shape", "count"));
         // The KEY_MOD1 click adds size to the selection; without the modifier it would replace
         // count.
         t.LeftClick(t.Inheritance(), t.SlotLine("Shape", "size"), KEY_MOD1);
         // The modal steps go in as the popup's further answers, so they are queued behind the
         // menu choice.
         t.PopupOnSlot("Shape", "size", 8914, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) {
                 d.Check("TriStateBox", 491);
                 d.Press("OKButton", 1);
             });
         });
     }},
    {"InheritanceEditClass",
     [](ModifiedCommandsTest& t) {
         t.PopupOnClass(t.Inheritance(), "Shape", 663);
         DialogDriver d = t.Modeless(t.Class("Shape")->GetEditDialog());
         d.Type("ObjectComboBox", 8935, "EXPORT");
         d.Press("OKButton", 1);
     }},
    {"InheritanceEditClassInfo",
     [](ModifiedCommandsTest& t) {
         // This item marks the object base modified as it opens the dialog.
         t.PopupOnClass(t.Inheritance(), "Shape", 718);
         DialogDriver d = t.Modeless(t.Class("Shape")->GetInfoDialog(), true);
         d.Type("EditorControl", 421, "Drawn by the renderer.");
         d.Press("OKButton", 1);
     }},
    {"InheritanceDeleteClass", [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Inheritance(), "Square", 666); }},
    {"InheritanceCutOff", [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Inheritance(), "Square", 667); }},
    {"InheritanceAddNewSubclass",
     [](ModifiedCommandsTest& t) {
         // The new class's name is the one thing typed; the queued end code then closes the
         // dialog.
         t.PopupOnClass(t.Inheritance(), "Shape", 664,
                        [] { ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("Edit", 484, "Hexagon"); }); });
     }},
    {"InheritanceAddExistingSubclass",
     [](ModifiedCommandsTest& t) {
         // Point is neither above nor below Circle in the small object base, so it can be offered
         // as a subclass without forming a cycle.
         t.PopupOnClass(t.Inheritance(), "Circle", 665, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Choose("ObjectMultiListBox", 483, "Point"); });
         });
     }},
    {"InheritanceAddNewSuperclass",
     [](ModifiedCommandsTest& t) {
         t.PopupOnClass(t.Inheritance(), "Point", 702,
                        [] { ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("Edit", 484, "Thing"); }); });
     }},
    {"InheritanceAddExistingSuperclass",
     [](ModifiedCommandsTest& t) {
         t.PopupOnClass(t.Inheritance(), "Circle", 703, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Choose("ObjectMultiListBox", 483, "Point"); });
         });
     }},
    {"InheritanceAddInstance",
     [](ModifiedCommandsTest& t) {
         t.PopupOnClass(t.Inheritance(), "Point", 676,
                        [] { ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("Edit", 500, "unit"); }); });
     }},
    {"InheritanceHideSlots", [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Inheritance(), "Shape", 755); }},
    {"InheritanceShowSlots", [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Inheritance(), "Point", 754); }},
    {"InheritanceHideSubclasses", [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Inheritance(), "Shape", 757); }},
    {"InheritanceShowSubclasses",
     [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Inheritance(), "Circle", 756); }},
    {"InheritanceSortSubclasses",
     [](ModifiedCommandsTest& t) {
         t.PopupOnClass(t.Inheritance(), "Shape", 770, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) {
                 // Positions count from 0, so 1 is the second of Shape's two subclasses. The
                 // button has to change their order before OK, or the bytes would be equal.
                 d.ChoosePos("DragOutlineList", 524, 1);
                 d.Press("PushButton", 611);
                 d.Press("OKButton", 1);
             });
         });
     }},
    {"InheritanceSortSuperclasses",
     [](ModifiedCommandsTest& t) {
         t.PopupOnClass(t.Inheritance(), "Square", 771, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) {
                 // Square is used because it has two superclasses; position 1 is the second of
                 // them.
                 d.ChoosePos("DragOutlineList", 524, 1);
                 d.Press("PushButton", 611);
                 d.Press("OKButton", 1);
             });
         });
     }},
    {"InheritanceEditInstance",
     [](ModifiedCommandsTest& t) {
         // Looked up once, since the same instance leads to its box and afterwards to its dialog.
         Instance* origin = t.base->FindInstance("origin");
         t.Popup(t.Inheritance(), t.CentreOf(t.NodeOf(t.Inheritance(), origin)), 677);
         DialogDriver d = t.Modeless(origin->GetEditDialog());
         d.Type("Edit", 496, "1, 2");
         d.Press("OKButton", 1);
     }},
    {"InheritanceDeleteInstance",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Inheritance(), t.CentreOf(t.NodeOf(t.Inheritance(), t.base->FindInstance("origin"))), 678);
     }},
    {"InheritanceEditInheritance",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Inheritance(), t.CentreOf(t.EdgeOf(t.Inheritance(), t.Class("Shape"), t.Class("Circle"))), 8918);
         // The link is reached from the subclass's side, by naming the superclass; its dialog
         // hangs on the link and not on either class.
         DialogDriver d = t.Modeless(t.Class("Circle")->FindSuperclassLink(t.Class("Shape"))->GetEditDialog());
         // The link was made with AccessPublic, so the button has to choose something else for the
         // row to count as a change.
         d.Check("RadioButton", 8817);
         d.Press("OKButton", 1);
     }},
    {"InheritanceDeleteInheritance",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Inheritance(), t.CentreOf(t.EdgeOf(t.Inheritance(), t.Class("Shape"), t.Class("Circle"))), 8919);
     }},
    {"InheritanceNewClass",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Inheritance(), t.Background(t.Inheritance()), 656,
                 [] { ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("Edit", 484, "Canvas"); }); });
     }},
    {"InheritanceEditViews",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Inheritance(), t.Background(t.Inheritance()), 746);
         // No OK follows: the button by itself must change the object base.
         t.Modeless(t.base->GetViewsDialog()).Press("PushButton", 604);
     }},
    // ---- The inheritance window: the menu bar and its keys.
    {"InheritanceMenuDelete",
     [](ModifiedCommandsTest& t) {
         // The menu bar's commands act on the selection, unlike the popups, which act on the box
         // under the click.
         t.SelectClass(t.Inheritance(), "Square");
         t.Choose(652);
     }},
    {"InheritanceMenuCut",
     [](ModifiedCommandsTest& t) {
         t.SelectClass(t.Inheritance(), "Square");
         t.Choose(657);
     }},
    {"InheritanceMenuPasteSlot",
     [](ModifiedCommandsTest& t) {
         // Command 658 takes the selected slot and 659 puts it into the class selected by then, so
         // the selection moves to Point between the two.
         t.LeftClick(t.Inheritance(), t.SlotLine("Shape", "count"));
         t.Choose(658);
         t.SelectClass(t.Inheritance(), "Point");
         t.Choose(659);
     }},
    {"InheritanceMenuShowSlotsOfSelection",
     [](ModifiedCommandsTest& t) {
         t.SelectClass(t.Inheritance(), "Point");
         t.Choose(758);
     }},
    {"InheritanceMenuHideSlotsOfSelection",
     [](ModifiedCommandsTest& t) {
         t.SelectClass(t.Inheritance(), "Shape");
         t.Choose(759);
     }},
    {"InheritanceMenuShowSubclassesOfSelection",
     [](ModifiedCommandsTest& t) {
         t.SelectClass(t.Inheritance(), "Circle");
         t.Choose(760);
     }},
    {"InheritanceMenuHideSubclassesOfSelection",
     [](ModifiedCommandsTest& t) {
         t.SelectClass(t.Inheritance(), "Shape");
         t.Choose(761);
     }},
    {"InheritanceMenuShowAllSubclasses", [](ModifiedCommandsTest& t) { t.Choose(762); }},
    // A class pasted into the focus class (the question answered Yes).
    {"InheritanceMenuPasteClass",
     [](ModifiedCommandsTest& t) {
         t.SelectClass(t.Inheritance(), "Square");
         t.Choose(658);
         // Moves the mouse onto Point without a click, so Square stays selected while Point
         // becomes the class to paste into.
         t.Hover(t.Inheritance(), t.CentreOf(t.NodeOf(t.Inheritance(), t.Class("Point"))));
         t.Yes();
         t.Choose(659);
     }},
    // ---- The relationship window: the popups of a class box, a line, a
    // label and the background, and the menu bar.
    {"RelationshipDeleteClass", [](ModifiedCommandsTest& t) { t.PopupOnClass(t.Relationships(), "Square", 666); }},
    {"RelationshipEditClass",
     [](ModifiedCommandsTest& t) {
         t.PopupOnClass(t.Relationships(), "Point", 663);
         DialogDriver d = t.Modeless(t.Class("Point")->GetEditDialog());
         d.Type("ObjectComboBox", 8935, "EXPORT");
         d.Press("OKButton", 1);
     }},
    {"RelationshipCreateRelationship",
     [](ModifiedCommandsTest& t) {
         // The new relationship is found by counting, as the command returns nothing to the row.
         const int32_t before = t.base->GetRelationshipList().Count();
         t.PopupOnClass(t.Relationships(), "Square", 844, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Choose("ObjectListBox", 843, "Point"); });
         });
         ASSERT_EQ(t.base->GetRelationshipList().Count(), before + 1);
         // This list counts from 1 and the new entry is at its end: with one relationship before,
         // the new one is number 2.
         auto* made = static_cast<Relationship*>(t.base->GetRelationshipList().GetObject(before + 1));
         // The relationship exists before its dialog opens, hence the true. OK is pressed without
         // edits because creating it is already the change.
         t.Modeless(made->GetEditDialog(), true).Press("OKButton", 1);
     }},
    {"RelationshipEditRelationship",
     [](ModifiedCommandsTest& t) {
         Relationship* centre = t.RelationshipOf(t.SlotOf("Circle", "center"));
         t.Popup(t.Relationships(), t.LineInRelationships(centre), 845);
         DialogDriver d = t.Modeless(centre->GetEditDialog());
         d.Type("ObjectComboBox", 840, "centred at");
         d.Press("OKButton", 1);
     }},
    {"RelationshipDeleteRelationship",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Relationships(), t.LineInRelationships(t.RelationshipOf(t.SlotOf("Circle", "center"))), 9002);
     }},
    {"RelationshipReformat",
     [](ModifiedCommandsTest& t) {
         // Circle and Point are the two ends of the stored line, so selecting both puts that line
         // within the command's reach.
         t.SelectClass(t.Relationships(), "Circle");
         t.SelectClass(t.Relationships(), "Point", KEY_MOD1);
         t.PopupOnClass(t.Relationships(), "Point", 9003);
     }},
    {"RelationshipAlign",
     [](ModifiedCommandsTest& t) {
         // Shape and Square were placed with different x and different y, so the two have
         // something to align.
         t.SelectClass(t.Relationships(), "Shape");
         t.SelectClass(t.Relationships(), "Square", KEY_MOD1);
         t.PopupOnClass(t.Relationships(), "Square", 9099);
     }},
    {"RelationshipAddLabel",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Relationships(), t.Background(t.Relationships()), 8999, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("EditorControl", 421, "Another label"); });
         });
     }},
    {"RelationshipEditLabel",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Relationships(), t.LabelInRelationships(), 9000, [] {
             ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("EditorControl", 421, "Edited label"); });
         });
     }},
    {"RelationshipDeleteLabel",
     [](ModifiedCommandsTest& t) { t.Popup(t.Relationships(), t.LabelInRelationships(), 9001); }},
    {"RelationshipNewClass",
     [](ModifiedCommandsTest& t) {
         t.Popup(t.Relationships(), t.Background(t.Relationships()), 656,
                 [] { ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("Edit", 484, "Canvas"); }); });
     }},
    {"RelationshipMenuDelete",
     [](ModifiedCommandsTest& t) {
         // RunRow leaves the inheritance window active, and the menu command must reach this one.
         t.ActivateWindow(&t.Relationships());
         t.SelectClass(t.Relationships(), "Square");
         t.Choose(660);
     }},
    {"RelationshipMenuCut",
     [](ModifiedCommandsTest& t) {
         t.ActivateWindow(&t.Relationships());
         t.SelectClass(t.Relationships(), "Square");
         t.Choose(657);
     }},
    {"RelationshipMenuPasteClass",
     [](ModifiedCommandsTest& t) {
         t.ActivateWindow(&t.Relationships());
         t.SelectClass(t.Relationships(), "Square");
         t.Choose(658);
         // No answer is queued, unlike the class paste in the inheritance window, so this paste is
         // expected to run without a question.
         t.Choose(659);
     }},
    {"RelationshipMenuGrid",
     [](ModifiedCommandsTest& t) {
         t.ActivateWindow(&t.Relationships());
         // The menu command opens a modal dialog, so its steps are queued before Choose.
         ModifiedCommandsTest::Modal([](DialogDriver& d) {
             d.Check("CheckBox", 9093);
             d.Type("NumericField", 9094, "16");
             d.Press("OKButton", 1);
         });
         t.Choose(9097);
     }},
    {"RelationshipMenuLikeHierarchy",
     [](ModifiedCommandsTest& t) {
         t.ActivateWindow(&t.Relationships());
         // Answers the message box that the command shows before it lays out the classes.
         t.Ok();
         t.Choose(857);
     }},
    // ---- The class window: its popup's commands and the menu bar.
    {"ClassWindowNewSlot",
     [](ModifiedCommandsTest& t) {
         // Called for its effect of opening and activating the window; the command itself needs no
         // selected slot.
         t.ClassWindow("Shape");
         t.Choose(8909);
     }},
    {"ClassWindowEditSlot",
     [](ModifiedCommandsTest& t) {
         t.SelectSlots(t.ClassWindow("Shape"), {"count"});
         t.Choose(8910);
         DialogDriver d = t.Modeless(t.SlotOf("Shape", "count")->GetEditDialog());
         d.Type("EditorControl", 481, "How many");
         d.Press("OKButton", 1);
     }},
    {"ClassWindowDeleteSelectedSlots",
     [](ModifiedCommandsTest& t) {
         t.SelectSlots(t.ClassWindow("Shape"), {"count", "size"});
         // Deleting slots from this window asks first, so the answer is queued; the slot popup
         // rows of the inheritance window need none.
         t.Ok();
         t.Choose(652);
     }},
    {"ClassWindowEditSelectedSlots",
     [](ModifiedCommandsTest& t) {
         t.SelectSlots(t.ClassWindow("Shape"), {"count", "size"});
         ModifiedCommandsTest::Modal([](DialogDriver& d) {
             d.Check("TriStateBox", 491);
             d.Press("OKButton", 1);
         });
         t.Choose(8914);
     }},
    {"ClassWindowSortSlots",
     [](ModifiedCommandsTest& t) {
         t.ClassWindow("Shape");
         ModifiedCommandsTest::Modal([](DialogDriver& d) {
             // Shape has three slots, so position 2, counted from 0, is the last one.
             d.ChoosePos("DragOutlineList", 524, 2);
             d.Press("PushButton", 611);
             d.Press("OKButton", 1);
         });
         t.Choose(8921);
     }},
    {"ClassWindowCut",
     [](ModifiedCommandsTest& t) {
         t.SelectSlots(t.ClassWindow("Shape"), {"count"});
         t.Choose(657);
     }},
    {"ClassWindowPaste",
     [](ModifiedCommandsTest& t) {
         t.SelectSlots(t.ClassWindow("Shape"), {"count"});
         t.Choose(658);
         // ClassWindow checks the mark again here, so this row also shows that command 658 in
         // Shape's window leaves the object base unmodified.
         t.ClassWindow("Point");
         t.Choose(659);
     }},
    // ---- The browser: the popups of its entries.
    {"BrowserDeleteSlot",
     [](ModifiedCommandsTest& t) {
         // The slot is passed as an object and found below the class's entry, so the empty braces
         // stand for a command that needs no further answers.
         t.BrowserPopup({t.Folder(11020), "Shape"}, CmdBrowserDeleteSlot, {}, t.SlotOf("Shape", "count"));
     }},
    {"BrowserDeleteClass",
     [](ModifiedCommandsTest& t) { t.BrowserPopup({t.Folder(11020), "Square"}, CmdBrowserDeleteClass); }},
    {"BrowserDeleteDatatype",
     [](ModifiedCommandsTest& t) { t.BrowserPopup({t.Folder(11022), "Length"}, CmdBrowserDeleteDatatype); }},
    {"BrowserDeleteModule",
     [](ModifiedCommandsTest& t) { t.BrowserPopup({t.Folder(11021), "notes"}, CmdBrowserDeleteModule); }},
    {"BrowserDeleteElement",
     [](ModifiedCommandsTest& t) {
         Module* notes = t.base->FindModule("notes");
         // The list counts from 1, so Count() is the last element, which is the comment added when
         // the module was built.
         t.BrowserPopup({t.Folder(11021), "notes"}, CmdBrowserDeleteElement, {},
                        notes->GetElements().GetObject(notes->GetElements().Count()));
     }},
    {"BrowserNewSlot",
     [](ModifiedCommandsTest& t) { t.BrowserPopup({t.Folder(11020), "Point"}, CmdBrowserNewSlot); }},
    {"BrowserNewClass",
     [](ModifiedCommandsTest& t) {
         // The path ends at the folder itself, whose popup offers the command for a new class.
         t.BrowserPopup({t.Folder(11020)}, CmdBrowserNewClass,
                        [] { ModifiedCommandsTest::Modal([](DialogDriver& d) { d.Type("Edit", 484, "Canvas"); }); });
     }},
    {"BrowserNewModule", [](ModifiedCommandsTest& t) { t.BrowserPopup({t.Folder(11021)}, CmdBrowserNewModule); }},
    {"BrowserNewDatatype",
     [](ModifiedCommandsTest& t) { t.BrowserPopup({t.Folder(11022)}, CmdBrowserNewDatatype); }},
    {"BrowserEditSlot",
     [](ModifiedCommandsTest& t) {
         t.BrowserPopup({t.Folder(11020), "Shape"}, CmdBrowserEditSlot, {}, t.SlotOf("Shape", "count"));
         DialogDriver d = t.Modeless(t.SlotOf("Shape", "count")->GetEditDialog());
         d.Type("EditorControl", 481, "How many");
         d.Press("OKButton", 1);
     }},
    // ---- An element dialog's own commands: the module editor's Delete.
    {"ModuleEditorDeleteElement",
     [](ModifiedCommandsTest& t) {
         t.BrowserPopup({t.Folder(11021), "notes"}, CmdBrowserEditModule);
         Module* notes = t.base->FindModule("notes");
         DialogDriver d = t.Modeless(notes->GetEditDialog());
         // The dialog's list counts from 0 while the element list counts from 1: with three
         // elements the last is position 2 here and number 3 there.
         d.ChoosePos("DragOutlineList", 524, uint16_t(notes->GetElements().Count() - 1));
         // The Delete button asks for confirmation while it is being pressed, so Yes has to be
         // waiting. The deletion counts without an OK in the editor.
         t.Yes();
         d.Press("PushButton", 514);
     }},
};

// The table runs in three parts, each a test program run of its own, so
// that none comes near the time limit on a loaded machine.
class ModifiedCommandsPart : public ModifiedCommandsTest {
protected:
    void RunPart(size_t part, size_t parts) {
        const size_t count = std::size(kModifyingCommands);
        // The whole part runs inside the started program, since both writing the small object base
        // and opening the copies need it.
        Run({}, [&] {
            const fs::path pristine = WriteSmallObjectBase();
            // Each part ends where the next begins, so no row is missed or run twice even if the
            // count does not divide evenly: ten rows in three parts give 0 to 2, 3 to 5 and 6 to
            // 9.
            for (size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
                RunRow(kModifyingCommands[i], pristine, static_cast<int>(i + 1));
        });
    }
};
// The empty classes give each part its own suite name, by which a test run can select it.
class ModifiedCommandsFirstTest : public ModifiedCommandsPart {};
class ModifiedCommandsSecondTest : public ModifiedCommandsPart {};
class ModifiedCommandsThirdTest : public ModifiedCommandsPart {};

// The first argument counts from 0 and the second must equal the number of these tests; adding a
// part means changing it in each of them.
TEST_F(ModifiedCommandsFirstTest, EveryChangeMarksTheObjectBaseModifiedAndCloseAsks) { RunPart(0, 3); }
TEST_F(ModifiedCommandsSecondTest, EveryChangeMarksTheObjectBaseModifiedAndCloseAsks) { RunPart(1, 3); }
TEST_F(ModifiedCommandsThirdTest, EveryChangeMarksTheObjectBaseModifiedAndCloseAsks) { RunPart(2, 3); }

}  // namespace modified_commands
