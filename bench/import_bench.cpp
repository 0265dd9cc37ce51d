// The C++ import of installed headers beside ctags over the same files, run as
// a separate process in the same benchmark (scripts/setup installs it with
// ZUB_BENCH=1).
//
// Sets: "linux", the kernel interface headers (/usr/include/linux/*.h, more
// than 500 files and 100,000 lines), and "libc", the C library's headers
// (/usr/include/*.h). Each run imports its whole list, one file per entry,
// into a new object base.
//
// Counters: lines, files, best_ms, lines_per_s; ctags_ms and ctags_lines_per_s
// (its best run), ctags_tags and ctags_files (the tags it wrote and the files
// they lie in; a ctags run that fails or writes no tags fails the benchmark
// and the program); per_ctags (best against best); classes and modules made
// (a run that makes another model than the first run fails the benchmark);
// and for the two sets in one run, per_sum: that run against the sum of the
// two sets alone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/generated_object_base.h"
#include "cpptext/cpp_scanner.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "objectbase/object_base_document.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "platform/tools/file_stream.h"
#include "services/zub_app_services.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using benchsupport::WorkDir;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

WorkDir* work = nullptr;
ZubAppServices* app = nullptr;

struct HeaderSet {
    std::vector<std::string> files;
    long lines = 0;
};

HeaderSet Headers(const fs::path& directory) {
    HeaderSet set;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".h") set.files.push_back(entry.path().string());
    }
    std::sort(set.files.begin(), set.files.end());
    for (const std::string& file : set.files) {
        std::ifstream in(file, std::ios::binary);
        set.lines += std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
    }
    return set;
}

const HeaderSet& SetOf(int which) {
    static std::map<int, HeaderSet> sets;
    auto it = sets.find(which);
    if (it != sets.end()) return it->second;
    HeaderSet set;
    if (which == 0 || which == 2) set = Headers("/usr/include/linux");
    if (which == 1 || which == 2) {
        HeaderSet libc = Headers("/usr/include");
        set.files.insert(set.files.end(), libc.files.begin(), libc.files.end());
        set.lines += libc.lines;
    }
    return sets.emplace(which, std::move(set)).first->second;
}

const char* SetName(int which) { return which == 0 ? "linux" : which == 1 ? "libc" : "linux+libc"; }

struct Model {
    int classes = 0;
    int modules = 0;
    bool operator==(const Model& other) const { return classes == other.classes && modules == other.modules; }
};

// One import run into a new object base; its time in seconds.
double ImportOnce(const HeaderSet& set, Model& model) {
    auto* base = new ObjectBase();
    app->AppendObjectBase(base);
    base->SetDirectory(work->Str().c_str());
    base->SetFileName("import.zub");
    base->SetWarningsEnabled(false);
    std::vector<String> files;
    for (const std::string& file : set.files) files.emplace_back(file.c_str());
    const auto start = Clock::now();
    ImportFiles(*base, files, nullptr);
    const double seconds = Seconds(Clock::now() - start);
    if (std::getenv("ZUB_BENCH_VERBOSE"))
        std::fprintf(stderr, "import of %zu files: %.0f ms, %d classes, %d modules\n", set.files.size(), seconds * 1e3,
                     base->GetClassList().Count(), base->GetModuleList().Count());
    model.classes = base->GetClassList().Count();
    model.modules = base->GetModuleList().Count();
    base->SetModified(false);
    ObjectBaseDocument::Close(*base, false);
    return seconds;
}

// What ctags did: its time in seconds, and the tags and files its tag file
// holds; an error text when it failed or indexed nothing.
struct CtagsRun {
    double seconds = 0;
    long tags = 0;
    long files = 0;
    std::string error;
};

// A failed comparison fails the program too, not only its benchmark.
bool ctagsFailed = false;

// What ctags wrote on its error output, after ": " (nothing when empty).
std::string ErrorOutput(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.empty() ? text : ": " + text;
}

