// Painting of the text area in token colours, the selection highlight kept
// by differences, and the mouse: placing the cursor, selecting, double and
// right clicks, and dragging the selection.
#include <algorithm>
#include <memory>

#include "editor/engine/editor_engine.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/color.h"
#include "platform/tools/drop_event.h"
#include "platform/tools/graphics.h"
#include "platform/tools/output_device.h"

// ---------------------------------------------------------------------------
// Selection region

SelectionRegion::SelectionRegion(EditorEngine& engine, TextPosition start, TextPosition end)
    : firstColumn_(engine.firstColumn_), topLine_(engine.topLine_) {
    Build(engine, start, end);
}

// Yields at most one rectangle per line in view, measured from the first column and top line
// stored in the region, not from the engine's current ones. The ends may come in either order;
// equal ends or a cell size of zero leave the region empty.
void SelectionRegion::Build(EditorEngine& engine, TextPosition start, TextPosition end) {
    if (end < start) std::swap(start, end);
    if (!(start < end) || engine.charWidth_ == 0 || engine.lineHeight_ == 0) return;
    const Rectangle& text = engine.textRect_;
    const int first = firstColumn_;
    const int clip = first + engine.visibleColumns_ + 2;
    // This is the row after the last whole one, so a line showing only in part at the bottom is
    // covered too.
    const int32_t lastRow = topLine_ + engine.visibleLines_;
    SourceDocument& document = engine.document_;
    const int32_t fromLine = std::max(start.line, topLine_);
    const int32_t toLine = std::min(end.line, lastRow);
    for (int32_t line = fromLine; line <= toLine; ++line) {
        // A line is cut only at an end of the selection that lies in it; lines between the ends
        // span the full width. An end left of the view is pulled to its first column when it is
        // the start, and one right of it to `clip` when it is the end; otherwise the line is
        // dropped.
        const bool leftEnd = line != start.line;
        const bool rightEnd = line != end.line;
        int from = first;
        int to = clip;
        if (!leftEnd) {
            int16_t c = start.column;
            document.DisplayColumnOf(line, c);
            from = std::max<int>(c, first);
            if (from >= clip) continue;
        }
        if (!rightEnd) {
            int16_t c = end.column;
            document.DisplayColumnOf(line, c);
            to = std::min<int>(c, clip);
            if (to < first) continue;
        }
        const long left = leftEnd ? text.Left() : (from - first) * engine.charWidth_ + text.Left();
        // The end column is exclusive, hence the - 1. Columns 3 to 7 with `first` 0, cells 8
        // pixels wide and a left edge of 0 give pixels 24 to 55. An end at the first visible
        // column makes right less than left, and the line is skipped.
        const long right = rightEnd || to == clip ? text.Right() : (to - first) * engine.charWidth_ + text.Left() - 1;
        if (right < left) continue;
        const long top = (line - topLine_) * engine.lineHeight_ + text.Top();
        // The bottom row takes just the pixels left over in the text rectangle; if there are none,
        // bottom is less than top and the row is skipped.
        const long bottom = line == lastRow ? text.Bottom() : top + engine.lineHeight_ - 1;
        if (bottom < top) continue;
        rects_.emplace_back(left, top, right, bottom);
    }
}

void SelectionRegion::ShiftTo(const EditorEngine& engine, int16_t firstColumn, int32_t topLine) {
    const long dx = static_cast<long>(firstColumn_ - firstColumn) * engine.charWidth_;
    const long dy = static_cast<long>(topLine_ - topLine) * engine.lineHeight_;
    for (Rectangle& r : rects_) r.Move(dx, dy);
    firstColumn_ = firstColumn;
    topLine_ = topLine;
}

// ---------------------------------------------------------------------------
// Highlight

void EditorEngine::InvertRect(const Rectangle& rect) {
    if (!window_ || rect.IsEmpty()) return;
    const Rectangle r = rect.GetIntersection(textRect_);
    if (!r.IsEmpty()) Device().Invert(r);
}

// Inverts just the columns covered by one of two overlapping rectangles, leaving the shared part
// highlighted. With 24 to 55 now and 24 to 39 before, only 40 to 55 is inverted, whether the
// selection grew or shrank by that part.
void EditorEngine::InvertDifference(const Rectangle& now, const Rectangle& old) {
    const Rectangle overlap = now.GetIntersection(old);
    const long top = overlap.Top();
    const long bottom = overlap.Bottom();
    // The parts left and right of the overlap belong to one of the two only.
    const long leftFrom = std::min(now.Left(), old.Left());
    if (leftFrom < overlap.Left()) InvertRect(Rectangle(leftFrom, top, overlap.Left() - 1, bottom));
    const long rightTo = std::max(now.Right(), old.Right());
    if (rightTo > overlap.Right()) InvertRect(Rectangle(overlap.Right() + 1, top, rightTo, bottom));
}

