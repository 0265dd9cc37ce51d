// The popups of the three pane types and the commands of the nodes: opening
// and closing entries and contexts, creating, and deleting with confirmation
// and rights, also when the deleted object's node ran the command.
#include "tests/browser/browser_fixture.h"

#include <functional>
#include <memory>

#include "model/datatype.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace browsertest {
namespace {

// Checks which commands the browser offers on an entry and what they do to the tree and to the
// model. The constructor fills the model before the browser opens; the tests then expand parts of
// the tree, look entries up by their model object and run commands on the nodes behind them. A
// command may add, discard or destroy entries, so Run searches the tree again on each call instead
// of keeping an entry. Where a command opens a message box or a popup, its scripted answer has to
// be queued beforehand, because the answer is taken while the command runs.
class BrowserPopupTest : public BrowserTest {
protected:
    BrowserPopupTest() {
        point = AddClass("Point");
        move = AddMethod(point, "Move");
        count = new Datatype(base);
        count->SetName("Count");
        count->SetDefinition("unsigned int Count");
        base->GetDatatypeList().Append(count);
        note = new CommentElement(header);
        note->SetText("A note.");
        OpenBrowser();
    }
    // The entry of the object in the pane (the first), opening the way to it.
    TreeListEntry* EntryOf(BrowserPane& pane, void* object) {
        TreeListControl& tree = pane.GetTree();
        // Only entries the tree holds at this moment are searched and nothing gets expanded here,
        // so a test must open the path first. An object below a collapsed context entry is not
        // found and gives null.
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            if (BrowserPane::NodeOf(tree.GetEntry(i))->GetObject() == object) return tree.GetEntry(i);
        return nullptr;
    }
    void Run(BrowserPane& pane, void* object, uint16_t id) {
        TreeListEntry* entry = EntryOf(pane, object);
        // A failed ASSERT returns from Run only, not from the test that called it, so the test
        // goes on without the command having run.
        ASSERT_NE(entry, nullptr);
        browser->RunNodeCommand(pane, BrowserPane::NodeOf(entry), id);
    }
    // Expands the three folders down to Point and the shapes module, so that slots and module
    // elements also have entries for EntryOf to find.
    void OpenAll(BrowserPane& pane) {
        Open(pane, {classesText.c_str(), "Point"});
        Open(pane, {LoadResText(11022).GetStr()});
        Open(pane, {LoadResText(11021).GetStr(), "shapes"});
    }

