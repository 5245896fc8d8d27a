/*
 * Builds the prompt's sentence by joining a phrase for each kind to the origin.
 */
#include "shell/capture_question.h"

namespace studio::shell {

namespace {

std::string_view device_name(CaptureKind kind) {
    switch (kind) {
    case CaptureKind::Camera:
        return "your camera";
    case CaptureKind::Microphone:
        return "your microphone";
    case CaptureKind::Screen:
        return "your screen";
    }
    return "";
}

} // namespace

std::string capture_question(std::string_view origin, const CaptureKinds& kinds) {
    std::string question = "Allow " + std::string(origin) + " to use ";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) {
            // The last kind is joined with "and", earlier ones with a comma, so three kinds read
            // "your camera, your microphone and your screen".
            question += i + 1 == kinds.size() ? " and " : ", ";
        }
        question += device_name(kinds[i]);
    }
    question += "?";
    return question;
}

} // namespace studio::shell
