#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace studio::shell {

// What a page can ask to capture. Each kind is decided on its own: allowing the camera says
// nothing about the microphone.
enum class CaptureKind { Camera, Microphone, Screen };

// The kinds one request asks for, each at most once, in the order above.
using CaptureKinds = std::vector<CaptureKind>;

enum class CaptureAnswer { Allowed, Denied };

// The answers the person at the window gave this run, per origin and kind, and what they mean
// for the next request.
class CaptureDecisions {
  public:
    enum class Verdict { Allow, Deny, Ask };
    struct Judgement {
        Verdict verdict;
        // For Ask: the kinds no answer covers yet, which the question must name.
        CaptureKinds to_ask;
    };

    // A request is allowed only when every kind it asks for was allowed, and denied as soon as
    // one was denied. An origin that cannot be named ("null", shared by every opaque origin,
    // or empty) is denied without asking: the person could not tell who asks.
    Judgement judge(std::string_view origin, const CaptureKinds& asked) const;

    // Records one answer for each of `kinds`, which is what the question named.
    void remember(std::string_view origin, const CaptureKinds& kinds, CaptureAnswer answer);

  private:
    std::map<std::pair<std::string, CaptureKind>, CaptureAnswer> m_answers;
};

} // namespace studio::shell
