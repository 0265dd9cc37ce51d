// Opening, saving and building generated object bases of 1,000, 10,000 and
// 30,000 classes, and of 1,000 classes with 10,000 and 30,000 instances,
// beside the time it takes to read the same file into memory and to write
// its bytes and sync them.
//
// The object bases are those of bench/generated_object_base.h; the instances
// are spread over the classes, every tenth named as the one before it (in the
// class before, often in the same source module), as the C++ import makes
// instances of one name.
//
// The counters of the open and save benchmarks give the best time of reading
// the file into memory (read_ms) or of writing its bytes with a sync
// (write_ms), the best time of one open or save (best_ms) and how many such
// reads or writes it takes (per_read, per_write: best against best, so that a
// busy machine slows both sides alike).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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
#include "model/instance.h"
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

// A generated object base: its classes and the instances spread over them.
struct Shape {
    int classes = 0;
    int instances = 0;
    bool operator<(const Shape& other) const {
        return classes != other.classes ? classes < other.classes : instances < other.instances;
    }
};

Shape ClassesOnly(const benchmark::State& state) { return {static_cast<int>(state.range(0)), 0}; }
Shape WithInstances(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// Instance i goes to class i modulo the classes, declared in the class's
// header and defined in its source module; every tenth takes the name of the
// instance before it.
void GenerateInstances(ObjectBase* base, int count) {
    std::vector<ModelClass*> classes;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) classes.push_back(cls);
    if (classes.empty()) return;
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "inst%06d", i % 10 == 9 ? i - 1 : i);
        ModelClass* cls = classes[static_cast<size_t>(i) % classes.size()];
        auto* instance = new Instance(name);
        cls->AddInstance(instance);
        instance->MoveDeclaration(cls->GetHeaderModule(false));
        instance->MoveDefinition(cls->GetSourceModule(true));
        instance->SetConstructorParameters(std::to_string(i).c_str());
    }
}

void Generate(ObjectBase* base, Shape shape) {
    benchsupport::BuildClasses(base, shape.classes);
    GenerateInstances(base, shape.instances);
}

std::string FileName(const char* prefix, Shape shape) {
    return std::string(prefix) + std::to_string(shape.classes) +
           (shape.instances ? "-" + std::to_string(shape.instances) : std::string()) + ".zub";
}

// The saved object base of each shape, made on first use.
const std::string& FileOf(Shape shape) {
    static std::map<Shape, std::string> files;
    auto it = files.find(shape);
    if (it != files.end()) return it->second;
    const std::string path = *work / FileName("generated-", shape);
    ObjectBase* base = NewObjectBase();
    Generate(base, shape);
    const int32_t modules = base->GetModuleList().Count();
    if (!ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())) || base->GetModuleList().Count() != modules) {
        std::fprintf(stderr, "cannot save %s as generated\n", path.c_str());
        std::exit(1);
    }
    CloseUnmodified(base);
    return files.emplace(shape, path).first->second;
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

// The bytes written into the file at the path and synced.
bool WriteAndSync(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// The best of several reads of the file into memory, in seconds.
double ReadTime(Shape shape) {
    static std::map<Shape, double> times;
    auto it = times.find(shape);
    if (it != times.end()) return it->second;
    const std::string& path = FileOf(shape);
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        std::string bytes = ReadIntoMemory(path);
        benchmark::DoNotOptimize(bytes.data());
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return times.emplace(shape, best).first->second;
}

// The best of several writes of the file's bytes with a sync, in seconds.
double WriteTime(Shape shape) {
    static std::map<Shape, double> times;
    auto it = times.find(shape);
    if (it != times.end()) return it->second;
    const std::string bytes = ReadIntoMemory(FileOf(shape));
    const std::string path = *work / FileName("written-", shape);
    double best = 1e9;
    for (int i = 0; i < 10; ++i) {
        const auto start = Clock::now();
        const bool written = WriteAndSync(path, bytes);
        best = std::min(best, Seconds(Clock::now() - start));
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    return times.emplace(shape, best).first->second;
}

void SetReadCounters(benchmark::State& state, Shape shape, double best, int64_t runs) {
    const double read = ReadTime(shape);
    state.counters["read_ms"] = read * 1e3;
    if (runs > 0) {
        state.counters["best_ms"] = best * 1e3;
        state.counters["per_read"] = best / read;
    }
}

void SetWriteCounters(benchmark::State& state, Shape shape, double best, int64_t runs) {
    const double write = WriteTime(shape);
    state.counters["write_ms"] = write * 1e3;
    if (runs > 0) {
        state.counters["best_ms"] = best * 1e3;
        state.counters["per_write"] = best / write;
    }
}

void ReadFile(benchmark::State& state, Shape shape) {
    const std::string& path = FileOf(shape);
    size_t size = 0;
    for (auto _ : state) {
        std::string bytes = ReadIntoMemory(path);
        benchmark::DoNotOptimize(bytes.data());
        size = bytes.size();
    }
    state.counters["MB"] = static_cast<double>(size) / 1e6;
}

void WriteFile(benchmark::State& state, Shape shape) {
    const std::string bytes = ReadIntoMemory(FileOf(shape));
    const std::string path = *work / FileName("written-", shape);
    for (auto _ : state)
        if (!WriteAndSync(path, bytes)) state.SkipWithError("write failed");
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void Open(benchmark::State& state, Shape shape) {
    const std::string& path = FileOf(shape);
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
    SetReadCounters(state, shape, best, runs);
}

void Save(benchmark::State& state, Shape shape) {
    ObjectBase* base = NewObjectBase();
    if (!ObjectBaseDocument::Open(*base, String(FileOf(shape).c_str()), nullptr)) {
        state.SkipWithError("open failed");
        return;
    }
    const String target((*work / FileName("saved-", shape)).c_str());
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
    SetReadCounters(state, shape, best, runs);
    SetWriteCounters(state, shape, best, runs);
}

void BM_ReadFile(benchmark::State& state) { ReadFile(state, ClassesOnly(state)); }
void BM_WriteFile(benchmark::State& state) { WriteFile(state, ClassesOnly(state)); }
void BM_Open(benchmark::State& state) { Open(state, ClassesOnly(state)); }
void BM_Save(benchmark::State& state) { Save(state, ClassesOnly(state)); }
void BM_ReadFileInstances(benchmark::State& state) { ReadFile(state, WithInstances(state)); }
void BM_WriteFileInstances(benchmark::State& state) { WriteFile(state, WithInstances(state)); }
void BM_OpenInstances(benchmark::State& state) { Open(state, WithInstances(state)); }
void BM_SaveInstances(benchmark::State& state) { Save(state, WithInstances(state)); }

// Counters: the file-system calls of the platform layer per class built.
void BM_Build(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FileSystemCounts calls{};
    int64_t runs = 0;
    for (auto _ : state) {
        ObjectBase* base = NewObjectBase();
        const FileSystemCounts before = GetFileSystemCounts();
        Generate(base, {count, 0});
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

// 1,000 classes with 10,000 and 30,000 instances.
void InstanceSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"classes", "instances"})->Args({1000, 10000})->Args({1000, 30000});
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(BM_ReadFile)->Apply(Sizes);
BENCHMARK(BM_WriteFile)->Apply(Sizes);
BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_Build)->Apply(Sizes);
BENCHMARK(BM_ReadFileInstances)->Apply(InstanceSizes);
BENCHMARK(BM_WriteFileInstances)->Apply(InstanceSizes);
BENCHMARK(BM_OpenInstances)->Apply(InstanceSizes);
BENCHMARK(BM_SaveInstances)->Apply(InstanceSizes);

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
