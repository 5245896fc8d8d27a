/*
 * Resolves a window record against the frontend's base address and checks both outcomes: a start
 * address with its origin, or an error message that refuses the creation.
 */
#include "context/label.h"
#include "context/start_address.h"
#include "shell/web_view_start.h"

#include <gtest/gtest.h>

namespace studio::shell {
namespace {

// Takes the parsed value without a check, so it is meant for literals that are valid addresses.
support::Url url(std::string_view text) {
    return support::Url::parse(text).value();
}

TEST(WebViewStart, TheMainRecordStartsAtTheFrontendLocation) {
    // The start address keeps the path and query, while the origin drops both and has no trailing
    // slash.
    const auto base = url("https://studio.example/?v=3");
    auto resolved = resolve_web_view_start(context::make_main_window_record(), base);
    ASSERT_TRUE(resolved) << resolved.error();
    EXPECT_EQ(resolved->start.href(), "https://studio.example/?v=3");
    EXPECT_EQ(resolved->window_origin, "https://studio.example");
}

TEST(WebViewStart, BadLabelsAndDataAddressesFailTheCreation) {
    const auto base = url("https://studio.example/?v=3");
    auto record = context::make_main_window_record();
    record.label = "main window";
    auto bad_label = resolve_web_view_start(record, base);
    ASSERT_FALSE(bad_label);
    EXPECT_EQ(bad_label.error(), context::kInvalidLabelMessage);

    // The record is made anew so that the bad label cannot be what fails this second case.
    record = context::make_main_window_record();
    record.url = context::CustomSchemeUrl{url("data:text/html,hi")};
    auto data = resolve_web_view_start(record, base);
    ASSERT_FALSE(data);
    EXPECT_EQ(data.error(), context::kDataUrlRefusal);
}

} // namespace
} // namespace studio::shell
