// Runs the editor engine's commands as the input gives them (typing, Return,
// the deletes, Tab, overwrite, blocks, the clipboard, indenting, Move block,
// replace, word wrap switched and the window resized, all in narrow windows,
// with undo and redo in between), then undoes every step one at a time and
// redoes them all. The text before each command must come back when its steps
// are undone, undo-all must give the first text and redo-all the edited one.
// After every command and every step: offsets and positions agree with a walk
// over the lines, the colours are those of the text coloured afresh, and no
// redo step is left once the text changed otherwise than by undo or redo.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "editor/engine/editor_engine.h"
#include "editor/engine/find_state.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/recording_device.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"

namespace {

void CheckAt(bool condition, int line) {
    if (condition) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}
#define Check(condition) CheckAt(condition, __LINE__)

constexpr long kCharWidth = 8;
constexpr long kLineHeight = 16;

// Measures like the recording device and keeps nothing.
class QuietDevice : public RecordingDevice {
public:
    QuietDevice() : RecordingDevice(Size(400, 200), 96, kCharWidth, kLineHeight) {}

protected:
    void DrawCall(const MetaAction&) override {}
    void DevDrawLine(const Point&, const Point&, const DeviceState&) override {}
    void DevDrawRect(const Rectangle&, const DeviceState&) override {}
    void DevDrawEllipse(const Rectangle&, const DeviceState&) override {}
    void DevDrawPolygon(const std::vector<Point>&, const DeviceState&) override {}
    void DevDrawText(const Point&, const String&, const DeviceState&) override {}
    void DevDrawBitmap(const Rectangle&, const Bitmap&, const DeviceState&) override {}
    void DevDrawPixel(const Point&, const Color&, const DeviceState&) override {}
    void DevInvert(const Rectangle&, const DeviceState&) override {}
};

// A text area of a number of cells that paints what was invalidated at each update.
class FuzzWindow : public EditorTextWindow {
public:
    void SetCells(int columns, int lines) {
        device_.SetOutputSizePixel(Size((columns + 2) * kCharWidth + 16, lines * kLineHeight + 20));
    }
    void Attach(EditorEngine* engine) { engine_ = engine; }

    OutputDevice& GetDevice() override { return device_; }
    void Invalidate(const Rectangle& rect) override {
        if (dirty_.IsEmpty())
            dirty_ = rect;
        else
            dirty_.Union(rect);
    }
    void InvalidateAll() override { Invalidate(Rectangle(Point(0, 0), device_.GetOutputSizePixel())); }
    void Update() override {
        if (!engine_ || painting_ || dirty_.IsEmpty()) return;
        const Rectangle area = dirty_;
        dirty_ = Rectangle();
        painting_ = true;
        engine_->Paint(area);
        painting_ = false;
    }
    void Scroll(long, long, const Rectangle& area) override { Invalidate(area); }
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    uint16_t ExecuteDrag(uint16_t) override { return 0; }
    void Beep() override {}
    long GetScrollBarWidth() const override { return 16; }
    long GetScrollBarHeight() const override { return 16; }
    long GetStatusBarHeight() const override { return 20; }

private:
    QuietDevice device_;
    EditorEngine* engine_ = nullptr;
    Rectangle dirty_;
    bool painting_ = false;
};

// Answers the replace dialog with what the input chose; other dialogs are cancelled.
class FuzzHost : public EditorHost {
public:
    void SetTitle(const String&) override {}
    bool CloseWindow() override { return true; }
    Window* GetFrameWindow() override { return nullptr; }
    bool RunFileDialog(uint16_t, const String&, uint32_t, bool, String&) override { return false; }
    bool RunGotoLineDialog(int32_t, int32_t&) override { return false; }
    int RunReplaceDialog(FindOptions& options, String& findText, String& replaceText) override {
        options.caseSensitive = flags & 1;
        options.wordsOnly = flags & 2;
        options.regularExpressions = flags & 4;
        options.fromTop = flags & 8;
        options.backward = flags & 16;
        options.markedText = flags & 32;
        options.confirm = false;
        findText = String(find);
        replaceText = String(replace);
        return 20;
    }

    std::string find;
    std::string replace;
    unsigned flags = 0;
};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool Empty() const { return at >= size; }
    uint8_t Next() { return at < size ? data[at++] : 0; }
    std::string Bytes(size_t most) {
        std::string s;
        const size_t n = Next() % (most + 1);
        for (size_t i = 0; i < n && !Empty(); ++i) s.push_back(static_cast<char>(Next()));
        return s;
    }
};

