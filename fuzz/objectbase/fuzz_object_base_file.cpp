// Reads an object base file from arbitrary bytes. No input may crash, hang or
// allocate beyond what its bytes announce; a file that reads is written back
// and reads again, and from then on writing and reading change nothing. (The
// first write may differ: a damaged file can name elements, such as a class
// without a name, that the element lists cannot place again.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/file_primitives.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/object_base_bytes.h"
#include "model/object_base.h"
#include "objectbase/object_base_file.h"
#include "platform/tools/file_stream.h"
#include "services/zub_app_services.h"

namespace {

// The application: private settings files and the text libraries.
ZubAppServices& App() {
    static std::unique_ptr<ZubAppServices> app = [] {
        const String dir = MakeTempName("fuzzob");
        std::remove(dir.GetStr());
        auto made = std::make_unique<ZubAppServices>(dir + ".zub.ini", dir + ".zubsys.ini", dir + ".users.zub");
        made->OpenTextLibraries();
        return made;
    }();
    return *app;
}

FileReadResult Read(ObjectBase& base, const std::string& bytes) {
    ObjectBaseInput input(bytes);
    Check(input.GetStream() != nullptr);
    return ReadObjectBaseFile(base, input.GetStream(), nullptr);
}

std::unique_ptr<ObjectBase> NewBase() {
    auto base = std::make_unique<ObjectBase>();
    // Empty modules go without a question.
    base->SetWarningsEnabled(false);
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App();
    SetClockSource([] { return static_cast<time_t>(1000000000); });
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto base = NewBase();
    if (Read(*base, bytes) != FileReadResult::Ok) return 0;
    if (!CountsFitFile(*base)) return 0;
    const std::string first = Write(*base);
    auto again = NewBase();
    Check(Read(*again, first) == FileReadResult::Ok);
    const std::string second = Write(*again);
    auto third = NewBase();
    Check(Read(*third, second) == FileReadResult::Ok);
    Check(Write(*third) == second);
    return 0;
}
