// Loads arbitrary bytes as an editor file, colours it, applies edits taken from
// the input with a rescan after each, and saves: the colours must equal a full
// scan, every line keeps its style bytes, and a file whose line ends are all
// CR LF saves back byte for byte (any file saves to what it reloads as).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "editor/engine/source_document.h"
#include "editor/engine/syntax_scanner.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Styles(SourceDocument& doc) {
    std::string all;
    for (int32_t i = 0; i < doc.GetLineCount(); ++i) {
        const LineText& t = doc.GetLine(i)->text;
        all.append(t.Styles());
        all.push_back('|');
    }
    return all;
}

bool OnlyCrLf(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n')) return false;
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    }
    return true;
}

struct Setup {
    ResMgr first{"zubres.dll"}, second{"zubres1.dll"}, third{"zubres2.dll"};
    std::string dir;
    Setup() {
        SetTextLibraries(&first, &second, &third);
        char templ[] = "/tmp/fuzz_editor_XXXXXX";
        Check(mkdtemp(templ) != nullptr);
        dir = templ;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string in = setup.dir + "/in", out = setup.dir + "/out";
    {
        std::ofstream f(in, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    SourceDocument doc;
    SyntaxScanner scanner(&doc);
    doc.SetScanner(&scanner);
    Check(doc.Load(String(in)));
    const std::string loaded = doc.GetWholeText();
    if (OnlyCrLf(bytes)) Check(loaded == bytes);
    Check(doc.Save(nullptr, String(out)));
    Check(ReadAll(out) == loaded);

    // Edits driven by the input's bytes.
    for (size_t i = 0; i + 2 < size && i < 300; i += 3) {
        const int32_t line = data[i] % doc.GetLineCount();
        const int16_t col = static_cast<int16_t>(data[i + 1] % (doc.GetLine(line)->text.Len() + 2));
        const char c = static_cast<char>(data[i + 2]);
        if (c & 1)
            doc.DeleteChar(col, line);
        else
            doc.InsertChar(col, line, c == 0x0A ? '\r' : c);
        TextPosition first(col, line), last = doc.GetEndPosition();
        scanner.Rescan(TextPosition(col, line), first, last);
    }
    SourceDocument fresh;
    SyntaxScanner freshScanner(&fresh);
    fresh.SetScanner(&freshScanner);
    fresh.SetText(doc.GetWholeText());
    Check(fresh.GetWholeText() == doc.GetWholeText());
    Check(Styles(fresh) == Styles(doc));
    return 0;
}
