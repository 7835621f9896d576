#pragma once
// A shipped figure read ahead of its first use. A host may read a figure's text into
// an engine elsewhere (on a thread of its own, while the start does other work), so
// that the figure's first paint does not wait for the reading: the figure element's
// first use then takes that engine instead of reading the text itself. No host reads
// ahead unless it says so.
#include <optional>

#include "figure/engine/figure.h"

namespace kview {

// Gives figure k (1..8) as read from its shipped text, once, or nothing when it was
// not read ahead (or did not read): the element then reads the text itself.
using ReadAheadSource = std::optional<kfig::Figure> (*)(int k);

// The host's source; null for none. Set before any figure element is first used.
void SetReadAheadSource(ReadAheadSource source);

// What the source gives for figure k (nothing without a source).
std::optional<kfig::Figure> TakeReadAhead(int k);

}  // namespace kview
