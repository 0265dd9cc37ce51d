// Titles of the graph windows and their renewal after a save under another name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/object_base.h"
#include "model/view.h"
#include "services/text_loader.h"
#include "tests/model/object_base_fixture.h"

namespace {

using testmodel::RecordingWindow;
using testmodel::WindowLog;

class WindowTitlesTest : public testmodel::ObjectBaseFixture {};

TEST_F(WindowTitlesTest, TitleNamesTheFileAndTheView) {
    WindowLog log;
    ObjectBase base;
    base.SetFileName("F.zub");
    View core(&base);
    core.SetName("Core");
    const std::string prefix = LoadResText(1027).GetStr();
    ASSERT_FALSE(prefix.empty());
    struct Case { View* view; std::string title; };
    const Case cases[] = {{nullptr, prefix + "F.zub"}, {&core, prefix + "F.zub (Core)"}};
    for (const Case& c : cases) {
        log.calls.clear();
        RecordingWindow window(log, "w", WindowInheritance, c.view);
        base.UpdateWindowTitle(&window);
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.front(), "w:Title=" + c.title);
    }
}

TEST_F(WindowTitlesTest, LongViewNamesAreCutAt199Characters) {
    WindowLog log;
    ObjectBase base;
    base.SetFileName("F.zub");
    View view(&base);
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
    RecordingWindow query(log, "query", WindowQuery), reference(log, "reference", WindowQuickReference);
    base.SetQueryWindow(&query);
    base.SetQuickReference(&reference);
    base.EnableWindowUpdates(false);
    base.UpdateTitles();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"inheritance:Refresh2", "relationship:Refresh2",
                                                    "query:UpdateTitle", "reference:UpdateTitle"}));
    base.SetQueryWindow(nullptr);
    base.SetQuickReference(nullptr);
}

}  // namespace
