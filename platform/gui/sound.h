// Sounds of the window system.
#pragma once

#include <cstdint>
#include <functional>

enum SoundType : uint16_t { SOUND_DEFAULT = 0, SOUND_INFO, SOUND_WARNING, SOUND_ERROR, SOUND_QUERY };

class Sound {
public:
    // The system's beep (every type sounds the same here).
    static void Beep(SoundType type = SOUND_DEFAULT);
    // Tests: a hook that takes the beeps instead of the speaker (empty: the speaker).
    static void SetBeepHook(std::function<void(SoundType)> hook);
};
