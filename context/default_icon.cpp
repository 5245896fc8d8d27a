/*
 * Hands out a view of pixels compiled into static storage, so the returned icon never dangles and
 * needs no release.
 */
#include "context/default_icon.h"

namespace studio::context {
namespace {

constexpr std::uint32_t kSide = 32;

constexpr std::uint8_t kPixels[] = {
#include "context/default_icon_rgba.inc"
};
static_assert(sizeof(kPixels) == kSide * kSide * 4, "the default icon is 32x32 RGBA");

} // namespace

Icon default_window_icon() {
    return Icon{.rgba = kPixels, .width = kSide, .height = kSide};
}

} // namespace studio::context
