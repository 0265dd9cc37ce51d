// HTML documentation of object bases of 1,000 and 10,000 classes (the build of
// the help document and the pages written into a fresh folder, or again into
// the folder of an earlier run: the same pages, or every page changed),
// beside, in the same run, doxygen over the same classes' generated headers
// (HTML only: EXTRACT_ALL, no LaTeX, no dot, no search engine; ZUB_BENCH=1
// scripts/setup installs it), and beside "Generate all" of the same classes.
//
// Counters: best_ms (best run), files (files in the folder), us_per_class,
// syncs (file and directory syncs of the last run); for the documentation also
// doxygen_ms (doxygen's best run, once per size) and per_doxygen (best against
// best).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/generated_object_base.h"
#include "codegen/code_generation.h"
#include "hyperdoc/hypertext_builder.h"
#include "model/object_base.h"
#include "platform/tools/file_stream.h"
#include "services/zub_app_services.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using benchsupport::WorkDir;

WorkDir* hyperdocWork = nullptr;
ZubAppServices* hyperdocApp = nullptr;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class AllClassesJob : public HypertextJob {
public:
    bool IsClassIncluded(const ModelClass&) override { return true; }
    Window* GetMessageParent() override { return nullptr; }
};

// One object base per size, built on first use.
ObjectBase* BaseOf(int count) {
    static std::map<int, ObjectBase*> bases;
    auto it = bases.find(count);
    if (it != bases.end()) return it->second;
    auto* base = new ObjectBase();
    hyperdocApp->AppendObjectBase(base);
    benchsupport::BuildClasses(base, count);
    base->SetWarningsEnabled(false);
    return bases.emplace(count, base).first->second;
}

size_t FilesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// doxygen over the headers of a folder into an output folder of its own;
// negative when it cannot run.
double DoxygenOnce(const fs::path& headers) {
    WorkDir out(hyperdocWork->Path(), "doxygen-");
    const std::string config = out / "Doxyfile";
    {
        std::ofstream file(config);
        file << "INPUT = " << headers.string() << "\n"
             << "FILE_PATTERNS = *.h *.hpp *.hxx\nRECURSIVE = NO\nEXTRACT_ALL = YES\n"
             << "OUTPUT_DIRECTORY = " << out.Str() << "\n"
             << "GENERATE_HTML = YES\nGENERATE_LATEX = NO\nHAVE_DOT = NO\nSEARCHENGINE = NO\n"
             << "QUIET = YES\nWARNINGS = NO\nWARN_IF_UNDOCUMENTED = NO\n";
    }
    std::vector<std::string> args{"doxygen", config};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "doxygen", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    const double seconds = Seconds(Clock::now() - start);
    if (!fs::exists(fs::path(out.Path()) / "html" / "index.html")) return -1;
    return seconds;
}

// doxygen's best run over the generated headers of the classes (measured
// once per object base).
double BestDoxygen(ObjectBase* base, int runs) {
    static std::map<ObjectBase*, double> measured;
    if (auto it = measured.find(base); it != measured.end()) return it->second;
    WorkDir headers(hyperdocWork->Path(), "headers-");
    base->SetDirectory(headers.Str().c_str());
    GenerateAllCommand(*base, nullptr);
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double t = DoxygenOnce(headers.Path());
        if (t < 0) return measured[base] = -1;
        best = std::min(best, t);
    }
    return measured[base] = best;
}

void Report(benchmark::State& state, double best, size_t files) {
    state.counters["best_ms"] = best * 1e3;
    state.counters["files"] = static_cast<double>(files);
    state.counters["us_per_class"] = best * 1e6 / static_cast<double>(state.range(0));
}

// One documentation run into the folder, timed; false after an error.
bool TimedHtmlRun(benchmark::State& state, ObjectBase* base, const WorkDir& folder, const char* mainFile,
                  double& best) {
    AllClassesJob job;
    const auto start = Clock::now();
    std::unique_ptr<HypertextBuilder> builder = BuildHelpDocument(*base, job);
    const char* error = builder->SaveHtml(String(folder / mainFile), true);
    best = std::min(best, Seconds(Clock::now() - start));
    if (error) state.SkipWithError(error);
    return !error;
}

void ReportBesideDoxygen(benchmark::State& state, ObjectBase* base, double best, const WorkDir& folder,
                         unsigned long long syncs, int64_t runs) {
    Report(state, best, FilesIn(folder.Path()));
    state.counters["syncs"] = static_cast<double>(syncs);
    const double doxygen = BestDoxygen(base, static_cast<int>(runs));
    if (doxygen < 0) {
        state.SkipWithError("doxygen cannot run: install it (ZUB_BENCH=1 scripts/setup)");
        return;
    }
    state.counters["doxygen_ms"] = doxygen * 1e3;
    state.counters["per_doxygen"] = best / doxygen;
}

void BM_HtmlDocumentation(benchmark::State& state) {
    ObjectBase* base = BaseOf(static_cast<int>(state.range(0)));
    double best = 1e9;
    unsigned long long syncs = 0;
    int64_t runs = 0;
    std::unique_ptr<WorkDir> folder;
    for (auto _ : state) {
        folder = std::make_unique<WorkDir>(hyperdocWork->Path(), "html-");
        const unsigned long long before = GetFileSystemCounts().syncs;
        if (!TimedHtmlRun(state, base, *folder, "index0.htm", best)) break;
        syncs = GetFileSystemCounts().syncs - before;
        ++runs;
    }
    ReportBesideDoxygen(state, base, best, *folder, syncs, runs);
}

// Runs into the folder of an earlier run (written before the timing starts):
// the same pages again (0), or every page changed (1: the main page's name
// alternates, which every page links to).
void BM_HtmlDocumentationRerun(benchmark::State& state) {
    ObjectBase* base = BaseOf(static_cast<int>(state.range(0)));
    const bool changed = state.range(1) != 0;
    WorkDir folder(hyperdocWork->Path(), "html-");
    double unused = 1e9;
    if (!TimedHtmlRun(state, base, folder, "index0.htm", unused)) return;
    double best = 1e9;
    unsigned long long syncs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const char* mainFile = changed && runs % 2 == 0 ? "index1.htm" : "index0.htm";
        const unsigned long long before = GetFileSystemCounts().syncs;
        if (!TimedHtmlRun(state, base, folder, mainFile, best)) break;
        syncs = GetFileSystemCounts().syncs - before;
        ++runs;
    }
    ReportBesideDoxygen(state, base, best, folder, syncs, runs);
}

void BM_GenerateAllSameClasses(benchmark::State& state) {
    ObjectBase* base = BaseOf(static_cast<int>(state.range(0)));
    double best = 1e9;
    size_t files = 0;
    for (auto _ : state) {
        WorkDir folder(hyperdocWork->Path(), "gen-");
        base->SetDirectory(folder.Str().c_str());
        const auto start = Clock::now();
        GenerateAllCommand(*base, nullptr);
        best = std::min(best, Seconds(Clock::now() - start));
        files = FilesIn(folder.Path());
    }
    Report(state, best, files);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

void RerunSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"classes", "changed"})->ArgsProduct({{1000, 10000}, {0, 1}});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(BM_HtmlDocumentation)->Apply(Sizes);
BENCHMARK(BM_HtmlDocumentationRerun)->Apply(RerunSizes);
BENCHMARK(BM_GenerateAllSameClasses)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks(argc, argv, hyperdocWork, hyperdocApp); }
