/*
 * A widget that holds a figure's place on the page: it paints its background colour over its whole
 * rectangle and draws no figure. It keeps its position as given, beside the pixel geometry derived
 * from it.
 */
#include "figure/view/figure_box.h"

#include <QPainter>

#include "figure/view/figure_view.h"
#include "layout/units.h"

FigureView::FigureView(int k, QWidget* parent) : QWidget(parent), k_(k) {
    // Promises Qt that each paint covers every pixel, so paintEvent has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

FigureView::~FigureView() = default;

void FigureView::ApplyFigureLines(const std::string&) {}
void FigureView::UpdateFigure() {}
std::string FigureView::FigureText() { return {}; }
std::int16_t FigureView::EvaluateTest(const std::string&) { return 1; }
void FigureView::SetSavedFigureText(const std::string& text) { saved_text_ = text; }

void FigureView::Move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Each value is rounded by itself; the unrounded ones stay in the fields.
    setGeometry(units::ToPixelsRounded(left), units::ToPixelsRounded(top),
                units::ToPixelsRounded(width), units::ToPixelsRounded(height));
}

void FigureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
}

std::unique_ptr<FigureControl> CreateFigureBox(int k, QWidget* parent) {
    return std::make_unique<FigureView>(k, parent);
}
