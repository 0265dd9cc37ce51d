// The WinHelp topic file read back by a small RTF reader: groups balance, and
// names full of RTF special characters come back from the footnotes, the text
// and the links exactly as they went in.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hyperdoc/help_document.h"
#include "tests/hyperdoc/help_fixture.h"
#include "tests/support/test_support.h"

using namespace hyperdoctest;

namespace {

// A group: control words, decoded text runs and subgroups in order.
struct RtfNode {
    enum Kind { Word, Text, Group } kind;
    std::string value;                          // the word without '\', or the text
    std::vector<std::unique_ptr<RtfNode>> children;
};

// A recursive descent over the string: Read takes the outer brace, ReadGroup calls itself for each
// inner one, and pos_ is the one cursor shared by all levels. A reader serves a single Read,
// because pos_ is not set back.
class RtfReader {
public:
    explicit RtfReader(const std::string& s) : s_(s) {}

    // The top-level group; null when the text is not one balanced group.
    std::unique_ptr<RtfNode> Read() {
        if (s_.empty() || s_[0] != '{') return nullptr;
        ++pos_;
        auto root = ReadGroup();
        while (pos_ < s_.size() && (s_[pos_] == '\r' || s_[pos_] == '\n')) ++pos_;
        // Line breaks behind the last brace are accepted; anything else there is a second group or
        // stray text and gives null.
        if (!root || pos_ != s_.size()) return nullptr;
        return root;
    }

private:
    // Expects pos_ just behind the opening brace and leaves it just behind the closing one. Null
    // from an inner level is passed up at once, so one bad escape or missing brace rejects the
    // whole text.
    std::unique_ptr<RtfNode> ReadGroup() {
        auto group = std::make_unique<RtfNode>(RtfNode{RtfNode::Group, "", {}});
        std::string text;
        // Pending characters must become a Text node before a word or subgroup is added, or the
        // children would lose their order. An empty run makes no node, which Collect relies on
        // when it counts exactly two children.
        auto flush = [&] {
            if (!text.empty()) group->children.push_back(std::make_unique<RtfNode>(RtfNode{RtfNode::Text, text, {}}));
            text.clear();
        };
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '}') {
                flush();
                return group;
            }
            if (c == '{') {
                flush();
                auto sub = ReadGroup();
                if (!sub) return nullptr;
                group->children.push_back(std::move(sub));
            } else if (c == '\\') {
                if (pos_ >= s_.size()) return nullptr;
                const char d = s_[pos_];
                if (d == '\\' || d == '{' || d == '}') {
                    text += d;
                    ++pos_;
                } else if (d == '\'') {
                    // Both hex digits must be there: \'e4 becomes the single byte 0xE4, and the
                    // cursor moves three places, past the quote and the digits.
                    if (pos_ + 2 >= s_.size()) return nullptr;
                    text += static_cast<char>(std::stoi(s_.substr(pos_ + 1, 2), nullptr, 16));
                    pos_ += 3;
                } else if (std::isalpha(static_cast<unsigned char>(d))) {
                    std::string word;
                    // The number stays part of the word, so \fi-567 is kept as fi-567 and the file
                    // header is matched as rtf1.
                    while (pos_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[pos_])) ||
                                                std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '-'))
                        word += s_[pos_++];
                    // One space ends a control word and is not text; a second one is.
                    if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
                    flush();
                    group->children.push_back(std::make_unique<RtfNode>(RtfNode{RtfNode::Word, word, {}}));
                    // The break goes into the run after the word node, so paragraphs show up as
                    // line breaks in TextOf and bodyText.
                    if (word == "par") text += '\n';
                } else {
                    return nullptr;   // no other control symbols are written
                }
            } else if (c != '\r' && c != '\n') {
                text += c;
            }
        }
        return nullptr;   // unbalanced
    }

    // A reference, not a copy: the string must outlive the reader.
    const std::string& s_;
    size_t pos_ = 0;
};

// Control words are skipped and subgroups joined in place, which gives the decoded text in reading
// order.
std::string TextOf(const RtfNode& node) {
    std::string out;
    for (const auto& child : node.children) {
        if (child->kind == RtfNode::Text) out += child->value;
        if (child->kind == RtfNode::Group) out += TextOf(*child);
    }
    return out;
}

