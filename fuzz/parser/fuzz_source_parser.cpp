// Parses arbitrary bytes as a header, twice into one object base (the second
// time a re-import of the same module), and once more as a class body: no
// crash, no hang, and the object base stays whole enough to be destroyed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "cpptext/cpp_scanner.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "parser/parser_texts.h"
#include "parser/source_import.h"
#include "platform/tools/file_stream.h"
#include "services/zub_app_services.h"

namespace {

ZubAppServices& App() {
    static std::unique_ptr<ZubAppServices> app = [] {
        const String dir = MakeTempName("fuzzparse");
        std::remove(dir.GetStr());
        auto made = std::make_unique<ZubAppServices>(dir + ".zub.ini", dir + ".zubsys.ini", dir + ".users.zub");
        made->OpenTextLibraries();
        return made;
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    App();
    CppScanner::InitTables();
    InitParserTexts();
    InstallSourceImport();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 20000) return 0;
    // The first byte switches the framework supports; macros learned by one
    // input do not reach the next.
    CppScanner::DeleteMacros();
    CppScanner::ReadMacros(App().GetSystemSettings());
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto base = std::make_unique<ObjectBase>();
    base->SetPoetSupport(data[0] & 1);
    base->SetObjectStoreSupport(data[0] & 2);
    base->SetMfcSupport(data[0] & 4);
    base->SetOwlSupport(data[0] & 8);
    auto* module = new Module(*base->GetDefaultModule(), StringI("fuzz"));
    module->SetFileName("fuzz.h");
    ParseText(*base, module, text.c_str());
    ParseText(*base, module, text.c_str());
    ParseText(*base, module, ("class Fuzz {\n" + text + "\n};\n").c_str());
    return 0;
}
