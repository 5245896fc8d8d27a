/*
 * Compares each report with the last stored value and stores it only when it differs. Size and
 * position begin empty, so their first report counts as a change; a first scale or theme equal to
 * the constructor's does not.
 */
#include "shell/window_changes.h"

#include <cmath>
#include <limits>

namespace studio::shell {

namespace {

template <typename T> bool record(std::optional<T>& last, const T& value) {
    if (last == value) {
        return false;
    }
    last = value;
    return true;
}

} // namespace

bool WindowChanges::resized(platform::PhysicalSize size) {
    return record(m_size, size);
}

bool WindowChanges::moved(platform::PhysicalPosition position) {
    return record(m_position, position);
}

bool WindowChanges::rescaled(double scale_factor) {
    // From 1.0 up, neighbouring doubles lie at least epsilon apart, so there this is exact
    // equality: 1.0 to 1.25 is a change.
    if (std::abs(scale_factor - m_scale_factor) < std::numeric_limits<double>::epsilon()) {
        return false;
    }
    m_scale_factor = scale_factor;
    return true;
}

bool WindowChanges::theme_changed(platform::Theme theme) {
    if (theme == m_theme) {
        return false;
    }
    m_theme = theme;
    return true;
}

} // namespace studio::shell
