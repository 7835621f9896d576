#pragma once
// Texts that the help repeats from the activities' own views.
namespace activities {

// The heading of activity k's task view (2..8); empty for any other k.
const char* TaskTitle(int k);
// The first text of the pentagon's conclusion, which its help repeats.
const char* PentagonAngles();

}  // namespace activities
