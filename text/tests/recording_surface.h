#pragma once
// A PictureSurface for tests that draws nothing and records what is drawn, with
// fixed, simple metrics so that pen positions can be checked to the unit:
//   - every character (a space included) is 100 units wide at 10 points, scaled by
//     FontSize / 10; a text holding carriage returns measures its widest line;
//   - a line is 200 units high at 10 points, scaled the same way; TextHeight of a
//     text is one line per carriage return plus one;
//   - font name, bold, italic and underline change no metric.
// Print records its text with the pen, the font and the colour; a carriage return in
// it breaks the line as PrintLine does. Line records its ends and its colour (the one
// given, else ForeColor). Cls clears nothing but counts, and sends the pen to (0, 0).
// `order` lists the drawing operations as they came. What it records is in Qt's
// types, converted from the surface's as it comes.
#include <QColor>
#include <QString>
#include <algorithm>
#include <vector>

#include "text/surface.h"

class RecordingSurface : public PictureSurface {
  public:
    struct Font {
        QString name;
        float size;
        bool bold, italic, underline;
        bool operator==(const Font&) const = default;
    };
    struct Printed {
        QString text;
        float x, y;
        Font font;
        QColor color;
    };
    struct Stroke {
        float x1, y1, x2, y2;
        QColor color;
    };

    explicit RecordingSurface(float scaleWidth = 10000, float fontSize = 10)
        : width_(scaleWidth), font_{"Comic Sans MS", fontSize, false, false, false} {}

    std::vector<Printed> prints;
    std::vector<Stroke> strokes;
    int clears = 0;
    int lineBreaks = 0;  // PrintLine calls
    std::vector<bool> autoRedrawSets;
    enum class Op { Cls, Print, PrintLine, Line };
    std::vector<Op> order;

    // What was printed, joined.
    QString Text() const {
        QString all;
        for (const Printed& p : prints) all += p.text;
        return all;
    }
    void Forget() {
        prints.clear();
        strokes.clear();
        clears = lineBreaks = 0;
        autoRedrawSets.clear();
        order.clear();
    }
    void SetScaleWidth(float w) { width_ = w; }
    void SetScaleHeight(float h) { height_ = h; }
    float CharWidth() const { return 100.0f * font_.size / 10.0f; }
    float LineHeight() const { return 200.0f * font_.size / 10.0f; }

    void Cls() override {
        ++clears;
        order.push_back(Op::Cls);
        x_ = y_ = 0;
    }
    void Print(std::u16string_view text) override { Print(ToQStringView(text).toString()); }
    void Print(const QString& text) {
        if (text.isEmpty()) return;
        order.push_back(Op::Print);
        prints.push_back({text, x_, y_, font_, fore_});
        for (const QChar c : text) {
            if (c == u'\r') {
                x_ = 0;
                y_ += LineHeight();
            } else {
                x_ += CharWidth();
            }
        }
    }
    void PrintLine() override {
        ++lineBreaks;
        order.push_back(Op::PrintLine);
        x_ = 0;
        y_ += LineHeight();
    }
    void Line(float x1, float y1, float x2, float y2,
              std::optional<SurfaceColor> color = std::nullopt) override {
        order.push_back(Op::Line);
        strokes.push_back({x1, y1, x2, y2, color ? ToQColor(*color) : fore_});
        x_ = x2;
        y_ = y2;
    }
    float TextWidth(const QString& text) { return TextWidth(ToU16View(text)); }
    float TextWidth(std::u16string_view text) override {
        std::size_t widest = 0, run = 0;
        for (const char16_t c : text) {
            run = c == u'\r' ? 0 : run + 1;
            widest = std::max(widest, run);
        }
        return static_cast<float>(widest) * CharWidth();
    }
    float TextHeight(const QString& text) { return TextHeight(ToU16View(text)); }
    float TextHeight(std::u16string_view text) override {
        return static_cast<float>(std::count(text.begin(), text.end(), u'\r') + 1) * LineHeight();
    }
    float ScaleWidth() const override { return width_; }
    float ScaleHeight() const override { return height_; }
    float CurrentX() const override { return x_; }
    float CurrentY() const override { return y_; }
    void SetCurrentX(float x) override { x_ = x; }
    void SetCurrentY(float y) override { y_ = y; }
    std::u16string FontName() const override { return font_.name.toStdU16String(); }
    void SetFontName(std::u16string_view name) override {
        font_.name = ToQStringView(name).toString();
    }
    void SetFontName(const QString& name) { font_.name = name; }
    float FontSize() const override { return font_.size; }
    void SetFontSize(float points) override { font_.size = points; }
    bool FontBold() const override { return font_.bold; }
    void SetFontBold(bool on) override { font_.bold = on; }
    bool FontItalic() const override { return font_.italic; }
    void SetFontItalic(bool on) override { font_.italic = on; }
    bool FontUnderline() const override { return font_.underline; }
    void SetFontUnderline(bool on) override { font_.underline = on; }
    SurfaceColor ForeColor() const override { return ToSurfaceColor(fore_); }
    void SetForeColor(SurfaceColor color) override { fore_ = ToQColor(color); }
    void SetForeColor(const QColor& color) { fore_ = color; }
    bool AutoRedraw() const override { return autoRedraw_; }
    void SetAutoRedraw(bool on) override {
        autoRedraw_ = on;
        autoRedrawSets.push_back(on);
    }

  private:
    float width_;
    float height_ = 10000;
    Font font_;
    QColor fore_{0, 0, 0};
    bool autoRedraw_ = false;
    float x_ = 0, y_ = 0;
};
