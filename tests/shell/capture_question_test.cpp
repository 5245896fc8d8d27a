/*
 * Checks that the question put to the user names the origin first and then gives each kind its own
 * "your", with "and" between two kinds, and with a comma after the first and "and" before the last
 * when there are three.
 */
#include "shell/capture_question.h"

#include <gtest/gtest.h>

namespace studio::shell {
namespace {

TEST(CaptureQuestion, NamesTheOriginAndEveryKindAsked) {
    const struct {
        CaptureKinds kinds;
        const char* question;
    } cases[] = {
        {{CaptureKind::Camera}, "Allow https://studio.example to use your camera?"},
        {{CaptureKind::Microphone}, "Allow https://studio.example to use your microphone?"},
        {{CaptureKind::Screen}, "Allow https://studio.example to use your screen?"},
        {{CaptureKind::Camera, CaptureKind::Microphone},
         "Allow https://studio.example to use your camera and your microphone?"},
        {{CaptureKind::Camera, CaptureKind::Microphone, CaptureKind::Screen},
         "Allow https://studio.example to use your camera, your microphone and your screen?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture_question("https://studio.example", c.kinds), c.question);
}

} // namespace
} // namespace studio::shell
