/*
 * Keeps a label's rectangle, text and font, paints it, edits it through an installed dialog and
 * reads and writes its file record. Paint relies on DrawTextWrapped to break the text to the width
 * of the rectangle. Edit hands a copy to the one editor that all labels share. Store and Load have
 * to keep the same field order, because the record is a plain sequence of values.
 */
#include "diagrams/graph_label.h"

#include <vector>

#include "diagrams/drawing_tools.h"
#include "foundation/file_primitives.h"
#include "model/element_ref.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/tools/output_device.h"

namespace {

// The function-local static is constructed on first use, so SetEditor also works while other
// globals are still being initialised.
GraphLabel::Editor& InstalledEditor() {
    static GraphLabel::Editor editor;
    return editor;
}

// The clamp comes before the cast, which would otherwise cut a large long down to its low 16 bits.
int16_t Short(long v) { return int16_t(ClampCoord(v)); }

}  // namespace

void GraphLabel::SetEditor(Editor editor) { InstalledEditor() = std::move(editor); }
bool GraphLabel::HasEditor() { return bool(InstalledEditor()); }

void GraphLabel::SetPosition(const Point& p) {
    // Read before rect_ is replaced, since GetSize works from rect_. The edges are clamped one by
    // one, so a label pushed against the coordinate limit can shrink.
    Size s = GetSize();
    rect_ = Rectangle(ClampCoord(p.X()), ClampCoord(p.Y()), ClampCoord(p.X() + s.Width()),
                      ClampCoord(p.Y() + s.Height()));
}

// The top-left corner stays put. A width of 100 at left 10 gives right 110, and GetSize returns
// 100 again.
void GraphLabel::SetSize(const Size& size) {
    rect_ = Rectangle(rect_.Left(), rect_.Top(), ClampCoord(rect_.Left() + size.Width()),
                      ClampCoord(rect_.Top() + size.Height()));
}

void GraphLabel::Paint(OutputDevice& device, bool selected) const {
    if (selected) {
        Pen oldPen = device.ChangePen(ToolPen(7));
        Brush oldBrush = device.ChangeFillInBrush(Brush(BRUSH_NULL));
        device.DrawRect(rect_);
        device.ChangePen(oldPen);
        device.ChangeFillInBrush(oldBrush);
    }
    Font oldFont = device.ChangeFont(font_);
    // Set after the frame is drawn. The clip cuts off a last line that starts inside the rectangle
    // but runs below it.
    Region oldClip = device.ChangeClipRegion(Region(rect_));
    DrawTextWrapped(device, rect_, String(text_.GetStr()), 0);
    device.ChangeClipRegion(oldClip);
    device.ChangeFont(oldFont);
}

bool GraphLabel::Edit(Window* parent, OutputDevice* device) {
    Editor& editor = InstalledEditor();
    if (!editor) return false;
    // The dialog edits a copy. It is modal, yet the views list stays usable:
    // the label's view, and a listed label with it, may go while it is up.
    // Only what was noted before the dialog is asked afterwards.
    ObjectBase* base = base_;
    // A label that is not in the list, or has no object base, is judged after the dialog by its
    // view alone.
    const bool listed = base && base->GetGraphLabelList().Contains(this);
    const ElementRef<View> view(view_);
    GraphLabel edited(*this);
    if (!editor(edited, parent, device)) return false;
    if (view.Went() || (listed && !base->GetGraphLabelList().Contains(this))) return false;
    // Only font and text come back; a position or size set on the copy is dropped.
    font_ = edited.font_;
    text_ = edited.text_;
    return true;
}

void GraphLabel::Store(FILE* file) const {
    StoreCStr(file, view_ ? view_->GetName().GetStr() : "");
    StoreStringI(file, text_);
    StoreShort(file, uint16_t(Short(rect_.Left())));
    StoreShort(file, uint16_t(Short(rect_.Top())));
    StoreShort(file, uint16_t(Short(rect_.Right())));
    StoreShort(file, uint16_t(Short(rect_.Bottom())));
    StoreString(file, font_.GetName());
    // Load picks these ten values up by index, so their order and number must match there.
    const int16_t values[10] = {Short(font_.GetSize().Height()),
                                int16_t(font_.GetColor().GetRed()),
                                int16_t(font_.GetColor().GetGreen()),
                                int16_t(font_.GetColor().GetBlue()),
                                int16_t(font_.IsItalic() ? 1 : 0),
                                int16_t(font_.GetWeight()),
                                int16_t(font_.GetUnderline()),
                                int16_t(font_.IsStrikeout() ? 1 : 0),
                                int16_t(font_.IsOutline() ? 1 : 0),
                                int16_t(font_.IsShadow() ? 1 : 0)};
    for (int16_t v : values) StoreShort(file, uint16_t(v));
}

