// Path-text work runs on the main thread, so a page that sends a long path must not be able
// to hold it. These cases give `normalize` and `join` up to 1 MiB of path text whose second
// half climbs back out of the first, the shape that once made each ".." cost the whole result.
// Each runs at sizes from 64 KiB to 1 MiB and fits its cost to the size: the fit should say
// O(N), with a small RMS.

#include "commands/path_text.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace studio;

// Half of the text descends ("d/" per level), half climbs ("../" per level); a last
// component fills it up to exactly `bytes`.
std::string descend_then_climb(std::size_t bytes) {
    std::string path;
    path.reserve(bytes);
    while (path.size() + 2 <= bytes / 2) {
        path += "d/";
    }
    while (path.size() + 3 <= bytes) {
        path += "../";
    }
    path.append(bytes - path.size(), 'e');
    return path;
}

void BM_Normalize(benchmark::State& state) {
    const std::string path = descend_then_climb(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto normalized = commands::normalize(path);
        benchmark::DoNotOptimize(normalized);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * path.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Normalize)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same text as one element per component, the way a page would hand it to `join`.
void BM_Join(benchmark::State& state) {
    const std::string path = descend_then_climb(static_cast<std::size_t>(state.range(0)));
    std::vector<std::string> elements;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        elements.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    for (auto _ : state) {
        auto joined = commands::join(elements);
        benchmark::DoNotOptimize(joined);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * path.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Join)
    ->RangeMultiplier(2)
    ->Range(64 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
