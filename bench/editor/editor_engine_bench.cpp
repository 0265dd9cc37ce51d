// The editor engine on generated C++ files of 100,000 and 1,000,000 lines,
// painting into an image with the real fonts: loading and colouring the whole
// file beside reading the file into memory; typing one character in the
// middle and repainting the page; paging down; undoing 1,000 edits; replacing
// all occurrences of a word in a marked part of the file; replacing all in the
// whole file with the undo and redo of that one step; replacing all over one
// long line beside the same words in short lines, and over one long line
// holding tabs. The memory the loaded document takes is reported beside the
// file size.
// Medians: run with --benchmark_repetitions=5 (the defaults below do).
#include <benchmark/benchmark.h>

#include <QImage>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "editor/engine/editor_engine.h"
#include "editor/engine/editor_host.h"
#include "editor/engine/editor_style_settings.h"
#include "editor/engine/find_state.h"
#include "platform/gui/application.h"
#include "platform/gui/painter_device.h"
#include "platform/tools/config.h"
#include "platform/tools/keycode.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

constexpr int kLines = 100000;
constexpr int kManyLines = 1000000;

struct TextLibraries {
    ResMgr first{"zubres.dll"}, second{"zubres1.dll"}, third{"zubres2.dll"};
    TextLibraries() { SetTextLibraries(&first, &second, &third); }
};

// A generated source file of a number of lines, written once and removed at exit.
struct SourceFile {
    std::string path;
    size_t bytes = 0;
    explicit SourceFile(int lines)
        : path("/tmp/zub-editor-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines) + ".cpp") {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < lines; ++i) {
            std::string line;
            switch (i % 8) {
            case 0: line = "// Computes the value of entry " + std::to_string(i) + " from its neighbours."; break;
            case 1: line = "static int compute_" + std::to_string(i) + "(const Table& table, long index) {"; break;
            case 2: line = "    double scale = 0x" + std::to_string(i % 4096) + " * 1.5e-3; /* ratio */"; break;
            case 3: line = "    if (index > " + std::to_string(i) + "L && table.Has(\"entry\")) return 'x';"; break;
            case 4: line = "\tfor (unsigned k = 0; k < 017; ++k) scale += table[k];"; break;
            case 5: line = "#define LIMIT_" + std::to_string(i) + " (" + std::to_string(i * 3) + ")"; break;
            case 6: line = "    return static_cast<int>(scale) + LIMIT_" + std::to_string(i - 1) + ";"; break;
            default: line = "}"; break;
            }
            out << line << "\r\n";
        }
        out.flush();
        bytes = static_cast<size_t>(out.tellp());
    }
    ~SourceFile() { std::remove(path.c_str()); }
};

const SourceFile& Source(int lines = kLines) {
    static std::map<int, std::unique_ptr<SourceFile>> files;
    std::unique_ptr<SourceFile>& file = files[lines];
    if (!file) file = std::make_unique<SourceFile>(lines);
    return *file;
}

class BenchHost : public EditorHost {
public:
    void SetTitle(const String&) override {}
    bool CloseWindow() override { return true; }
    Window* GetFrameWindow() override { return nullptr; }
    bool RunFileDialog(uint16_t, const String&, uint32_t, bool, String&) override { return false; }
    bool RunGotoLineDialog(int32_t, int32_t&) override { return false; }
    // Replace all, case-sensitive, without confirmation, from the top of the
    // marked text (or of the whole text).
    int RunReplaceDialog(FindOptions& options, String& findText, String& replaceText) override {
        options.caseSensitive = true;
        options.wordsOnly = false;
        options.regularExpressions = false;
        options.confirm = false;
        options.markedText = markedText;
        options.fromTop = true;
        options.backward = false;
        findText = String(find);
        replaceText = String(replace);
        return 20;
    }

    const char* find = "table";
    const char* replace = "tbl";
    bool markedText = true;
};

