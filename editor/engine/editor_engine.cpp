// The engine's model, cursor and view: construction, the cursor and the
// selection, scrolling and layout, the status items and the key path.
#include "editor/engine/editor_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/engine/editor_style_settings.h"
#include "foundation/consistency.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/output_device.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// The largest value of int16_t, the type the column origin is cast to. Scrolling computes in wider
// integers and limits them to this before the cast, so that a position far to the right cannot
// wrap to a negative column.
constexpr int kMaxColumn = 32767;

// Used in the constructors' initialiser lists, where document_ needs its configuration before any
// statement of the body runs. Without services the document receives null.
Config* ConfigOf(EditorEngineServices* services) { return services ? services->GetConfig() : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------
// Construction

EditorEngine::EditorEngine(EditorTextWindow* window, EditorHost* host, EditorEngineServices* services,
                           const String& title, const String& fileName, const String& defaultText)
    : window_(window), host_(host), services_(services), document_(ConfigOf(services), this), scanner_(&document_),
      actions_(this) {
    // Has to come first: the text loaded or inserted below is coloured through the scanner
    // connected here, and SetUpView copies the status texts loaded here.
    Construct();
    fileEditor_ = true;
    SetTitle(title);
    if (!fileName.IsEmpty()) {
        fileName_ = fileName;
        // The default text is used only if the load fails. If it is empty too, the engine starts
        // without a message.
        if (!document_.Load(fileName) && !defaultText.IsEmpty()) InsertInitialText(defaultText.View());
    } else {
        String path;
        // Three outcomes: false means the user cancelled, true with a path loads that file, and
        // true with an empty path starts an untitled text.
        if (!host_->RunFileDialog(4132, String(), 53, true, path)) {
            openCancelled_ = true;
        } else if (!path.IsEmpty()) {
            fileName_ = path;
            if (document_.Load(path)) {
                SetTitle(path);
            } else {
                String text = path;
                text += ": ";
                text += LoadResString(1107);
                ErrorMessageBox box(host_->GetFrameWindow(), MessageStyleOk, text);
                box.ChangeHelpId(3002);
                ShowMessageBox(&box);
                // A failed load counts as a cancelled opening. The flag must be set before
                // SetUpView, which then does not register the editor with the services.
                openCancelled_ = true;
            }
        } else {
            String untitled = LoadResString(12006);
            untitled += String(services_ ? services_->NextUntitledNumber() : 1);
            SetTitle(untitled);
        }
    }
    SetUpView();
    // SetUpView gets here through Resize as well, but Resize returns early without a window or a
    // usable cell size; this call sets the range in those cases too.
    UpdateScrollRange();
}

EditorEngine::EditorEngine(EditorTextWindow* window, EditorHost* host, EditorEngineServices* services,
                           const String& text, const String& title)
    : window_(window), host_(host), services_(services), document_(ConfigOf(services), this), scanner_(&document_),
      actions_(this) {
    Construct();
    fileEditor_ = false;
    SetTitle(title);
    // The text goes in before SetUpView, which resets the cursor and marks the engine unmodified,
    // so the starting text does not count as a change.
    InsertInitialText(text.View());
    SetUpView();
    UpdateScrollRange();
}

EditorEngine::EditorEngine(EditorTextWindow* window, EditorHost* host, EditorEngineServices* services, bool untitled)
    : window_(window), host_(host), services_(services), document_(ConfigOf(services), this), scanner_(&document_),
      actions_(this) {
    Construct();
    if (untitled) {
        String title = LoadResString(12006);
        title += String(services_ ? services_->NextUntitledNumber() : 1);
        SetTitle(title);
    }
    fileEditor_ = untitled;
    SetUpView();
    UpdateScrollRange();
}

EditorEngine::~EditorEngine() {
    // registered_ is set only after AddEditor, so an engine whose opening was cancelled is not
    // removed from a list it never joined.
    if (registered_ && services_) services_->RemoveEditor(this);
    actions_.Clear();
}

void EditorEngine::Construct() {
    find_ = std::make_unique<FindState>(*this);
    // The scanner was built with the address of the document, so the link back can only be made
    // once both members exist.
    document_.SetScanner(&scanner_);
    cursor_.Bind(&document_);
    insertText_ = LoadResString(12003);
    overwriteText_ = LoadResString(12004);
}

void EditorEngine::InsertInitialText(std::string_view text) {
    // Writes to the document directly, past SetModified and the repainting helpers, because the
    // view is not set up yet. The whole text is then scanned at once.
    document_.InsertText(0, 0, text);
    scanner_.ScanAll();
}

void EditorEngine::SetUpView() {
    hBar_.rangeMin = 0;
    hBar_.rangeMax = 480;
    hBar_.lineSize = vBar_.lineSize = 1;
    status_[0] = insertText_;
    firstColumn_ = 0;
    topLine_ = 0;
    selStart_ = selEnd_ = TextPosition();
    markers_.fill(TextPosition());
    cursor_.Reset();
    overwrite_ = false;
    selectionShown_ = false;
    unmodified_ = true;
    syntaxColouring_ = true;
    hostKind_ = 0;
    // Both file constructors settle openCancelled_ before this point. registered_ records the call
    // for the destructor.
    if (services_ && !openCancelled_) {
        services_->AddEditor(this);
        registered_ = true;
    }
    // The font gives the cell size from which Resize and ShowCursor compute the layout and the
    // caret, so it is applied before the final ShowCursor.
    ApplyFont(false);
    ApplyStyleTable(false);
    ShowCursor();
}

void EditorEngine::ApplyFont(bool repaint) {
    if (services_) {
        EditorStyleSettings& styles = services_->GetStyleSettings();
        classFonts_ = &styles.GetClassFont(0);
        windowFont_ = styles.GetFont();
    } else {
        // Without the editor service: the settings' own fallback, a fixed-pitch font.
        windowFont_.ChangePitch(PITCH_FIXED);
    }
    // Without a window there is nothing to measure with; the cell size and the layout keep their
    // earlier values.
    if (!window_) return;
    OutputDevice& device = Device();
    device.ChangeFont(windowFont_);
    const FontMetric metric = device.GetFontMetric();
    // The cells are as wide as the widest letter advances, so that a font
    // whose average width lies below its advance (or a proportional font)
    // still keeps every character in its own cell.
    constexpr long kSample = 32;
    // Measuring 32 letters instead of one keeps fractions of a pixel in the advance that a single
    // rounded width would hide.
    const long wide = device.GetTextSize(String(std::string(kSample, 'M'))).Width();
    const long narrow = device.GetTextSize(String(std::string(kSample, 'i'))).Width();
    // Tabs are drawn as blanks: a line drawn whole needs them as wide as the letters.
    const long blank = device.GetTextSize(String(std::string(kSample, ' '))).Width();
    // Rounds up, so that no letter is wider than its cell. With wide = 250 and a smaller narrow,
    // (250 + 31) / 32 gives 8, although the exact advance is about 7.8.
    const long advance = (std::max(wide, narrow) + kSample - 1) / kSample;
    charWidth_ = static_cast<int16_t>(std::clamp<long>(std::max<long>(metric.GetAverageWidth(), advance), 0, 1000));
    // True only if all three samples fill their cells to the pixel. In the example above 250
    // differs from 32 * 8 = 256, so a run drawn in one piece would drift from the grid.
    cellExact_ = wide == kSample * charWidth_ && narrow == kSample * charWidth_ && blank == kSample * charWidth_;
    lineHeight_ = static_cast<int16_t>(std::clamp<long>(metric.GetHeight() + metric.GetLeading(), 0, 1000));
    // Half a cell of margin on the left. Every conversion from a column to a pixel has to add it,
    // as ShowCursor and InvalidateLineFrom do.
    originX_ = static_cast<int16_t>(charWidth_ / 2);
    originY_ = 0;
    caret_.size = Size(0, lineHeight_);
    Resize();
    if (repaint) window_->Invalidate(textRect_);
}

void EditorEngine::ApplyStyleTable(bool repaint) {
    // Keeps just the data pointer; the engine does not own the table.
    if (services_) styleTable_ = services_->GetStyleSettings().GetStyles().data();
    if (repaint && window_) window_->Invalidate(textRect_);
}

void EditorEngine::SetSyntaxHighlighting(bool on) {
    if (on == syntaxColouring_) return;
    syntaxColouring_ = on;
    if (window_) {
        window_->Invalidate(textRect_);
        window_->Update();
    }
}

void EditorEngine::SetTitle(const String& title) {
    title_ = title;
    host_->SetTitle(title);
}

void EditorEngine::SetStatus(int item, const String& text) {
    // Items count from 1, the array from 0: item 3 is status_[2]. An item of 0 would write before
    // the array.
    status_[item - 1] = text;
    Changed();
}

// ---------------------------------------------------------------------------
// Holding the paint

void EditorEngine::HoldPainting() {
    // Holds nest, and only the outermost one swaps window_ for the wrapper. Without a window the
    // count still rises, so that each release finds its hold.
    if (holds_++ > 0 || !window_) return;
    held_ = std::make_unique<HeldWindow>(window_);
    window_ = held_.get();
}

void EditorEngine::ReleasePainting() {
    // Ignores a release without a hold, waits for the outermost one, and does nothing more if no
    // wrapper was made.
    if (holds_ == 0 || --holds_ > 0 || !held_) return;
    // window_ points at the wrapper, so it must be set back to the real window before the wrapper
    // is destroyed.
    window_ = held_->Real();
    held_.reset();
    // No record of the areas changed during the hold is taken from the wrapper, so the whole
    // window is painted anew.
    window_->InvalidateAll();
    window_->Update();
    ShowCursor();
}

// ---------------------------------------------------------------------------
// Modified state

void EditorEngine::SetModified() {
    // Callers have to test readOnly_ before they change the text; the editing methods below return
    // early for that reason.
    ZUB_CHECK(!readOnly_, "EDITORFU", __LINE__);
    // Runs for every change, whereas the status mark and the message to the host below follow only
    // the first change after an unmodified state.
    actions_.TextChanged();
    if (!unmodified_) return;
    unmodified_ = false;
    SetStatus(3, String("*"));
    host_->SetModified(true);
}

void EditorEngine::SetUnmodified() {
    if (unmodified_) return;
    unmodified_ = true;
    SetStatus(3, String());
}

// ---------------------------------------------------------------------------
// Cursor and selection

bool EditorEngine::IsVisible(const TextCursor& c) const {
    // Both column bounds are inclusive and the right one lies one past the limit at which
    // CursorMoved scrolls: with firstColumn_ 10 and 80 visible columns, columns 10 to 91 pass.
    // Lines are half-open, so a row cut off at the bottom does not count.
    return firstColumn_ <= c.GetDisplayColumn() && c.GetDisplayColumn() <= firstColumn_ + visibleColumns_ + 1 &&
           topLine_ <= c.GetLine() && c.GetLine() < topLine_ + visibleLines_;
}

void EditorEngine::CenterCursor() {
    if (IsVisible()) return;
    firstColumn_ = static_cast<int16_t>(std::max(0, cursor_.GetDisplayColumn() - visibleColumns_ / 2));
    topLine_ = std::max<int32_t>(0, cursor_.GetLine() - visibleLines_ / 2);
}

void EditorEngine::ShowCursor() {
    if (IsVisible()) {
        caret_.visible = true;
        caret_.pos = Point((cursor_.GetDisplayColumn() - firstColumn_) * charWidth_ + originX_,
                           (cursor_.GetLine() - topLine_) * lineHeight_ + originY_);
    } else {
        caret_.visible = false;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%6ld:%d", static_cast<long>(cursor_.GetLine()) + 1,
                  cursor_.GetDisplayColumn() + 1);
    // Written without SetStatus, so that the single Changed at the end covers the position text,
    // the caret and both thumbs. The text counts from 1, the cursor from 0.
    status_[1] = String(buffer);
    hBar_.thumb = firstColumn_;
    const int32_t count = document_.GetLineCount();
    // Long texts are mapped onto a thumb range of 0 to 32766. With 65532 lines and topLine_ 32766
    // the thumb becomes 0.5 * 32766 = 16383; VScroll does the reverse.
    if (count >= 32767)
        vBar_.thumb = static_cast<long>(static_cast<double>(topLine_) / count * 32766.0);
    else
        vBar_.thumb = topLine_;
    Changed();
}

void EditorEngine::UpdateScrollRange() {
    vBar_.rangeMin = 0;
    vBar_.rangeMax = std::min<long>(document_.GetLineCount() - 1, 32766);
    Changed();
}

void EditorEngine::HideHighlight() {
    if (!selectionShown_) return;
    if (window_) {
        // Inverting the same rectangles a second time restores the screen. This works only while
        // the text, the origin and the selection are still those the highlight was drawn with, so
        // callers hide it before changing any of them.
        SelectionRegion region(*this, selStart_, selEnd_);
        for (const Rectangle& r : region.Rects()) InvertRect(r);
    }
    selectionShown_ = false;
}

void EditorEngine::SetSelection(TextPosition start, TextPosition end) {
    HideHighlight();
    // Callers may pass the ends in either order. An empty range is stored but shows nothing, and
    // the cursor stays where it is.
    if (end < start) std::swap(start, end);
    selStart_ = start;
    selEnd_ = end;
    if (start < end) {
        selectionShown_ = true;
        UpdateHighlight(nullptr);
    }
}

void EditorEngine::CursorMoved(bool extend, const TextCursor& oldCursor, int16_t oldFirstColumn,
                               int32_t oldTopLine) {
    // What the window still has to paint belongs to the state before the move.
    if (window_) window_->Update();
    // A caller may already have moved the origin. The new one is put aside while the old highlight
    // is worked out, and restored below before scrolling.
    const int16_t newFirst = firstColumn_;
    const int32_t newTop = topLine_;
    // The screen still shows the old origin.
    firstColumn_ = oldFirstColumn;
    topLine_ = oldTopLine;
    // IsVisible reads the current origin, so this must run while the old one is in place.
    const bool oldVisible = IsVisible(oldCursor);
    std::unique_ptr<SelectionRegion> region;
    if (selectionShown_ && window_) region = std::make_unique<SelectionRegion>(*this, selStart_, selEnd_);
    auto removeHighlight = [&] {
        if (region)
            for (const Rectangle& r : region->Rects()) InvertRect(r);
        region.reset();
        selectionShown_ = false;
    };
    // The old cursor tells which end of the selection moves. With columns 3 to 7 selected and the
    // cursor at 7, a move to 9 gives 3 to 9, a move to 1 gives 1 to 3 after the swap, and a move
    // to 3 drops the selection. If the cursor was at neither end, a new selection starts from its
    // old position.
    if (extend) {
        const TextPosition o = oldCursor.GetPosition();
        const TextPosition n = cursor_.GetPosition();
        TextPosition s = selStart_, e = selEnd_;
        bool drop = false;
        if (!selectionShown_) {
            s = o;
            e = n;
        } else if (o < s) {
            s = o;
            e = n;
        } else if (o == s) {
            if (n == e)
                drop = true;
            else if (n != s)
                s = n;
        } else if (o < e) {
            s = o;
            e = n;
        } else if (o == e) {
            if (n == s)
                drop = true;
            else if (n != e)
                e = n;
        } else {
            s = o;
            e = n;
        }
        // Catches an extension that did not move the cursor. A shown selection therefore has
        // selStart_ before selEnd_.
        if (s == e) drop = true;
        if (e < s) std::swap(s, e);
        if (drop) {
            removeHighlight();
        } else {
            if (!selectionShown_) region.reset();
            selStart_ = s;
            selEnd_ = e;
            selectionShown_ = true;
        }
    } else if (selectionShown_) {
        removeHighlight();
    }
    firstColumn_ = newFirst;
    topLine_ = newTop;

    // Scroll the cursor into view.
    const int dc = cursor_.GetDisplayColumn();
    if (dc < firstColumn_)
        firstColumn_ = static_cast<int16_t>(dc);
    else if (dc > firstColumn_ + visibleColumns_)
        firstColumn_ = static_cast<int16_t>(std::max(0, dc - visibleColumns_));
    if (cursor_.GetLine() < topLine_)
        topLine_ = cursor_.GetLine();
    else if (cursor_.GetLine() > topLine_ + visibleLines_ - 1)
        topLine_ = std::max<int32_t>(0, cursor_.GetLine() - visibleLines_ + 1);

    // Becomes true when the whole text area was repainted, after which the old region no longer
    // describes what is inverted on the screen.
    bool wholly = false;
    if (window_ && (firstColumn_ != oldFirstColumn || topLine_ != oldTopLine)) {
        painting_ = true;
        caret_.visible = false;
        if (!oldVisible) {
            window_->Invalidate(textRect_);
            wholly = true;
        } else {
            wholly = ScrollView(oldFirstColumn, oldTopLine);
        }
        window_->Update();
        painting_ = false;
    }
    if (selectionShown_ && window_) {
        // After a scroll by pixels the old highlight has moved along with the text, so its region
        // is shifted to the new origin and handed on. Otherwise the highlight is built from
        // nothing.
        if (region && !wholly) {
            region->ShiftTo(*this, firstColumn_, topLine_);
            UpdateHighlight(region.get());
        } else {
            UpdateHighlight(nullptr);
        }
    }
    ShowCursor();
}

void EditorEngine::GotoPosition(bool extend, TextPosition p) {
    // The copy must be taken before SetIndex, since CursorMoved compares the two positions.
    const TextCursor old = cursor_;
    cursor_.SetIndex(p.column, p.line);
    CursorMoved(extend, old, firstColumn_, topLine_);
}

// ---------------------------------------------------------------------------
// Scrolling

bool EditorEngine::ScrollView(int16_t oldFirstColumn, int32_t oldTopLine) {
    // Expects the new origin in the members and a window. Returns true if the whole text area was
    // invalidated, false if pixels were moved or nothing changed; CursorMoved relies on this to
    // treat the highlight correctly.
    const long dc = firstColumn_ - oldFirstColumn;
    const long dl = topLine_ - oldTopLine;
    if (!dc && !dl) return false;
    if (dc && dl) {
        window_->Invalidate(textRect_);
        return true;
    }
    if (dc) {
        // Moving pixels pays only while more than half the view stays. The division is in floating
        // point, so with 25 visible lines a step of 12 is still scrolled and 13 is painted anew.
        if (std::labs(dc) < visibleColumns_ / 2.0) {
            // The sign is reversed because the content moves against the origin. The update that
            // follows paints the uncovered strip at once.
            window_->Scroll(-dc * charWidth_, 0, textRect_);
            window_->Update();
            return false;
        }
    } else if (std::labs(dl) < visibleLines_ / 2.0) {
        window_->Scroll(0, -dl * lineHeight_, textRect_);
        window_->Update();
        return false;
    }
    window_->Invalidate(textRect_);
    return true;
}

void EditorEngine::Rescroll(int16_t oldFirstColumn, int32_t oldTopLine) {
    if (!window_) return;
    // The caret is hidden while pixels move, and ShowCursor then places it from the new origin.
    caret_.visible = false;
    ScrollView(oldFirstColumn, oldTopLine);
    window_->Update();
    ShowCursor();
}

void EditorEngine::ScrollCommand(uint16_t command) {
    const int16_t oldFirst = firstColumn_;
    const int32_t oldTop = topLine_;
    const int32_t last = LastLine();
    int32_t top = topLine_;
    // An int, so that adding to a column near the limit cannot overflow before std::min cuts it
    // back.
    int first = firstColumn_;
    switch (command) {
    case 139: if (top < last) ++top; break;                                 // line down
    case 149: if (top > 0) --top; break;                                    // line up
    case 140: top = std::min(top + visibleLines_, last); break;             // page down
    case 150: top = std::max(top - visibleLines_, 0); break;                // page up
    case 141: top = last; break;                                            // to the end
    case 147: top = 0; break;                                               // to the top
    case 145: first = std::min(first + 1, kMaxColumn); break;               // column right
    case 143: first = std::max(first - 1, 0); break;                        // column left
    case 146: first = std::min(first + visibleColumns_ / 4, kMaxColumn); break;   // quarter right
    case 144: first = std::max(first - visibleColumns_ / 4, 0); break;      // quarter left
    case 142: first = kMaxColumn; break;                                    // far right
    case 148: first = 0; break;                                             // far left
    default: return;
    }
    // Only the view moves here, not the cursor, so the caret may end up hidden.
    if (top == oldTop && first == oldFirst) return;
    topLine_ = std::max<int32_t>(top, 0);
    firstColumn_ = static_cast<int16_t>(first);
    Rescroll(oldFirst, oldTop);
}

void EditorEngine::VScroll(long thumb, long delta) {
    vBar_.thumb = thumb;
    const int32_t count = document_.GetLineCount();
    long line = thumb;
    // Maps the thumb back to a line; at 32766 the factor is exactly 1, so the end of the bar
    // reaches the last line.
    if (count - 1 > 32766) line = static_cast<long>((count - 1) * (thumb / 32766.0));
    // The ends win over the size of the step. A delta of one line or one page becomes the matching
    // command, which in a long text is exact where a thumb step spans several lines. Other values
    // count as dragging.
    if (line == 0) {
        ScrollCommand(147);
    } else if (line == count - 1) {
        ScrollCommand(141);
    } else if (delta == 1) {
        ScrollCommand(139);
    } else if (delta == -1) {
        ScrollCommand(149);
    } else if (delta == vBar_.pageSize) {
        ScrollCommand(140);
    } else if (delta == -vBar_.pageSize) {
        ScrollCommand(150);
    } else {
        const int16_t oldFirst = firstColumn_;
        const int32_t oldTop = topLine_;
        long top = count > 32766 ? static_cast<long>(count * (thumb / 32766.0)) : thumb;
        top = std::clamp<long>(top, 0, count - 1);
        if (top != topLine_) {
            topLine_ = static_cast<int32_t>(top);
            Rescroll(oldFirst, oldTop);
        }
    }
    // Replaces the thumb stored above with the one that belongs to the line really reached.
    ShowCursor();
}

void EditorEngine::HScroll(long thumb, long delta) {
    hBar_.thumb = thumb;
    if (thumb <= hBar_.rangeMin) {
        ScrollCommand(148);
    } else if (thumb >= hBar_.rangeMax) {
        ScrollCommand(142);
    } else if (delta == 1) {
        ScrollCommand(145);
    } else if (delta == -1) {
        // A narrow window can have a page size of 0, for example with 3 visible columns. The test
        // for a delta other than 0 in the next two cases keeps such a page from matching a thumb
        // that did not step.
        ScrollCommand(143);
    } else if (delta != 0 && delta == hBar_.pageSize) {
        ScrollCommand(146);
    } else if (delta != 0 && delta == -hBar_.pageSize) {
        ScrollCommand(144);
    } else if (thumb != firstColumn_) {
        const int16_t oldFirst = firstColumn_;
        firstColumn_ = static_cast<int16_t>(std::clamp<long>(thumb, 0, kMaxColumn));
        Rescroll(oldFirst, topLine_);
    }
    ShowCursor();
}

// ---------------------------------------------------------------------------
// Layout

void EditorEngine::Resize() {
    // The divisions below need a cell size other than zero.
    if (!charWidth_ || !lineHeight_ || !window_) return;
    const Size out = Device().GetOutputSizePixel();
    const long w = out.Width();
    const long h = out.Height();
    const long barWidth = window_->GetScrollBarWidth();
    const long strip = std::max(window_->GetScrollBarHeight(), window_->GetStatusBarHeight());
    // Rectangles include their last pixel, hence the - 1. With a 900 by 600 window, bars 16 wide
    // and a strip of 20, the status takes x 0 to 599, the horizontal bar 600 to 883 and the corner
    // 884 to 899.
    statusRect_ = Rectangle(0, h - strip, w * 2 / 3 - 1, h - 1);
    vBar_.placement = Rectangle(w - barWidth, 0, w - 1, h - strip - 1);
    hBar_.placement = Rectangle(w * 2 / 3, h - strip, w - barWidth - 1, h - 1);
    cornerRect_ = Rectangle(w - barWidth, h - strip, w - 1, h - 1);
    // Counts full rows only: 580 pixels at 16 per line give 36, and the 4 left over show part of
    // one more line.
    visibleLines_ = static_cast<int32_t>(std::max<long>(0, (h - strip) / lineHeight_));
    // Leaves out a cell for the margin and one in reserve: in the same window with cells 8 wide,
    // (900 - 16 - 8) / 8 - 1 gives 108.
    visibleColumns_ = static_cast<int16_t>(std::clamp<long>((w - barWidth - charWidth_) / charWidth_ - 1, 0, kMaxColumn));
    textRect_ = Rectangle(originX_, 0, w - 1 - barWidth, h - 1 - strip);
    vBar_.pageSize = visibleLines_;
    hBar_.pageSize = visibleColumns_ / 4;
    UpdateScrollRange();
    ShowCursor();
}

// ---------------------------------------------------------------------------
// Keys

void EditorEngine::KeyInput(const KeyCode& key, char character) {
    // Read before Translate, which may end or start a prefix.
    const bool pending = keyMap_.IsPrefixPending();
    uint16_t command = keyMap_.Translate(key, character);
    // Unsigned, because isalnum is undefined for negative values, as characters above 127 can be.
    const unsigned char c = static_cast<unsigned char>(character);
    // A key typed with Ctrl inserts only through a command of the key map, also
    // where the window system gives it a printable character (Ctrl+-, Ctrl+.);
    // Ctrl with Alt types as AltGr does.
    const bool ctrlOnly = key.IsMod1() && !key.IsMod2();
    // A character following a prefix is not typed when the key map finds no command; it goes to
    // the host.
    if (command == KeyMap::NoCommand && !pending && !ctrlOnly) {
        const bool alnum = c < 128 && std::isalnum(c);
        // A letter with Alt is left to the host, so that it can serve as a menu key. Other
        // printable characters, including those above 127, are inserted even with Alt.
        if ((alnum && !key.IsMod2()) || (c >= 32 && !alnum)) command = EditorCmd::InsertChar;
    }
    // Clears the old prefix first; if the key continues the prefix, the new text is set below.
    if (pending) SetStatus(4, String());
    if (command == KeyMap::NoCommand)
        host_->DefaultKeyInput(key, character);
    else if (command == KeyMap::PrefixStarted)
        SetStatus(4, keyMap_.GetPrefixText());
    else
        Execute(command, character, false);
}

// ---------------------------------------------------------------------------
// Undo and redo

void EditorEngine::PlaceCursor(TextPosition at) {
    const TextCursor old = cursor_;
    cursor_.SetIndex(at.column, at.line);
    CursorMoved(false, old, firstColumn_, topLine_);
}

void EditorEngine::SelectRange(TextPosition start, TextPosition end) { SetSelection(start, end); }

bool EditorEngine::GetClipboardText(std::string& text) {
    if (!Clipboard::HasFormat(FORMAT_STRING)) return false;
    const uint32_t len = Clipboard::GetDataLen(FORMAT_STRING);
    // The text is usable only when the result is true: a failed paste leaves it filled with zero
    // bytes. An empty clipboard string succeeds with an empty text.
    text.assign(len, '\0');
    if (len && !Clipboard::PasteData(text.data(), len, FORMAT_STRING)) return false;
    // The data may include its terminator: four bytes of "abc" and a zero become three characters.
    // Anything after the first zero is dropped.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return true;
}

void EditorEngine::ReplaceCharAtCursor(char c) {
    if (readOnly_) return;
    document_.ReplaceChar(cursor_.GetIndex(), cursor_.GetLine(), c);
    RescanFrom(cursor_.GetPosition());
    // Repaints to the end of the line, as the new character may take a different width and move
    // what follows.
    InvalidateLineFrom(cursor_.GetLine(), cursor_.GetDisplayColumn());
    SetModified();
}

void EditorEngine::InsertCharAtCursor(char c) {
    if (readOnly_) return;
    const TextPosition at = cursor_.GetPosition();
    document_.InsertChar(at.column, at.line, c == 13 ? '\r' : c);
    RescanFrom(at);
    if (c == 13) {
        // A line break moves the rows below down by one and uncovers the row for the new line. The
        // current line is then repainted from the cursor, which this method does not move.
        ScrollLinesBelow(at.line, 1);
        UpdateScrollRange();
    }
    InvalidateLineFrom(at.line, cursor_.GetDisplayColumn());
    SetModified();
}

void EditorEngine::ReplaceRange(TextPosition from, TextPosition to, std::string_view text) {
    if (readOnly_) return;
    if (to < from) std::swap(from, to);
    // The region of the highlight is computed from the text, so it must be removed before the text
    // is deleted.
    HideHighlight();
    document_.DeleteRange(from.column, from.line, to.column, to.line);
    TextPosition end = from;
    if (!text.empty()) end = document_.InsertText(from.column, from.line, text);
    if (touchedLast_ < 0) touchedFirst_ = from.line;
    touchedFirst_ = std::min(touchedFirst_, from.line);
    touchedLast_ = std::max(touchedLast_, end.line);
    RescanFrom(from);
    UpdateScrollRange();
    if (window_) window_->Invalidate(textRect_);
    const TextCursor old = cursor_;
    // Ends at the start of the replaced range, not behind the new text. That position stays valid,
    // since the deletion begins there.
    cursor_.SetIndex(from.column, from.line);
    CursorMoved(false, old, firstColumn_, topLine_);
    SetModified();
}

// ---------------------------------------------------------------------------
// Repainting after changes

void EditorEngine::InvalidateLineFrom(int32_t line, int16_t displayColumn) {
    // The line at topLine_ + visibleLines_ is let through because part of it may show at the
    // bottom.
    if (!window_ || line < topLine_ || line > topLine_ + visibleLines_) return;
    const long x = std::max<long>(textRect_.Left(), (displayColumn - firstColumn_) * charWidth_ + originX_);
    const long y = (line - topLine_) * lineHeight_ + originY_;
    if (x > textRect_.Right()) return;
    window_->Invalidate(Rectangle(x, y, textRect_.Right(), std::min<long>(y + lineHeight_ - 1, textRect_.Bottom())));
}

void EditorEngine::ScrollLinesBelow(int32_t line, int direction) {
    if (!window_) return;
    const int32_t row = line - topLine_;
    if (row >= visibleLines_) return;
    // The rows below `line` move by one line (down for 1, up for -1); the
    // row that comes free is invalidated by the scroll.
    const long top = std::max<long>(0, (row + 1) * lineHeight_ + originY_);
    if (top > textRect_.Bottom()) return;
    const Rectangle below(textRect_.Left(), top, textRect_.Right(), textRect_.Bottom());
    // If the line lies just above the view, row is -1 and the whole area scrolls. Further up, the
    // visible rows are painted anew instead.
    if (row < -1) {
        window_->Invalidate(textRect_);
        return;
    }
    window_->Scroll(0, direction * lineHeight_, below);
}

void EditorEngine::RepaintRange(TextPosition first, TextPosition last) {
    if (!window_ || !(first < last)) return;
    SelectionRegion region(*this, first, last);
    for (const Rectangle& r : region.Rects()) window_->Invalidate(r);
}

void EditorEngine::RescanFrom(TextPosition changed) {
    if (replaceAll_) {
        // Coloured once for the whole line of text (RescanReplaced); nothing
        // is painted before the run ends.
        ReplaceAllStart& run = *replaceAll_;
        if (!run.rescanFrom.IsSet()) {
            run.textLine = document_.TextLineStart(changed.line);
            run.textLinesAfter = LastLine() - document_.TextLineLast(changed.line);
            run.rescanFrom = changed;
        } else if (changed < run.rescanFrom) {
            run.rescanFrom = changed;
        }
        return;
    }
    // The visible range goes in, with the partly shown row at the bottom, and whatever range the
    // two hold after the call is repainted.
    TextPosition first(0, topLine_);
    TextPosition last(kMaxColumn, topLine_ + visibleLines_);
    scanner_.Rescan(changed, first, last);
    if (first < last) RepaintRange(first, last);
}

void EditorEngine::RescanReplaced(int32_t nextLine) {
    if (!replaceAll_ || !replaceAll_->rescanFrom.IsSet()) return;
    ReplaceAllStart& run = *replaceAll_;
    // Waits while the next replacement falls in the same text line. A line outside it, even a
    // negative one, brings on the scan, which must happen before another text line is changed.
    if (nextLine >= run.textLine && nextLine <= LastLine() - run.textLinesAfter) return;
    // Must precede the next line: both use a negative firstLine to detect the first text line of
    // the run. The smaller values win, so the pair spans all text lines changed.
    run.linesAfter = run.firstLine < 0 ? run.textLinesAfter : std::min(run.linesAfter, run.textLinesAfter);
    run.firstLine = run.firstLine < 0 ? run.textLine : std::min(run.firstLine, run.textLine);
    const TextPosition from = run.rescanFrom;
    // Cleared so that the next change records its own text line.
    run.rescanFrom = TextPosition();
    TextPosition first(0, 0);
    TextPosition last = document_.GetEndPosition();
    scanner_.Rescan(from, first, last);
}

// ---------------------------------------------------------------------------
// Case folding

char EditorEngine::LowerLatin1(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // In Latin-1 a capital and its small letter lie 32 apart, as 0xC4 and 0xE4 do. 0xD7 is the
    // multiplication sign and has no small form; 0xD0 is left unchanged as well.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD0 && u != 0xD7))
        return static_cast<char>(u + 32);
    return c;
}

void EditorEngine::LowerString(String& text) {
    for (uint16_t i = 0; i < text.Len(); ++i) text.SetChar(i, LowerLatin1(text.GetChar(i)));
}

bool EditorEngine::CharsEqual(char a, char b, bool ignoreCase) {
    return ignoreCase ? LowerLatin1(a) == LowerLatin1(b) : a == b;
}

bool EditorEngine::StringsEqual(const char* a, const char* b, bool ignoreCase) {
    for (;; ++a, ++b) {
        // Equal only if both strings end together: "ab" against "abc" compares the terminator with
        // 'c' and fails. Both pointers must be valid and zero-terminated.
        if (*a == 0 || *b == 0) return *a == *b;
        if (!CharsEqual(*a, *b, ignoreCase)) return false;
    }
}
