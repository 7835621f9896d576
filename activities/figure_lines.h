#pragma once
// The figure lines the activities send, and the beginnings of lines they look for
// in the figure text, written by the figure engine: no phrase of the figure
// language is spelled here.
#include <string>

#include "figure/engine/lines.h"

namespace activities {

// The prepared objects of activities 4 to 8 end with the segment [AB]; the pupil's
// come after it, and the keys after them, from "CmA (touche A)" on.
inline std::string SegmentAB() {
    return kfig::Definition(kfig::Construction::Segment, {}, {"A", "B"});
}
inline std::string FirstKey() {
    return kfig::KeyCommandHead("CmA", 'A');
}

// How the line of `image`, built from `point` by a rotation about `centre`, begins,
// whatever the angle ("C image de A par la rotation de centre B").
inline std::string RotationHead(const std::string& image, const std::string& point,
                                const std::string& centre) {
    return kfig::DefinitionHead(kfig::Construction::RotationImage, image, {point, centre});
}
// How the line of `image` begins when it is an image of `point` by any
// transformation ("C image de A ").
inline std::string ImageHead(const std::string& image, const std::string& point) {
    return kfig::DefinitionHead(kfig::Construction::RotationImage, image, {point}) + " ";
}
inline std::string RotationImage(const std::string& image, const std::string& point,
                                 const std::string& centre, const std::string& degrees) {
    return kfig::Definition(kfig::Construction::RotationImage, image, {point, centre, degrees});
}

}  // namespace activities
