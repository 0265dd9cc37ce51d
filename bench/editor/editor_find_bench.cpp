// Find over a 100,000-line text in the editor engine: a literal and a pattern
// that match only on the last line, beside a plain substring scan of the same
// text.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/engine/editor_engine.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

// Times FindText on an engine without a window; this host answers its requests for dialogs and a
// frame with refusals or null. Texts registers the text libraries before an engine is built, and
// the shared string from BigText is loaded ahead of the timed loop, so loading stays out of the
// figures.
class QuietHost : public EditorHost {
public:
    void SetTitle(const String&) override {}
    bool CloseWindow() override { return true; }
    Window* GetFrameWindow() override { return nullptr; }
    bool RunFileDialog(uint16_t, const String&, uint32_t, bool, String&) override { return false; }
    bool RunGotoLineDialog(int32_t, int32_t&) override { return false; }
};

// The managers are members, so they exist before the constructor body passes on their addresses.
// Users hold this as a function-local static, which keeps those addresses valid until exit.
struct Texts {
    ResMgr first{"zubres.dll"}, second{"zubres1.dll"}, third{"zubres2.dll"};
    Texts() { SetTextLibraries(&first, &second, &third); }
};

// Built once, on the first call. The target line comes last and has no line break after it.
const std::string& BigText() {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 100000; ++i)
            t += "    int value" + std::to_string(i) + " = compute(alpha, beta) + " + std::to_string(i * 7) + ";\r\n";
        t += "    return target_42;";
        return t;
    }();
    return text;
}

void Search(benchmark::State& state, const char* what, bool regex) {
    static Texts texts;
    QuietHost host;
    EditorEngine engine(nullptr, &host, nullptr, String(), String("bench"));
    engine.GetDocument().SetText(BigText());
    for (auto _ : state) {
        // Back to the start, so that each pass crosses the whole text and does not begin at the
        // previous match.
        engine.GotoPosition(false, TextPosition(0, 0));
        const bool found = engine.FindText(String(what), true, false, regex);
        if (!found) state.SkipWithError("not found");
    }
}

void BM_FindLiteral(benchmark::State& state) { Search(state, "target_42", false); }
void BM_FindPattern(benchmark::State& state) { Search(state, "target_[0-9]#;", true); }
void BM_FindPatternIgnoringCase(benchmark::State& state) {
    static Texts texts;
    QuietHost host;
    EditorEngine engine(nullptr, &host, nullptr, String(), String("bench"));
    engine.GetDocument().SetText(BigText());
    for (auto _ : state) {
        engine.GotoPosition(false, TextPosition(0, 0));
        // The first flag is false here but true in Search, so the capitals can match target_42; in
        // the text.
        if (!engine.FindText(String("TARGET_[0-9]#;"), false, false, true)) state.SkipWithError("not found");
    }
}

void BM_PlainSubstringScan(benchmark::State& state) {
    const std::string& text = BigText();
    // DoNotOptimize keeps the otherwise unused result, and with it the scan, from being removed.
    for (auto _ : state) benchmark::DoNotOptimize(text.find("target_42"));
}

BENCHMARK(BM_FindLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPattern)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPatternIgnoringCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSubstringScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
