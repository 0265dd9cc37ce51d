// Every element of the rich object base of the generator tests, applied in
// the browser with its own generated text unchanged, leaves the model as it
// was: the same generated texts everywhere, the same classes and slots, and
// slots defined in place keep their objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/browse_win.h"
#include "browser/browser_install.h"
#include "browser/browser_node.h"
#include "codegen/element_generation.h"
#include "cpptext/cpp_scanner.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "platform/tools/scripted_responder.h"
#include "tests/codegen/rich_model.h"
#include "tests/gui/gui_test_app.h"

namespace browsertest {
namespace {

class BrowserRoundTripTest : public testcodegen::RichModelTest {
protected:
    BrowserRoundTripTest() {
        App();
        app.SetDefaultUser(true);
        ScriptedResponder::Install();
        ScriptedResponder::SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        CppScanner::InitTables();
        CppScanner::DeleteMacros();
        CppScanner::ReadMacros(app.GetSystemSettings());
        InitParserTexts();
        InstallSourceImport();
        frame = std::make_unique<WorkWindow>(nullptr);
        frame->SetSizePixel(Size(900, 600));
    }
    ~BrowserRoundTripTest() override {
        delete browser;
        frame.reset();
        Pump();
        ScriptedResponder::SetFailureHandler(nullptr);
        ScriptedResponder::Uninstall();
        CppScanner::DeleteMacros();
    }

    // What the model holds, as text: every module's elements with their
    // generated texts, and every class with its slots.
    std::string Snapshot() {
        std::string out;
        for (Module* module : base.GetModuleList().Items<Module>()) {
            out += "module " + std::string(module->GetName().GetStr()) + "\n";
            for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
                out += "  [" + std::to_string(element->GetKind()) + "] " + GetGeneratedText(*element) + "\n";
        }
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
            out += "class " + std::string(cls->GetQualifiedNameText()) + "\n";
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) {
                // Markers, comments, preprocessor lines, includes and user
                // entries have names that no text holds (a parse names them).
                // A method named after a framework macro reads back as the raw
                // member the macro call is (as in the import of whole files).
                const bool macro = slot->GetKind() == SlotMethod &&
                                   CppScanner::FindMacro(String(slot->GetName().GetStr())) != nullptr;
                const uint32_t kind = macro ? uint32_t(SlotUserEntry) : slot->GetKind();
                const bool named = kind < SlotAfxMsgBegin || kind > SlotUserEntry;
                out += "  " + std::to_string(kind) + " " + (named ? slot->GetName().GetStr() : "") +
                       " {" + slot->GetBody().GetStr() + "} " + slot->GetImplementationComment().GetStr() + "\n";
            }
        }
        return out;
    }

    std::unique_ptr<Window> frame;
    BrowseWin* browser = nullptr;
};

std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at > 120 ? at - 120 : 0;
    return "--- before:\n" + a.substr(from, 240) + "\n--- after:\n" + b.substr(from, 240);
}

TEST_F(BrowserRoundTripTest, EveryElementAppliedUnchangedLeavesTheModelEqual) {
    BuildRichModel(testcodegen::Framework::Mfc);
    // Comment variables stay as written, so that the texts hold what the model holds.
    base.SetReplaceCommentVariables(false);
    browser = new BrowseWin(frame.get(), &base);
    const std::string before = Snapshot();
    std::vector<int> kindsApplied(10, 0);
    int withoutText = 0;
    std::vector<Module*> modules;
    for (Module* module : base.GetModuleList().Items<Module>())
        if (!module->IsLibrary()) modules.push_back(module);
    for (Module* module : modules) {
        for (int32_t place = 1; place <= module->GetElements().Count(); ++place) {
            auto* element = static_cast<ModuleElement*>(module->GetElements().GetObject(place));
            SCOPED_TRACE(std::string(module->GetName().GetStr()) + " #" + std::to_string(place) + " kind " +
                         std::to_string(element->GetKind()));
            const int kind = element->GetKind();
            Slot* slot = element->GetKind() == ElementSlotDefinition
                             ? static_cast<SlotDefinitionElement*>(element)->GetSlot()
                             : nullptr;
            std::unique_ptr<BrowserNode> node(new BrowserElementNode(browser, element));
            ASSERT_TRUE(node->IsEditable());
            const String text = node->GetEditText();
            if (text.IsEmpty()) {
                ++withoutText;   // nothing to apply (a friend declared only in its class)
                continue;
            }
            EXPECT_TRUE(node->ApplyEditText(text));
            const std::string after = Snapshot();
            ASSERT_TRUE(after == before) << FirstDifference(before, after);
            if (slot) {
                // The slot was changed in place: the same object holds the definition.
                auto* now = static_cast<ModuleElement*>(module->GetElements().GetObject(place));
                ASSERT_EQ(now->GetKind(), ElementSlotDefinition);
                EXPECT_EQ(static_cast<SlotDefinitionElement*>(now)->GetSlot(), slot);
            }
            ++kindsApplied[kind < 10 ? kind : 0];   // the element itself may have been replaced
        }
    }
    EXPECT_EQ(base.FindModule("InternalParserModule"), nullptr);
    EXPECT_LE(withoutText, 1);
    for (int kind : {ElementUserEntry, ElementComment, ElementClassDeclaration, ElementSlotDefinition,
                     ElementInstanceDeclaration, ElementInstanceDefinition, ElementMetaCommand, ElementPreprocessor,
                     ElementIncludeModule, ElementDatatype})
        EXPECT_GT(kindsApplied[kind], 0) << "no element of kind " << kind;
}

}  // namespace
}  // namespace browsertest
