// Find and replace over the comments of 10,000 classes (every class's comment
// holds the word once; each run replaces it in all of them without asking),
// beside generating the same classes' code. Offscreen; not run by CTest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "bench/bench_main.h"
#include "bench/generated_object_base.h"
#include "bench/gui/gui_scope.h"
#include "classwin/find_replace.h"
#include "codegen/code_generation.h"
#include "gui/gui_services.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/tools/scripted_responder.h"
#include "services/zub_app_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Times a replace command driven through its dialog by a scripted answer, then code generation
// over the same cached object base. Main hands these two pointers to RunBenchmarks, and the
// benchmarks depend on both being set before they run.
ZubAppServices* app = nullptr;
benchsupport::WorkDir* work = nullptr;

// Builds a base on the first request for a count and returns the same one afterwards, so changes
// made by one benchmark are seen by the next.
ObjectBase* CommentedBase(int count) {
    static std::map<int, ObjectBase*> bases;
    auto it = bases.find(count);
    if (it != bases.end()) return it->second;
    auto* base = new ObjectBase();
    app->AppendObjectBase(base);
    benchsupport::BuildClasses(base, count);
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        cls->SetComment("A class of the model, made for measuring.");
    base->SetWarningsEnabled(false);
    return bases.emplace(count, base).first->second;
}

// One whole run through the command, the request answered by Start.
uint32_t ReplaceAll(ObjectBase& base, const char* find, const char* replace) {
    // The answer has to be queued before FindAndReplace, because the modal dialog opens and is
    // answered inside that call.
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    answer.action = [find, replace](void* dialog) {
        FindReplaceOptions options;
        options.queryReplace = false;
        options.wholeWord = true;
        options.scopeClasses = true;
        // The void pointer goes back to ModalDialog first and only then down to the derived class;
        // a direct cast would skip any pointer adjustment between the two.
        static_cast<FindReplaceDialog*>(static_cast<ModalDialog*>(dialog))->Start(String(find), String(replace), options);
    };
    ScriptedResponder::Push(answer);
    FindAndReplace(base, nullptr);
    // Takes the count from the leading number of the status text; atol gives 0 if there is none,
    // which then fails the caller's check.
    return uint32_t(std::atol(GetLastStatusText().GetStr()));
}

void BM_FindReplace(benchmark::State& state) {
    ObjectBase* base = CommentedBase(static_cast<int>(state.range(0)));
    // Each call starts with model to graph, so the comments must hold "model" on entry. The
    // direction alternates to give every run something to replace.
    bool forth = true;
    uint32_t replaced = 0;
    for (auto _ : state) {
        replaced = forth ? ReplaceAll(*base, "model", "graph") : ReplaceAll(*base, "graph", "model");
        forth = !forth;
    }
    if (replaced != uint32_t(state.range(0))) state.SkipWithError("not every class was changed");
    state.counters["replaced"] = replaced;
}

void BM_GenerateSameClasses(benchmark::State& state) {
    ObjectBase* base = CommentedBase(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh folder for each pass, so no files of an earlier pass are found. Creating and
        // removing it falls inside the timed loop.
        benchsupport::WorkDir folder(work->Path(), "gen-");
        base->SetDirectory(folder.Str().c_str());
        GenerateAllCommand(*base, nullptr);
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    // The count of 4 is even, so the replacements end back at "model" for a later call.
    b->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
}

BENCHMARK(BM_FindReplace)->Apply(Sizes);
BENCHMARK(BM_GenerateSameClasses)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Runs after the platform variable is set, since GuiScope starts the toolkit in its
    // constructor.
    return benchsupport::RunBenchmarks<benchsupport::GuiScope>(argc, argv, work, app);
}
