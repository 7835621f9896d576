#pragma once
// The figure element of one activity, as the window sees it: the five component
// operations and the container properties. The window calls nothing else on a
// figure, so the engine-backed widget and the recording stand-in of the tests
// are interchangeable. Strings are UTF-8; figure lines end with CR LF.
// Places and sizes are in 1/1440 inch, as everywhere in the window code.
#include <cstdint>
#include <string>

class FigureControl {
  public:
    virtual ~FigureControl() = default;

    // Component operations.
    virtual void ApplyFigureLines(const std::string& lines) = 0;
    virtual void UpdateFigure() = 0;
    virtual std::string FigureText() = 0;
    virtual std::int16_t EvaluateTest(const std::string& line) = 0;
    virtual void SetSavedFigureText(const std::string& text) = 0;

    // Container properties.
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void ZOrder() = 0;  // brings the element to the front
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void Move(float left, float top, float width, float height) = 0;
};
