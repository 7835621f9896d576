// Writing the figure text back from the objects, in the layout of the text last
// read: CR LF line ends, numbers with up to 11 decimals.
#include "lines.h"
#include "objects.h"
#include "phrases.h"

namespace kfig::detail {

// Reads param[0] without a check, so the caller must make sure nparam is above 0, as write_object
// does. A count of 2 changes the joining phrase and adds param[1] after the list separator.
std::string ParameterLine(const Object& o) {
    std::string out = std::string(phrase::kParameters) + o.name +
                      std::string(o.nparam == 2 ? phrase::kParametersMid : phrase::kParameterMid);
    out += FormatNumber(o.param[0]);
    if (o.nparam == 2) out += std::string(phrase::kListSeparator) + FormatNumber(o.param[1]);
    return out;
}

// The kfig:: qualifier is needed: inside detail, the plain name finds this one-argument function,
// which hides the outer one.
std::string AttributeLine(const Object& o) {
    return kfig::AttributeLine(o.name, WriteAttributes(o.words));
}

std::string WriteFigureText(const FigureData& d) {
    std::string out;
    out.reserve(16384);
    auto line = [&](std::string_view l) {
        out += l;
        out += "\r\n";
    };
    // The definition goes first because the reader applies parameter and attribute lines to an
    // object it already has. Empty lines ending the whole group are not counted here; they are
    // Blank entries of the layout.
    auto write_object = [&](const Object& o) {
        line(o.line);
        if (o.nparam > 0) line(ParameterLine(o));
        if (o.has_attributes) line(AttributeLine(o));
        for (int i = 0; i < o.blank_lines_after; ++i) line("");
    };
    for (const Entry& e : d.layout) {
        switch (e.type) {
            case Entry::Type::Line:
                line(e.text);
                break;
            case Entry::Type::Blank:
                line("");
                break;
            case Entry::Type::Macro:
                for (const auto& l : d.macros[e.index].lines) line(l);
                break;
            case Entry::Type::Frame:
                // Rebuilt from the current values, not kept as text. Three numbers are enough,
                // since y runs from -ymax to ymax.
                line(std::string(phrase::kFrame) + std::string(phrase::kFrameXmin) +
                     FormatNumber(d.frame.xmin) + std::string(phrase::kListSeparator) +
                     std::string(phrase::kFrameXmax) + FormatNumber(d.frame.xmax) +
                     std::string(phrase::kListSeparator) + std::string(phrase::kFrameYmax) +
                     FormatNumber(d.frame.ymax));
                break;
            case Entry::Type::RoxyAttributes:
                line(std::string(phrase::kRoxyAttributes) +
                     WriteAttributes(d.objects[d.roxy].words));
                break;
            // One entry stands for the whole group, so an added object needs no layout entry. With
            // pupil flags false, true, false, objects 0, 2, 1 are written in that order.
            case Entry::Type::Objects:
                // Prepared objects, then the pupil's in the order built.
                for (int pass = 0; pass < 2; ++pass)
                    for (const Object& o : d.objects)
                        if (o.kind != Kind::Predefined && !o.inner && o.pupil == (pass == 1))
                            write_object(o);
                break;
            case Entry::Type::Keys:
                for (const auto& k : d.keys) {
                    line(k.line);
                    // The numbers must directly follow their own key line: the reader gives them
                    // to the last key read and refuses another name.
                    if (k.has_numbers) {
                        std::string n = std::string(phrase::kKeyNumbers) + k.name + ": ";
                        for (std::size_t i = 0; i < k.numbers.size(); ++i) {
                            if (i) n += ' ';
                            n += FormatNumber(k.numbers[i]);
                        }
                        line(n);
                    }
                }
                break;
            // The index, not the position, picks the line: ApplyFigureLines appends to closing but
            // may insert its entry earlier in the layout.
            case Entry::Type::Closing:
                line(d.closing[e.index].text);
                break;
            case Entry::Type::End:
                line(phrase::kEnd);
                break;
        }
    }
    return out;
}

}  // namespace kfig::detail
