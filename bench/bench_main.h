// The common main of the benchmarks that run in a private work folder
// (ZUB_BENCH_DIR, else the temporary folder; on the disk, as the program uses
// it) with the settings files and text libraries of a fresh application.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/generated_object_base.h"
#include "services/zub_app_services.h"

namespace benchsupport {

// Nothing to set up around the services.
struct NoScope {};

// Runs the registered benchmarks; `work` and `app` point at the folder and
// the services while they run. A Scope object (a window system, say) lives
// around the services.
template <class Scope = NoScope>
int RunBenchmarks(int argc, char** argv, WorkDir*& work, ZubAppServices*& app) {
    ::setenv("TZ", "UTC", 1);
    ::setenv("LC_ALL", "C", 1);
    const char* parent = std::getenv("ZUB_BENCH_DIR");
    WorkDir dir(parent && *parent ? std::filesystem::path(parent) : std::filesystem::temp_directory_path());
    work = &dir;
    ::setenv("ZUB_SETTINGS_DIR", dir.Str().c_str(), 1);
    std::filesystem::current_path(dir.Str());
    int result = 0;
    {
        [[maybe_unused]] Scope scope;
        ZubAppServices services(String((dir / "zub.ini").c_str()), String((dir / "zubsys.ini").c_str()),
                                String((dir / "users.zub").c_str()));
        services.OpenTextLibraries();
        app = &services;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            result = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        app = nullptr;
    }
    work = nullptr;
    return result;
}

}  // namespace benchsupport