    // Paths into the tree use the displayed text. Taking it from the resource keeps them valid
    // when the wording of the folder changes.
    std::string classesText = LoadResText(11020).GetStr();
    ModelClass* point = nullptr;
    Slot* move = nullptr;
    Datatype* count = nullptr;
    CommentElement* note = nullptr;
};

using Items = std::vector<uint16_t>;

TEST_F(BrowserPopupTest, PopupItemsDependOnPaneTypeAndNodeKind) {
    BrowserPane& context = Current();
    OpenAll(context);
    // Entries of every kind in a query pane, and in the history pane.
    QueryPane* query = browser->NewQueryPane();
    // The letter o occurs in Point, Move, Count and the text of the note, so this one query gives
    // entries of every kind in the table below.
    query->RunQuery(String("o"), false, false, false, QueryParameters());
    HistoryPane* history = browser->GetHistoryPane();
    history->Remember(BrowserPane::NodeOf(EntryOf(context, point)));

    // The first id is a placeholder: each case overwrites it with 9141 for an expanded entry or
    // 9142 for a collapsed one.
    const Items head{9141, 9143, 0, 9144, 0, 9148};
    struct Row {
        const char* name;
        // Null for the three folders, which are then found by their kind alone.
        std::function<void*()> object;
        uint16_t kind;
        Items own;
    };
    const Row rows[] = {
        {"classes folder", [&] { return nullptr; }, NodeClasses, {0, 9153}},
        {"modules folder", [&] { return nullptr; }, NodeModules, {0, 9154}},
        {"datatypes folder", [&] { return nullptr; }, NodeDatatypes, {0, 9155}},
        {"class", [&] { return point; }, NodeClass, {0, 9156, 9157, 9158, 0, 9159, 0, 9160}},
        {"slot", [&] { return move; }, NodeSlot, {0, 9161, 9162, 0, 9163}},
        {"datatype", [&] { return count; }, NodeDatatype, {0, 9164, 0, 9165}},
        {"module", [&] { return header; }, NodeModule, {0, 9166, 0, 9167}},
        {"element", [&] { return note; }, NodeElement, {0, 9168, 0, 9169}},
    };
    for (BrowserPane* pane : {&context, static_cast<BrowserPane*>(query)}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (pane == query ? " in a query pane" : " in a context pane"));
            TreeListControl& tree = pane->GetTree();
            TreeListEntry* entry = nullptr;
            for (uint32_t i = 0; i < tree.GetEntryCount() && !entry; ++i) {
                BrowserNode* node = BrowserPane::NodeOf(tree.GetEntry(i));
                // The kind is compared as well as the object, and the loop stops at the first hit.
                // A null object accepts the first node of the kind.
                if (node->GetKind() == row.kind && (!row.object() || node->GetObject() == row.object()))
                    entry = tree.GetEntry(i);
            }
            ASSERT_NE(entry, nullptr);
            Items expected = head;
            expected[0] = entry->IsExpanded() ? 9141 : 9142;
            // 9151 stands between the common ids and those of the kind. An expanded class in the
            // context pane thus expects 9141, 9143, 0, 9144, 0, 9148, 9151, 0, 9156 and so on; in
            // the query pane 9151 is missing.
            if (pane == &context) expected.push_back(9151);
            expected.insert(expected.end(), row.own.begin(), row.own.end());
            EXPECT_EQ(pane->PopupItems(entry, BrowserPane::NodeOf(entry)), expected);
        }
    }
    // Roots: no parent, no element commands.
    TreeListEntry* root = context.GetTree().GetEntry(0);
    EXPECT_EQ(context.PopupItems(root, BrowserPane::NodeOf(root)), (Items{9141, 0, 9144, 0, 9148, 9151}));
    TreeListEntry* queryRoot = query->GetTree().GetEntry(0);
    EXPECT_EQ(query->PopupItems(queryRoot, BrowserPane::NodeOf(queryRoot)), (Items{9141, 0, 9144, 0, 9148}));
    // The history pane: no "Close", no slot filter, no element commands.
    TreeListEntry* remembered = history->GetTree().GetEntry(1);
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(history->PopupItems(remembered, BrowserPane::NodeOf(remembered)), (Items{9142, 9143, 0, 9144, 0, 9148}));
    EXPECT_EQ(history->ContextSubmenuItems(), (Items{9145, 9146}));
    EXPECT_EQ(context.ContextSubmenuItems(), (Items{9145, 9146, 9147}));
}

TEST_F(BrowserPopupTest, TheRealPopupRunsTheChosenCommandOnTheEntryNode) {
    BrowserPane& context = Current();
    TreeListEntry* classes = Open(context, {classesText.c_str()});
    ASSERT_TRUE(classes->IsExpanded());
    // A right click on the classes folder, "Collapse" chosen.
    Click(context, classes);
    ScriptedAnswer answer;
    answer.kind = DialogKind::PopupMenu;
    answer.code = CmdBrowserCollapse;
    // Must be queued before the right click, since the popup asks for its answer while the click
    // is being handled.
    ScriptedResponder::Push(answer);
    // The click goes 8 pixels right of the entry's start and 4 below the top of its line, so that
    // it hits this entry and not a neighbour.
    const Rectangle line = context.GetTree().GetEntryRect(classes, false);
    ::Click(context.GetTree().GetListWindow(), Point(classes->GetX(context.GetTree()) + 8, line.Top() + 4),
            Qt::RightButton);
    EXPECT_FALSE(classes->IsExpanded());
    EXPECT_TRUE(ChildTexts(context.GetTree(), classes).empty());
}

