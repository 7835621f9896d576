#pragma once
// The real window, offscreen, on a given screen, with recording figures that are
// widgets; quitting is recorded instead of ending the test program.
#include <QApplication>
#include <QColor>
#include <QStringList>
#include <vector>

#include "app/form1.h"
#include "app/tests/widget_figure.h"
#include "form/qt/controls.h"
#include "text/picture_box.h"

inline constexpr ScreenSize kScreen1024{1024 * 15, 768 * 15};

struct LoadedWindow {
    std::vector<int> hidden;
    int ended = 0;
    Form1 form;

    explicit LoadedWindow(ScreenSize screen = kScreen1024, bool load = true)
        : form(WidgetFigures(&hidden), screen) {
        form.EndProgram = [this] { ++ended; };
        if (load) {
            form.Form_Load();
            QApplication::processEvents();
        }
    }
};

inline QRgb Rgb(const QColor& c) {
    return c.rgb();
}
inline QRgb Rgb(RgbColor c) {
    return QColor(c.r, c.g, c.b).rgb();
}
// A control's text as Qt holds it.
inline QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}
inline QRgb Rgb(int r, int g, int b) {
    return QColor(r, g, b).rgb();
}

// What the instruction box shows, in one string.
inline QString Shown(const PictureBox* box) {
    return box->Printed().join(QString());
}

// A piece printed after the last rewrite: gone once the texts are written again.
inline void Mark(PictureBox* box) {
    box->SetAutoRedraw(true);
    box->Print(QStringLiteral("\u2022marker"));
    box->SetAutoRedraw(false);
}
inline bool Marked(const PictureBox* box) {
    return !box->Printed().isEmpty() && box->Printed().back() == QStringLiteral("\u2022marker");
}
