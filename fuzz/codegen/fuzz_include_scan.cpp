// Reads arbitrary bytes as a source file and a header it may include (the
// input is cut into the two at its first 0xFF byte): the dependency scan must
// end, whatever the files include, with the object file first and the source
// file among the names.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "codegen/include_scan.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// A private directory for the two files; includes are found there through
// the search path.
const std::string& WorkDirectory() {
    static const std::string directory = [] {
        char pattern[] = "/tmp/zubfuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        Check(made != nullptr);
        return std::string(made);
    }();
    return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& directory = WorkDirectory();
    size_t cut = 0;
    while (cut < size && data[cut] != 0xFF) ++cut;
    WriteFile(directory + "/a.cpp", data, cut);
    WriteFile(directory + "/b.h", cut < size ? data + cut + 1 : data, cut < size ? size - cut - 1 : 0);
    const std::string source = directory + "/a.cpp";
    const std::string line = ScanIncludeDependencies(String(source), String(directory), true);
    Check(line.rfind(directory + "/a.obj :", 0) == 0);
    Check(line.find(" " + source) != std::string::npos);
    return 0;
}
