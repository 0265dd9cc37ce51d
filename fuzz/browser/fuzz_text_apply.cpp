// Applies an edited element text in the browser, as its Apply button does, to
// an element of a small model that the input chooses, with the node kind the
// input chooses, the element's text edited by the input (replaced whole or in
// a range) and the Yes/No answers of the questions taken from the input. Then:
// - a refused apply leaves the model's file byte for byte as it was;
// - no slot of the model goes unless the question about deleted slots was
//   answered Yes, and then exactly as many as it named;
// - an applied model saves, reads back and saves again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "browser/browse_win.h"
#include "browser/browser_node.h"
#include "cpptext/cpp_scanner.h"
#include "foundation/file_primitives.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/object_base_bytes.h"
#include "gui/gui_services.h"
#include "gui/modeless_dialog.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "objectbase/object_base_file.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "platform/gui/application.h"
#include "platform/gui/window.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextSlotsDeleted = 11032;

// The model: a header and a source module as the parser reads them.
constexpr const char* HeaderText =
    "// Shapes of the drawing.\n"
    "#define LIMIT 10\n"
    "typedef unsigned int Count;\n"
    "enum Color { red, green, blue };\n"
    "class Point\n{\npublic:\n\tint x;\n\tint y;\n\tvoid Move (int dx, int dy);\n\tint Size () const;\n"
    "\tclass Part\n\t{\n\t\tint p;\n\t};\n};\n"
    "class Circle : public Point\n{\n\tdouble radius;\n\tvoid Draw (int d);\n\tvirtual ~Circle ();\n};\n"
    "class Square : public Point\n{\n\tint side;\n\tPoint* corner;\n};\n"
    "extern Point origin;\n";
constexpr const char* SourceText =
    "#include \"shapes.h\"\n"
    "/* The moves. */\n"
    "void Point::Move (int dx, int dy)\n{\n\tx += dx;\n\ty += dy;\n}\n"
    "int Point::Size () const\n{\n\treturn x * y;\n}\n"
    "void Circle::Draw (int d)\n{\n\tradius = d;\n}\n"
    "Circle::~Circle ()\n{\n}\n"
    "Point origin;\n";

class FuzzApp : public MDIApplication {
public:
    void UserEvent(uint32_t event, void* data) override {
        if (event == UserEventDeferredDelete) HandleDeferredDelete(data);
    }
};

std::unique_ptr<ObjectBase> Read(const std::string& bytes) {
    auto base = std::make_unique<ObjectBase>();
    base->SetWarningsEnabled(false);
    base->SetDirectory("/nonexistent/fuzz");
    base->SetFileName("shapes.zub");
    ObjectBaseInput input(bytes);
    Check(input.GetStream() != nullptr);
    Check(ReadObjectBaseFile(*base, input.GetStream(), nullptr) == FileReadResult::Ok);
    return base;
}

struct World {
    FuzzApp app;
    std::unique_ptr<ZubAppServices> services;
    std::string model;
};

World& Setup() {
    static World* world = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* made = new World;
        Application::InitToolkit();
        InstallGuiServices();
        const String dir = MakeTempName("fuzzapply");
        std::remove(dir.GetStr());
        made->services = std::make_unique<ZubAppServices>(dir + ".zub.ini", dir + ".zubsys.ini", dir + ".users.zub");
        made->services->OpenTextLibraries();
        made->services->SetDefaultUser(true);
        CppScanner::InitTables();
        CppScanner::DeleteMacros();
        CppScanner::ReadMacros(made->services->GetSystemSettings());
        InitParserTexts();
        InstallSourceImport();
        ScriptedResponder::Install();
        // A box with no answer left gets the cancel answer.
        ScriptedResponder::SetFailureHandler([](const std::string&) {});

        SetClockSource([] { return static_cast<time_t>(1000000000); });
        ObjectBase base;
        base.SetWarningsEnabled(false);
        auto* header = new Module(*base.GetDefaultModule(), StringI("shapes"));
        header->SetFileName("shapes.h");
        header->SetHeader(true);
        auto* source = new Module(*base.GetDefaultModule(), StringI("shapes_impl"));
        source->SetFileName("shapes.cpp");
        ParseText(base, header, HeaderText);
        ParseText(base, source, SourceText);
        base.currentModule = nullptr;
        made->model = Write(base);
        return made;
    }();
    return *world;
}

// The slots of the object base when it was made that are deleted afterwards,
// one by one or with their class.
class SlotWatch : public ObjectBaseWindow {
public:
    explicit SlotWatch(ObjectBase& base) : base_(base) {
        for (ModelClass* cls : base.GetClassList().Items<ModelClass>()) {
            classes_.insert(cls);
            for (Slot* slot : cls->GetSlotList().Items<Slot>()) slots_.insert(slot);
        }
        base.AddBrowser(this);
    }
    ~SlotWatch() override { base_.RemoveBrowser(this); }
    int GetWindowType() const override { return WindowBrowser; }
    void UpdateSlot(ModelClass*, Slot* slot, bool removed) override {
        if (removed) Forget(slot);
    }
    void UpdateClass(ModelClass* cls, bool removed) override {
        if (!removed || !classes_.erase(cls)) return;
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) Forget(slot);
    }
    int32_t GetDeleted() const { return deleted_; }

private:
    void Forget(const Slot* slot) {
        if (slots_.erase(slot)) ++deleted_;
    }
    ObjectBase& base_;
    std::unordered_set<const ModelClass*> classes_;
    std::unordered_set<const Slot*> slots_;
    int32_t deleted_ = 0;
};

