#pragma once
// The window's picture box: a borderless widget that implements the picture-box
// operations over a retained image (so the drawing survives repaints), and reports
// key releases for the keyboard sink. Metrics are those of the real fonts at 96
// dots per inch, in 1/1440 inch; a text measures as the sum of its characters'
// advances (no kerning), as the renderers draw it one character at a time.
// AutoRedraw is kept as a property only: the box always retains what it draws.
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "surface.h"

class PictureBox : public QWidget, public virtual PictureSurface {
    Q_OBJECT
  public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Setting another back colour erases the box (the pen stays where it is).
    QColor BackColor() const;
    void SetBackColor(const QColor& color);

    // Every piece of text printed since the last Cls, in order: what the box shows.
    // Each non-empty Print is one piece, as given (a carriage return included).
    const QStringList& Printed() const;

    // The retained picture, at the box's device pixel ratio (for tests and grabs).
    const QImage& Image() const;

    // KeyCode (Windows virtual-key code: 35 End, 65 'A', ...) and Shift (1 Shift,
    // 2 Ctrl, 4 Alt, added) of a key released while the box has the focus.
    std::function<void(int keyCode, int shift)> onKeyUp;

    // PictureSurface
    void Cls() override;
    void Print(std::u16string_view text) override;
    void PrintLine() override;
    void Line(float x1, float y1, float x2, float y2,
              std::optional<SurfaceColor> color = std::nullopt) override;
    float TextWidth(std::u16string_view text) override;
    float TextHeight(std::u16string_view text) override;
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    float CurrentX() const override;
    float CurrentY() const override;
    void SetCurrentX(float x) override;
    void SetCurrentY(float y) override;
    std::u16string FontName() const override;
    void SetFontName(std::u16string_view name) override;
    float FontSize() const override;
    void SetFontSize(float points) override;
    bool FontBold() const override;
    void SetFontBold(bool on) override;
    bool FontItalic() const override;
    void SetFontItalic(bool on) override;
    bool FontUnderline() const override;
    void SetFontUnderline(bool on) override;
    SurfaceColor ForeColor() const override;
    void SetForeColor(SurfaceColor color) override;
    bool AutoRedraw() const override;
    void SetAutoRedraw(bool on) override;

    // The same in the window's own types. A QColor is kept as given.
    void Print(const QString& text);
    void Line(float x1, float y1, float x2, float y2, const QColor& color);
    float TextWidth(const QString& text);
    float TextHeight(const QString& text);
    void SetFontName(const QString& name);
    void SetForeColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    struct State;
    std::unique_ptr<State> d_;
};
