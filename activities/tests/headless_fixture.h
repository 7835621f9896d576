#pragma once
// The window without a platform (testsupport/headless_window.h), whose eight figures
// are recording stand-ins holding the shipped figure texts. Tests drive it as the
// pupil would, or call its procedures. Plain C++: these tests also run in the
// browser build.
#include <array>
#include <memory>
#include <string>

#include "activities/tests/markup_text.h"
#include "figures/shipped.h"
#include "testsupport/headless_window.h"
#include "testsupport/recording_figure.h"

namespace activities_test {

using activities_text::Attr;
using activities_text::Drawn;
using activities_text::T;

// What a picture box shows, in one string.
inline std::u16string Joined(const PictureControl* box) {
    std::u16string all;
    for (const std::u16string& piece : box->Printed()) all += piece;
    return all;
}

class Window {
  public:
    Window() {
        form = std::make_unique<headless::Window>(
            [this](int k) {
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
    LabelControl& Label(int k) { return *form->LblNumAct[k - 1]; }

    std::array<RecordingFigure*, 9> fig{};
    std::unique_ptr<headless::Window> form;
};

}  // namespace activities_test
