/*
 * Checks html_text against a table of raw and escaped strings, including markup, both kinds of
 * quotes and text outside ASCII.
 */
#include "support/html_text.h"

#include <gtest/gtest.h>

namespace studio::support {
namespace {

// Text that already looks escaped is escaped again: "&amp;" becomes "&amp;amp;", so callers must
// pass raw text, and only once. The UTF-8 bytes of the last row pass through unchanged.
TEST(HtmlText, EscapesEveryCharacterThatCouldEndTextOrAnAttribute) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"studio.tolvenique.io", "studio.tolvenique.io"},
        {"a & b", "a &amp; b"},
        {"</p><script>x()</script>", "&lt;/p&gt;&lt;script&gt;x()&lt;/script&gt;"},
        {"\" onclick=\"x()", "&quot; onclick=&quot;x()"},
        {"' onclick='x()", "&#39; onclick=&#39;x()"},
        {"&amp;", "&amp;amp;"},
        {"gr\xc3\xbc\xc3\x9f", "gr\xc3\xbc\xc3\x9f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html_text(c.text), c.escaped) << c.text;
}

} // namespace
} // namespace studio::support
