/*
 * Builds the French names that assistive technology reads for a scene's shapes, and lists them
 * with pointers into that scene, which must outlive the list and stay unchanged while it is used.
 */
#include "figure/view/figure_objects.h"

#include <algorithm>

namespace kview {
namespace {

const char* KindWord(kfig::ShapeKind kind) {
    switch (kind) {
        case kfig::ShapeKind::Point:
            return "point";
        case kfig::ShapeKind::Segment:
            return "segment";
        case kfig::ShapeKind::HalfLine:
            return "demi-droite";
        case kfig::ShapeKind::Line:
            return "droite";
        case kfig::ShapeKind::Circle:
            return "cercle";
        case kfig::ShapeKind::Arc:
            return "arc";
        case kfig::ShapeKind::Polygon:
            return "polygone";
        case kfig::ShapeKind::Rectangle:
            return "cadre";
    }
    // The switch has no default, so a compiler's warning can point out a kind added without a
    // word.
    return "objet";
}

}  // namespace

std::string AccessibleObjectName(const kfig::Shape& shape) {
    if (shape.name.empty()) return {};
    std::string shown;
    for (const kfig::LabelRun& run : shape.label) shown += run.text;
    // A point drawn without its name is one the pupil is not meant to name or use.
    if (shape.kind == kfig::ShapeKind::Point && shown.empty()) return {};
    // The label as drawn wins over the inner name: runs "[A" and "B]" on a segment give "segment
    // [AB]".
    return std::string(KindWord(shape.kind)) + " " + (shown.empty() ? shape.name : shown);
}

std::vector<AccessibleObject> AccessibleObjectList(const kfig::Scene& scene) {
    std::vector<AccessibleObject> out;
    for (const kfig::Shape& shape : scene.shapes) {
        std::string name = AccessibleObjectName(shape);
        if (name.empty()) continue;
        // Compared before the name is moved into the list; the first shape keeps the entry.
        if (std::any_of(out.begin(), out.end(),
                        [&](const AccessibleObject& o) { return o.name == name; }))
            continue;
        out.push_back({std::move(name), &shape});
    }
    return out;
}

std::vector<std::string> AccessibleObjects(const kfig::Scene& scene) {
    std::vector<std::string> out;
    // The temporary list lives until the loop ends, so its names can be moved out.
    for (AccessibleObject& object : AccessibleObjectList(scene))
        out.push_back(std::move(object.name));
    return out;
}

}  // namespace kview
