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
// `order` lists the drawing operations as they came. Plain C++, as the renderers.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "text/markup/surface.h"

// A UTF-16 text in UTF-8, for the tests' messages.
inline std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char32_t c = text[k];
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < text.size() && text[k + 1] >= 0xDC00 &&
            text[k + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++k] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline void PrintTo(const SurfaceColor& c, std::ostream* os) {
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

class RecordingSurface : public PictureSurface {
  public:
    struct Font {
        std::u16string name;
        float size;
        bool bold, italic, underline;
        bool operator==(const Font&) const = default;
    };
    struct Printed {
        std::u16string text;
        float x, y;
        Font font;
        SurfaceColor color;
    };
    struct Stroke {
        float x1, y1, x2, y2;
        SurfaceColor color;
    };

    explicit RecordingSurface(float scaleWidth = 10000, float fontSize = 10)
        : width_(scaleWidth), font_{u"Comic Sans MS", fontSize, false, false, false} {}

    std::vector<Printed> prints;
    std::vector<Stroke> strokes;
    int clears = 0;
    int lineBreaks = 0;  // PrintLine calls
    std::vector<bool> autoRedrawSets;
    enum class Op { Cls, Print, PrintLine, Line };
    std::vector<Op> order;

    // What was printed, joined.
    std::u16string Text() const {
        std::u16string all;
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
    void Print(std::u16string_view text) override {
        if (text.empty()) return;
        order.push_back(Op::Print);
        prints.push_back({std::u16string(text), x_, y_, font_, fore_});
        for (const char16_t c : text) {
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
        strokes.push_back({x1, y1, x2, y2, color.value_or(fore_)});
        x_ = x2;
        y_ = y2;
    }
    float TextWidth(std::u16string_view text) override {
        std::size_t widest = 0, run = 0;
        for (const char16_t c : text) {
            run = c == u'\r' ? 0 : run + 1;
            widest = std::max(widest, run);
        }
        return static_cast<float>(widest) * CharWidth();
    }
    float TextHeight(std::u16string_view text) override {
        return static_cast<float>(std::count(text.begin(), text.end(), u'\r') + 1) * LineHeight();
    }
    float ScaleWidth() const override { return width_; }
    float ScaleHeight() const override { return height_; }
    float CurrentX() const override { return x_; }
    float CurrentY() const override { return y_; }
    void SetCurrentX(float x) override { x_ = x; }
    void SetCurrentY(float y) override { y_ = y; }
    std::u16string FontName() const override { return font_.name; }
    void SetFontName(std::u16string_view name) override { font_.name = name; }
    float FontSize() const override { return font_.size; }
    void SetFontSize(float points) override { font_.size = points; }
    bool FontBold() const override { return font_.bold; }
    void SetFontBold(bool on) override { font_.bold = on; }
    bool FontItalic() const override { return font_.italic; }
    void SetFontItalic(bool on) override { font_.italic = on; }
    bool FontUnderline() const override { return font_.underline; }
    void SetFontUnderline(bool on) override { font_.underline = on; }
    SurfaceColor ForeColor() const override { return fore_; }
    void SetForeColor(SurfaceColor color) override { fore_ = color; }
    bool AutoRedraw() const override { return autoRedraw_; }
    void SetAutoRedraw(bool on) override {
        autoRedraw_ = on;
        autoRedrawSets.push_back(on);
    }

  private:
    float width_;
    float height_ = 10000;
    Font font_;
    SurfaceColor fore_{0, 0, 0};
    bool autoRedraw_ = false;
    float x_ = 0, y_ = 0;
};
