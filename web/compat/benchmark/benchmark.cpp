// The web build's stand-in for Google Benchmark: registration and the runs.
#include "benchmark/benchmark.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string_view>

namespace benchmark::internal {
namespace {

// Made on first use, because BENCHMARK registers from static initialisers, whose order between
// source files is not fixed. The unique_ptrs keep each Benchmark at its address while the vector
// grows, so the pointer Register returns stays good for chained calls.
std::vector<std::unique_ptr<Benchmark>>& Registry() {
    static std::vector<std::unique_ptr<Benchmark>> all;
    return all;
}

// The pointer itself is volatile, so the store in Escape cannot be dropped.
const void* volatile escaped = nullptr;

struct Unit {
    const char* name;
    double per_second;
};

Unit UnitOf(TimeUnit u) {
    switch (u) {
        case kNanosecond:
            return {"ns", 1e9};
        case kMicrosecond:
            return {"us", 1e6};
        case kMillisecond:
            return {"ms", 1e3};
        case kSecond:
            return {"s", 1};
    }
    return {"ns", 1e9};
}

}  // namespace

void Escape(const void* p) {
    escaped = p;
}

Benchmark* Register(const char* name, void (*fn)(State&)) {
    Registry().push_back(std::make_unique<Benchmark>(name, fn));
    return Registry().back().get();
}

// Runs the matching benchmarks in registration order, once per argument. Returns 2 on an unknown
// option, else 0, even if the filter matches none.
int RunAll(int argc, char** argv) {
    std::regex filter(".*");
    double min_time = 0.5;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.substr(0, 19) == "--benchmark_filter=") {
            filter = std::regex(std::string(a.substr(19)));
        } else if (a.substr(0, 21) == "--benchmark_min_time=") {
            min_time = std::atof(std::string(a.substr(21)).c_str());
        } else {
            std::fprintf(stderr, "usage: %s [--benchmark_filter=REGEX] [--benchmark_min_time=S]\n",
                         argv[0]);
            return 2;
        }
    }
    std::printf("%-44s %14s %12s\n", "Benchmark", "Time", "Iterations");
    for (const auto& b : Registry()) {
        std::vector<std::vector<std::int64_t>> runs;
        for (const auto a : b->args()) runs.push_back({a});
        // Without arguments there is still one run, with an empty list and no "/N" in its name.
        if (runs.empty()) runs.push_back({});
        for (const auto& args : runs) {
            const std::string name =
                b->name() + (args.empty() ? "" : "/" + std::to_string(args[0]));
            if (!std::regex_search(name, filter)) continue;
            std::int64_t n = 1;
            for (;;) {
                // A new State for each try, so the time, label and items reported are those of the
                // last one.
                State state(args, n);
                b->function()(state);
                const double t = state.seconds();
                if (t >= min_time || n >= 1'000'000'000) {
                    const Unit u = UnitOf(b->unit());
                    // For example 0.5 s over 1,000,000 iterations in kMicrosecond gives 0.5 / 1e6
                    // x 1e6 = 0.5 us.
                    const double each = t / static_cast<double>(n) * u.per_second;
                    std::printf(
                        each >= 100 ? "%-44s %11.0f %-2s %12lld" : "%-44s %11.3g %-2s %12lld",
                        name.c_str(), each, u.name, static_cast<long long>(n));
                    if (state.items() > 0)
                        std::printf(" items_per_second=%.4g/s",
                                    static_cast<double>(state.items()) / t);
                    if (!state.label().empty()) std::printf(" %s", state.label().c_str());
                    std::printf("\n");
                    break;
                }
                // As Google Benchmark: aim a little past the minimum, grow at most tenfold.
                const double aim = t > 0 ? min_time * 1.4 / t * static_cast<double>(n)
                                         : static_cast<double>(n) * 10;
                // With a minimum of 0.5 s, 1000 iterations in 0.1 s aim at 7000; in 0.001 s they
                // aim at 700,000 and are held to 10,000. The n + 1 ensures progress: one iteration
                // of 0.49 s aims at 1.43, which truncates to 1.
                n = std::max(n + 1, std::min(n * 10, static_cast<std::int64_t>(aim)));
            }
        }
    }
    return 0;
}

}  // namespace benchmark::internal
