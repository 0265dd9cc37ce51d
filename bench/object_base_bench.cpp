// Opening, saving and building generated object bases of 1,000, 10,000 and
// 30,000 classes, beside the time it takes to read the same file into memory.
//
// The object bases are those of bench/generated_object_base.h.
//
// The counters of the open and save benchmarks give the best time of reading
// the file into memory (read_ms), the best time of one open or save (best_ms)
// and how many such reads it takes (per_read: best against best, so that a
// busy machine slows both sides alike).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/generated_object_base.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/string.h"
#include "services/zub_app_services.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

using benchsupport::WorkDir;

WorkDir* work = nullptr;
ZubAppServices* app = nullptr;

ObjectBase* NewObjectBase() {
    auto* base = new ObjectBase();
    app->AppendObjectBase(base);
    return base;
}

void CloseUnmodified(ObjectBase* base) {
    base->SetModified(false);
    ObjectBaseDocument::Close(*base, false);
}

void Generate(ObjectBase* base, int count) { benchsupport::BuildClasses(base, count); }

// The saved object base of each size, made on first use.
const std::string& FileOf(int count) {
    static std::map<int, std::string> files;
    auto it = files.find(count);
    if (it != files.end()) return it->second;
    const std::string path = *work / ("generated-" + std::to_string(count) + ".zub");
    ObjectBase* base = NewObjectBase();
    Generate(base, count);
    const int32_t modules = base->GetModuleList().Count();
    if (!ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())) || base->GetModuleList().Count() != modules) {
        std::fprintf(stderr, "cannot save %s as generated\n", path.c_str());
        std::exit(1);
    }
    CloseUnmodified(base);
    return files.emplace(count, path).first->second;
}

std::string ReadIntoMemory(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
        std::fclose(f);
    }
    return bytes;
}

// The best of several reads of the file into memory, in seconds.
double ReadTime(int count) {
    static std::map<int, double> times;
    auto it = times.find(count);
    if (it != times.end()) return it->second;
    const std::string& path = FileOf(count);
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        std::string bytes = ReadIntoMemory(path);
        benchmark::DoNotOptimize(bytes.data());
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return times.emplace(count, best).first->second;
}

void SetReadCounters(benchmark::State& state, double best, int64_t runs) {
    const double read = ReadTime(static_cast<int>(state.range(0)));
    state.counters["read_ms"] = read * 1e3;
    if (runs > 0) {
        state.counters["best_ms"] = best * 1e3;
        state.counters["per_read"] = best / read;
    }
}

void BM_ReadFile(benchmark::State& state) {
    const std::string& path = FileOf(static_cast<int>(state.range(0)));
    size_t size = 0;
    for (auto _ : state) {
        std::string bytes = ReadIntoMemory(path);
        benchmark::DoNotOptimize(bytes.data());
        size = bytes.size();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void BM_Open(benchmark::State& state) {
    const std::string& path = FileOf(static_cast<int>(state.range(0)));
    double best = 1e9;
    int64_t runs = 0;
    for (auto _ : state) {
        ObjectBase* base = NewObjectBase();
        const auto start = Clock::now();
        const bool opened = ObjectBaseDocument::Open(*base, String(path.c_str()), nullptr);
        best = std::min(best, Seconds(Clock::now() - start));
        ++runs;
        state.PauseTiming();
        if (!opened) state.SkipWithError("open failed");
        CloseUnmodified(base);
        state.ResumeTiming();
    }
    SetReadCounters(state, best, runs);
}

void BM_Save(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ObjectBase* base = NewObjectBase();
    if (!ObjectBaseDocument::Open(*base, String(FileOf(count).c_str()), nullptr)) {
        state.SkipWithError("open failed");
        return;
    }
    const String target((*work / ("saved-" + std::to_string(count) + ".zub")).c_str());
    double best = 1e9;
    int64_t runs = 0;
    for (auto _ : state) {
        base->SetModified(true);
        const auto start = Clock::now();
        const bool saved = ObjectBaseDocument::Save(*base, nullptr, target);
        best = std::min(best, Seconds(Clock::now() - start));
        ++runs;
        if (!saved) state.SkipWithError("save failed");
    }
    CloseUnmodified(base);
    SetReadCounters(state, best, runs);
}

// Counters: the file-system calls of the platform layer per class built.
void BM_Build(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FileSystemCounts calls{};
    int64_t runs = 0;
    for (auto _ : state) {
        ObjectBase* base = NewObjectBase();
        const FileSystemCounts before = GetFileSystemCounts();
        Generate(base, count);
        const FileSystemCounts after = GetFileSystemCounts();
        calls.statCalls += after.statCalls - before.statCalls;
        calls.directoryListings += after.directoryListings - before.directoryListings;
        ++runs;
        state.PauseTiming();
        CloseUnmodified(base);
        state.ResumeTiming();
    }
    if (runs > 0) {
        const double classes = static_cast<double>(runs) * count;
        state.counters["stat/class"] = static_cast<double>(calls.statCalls) / classes;
        state.counters["list/class"] = static_cast<double>(calls.directoryListings) / classes;
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_ReadFile)->Apply(Sizes);
BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_Build)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("TZ", "UTC", 1);
    ::setenv("LC_ALL", "C", 1);
    WorkDir dir;
    work = &dir;
    ::setenv("ZUB_SETTINGS_DIR", dir.Str().c_str(), 1);
    // New object bases count their relative module paths from here.
    std::filesystem::current_path(dir.Str());
    {
        ZubAppServices services(String((dir / "zub.ini").c_str()), String((dir / "zubsys.ini").c_str()),
                                String((dir / "users.zub").c_str()));
        services.OpenTextLibraries();
        app = &services;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        app = nullptr;
    }
    work = nullptr;
    return 0;
}
