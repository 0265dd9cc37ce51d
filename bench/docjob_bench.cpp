// The RTF documentation (documentation in tables, every section on, the
// "Implementation" style) of an object base of 1,000 classes, beside "Generate
// all" of the same classes. Counters: rtf_ms (best: building the tables and
// writing the file), codegen_ms (best generation), rtf_per_codegen, and the
// size of the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/bench_main.h"
#include "bench/generated_object_base.h"
#include "codegen/code_generation.h"
#include "docjob/docu_job.h"
#include "model/object_base.h"
#include "platform/tools/recording_printer.h"
#include "services/zub_app_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using benchsupport::WorkDir;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both stay null until RunBenchmarks fills them in through its reference parameters, and it clears
// them again afterwards, so only code running inside a benchmark may use them.
WorkDir* work = nullptr;
ZubAppServices* app = nullptr;

void BM_RtfDocumentationBesideCodeGeneration(benchmark::State& state) {
    // Built once before the loop, so the cost of making the classes is in neither measurement and
    // all iterations document the same object base.
    auto* base = new ObjectBase();
    app->AppendObjectBase(base);
    benchsupport::BuildClasses(base, static_cast<int>(state.range(0)));
    base->SetWarningsEnabled(false);
    RecordingPrinter printer;
    printer.SetGeometry(Size(595, 842), Point(0, 0));
    // Start values in seconds, far above a real run, so that the first measurement replaces them
    // in std::min.
    double rtf = 1e9, codegen = 1e9;
    uintmax_t bytes = 0;
    for (auto _ : state) {
        WorkDir folder(work->Path(), "doc-");
        base->SetDirectory(folder.Str().c_str());
        const fs::path file = folder.Path() / "documentation.rtf";
        auto start = Clock::now();
        {
            // The inner block ends the job's life before the clock is read, so its destruction
            // counts towards rtf.
            DocumentationPrintJob job(nullptr, &printer, base);
            job.Prepare();
            job.SetTitle(job.GetTitle());
            job.SetLayoutStyleName("Implementation");
            if (!job.WriteRtfFile(String(file.string().c_str()))) state.SkipWithError("the RTF file was not written");
        }
        rtf = std::min(rtf, Seconds(Clock::now() - start));
        bytes = fs::file_size(file);

        // The framework's timer stops here, so code generation is measured by the steady clock
        // alone and reaches the report only through the counters.
        state.PauseTiming();
        WorkDir generated(work->Path(), "gen-");
        // The object base is pointed away from the documentation's folder; the next iteration sets
        // its directory anew.
        base->SetDirectory(generated.Str().c_str());
        start = Clock::now();
        GenerateAllCommand(*base, nullptr);
        codegen = std::min(codegen, Seconds(Clock::now() - start));
        state.ResumeTiming();
    }
    state.counters["rtf_ms"] = rtf * 1000;
    state.counters["codegen_ms"] = codegen * 1000;
    // A ratio of the two best times, which may come from different iterations: 0.2 s of RTF
    // against 0.5 s of generation gives 0.4. The test avoids a division by zero.
    state.counters["rtf_per_codegen"] = codegen > 0 ? rtf / codegen : 0;
    state.counters["rtf_bytes"] = double(bytes);
}

BENCHMARK(BM_RtfDocumentationBesideCodeGeneration)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Without a Scope argument RunBenchmarks uses NoScope, so no toolkit is set up around the
// services.
int main(int argc, char** argv) { return benchsupport::RunBenchmarks(argc, argv, work, app); }
