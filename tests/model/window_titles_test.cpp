// Titles of the graph windows, their renewal after a save under another name,
// and the rebuild after the slot list options changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot_list_options.h"
#include "model/view.h"
#include "services/text_loader.h"
#include "tests/model/object_base_fixture.h"

namespace {

using testmodel::RecordingWindow;
using testmodel::WindowLog;

// Adds nothing to the shared fixture but a suite name. The tests work through RecordingWindow,
// which writes each call as "name:call" into a WindowLog; comparing the whole log checks which
// windows were reached, in which order, and that no others were.
class WindowTitlesTest : public testmodel::ObjectBaseFixture {};

TEST_F(WindowTitlesTest, TitleNamesTheFileAndTheView) {
    WindowLog log;
    ObjectBase base;
    base.SetFileName("F.zub");
    View core(&base);
    core.SetName("Core");
    // The leading text comes from the resources, so the expected titles follow it when it is
    // reworded. An empty text would hide a failed load, hence the check that follows.
    const std::string prefix = LoadResText(1027).GetStr();
    ASSERT_FALSE(prefix.empty());
    struct Case { View* view; std::string title; };
    const Case cases[] = {{nullptr, prefix + "F.zub"}, {&core, prefix + "F.zub (Core)"}};
    for (const Case& c : cases) {
        // Drops what the window of the previous case logged, so that the first entry belongs to
        // this one.
        log.calls.clear();
        RecordingWindow window(log, "w", WindowInheritance, c.view);
        base.UpdateWindowTitle(&window);
        // Must stop the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.front(), "w:Title=" + c.title);
    }
}

TEST_F(WindowTitlesTest, LongViewNamesAreCutAt199Characters) {
    WindowLog log;
    ObjectBase base;
    base.SetFileName("F.zub");
    View view(&base);
    // 250 characters go in and 199 come out. Only the view name is cut; the file name and the
    // closing parenthesis stay whole.
    view.SetName(std::string(250, 'v').c_str());
    RecordingWindow window(log, "w", WindowRelationship, &view);
    const std::string title = base.MakeWindowTitle(&window).GetStr();
    EXPECT_EQ(title, std::string(LoadResText(1027).GetStr()) + "F.zub (" + std::string(199, 'v') + ")");
}

TEST_F(WindowTitlesTest, UpdateTitlesRetitlesEveryWindowEvenWithUpdatesOff) {
    WindowLog log;
    ObjectBase base;
    base.AddWindow(new RecordingWindow(log, "inheritance", WindowInheritance));
    base.AddWindow(new RecordingWindow(log, "relationship", WindowRelationship));
    // These two live on the stack and are set in slots of their own, apart from the window list.
    // They are retitled after the listed windows, and by UpdateTitle instead of a refresh.
    RecordingWindow query(log, "query", WindowQuery), reference(log, "reference", WindowQuickReference);
    base.SetQueryWindow(&query);
    base.SetQuickReference(&reference);
    base.EnableWindowUpdates(false);
    base.UpdateTitles();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"inheritance:Refresh2", "relationship:Refresh2",
                                                    "query:UpdateTitle", "reference:UpdateTitle"}));
    // Both windows are destroyed before the base, which was declared earlier, so the base must let
    // go of them first.
    base.SetQueryWindow(nullptr);
    base.SetQuickReference(nullptr);
}

TEST_F(WindowTitlesTest, SlotListOptionsRebuildTheWindowsThatShowSlots) {
    WindowLog log;
    ObjectBase base;
    auto addClass = [&](bool showSlots) {
        auto* cls = new ModelClass(&base);
        cls->SetShowSlotsFlag(showSlots);
        base.GetClassList().Append(cls);
        return cls;
    };
    ModelClass* shown = addClass(true);
    ModelClass* hidden = addClass(false);
    auto* withSlots = new View(&base);
    auto* withoutSlots = new View(&base);
    base.GetViewList().Append(withSlots);
    base.GetViewList().Append(withoutSlots);
    withSlots->AddClass(shown, true);
    withoutSlots->AddClass(hidden, true);
    // Four ways to choose the classes looked at: no view means every class, a view means its own
    // classes, and the last argument makes the view exclusive. Only "noSlots" is left with nothing
    // but the class that hides its slots, so it alone isn't rebuilt.
    base.AddWindow(new RecordingWindow(log, "all", WindowInheritance));
    base.AddWindow(new RecordingWindow(log, "slots", WindowInheritance, withSlots, false));
    base.AddWindow(new RecordingWindow(log, "noSlots", WindowRelationship, withoutSlots, false));
    base.AddWindow(new RecordingWindow(log, "exclusive", WindowInheritance, withoutSlots, true));

    bool confirm = false;
    // Holds confirm by reference, so changing the variable changes the answer without setting a
    // new editor.
    SetSlotListOptionsEditor([&](Window*, SlotListOptions&) { return confirm; });
    EXPECT_FALSE(base.EditSlotListOptions(nullptr));
    EXPECT_TRUE(log.calls.empty()) << "cancelled";
    confirm = true;
    EXPECT_TRUE(base.EditSlotListOptions(nullptr));
    // A window showing its view exclusively looks at every class.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"all:Refresh0", "slots:Refresh0", "exclusive:Refresh0"}));
    log.calls.clear();
    base.EnableWindowUpdates(false);
    // The answer still tells that the options were confirmed; only the refreshes are held back.
    EXPECT_TRUE(base.EditSlotListOptions(nullptr));
    EXPECT_TRUE(log.calls.empty()) << "updates off";
    // The editor isn't part of the base and refers to a local variable, so it must be gone before
    // the test returns.
    SetSlotListOptionsEditor(nullptr);
}

}  // namespace