class BenchServices : public EditorEngineServices {
public:
    BenchServices() : config_(String("/tmp/zub-editor-bench-" + std::to_string(::getpid()) + ".ini")), styles_(config_) {}
    ~BenchServices() override { std::remove(("/tmp/zub-editor-bench-" + std::to_string(::getpid()) + ".ini").c_str()); }
    Config* GetConfig() override { return &config_; }
    EditorStyleSettings& GetStyleSettings() override { return styles_; }
    void AddEditor(EditorEngine*) override {}
    void RemoveEditor(EditorEngine*) override {}
    int NextUntitledNumber() override { return ++untitled_; }

private:
    Config config_;
    EditorStyleSettings styles_;
    int untitled_ = 0;
};

// An 800 x 600 text area painted into an image: what the engine invalidates
// is painted at the next Update; a scroll repaints the area.
class ImageTextWindow : public EditorTextWindow {
public:
    ImageTextWindow() : image_(800, 600, QImage::Format_RGB32), device_(&image_) { image_.fill(Qt::white); }
    void Attach(EditorEngine* engine) { engine_ = engine; }

    OutputDevice& GetDevice() override { return device_; }
    void Invalidate(const Rectangle& rect) override {
        if (dirty_.IsEmpty()) dirty_ = rect;
        else dirty_.Union(rect);
    }
    void InvalidateAll() override { dirty_ = Rectangle(Point(0, 0), Size(800, 600)); }
    void Update() override {
        if (!engine_ || dirty_.IsEmpty()) return;
        const Rectangle area = dirty_;
        dirty_ = Rectangle();
        device_.BeginPaint();
        device_.ChangeFillInBrush(Brush(Color(COL_WHITE)));
        device_.ChangePen(Pen(Color(COL_WHITE)));
        device_.DrawRect(area);
        engine_->Paint(area);
        device_.EndPaint();
        ++paints_;
    }
    void Scroll(long, long, const Rectangle& area) override { Invalidate(area); }
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    uint16_t ExecuteDrag(uint16_t) override { return 0; }
    void Beep() override {}
    long GetScrollBarWidth() const override { return 16; }
    long GetScrollBarHeight() const override { return 16; }
    long GetStatusBarHeight() const override { return 20; }
    long Paints() const { return paints_; }

private:
    QImage image_;
    PainterDevice device_;
    EditorEngine* engine_ = nullptr;
    Rectangle dirty_;
    long paints_ = 0;
};

// One editor on a generated file, painted once.
struct Editor {
    BenchHost host;
    ImageTextWindow window;
    std::unique_ptr<EditorEngine> engine;
    explicit Editor(BenchServices& services, int lines = kLines) {
        engine = std::make_unique<EditorEngine>(&window, &host, &services, String("bench"),
                                                String(Source(lines).path), String());
        window.Attach(engine.get());
        window.InvalidateAll();
        window.Update();
    }
    void Key(const KeyCode& key, char c = 0) {
        engine->KeyInput(key, c);
        window.Update();
    }
};

struct Environment {
    TextLibraries texts;
    BenchServices services;
    Environment() {
        // The allocator as in a program that has run a while: large buffers
        // come from the heap it has grown and freed memory stays with it.
        // (Else each large buffer is mapped and faulted in afresh, and which
        // case pays for that depends on what ran before it.)
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        Application::InitToolkit();
        Source();
    }
};

Environment& Env() {
    static Environment* env = new Environment;
    return *env;
}