TEST_F(BrowserPopupTest, CollapseDiscardsChildrenInContextsButOnlyHidesThemInQueries) {
    BrowserPane& context = Current();
    TreeListEntry* cls = Open(context, {classesText.c_str(), "Point"});
    ASSERT_EQ(ChildTexts(context.GetTree(), cls).size(), 1u);
    browser->RunNodeCommand(context, BrowserPane::NodeOf(cls), CmdBrowserCollapse);
    EXPECT_FALSE(cls->IsExpanded());
    EXPECT_TRUE(ChildTexts(context.GetTree(), cls).empty());
    // Expand reads them from the model again.
    AddMethod(point, "Scale");
    browser->RunNodeCommand(context, BrowserPane::NodeOf(cls), CmdBrowserExpand);
    EXPECT_TRUE(cls->IsExpanded());
    // Move and the newly added Scale make two. Children kept from before the collapse would still
    // count one.
    EXPECT_EQ(ChildTexts(context.GetTree(), cls).size(), 2u);
    // Collapse parent closes the class from its slot.
    browser->RunNodeCommand(context, BrowserPane::NodeOf(EntryOf(context, move)), CmdBrowserCollapseParent);
    EXPECT_FALSE(cls->IsExpanded());

    QueryPane* query = browser->NewQueryPane();
    // Matches the slot name only, so Point is listed as the parent of one result, the slot Move.
    query->RunQuery(String("Move"), true, false, true, QueryParameters());
    TreeListEntry* found = EntryOf(*query, point);
    ASSERT_TRUE(found->IsExpanded());
    browser->RunNodeCommand(*query, BrowserPane::NodeOf(found), CmdBrowserCollapse);
    EXPECT_FALSE(found->IsExpanded());
    EXPECT_EQ(ChildTexts(query->GetTree(), found).size(), 1u);
    browser->RunNodeCommand(*query, BrowserPane::NodeOf(found), CmdBrowserExpand);
    EXPECT_TRUE(found->IsExpanded());
    // Point has two slots in the model by now, Move and Scale. The count of one shows that
    // expanding in a query pane brings back the found result and does not read the class again.
    EXPECT_EQ(ChildTexts(query->GetTree(), found).size(), 1u);
}

TEST_F(BrowserPopupTest, NewFromHereOpensAContextOnACopyAndRemembersItOnce) {
    BrowserPane& context = Current();
    Open(context, {classesText.c_str()});
    // Each round makes the new pane current, but Run works on the context passed to it, so both
    // rounds start from the same entry.
    for (int round = 0; round < 2; ++round) Run(context, point, CmdBrowserNewFromHere);
    // Two panes existed before, and each of the two rounds adds one, even for the same object.
    ASSERT_EQ(browser->GetPanes().size(), 4u);
    BrowserPane* made = browser->GetCurrentPane();
    TreeListEntry* root = made->GetTree().GetEntry(0);
    EXPECT_EQ(BrowserPane::NodeOf(root)->GetObject(), point);
    EXPECT_EQ(ChildTexts(made->GetTree(), root).size(), 1u);   // the class's slot
    TreeListControl& history = browser->GetHistoryPane()->GetTree();
    // Both rounds remembered the same class, yet the history lists it a single time.
    EXPECT_EQ(ChildTexts(history, history.GetEntry(0)), (std::vector<std::string>{"Point"}));
    Run(context, point, CmdBrowserNewContext);
    EXPECT_EQ(browser->GetPanes().size(), 5u);
}

TEST_F(BrowserPopupTest, NewModuleAndDatatypeNamesFollowTheUnnamedText) {
    BrowserPane& context = Current();
    OpenAll(context);
    const std::string unnamed = LoadResText(1132).GetStr();
    // Takes the plain unnamed text and the one with 1 appended, so the command has to go on to the
    // first free number, 2.
    new Module(base, StringI(unnamed.c_str()));
    new Module(base, StringI((unnamed + "1").c_str()));
    TreeListEntry* modules = EntryAt(context.GetTree(), {LoadResText(11021).GetStr()});
    browser->RunNodeCommand(context, BrowserPane::NodeOf(modules), CmdBrowserNewModule);
    EXPECT_NE(base->FindModule((unnamed + "2").c_str()), nullptr);

    TreeListEntry* datatypes = EntryAt(context.GetTree(), {LoadResText(11022).GetStr()});
    const int32_t before = base->GetDatatypeList().Count();
    for (int round = 0; round < 2; ++round)
        browser->RunNodeCommand(context, BrowserPane::NodeOf(datatypes), CmdBrowserNewDatatype);
    // Unlike modules, datatypes get no number: both rounds must add an entry of the same name, so
    // the test counts them and does not search by name.
    EXPECT_EQ(base->GetDatatypeList().Count(), before + 2);
    int named = 0;
    // The comparison binds tighter than the addition, so each datatype adds 1 or 0.
    for (Datatype* datatype : base->GetDatatypeList().Items<Datatype>()) named += unnamed == datatype->GetName().GetStr();
    EXPECT_EQ(named, 2);
    // The order is compared too: the two new datatypes stand before the existing Count. The folder
    // was open already, so the commands must have refreshed its children.
    EXPECT_EQ(ChildTexts(context.GetTree(), datatypes), (std::vector<std::string>{unnamed, unnamed, "Count"}));
    EXPECT_TRUE(base->IsModified());
}

