/*
 * Checks how remembered answers turn into a verdict on a request to capture camera, microphone or
 * screen. Answers go in through remember, kept apart by origin and by kind, and judge combines
 * them into Allow, Deny or Ask plus the kinds still to be asked. A refused kind outweighs an
 * undecided one, and an undecided kind outweighs an allowed one. Both tests begin with an object
 * that holds no answers, so a verdict depends only on the remember calls before it.
 */
#include "shell/capture_decisions.h"

#include <gtest/gtest.h>

namespace studio::shell {
namespace {

using Verdict = CaptureDecisions::Verdict;
constexpr auto camera = CaptureKind::Camera;
constexpr auto microphone = CaptureKind::Microphone;
constexpr auto screen = CaptureKind::Screen;
constexpr std::string_view studio = "https://studio.example";
constexpr std::string_view other = "https://other.example";

TEST(CaptureDecisions, EachKindAndOriginIsDecidedOnItsOwn) {
    CaptureDecisions decisions;
    decisions.remember(studio, {camera}, CaptureAnswer::Allowed);
    decisions.remember(studio, {screen}, CaptureAnswer::Denied);
    const struct {
        std::string_view origin;
        CaptureKinds asked;
        Verdict verdict;
        // Stays empty unless the verdict is Ask: with the screen refused, an undecided microphone
        // beside it is not listed.
        CaptureKinds to_ask;
    } cases[] = {
        {studio, {camera}, Verdict::Allow, {}},
        // The camera answer does not cover the microphone.
        {studio, {microphone}, Verdict::Ask, {microphone}},
        // Two kinds: allowed only when both are; only the undecided one is asked.
        {studio, {camera, microphone}, Verdict::Ask, {microphone}},
        {studio, {microphone, screen}, Verdict::Deny, {}},
        {studio, {screen}, Verdict::Deny, {}},
        // Another origin has no answers at all.
        {other, {camera}, Verdict::Ask, {camera}},
        {other, {camera, microphone}, Verdict::Ask, {camera, microphone}},
        // No origin to name: never asked.
        {"null", {camera}, Verdict::Deny, {}},
        {"", {microphone}, Verdict::Deny, {}},
    };
    for (const auto& c : cases) {
        const auto judgement = decisions.judge(c.origin, c.asked);
        EXPECT_EQ(judgement.verdict, c.verdict) << c.origin << " " << c.asked.size();
        EXPECT_EQ(judgement.to_ask, c.to_ask) << c.origin << " " << c.asked.size();
    }
}

TEST(CaptureDecisions, AnAnswerRecordsExactlyTheKindsItNamed) {
    CaptureDecisions decisions;
    decisions.remember(studio, {camera, microphone}, CaptureAnswer::Allowed);
    EXPECT_EQ(decisions.judge(studio, {camera, microphone}).verdict, Verdict::Allow);
    EXPECT_EQ(decisions.judge(studio, {screen}).verdict, Verdict::Ask);

    // The later answer replaces the microphone's earlier one and nothing else. The camera stays
    // allowed, while the pair turns from Allow to Deny.
    decisions.remember(studio, {microphone}, CaptureAnswer::Denied);
    EXPECT_EQ(decisions.judge(studio, {camera}).verdict, Verdict::Allow);
    EXPECT_EQ(decisions.judge(studio, {camera, microphone}).verdict, Verdict::Deny);
    EXPECT_EQ(decisions.judge(other, {microphone}).verdict, Verdict::Ask);
}

} // namespace
} // namespace studio::shell
