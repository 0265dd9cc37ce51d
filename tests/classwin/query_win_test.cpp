/*
 * Checks the query window, the symbol query and the quick reference on one small model. Query sets
 * type and name, runs the search and returns the result lines, a no-match line included. The
 * windows are driven by calling their handlers directly: a selection made in code is followed by
 * ShowSelectedText, ClassSelected or SlotSelected, and CheckResults or Rebuild stands for the
 * activation of a window. The lists can outlive the model objects they show, so some tests delete
 * an object and then look at what the window does with its entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "classwin/classwin_install.h"
#include "classwin/query_win.h"
#include "classwin/quick_ref_win.h"
#include "editor/editor_control.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "objectbase/desktop_file.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/classwin/classwin_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace {

using classwintest::ClassWinTest;
using Names = std::vector<std::string>;

class QueryWindowTest : public ClassWinTest {
protected:
    // The names tell the sources of a hit apart: the slot limits defines the macro MAXAREA, the
    // datatype Color has the value Red, and theShape is an instance of Shape but no class.
    QueryWindowTest() {
        shape = AddClass("Shape");
        shadow = AddClass("Shadow");
        area = AddMethod(shape, "area", "double");
        max = AddSlot(shape, "limits", SlotPreprocessor);
        max->SetPreprocessorStatement("define MAXAREA 100");
        auto* instance = new Instance("theShape");
        shape->AddInstance(instance);
        local = AddSlot(shadow, "Mode", SlotDatatype);
        auto* color = new Datatype(base, header);
        color->SetName("Color");
        color->AppendElement("Red");
        base->GetDatatypeList().Append(color);
        // Constructed with the module, it needs no Append here: the definitions query for SHADE
        // finds it all the same.
        auto* define = new PreprocessorElement(header);
        define->SetStatement("define SHADE 2");
    }
    // The names the elements stand for, as the list texts give them.
    Names Query(const char* text, int type) {
        // Returns the same window as long as it lives, so results and history carry over from one
        // query to the next.
        QueryWin* window = GetOrMakeQueryWindow(*base, true);
        // The query type doubles as the position in the type list, so both must keep the same
        // order.
        window->GetTypeList().SelectEntryPos(uint16_t(type));
        window->GetNameField().SetText(String(text));
        window->RunQuery();
        Names names;
        for (uint16_t i = 0; i < window->GetResultList().GetItemCount(); ++i)
            names.push_back(window->GetResultList().GetItemText(i).Std());
        return names;
    }
    static bool Mentions(const Names& names, const char* word) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.find(word) != std::string::npos; });
    }
    ModelClass *shape, *shadow;
    Slot *area, *max, *local;
};

TEST_F(QueryWindowTest, QueryTypesAndPrefixes) {
    struct Case {
        const char* text;
        int type;
        size_t count;
        std::vector<const char*> mention;
    } cases[] = {
        {"Sh*", QueryClasses, 2, {"Shape", "Shadow"}},
        {"Sh*ape", QueryClasses, 2, {"Shape", "Shadow"}},       // cut at the first "*"
        {"Sh", QueryClasses, 0, {}},                             // exact: no class named so
        {"sh*", QueryClasses, 0, {}},                            // with case
        {"MAXAREA", QueryAll, 1, {}},                            // a macro by its name
        {"limits", QueryAll, 0, {}},                             // not under the slot's name
        {"limits", QuerySlots, 1, {}},                           // slots by their names only
        {"MAXAREA", QuerySlots, 0, {}},
        {"Mode", QueryDatatypes, 1, {}},                         // local datatypes
        {"Red", QueryDatatypes, 1, {}},                          // enumeration values
        {"Red", QueryAll, 1, {}},
        {"theShape", QueryInstances, 1, {}},
        {"theShape", QueryClasses, 0, {}},
        {"SHADE", QueryDefinitions, 1, {}},                      // module preprocessor elements
        {"MAXAREA", QueryDefinitions, 1, {}},
        {"area", QueryDefinitions, 0, {}},
    };
    const std::string noMatch = LoadResText(1585).GetStr();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type));
        const Names found = Query(c.text, c.type);
        // No hit still gives one line, the no-match text, so its wording is compared; by size
        // alone it would look like one hit.
        if (c.count == 0) {
            EXPECT_EQ(found, Names({noMatch}));
        } else {
            EXPECT_EQ(found.size(), c.count) << ::testing::PrintToString(found);
        }
        for (const char* word : c.mention) EXPECT_TRUE(Mentions(found, word)) << word;
    }
    // A leading "*" or an empty name runs no query and shows nothing.
    EXPECT_TRUE(Query("*", QueryAll).empty());
    EXPECT_TRUE(Query("", QueryAll).empty());
}

TEST_F(QueryWindowTest, AMacroSlotIsListedOnceAndShowsItsText) {
    // The macro now shares its name with the method of Shape, while its slot is still called
    // limits.
    max->SetPreprocessorStatement("define area 1");
    const Names found = Query("area", QueryAll);
    EXPECT_EQ(found.size(), 2u) << "the method and the macro, each once";
    QueryWin* window = GetOrMakeQueryWindow(*base, true);
    Query("Shape", QueryClasses);
    window->GetResultList().SelectItemPos(0);
    window->ShowSelectedText();
    EXPECT_NE(window->GetEditor().GetText().Std().find("class Shape"), std::string::npos)
        << "the generated text of the element: " << window->GetEditor().GetText().Std();
    EXPECT_TRUE(window->GetEditor().IsReadOnly());
}

TEST_F(QueryWindowTest, HistoryOfTwenty) {
    // 21 names overflow the limit of 20, so name1 drops out and name21 down to name2 remain.
    // Asking for name5 again adds no entry: it moves to the front, and name2 stays last.
    for (int i = 1; i <= 21; ++i) Query(("name" + std::to_string(i)).c_str(), QueryAll);
    Query("name5", QueryAll);
    QueryWin* window = GetOrMakeQueryWindow(*base, true);
    const std::vector<String> history = window->GetHistory();
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history.front().Std(), "name5") << "the repeated name moves to the top, once";
    EXPECT_EQ(std::count(history.begin(), history.end(), String("name5")), 1);
    EXPECT_EQ(history.back().Std(), "name2") << "the oldest went";
    EXPECT_EQ(std::count(history.begin(), history.end(), String("name1")), 0);
}

TEST_F(QueryWindowTest, ActivationDropsResultsOfDeletedElements) {
    EXPECT_EQ(Query("Sh*", QueryClasses).size(), 2u);
    QueryWin* window = GetOrMakeQueryWindow(*base, true);
    window->GetResultList().SelectItemPos(1);
    const std::string kept = window->GetResultList().GetItemText(1).Std();
    // The order of the results is not assumed: whatever stands at position 1 is kept and the other
    // class is deleted, so the kept line must move up to position 0 and take its selection along.
    delete (kept.find("Shape") != std::string::npos ? shadow : shape);
    window->CheckResults();
    ASSERT_EQ(window->GetResultList().GetItemCount(), 1u);
    EXPECT_EQ(window->GetResultList().GetItemText(0).Std(), kept);
    EXPECT_EQ(window->GetResultList().GetSelectCount(), 1u) << "the selection is kept";
    // The "No match" line goes too.
    Query("nothing", QueryAll);
    window->CheckResults();
    EXPECT_EQ(window->GetResultList().GetItemCount(), 0u);
}

TEST_F(QueryWindowTest, SymbolQueryBranches) {
    // One definition: its edit dialog.
    QuerySymbol(*base, String("area"));
    EXPECT_EQ(opened, Names({"edit area"}));
    // Several: the selection dialog, the first candidate selected; OK edits it.
    opened.clear();
    // A second definition of SHADE beside the module's own from the constructor. The slot must be
    // listed first, since editing the preselected entry is expected to open shading.
    Slot* shade = AddSlot(shadow, "shading", SlotPreprocessor);
    shade->SetPreprocessorStatement("define SHADE 3");
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    answer.action = [](void* dialog) {
        // The void pointer goes back to Window first, as dynamic_cast needs a class type to start
        // from. It yields null if some other dialog came up.
        auto* select = dynamic_cast<SelectSymbolDialog*>(static_cast<Window*>(dialog));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetList().GetItemCount(), 2u);
        EXPECT_EQ(select->GetList().GetSelectCount(), 1u);
        select->EditSelected();
    };
    ScriptedResponder::Push(answer);
    QuerySymbol(*base, String("SHADE"));
    EXPECT_EQ(opened, Names({"edit shading"}));
    // None: asked; Yes shows the query window with the name.
    ScriptedResponder::ClearLog();
    // Queued before the call, because the question is asked and answered inside QuerySymbol.
    ScriptedResponder::PushButton(MessageResultYes);
    QuerySymbol(*base, String("unknown"));
    ExpectMessage(0, 1580, 3155, MessageStyleYesNo);
    QueryWin* window = GetOrMakeQueryWindow(*base, true);
    EXPECT_EQ(window->GetNameField().GetText().Std(), "unknown");
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsMinimized());
}

TEST_F(QueryWindowTest, OneQueryWindowPerObjectBaseAndItsEnd) {
    QueryWin* window = GetOrMakeQueryWindow(*base, true);
    EXPECT_EQ(GetOrMakeQueryWindow(*base, true), window);
    EXPECT_EQ(base->GetQueryWindow(), window->GetFace());
    window->Close();
    // Checked before Pump: closing takes the window off the object base at once, not when waiting
    // events are handled.
    EXPECT_EQ(base->GetQueryWindow(), nullptr) << "the next query makes a new window";
    Pump();
    QueryWin* second = GetOrMakeQueryWindow(*base, true);
    QuickRefWin* quick = GetOrMakeQuickReference(*base);
    ASSERT_TRUE(second && quick);
    // The object base's end deletes both windows.
    app.RemoveObjectBase(base);
    // The object base is gone, so the fixture must not keep a pointer to it.
    base = nullptr;
    Pump();
}

TEST_F(QueryWindowTest, Screenshot) {
    Query("Sh*", QueryAll);
    QueryWin* window = GetOrMakeQueryWindow(*base, true);
    window->SetSizePixel(Size(640, 380));
    window->GetResultList().SelectItemPos(0);
    window->ShowSelectedText();
    Shot(*window, "querywin_query_window");
}

// ---- Quick reference -------------------------------------------------------------------

class QuickReferenceTest : public QueryWindowTest {};

// Rebuild finds the old choice again by its text. Adding Alpha moves Shape from position 1 to 2
// and both choices stay; a new return type changes the line of area, so the slot choice is lost;
// renaming Shape loses the class and with it the slot list.
TEST_F(QuickReferenceTest, RebuiltOnActivationChoosingByText) {
    QuickRefWin* window = GetOrMakeQuickReference(*base);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetOrMakeQuickReference(*base), window);
    ObjectListBox& classes = window->GetClassList();
    ASSERT_EQ(classes.GetEntryCount(), 2u);
    EXPECT_EQ(classes.GetEntry(0).Std(), "Shadow") << "sorted";
    classes.SelectEntry(String("Shape"));
    window->ClassSelected();
    ObjectListBox& slots = window->GetSlotList();
    ASSERT_GE(slots.GetEntryCount(), 1u);
    const std::string info = shape->GetInfoText().GetStr();
    EXPECT_EQ(window->GetInfoText().GetText().Std().substr(0, 10), info.substr(0, 10));
    EXPECT_FALSE(window->GetInfoText().GetText().IsEmpty());
    EXPECT_TRUE(window->GetInfoText().IsReadOnly());
    // The position is looked up by object, since it depends on the other slots and their order.
    const uint16_t areaPos = slots.GetObjectPos(area);
    slots.SelectEntryPos(areaPos);
    window->SlotSelected();
    // A new class appears on the next activation; class and slot stay chosen.
    AddClass("Alpha");
    window->Rebuild();
    EXPECT_EQ(classes.GetEntryCount(), 3u);
    EXPECT_EQ(classes.GetSelectEntry().Std(), "Shape");
    EXPECT_EQ(slots.GetSelectEntryCount(), 1u);
    // A slot whose text changed is no longer chosen; the class still is.
    area->SetReturnType("int");
    window->Rebuild();
    EXPECT_EQ(classes.GetSelectEntry().Std(), "Shape");
    EXPECT_EQ(slots.GetSelectEntryCount(), 0u);
    // A renamed class drops both choices.
    shape->SetName("Figure");
    window->Rebuild();
    EXPECT_EQ(classes.GetSelectEntryCount(), 0u);
    EXPECT_EQ(slots.GetEntryCount(), 0u);
}

TEST_F(QuickReferenceTest, ClassColumnIsAQuarterUpToTwentyCharacters) {
    QuickRefWin* window = GetOrMakeQuickReference(*base);
    ASSERT_NE(window, nullptr);
    // If "E" were 10 pixels wide, the limit would be 200: a window of 300 gives a column of 75,
    // while a window of 2000 would give 500 and is held at 200.
    const long e = window->GetTextSize(String("E")).Width();
    for (long width : {300L, 2000L}) {
        SCOPED_TRACE(width);
        window->SetOutputSizePixel(Size(width, 400));
        window->Resize();
        const long column = window->GetClassList().GetListBox()->GetSizePixel().Width();
        EXPECT_EQ(column, std::min(width / 4, 20 * e));
    }
}

TEST_F(QuickReferenceTest, TheDesktopFileReopensClassWindowsAndTheQuickReference) {
    base->SetFileName("model.zob");
    SetWriteDesktop(true);
    DesktopWindowServices& services = GetDesktopWindowServices();
    // Reading the desktop opens windows through these callbacks, so they must be set before
    // ReadDesktop runs.
    services.openClassWindow = [](ModelClass& cls) { return MakeClassWindow(cls); };
    services.createQuickReference = [](ObjectBase& b) { return MakeQuickReference(b); };
    ClassWin* classWindow = OpenClassWindow(shape);
    QuickRefWin* quick = GetOrMakeQuickReference(*base);
    ASSERT_TRUE(classWindow && quick);
    // An unusual size: when it is found again after reading, it came from the file and not from a
    // default.
    classWindow->SetSizePixel(Size(333, 222));
    const String path = base->GetPathName();
    // Written while both windows are open; closing them first would leave nothing to reopen.
    WriteDesktop(*base, path);
    classWindow->Close();
    quick->Close();
    Pump();
    // If the old windows were still there, finding them after ReadDesktop would prove nothing.
    ASSERT_EQ(ClassWindowOf(shape), nullptr);
    ASSERT_EQ(base->GetQuickReference(), nullptr);
    ReadDesktop(*base, path);
    ClassWin* reopened = ClassWindowOf(shape);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetSizePixel(), Size(333, 222));
    EXPECT_EQ(ClassWindowOf(shadow), nullptr);
    EXPECT_NE(base->GetQuickReference(), nullptr);
    // The callbacks are shared beyond this test, so they are put back at its end.
    ResetDesktopWindowServices();
}

TEST_F(QuickReferenceTest, EntriesWhoseObjectsWentAreNotFollowed) {
    QuickRefWin* window = GetOrMakeQuickReference(*base);
    ASSERT_NE(window, nullptr);
    ObjectListBox& classes = window->GetClassList();
    ObjectListBox& slots = window->GetSlotList();
    classes.SelectEntry(String("Shape"));
    window->ClassSelected();
    slots.SelectEntryPos(slots.GetObjectPos(area));
    window->SlotSelected();
    // Some text must be there first, or the empty text expected below would prove nothing.
    ASSERT_FALSE(window->GetInfoText().GetText().IsEmpty());
    // The window stays active while the model changes: its lists keep their
    // entries until the next activation.
    shape->DeleteSlot(area);
    area = nullptr;
    // The list still has the entry of the deleted slot, and it is still selected. Handling it must
    // clear the text instead of reading an object that is gone.
    window->SlotSelected();
    EXPECT_TRUE(window->GetInfoText().GetText().IsEmpty());
    // On a live slot this could open its edit dialog; the check of opened below covers this double
    // click and the one on the class.
    slots.GetListBox()->DoubleClick();
    delete shadow;
    shadow = nullptr;
    // The entry can still be selected, as no Rebuild has run since the class was deleted.
    classes.SelectEntry(String("Shadow"));
    window->ClassSelected();
    EXPECT_EQ(slots.GetEntryCount(), 0u);
    EXPECT_TRUE(window->GetInfoText().GetText().IsEmpty());
    classes.GetListBox()->DoubleClick();
    EXPECT_TRUE(opened.empty());
    // The next activation drops the gone entries.
    window->Rebuild();
    EXPECT_EQ(classes.GetEntryCount(), 1u);
}

TEST_F(QuickReferenceTest, Screenshot) {
    QuickRefWin* window = GetOrMakeQuickReference(*base);
    window->SetSizePixel(Size(640, 380));
    window->GetClassList().SelectEntry(String("Shape"));
    // Must come before the slot is selected, because choosing the class fills the list that
    // position 0 refers to.
    window->ClassSelected();
    window->GetSlotList().SelectEntryPos(0);
    window->SlotSelected();
    Shot(*window, "quickrefwin_quick_reference");
}

}  // namespace
