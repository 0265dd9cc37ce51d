// The HTML documentation of an object base, asked for as the user asks for
// it in the program started as main starts it: Generate Documentation on the
// inheritance diagram, hypertext as HTML into a file. The pages are read back
// with a real HTML parser.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagrams/window/inheritance_window.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/hyperdoc/html_reader.h"
#include "tests/shell/program_fixture.h"

namespace fs = std::filesystem;

namespace {

class HtmlDocumentationTest : public ProgramTest {};

// Every page of the folder, read back, by file name.
std::map<std::string, hyperdoctest::ParsedPage> ReadPages(const fs::path& folder) {
    std::map<std::string, hyperdoctest::ParsedPage> pages;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".htm" || ext == ".html")
            pages[e.path().filename().string()] = hyperdoctest::Parse(testsupport::ReadFileBytes(e.path()));
    }
    return pages;
}

}  // namespace

TEST_F(HtmlDocumentationTest, TheCommandWritesLinkedPagesOfEveryClass) {
    const fs::path file = WriteRichObjectBase("rich.zub");
    const fs::path out = dir / "html";
    fs::create_directories(out);
    Run({file.string()}, [&] {
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        ObjectBase* base = app->GetObjectBase(0);
        if (!FindWindow<ZubWin>(base)) Choose(9070);
        ASSERT_NE(FindWindow<ZubWin>(base), nullptr);
        ActivateWindow(FindWindow<ZubWin>(base));

        // The dialog as the user fills it: hypertext, HTML, a file name, Print.
        ScriptedAnswer fill;
        fill.kind = DialogKind::Modal;
        fill.code = 0;
        fill.action = [&](void* dialog) {
            dialogtest::DialogDriver driver(*static_cast<Window*>(dialog));
            driver.Check("RadioButton", 103);
            driver.Check("RadioButton", 6);
            driver.Type("Edit", 2, (out / "shapes").string());
            driver.Press("PushButton", 4);
        };
        ScriptedResponder::Push(fill);
        ScriptedResponder::ClearLog();
        ASSERT_TRUE(Choose(713));
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "no documentation dialog";
        for (const AskedDialog& asked : ScriptedResponder::Log())
            EXPECT_NE(asked.kind, DialogKind::MessageBox) << asked.text.Std();
    });

    const std::map<std::string, hyperdoctest::ParsedPage> pages = ReadPages(out);
    ASSERT_EQ(pages.count("shapes.htm"), 1u) << "no contents page";
    const hyperdoctest::ParsedPage& contents = pages.at("shapes.htm");
    EXPECT_EQ(contents.title, "Rich model");
    EXPECT_NE(contents.text.find("A model with"), std::string::npos) << "no description on the contents page";
    EXPECT_TRUE(fs::exists(out / "zubdoc.lst"));

    // Every page is reached from the contents, and every link leads to a page.
    std::set<std::string> reached{"shapes.htm"};
    std::vector<std::string> todo{"shapes.htm"};
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        for (const std::string& href : pages.at(name).hrefs) {
            const std::string target = href.substr(0, href.find('#'));
            if (target.empty()) continue;
            ASSERT_EQ(pages.count(target), 1u) << name << " links to " << href << ", which was not written";
            if (reached.insert(target).second) todo.push_back(target);
        }
    }
    for (const auto& [name, page] : pages) EXPECT_EQ(reached.count(name), 1u) << name << " is reached from nowhere";

    // The list of classes names each class, which has its page; the page of
    // a class shows its members.
    std::map<std::string, const hyperdoctest::ParsedPage*> byTitle;
    for (const auto& [name, page] : pages) byTitle[page.title] = &page;
    ASSERT_EQ(byTitle.count("List Of Classes"), 1u);
    for (const char* cls : {"Circle", "Shape", "Shape::Inner", "Shape::Inner::Deep"}) {
        EXPECT_NE(byTitle.at("List Of Classes")->text.find(cls), std::string::npos) << cls << " is not listed";
        EXPECT_EQ(byTitle.count(cls), 1u) << "no page of " << cls;
    }
    ASSERT_EQ(byTitle.count("Shape"), 1u);
    for (const char* member : {"Area", "count", "price"})
        EXPECT_NE(byTitle.at("Shape")->text.find(member), std::string::npos) << member << " missing from Shape's page";
}
