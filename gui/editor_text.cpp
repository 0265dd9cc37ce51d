#include "gui/editor_text.h"

#include <string>

namespace {

// The text with every line end as one LF.
std::string WithLfLineEnds(const char* text) {
    std::string out;
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == '\r') {
            out += '\n';
            if (c[1] == '\n') ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

}  // namespace

bool EditorTextDiffers(const String& editorText, const StringI& stored) {
    return WithLfLineEnds(editorText.GetStr()) != WithLfLineEnds(stored.GetStr());
}
