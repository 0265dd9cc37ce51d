// "Generate all" over object bases of 1,000 and 10,000 classes (one header
// module per class, a source module per twenty classes: 1,050 and 10,500
// files), into a fresh folder and over the files of an earlier run, beside
// the reference of the same run: a loop that writes the same bytes into a
// temporary file beside each target, syncs it and renames it over the target.
//
// Counters: best_ms (best generation), loop_ms (best reference loop),
// per_loop (best against best, so that a busy machine slows both sides alike)
// and, per generated file, the file-system calls the platform layer made
// (status calls, directory listings, syncs, renames).
#include <benchmark/benchmark.h>

#include <fcntl.h>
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
#include "model/module.h"
#include "model/object_base.h"
#include "objectbase/object_base_document.h"
#include "platform/tools/file_stream.h"
#include "services/zub_app_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using benchsupport::WorkDir;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

WorkDir* work = nullptr;
ZubAppServices* app = nullptr;

// One object base per size, built on first use; every run generates it into
// a folder of its own.
ObjectBase* BaseOf(int count) {
    static std::map<int, ObjectBase*> bases;
    auto it = bases.find(count);
    if (it != bases.end()) return it->second;
    auto* base = new ObjectBase();
    app->AppendObjectBase(base);
    benchsupport::BuildClasses(base, count);
    base->SetWarningsEnabled(false);
    return bases.emplace(count, base).first->second;
}

// The generated files of a folder: name and bytes.
std::vector<std::pair<std::string, std::string>> ReadFolder(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The reference: each file written beside its target, synced and renamed.
bool WriteSyncRename(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) {
        const std::string target = (folder / name).string();
        std::string temp = (folder / ("." + name + ".XXXXXX")).string();
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) return false;
    }
    return true;
}

struct Counts {
    FileSystemCounts before = GetFileSystemCounts();
    FileSystemCounts Taken() const {
        FileSystemCounts now = GetFileSystemCounts();
        return {now.statCalls - before.statCalls, now.directoryListings - before.directoryListings,
                now.syncs - before.syncs, now.renames - before.renames};
    }
};

void SetCounters(benchmark::State& state, double best, double loop, const FileSystemCounts& calls, size_t files,
                 int64_t runs) {
    if (runs == 0 || files == 0) return;
    const double perRun = static_cast<double>(runs) * static_cast<double>(files);
    state.counters["files"] = static_cast<double>(files);
    state.counters["best_ms"] = best * 1e3;
    state.counters["loop_ms"] = loop * 1e3;
    state.counters["per_loop"] = best / loop;
    state.counters["stat/file"] = static_cast<double>(calls.statCalls) / perRun;
    state.counters["list/file"] = static_cast<double>(calls.directoryListings) / perRun;
    state.counters["sync/file"] = static_cast<double>(calls.syncs) / perRun;
    state.counters["rename/file"] = static_cast<double>(calls.renames) / perRun;
}

// Generation into a new folder each time.
void BM_GenerateFresh(benchmark::State& state) {
    ObjectBase* base = BaseOf(static_cast<int>(state.range(0)));
    double best = 1e9, loop = 1e9;
    int64_t runs = 0;
    size_t files = 0;
    FileSystemCounts calls{};
    for (auto _ : state) {
        WorkDir folder(work->Path(), "fresh-");
        base->SetDirectory(folder.Str().c_str());
        Counts counts;
        auto start = Clock::now();
        GenerateAllCommand(*base, nullptr);
        best = std::min(best, Seconds(Clock::now() - start));
        const FileSystemCounts taken = counts.Taken();
        calls = {calls.statCalls + taken.statCalls, calls.directoryListings + taken.directoryListings,
                 calls.syncs + taken.syncs, calls.renames + taken.renames};
        ++runs;

        state.PauseTiming();
        const auto generated = ReadFolder(folder.Path());
        files = generated.size();
        WorkDir reference(work->Path(), "loop-");
        start = Clock::now();
        if (!WriteSyncRename(reference.Path(), generated)) state.SkipWithError("reference loop failed");
        loop = std::min(loop, Seconds(Clock::now() - start));
        state.ResumeTiming();
    }
    SetCounters(state, best, loop, calls, files, runs);
}

// Generation over the files of an earlier generation (the same bytes).
void BM_GenerateOver(benchmark::State& state) {
    ObjectBase* base = BaseOf(static_cast<int>(state.range(0)));
    WorkDir folder(work->Path(), "over-");
    base->SetDirectory(folder.Str().c_str());
    GenerateAllCommand(*base, nullptr);
    const auto generated = ReadFolder(folder.Path());
    double best = 1e9, loop = 1e9;
    int64_t runs = 0;
    FileSystemCounts calls{};
    for (auto _ : state) {
        Counts counts;
        auto start = Clock::now();
        GenerateAllCommand(*base, nullptr);
        best = std::min(best, Seconds(Clock::now() - start));
        const FileSystemCounts taken = counts.Taken();
        calls = {calls.statCalls + taken.statCalls, calls.directoryListings + taken.directoryListings,
                 calls.syncs + taken.syncs, calls.renames + taken.renames};
        ++runs;

        state.PauseTiming();
        if (ReadFolder(folder.Path()) != generated) state.SkipWithError("the regenerated files differ");
        start = Clock::now();
        if (!WriteSyncRename(folder.Path(), generated)) state.SkipWithError("reference loop failed");
        loop = std::min(loop, Seconds(Clock::now() - start));
        state.ResumeTiming();
    }
    SetCounters(state, best, loop, calls, generated.size(), runs);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);
}

BENCHMARK(BM_GenerateFresh)->Apply(Sizes);
BENCHMARK(BM_GenerateOver)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks(argc, argv, work, app); }
