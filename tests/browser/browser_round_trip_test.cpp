// Every element of the rich object base of the generator tests, applied in
// the browser with its own generated text unchanged, leaves the model as it
// was: the same generated texts everywhere, the same classes and slots, and
// slots defined in place keep their objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <set>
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
#include "objectbase/object_base_file.h"
#include "services/message_box.h"
#include "tests/codegen/rich_model.h"
#include "tests/objectbase/object_base_test_support.h"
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

// The first method of a declared class named after a framework macro.
Slot* MacroMethodOf(ModuleElement* element) {
    if (element->GetKind() != ElementClassDeclaration) return nullptr;
    ModelClass* cls = static_cast<ClassDeclarationElement*>(element)->GetClass();
    for (Slot* slot : cls->GetSlotList().Items<Slot>())
        if (slot->GetKind() == SlotMethod && CppScanner::FindMacro(String(slot->GetName().GetStr()))) return slot;
    return nullptr;
}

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
            // A method named after a framework macro goes (the macro call
            // comes back as a member of its own): the apply asks first.
            const bool macroMethod = MacroMethodOf(element) != nullptr;
            if (macroMethod) ScriptedResponder::PushButton(MessageResultYes);
            EXPECT_TRUE(node->ApplyEditText(text));
            EXPECT_EQ(ScriptedResponder::Pending(), 0u);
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

// The object base as a save writes it and a reading gives it back.
// When an element was changed last is no part of what it holds: an apply
// touches what it reads again.
std::string Saved(ObjectBase& base) {
    std::unique_ptr<ObjectBase> copy = CopyObjectBase(base);
    EXPECT_NE(copy, nullptr);
    if (!copy) return std::string();
    std::string text = testob::Describe(*copy);
    text = std::regex_replace(text, std::regex("(stamp=[^ ]*/[^ ]*@)[0-9]+"), "$1-");
    return std::regex_replace(text, std::regex("classtime=[0-9]+"), "classtime=-");
}

// The lines of the one description the other lacks, each side.
std::string LineDifferences(const std::string& wanted, const std::string& got) {
    auto lines = [](const std::string& text) {
        std::multiset<std::string> set;
        size_t from = 0;
        for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
            set.insert(text.substr(from, at - from));
        return set;
    };
    const std::multiset<std::string> a = lines(wanted), b = lines(got);
    std::string out;
    for (const std::string& line : a)
        if (!b.count(line)) out += "- " + line + "\n";
    for (const std::string& line : b)
        if (!a.count(line)) out += "+ " + line + "\n";
    return out;
}

std::string WithReplaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " not in\n" << text;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

Slot* SlotNamed(ModelClass* cls, const char* name) {
    for (Slot* slot : cls->GetSlotList().Items<Slot>())
        if (std::string(slot->GetName().GetStr()) == name) return slot;
    return nullptr;
}

TEST_F(BrowserRoundTripTest, AnApplySavesTheModelWithItsIntendedChangeAlone) {
    BuildRichModel(testcodegen::Framework::Mfc);
    base.SetReplaceCommentVariables(false);
    // The abstract flags as the model's rule gives them (a parse sets them so).
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) cls->UpdateAbstractFlag();
    struct Row {
        const char* name;
        std::function<std::string(const std::string&)> edit;   // of the class text of Shape
        std::vector<int> answers;                                // of the message boxes asked
        bool applied;
        std::function<void(ModelClass* shape)> intended;         // the same change made directly
    } rows[] = {
        {"renamed", [](const std::string& t) { return WithReplaced(t, "class Shape", "class Figure"); }, {}, true,
         [](ModelClass* shape) {
             // As the class editor renames it (leaving the other texts).
             shape->SetName("Figure");
             shape->GetObjectBase()->TouchClasses();
             shape->Changed(true);
         }},
        {"the name of another class", [](const std::string& t) { return WithReplaced(t, "class Shape", "class Circle"); },
         {MessageResultOk}, false, nullptr},
        {"no class", [](const std::string&) { return std::string("Shape s;\r\n"); }, {MessageResultOk}, false, nullptr},
        {"a member taken out, kept", [](const std::string& t) { return WithReplaced(t, "Point* origin;", ""); },
         {MessageResultNo}, false, nullptr},
        {"a member taken out, deleted", [](const std::string& t) { return WithReplaced(t, "Point* origin;", ""); },
         {MessageResultYes}, true, [](ModelClass* shape) { shape->DeleteSlot(SlotNamed(shape, "origin")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ObjectBase> copy = CopyObjectBase(base), reference = CopyObjectBase(base);
        ASSERT_TRUE(copy && reference);
        ObjectBase& work = *copy;
        ObjectBase& expected = *reference;
        if (row.intended) row.intended(expected.FindClass("Shape"));

        browser = new BrowseWin(frame.get(), &work);
        ModelClass* shape = work.FindClass("Shape");
        ASSERT_NE(shape, nullptr);
        auto node = std::make_unique<BrowserClassNode>(browser, shape);
        ASSERT_TRUE(node->IsEditable());
        for (int answer : row.answers) ScriptedResponder::PushButton(answer);
        EXPECT_EQ(node->ApplyEditText(String(row.edit(node->GetEditText().Std()))), row.applied);
        node.reset();
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        if (row.intended && std::string(row.name) == "renamed") {
            EXPECT_EQ(work.FindClass("Figure"), shape);
        }
        const std::string saved = Saved(work), wanted = Saved(expected);
        EXPECT_TRUE(saved == wanted) << LineDifferences(wanted, saved);
        delete browser;
        browser = nullptr;
        Pump();
    }
}

}  // namespace
}  // namespace browsertest