// ctags over the files as a separate process. Every file is read as C++ (a
// header without an extension is skipped otherwise), and the tags go to a file
// of the work folder (ctags may truncate its tag file, which /dev/null refuses).
CtagsRun CtagsOnce(const HeaderSet& set) {
    CtagsRun run;
    const std::string list = *work / "ctags-files.txt";
    const std::string tags = *work / "ctags.tags";
    const std::string errors = *work / "ctags.err";
    {
        std::ofstream out(list);
        for (const std::string& file : set.files) out << file << '\n';
    }
    fs::remove(tags);
    std::vector<std::string> args{"ctags", "--language-force=C++", "-f", tags, "-L", list};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "ctags", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = std::string("ctags cannot run (") + std::strerror(spawned) +
                    "): install universal-ctags (ZUB_BENCH=1 scripts/setup)";
        return run;
    }
    int status = 0;
    const bool waited = ::waitpid(pid, &status, 0) == pid;
    run.seconds = Seconds(Clock::now() - start);
    if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = "ctags failed (" +
                    (waited && WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                 : std::string("no normal exit")) +
                    ")" + ErrorOutput(errors);
        return run;
    }
    std::ifstream in(tags);
    std::set<std::string> files;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("!_", 0) == 0) continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        ++run.tags;
        files.insert(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    }
    run.files = static_cast<long>(files.size());
    if (run.tags == 0)
        run.error = "ctags wrote no tags for " + std::to_string(set.files.size()) + " files" + ErrorOutput(errors);
    return run;
}

CtagsRun BestCtags(const HeaderSet& set) {
    CtagsRun best;
    for (int i = 0; i < 3; ++i) {
        const CtagsRun run = CtagsOnce(set);
        if (!run.error.empty()) return run;
        if (i == 0 || run.seconds < best.seconds) best = run;
    }
    return best;
}

void BM_Import(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const HeaderSet& set = SetOf(which);
    state.SetLabel(SetName(which));
    if (set.files.empty()) {
        state.SkipWithError("no headers found");
        return;
    }
    double best = 1e9;
    Model first;
    bool haveFirst = false;
    for (auto _ : state) {
        Model model;
        best = std::min(best, ImportOnce(set, model));
        if (!haveFirst) {
            first = model;
            haveFirst = true;
        } else if (!(model == first)) {
            state.SkipWithError("a second import made another model than the first");
        }
    }
    const double lines = static_cast<double>(set.lines);
    state.counters["files"] = static_cast<double>(set.files.size());
    state.counters["lines"] = lines;
    state.counters["classes"] = first.classes;
    state.counters["modules"] = first.modules;
    state.counters["best_ms"] = best * 1e3;
    state.counters["lines_per_s"] = lines / best;
    const CtagsRun ctags = BestCtags(set);
    if (!ctags.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", SetName(which), ctags.error.c_str());
        ctagsFailed = true;
        state.SkipWithError(ctags.error.c_str());
        return;
    }
    state.counters["ctags_ms"] = ctags.seconds * 1e3;
    state.counters["ctags_lines_per_s"] = lines / ctags.seconds;
    state.counters["ctags_tags"] = static_cast<double>(ctags.tags);
    state.counters["ctags_files"] = static_cast<double>(ctags.files);
    state.counters["per_ctags"] = best / ctags.seconds;
}

// Both sets in one run against each set alone, all in the same benchmark.
void BM_ImportTwoSetsInOneRun(benchmark::State& state) {
    double alone0 = 1e9, alone1 = 1e9, both = 1e9;
    for (auto _ : state) {
        Model model;
        alone0 = std::min(alone0, ImportOnce(SetOf(0), model));
        alone1 = std::min(alone1, ImportOnce(SetOf(1), model));
        both = std::min(both, ImportOnce(SetOf(2), model));
    }
    state.counters["files"] = static_cast<double>(SetOf(2).files.size());
    state.counters["alone_ms"] = (alone0 + alone1) * 1e3;
    state.counters["both_ms"] = both * 1e3;
    state.counters["per_sum"] = both / (alone0 + alone1);
}

BENCHMARK(BM_Import)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportTwoSetsInOneRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("TZ", "UTC", 1);
    ::setenv("LC_ALL", "C", 1);
    WorkDir dir;
    work = &dir;
    ::setenv("ZUB_SETTINGS_DIR", dir.Str().c_str(), 1);
    fs::current_path(dir.Str());
    {
        ZubAppServices services(String((dir / "zub.ini").c_str()), String((dir / "zubsys.ini").c_str()),
                                String((dir / "users.zub").c_str()));
        services.OpenTextLibraries();
        CppScanner::InitTables();
        CppScanner::ReadMacros(services.GetSystemSettings());
        InitParserTexts();
        InstallSourceImport();
        app = &services;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        app = nullptr;
        CppScanner::DeleteMacros();
    }
    work = nullptr;
    return ctagsFailed ? 1 : 0;
}