void GraphLabel::Load(FILE* file) {
    StringI viewName;
    LoadStringI(file, viewName);
    // The view is stored by name, so the object base has to hold its views before its labels are
    // loaded. An empty name means no view.
    view_ = base_ && !viewName.IsEmpty() ? base_->FindView(viewName.GetStr()) : nullptr;
    LoadStringI(file, text_);
    int16_t r[4];
    for (int16_t& v : r) LoadShort(file, v);
    rect_ = Rectangle(r[0], r[1], r[2], r[3]);
    String name;
    LoadString(file, name);
    int16_t v[10];
    for (int16_t& x : v) LoadShort(file, x);
    Font font(name, Size(0, v[0]));
    font.ChangeColor(Color(uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3])));
    font.ChangeItalic(v[4] != 0);
    font.ChangeWeight(uint16_t(v[5]));
    font.ChangeUnderline(uint16_t(v[6]));
    font.ChangeStrikeout(v[7] != 0);
    font.ChangeOutline(v[8] != 0);
    font.ChangeShadow(v[9] != 0);
    // Transparency and fill colour are not part of the record, so they are set anew on each load.
    font.ChangeTransparent(true);
    font.ChangeFillColor(ToolColor(5));
    font_ = font;
}

long DrawTextWrapped(OutputDevice& device, const Rectangle& r, const String& text, uint16_t flags) {
    const bool draw = (flags & 0x400) == 0;
    // Both edges count: a rectangle from 10 to 110 wraps at 101.
    const long width = r.Right() - r.Left() + 1;
    const long lineHeight = device.GetTextSize(String("X")).Height();
    std::string all(text.GetStr());
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= an empty text, or one that ends in a newline, still yields a last empty paragraph:
    // "a" followed by a newline makes two lines.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        std::string para = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        auto fits = [&](const std::string& s) { return device.GetTextSize(String(s.c_str())).Width() <= width; };
        std::string line;
        size_t i = 0;
        if (para.empty()) lines.push_back("");
        while (i < para.size()) {
            size_t wordEnd = para.find(' ', i);
            if (wordEnd == std::string::npos) wordEnd = para.size();
            std::string word = para.substr(i, wordEnd - i);
            // Splitting at single spaces keeps runs of spaces inside a line: in "a  b" the empty
            // word between the spaces turns the line into "a ", and the next word makes it "a  b".
            std::string candidate = line.empty() ? word : line + " " + word;
            if (fits(candidate)) {
                line = candidate;
            } else {
                if (!line.empty()) lines.push_back(line);
                line.clear();
                // A word wider than the line is split into pieces that fit.
                while (!word.empty() && !fits(word)) {
                    // Starts at 1 so that a piece is taken even when not one character fits;
                    // otherwise the loop would not end.
                    size_t n = 1;
                    while (n < word.size() && fits(word.substr(0, n + 1))) ++n;
                    lines.push_back(word.substr(0, n));
                    word.erase(0, n);
                }
                line = word;
            }
            i = wordEnd < para.size() ? wordEnd + 1 : wordEnd;
        }
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (draw) {
        long y = r.Top();
        for (const std::string& line : lines) {
            if (y > r.Bottom()) break;
            device.DrawText(Point(r.Left(), y), String(line.c_str()));
            y += lineHeight;
        }
    }
    // Lines below the bottom edge count too, although drawing stopped there: three lines of height
    // 13 give 39.
    return long(lines.size()) * lineHeight;
}

void DeleteViewLabels(ObjectBase* base, View* view) {
    // A null view must not get past here: it would match the labels of the diagram of all classes,
    // whose view is null.
    if (!base || !view) return;
    IndexedList& labels = base->GetGraphLabelList();
    // Collected first, because removing labels while walking the list would disturb the walk.
    std::vector<GraphLabel*> going;
    for (Object* object : labels.Items<Object>()) {
        auto* label = dynamic_cast<GraphLabel*>(object);
        if (label && label->GetView() == view) going.push_back(label);
    }
    for (GraphLabel* label : going) {
        labels.Remove(label);
        delete label;
    }
}
