// A free text label of a relationship diagram as the relationship part of the
// object base file holds it, kept as data while no diagram code takes it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/object.h"
#include "foundation/stringi.h"

class ObjectBaseRoot;
class View;

class GraphLabelRecord : public Object {
public:
    explicit GraphLabelRecord(ObjectBaseRoot* base) : base_(base) {}

    // View name (empty for the diagram of all classes; read back through the
    // object base's views), text, the rectangle (left, top, right, bottom),
    // the font name, then font height, red, green, blue, italic, weight,
    // underline, strikeout, outline and shadow; all numbers signed 16-bit.
    void Load(FILE* file);
    void Store(FILE* file) const;

    View* GetView() const;
    void SetView(View* view) { view_ = view; }
    const StringI& GetText() const { return text_; }
    void SetText(const char* text) { text_ = text; }
    int16_t rect[4] = {0, 0, 0, 0};
    StringI fontName;
    int16_t fontValues[10] = {};

private:
    ObjectBaseRoot* base_;
    View* view_ = nullptr;
    StringI text_;
};
