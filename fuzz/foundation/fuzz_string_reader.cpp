// Reads an object base file's fields from arbitrary bytes: counted strings of
// every reader, 8-, 16- and 32-bit values. No input may crash, write past a
// buffer or allocate beyond the file; every string read fits the bytes that
// were there.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/file_primitives.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// A real file (fstat knows its length) or a memory stream (no descriptor).
FILE* OpenBytes(const uint8_t* data, size_t size, bool memoryStream, void** keep) {
    if (memoryStream) {
        void* copy = std::malloc(size ? size : 1);
        std::memcpy(copy, data, size);
        *keep = copy;
        return fmemopen(copy, size ? size : 1, "rb");
    }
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    bool memoryStream = data[0] & 1;
    void* keep = nullptr;
    FILE* f = OpenBytes(data + 1, size - 1, memoryStream, &keep);
    if (!f) {
        std::free(keep);
        return 0;
    }
    const long total = static_cast<long>(size - 1);
    for (int step = 0; step < 100000; ++step) {
        long before = std::ftell(f);
        if (before < 0 || before >= total) break;
        uint8_t kind = data[1 + before] % 7;
        switch (kind) {
        case 0: {
            StringI s;
            s.Load(f);
            Check(s.Length() <= static_cast<uint32_t>(total));
            break;
        }
        case 1: {
            String s;
            LoadString(f, s);
            Check(s.Len() <= total);
            break;
        }
        case 2: {
            char small[8];
            std::memset(small, 'x', sizeof small);
            LoadCStr(f, small);
            Check(std::memchr(small, '\0', sizeof small) != nullptr || small[0] == 'x');
            break;
        }
        case 3: {
            uint32_t v;
            LoadLong(f, v);
            break;
        }
        case 4: {
            int32_t v;
            LoadShort(f, v);
            Check(v >= -32768 && v <= 32767);
            break;
        }
        case 5: {
            uint8_t b;
            LoadBool(f, b);
            break;
        }
        default: {
            char buf[16];
            LoadBytes(f, buf, sizeof buf);
            break;
        }
        }
        long after = std::ftell(f);
        Check(after >= before && after <= total);
        if (after == before) break;
    }
    std::fclose(f);
    std::free(keep);
    return 0;
}
