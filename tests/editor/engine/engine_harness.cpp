/*
 * Runs an editor engine against a simulated window, so tests can send keys and mouse events and
 * then inspect the resulting picture as data. The harness passes itself to the engine as window,
 * host and services; the engine reports damage through Invalidate and Scroll, and Update turns the
 * collected rectangle into one erase followed by one clipped paint. Drawing ends in a screen model
 * of glyphs keyed by position plus one highlight byte per pixel. Dialog calls draw their answers
 * from queues that a test fills beforehand, and an empty goto-line, find or confirm queue records
 * a test failure and cancels. An engine must be opened before any input method is used.
 */
#include "tests/editor/engine/engine_harness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tools/drop_event.h"
#include "platform/tools/scripted_responder.h"

namespace enginetest {

// ---------------------------------------------------------------------------
// ScreenDevice

ScreenDevice::ScreenDevice(long width, long height)
    : RecordingDevice(Size(width, height)), width_(width), height_(height) {
    // One byte per pixel, row by row: a 352 x 180 screen takes 63360 entries, and pixel (x, y)
    // sits at y * width + x.
    screen_.inverted.assign(static_cast<size_t>(width * height), 0);
}

void ScreenDevice::DevDrawText(const Point& pos, const String& text, const DeviceState& state) {
    RecordingDevice::DevDrawText(pos, text, state);
    for (uint16_t i = 0; i < text.Len(); ++i) {
        const long x = pos.X() + i * GetCharWidth();
        const long y = pos.Y();
        // Clipping is decided by the cell's top-left pixel alone, so a glyph is kept or dropped
        // whole, never cut.
        if (state.clipped && !state.clipRect.IsInside(Point(x, y))) continue;
        if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
        Glyph g;
        g.c = text.GetChar(i);
        g.color = state.font.GetColor().GetColorName();
        // A transparent font gives -1, which keeps "no background" apart from a named fill colour
        // when two screens are compared.
        g.fill = state.font.IsTransparent() ? -1 : state.font.GetFillColor().GetColorName();
        // A drawn blank removes the entry, so it compares equal to a cell where nothing was drawn.
        if (g.c == ' ')
            screen_.glyphs.erase({x, y});
        else
            screen_.glyphs[{x, y}] = g;
    }
}

// Flips each pixel instead of setting it: inverting the same area twice restores it, so an engine
// that highlights a pixel once too often shows up as a difference.
void ScreenDevice::DevInvert(const Rectangle& rect, const DeviceState& state) {
    RecordingDevice::DevInvert(rect, state);
    // Rectangles include their right and bottom edge, hence width - 1 and height - 1; this cut
    // also keeps the index below inside the array.
    Rectangle r = rect.GetIntersection(Rectangle(0, 0, width_ - 1, height_ - 1));
    if (state.clipped) r.Intersection(state.clipRect);
    if (r.IsEmpty()) return;
    for (long y = r.Top(); y <= r.Bottom(); ++y)
        for (long x = r.Left(); x <= r.Right(); ++x) screen_.inverted[static_cast<size_t>(y * width_ + x)] ^= 1;
}

void ScreenDevice::Erase(const Rectangle& rect) {
    const Rectangle r = rect.GetIntersection(Rectangle(0, 0, width_ - 1, height_ - 1));
    if (r.IsEmpty()) return;
    for (auto it = screen_.glyphs.begin(); it != screen_.glyphs.end();) {
        if (r.IsInside(Point(it->first.first, it->first.second)))
            it = screen_.glyphs.erase(it);
        else
            ++it;
    }
    // The highlight has to go too, because DevInvert toggles: painting a selection over leftover
    // highlight would switch it off.
    for (long y = r.Top(); y <= r.Bottom(); ++y)
        for (long x = r.Left(); x <= r.Right(); ++x) screen_.inverted[static_cast<size_t>(y * width_ + x)] = 0;
}

// Moves glyphs and highlight by (dx, dy) inside the area. What leaves the area is lost, what lies
// outside it stays, and the strip left behind is blank until it is painted.
void ScreenDevice::ScrollArea(long dx, long dy, const Rectangle& area) {
    const Rectangle a = area.GetIntersection(Rectangle(0, 0, width_ - 1, height_ - 1));
    if (a.IsEmpty()) return;
    // Shifted glyphs are collected here and put back after the loop; inserted at once, they could
    // be met again by the iteration or overwrite a glyph not yet moved.
    std::map<std::pair<long, long>, Glyph> moved;
    for (auto it = screen_.glyphs.begin(); it != screen_.glyphs.end();) {
        const Point p(it->first.first, it->first.second);
        if (!a.IsInside(p)) {
            ++it;
            continue;
        }
        const Point q(p.X() + dx, p.Y() + dy);
        if (a.IsInside(q)) moved[{q.X(), q.Y()}] = it->second;
        it = screen_.glyphs.erase(it);
    }
    for (auto& [k, g] : moved) screen_.glyphs[k] = g;
    std::vector<uint8_t> copy = screen_.inverted;
    for (long y = a.Top(); y <= a.Bottom(); ++y)
        for (long x = a.Left(); x <= a.Right(); ++x) {
            // Works backwards from the target: with dy = -16, the pixel at y = 0 takes its value
            // from y = 16. Reading from the copy keeps already written rows from being used as
            // sources.
            const long sx = x - dx, sy = y - dy;
            screen_.inverted[static_cast<size_t>(y * width_ + x)] =
                a.IsInside(Point(sx, sy)) ? copy[static_cast<size_t>(sy * width_ + sx)] : 0;
        }
}

// The position must lie on the screen, as the index is not checked.
bool ScreenDevice::IsInverted(long x, long y) const { return screen_.inverted[static_cast<size_t>(y * width_ + x)]; }

std::string ScreenDevice::RowText(long x, long y, int cells, int charWidth) const {
    std::string out;
    for (int i = 0; i < cells; ++i) {
        // A glyph is found only if its left edge is exactly at x + i * charWidth and its top at y;
        // a position off the cell grid reads as blank.
        auto it = screen_.glyphs.find({x + i * charWidth, y});
        out.push_back(it == screen_.glyphs.end() ? ' ' : it->second.c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

int ScreenDevice::ColorAt(long x, long y) const {
    auto it = screen_.glyphs.find({x, y});
    return it == screen_.glyphs.end() ? -1 : it->second.color;
}

// ---------------------------------------------------------------------------
// EngineHarness

EngineHarness::EngineHarness(int columns, int lines) {
    // The configuration file lives in the harness's own temporary directory, and the style
    // settings are built on that Config, so it has to exist first.
    config_ = std::make_unique<Config>(String((dir / "zub.ini").string()));
    styles_ = std::make_unique<EditorStyleSettings>(*config_);
    // For 40 x 10 cells this gives 41 * 8 + 8 + 16 = 352 by 10 * 16 + 20 = 180 pixels; the taller
    // of the two bottom bars decides the height.
    const long width = (columns + 1) * 8 + 8 + GetScrollBarWidth();
    const long height = lines * 16 + std::max(GetScrollBarHeight(), GetStatusBarHeight());
    device_ = std::make_unique<ScreenDevice>(width, height);
}

// The engine goes first, while all the harness state is still alive. Left to member destruction,
// it would outlive pending_ and invalidations_, which are declared after it.
EngineHarness::~EngineHarness() { engine_.reset(); }

EditorEngine& EngineHarness::OpenText(const std::string& text, const std::string& t) {
    // Destroys the previous engine before the next one is built, so references from earlier Open
    // calls become invalid. While the constructor runs engine_ is null, and Update returns without
    // painting.
    engine_.reset();
    engine_ = std::make_unique<EditorEngine>(this, this, this, String(text), String(t));
    InvalidateAll();
    Update();
    // Drops the rectangles caused by opening, so that Invalidations() starts with what the test
    // itself triggers.
    invalidations_.clear();
    return *engine_;
}

EditorEngine& EngineHarness::OpenFile(const std::string& fileName, const std::string& defaultText) {
    engine_.reset();
    engine_ = std::make_unique<EditorEngine>(this, this, this, String("file"), String(fileName), String(defaultText));
    InvalidateAll();
    Update();
    invalidations_.clear();
    return *engine_;
}

EditorEngine& EngineHarness::OpenEmpty(bool untitledFlag) {
    engine_.reset();
    engine_ = std::make_unique<EditorEngine>(this, this, this, untitledFlag);
    InvalidateAll();
    Update();
    return *engine_;
}

void EngineHarness::SetCursor(int16_t column, int32_t line) { engine_->GotoPosition(false, TextPosition(column, line)); }

void EngineHarness::Key(uint16_t code, char character) { engine_->KeyInput(KeyCode(code), character); }

// Return and Tab are sent with their key codes, since the engine's key map handles them; other
// characters go with code 0 and count as plain typing.
void EngineHarness::Type(const std::string& text) {
    for (char c : text) {
        if (c == '\r')
            Key(KEY_RETURN, 13);
        else if (c == '\t')
            Key(KEY_TAB, 9);
        else
            Key(0, c);
    }
}

// Points inside the cell, not at its edge: column 3, row 2 gives x = origin + 25, or origin + 30
// for the right half, and y = 37. The origin shifts x when the view is scrolled sideways.
Point EngineHarness::CellPoint(int column, int row, bool rightHalf) const {
    return Point(engine_->GetOriginX() + column * 8 + (rightHalf ? 6 : 1), row * 16 + 5);
}

void EngineHarness::Click(const Point& p, uint16_t modifier, uint16_t clicks, uint16_t buttons) {
    engine_->MouseButtonDown(EditorMouseEvent(p, clicks, buttons, modifier));
    // The release carries no buttons, because none is held any more.
    engine_->MouseButtonUp(EditorMouseEvent(p, clicks, 0, modifier));
}

void EngineHarness::Drag(const Point& from, const Point& to, uint16_t modifier) {
    engine_->MouseButtonDown(EditorMouseEvent(from, 1, MOUSE_LEFT, modifier));
    // A stop halfway gives the engine a move event before the one at the target, as a real drag
    // would.
    engine_->MouseMove(EditorMouseEvent(Point((from.X() + to.X()) / 2, (from.Y() + to.Y()) / 2), 0, MOUSE_LEFT, modifier));
    engine_->MouseMove(EditorMouseEvent(to, 0, MOUSE_LEFT, modifier));
    engine_->MouseButtonUp(EditorMouseEvent(to, 1, 0, modifier));
}

::testing::AssertionResult EngineHarness::ScreenIsConsistent() {
    // Only the text area counts: the bars cover the rest of the window.
    const Rectangle area = engine_->GetTextRect();
    const long width = device_->GetOutputSizePixel().Width();
    auto visible = [&](const ScreenDevice::Screen& full) {
        ScreenDevice::Screen part;
        for (const auto& [k, g] : full.glyphs)
            if (area.IsInside(Point(k.first, k.second))) part.glyphs[k] = g;
        // Keeps the full screen size with zeros outside the text area, so the same index works in
        // both arrays and the bars cannot cause a difference.
        part.inverted.assign(full.inverted.size(), 0);
        for (long y = area.Top(); y <= area.Bottom(); ++y)
            for (long x = area.Left(); x <= area.Right(); ++x)
                part.inverted[static_cast<size_t>(y * width + x)] = full.inverted[static_cast<size_t>(y * width + x)];
        return part;
    };
    // Paints what is still pending first; damage the engine has already reported is not an
    // inconsistency. The check itself adds to invalidations_ and paints.
    Update();
    const ScreenDevice::Screen before = visible(device_->GetScreen());
    InvalidateAll();
    Update();
    const ScreenDevice::Screen after = visible(device_->GetScreen());
    if (before == after) return ::testing::AssertionSuccess();
    long differentPixels = 0;
    for (size_t i = 0; i < before.inverted.size(); ++i) differentPixels += before.inverted[i] != after.inverted[i];
    long differentGlyphs = 0;
    // Counts glyphs that are new or changed in the fresh picture; the loop after it adds those
    // that were on the screen but should be gone.
    for (const auto& [k, g] : after.glyphs) {
        auto it = before.glyphs.find(k);
        if (it == before.glyphs.end() || !(it->second == g)) ++differentGlyphs;
    }
    for (const auto& [k, g] : before.glyphs)
        if (!after.glyphs.count(k)) ++differentGlyphs;
    return ::testing::AssertionFailure() << "screen differs from a fresh repaint: " << differentPixels
                                         << " highlight pixels, " << differentGlyphs << " characters";
}

void EngineHarness::Invalidate(const Rectangle& rect) {
    invalidations_.push_back(rect);
    // The pending area is one bounding rectangle, so two distant invalidations also repaint what
    // lies between them; invalidations_ keeps them separate.
    pending_.Union(rect);
}

void EngineHarness::InvalidateAll() {
    Invalidate(Rectangle(Point(0, 0), device_->GetOutputSizePixel()));
}

void EngineHarness::Update() {
    // updating_ stops a nested Update call made from within Paint.
    if (updating_ || pending_.IsEmpty() || !engine_) return;
    updating_ = true;
    ++paints;
    const Rectangle area = pending_;
    // Cleared before painting, so anything invalidated during Paint is kept for the next Update.
    pending_ = Rectangle();
    device_->Erase(area);
    device_->SetPaintClip(&area);
    engine_->Paint(area);
    device_->SetPaintClip(nullptr);
    updating_ = false;
}

void EngineHarness::Scroll(long dx, long dy, const Rectangle& area) {
    device_->ScrollArea(dx, dy, area);
    // Damage not yet painted travels with the picture: pending rows 32 to 47 scrolled by -16 also
    // make 16 to 31 stale, so the pending area grows to 16 to 47.
    if (!pending_.IsEmpty() && pending_.IsOver(area)) {
        Rectangle moved = pending_;
        moved.Move(dx, dy);
        pending_.Union(moved.GetIntersection(area));
    }
    // The part of the area the move uncovered.
    Rectangle uncovered;
    // One strip is built per call, so a scroll is expected along a single axis. With dy = -16 and
    // a bottom of 159, the strip is rows 144 to 159.
    if (dy > 0) uncovered = Rectangle(area.Left(), area.Top(), area.Right(), area.Top() + dy - 1);
    if (dy < 0) uncovered = Rectangle(area.Left(), area.Bottom() + dy + 1, area.Right(), area.Bottom());
    if (dx > 0) uncovered = Rectangle(area.Left(), area.Top(), area.Left() + dx - 1, area.Bottom());
    if (dx < 0) uncovered = Rectangle(area.Right() + dx + 1, area.Top(), area.Right(), area.Bottom());
    Invalidate(uncovered.GetIntersection(area));
}

uint16_t EngineHarness::ExecuteDrag(uint16_t) { return onDrag ? onDrag() : DROP_NONE; }

bool EngineHarness::RunFileDialog(uint16_t style, const String& t, uint32_t helpId, bool createButton, String& path) {
    AskedDialog asked;
    asked.kind = DialogKind::File;
    asked.title = t;
    asked.helpId = helpId;
    asked.style = style;
    asked.text = createButton ? String("~Create") : String();
    const std::optional<ScriptedAnswer> answer = ScriptedResponder::Take(asked);
    // A missing answer or code 0 acts as Cancel and leaves path untouched.
    if (!answer || answer->code == 0) return false;
    path = answer->fileName;
    return true;
}

bool EngineHarness::RunGotoLineDialog(int32_t maxLine, int32_t& line) {
    gotoMaxima.push_back(maxLine);
    if (gotoAnswers.empty()) {
        ADD_FAILURE() << "unexpected goto line dialog";
        return false;
    }
    const std::optional<int32_t> answer = gotoAnswers.front();
    gotoAnswers.pop_front();
    // An empty optional plays Cancel: the line passed in is not changed.
    if (!answer) return false;
    line = *answer;
    return true;
}

int EngineHarness::RunFindDialog(FindOptions& options, String& findText) {
    String unused;
    // Find shares the queue and the log of the replace dialog; the replacement text is thrown
    // away.
    return RunReplaceDialog(options, findText, unused);
}

int EngineHarness::RunReplaceDialog(FindOptions& options, String& findText, String& replaceText) {
    // Logged before choose runs, so a test sees the options as the engine offered them.
    findDialogsShown.push_back(options);
    if (findAnswers.empty()) {
        ADD_FAILURE() << "unexpected find dialog";
        return 0;
    }
    FindAnswer answer = findAnswers.front();
    findAnswers.pop_front();
    if (answer.code == 0) return 0;
    findText = String(answer.find);
    replaceText = String(answer.replace);
    if (answer.choose) answer.choose(options);
    return answer.code;
}

int EngineHarness::RunConfirmDialog(const String& findText, bool& confirm) {
    confirmTexts.emplace_back(findText.View());
    if (confirmAnswers.empty()) {
        ADD_FAILURE() << "unexpected confirmation";
        return 0;
    }
    const ConfirmAnswer answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    confirm = answer.confirm;
    return answer.code;
}

void EngineHarness::RemoveEditor(EditorEngine* engine) {
    editors.erase(std::remove(editors.begin(), editors.end(), engine), editors.end());
}

}  // namespace enginetest
