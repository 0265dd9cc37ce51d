// HTML documentation of an object base of 1,000 classes (the build of the
// help document and the pages written into a fresh folder) beside "Generate
// all" of the same classes into a fresh folder.
//
// Counters: best_ms (best run), pages (files written).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "bench/bench_main.h"
#include "bench/generated_object_base.h"
#include "codegen/code_generation.h"
#include "hyperdoc/hypertext_builder.h"
#include "model/object_base.h"
#include "services/zub_app_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using benchsupport::WorkDir;

WorkDir* hyperdocWork = nullptr;
ZubAppServices* hyperdocApp = nullptr;

class AllClassesJob : public HypertextJob {
public:
    bool IsClassIncluded(const ModelClass&) override { return true; }
    Window* GetMessageParent() override { return nullptr; }
};

ObjectBase* ThousandClasses() {
    static ObjectBase* base = nullptr;
    if (base) return base;
    base = new ObjectBase();
    hyperdocApp->AppendObjectBase(base);
    benchsupport::BuildClasses(base, 1000);
    base->SetWarningsEnabled(false);
    return base;
}

void Report(benchmark::State& state, double best, size_t files) {
    state.counters["best_ms"] = best * 1e3;
    state.counters["files"] = static_cast<double>(files);
}

void BM_HtmlDocumentation(benchmark::State& state) {
    ObjectBase* base = ThousandClasses();
    AllClassesJob job;
    double best = 1e9;
    size_t files = 0;
    for (auto _ : state) {
        WorkDir folder(hyperdocWork->Path(), "html-");
        const auto start = Clock::now();
        std::unique_ptr<HypertextBuilder> builder = BuildHelpDocument(*base, job);
        const char* error = builder->SaveHtml(String(folder / "index0.htm"), true);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        if (error) state.SkipWithError(error);
        files = static_cast<size_t>(std::distance(fs::directory_iterator(folder.Path()), {}));
    }
    Report(state, best, files);
}

void BM_GenerateAllSameClasses(benchmark::State& state) {
    ObjectBase* base = ThousandClasses();
    double best = 1e9;
    size_t files = 0;
    for (auto _ : state) {
        WorkDir folder(hyperdocWork->Path(), "gen-");
        base->SetDirectory(folder.Str().c_str());
        const auto start = Clock::now();
        GenerateAllCommand(*base, nullptr);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        files = static_cast<size_t>(std::distance(fs::directory_iterator(folder.Path()), {}));
    }
    Report(state, best, files);
}

BENCHMARK(BM_HtmlDocumentation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GenerateAllSameClasses)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks(argc, argv, hyperdocWork, hyperdocApp); }
