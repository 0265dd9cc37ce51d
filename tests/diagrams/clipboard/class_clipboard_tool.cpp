// class-clipboard: copies classes of an object base file onto the system
// clipboard, or pastes the clipboard's classes into an object base file. The
// two-process clipboard test runs one of each under one X display.
//
//   class-clipboard copy FILE.zub NAME[,NAME...] READY-FILE DONE-FILE
//       copies the classes, creates READY-FILE, then serves the clipboard
//       until DONE-FILE exists (at most 20 seconds)
//   class-clipboard paste FILE.zub OUT.zub READY-FILE
//       waits for READY-FILE, pastes into FILE.zub and saves it as OUT.zub

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "diagrams/diagram_services.h"
#include "foundation/transfer_archive.h"
#include "model/class_transfer.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/application.h"
#include "platform/tools/clipboard_data.h"
#include "services/file_services.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

void Touch(const std::string& path) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
}

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(Application& gui, double seconds, const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::milliseconds(long(seconds * 1000));
    while (!done()) {
        if (Clock::now() > end) return false;
        gui.Reschedule();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<std::string> Split(const std::string& names) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = names.find(',', start);
        parts.push_back(names.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

int Copy(Application& gui, ObjectBase* base, const std::string& names, const std::string& ready,
         const std::string& done) {
    std::vector<ModelClass*> classes;
    for (const std::string& name : Split(names)) {
        ModelClass* cls = base->FindClass(name.c_str());
        if (!cls) {
            std::fprintf(stderr, "class-clipboard: no class %s\n", name.c_str());
            return 1;
        }
        classes.push_back(cls);
    }
    KeepOutermostClasses(classes);
    TransferArchive archive;
    if (!WriteClassTransfer(base, classes, archive)) return 1;
    Clipboard::Clear();
    if (!archive.CopyToClipboard(GetClassFormat())) {
        std::fprintf(stderr, "class-clipboard: the clipboard took nothing\n");
        return 1;
    }
    gui.Reschedule();
    Touch(ready);
    // The clipboard's data lives in this process: serve it until the paste is done.
    WaitFor(gui, 20, [&] { return Exists(done); });
    return 0;
}

int Paste(Application& gui, ObjectBase* base, const std::string& out, const std::string& ready) {
    if (!WaitFor(gui, 15, [&] { return Exists(ready); })) {
        std::fprintf(stderr, "class-clipboard: nothing was copied\n");
        return 1;
    }
    if (!WaitFor(gui, 5, [] { return Clipboard::HasFormat(GetClassFormat()); })) {
        std::fprintf(stderr, "class-clipboard: no classes on the clipboard\n");
        return 1;
    }
    if (!base->PasteClasses(nullptr)) {
        std::fprintf(stderr, "class-clipboard: the paste failed\n");
        return 1;
    }
    return ObjectBaseDocument::Save(*base, nullptr, String(out.c_str())) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "copy" && argc == 6) || (mode == "paste" && argc == 5))) {
        std::fprintf(stderr,
                     "usage: class-clipboard copy FILE NAMES READY DONE | class-clipboard paste FILE OUT READY\n");
        return 2;
    }
    MDIApplication gui;
    Application::InitToolkit();
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    app.OpenTextLibraries();
    RegisterExchangeFormats();
    InstallDiagrams();
    auto* base = new ObjectBase();
    app.AppendObjectBase(base);
    if (!ObjectBaseDocument::Open(*base, String(argv[2]), nullptr)) {
        std::fprintf(stderr, "class-clipboard: cannot open %s\n", argv[2]);
        return 1;
    }
    // Clashing names are renamed without a dialog.
    base->SetWarningsEnabled(false);
    const int result = mode == "copy" ? Copy(gui, base, argv[3], argv[4], argv[5]) : Paste(gui, base, argv[3], argv[4]);
    ObjectBaseDocument::Close(*base, false);
    UninstallDiagrams();
    return result;
}
