#pragma once
// What a Figure holds, for the files that implement its operations.
#include <string>

#include "figure.h"
#include "objects.h"

namespace kfig {

struct Figure::Impl {
    // The objects' values are a cache over their definitions and parameters: a
    // const question may first compute the stale ones (drags leave what is hidden
    // stale), which changes nothing any question or the figure text shows.
    mutable detail::FigureData d;
    std::string saved;

    // The data with every stale object computed.
    const detail::FigureData& Evaluated() const {
        detail::EnsureEvaluated(d);
        return d;
    }
    // The data with object `id` computed: nothing to do when the last change did it.
    const detail::FigureData& EvaluatedFor(int id) const {
        detail::EnsureEvaluated(d, id);
        return d;
    }
    // The data with every object computed, hidden or not observed ones included.
    const detail::FigureData& EvaluatedEverything() const {
        detail::EvaluateEverything(d);
        d.stale = false;
        return d;
    }
};

}  // namespace kfig
