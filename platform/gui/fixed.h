// Static controls: labels, group frames and pictures.
#pragma once

#include "platform/gui/window.h"

// A label; "~" marks the mnemonic of the control after it, unless the label has the
// style WB_NOLABEL (set in code or as the form property "noLabel").
class FixedText : public Control {
public:
    explicit FixedText(Window* parent, WinBits style = 0);
    FixedText(Window* parent, const ResId& resId);

    void SetText(const String& text) override;
    String GetText() const override;
    // The height the text takes when wrapped to the width, as the control
    // draws it with its own font; 0 for no text.
    long GetTextHeightForWidth(long width) const;
    // The colour the text is drawn in; the style's text colour until changed.
    void ChangeTextColor(const Color& color);
    Color GetTextColor() const;
};

class GroupBox : public Control {
public:
    explicit GroupBox(Window* parent, WinBits style = 0);
    GroupBox(Window* parent, const ResId& resId);

    void SetText(const String& text) override;
    String GetText() const override;
};

// A picture. The bitmap comes from the resource (the form's pixmap); changing it in
// code belongs to the drawing layer.
class FixedBitmap : public Control {
public:
    explicit FixedBitmap(Window* parent, WinBits style = 0);
    FixedBitmap(Window* parent, const ResId& resId);
};
