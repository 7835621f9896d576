#pragma once
// A real Form1, offscreen, whose eight figures are recording stand-ins holding the
// shipped figure texts. Tests drive it as the pupil would, or call its procedures.
#include <QApplication>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "figures/shipped.h"
#include "form/controls.h"
#include "testsupport/recording_figure.h"
#include "text/picture_box.h"

namespace activities_test {

inline std::string Attr(const std::string& name, const std::string& words) {
    return "   Objet dessinable " + name + ", particularités: " + words;
}

// The characters that the renderers print for a markup text: codes and the
// "&" and "^" marks draw nothing, a subscript's character is printed as it is,
// the equals sign is printed twice, a period before a digit becomes a comma.
// `start` is true for a new instruction text, whose leading "!" is dropped.
inline QString Drawn(const QString& markup, bool start = false) {
    QString out;
    const qsizetype n = markup.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = markup[i];
        if (i == 0 && start && c == u'!') continue;
        if (c == u'$') {
            ++i;
            continue;
        }
        if (c == u'&' || c == u'^') continue;
        if (c == u'=') {
            out += QStringLiteral("==");
            continue;
        }
        if (c == u'.' && i + 1 < n && markup[i + 1].isDigit()) {
            out += u',';
            continue;
        }
        if (c == u'_') {
            if (i + 1 < n) out += markup[++i];
            continue;
        }
        out += c;
    }
    return out;
}

// Texts of the tests are written with "~" for the non-breaking space and "|" for
// the carriage return, so that both stand out where they matter.
inline QString T(const char* utf8) {
    QString s = QString::fromUtf8(utf8);
    s.replace(u'~', QChar(0x00A0));
    s.replace(u'|', QChar(u'\r'));
    return s;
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
    VbLabel& Label(int k) { return *form->LblNumAct[k - 1]; }

    std::array<RecordingFigure*, 9> fig{};
    std::unique_ptr<Form1> form;
};

}  // namespace activities_test
