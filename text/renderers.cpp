#include "renderers.h"

#include <cmath>

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);
const QColor kHaloGrey(192, 192, 192);

const QString kComic = QStringLiteral("Comic Sans MS");
const QString kTimes = QStringLiteral("Times New Roman");

// Where the two boxes read the one markup differently.
struct Dialect {
    bool resetsStyle;           // every call starts upright, navy, in Comic Sans MS
    bool bangStartsAtTop;       // a leading "!" of a new text: no top margin, not drawn
    bool measuresWithoutCodes;  // the break test leaves the "$x" codes out of the word
    bool italicAllowance;       // the break test adds 0.8 space widths in italic
    bool greenCode;             // "$V"
    bool blackCode;             // "$0"
    bool drawsGreaterThan;      // ">" and ">=" drawn with strokes
};

constexpr Dialect kInstruction{true, true, true, true, true, false, false};
constexpr Dialect kSummary{false, false, false, false, false, true, true};

float Space(PictureSurface& box) {
    return box.TextWidth(QStringLiteral(" "));
}

void GrowX(PictureSurface& box, double dx) {
    box.SetCurrentX(static_cast<float>(box.CurrentX() + dx));
}

// Takes out the first "$" with the character after it, again and again.
QString WithoutCodes(QString word) {
    for (qsizetype at = word.indexOf(u'$'); at >= 0; at = word.indexOf(u'$', at))
        word.remove(at, 2);
    return word;
}

QChar CodeLetter(QChar c) {
    // Only the plain letters fold, so that no accented or foreign letter names a code.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - u'a' + u'A')) : c;
}

// The hat over the next character: four grey halo strokes, then the two strokes.
void DrawHat(PictureSurface& box, const QString& covered, double h) {
    const float x0 = box.CurrentX();
    const float y0 = box.CurrentY();
    const double w = covered.isEmpty() ? 0.0 : box.TextWidth(covered);
    const auto strokes = [&](double apexX, std::optional<QColor> color) {
        const double apexY = y0 - h / 4;
        const auto ax = static_cast<float>(apexX), ay = static_cast<float>(apexY);
        box.Line(ax, ay, static_cast<float>(apexX - 1.25 * w), static_cast<float>(apexY + h / 3),
                 color);
        box.Line(ax, ay, static_cast<float>(apexX + 1.25 * w), static_cast<float>(apexY + h / 3),
                 color);
    };
    for (const double d : {15.0, -15.0}) strokes(x0 + w / 2 + d, kHaloGrey);
    strokes(x0 + w / 2, std::nullopt);
    box.SetCurrentX(x0);
    box.SetCurrentY(y0);
}

// The arrow code at `at` (the "F"): prints one or two characters under a right
// arrow along the top of the line; returns how many characters after the "F" it used.
qsizetype DrawArrow(PictureSurface& box, const QString& text, qsizetype at, double h) {
    const float x0 = box.CurrentX();
    const float y0 = box.CurrentY();
    QString s = text.mid(at + 1, 2);
    if (s.size() == 2 && s[1] == u'$') s.truncate(1);
    box.Print(s);
    const float x1 = box.CurrentX();
    const double t = box.TextWidth(QStringLiteral("-"));
    const auto headX = static_cast<float>(x1 - t);
    box.Line(x0, y0, x1, y0);
    box.Line(x1, y0, headX, static_cast<float>(y0 - h / 12));
    box.Line(x1, y0, headX, static_cast<float>(y0 + h / 12));
    box.SetCurrentX(x1);
    box.SetCurrentY(y0);
    return s.size() + 1;  // the closing character, whatever it is
}

// ">" and ">=", drawn; returns whether the "=" was used.
bool DrawGreaterThan(PictureSurface& box, QChar next, double h) {
    const float yG = box.CurrentY();
    GrowX(box, box.TextWidth(QStringLiteral("a")) / 2.0);
    const float xG = box.CurrentX();
    const double u = box.TextWidth(QStringLiteral("_"));
    const auto at = [&](double dx, double dy) {
        return std::pair{static_cast<float>(xG + dx), static_cast<float>(yG + dy)};
    };
    const auto line = [&](std::pair<float, float> a, std::pair<float, float> b) {
        box.Line(a.first, a.second, b.first, b.second);
    };
    line(at(0, h / 4), at(u, h / 2));
    line(at(u, h / 2), at(0, 3 * h / 4));
    const bool orEqual = next == u'=';
    if (orEqual) line(at(0, 11 * h / 12), at(u, 2 * h / 3));
    box.SetCurrentX(static_cast<float>(xG + u + box.TextWidth(QStringLiteral("a"))));
    box.SetCurrentY(yG);
    return orEqual;
}

void ApplyCode(PictureSurface& box, QChar code, const Dialect& d) {
    switch (CodeLetter(code).unicode()) {
        case u'S':
            box.SetFontUnderline(!box.FontUnderline());
            break;
        case u'N':
            box.SetForeColor(kNavy);
            break;
        case u'B':
            box.SetForeColor(kBlue);
            break;
        case u'R':
            box.SetForeColor(kRed);
            break;
        case u'V':
            if (d.greenCode) box.SetForeColor(kGreen);
            break;
        case u'0':
            if (d.blackCode) box.SetForeColor(kBlack);
            break;
        case u'G':
            box.SetFontBold(!box.FontBold());
            break;
        case u'I':
            if (box.FontName() == kComic) {
                box.SetFontName(kTimes);
                box.SetFontItalic(true);
            } else {
                box.SetFontName(kComic);
                box.SetFontItalic(false);
            }
            break;
        default:
            break;  // names nothing
    }
}

