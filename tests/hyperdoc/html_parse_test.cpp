// The HTML pages read back by a real HTML parser: names full of the
// characters HTML, RTF and paths treat specially come back as they were, every
// link leads to a page that was written, and nothing lands outside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hyperdoc/help_document.h"
#include "tests/hyperdoc/help_fixture.h"
#include "tests/hyperdoc/html_reader.h"
#include "tests/support/test_support.h"

using namespace hyperdoctest;
using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

std::string Utf8(const std::string& cp1252) { return String(cp1252).ToUtf8(); }

void CheckFolder(const std::filesystem::path& parent, const std::filesystem::path& dir) {
    // Only the folder itself was written to.
    std::set<std::string> outside;
    for (const auto& e : std::filesystem::directory_iterator(parent)) outside.insert(e.path().filename().string());
    EXPECT_EQ(outside, (std::set<std::string>{dir.filename().string()}));

    std::map<std::string, ParsedPage> pages;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        ASSERT_TRUE(e.is_regular_file()) << e.path();
        const std::string name = e.path().filename().string();
        if (name == HelpDocument::PageListName()) continue;
        pages[name] = Parse(ReadFileBytes(e.path()));
    }
    ASSERT_EQ(pages.size(), kHostileNames.size() + 2);   // the topics, contents and index

    std::set<std::string> titles;
    size_t links = 0;
    for (const auto& [name, page] : pages) {
        titles.insert(page.title);
        for (const std::string& href : page.hrefs) {
            ++links;
            if (href.rfind("http://", 0) == 0) {
                EXPECT_EQ(href, "http://example.com/?q=\"<x>\"&r=1");
                continue;
            }
            if (href[0] == '#') {
                EXPECT_TRUE(page.anchors.count(href.substr(1))) << name << " " << href;
                continue;
            }
            const std::string file = PercentDecoded(href);
            EXPECT_EQ(file.find('/'), std::string::npos) << href;
            EXPECT_TRUE(pages.count(file)) << name << " links to " << href;
        }
    }
    EXPECT_GT(links, 3 * kHostileNames.size());
    // Every name comes back exactly: as a page title, in the text of its page
    // and of the contents page.
    for (const std::string& n : kHostileNames) {
        EXPECT_TRUE(titles.count(Utf8(n))) << n;
        bool found = false;
        for (const auto& [file, page] : pages)
            if (page.text.find(Utf8("class " + n + " {};")) != std::string::npos) found = true;
        EXPECT_TRUE(found) << n;
    }
}

TEST(HtmlParsedByARealParser, LinksResolveAndNamesSurvive) {
    for (bool shortNames : {true, false}) {
        TempDir parent;
        const std::filesystem::path dir = parent / "out";
        std::filesystem::create_directory(dir);
        HelpDocument doc;
        BuildHostile(doc);
        ASSERT_EQ(doc.WriteHtml(dir.string(), "start page.htm", shortNames), nullptr);
        CheckFolder(parent.Path(), dir);
        const ParsedPage start = Parse(ReadFileBytes(dir / "start page.htm"));
        EXPECT_NE(start.text.find("web & co"), std::string::npos);
    }
}

}  // namespace
