/*
 * Tests each modifier bit by itself and joins the matches, so combinations need no cases of their
 * own and no modifiers give None.
 */
#include "platform/menu_accelerator.h"

namespace studio::platform {

DesktopModifier desktop_modifiers(Modifier modifiers) {
    auto result = DesktopModifier::None;
    if (has_modifier(modifiers, Modifier::Command))
        result = result | DesktopModifier::Ctrl;
    // Command with Control, 1 | 8, becomes Ctrl | Super.
    if (has_modifier(modifiers, Modifier::Control))
        result = result | DesktopModifier::Super;
    if (has_modifier(modifiers, Modifier::Shift))
        result = result | DesktopModifier::Shift;
    if (has_modifier(modifiers, Modifier::Option))
        result = result | DesktopModifier::Alt;
    return result;
}

} // namespace studio::platform