// The node the browser shows for the element, or the plain element node.
std::unique_ptr<BrowserNode> NodeFor(BrowseWin* browser, ModuleElement* element, bool asElement) {
    if (!asElement) {
        switch (element->GetKind()) {
        case ElementClassDeclaration:
            return std::make_unique<BrowserClassNode>(browser,
                                                      static_cast<ClassDeclarationElement*>(element)->GetClass());
        case ElementSlotDefinition:
            return std::make_unique<BrowserSlotNode>(browser, static_cast<SlotDefinitionElement*>(element)->GetSlot());
        case ElementDatatype:
            return std::make_unique<BrowserDatatypeNode>(browser,
                                                         static_cast<DatatypeElement*>(element)->GetDatatype());
        default: break;
        }
    }
    return std::make_unique<BrowserElementNode>(browser, element);
}

void Pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Setup().app.Reschedule();
    }
}

}  // namespace

// The font library keeps what it loads for the whole run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Every run covers much of the program: weighing each input's features
    // (the entropic schedule) would take most of the time. Given after the
    // caller's flags, unless the caller chose.
    static std::vector<char*> args(*argv, *argv + *argc);
    static char plain[] = "-entropic=0";
    bool chosen = false;
    for (int i = 1; i < *argc; ++i) chosen = chosen || std::strncmp((*argv)[i], "-entropic=", 10) == 0;
    if (!chosen) {
        args.insert(args.begin() + 1, plain);
        args.push_back(nullptr);
        *argc = static_cast<int>(args.size()) - 1;
        *argv = args.data();
    }
    Setup();
    // What the toolkit makes on first use (fonts, styles) is made before the
    // first input, so that it counts as no input's leak.
    const uint8_t warmUp[] = {3, 2, 0xFF, 0, 0, 'i', 'n', 't', ' ', 'z', ';'};
    for (uint8_t element = 0; element < 8; ++element) {
        uint8_t input[sizeof warmUp];
        std::memcpy(input, warmUp, sizeof warmUp);
        input[0] = element;
        LLVMFuzzerTestOneInput(input, sizeof input);
    }
    return 0;
}

// Input: the element (byte 0), the node kind and the edit (byte 1: bit 0 the
// plain element node, bit 1 a range replaced instead of the whole text), the
// answers (byte 2, one bit each: Yes or No), the range's start and length
// (bytes 3 and 4), and the text written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5 || size > 4000) return 0;
    World& world = Setup();
    SetClockSource([] { return static_cast<time_t>(1000000000); });
    const int32_t macros = CppScanner::GetMacroList().Count();
    std::unique_ptr<ObjectBase> base = Read(world.model);

    std::vector<ModuleElement*> elements;
    for (Module* module : base->GetModuleList().Items<Module>())
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) elements.push_back(element);
    Check(!elements.empty());
    ModuleElement* element = elements[data[0] % elements.size()];
    // A frame of its own: the toolkit keeps a little of every child window
    // until its frame goes.
    auto frame = std::make_unique<WorkWindow>(nullptr);
    frame->SetSizePixel(Size(900, 600));
    auto* browser = new BrowseWin(frame.get(), base.get());
    std::unique_ptr<BrowserNode> node = NodeFor(browser, element, data[1] & 1);
    if (!node->IsEditable()) {
        node.reset();
        delete browser;
        frame.reset();
        base.reset();
        Pump();
        return 0;
    }

    const std::string written(reinterpret_cast<const char*>(data + 5), size - 5);
    std::string text = node->GetEditText().Std();
    if (data[1] & 2) {
        const size_t at = data[3] % (text.size() + 1);
        const size_t length = data[4] % (text.size() - at + 1);
        text.replace(at, length, written);
    } else {
        text = written;
    }

    ScriptedResponder::Install();
    ScriptedResponder::SetFailureHandler([](const std::string&) {});
    for (int bit = 0; bit < 8; ++bit)
        ScriptedResponder::PushButton(data[2] & (1 << bit) ? MessageResultYes : MessageResultNo);
    const std::string before = Write(*base);
    bool applied = false;
    int32_t deleted = 0;
    {
        SlotWatch watch(*base);
        applied = node->ApplyEditText(String(text));
        deleted = watch.GetDeleted();
    }
    node.reset();

    // The slots that went were named by a question answered Yes.
    std::string question = LoadResText(TextSlotsDeleted).GetStr();
    question = question.substr(0, question.find('%'));
    int32_t named = 0;
    bool agreed = false;
    for (const AskedDialog& asked : ScriptedResponder::Log()) {
        const std::string words = asked.text.Std();
        if (words.compare(0, question.size(), question) != 0) continue;
        named = std::atoi(words.c_str() + question.size());
        agreed = asked.answer == MessageResultYes;
    }
    Check(deleted == 0 || (agreed && applied));
    if (agreed && applied) Check(deleted == named);

    if (!applied) {
        Check(Write(*base) == before);
    } else if (CountsFitFile(*base)) {
        const std::string after = Write(*base);
        std::unique_ptr<ObjectBase> again = Read(after);
        Check(Write(*again) == after);
    }
    Check(base->FindModule("InternalParserModule") == nullptr);

    delete browser;
    frame.reset();
    base.reset();
    Pump();
    // Answers left over go; macros the text made do not reach the next input.
    ScriptedResponder::Install();
    if (CppScanner::GetMacroList().Count() != macros) {
        CppScanner::DeleteMacros();
        CppScanner::ReadMacros(world.services->GetSystemSettings());
    }
    return 0;
}
