// An object base for the hypertext documentation tests, a documentation job
// whose class choice the test sets, and a readable dump of built topics.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hyperdoc/help_document.h"
#include "hyperdoc/hypertext_builder.h"
#include "platform/tools/scripted_responder.h"
#include "tests/codegen/codegen_fixture.h"

namespace hypertexttest {

class TestJob : public HypertextJob {
public:
    bool IsClassIncluded(const ModelClass& cls) override { return !excluded.count(&cls); }
    Window* GetMessageParent() override { return nullptr; }
    std::set<const ModelClass*> excluded;
};

// A topic as text: one line per paragraph; runs of text items joined, links
// as [text>target] with a letter for the kind (L jump, P popup, H HTML only,
// W WinHelp only), <Style> for a style change, <br> and <tab>; a comma-separated
// paragraph starts with "(,)".
inline std::string DumpParagraph(const HelpParagraph& p) {
    std::string line = p.IsCommaSeparated() ? "(,)" : "";
    for (size_t i = 0; i < p.GetItemCount(); ++i) {
        const HelpItem& item = p.GetItem(i);
        if (auto* link = dynamic_cast<const HelpItemLinkBase*>(&item)) {
            const char* letter = dynamic_cast<const HelpItemHtmlLink*>(&item)      ? "H"
                                 : dynamic_cast<const HelpItemWinHelpLink*>(&item) ? "W"
                                 : link->IsJump()                                   ? "L"
                                                                                    : "P";
            line += std::string(letter) + "[" + link->GetText().Std() + ">" + link->GetTarget().Std() + "]";
        } else if (item.GetKind() == HelpKindStyleChange) {
            line += "<" + item.GetText().Std() + ">";
        } else if (item.GetKind() == HelpKindLineBreak) {
            line += "<br>";
        } else if (item.GetKind() == HelpKindTab) {
            line += "<tab>";
        } else {
            line += item.GetText().Std();
        }
    }
    return line;
}

inline std::string DumpTopic(const HelpTopic& topic) {
    std::string out;
    for (size_t i = 0; i < topic.GetParagraphCount(); ++i) out += DumpParagraph(topic.GetParagraph(i)) + "\n";
    return out;
}

class HypertextTest : public testcodegen::CodegenTest {
protected:
    HypertextTest() {
        ScriptedResponder::Install();
        SetTemplateVariables(&variables);
        base.SetName("Demo");
    }
    ~HypertextTest() override {
        SetTemplateVariables(nullptr);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        ScriptedResponder::Uninstall();
    }

    // The whole document as the documentation job builds it.
    HelpDocument& Build() {
        builder = BuildHelpDocument(base, job);
        return builder->GetDocument();
    }
    // The topic of the context id of the text (it must exist).
    const HelpTopic& Topic(const std::string& name) {
        const HelpTopic* topic = builder->GetDocument().FindTopic(ContextIdOf(name));
        if (!topic) ADD_FAILURE() << "no topic " << name;
        static HelpTopic none;
        return topic ? *topic : none;
    }
    bool HasTopic(const std::string& name) { return builder->GetDocument().FindTopic(ContextIdOf(name)) != nullptr; }

    TemplateVariables variables;
    TestJob job;
    std::unique_ptr<HypertextBuilder> builder;
};

}  // namespace hypertexttest
