#pragma once
// The window's controls over Qt's widgets (form/control.h): a label that reports
// clicks and pointer moves and shows a border on demand, a "graphical style" push
// button with its own back colour, the selector frame, and the picture box (text/).
// Each is the Qt widget and the procedures' interface in one object.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "form/control.h"
#include "text/picture_box.h"

class QPainter;

// What every control does over its widget: geometry, visibility, focus, font size.
namespace qt_control {
float Left(const QWidget& w);
float Top(const QWidget& w);
float Width(const QWidget& w);
float Height(const QWidget& w);
void Move(QWidget& w, float left, float top, float width, float height);
void SetPosition(QWidget& w, float left, float top);
void SetFontSize(QWidget& w, float points);
}  // namespace qt_control

#define KALVERO0_QT_CONTROL_COMMON                                         \
    float Left() const override {                                          \
        return qt_control::Left(*this);                                    \
    }                                                                      \
    float Top() const override {                                           \
        return qt_control::Top(*this);                                     \
    }                                                                      \
    float Width() const override {                                         \
        return qt_control::Width(*this);                                   \
    }                                                                      \
    float Height() const override {                                        \
        return qt_control::Height(*this);                                  \
    }                                                                      \
    void Move(float left, float top, float width, float height) override { \
        qt_control::Move(*this, left, top, width, height);                 \
    }                                                                      \
    void SetPosition(float left, float top) override {                     \
        qt_control::SetPosition(*this, left, top);                         \
    }                                                                      \
    bool Visible() const override {                                        \
        return !isHidden();                                                \
    }                                                                      \
    void SetVisible(bool visible) override {                               \
        setVisible(visible);                                               \
    }                                                                      \
    void SetFocus() override {                                             \
        setFocus();                                                        \
    }                                                                      \
    bool HasFocus() const override {                                       \
        return hasFocus();                                                 \
    }

class VbLabel : public QLabel, public LabelControl {
    Q_OBJECT
  public:
    explicit VbLabel(QWidget* parent = nullptr);

    KALVERO0_QT_CONTROL_COMMON
    void SetFontSize(float points) override { qt_control::SetFontSize(*this, points); }

    std::u16string Caption() const override { return caption_.toStdU16String(); }
    void SetCaption(std::u16string_view caption) override;
    RgbColor BackColor() const override { return back_; }
    void SetBackColor(RgbColor color) override;
    RgbColor ForeColor() const override { return fore_; }
    void SetForeColor(RgbColor color) override;
    std::u16string ToolTipText() const override { return toolTip().toStdU16String(); }
    void SetToolTipText(std::u16string_view text) override;
    int BorderStyle() const override { return border_; }  // 0 none, 1 single line
    void SetBorderStyle(int style) override;
    void SetAlignment(Alignment alignment) override;
    float TextWidth(std::u16string_view text) const override;
    float FittedHeight(std::u16string_view text) const override;

    // The caption as Qt shows it (carriage returns kept).
    QString CaptionText() const { return caption_; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

    // The height an automatically sized label takes for `caption`, one line per
    // carriage return, border included, in pixels.
    static int FittedHeight(const QFont& font, const QString& caption);

    // The keyboard's focus frame, drawn at the device's pixel ratio.
    bool FocusFrame() const { return focusFrame_; }
    void SetFocusFrame(bool on);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void StateShown();
    template <class Step>
    void WithoutTextDocument(Step step);
    QString caption_;
    RgbColor back_{240, 240, 240};
    RgbColor fore_{0, 0, 64};
    int border_ = 0;
    bool transparent_ = false;
    bool pressed_ = false;
    bool focusFrame_ = false;
};

class VbButton : public QPushButton, public ButtonControl {
    Q_OBJECT
  public:
    explicit VbButton(QWidget* parent = nullptr);

    KALVERO0_QT_CONTROL_COMMON
    void SetFontSize(float points) override { qt_control::SetFontSize(*this, points); }

    std::u16string Caption() const override { return text().toStdU16String(); }
    void SetCaption(std::u16string_view caption) override;
    RgbColor BackColor() const override { return back_; }
    void SetBackColor(RgbColor color) override;
    std::u16string ToolTipText() const override { return toolTip().toStdU16String(); }
    void SetToolTipText(std::u16string_view text) override;
    // The window buttons draw the usual symbols for their captions "0", "1", "2", "r",
    // and are named by what they do.
    void SetSymbolCaptions(bool on);
    bool FocusFrame() const { return focusFrame_; }
    void SetFocusFrame(bool on);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void DrawSymbol(QPainter& painter, const QRect& area) const;
    void NameBySymbol();
    RgbColor back_{224, 224, 224};
    bool symbols_ = false;
    bool focusFrame_ = false;
};

class VbFrame : public QFrame, public FrameControl {
    Q_OBJECT
  public:
    explicit VbFrame(QWidget* parent = nullptr);

    KALVERO0_QT_CONTROL_COMMON
    void SetFontSize(float points) override { qt_control::SetFontSize(*this, points); }

    std::u16string Caption() const override { return caption_.toStdU16String(); }
    void SetCaption(std::u16string_view caption) override;
    RgbColor ForeColor() const override { return fore_; }
    QString CaptionText() const { return caption_; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    RgbColor back_{229, 229, 229};
    RgbColor fore_{128, 128, 128};
};

// The window's picture box (text/picture_box.h) as a control of the window. Its
// drawing operations are the picture box's own; the font size is the pen's.
class PictureBoxControl : public PictureBox, public PictureControl {
  public:
    explicit PictureBoxControl(QWidget* parent = nullptr);

    KALVERO0_QT_CONTROL_COMMON
    void SetFontSize(float points) override { PictureBox::SetFontSize(points); }

    RgbColor BackColor() const override;
    void SetBackColor(RgbColor color) override;
    std::vector<std::u16string> Printed() const override;
    // What the picture box shows, in Qt's types.
    const QStringList& PrintedText() const { return PictureBox::Printed(); }
};

#undef KALVERO0_QT_CONTROL_COMMON