long AllocatedBytes() { return static_cast<long>(mallinfo2().uordblks); }
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// First, while the process is small: the memory one loaded document holds,
// and how far the peak resident size rose while it loaded.
void BM_DocumentMemory(benchmark::State& state) {
    Environment& env = Env();
    const size_t fileBytes = Source().bytes;
    long held = 0, peak = 0;
    for (auto _ : state) {
        const long before = AllocatedBytes();
        const long peakBefore = PeakResidentKiB();
        auto editor = std::make_unique<Editor>(env.services);
        held = AllocatedBytes() - before;
        peak = (PeakResidentKiB() - peakBefore) * 1024;
        benchmark::DoNotOptimize(editor);
    }
    state.counters["file_bytes"] = double(fileBytes);
    state.counters["document_bytes"] = double(held);
    state.counters["document_per_file_byte"] = double(held) / double(fileBytes);
    state.counters["peak_rss_growth_bytes"] = double(peak);
}
BENCHMARK(BM_DocumentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The argument of these two is the file's line count.
void BM_ReadFileIntoMemory(benchmark::State& state) {
    Env();
    const SourceFile& file = Source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ifstream in(file.path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        benchmark::DoNotOptimize(text.str().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.bytes));
}
BENCHMARK(BM_ReadFileIntoMemory)
    ->Arg(kLines)
    ->Arg(kManyLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Load, colour every line, and paint the first page (the editor is closed
// untimed).
void BM_LoadAndColour(benchmark::State& state) {
    Environment& env = Env();
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto editor = std::make_unique<Editor>(env.services, lines);
        benchmark::DoNotOptimize(editor->engine->GetDocument().GetLineCount());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Source(lines).bytes));
}
BENCHMARK(BM_LoadAndColour)
    ->Arg(kLines)
    ->Arg(kManyLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One character typed in the middle of the file and the page repainted; the
// character is taken back untimed, so the line stays as it was. The argument
// is the file's line count.
void BM_TypeInTheMiddleAndRepaint(benchmark::State& state) {
    Environment& env = Env();
    const int lines = static_cast<int>(state.range(0));
    Editor editor(env.services, lines);
    editor.engine->GotoPosition(false, TextPosition(10, lines / 2 + 3));
    editor.engine->CenterCursor();
    editor.window.InvalidateAll();
    editor.window.Update();
    for (auto _ : state) {
        editor.Key(KeyCode(KEY_X), 'x');
        state.PauseTiming();
        editor.Key(KeyCode(KEY_BACKSPACE));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeInTheMiddleAndRepaint)
    ->Arg(kLines)
    ->Arg(kManyLines)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Page Down from the top to the end of the file, each page painted.
void BM_PageDownThroughTheFile(benchmark::State& state) {
    Environment& env = Env();
    Editor editor(env.services);
    long pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.engine->GotoPosition(false, TextPosition(0, 0));
        editor.window.InvalidateAll();
        editor.window.Update();
        state.ResumeTiming();
        pages = 0;
        while (editor.engine->GetCursorPosition().line < kLines - 1) {
            editor.Key(KeyCode(KEY_PAGEDOWN));
            ++pages;
        }
    }
    state.counters["pages"] = double(pages);
    state.counters["time_per_page"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageDownThroughTheFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 1,000 characters typed untimed across the middle of the file, then every
// one of them undone, each undo repainted. The argument is the file's line count.
void BM_Undo1000Edits(benchmark::State& state) {
    Environment& env = Env();
    const int lines = static_cast<int>(state.range(0));
    Editor editor(env.services, lines);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i) {
            if (i % 50 == 0) editor.engine->GotoPosition(false, TextPosition(4, lines / 2 + i / 50));
            editor.Key(KeyCode(KEY_Y), 'y');
        }
        state.ResumeTiming();
        int undone = 0;
        while (editor.engine->GetActionList().CanUndo()) {
            editor.engine->Execute(EditorCmd::Undo);
            editor.window.Update();
            ++undone;
        }
        if (undone < 1000) state.SkipWithError("fewer undo steps than edits");
    }
}
BENCHMARK(BM_Undo1000Edits)
    ->Arg(kLines)
    ->Arg(kManyLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int Occurrences(SourceDocument& document, std::string_view word) {
    int n = 0;
    for (int32_t line = 0; line < document.GetLineCount(); ++line) {
        const std::string_view text = document.GetLine(line)->text.Text();
        for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) ++n;
    }
    return n;
}

// Replace all: "table" by "tbl" in the marked text from the top of the file
// down to the line that holds the argument's number of occurrences, with the
// final paint. A fresh editor is loaded untimed for every iteration.
void BM_ReplaceAll(benchmark::State& state) {
    Environment& env = Env();
    const int wanted = static_cast<int>(state.range(0));
    long paints = 0;
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Editor editor(env.services);
        SourceDocument& document = editor.engine->GetDocument();
        int found = 0;
        TextPosition end = document.GetEndPosition();
        for (int32_t line = 0; line < document.GetLineCount() && found < wanted; ++line) {
            const std::string_view text = document.GetLine(line)->text.Text();
            for (size_t at = text.find("table"); at != std::string_view::npos && found < wanted;
                 at = text.find("table", at + 1)) {
                if (++found == wanted) end = TextPosition(static_cast<int16_t>(at + 5), line);
            }
        }
        editor.engine->SetSelection(TextPosition(0, 0), end);
        editor.window.Update();
        const long before = editor.window.Paints();
        const int occurrences = Occurrences(document, "table");
        state.ResumeTiming();
        editor.engine->Execute(EditorCmd::Replace);
        editor.window.Update();
        state.PauseTiming();
        paints = editor.window.Paints() - before;
        replaced = occurrences - Occurrences(document, "table");
        if (replaced != found) state.SkipWithError("not every occurrence was replaced");
        state.ResumeTiming();
    }
    state.counters["replacements"] = double(replaced);
    state.counters["paints"] = double(paints);
}
BENCHMARK(BM_ReplaceAll)
    ->Arg(1875)
    ->Arg(37500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Replace all in the whole file: "table" by "tbl" from the top, without
// questions (the editor loaded untimed); then its undo, one step painted once,
// back to the text as loaded, and its redo. Reported beside each other: the
// replace-all, the undo and the redo, with the replacements and paints. The
// argument is the file's line count.
void BM_ReplaceAllUndoRedo(benchmark::State& state) {
    Environment& env = Env();
    const int lines = static_cast<int>(state.range(0));
    double replaceSeconds = 0, undoSeconds = 0, redoSeconds = 0;
    long paints = 0;
    int replaced = 0;
    const char* error = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        Editor editor(env.services, lines);
        SourceDocument& document = editor.engine->GetDocument();
        const std::string loaded = document.GetWholeText();
        const int occurrences = Occurrences(document, "table");
        editor.engine->SetSelection(TextPosition(0, 0), document.GetEndPosition());
        editor.window.Update();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        editor.engine->Execute(EditorCmd::Replace);
        editor.window.Update();
        auto t1 = std::chrono::steady_clock::now();
        const long before = editor.window.Paints();
        editor.engine->Execute(EditorCmd::Undo);
        editor.window.Update();
        auto t2 = std::chrono::steady_clock::now();
        paints = editor.window.Paints() - before;
        editor.engine->Execute(EditorCmd::Redo);
        editor.window.Update();
        auto t3 = std::chrono::steady_clock::now();
        state.PauseTiming();
        replaceSeconds += std::chrono::duration<double>(t1 - t0).count();
        undoSeconds += std::chrono::duration<double>(t2 - t1).count();
        redoSeconds += std::chrono::duration<double>(t3 - t2).count();
        replaced = occurrences - Occurrences(document, "table");
        editor.engine->Execute(EditorCmd::Undo);
        if (replaced != occurrences) error = "not every occurrence was replaced";
        if (document.GetWholeText() != loaded) error = "undo did not give the loaded text back";
        state.ResumeTiming();
    }
    if (error) state.SkipWithError(error);
    const double n = double(state.iterations());
    state.counters["replace_all_ms"] = replaceSeconds * 1000 / n;
    state.counters["undo_ms"] = undoSeconds * 1000 / n;
    state.counters["redo_ms"] = redoSeconds * 1000 / n;
    state.counters["undo_paints"] = double(paints);
    state.counters["replacements"] = double(replaced);
}
BENCHMARK(BM_ReplaceAllUndoRedo)
    ->Arg(kLines)
    ->Arg(kManyLines)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Replace all "a" by "aa" over one line of words of the argument's length,
// without questions, from the top, with the final paint; beside it the same
// words in lines of 80 characters. A fresh editor is loaded untimed for every
// iteration. Reported: the replacements, the occurrences left unreplaced and
// the lines the text takes afterwards (a line past 32,766 characters goes on
// behind a cut).
std::string Words(size_t length, bool shortLines) {
    static const std::string_view kWords[] = {"alpha ", "beta ", "gamma ", "delta ", "data ", "value ", "array "};
    std::string text;
    size_t lineLength = 0;
    for (size_t i = 0; text.size() < length; ++i) {
        const std::string_view word = kWords[i % std::size(kWords)];
        if (shortLines && lineLength + word.size() > 80) {
            text += "\r\n";
            lineLength = 0;
        }
        text += word;
        lineLength += word.size();
    }
    text.resize(length);
    return text;
}

void ReplaceAll(benchmark::State& state, const std::string& text, const char* replace) {
    Environment& env = Env();
    const size_t occurrences = static_cast<size_t>(std::count(text.begin(), text.end(), 'a'));
    // What each replacement adds to the text's length (-1 for an empty one).
    const long growth = static_cast<long>(std::string_view(replace).size()) - 1;
    int32_t lines = 0;
    size_t unreplaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchHost host;
        host.find = "a";
        host.replace = replace;
        host.markedText = false;
        ImageTextWindow window;
        EditorEngine engine(&window, &host, &env.services, String(), String("bench"));
        window.Attach(&engine);
        engine.GetDocument().SetText(text);
        window.InvalidateAll();
        window.Update();
        state.ResumeTiming();
        engine.Execute(EditorCmd::Replace);
        window.Update();
        state.PauseTiming();
        SourceDocument& document = engine.GetDocument();
        lines = document.GetLineCount();
        const long expected = static_cast<long>(text.size()) + static_cast<long>(occurrences) * growth;
        const long actual = static_cast<long>(document.GetWholeText().size());
        unreplaced = growth ? static_cast<size_t>((expected - actual) / growth) : 0;
        state.ResumeTiming();
    }
    state.counters["replacements"] = double(occurrences);
    state.counters["unreplaced"] = double(unreplaced);
    state.counters["lines_after"] = double(lines);
}

void ReplaceAllWords(benchmark::State& state, bool shortLines) {
    ReplaceAll(state, Words(static_cast<size_t>(state.range(0)), shortLines), "aa");
}

void BM_ReplaceAllOnOneLongLine(benchmark::State& state) { ReplaceAllWords(state, false); }
void BM_ReplaceAllOnShortLines(benchmark::State& state) { ReplaceAllWords(state, true); }
// The text sizes, each run once a repetition.
void TextSizes(benchmark::internal::Benchmark* b) {
    for (int64_t size : {5000, 10000, 20000, 40000}) b->Arg(size);
    b->Iterations(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_ReplaceAllOnOneLongLine)->Apply(TextSizes);
BENCHMARK(BM_ReplaceAllOnShortLines)->Apply(TextSizes);

// Replace all "a" by nothing over one line of "a", a tab and "b" repeated to
// the argument's length: every replacement stands behind tabs, whose display
// columns the line's characters take.
void BM_ReplaceAllOnOneLongLineWithTabs(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) text += "a\tb";
    text.resize(static_cast<size_t>(state.range(0)));
    ReplaceAll(state, text, "");
}
BENCHMARK(BM_ReplaceAllOnOneLongLineWithTabs)
    ->Arg(7500)
    ->Arg(15000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
