/*
 * Lets a relationship graph choose its fonts through scripted font dialogs and checks what its
 * host keeps. The graph reads and stores the fonts through the GraphHost it was built on, here a
 * minimal window with two font fields. The window services have to be installed before the first
 * choice, because without them ChooseClassFont returns false.
 */
#include <gtest/gtest.h>

#include "diagrams/graph_host.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/diagram_window_services.h"
#include "platform/gui/application.h"
#include "platform/tools/recording_device.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"
#include "tests/diagrams/window/graph_window_fixture.h"
#include "tests/support/test_support.h"

namespace {

// Hosts the graph without an object base or a diagram, and keeps the fonts in public fields so
// that the test can read them directly.
class FontWindow : public GraphHost {
public:
    int GetWindowType() const override { return 1; }
    ObjectBase* GetObjectBase() const override { return nullptr; }
    OutputDevice* GetCanvas() override { return &canvas; }
    GraphContainer* GetGraph() override { return nullptr; }
    Font GetClassFont() const override { return classFont; }
    void SetClassFont(const Font& font) override { classFont = font; }
    Font GetRelationFont() const override { return relationFont; }
    void SetRelationFont(const Font& font) override { relationFont = font; }
    RecordingDevice canvas;
    Font classFont{String("Arial"), Size(0, 10)};
    Font relationFont{String("Arial"), Size(0, 8)};
};

TEST(RelationshipFontCommands, CancelKeepsTheFontAndOkTakesTheChoice) {
    testwindows::App();
    Application::InitToolkit();
    testsupport::TempDir dir;
    ZubAppServices services{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                            String((dir / "users.zub").string())};
    services.OpenTextLibraries();
    ScopedResponder responder;
    InstallDiagramWindowServices();
    FontWindow window;
    RelationshipGraph graph(&window);

    ScriptedResponder::PushButton(0, DialogKind::Font);
    EXPECT_FALSE(graph.ChooseClassFont());
    EXPECT_EQ(window.classFont.GetSize().Height(), 10);
    // Stops the test if no dialog was logged, because the next line indexes the log.
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].title, String(LoadResText(1030).GetStr()));

    ScriptedAnswer answer;
    answer.kind = DialogKind::Font;
    answer.code = 1;
    answer.values = {{"name", String("Liberation Serif")}};
    ScriptedResponder::Push(answer);
    EXPECT_TRUE(graph.ChooseRelationFont());
    EXPECT_EQ(window.relationFont.GetName(), String("Liberation Serif"));
    // Both fields started as Arial, so this shows that the relation font's choice did not reach
    // the class font.
    EXPECT_EQ(window.classFont.GetName(), String("Arial"));
    UninstallDiagramWindowServices();
    EXPECT_FALSE(graph.ChooseClassFont()) << "without the window layer nothing opens";
}

}  // namespace
