/*
 * Parses the input as a URL three times: alone, against a web address and against a file address.
 * Input that does not parse is fine; a URL that does parse must pass the round-trip check, or the
 * process aborts so that the fuzzer records the input.
 */
#include "support/url.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using studio::support::Url;

// A serialised URL must parse back to itself, and its parts must lie in it.
void check_round_trip(const Url& url) {
    auto again = Url::parse(url.href());
    if (!again.ok() || again->href() != url.href()) {
        std::abort();
    }
    // Scheme and path are separate stretches of the address, so their lengths together cannot
    // exceed the whole.
    if (url.path().size() + url.scheme().size() > url.href().size()) {
        std::abort();
    }
    (void)url.origin();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const Url base =
        Url::parse("https://user:pw@studio.tolvenique.io:8443/a/b/c?q#f").value();
    static const Url file_base = Url::parse("file:///C:/dir/file").value();
    // The null entry means no base; its cast gives the braced list the single element type it
    // needs.
    for (const Url* against : {static_cast<const Url*>(nullptr), &base, &file_base}) {
        auto url = Url::parse(input, against);
        if (url.ok()) {
            check_round_trip(*url);
        }
    }
    return 0;
}