// The line starts as a walk from the first line finds them.
void CheckOffsets(SourceDocument& doc) {
    int32_t start = 0;
    for (int32_t l = 0; l < doc.GetLineCount(); ++l) {
        const SourceLine* line = doc.GetLine(l);
        const int32_t len = line->text.Len();
        Check(doc.OffsetOf(0, l) == start);
        Check(doc.OffsetOf(static_cast<int16_t>(len), l) == start + len);
        const int32_t separator = line->softWrapped ? 0 : 2;
        for (int32_t k = 0; k <= len + separator - (separator ? 1 : 0); ++k) {
            const TextPosition expected(static_cast<int16_t>(k > len ? len : k), l);
            if (l > 0 && k == 0 && doc.GetLine(l - 1)->softWrapped) continue;   // the end of the line before
            Check(doc.PositionOf(start + k) == expected);
        }
        start += len + separator;
    }
    Check(doc.PositionOf(start + 5) == doc.GetEndPosition());
}

// The colours of the text as it reads, coloured from scratch in a document of
// its own, against the engine's (a soft break is no line end).
void CheckColours(SourceDocument& doc) {
    SourceDocument fresh;
    SyntaxScanner scanner(&fresh);
    fresh.SetScanner(&scanner);
    fresh.SetText(doc.GetWholeText());
    std::string mine, theirs;
    for (int32_t l = 0; l < doc.GetLineCount(); ++l) {
        const SourceLine* line = doc.GetLine(l);
        mine.append(line->text.Styles());
        if (!line->softWrapped) mine.push_back('|');
    }
    for (int32_t l = 0; l < fresh.GetLineCount(); ++l) {
        theirs.append(fresh.GetLine(l)->text.Styles());
        theirs.push_back('|');
    }
    Check(mine == theirs);
}

void CheckDocument(EditorEngine& engine) {
    CheckOffsets(engine.GetDocument());
    CheckColours(engine.GetDocument());
}

struct Setup {
    ResMgr first{"zubres.dll"}, second{"zubres1.dll"}, third{"zubres2.dll"};
    Setup() { SetTextLibraries(&first, &second, &third); }
};

// What the text must be: before a step is undone (known for the first step
// of each command), and after a step is redone.
struct UndoEntry {
    std::optional<std::string> before;
};
struct RedoEntry {
    std::string after;
};

constexpr uint16_t kMoves[] = {103, 104, 105, 106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117,
                               119, 120, 122, 123, 124, 125, 126, 128, 129, 132, 133, 134, 135, 136};
constexpr uint16_t kSelections[] = {102, 23, 118, 19, 121, 131};

