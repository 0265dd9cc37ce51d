// An object base written into memory, for the fuzz targets that compare saves.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "model/object_base.h"
#include "objectbase/object_base_file.h"

inline std::string Write(ObjectBase& base) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&buffer, &length);
    Check(out != nullptr);
    const bool written = WriteObjectBaseFile(base, out);
    std::fclose(out);
    std::string bytes(buffer, length);
    std::free(buffer);
    Check(written);
    return bytes;
}
