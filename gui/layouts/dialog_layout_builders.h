// Builds the layout class of a dialog resource of the layout index by the
// resource's number, for tools and tests that look at every layout (the kinds
// of its members, as the layout class declares them).
#pragma once

#include <cstdint>
#include <memory>

class Window;

// The layout with no parent; a modeless layout answers the model stamp that its
// dialog class would supply with 0. Null for a resource without a layout class.
std::unique_ptr<Window> BuildDialogLayout(uint16_t resourceId);
