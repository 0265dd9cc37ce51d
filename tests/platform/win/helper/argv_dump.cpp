// Test helper: argv_dump <out file> <wait file> [arguments...]
// Waits until <wait file> exists (when it is not "-"), then writes each further
// argument on a line of its own into <out file>.tmp and renames it to <out file>.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string out = argv[1];
    const std::string wait = argv[2];
    if (wait != "-") {
        for (int i = 0; i < 3000 && ::access(wait.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string tmp = out + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return 1;
    for (int i = 3; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return std::rename(tmp.c_str(), out.c_str()) == 0 ? 0 : 1;
}
