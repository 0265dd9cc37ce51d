// The automatic save: one tick a minute for the current object base, given
// by the application's timer.
#pragma once

#include <cstdint>
#include <functional>

class ObjectBase;

// What the tick asks of the window layer. Unfilled: commands go straight to
// ExecuteObjectBaseCommand.
struct AutoSaveServices {
    // Sends a command through the main window's dispatcher, as the menu would.
    std::function<bool(uint16_t id)> dispatchCommand;
};
AutoSaveServices& GetAutoSaveServices();

// One minute of the countdown of the object base: an unmodified object base
// or one with automatic save off does not count; at 0 it saves through the
// Save command (after asking, when asked for) unless the program is busy,
// dragging or importing, or a modal dialog is open. A declined save waits the
// repeat interval.
void AutoSaveTick(ObjectBase& base);
