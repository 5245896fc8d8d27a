// In-process costs on the path of every command request: judging it, and parsing the
// page address its origin is decided from.

#include "authority/judgement.h"
#include "context/local_origin_rule.h"
#include "context/start_address.h"
#include "support/url.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

using namespace studio;

// Twenty characters, the length generate_invoke_key returns, so the comparison handles a key of
// realistic size.
constexpr std::string_view run_key = "HelloWorld0123456789";

std::unique_ptr<authority::CommandAuthority> program_authority() {
    auto manifests = context::build_manifests();
    auto table = context::build_command_table(manifests);
    if (!table) {
        // Without a table there is nothing to measure, so a failed build ends the whole benchmark
        // run.
        std::abort();
    }
    // The manifests may be moved only now, after the table has been built from them.
    return std::make_unique<authority::CommandAuthority>(std::move(manifests), std::move(*table));
}

// The authority and the request are set up before the loop, so the timing covers judge alone.
void judge_repeatedly(benchmark::State& state, std::string_view command) {
    auto authority = program_authority();
    const authority::CommandRequest request{
        command, run_key, context::PageOrigin{context::OriginKind::Local, ""}, "main", "main"};
    for (auto _ : state) {
        // run_key converts to InvokeKeys with an empty public key. The request presents the same
        // key, so it counts as a studio document's and keeps its local origin.
        auto judgement = authority::judge(*authority, request, run_key);
        benchmark::DoNotOptimize(judgement);
    }
}

void BM_JudgeAllowedRequest(benchmark::State& state) {
    // A plugin name does not qualify for the shortcut judge gives local app commands, so the table
    // look-up decides.
    judge_repeatedly(state, "plugin:window|title");
}
BENCHMARK(BM_JudgeAllowedRequest);

void BM_JudgeRefusedRequest(benchmark::State& state) {
    judge_repeatedly(state, "plugin:window|set_title");
}
BENCHMARK(BM_JudgeRefusedRequest);

void BM_ParsePageAddress(benchmark::State& state) {
    for (auto _ : state) {
        auto url =
            support::Url::parse("https://studio.tolvenique.io/projects/4711/edit?v=3#track-2");
        // Keeps the compiler from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_ParsePageAddress);

// Deciding a page's origin kind; a studio page should cost far less than parsing its
// address (BM_ParsePageAddress), a foreign one about the same.
void classify_repeatedly(benchmark::State& state, std::string_view page_address) {
    auto base = support::Url::parse("https://studio.tolvenique.io/?v=3");
    if (!base) {
        std::abort();
    }
    // The rule is built once from the parsed base, leaving only classify in the timed loop.
    const context::LocalOriginRule rule(std::move(*base));
    for (auto _ : state) {
        auto origin = rule.classify(page_address);
        benchmark::DoNotOptimize(origin);
    }
}

void BM_ClassifyLocalPage(benchmark::State& state) {
    // Shares scheme and host with the base address but differs in path, query and fragment.
    classify_repeatedly(state, "https://studio.tolvenique.io/projects/4711/edit?v=3#track-2");
}
BENCHMARK(BM_ClassifyLocalPage);

void BM_ClassifyRemotePage(benchmark::State& state) {
    // Only the host differs from the local case, which keeps the two timings comparable.
    classify_repeatedly(state, "https://elsewhere.example/projects/4711/edit?v=3#track-2");
}
BENCHMARK(BM_ClassifyRemotePage);

} // namespace
