// The browser over an object base of 10,000 classes, beside opening that
// object base from its file: a new browser with every class opened in its
// context, a query through the generated texts of all classes, and a class's
// text applied (tried on a copy of the object base first, beside that copy).
// Offscreen; not run by CTest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_main.h"
#include "bench/generated_object_base.h"
#include "bench/gui/gui_scope.h"
#include "browser/browse_win.h"
#include "browser/browser_node.h"
#include "browser/browser_query.h"
#include "cpptext/cpp_scanner.h"
#include "gui/gui_services.h"
#include "gui/tree_list.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "platform/gui/application.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

namespace fs = std::filesystem;

ZubAppServices* app = nullptr;
benchsupport::WorkDir* work = nullptr;

ObjectBase* NewObjectBase() {
    auto* base = new ObjectBase();
    app->AppendObjectBase(base);
    return base;
}

// The saved object base of the size, made on first use.
const std::string& FileOf(int count) {
    static std::map<int, std::string> files;
    auto it = files.find(count);
    if (it != files.end()) return it->second;
    const std::string path = *work / ("browsed-" + std::to_string(count) + ".zub");
    ObjectBase* base = NewObjectBase();
    benchsupport::BuildClasses(base, count);
    if (!ObjectBaseDocument::Save(*base, nullptr, String(path.c_str()))) std::exit(1);
    base->SetModified(false);
    ObjectBaseDocument::Close(*base, false);
    return files.emplace(count, path).first->second;
}

ObjectBase* OpenedBase(int count) {
    static std::map<int, ObjectBase*> bases;
    auto it = bases.find(count);
    if (it != bases.end()) return it->second;
    ObjectBase* base = NewObjectBase();
    if (!ObjectBaseDocument::Open(*base, String(FileOf(count).c_str()), nullptr)) std::exit(1);
    return bases.emplace(count, base).first->second;
}

void BM_OpenObjectBase(benchmark::State& state) {
    const std::string& path = FileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ObjectBase* base = NewObjectBase();
        if (!ObjectBaseDocument::Open(*base, String(path.c_str()), nullptr)) state.SkipWithError("open failed");
        state.PauseTiming();
        base->SetModified(false);
        ObjectBaseDocument::Close(*base, false);
        state.ResumeTiming();
    }
}

// A new browser, the classes folder opened, then every class opened.
void BM_BrowserOpenAllClasses(benchmark::State& state) {
    ObjectBase* base = OpenedBase(static_cast<int>(state.range(0)));
    uint32_t entries = 0;
    for (auto _ : state) {
        auto* browser = new BrowseWin(nullptr, base);
        BrowserPane& pane = *browser->GetCurrentPane();
        TreeListControl& tree = pane.GetTree();
        TreeListEntry* classes = nullptr;
        for (uint32_t i = 0; i < tree.GetEntryCount() && !classes; ++i)
            if (BrowserPane::NodeOf(tree.GetEntry(i))->GetKind() == NodeClasses) classes = tree.GetEntry(i);
        browser->RunNodeCommand(pane, BrowserPane::NodeOf(classes), CmdBrowserExpand);
        // From the last class up, so that each one's slots do not move the rest.
        for (uint32_t pos = tree.GetEntryCount(); pos-- > 0;) {
            TreeListEntry* entry = tree.GetEntry(pos);
            if (BrowserPane::NodeOf(entry)->GetKind() == NodeClass)
                browser->RunNodeCommand(pane, BrowserPane::NodeOf(entry), CmdBrowserExpand);
        }
        entries = tree.GetEntryCount();
        state.PauseTiming();
        delete browser;
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}

// A query through the generated texts of every class, slot, datatype and module.
void BM_BrowserTextQuery(benchmark::State& state) {
    ObjectBase* base = OpenedBase(static_cast<int>(state.range(0)));
    auto* browser = new BrowseWin(nullptr, base);
    uint32_t entries = 0;
    for (auto _ : state) {
        QueryPane* pane = browser->NewQueryPane();
        pane->RunQuery(String("times"), true, true, false, QueryParameters());
        entries = pane->GetTree().GetEntryCount();
        state.PauseTiming();
        browser->CloseContext(pane);
        state.ResumeTiming();
    }
    delete browser;
    state.counters["entries"] = entries;
}

// The copy of the object base that an apply tries its text on.
void BM_CopyObjectBase(benchmark::State& state) {
    ObjectBase* base = OpenedBase(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<ObjectBase> copy = CopyObjectBase(*base);
        if (!copy) state.SkipWithError("copy failed");
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
}

// A class's own text (with a method) applied unchanged from its node.
void BM_BrowserApplyClassText(benchmark::State& state) {
    static const bool parser = [] {
        CppScanner::InitTables();
        InitParserTexts();
        InstallSourceImport();
        return true;
    }();
    (void)parser;
    ObjectBase* base = OpenedBase(static_cast<int>(state.range(0)));
    auto* browser = new BrowseWin(nullptr, base);
    ModelClass* cls = base->FindClass("Class000020");
    if (!cls) {
        state.SkipWithError("no class");
        delete browser;
        return;
    }
    {
        BrowserClassNode node(browser, cls);
        const String text = node.GetEditText();
        for (auto _ : state)
            if (!node.ApplyEditText(text)) state.SkipWithError("apply failed");
    }
    delete browser;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(BM_OpenObjectBase)->Apply(Sizes);
BENCHMARK(BM_BrowserOpenAllClasses)->Apply(Sizes);
BENCHMARK(BM_BrowserTextQuery)->Apply(Sizes);
BENCHMARK(BM_CopyObjectBase)->Apply(Sizes);
BENCHMARK(BM_BrowserApplyClassText)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return benchsupport::RunBenchmarks<benchsupport::GuiScope>(argc, argv, work, app);
}
