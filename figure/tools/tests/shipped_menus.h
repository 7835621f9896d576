/*
 * Maps a figure number to a set of dash-separated menu positions. Figures 2 and 3 share one set, 1
 * and 7 each have their own, and other numbers share a default. The sets are static, so the
 * returned reference stays usable after the call.
 */
#pragma once
// The menu entries each shipped figure shows, as its "Options interdites" lines and
// its macros allow them.
#include <set>
#include <string>

namespace ktools::testing {

inline const std::set<std::string>& ShownLeavesOfFigure(int k) {
    static const std::set<std::string> presentation = {"1-1"};
    static const std::set<std::string> rotations = {"1-1",     "2-1-2-3", "2-1-3",  "2-1-4",
                                                    "2-2-2-1", "2-2-4-2", "2-12-1", "4-4",
                                                    "5-1",     "5-5",     "5-6",    "5-7"};
    static const std::set<std::string> polygons = {"1-1", "2-1-9-8", "2-2-7-1", "4-4",
                                                   "5-1", "5-5",     "5-6",     "5-7"};
    static const std::set<std::string> decagon = {"1-1", "2-1-9-1", "2-2-3-1", "2-2-7-1", "2-3-5",
                                                  "4-4", "5-1",     "5-5",     "5-6",     "5-7"};
    switch (k) {
        case 1:
            return presentation;
        case 2:
        case 3:
            return rotations;
        case 7:
            return decagon;
        // Every other k lands here, 0 and negatives included: a mistyped number gets this set, not
        // an error.
        default:
            return polygons;
    }
}

}  // namespace ktools::testing
