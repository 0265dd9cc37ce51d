// Reads layout styles, contents settings and the name lists from arbitrary
// settings-file bytes. No input may crash; every style read is written to a
// fresh settings file and reads back from it to the same settings (a width
// of 0 reading back as 1, a line break in a heading as a blank).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "doclayout/docu_layout.h"
#include "doclayout/docu_settings.h"
#include "fuzz/fuzz_check.h"
#include "platform/tools/config.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

// The settings file keeps a value on one line: line breaks become blanks.
String OneLineText(String text) {
    text.SearchAndReplaceAll("\r", " ");
    text.SearchAndReplaceAll("\n", " ");
    return text;
}

struct Setup {
    ResMgr first{"zubres.dll"}, second{"zubres1.dll"}, third{"zubres2.dll"};
    std::string dir;
    Setup() {
        SetTextLibraries(&first, &second, &third);
        char templ[] = "/tmp/fuzz_doclayout_XXXXXX";
        Check(mkdtemp(templ) != nullptr);
        dir = templ;
    }
};

void CheckRoundTrip(DocuConfig& style) {
    Config fresh("");   // never written to disk
    style.SetConfig(&fresh);
    style.Write();
    DocuConfig again(fresh, style.GetName());
    const std::vector<DocuTableLayout*> a = style.Tables(), b = again.Tables();
    Check(a.size() == 18 && b.size() == 18);
    for (size_t t = 0; t < a.size(); ++t) {
        Check(OneLineText(a[t]->heading) == b[t]->heading && a[t]->frames == b[t]->frames && a[t]->newPage == b[t]->newPage);
        if (a[t]->HasFixedColumns()) {
            Check(a[t]->fixedWidths && b[t]->fixedWidths && a[t]->fixedWidths->count == 2);
            for (int32_t i = 0; i < 2; ++i) {
                Check(b[t]->fixedWidths->weights[i] != 0);
                Check(a[t]->fixedWidths->weights[i] == b[t]->fixedWidths->weights[i]);
            }
            continue;
        }
        const std::vector<DocuColumnLayout*> ca = a[t]->Columns(), cb = b[t]->Columns();
        Check(ca.size() == cb.size());
        for (size_t c = 0; c < ca.size(); ++c) {
            Check(ca[c]->position == cb[c]->position && OneLineText(ca[c]->heading) == cb[c]->heading);
            Check(cb[c]->width == (ca[c]->width == 0 ? 1 : ca[c]->width));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string path = setup.dir + "/zub.ini";
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Config ini{String(path)};
    std::vector<String> names = ReadDocuLayoutStyleNames(ini);
    Check(names.size() >= 3);
    names.resize(2);   // a stored name or two (the list always holds three)
    names.emplace_back("Mine");
    for (const String& name : names) {
        DocuConfig style(ini, name);
        CheckRoundTrip(style);
    }
    for (const String& name : ReadDocuSettingStyleNames(ini)) {
        DocuSettings settings;
        settings.Read(ini, name);
        for (int i = 0; i < DocuSettings::kFlagCount; ++i) Check(settings.Flag(i) <= 1);
    }
    Check(!ini.IsModified());
    return 0;
}