// Brings the inverted pixels in line with selStart_ and selEnd_. `old` must be the region inverted
// on the screen, at its present scroll position; null means nothing is inverted yet. As inverting
// twice restores a pixel, a wrong `old` would leave stray highlighted or bare patches.
void EditorEngine::UpdateHighlight(const SelectionRegion* old) {
    if (!window_ || !selectionShown_) return;
    const bool caret = caret_.visible;
    caret_.visible = false;
    SelectionRegion now(*this, selStart_, selEnd_);
    if (!old) {
        for (const Rectangle& r : now.Rects()) InvertRect(r);
    } else {
        std::vector<bool> matched(old->Rects().size(), false);
        for (const Rectangle& n : now.Rects()) {
            bool any = false;
            for (size_t i = 0; i < old->Rects().size(); ++i) {
                const Rectangle& o = old->Rects()[i];
                if (!n.IsOver(o)) continue;
                any = true;
                matched[i] = true;
                InvertDifference(n, o);
            }
            if (!any) InvertRect(n);
        }
        // Old rectangles that met no new one are no longer selected; inverting them again removes
        // their highlight.
        for (size_t i = 0; i < matched.size(); ++i)
            if (!matched[i]) InvertRect(old->Rects()[i]);
    }
    caret_.visible = caret;
}

// ---------------------------------------------------------------------------
// Painting

void EditorEngine::DrawInCells(OutputDevice& device, const Point& pos, const String& text) {
    if (cellExact_) {
        device.DrawText(pos, text);
        return;
    }
    // The font's own advance does not match the cell width here, so each character is placed by
    // itself. Otherwise the text would drift away from the columns that the highlight and
    // PositionAt compute from charWidth_.
    const std::string_view chars = text.View();
    for (size_t i = 0; i < chars.size(); ++i)
        device.DrawText(Point(pos.X() + static_cast<long>(i) * charWidth_, pos.Y()), String(chars[i]));
}

void EditorEngine::Paint(const Rectangle& area) {
    if (!charWidth_ || !lineHeight_ || !window_ || area.IsEmpty()) return;
    Rectangle rect = area;
    if (WrapToView()) {
        // The whole text moved: paint all of it.
        rect.Union(textRect_);
        window_->Invalidate(textRect_);
    }
    OutputDevice& device = Device();
    const bool caret = caret_.visible;
    caret_.visible = false;
    const Font previous = device.GetFont();

    long firstRow = (rect.Top() - originY_) / lineHeight_;
    if ((rect.Top() - originY_) % lineHeight_ && firstRow > 0) --firstRow;
    firstRow = std::max(0L, firstRow);
    const long lastRow = rect.Bottom() / lineHeight_ + 1;
    long firstCol = (rect.Left() - originX_) / charWidth_;
    if ((rect.Left() - originX_) % charWidth_ && firstCol > 0) --firstCol;
    firstCol = std::max(0L, firstCol);
    const long lastCol = std::min<long>(rect.Right() / charWidth_ + 1, visibleColumns_);

    if (syntaxColouring_ && classFonts_) {
        // The casts are capped at 32767 because a larger column would not fit into int16_t.
        const std::unique_ptr<StyleRunSet> runs = document_.CollectStyleRuns(
            static_cast<int16_t>(std::min<long>(firstCol + firstColumn_, 32767)), topLine_ + firstRow,
            static_cast<int16_t>(std::min<long>(lastCol + firstColumn_ + 2, 32767)), topLine_ + lastRow + 1);
        // lists[0] belongs to class 1, so class 0 has no list. Going by class sets each font once
        // for all its runs.
        for (int cls = 1; cls <= 14; ++cls) {
            const std::vector<StyleRun>& list = runs->lists[cls - 1];
            if (list.empty()) continue;
            device.ChangeFont(classFonts_[cls]);
            for (const StyleRun& run : list) {
                if (run.text.IsEmpty()) continue;
                // Runs are placed relative to the first column and row asked for, so these are
                // added back. With firstCol 2, a run at column 3 and cells 8 wide, x is 40 pixels
                // right of the origin.
                const long x = (run.column + firstCol) * charWidth_ + originX_;
                const long y = (run.line + firstRow) * lineHeight_ + originY_;
                const Rectangle cell(x, y, x + run.text.Len() * charWidth_ - 1, y + lineHeight_ - 1);
                // Clipping to the run's own cells keeps glyph parts that reach beyond them out of
                // the neighbouring runs.
                device.ChangeClipRegion(Region(cell));
                DrawInCells(device, Point(x, y), run.text);
            }
        }
        // Without this reset the highlight and the scroll bar corner below would be confined to
        // the cells of the last run.
        device.ChangeClipRegion();
    } else {
        device.ChangeFont(windowFont_);
        for (long row = firstRow; row <= lastRow; ++row) {
            const int32_t line = topLine_ + static_cast<int32_t>(row);
            if (line > LastLine()) break;
            const long count = lastCol + 2 - firstCol;
            if (count <= 0) continue;
            const String text = document_.GetDisplayText(
                line, static_cast<int16_t>(std::min<long>(firstColumn_ + firstCol, 32767)),
                static_cast<uint16_t>(count));
            if (!text.IsEmpty())
                DrawInCells(device, Point(firstCol * charWidth_ + originX_, row * lineHeight_ + originY_), text);
        }
    }
    device.ChangeFont(previous);

    // Fresh text is not inverted, so the highlight is put back, but only within `rect`: a second
    // inversion elsewhere would remove it. While painting_ is set this is left out, because
    // FollowDrag updates the highlight itself afterwards.
    if (!painting_ && selectionShown_) {
        SelectionRegion region(*this, selStart_, selEnd_);
        for (const Rectangle& r : region.Rects()) InvertRect(r.GetIntersection(rect));
    }
    caret_.visible = caret;
    if (rect.IsOver(cornerRect_)) {
        device.Push();
        device.ChangePen(Pen(Color(COL_SCROLLBARCORNER)));
        device.ChangeFillInBrush(Brush(Color(COL_SCROLLBARCORNER)));
        device.DrawRect(cornerRect_);
        device.Pop();
    }
    ShowCursor();
}