TextPosition PositionFrom(Input& in, SourceDocument& doc) {
    const int32_t line = in.Next() % doc.GetLineCount();
    const int16_t column = static_cast<int16_t>(in.Next() % (doc.GetLine(line)->text.Len() + 3));
    return TextPosition(column, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    Input in{data, size};
    Clipboard::Clear();
    FuzzWindow window;
    FuzzHost host;
    int columns = 4 + in.Next() % 30;
    const int lines = 2 + in.Next() % 8;
    const uint8_t flags = in.Next();
    window.SetCells(columns, lines);
    const std::string initial = in.Bytes(160);
    EditorEngine engine(&window, &host, nullptr, String(initial), String("fuzz"));
    window.Attach(&engine);
    if (flags & 1) engine.SetWordWrap(true);
    window.InvalidateAll();
    window.Update();
    SourceDocument& doc = engine.GetDocument();
    ActionList& actions = engine.GetActionList();
    const std::string start = doc.GetWholeText();
    CheckDocument(engine);

    std::vector<UndoEntry> undo;
    std::vector<RedoEntry> redo;
    for (int op = 0; op < 160 && !in.Empty() && actions.GetUndoCount() < 600; ++op) {
        const std::string before = doc.GetWholeText();
        const size_t u0 = actions.GetUndoCount(), r0 = actions.GetRedoCount();
        const bool small = before.size() < 1500;
        const uint8_t code = in.Next() % 29;
        switch (code) {
        case 0: {
            const char c = static_cast<char>(in.Next());
            if (small) engine.Execute(EditorCmd::InsertChar, c);
            break;
        }
        case 1: engine.Execute(EditorCmd::Return, 13); break;
        case 2: engine.Execute(EditorCmd::Delete); break;
        case 3: engine.Execute(EditorCmd::Backspace); break;
        case 4: engine.Execute(EditorCmd::DeleteLine); break;
        case 5: engine.Execute(EditorCmd::DeleteToEol); break;
        case 6: engine.Execute(EditorCmd::DeleteWord); break;
        case 7: engine.Execute(EditorCmd::Tab, 9); break;
        case 8: engine.Execute(EditorCmd::BackTab); break;
        case 9: engine.Execute(EditorCmd::InsertOverwrite); break;
        case 10: {
            const TextPosition a = PositionFrom(in, doc);
            const TextPosition b = PositionFrom(in, doc);
            engine.SetSelection(a, b);
            break;
        }
        case 11: engine.Execute(EditorCmd::DeleteBlock); break;
        case 12: engine.Execute(EditorCmd::Cut); break;
        case 13: engine.Execute(EditorCmd::Copy); break;
        case 14:
            if (small) engine.Execute(EditorCmd::Paste);
            break;
        case 15: engine.Execute(EditorCmd::IndentBlock); break;
        case 16: engine.Execute(EditorCmd::UnindentBlock); break;
        case 17: engine.Execute(EditorCmd::MoveBlock); break;
        case 18: {
            host.find = in.Bytes(3);
            host.replace = in.Bytes(3);
            host.flags = in.Next();
            // Replacing without questions, the whole run is one step.
            if (!host.find.empty() && before.size() < 200) engine.Execute(EditorCmd::Replace);
            Check(actions.GetUndoCount() <= u0 + 1);
            break;
        }
        case 19: engine.SetWordWrap(!engine.IsWordWrapOn()); break;
        case 20:
            columns = 4 + in.Next() % 30;
            window.SetCells(columns, lines);
            engine.Resize();
            window.InvalidateAll();
            break;
        case 21: engine.Execute(kMoves[in.Next() % (sizeof kMoves / sizeof kMoves[0])]); break;
        case 22: engine.GotoPosition(false, PositionFrom(in, doc)); break;
        case 23: engine.Execute(EditorCmd::InsertLine); break;
        case 24: engine.Execute(EditorCmd::Undo); break;
        case 25: engine.Execute(EditorCmd::Redo); break;
        case 26: Clipboard::CopyString(String(in.Bytes(40))); break;
        case 27: engine.Execute(kSelections[in.Next() % (sizeof kSelections / sizeof kSelections[0])]); break;
        default: engine.Execute(static_cast<uint16_t>(139 + in.Next() % 12)); break;
        }
        window.Update();
        const std::string after = doc.GetWholeText();
        const size_t u1 = actions.GetUndoCount(), r1 = actions.GetRedoCount();
        if (code == 24 && u0 > 0) {
            Check(u1 + 1 == u0 && r1 == r0 + 1);
            if (undo.back().before) Check(after == *undo.back().before);
            undo.pop_back();
            redo.push_back(RedoEntry{before});
        } else if (code == 25 && r0 > 0) {
            Check(u1 == u0 + 1 && r1 + 1 == r0);
            Check(after == redo.back().after);
            redo.pop_back();
            undo.push_back(UndoEntry{before});
        } else {
            Check(u1 >= u0);
            Check(r1 == r0 || r1 == 0);
            // Redo never replays a step on a text that changed since it was undone.
            if (after != before) Check(r1 == 0);
            if (r1 == 0) redo.clear();
            for (size_t k = u0; k < u1; ++k) undo.push_back(UndoEntry{k == u0 ? std::optional(before) : std::nullopt});
        }
        Check(undo.size() == actions.GetUndoCount() && redo.size() == actions.GetRedoCount());
        CheckDocument(engine);
    }

    // Everything undone step by step, then redone.
    for (int round = 0; round < 2; ++round) {
        while (actions.CanUndo()) {
            const std::string before = doc.GetWholeText();
            engine.Execute(EditorCmd::Undo);
            window.Update();
            if (undo.back().before) Check(doc.GetWholeText() == *undo.back().before);
            undo.pop_back();
            redo.push_back(RedoEntry{before});
            CheckDocument(engine);
        }
        Check(doc.GetWholeText() == start);
        const std::string edited = redo.empty() ? start : redo.front().after;
        while (actions.CanRedo()) {
            const std::string before = doc.GetWholeText();
            engine.Execute(EditorCmd::Redo);
            window.Update();
            Check(doc.GetWholeText() == redo.back().after);
            redo.pop_back();
            undo.push_back(UndoEntry{before});
            CheckDocument(engine);
        }
        Check(doc.GetWholeText() == edited);
    }
    return 0;
}
