#pragma once
// A real Form1, offscreen, whose eight figures are recording stand-ins holding the
// shipped figure texts. Tests drive it as the pupil would, or call its procedures.
// The tests that need no real widget use the headless window (headless_fixture.h).
#include <QApplication>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/tests/markup_text.h"
#include "app/form1.h"
#include "figures/shipped.h"
#include "form/qt/controls.h"
#include "testsupport/recording_figure.h"
#include "text/picture_box.h"

namespace activities_test {

using activities_text::Attr;

inline QString Drawn(const QString& markup, bool start = false) {
    return QString::fromStdU16String(activities_text::Drawn(markup.toStdU16String(), start));
}
inline QString T(const char* utf8) {
    return QString::fromStdU16String(activities_text::T(utf8));
}
inline QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

inline QString Joined(const PictureBox* box) {
    return box->Printed().join(QString());
}

class Window {
  public:
    Window() {
        form = std::make_unique<Form1>(
            [this](int k, QWidget*) {
                auto f = std::make_unique<RecordingFigure>();
                f->text = std::string(figures::ShippedFigureText(k));
                fig[k] = f.get();
                return std::unique_ptr<FigureControl>(std::move(f));
            },
            ScreenSize{19200, 15360});
        form->EndProgram = [] {};
        form->Form_Load();
    }

    // Makes activity k current the way the pupil does, by its selector label.
    void Select(int k) { form->LblNumAct_Click(static_cast<std::int16_t>(k - 1)); }

    RecordingFigure& F(int k) { return *fig[k]; }
    RecordingFigure& Current() { return *fig[form->CurrentActivity]; }
    VbLabel& Label(int k) { return *form->Widgets.LblNumAct[k - 1]; }

    std::array<RecordingFigure*, 9> fig{};
    std::unique_ptr<Form1> form;
};

}  // namespace activities_test