// ---------------------------------------------------------------------------
// Mouse

TextPosition EditorEngine::PositionAt(const Point& pos) {
    const long row = std::clamp<long>(pos.Y() / std::max<int16_t>(lineHeight_, 1), 0, std::max(0, visibleLines_ - 1));
    // Adding half a cell picks the nearest gap between characters. With cells 8 wide and origin 0,
    // x 11 gives column 1 and x 13 gives column 2. The lower limit of 1 for the divisor avoids a
    // division by zero before the cell size is known.
    const long column = std::clamp<long>((pos.X() - originX_ + charWidth_ / 2) / std::max<int16_t>(charWidth_, 1), 0,
                                         visibleColumns_);
    const int32_t line = std::min<int32_t>(topLine_ + static_cast<int32_t>(row), LastLine());
    // A temporary cursor turns the display column into a position in the line without moving
    // cursor_.
    TextCursor c(&document_);
    c.SetDisplayColumn(static_cast<int16_t>(std::min<long>(firstColumn_ + column, 32767)), line);
    return c.GetPosition();
}

void EditorEngine::MouseButtonDown(const EditorMouseEvent& event) {
    if (keyMap_.IsPrefixPending()) {
        keyMap_.Reset();
        SetStatus(4, String());
    }
    if (event.IsRight()) {
        QuerySymbol();
        return;
    }
    if (!event.IsLeft()) return;
    if (event.GetClicks() >= 2) {
        Execute(EditorCmd::MarkWord, 0, false);
        return;
    }
    if (selectionShown_) {
        const TextPosition p = PositionAt(event.GetPosPixel());
        // The test is strict, so a press exactly at either end of the selection hides it instead
        // of dragging it.
        if (!(selStart_ < p && p < selEnd_)) HideHighlight();
    }
    if (selectionShown_ && !dragging_) {
        DragServer::Clear();
        std::string text;
        if (SelectedText(text)) DragServer::CopyString(String(text));
        // While this is set, TrackMouse hands cursor movements to FollowDrag, which leaves the
        // selection ends alone.
        dragging_ = true;
        dropAction_ = window_->ExecuteDrag(DRAG_ALL);
        dragging_ = false;
        dropping_ = false;
        // The selected text is deleted only after a move, and only if the selection is still
        // shown; a copy leaves it in place.
        if (dropAction_ == DROP_MOVE && selectionShown_) Execute(EditorCmd::DeleteBlock, 0, false);
        return;
    }
    // With Shift the first TrackMouse already extends the selection. Without it that call only
    // places the cursor, and the flag set afterwards makes later movements select.
    if (event.IsShift()) mouseSelecting_ = true;
    TrackMouse(event);
    window_->CaptureMouse();
    mouseSelecting_ = true;
}

