// The browser and its query dialog drawn into PNG files (into
// $ZUB_DIALOG_SHOTS when set, to look at): two contexts and a query pane.
#include "tests/browser/browser_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "model/datatype.h"
#include "model/object_base.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"

namespace browsertest {
namespace {

namespace fs = std::filesystem;

class BrowserShotsTest : public BrowserTest {
protected:
    // The picture goes into the directory the environment variable names, or into the fixture's
    // own directory when it is unset. An ASSERT in a helper returns from the helper only, so after
    // a failed save the calling test still goes on to its next picture.
    void Shot(Window& window, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : fs::path(dir.Str().c_str())) / (std::string(name) + ".png");
        ASSERT_TRUE(window.SaveScreenshot(String(path.string())));
        // Size stands in for content here: a file of 1000 bytes or fewer counts as a failed
        // picture.
        EXPECT_GT(fs::file_size(path), 1000u);
    }
};

TEST_F(BrowserShotsTest, BrowserWithTwoContextsAndAQueryPane) {
    ModelClass* point = AddClass("Point");
    AddSlot(point, "x", SlotInteger);
    AddSlot(point, "y", SlotInteger);
    Slot* move = AddMethod(point, "Move", "void", "int dx, int dy");
    move->SetBody("x += dx;\r\ny += dy;");
    move->GetDefinitionModule(true);
    ModelClass* shape = AddClass("Shape");
    AddMethod(shape, "Draw", "void", "int colour");
    auto* count = new Datatype(base);
    count->SetName("Count");
    count->SetDefinition("unsigned int Count");
    base->GetDatatypeList().Append(count);
    BrowseWin& window = OpenBrowser();
    BrowserPane& first = Current();
    TreeListEntry* moveEntry = nullptr;
    TreeListEntry* cls = Open(first, {LoadResText(11020).GetStr(), "Point"});
    // The method's entry is found by its object, so the lookup does not depend on how a slot's
    // text is formatted.
    for (uint32_t i = 0; i < first.GetTree().GetEntryCount(); ++i)
        if (BrowserPane::NodeOf(first.GetTree().GetEntry(i))->GetObject() == move) moveEntry = first.GetTree().GetEntry(i);
    ASSERT_NE(cls, nullptr);
    Click(first, moveEntry);
    ContextPane* second = window.NewContext(nullptr);
    Open(*second, {LoadResText(11021).GetStr(), "shapes"});
    QueryPane* query = window.NewQueryPane();
    query->RunQuery(String("Move"), true, false, true, QueryParameters());
    Click(*query, EntryAt(query->GetTree(), {LoadResText(11020).GetStr(), "Point"}));
    Pump();
    Shot(window, "browser_query_pane");
    // A pane's tree is visible only while the pane is current, so each context is activated before
    // its picture is taken.
    window.ActivatePane(&first);
    Pump();
    Shot(window, "browser_context");
    window.ActivatePane(second);
    Pump();
    Shot(window, "browser_second_context");

    // RunQueryDialog is modal, so the picture has to be taken from inside it: the answer is queued
    // beforehand, and its action receives the open dialog and draws it.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;
    answer.action = [this](void* modal) {
        Pump();
        Shot(*static_cast<ModalDialog*>(modal), "9120_browser_query");
    };
    ScriptedResponder::Push(answer);
    window.RunQueryDialog(QueryParameters());
}

}  // namespace
}  // namespace browsertest
