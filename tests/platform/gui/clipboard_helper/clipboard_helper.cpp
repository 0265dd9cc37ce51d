// A second instance of the clipboard for the clipboard tests: registers the format
// names it is given (in that order, so its ids differ from another process's) and
//   copy   puts a payload of each name and a text on the clipboard, prints
//          "<name> <hex>" for each and "text <hex>", then "ready", and keeps the
//          clipboard until its input ends;
//   paste  prints "<name> <hex>" or "<name> absent" for each and "text <hex>" for
//          what the clipboard holds, and ends.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/tools/clipboard_data.h"

namespace {

std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<unsigned char> PayloadOf(const std::string& name) {
    // Bytes a text conversion would change, and the name.
    std::vector<unsigned char> bytes = {0x00, 0xFF, 0x80, 0x0D, 0x0A, 0xE9};
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

class HelperApp : public Application {
public:
    void Main(int, char**) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s copy|paste NAME...\n", argv[0]);
        return 2;
    }
    HelperApp app;
    Application::InitToolkit();
    const std::string mode = argv[1];
    std::vector<std::pair<std::string, uint32_t>> formats;
    for (int i = 2; i < argc; ++i) formats.emplace_back(argv[i], Exchange::RegisterFormatName(argv[i]));
    const String text("Caf\xE9 \x80 \x81");

    if (mode == "copy") {
        Clipboard::Clear();
        for (const auto& [name, id] : formats) {
            const std::vector<unsigned char> payload = PayloadOf(name);
            if (!Clipboard::CopyData(payload.data(), uint32_t(payload.size()), id, 8)) return 1;
            std::printf("%s %s\n", name.c_str(), Hex(payload).c_str());
        }
        if (!Clipboard::CopyString(text)) return 1;
        std::printf("text %s\nready\n", Hex(std::vector<unsigned char>(text.View().begin(), text.View().end())).c_str());
        std::fflush(stdout);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char buf[64];
            if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) {
                input.setEnabled(false);
                app.Quit();
            }
        });
        app.Execute();
        return 0;
    }
    if (mode == "paste") {
        for (const auto& [name, id] : formats) {
            if (!Clipboard::HasFormat(id)) {
                std::printf("%s absent\n", name.c_str());
                continue;
            }
            std::vector<unsigned char> bytes(Clipboard::GetDataLen(id));
            if (!Clipboard::PasteData(bytes.data(), uint32_t(bytes.size()), id)) return 1;
            std::printf("%s %s\n", name.c_str(), Hex(bytes).c_str());
        }
        const String pasted = Clipboard::PasteString();
        std::printf("text %s\n", Hex(std::vector<unsigned char>(pasted.View().begin(), pasted.View().end())).c_str());
        return 0;
    }
    return 2;
}
