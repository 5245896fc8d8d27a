#pragma once

#include "shell/capture_decisions.h"

#include <string>
#include <string_view>

namespace studio::shell {

// The question the capture prompt puts to the person at the window, naming the origin that
// asks and every kind the answer will decide: "Allow https://example.org to use your camera
// and microphone?".
std::string capture_question(std::string_view origin, const CaptureKinds& kinds);

} // namespace studio::shell