bool StartsWithWord(const RtfNode& group, const char* word) {
    return !group.children.empty() && group.children[0]->kind == RtfNode::Word && group.children[0]->value == word;
}

struct RtfContent {
    std::vector<std::string> ids;        // "#" footnotes
    std::set<std::string> titles;        // "$" footnotes
    std::set<std::string> keywords;      // "K" footnotes, split at ';'
    std::vector<std::string> linkTargets;
    std::string bodyText;
};

// Walks the tree depth first. Link targets and footnotes are taken out before the recursion, so
// their text stays out of bodyText, while the visible text of links and styled groups gets in.
void Collect(const RtfNode& node, RtfContent& content) {
    for (size_t i = 0; i < node.children.size(); ++i) {
        const RtfNode& child = *node.children[i];
        if (child.kind == RtfNode::Text) content.bodyText += child.value;
        if (child.kind != RtfNode::Group) continue;
        if (StartsWithWord(child, "v")) {
            content.linkTargets.push_back(TextOf(child));
            continue;
        }
        // {#{\footnote # id}}, {${\footnote $ title}}, {K{\footnote K a;b}}
        if (child.children.size() == 2 && child.children[0]->kind == RtfNode::Text &&
            child.children[1]->kind == RtfNode::Group && StartsWithWord(*child.children[1], "footnote")) {
            const std::string mark = child.children[0]->value;
            // The footnote text repeats its mark and a space: for {#{\footnote # Foo}} TextOf
            // gives "# Foo", and cutting mark.size() + 1 = 2 characters leaves "Foo".
            const std::string text = TextOf(*child.children[1]).substr(mark.size() + 1);
            if (mark == "#") content.ids.push_back(text);
            if (mark == "$") content.titles.insert(text);
            if (mark == "K") {
                size_t start = 0;
                // For "Classes;Foo" the loop inserts Classes and moves start to 8, and the insert
                // after the loop adds Foo. Without a semicolon the whole text is one keyword.
                for (size_t semi; (semi = text.find(';', start)) != std::string::npos; start = semi + 1)
                    content.keywords.insert(text.substr(start, semi - start));
                content.keywords.insert(text.substr(start));
            }
            continue;
        }
        Collect(child, content);
    }
}

TEST(WinHelpReadBack, HostileNamesComeBackFromEveryPlace) {
    testsupport::TempDir dir;
    HelpDocument doc;
    BuildHostile(doc);
    ASSERT_EQ(doc.WriteWinHelpProject(dir.Str() + "/p"), nullptr);
    const std::string rtf = testsupport::ReadFileBytes(dir / "p.rtf");

    RtfReader reader(rtf);
    const auto root = reader.Read();
    ASSERT_NE(root, nullptr) << "not one balanced RTF group";
    ASSERT_TRUE(StartsWithWord(*root, "rtf1"));
    RtfContent content;
    Collect(*root, content);

    // One id for each hostile name and one for the Contents topic. The vector counts the footnotes
    // written, even if two ids were equal.
    EXPECT_EQ(content.ids.size(), kHostileNames.size() + 1);
    std::set<std::string> expectedTitles(kHostileNames.begin(), kHostileNames.end());
    expectedTitles.insert("Contents");
    EXPECT_EQ(content.titles, expectedTitles);
    std::set<std::string> expectedKeywords(kHostileNames.begin(), kHostileNames.end());
    expectedKeywords.insert("shared");
    EXPECT_EQ(content.keywords, expectedKeywords);
    const std::set<std::string> ids(content.ids.begin(), content.ids.end());
    EXPECT_EQ(content.linkTargets.size(), 2 * kHostileNames.size());
    for (const std::string& target : content.linkTargets) EXPECT_TRUE(ids.count(target)) << target;
    // The braces in the searched text reach bodyText only if the writer escaped them; bare ones
    // would have been read as a group.
    for (const std::string& name : kHostileNames)
        EXPECT_NE(content.bodyText.find("class " + name + " {};"), std::string::npos) << name;
}

}  // namespace