TEST_F(BrowserPopupTest, DeletesAskOnlyWithWarningsAndNeverRunOnAGoneNode) {
    BrowserPane& context = Current();
    OpenAll(context);
    // With warnings, No keeps the class.
    ScriptedResponder::PushButton(MessageResultNo);
    Run(context, point, CmdBrowserDeleteClass);
    ExpectMessage(0, 1019, 3192, MessageStyleYesNo);
    EXPECT_TRUE(base->GetClassList().Contains(point));
    // Yes deletes it, and with it the node the command ran on.
    ScriptedResponder::PushButton(MessageResultYes);
    Run(context, point, CmdBrowserDeleteClass);
    // From here on point and move serve only as addresses to compare, because the delete may have
    // destroyed the objects. They must not be dereferenced.
    EXPECT_FALSE(base->GetClassList().Contains(point));
    EXPECT_EQ(EntryOf(context, point), nullptr);
    // The slot was deleted along with its class, so its entry has to disappear as well.
    EXPECT_EQ(EntryOf(context, move), nullptr);

    base->SetWarningsEnabled(false);
    // The two questions asked above are already counted, so the silent deletes are measured
    // against this number and not against zero.
    const size_t asked = MessageCount();
    struct Row {
        const char* name;
        void* object;
        uint16_t command;
        std::function<bool()> gone;
    };
    // The order matters: the note is an element of the header, and its check reads the header's
    // element list, so the module has to be deleted last.
    const Row rows[] = {
        {"datatype", count, CmdBrowserDeleteDatatype, [&] { return !base->GetDatatypeList().Contains(count); }},
        {"element", note, CmdBrowserDeleteElement, [&] { return !header->GetElements().Contains(note); }},
        {"module", header, CmdBrowserDeleteModule, [&] { return !base->GetModuleList().Contains(header); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Run(context, row.object, row.command);
        EXPECT_TRUE(row.gone());
        EXPECT_EQ(EntryOf(context, row.object), nullptr);
    }
    EXPECT_EQ(MessageCount(), asked);
}

TEST_F(BrowserPopupTest, DeletingASlotWithoutWarningsAndRefusingWithoutRights) {
    BrowserPane& context = Current();
    Open(context, {classesText.c_str(), "Point"});
    base->SetWarningsEnabled(false);
    // Copied as text because Protect changes the owner group, and the original name is needed
    // below to give the rights back.
    const std::string owner = point->GetOwnerGroup().GetStr();
    Protect(point);
    ScriptedResponder::PushButton(MessageResultOk);
    Run(context, move, CmdBrowserDeleteSlot);
    // Turning warnings off silences the questions but not the refusal, which still needs an OK
    // from the script.
    ExpectMessage(0, 2054, 3192, MessageStyleOk);
    EXPECT_TRUE(point->GetSlotList().Contains(move));
    ScriptedResponder::PushButton(MessageResultOk);
    Run(context, point, CmdBrowserDeleteClass);
    EXPECT_TRUE(base->GetClassList().Contains(point));
    // One message for each refused delete, first of the slot and then of the class.
    EXPECT_EQ(MessageCount(), 2u);

    point->SetOwnerGroupName(owner.c_str());
    Run(context, move, CmdBrowserDeleteSlot);
    EXPECT_FALSE(point->GetSlotList().Contains(move));
    // With the owner group restored the slot goes without a question, so the count stays at two.
    EXPECT_EQ(MessageCount(), 2u);
}

}  // namespace
}  // namespace browsertest
