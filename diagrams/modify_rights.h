#pragma once

#include <vector>

class ElementStamp;
class Window;

// The one rights check of the diagram commands: true when the current user may
// modify every element. Otherwise, unless quiet, an error box with text 2054
// (help 3115) says that nothing is changed; null elements are ignored.
bool CheckMayModify(Window* parent, const std::vector<const ElementStamp*>& elements, bool quiet = false);

// The error box of a refused change (text 2054, help 3115).
void ShowNoAccessMessage(Window* parent);
