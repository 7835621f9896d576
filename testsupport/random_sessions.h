#pragma once
// How long the random pupil sessions of the tests run: KALVERO0_RANDOM_SEEDS
// sessions (one seed each, counted from the test's first seed) of
// KALVERO0_RANDOM_STEPS steps, or the test's own numbers when these are not set.
//   KALVERO0_RANDOM_SEEDS=200 KALVERO0_RANDOM_STEPS=5000 ctest -R RandomSession
#include <cstdlib>
#include <iostream>
#include <string>

namespace ktest {

inline int RandomSessionNumber(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 1 || n > 100000000) {
        std::cerr << variable << "='" << text << "' is not a count from 1 to 100000000; using "
                  << fallback << "\n";
        return fallback;
    }
    return static_cast<int>(n);
}

// The number of sessions (seeds) to run; `fallback` when KALVERO0_RANDOM_SEEDS is unset.
inline int RandomSeeds(int fallback) {
    return RandomSessionNumber("KALVERO0_RANDOM_SEEDS", fallback);
}
// The steps of each session; `fallback` when KALVERO0_RANDOM_STEPS is unset.
inline int RandomSteps(int fallback) {
    return RandomSessionNumber("KALVERO0_RANDOM_STEPS", fallback);
}

}  // namespace ktest