void Write(PictureSurface& box, QString& text, std::int16_t reprise, const Dialect& d) {
    if (!d.resetsStyle) box.SetAutoRedraw(true);
    const float s0 = box.FontSize();
    const double h = box.TextHeight(QStringLiteral("|"));
    if (d.resetsStyle) {
        box.SetFontName(kComic);
        box.SetFontItalic(false);
        box.SetFontUnderline(false);
        box.SetFontBold(false);
        box.SetForeColor(kNavy);
        box.SetAutoRedraw(true);
    }
    if (reprise != 0) {
        if (text.startsWith(u'&') && box.CurrentX() == 0.0f) {
            box.SetCurrentY(static_cast<float>(box.CurrentY() + 0.3 * h));
            text.remove(0, 1);
        }
    } else {
        box.Cls();
        if (d.bangStartsAtTop && text.startsWith(u'!')) {
            text.remove(0, 1);
            box.SetCurrentY(0.0f);
        } else {
            box.SetCurrentY(static_cast<float>(0.3 * h));
        }
    }

    const bool airy = text.startsWith(u'&');
    const float subscriptSize = static_cast<float>(0.75 * std::floor(1.02 * s0));
    const qsizetype n = text.size();
    qsizetype spaceAt = -1;  // the first space at or after i, -1 when none is left
    bool spaceKnown = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        const bool hasNext = i + 1 < n;

        if (c != u' ') {
            if (!spaceKnown || (spaceAt >= 0 && spaceAt < i)) {
                spaceAt = text.indexOf(u' ', i);
                spaceKnown = true;
            }
            QString word = spaceAt < 0 ? text.mid(i) : text.mid(i, spaceAt - i);
            if (d.measuresWithoutCodes) word = WithoutCodes(std::move(word));
            double ahead = static_cast<double>(box.TextWidth(word)) + box.CurrentX();
            if (d.italicAllowance && box.FontItalic()) ahead += 0.8 * Space(box);
            if (static_cast<float>(ahead) > box.ScaleWidth()) {
                box.PrintLine();
                if (airy) box.SetCurrentY(static_cast<float>(box.CurrentY() + 0.3 * h));
            }
        }
        const float y0 = box.CurrentY();
        if (box.CurrentX() == 0.0f && box.FontItalic())
            box.SetCurrentX(static_cast<float>(0.8 * Space(box)));

        switch (c.unicode()) {
            case u'$':
                if (hasNext && CodeLetter(next) == u'F') {
                    i += 1 + DrawArrow(box, text, i + 1, h);
                } else {
                    if (hasNext) ApplyCode(box, next, d);
                    ++i;
                }
                break;
            case u'_':
                box.SetCurrentY(static_cast<float>(y0 + 0.45 * h));
                box.SetFontSize(subscriptSize);
                if (hasNext) box.Print(QString(next));
                box.SetFontSize(s0);
                box.SetCurrentY(y0);
                ++i;
                break;
            case u'.':
                box.Print(hasNext && next >= u'0' && next <= u'9' ? QStringLiteral(",")
                                                                  : QStringLiteral("."));
                break;
            case u'\u00B0':
                GrowX(box, 0.45 * Space(box));
                box.Print(QString(c));
                break;
            case u'/':
                if (next == u'/') {
                    GrowX(box, Space(box));
                    box.Print(QStringLiteral("/"));
                    GrowX(box, -0.45 * Space(box));
                    box.Print(QStringLiteral("/"));
                    GrowX(box, Space(box));
                    ++i;
                } else {
                    box.Print(QStringLiteral("/"));
                }
                break;
            case u'^':
                DrawHat(box, hasNext ? QString(next) : QString(), h);
                break;
            case u'=': {
                const double g = 0.72 * Space(box);
                const double x = box.CurrentX() + g;
                box.SetCurrentX(static_cast<float>(x));
                box.Print(QStringLiteral("="));
                box.SetCurrentX(static_cast<float>(x + g));
                box.Print(QStringLiteral("="));
                GrowX(box, g);
                break;
            }
            case u'&':
                break;
            case u'>':
                if (d.drawsGreaterThan) {
                    if (DrawGreaterThan(box, next, h)) ++i;
                    break;
                }
                [[fallthrough]];
            default:
                box.Print(QString(c));
                break;
        }
    }
    box.SetAutoRedraw(false);
}

}  // namespace

void EcritConsigne(PictureSurface& PictHypo, QString& hypo, std::int16_t Reprise) {
    Write(PictHypo, hypo, Reprise, kInstruction);
}

void EcritRésumé(PictureSurface& PictDonc, QString& conclusion, std::int16_t Reprise) {
    Write(PictDonc, conclusion, Reprise, kSummary);
}