void EditorEngine::MouseMove(const EditorMouseEvent& event) {
    if (event.IsLeft())
        TrackMouse(event);
    else
        host_->DefaultMouseMove(event);
}

void EditorEngine::MouseButtonUp(const EditorMouseEvent& event) {
    // A press that started a drag, a word mark or a symbol query returned before capturing the
    // mouse, so there is nothing to release.
    if (!mouseSelecting_) return;
    // Tracked before the flag is cleared, so the last stretch is still selected.
    TrackMouse(event);
    mouseSelecting_ = false;
    window_->ReleaseMouse();
}

void EditorEngine::TrackMouse(const EditorMouseEvent& event) {
    if (!charWidth_ || !lineHeight_ || !window_) return;
    const Point& pos = event.GetPosPixel();
    if (pos.X() < textRect_.Left())
        Execute(143, 0, true);
    else if (pos.X() > textRect_.Right())
        Execute(145, 0, true);
    if (pos.Y() < textRect_.Top())
        Execute(149, 0, true);
    else if (pos.Y() > textRect_.Bottom())
        Execute(139, 0, true);
    // Taken after the commands above, so the comparison below sees only the movement made by the
    // pointer position.
    const TextCursor old = cursor_;
    const int16_t oldFirst = firstColumn_;
    const int32_t oldTop = topLine_;
    const TextPosition p = PositionAt(pos);
    const long column = std::clamp<long>((pos.X() - originX_ + charWidth_ / 2) / charWidth_, 0, visibleColumns_);
    cursor_.SetDisplayColumn(static_cast<int16_t>(std::min<long>(firstColumn_ + column, 32767)), p.line);
    ShowCursor();
    if (cursor_.GetPosition() == old.GetPosition() && cursor_.GetDisplayColumn() == old.GetDisplayColumn()) return;
    if (dragging_)
        FollowDrag(old, oldFirst, oldTop);
    else
        CursorMoved(mouseSelecting_, old, oldFirst, oldTop);
}

void EditorEngine::FollowDrag(const TextCursor& oldCursor, int16_t oldFirstColumn, int32_t oldTopLine) {
    window_->Update();
    const int16_t newFirst = firstColumn_;
    const int32_t newTop = topLine_;
    // SelectionRegion and IsVisible work from the engine's current origin, so the old one is put
    // back for a moment to describe what was on the screen.
    firstColumn_ = oldFirstColumn;
    topLine_ = oldTopLine;
    std::unique_ptr<SelectionRegion> region;
    if (selectionShown_) region = std::make_unique<SelectionRegion>(*this, selStart_, selEnd_);
    const bool oldVisible = IsVisible(oldCursor);
    firstColumn_ = newFirst;
    topLine_ = newTop;
    const int dc = cursor_.GetDisplayColumn();
    if (dc < firstColumn_)
        firstColumn_ = static_cast<int16_t>(dc);
    else if (dc > firstColumn_ + visibleColumns_)
        firstColumn_ = static_cast<int16_t>(std::max(0, dc - visibleColumns_));
    if (cursor_.GetLine() < topLine_)
        topLine_ = cursor_.GetLine();
    else if (cursor_.GetLine() > topLine_ + visibleLines_ - 1)
        topLine_ = std::max<int32_t>(0, cursor_.GetLine() - visibleLines_ + 1);
    bool wholly = false;
    if (firstColumn_ != oldFirstColumn || topLine_ != oldTopLine) {
        // Makes Paint leave out the highlight during this Update, so that the newly painted parts
        // are known to be without it.
        painting_ = true;
        if (oldVisible) {
            wholly = ScrollView(oldFirstColumn, oldTopLine);
        } else {
            window_->Invalidate(textRect_);
            wholly = true;
        }
        window_->Update();
        painting_ = false;
        if (selectionShown_) {
            // After a partial scroll the moved pixels kept their highlight, so only the difference
            // to the shifted region is inverted. After a full repaint none is left and all of it
            // is drawn again.
            if (region && !wholly) {
                region->ShiftTo(*this, firstColumn_, topLine_);
                UpdateHighlight(region.get());
            } else {
                UpdateHighlight(nullptr);
            }
        }
    }
    ShowCursor();
}
