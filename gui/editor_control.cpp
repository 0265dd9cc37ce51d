/*
 * Wraps a multi-line field whose lines end in LF, while callers get CR LF: SetText converts on the
 * way in, GetText on the way out. A change in the field arrives in OnFieldModified and passes
 * through SetModified, which sets the flag and calls the link.
 */
#include "gui/editor_control.h"

#include <string>

namespace {

// CR LF, CR and LF become LF, the field's line end.
String ToFieldText(const String& text) {
    const std::string in = text.Std();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // A CR LF pair counts once and a lone CR counts too: "a\r\n\rb" becomes "a\n\nb".
        if (in[i] == '\r') {
            out += '\n';
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else {
            out += in[i];
        }
    }
    return String(out);
}

String FromFieldText(const String& text) {
    const std::string in = text.Std();
    std::string out;
    // Room for one added CR per 16 characters; shorter lines only make the string grow.
    out.reserve(in.size() + in.size() / 16);
    for (char c : in) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return String(out);
}

}  // namespace

EditorControl::EditorControl(Window* parent, const ResId& resId) : Control(parent, resId), field_(this, 0) {
    SetControlKindName(this, "EditorControl");
    field_.ChangeModifyHdl(Link(this, &EditorControl::OnFieldModified));
    field_.SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
    field_.Show();
}

EditorControl::~EditorControl() = default;

void EditorControl::SetText(const String& text) {
    field_.SetText(ToFieldText(text));
    field_.ClearModifyFlag();
}

String EditorControl::GetText() const { return FromFieldText(field_.GetText()); }

Link EditorControl::SetModifyHdl(const Link& handler) {
    Link previous = modify_;
    modify_ = handler;
    return previous;
}

void EditorControl::SetModified(bool modified) {
    // Set before the link is called, so its handler already sees IsModified() as true.
    modified_ = modified;
    if (modified) modify_.Call(this);
    else field_.ClearModifyFlag();
}

void EditorControl::SetReadOnly(bool readOnly) { field_.SetReadOnly(readOnly); }

bool EditorControl::IsReadOnly() const { return field_.IsReadOnly(); }

void EditorControl::SetWordWrap(bool wrap) { wordWrap_ = wrap; }

void EditorControl::Resize() { field_.SetPosSizePixel(Point(0, 0), GetOutputSizePixel()); }

// Focus given to the control moves on to the field, which takes the typing.
void EditorControl::GetFocus() { field_.GrabFocus(); }

long EditorControl::OnFieldModified(void*) {
    SetModified(true);
    return 0;
}
