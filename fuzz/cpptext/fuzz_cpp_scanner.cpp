// Scans arbitrary bytes as C++ source, once as a text and once as a file read
// through a small window chosen by the first byte: both must give the same
// tokens, positions and line counts, every token must lie inside the input,
// and the balanced readers and the comment and indentation helpers must stay
// inside their buffers.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cpptext/cpp_scanner.h"
#include "cpptext/source_text.h"
#include "foundation/stringi.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

FILE* OpenBytes(const uint8_t* data, size_t size) {
    int fd = memfd_create("fuzz", 0);
    if (fd < 0) return nullptr;
    if (size && write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return nullptr;
    }
    lseek(fd, 0, SEEK_SET);
    return fdopen(fd, "rb");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Markers and keywords as the program has them (left empty when the
    // libraries are not beside the fuzzer).
    static ResMgr first("zubres.dll"), second("zubres1.dll"), third("zubres2.dll");
    SetTextLibraries(&first, &second, &third);
    if (second.IsLoaded()) CppScanner::InitTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint32_t window = data[0] & 0x80 ? CppScanner::WindowSize : 1u + (data[0] & 0x3F);
    const TokenClass closer = static_cast<TokenClass>(14 + data[0] % 7);
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;

    FILE* file = OpenBytes(data + 1, length);
    if (!file) return 0;
    {
        CppScanner textScanner(text, length);
        CppScanner fileScanner(file, window);
        StringI a, b;
        for (int step = 0;; ++step) {
            const bool balanced = step % 5 == 4;
            const TokenClass ca = balanced ? textScanner.ScanBalanced(a, closer) : textScanner.ScanToken(a);
            const TokenClass cb = balanced ? fileScanner.ScanBalanced(b, closer) : fileScanner.ScanToken(b);
            Check(ca == cb);
            Check(std::strcmp(a.GetStr(), b.GetStr()) == 0);
            Check(textScanner.GetPos() == fileScanner.GetPos());
            Check(textScanner.GetLine() == fileScanner.GetLine());
            Check(textScanner.GetPos() <= length);
            Check(a.Length() <= length);
            if (ca == TokEnd) break;
        }
    }
    std::fclose(file);

    // The helpers work on NUL-terminated texts.
    std::string copy(text, length);
    copy.resize(std::strlen(copy.c_str()));
    IsBalancedText(copy.c_str());
    std::string comment = copy;
    ClassifyCommentLine(comment.data());
    Check(std::strlen(comment.c_str()) <= copy.size());
    std::string indented = copy;
    UnindentText(indented.data());
    Check(std::strlen(indented.c_str()) <= copy.size());
    return 0;
}
