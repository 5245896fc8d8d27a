/*
 * Turns remembered answers into a verdict for a capture request; remember() fills the map that
 * judge() reads, keyed by origin and kind.
 */
#include "shell/capture_decisions.h"

namespace studio::shell {

CaptureDecisions::Judgement CaptureDecisions::judge(std::string_view origin,
                                                    const CaptureKinds& asked) const {
    if (origin.empty() || origin == "null") {
        return {Verdict::Deny, {}};
    }
    CaptureKinds undecided;
    // The loop goes on past an unanswered kind because a later denial still wins: with the camera
    // unanswered and the microphone denied, the verdict is Deny, not Ask.
    for (CaptureKind kind : asked) {
        const auto answer = m_answers.find(std::pair(std::string(origin), kind));
        if (answer == m_answers.end()) {
            undecided.push_back(kind);
        } else if (answer->second == CaptureAnswer::Denied) {
            return {Verdict::Deny, {}};
        }
    }
    if (undecided.empty()) {
        return {Verdict::Allow, {}};
    }
    return {Verdict::Ask, std::move(undecided)};
}

void CaptureDecisions::remember(std::string_view origin, const CaptureKinds& kinds,
                                CaptureAnswer answer) {
    for (CaptureKind kind : kinds) {
        m_answers[std::pair(std::string(origin), kind)] = answer;
    }
}

} // namespace studio::shell
