// Free text labels of relationship diagrams: a block of word-wrapped text in
// its own font, framed when selected, belonging to one view or (none) to the
// diagram of all classes, stored with the object base.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "foundation/object.h"
#include "foundation/stringi.h"
#include "platform/tools/font.h"
#include "platform/tools/geometry.h"

class ObjectBase;
class OutputDevice;
class View;
class Window;

class GraphLabel : public Object {
public:
    GraphLabel(ObjectBase* base, View* view) : base_(base), view_(view) {}

    Point GetPosition() const { return Point(rect_.Left(), rect_.Top()); }
    void SetPosition(const Point& p);
    // Width right - left, height bottom - top.
    Size GetSize() const { return Size(rect_.Right() - rect_.Left(), rect_.Bottom() - rect_.Top()); }
    void SetSize(const Size& size);
    const Rectangle& GetRect() const { return rect_; }
    Font GetFont() const { return font_; }
    void SetFont(const Font& font) { font_ = font; }
    StringI GetText() const { return text_; }
    void SetText(const StringI& text) { text_ = text; }
    View* GetView() const { return view_; }
    ObjectBase* GetObjectBase() const { return base_; }

    void Paint(OutputDevice& device, bool selected) const;
    // Runs the "Edit label" dialog on a copy; true when closed with OK and
    // the label (with its view) is still there, which then takes the copy's
    // text and font.
    bool Edit(Window* parent, OutputDevice* device);
    // The 17-field record of the object base file.
    void Store(FILE* file) const;
    void Load(FILE* file);

    // The dialog, installed by the window layer; without it Edit changes nothing.
    using Editor = std::function<bool(GraphLabel& label, Window* parent, OutputDevice* device)>;
    static void SetEditor(Editor editor);
    // True when an editor is installed: without one a label cannot be made.
    static bool HasEditor();

private:
    ObjectBase* base_;
    View* view_;
    Rectangle rect_{0, 0, 0, 0};
    StringI text_;
    Font font_;
};

// Takes the labels of the view's diagram out of the object base's label list
// and deletes them (the view is being deleted).
void DeleteViewLabels(ObjectBase* base, View* view);

// Lines broken at line ends and before words that pass the rectangle's width
// (a word wider than it is split); drawn from the top-left unless flags has
// 0x400 (measure only). Returns the number of lines times the line height.
long DrawTextWrapped(OutputDevice& device, const Rectangle& r, const String& text, uint16_t flags);
