#pragma once
// The figure's drawn objects as assistive technology reads them: each named by its
// kind and the name it shows ("point A", "segment [AB]", "cercle c1"). The desktop's
// accessible canvas and the page's list of objects both read them from here.
#include <string>
#include <vector>

#include "figure/engine/scene.h"

namespace kview {

// "point A", "segment [AB]", ...: what a drawn shape is called; empty for a shape
// without a name (the inner objects of a macro, the marks of angles) and for a point
// drawn without its name.
std::string AccessibleObjectName(const kfig::Shape& shape);

// One object read out: its name and the first shape drawn under that name.
struct AccessibleObject {
    std::string name;
    const kfig::Shape* shape;
};

// The named objects of a scene, in drawing order, each name once.
std::vector<AccessibleObject> AccessibleObjectList(const kfig::Scene& scene);

// Their names alone.
std::vector<std::string> AccessibleObjects(const kfig::Scene& scene);

}  // namespace kview
