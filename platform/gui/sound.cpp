/*
 * Passes a beep to the installed hook, or to Qt after InitToolkit when the hook is empty.
 */
#include "platform/gui/sound.h"

#include <QApplication>

#include "platform/gui/application.h"

namespace {
std::function<void(SoundType)>& BeepHook() {
    // Being local, the hook is constructed on first use, whatever the order of static
    // initialisation.
    static std::function<void(SoundType)> hook;
    return hook;
}
}  // namespace

void Sound::Beep(SoundType type) {
    if (BeepHook()) {
        BeepHook()(type);
        return;
    }
    Application::InitToolkit();
    QApplication::beep();
}

void Sound::SetBeepHook(std::function<void(SoundType)> hook) { BeepHook() = std::move(hook); }
