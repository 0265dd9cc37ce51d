// An object base written into memory, for the fuzz targets that compare saves.
#pragma once

#include <string>

#include "fuzz/fuzz_check.h"
#include "model/object_base.h"
#include "objectbase/object_base_file.h"

inline std::string Write(ObjectBase& base) {
    std::string bytes = WriteObjectBaseBytes(base);
    Check(!bytes.empty());
    return bytes;
}
