// The inheritance-mode controls every dialog of this family shares: the
// "virtual" box and the access radios "public" (1), "protected" (2) and
// "private" (0).
#pragma once

#include <cstdint>

#include "platform/gui/button.h"

namespace inheritance_mode {

inline constexpr int32_t AccessPrivate = 0;
inline constexpr int32_t AccessPublic = 1;
inline constexpr int32_t AccessProtected = 2;

// Checks the radio of the access: 1 "public", 2 "protected", any other value "private".
inline void ShowAccess(RadioButton& publicButton, RadioButton& protectedButton, RadioButton& privateButton,
                       int32_t access) {
    RadioButton& shown = access == AccessPublic      ? publicButton
                         : access == AccessProtected ? protectedButton
                                                     : privateButton;
    // Checking one radio of the group clears the other two.
    shown.Check(true);
}

// The access the radios stand for: 1 when "public" is checked, else 2 when
// "protected" is, else 0.
inline int32_t AccessOf(const RadioButton& publicButton, const RadioButton& protectedButton) {
    if (publicButton.IsChecked()) return AccessPublic;
    if (protectedButton.IsChecked()) return AccessProtected;
    return AccessPrivate;
}

}  // namespace inheritance_mode
