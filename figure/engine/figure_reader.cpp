// Reading a whole figure text into the figure's data, one step per kind of line:
// the head (macro blocks, frame), the objects with their parameter and attribute
// lines, the keys, the closing lines and the comment. The layout of the text
// (which groups stand where, and the empty lines between them) is kept, so that
// the writer gives the text back in the same layout.
#include <cmath>

#include "escape.h"
#include "objects.h"
#include "phrases.h"

namespace kfig::detail {
namespace {

class TextReader {
  public:
    TextReader(const std::vector<std::string_view>& lines, FigureData& d, std::string* error)
        : lines_(lines), d_(d), error_(error) {}

    bool Read() {
        if (lines_.empty() || lines_[0] != phrase::kHeader)
            return Fail(error_, "a figure text begins with \"Figure GP0\"");
        // No line may hold a control byte or a byte that is not UTF-8.
        for (std::size_t i = 1; i < lines_.size(); ++i)
            if (const auto bad = FindBadByte(lines_[i])) {
                Fail(error_, DescribeBadByte(*bad));
                return Located(i);
            }
        PushLine(lines_[0]);
        for (i_ = 1; i_ < lines_.size() && phase_ != Phase::Done; ++i_)
            if (!ReadLine()) return Located(i_);
        if (phase_ != Phase::Done)
            return Fail(error_, "a figure text ends with \"Fin de la figure\"");
        for (; i_ < lines_.size(); ++i_)
            if (!lines_[i_].empty()) {
                Fail(error_, "text after \"Fin de la figure\"");
                return Located(i_);
            }
        if (!ResolveKeys()) return false;
        int closing = -1;
        if (!ResolveClosingLines(d_, error_, &closing))
            return closing >= 0 ? Located(closing_lines_[closing]) : false;
        return true;
    }

  private:
    enum class Phase { Head, Objects, Keys, Closing, Comment, Done };

    // Every message names the line it is about: "... (line 12)".
    bool Located(std::size_t line) {
        if (error_) *error_ += " (line " + std::to_string(line + 1) + ")";
        return false;
    }

    void PushLine(std::string_view l) {
        Entry e;
        e.type = Entry::Type::Line;
        e.text = std::string(l);
        d_.layout.push_back(std::move(e));
    }
    void Push(Entry::Type t, int index = -1) {
        Entry e;
        e.type = t;
        e.index = index;
        d_.layout.push_back(std::move(e));
    }
    void FlushBlanks() {
        for (; pending_blanks_ > 0; --pending_blanks_) Push(Entry::Type::Blank);
    }
    void OpenObjects() {
        if (have_objects_) return;
        Push(Entry::Type::Objects);
        have_objects_ = true;
    }
    // Leaving the objects: their group stands before the empty lines that end it.
    void CloseObjects() {
        if (phase_ != Phase::Head && phase_ != Phase::Objects) return;
        OpenObjects();
        FlushBlanks();
    }

    bool ReadLine() {
        const std::string_view l = lines_[i_];
        if (phase_ == Phase::Comment) return CommentLine(l);
        if (l.empty()) return BlankLine();
        if (phase_ == Phase::Head && !have_frame_) return HeadLine(l);
        if (l == phrase::kEnd || l == phrase::kComment) return EndOrComment(l);
        std::string_view key_name;
        char key = 0;
        if (IsKeyLine(l, key_name, key)) return KeyLine(l, key_name, key);
        if (StartsWith(l, phrase::kKeyNumbers)) return KeyNumbers(l);
        ClosingLine c;
        std::string closing_error;
        if (ReadClosing(l, c, &closing_error)) return Closing(std::move(c));
        // A line that begins like a closing line but is none may be an object
        // ("Le point libre" names a point "Le").
        if (phase_ != Phase::Head && phase_ != Phase::Objects)
            return Fail(error_, closing_error.empty() ? "unexpected line '" + std::string(l) + "'"
                                                      : closing_error);
        return ObjectLine(l);
    }

    bool CommentLine(std::string_view l) {
        if (l == phrase::kEnd) {
            Push(Entry::Type::End);
            phase_ = Phase::Done;
        } else if (l.empty()) {
            Push(Entry::Type::Blank);
        } else {
            PushLine(l);
        }
        return true;
    }

    // Empty lines among the objects are kept with the object above them, or, at the
    // end of the group, after it.
    bool BlankLine() {
        if (phase_ == Phase::Objects || (phase_ == Phase::Head && have_frame_))
            ++pending_blanks_;
        else
            Push(Entry::Type::Blank);
        return true;
    }

    // Before the frame's attribute line: macro blocks, the frame, free lines.
    bool HeadLine(std::string_view l) {
        if (StartsWith(l, phrase::kMacroOpen)) return MacroBlock(l);
        if (StartsWith(l, phrase::kFrame)) return FrameLine(l);
        if (StartsWith(l, phrase::kRoxyAttributes)) {
            if (!ReadAttributeLine(d_, l, error_)) return false;
            Push(Entry::Type::RoxyAttributes);
            have_frame_ = true;
            return true;
        }
        PushLine(l);
        return true;
    }

    bool MacroBlock(std::string_view l) {
        const std::string close =
            std::string(phrase::kMacroClose) + std::string(l.substr(phrase::kMacroOpen.size()));
        std::vector<std::string_view> block;
        std::size_t j = i_;
        for (; j < lines_.size(); ++j) {
            block.push_back(lines_[j]);
            if (j > i_ && lines_[j] == close) break;
        }
        if (j == lines_.size()) return Fail(error_, "macro block not closed");
        Macro m;
        if (!ReadMacroBlock(block, m, error_)) return false;
        d_.macros.push_back(std::move(m));
        Push(Entry::Type::Macro, static_cast<int>(d_.macros.size() - 1));
        i_ = j;
        return true;
    }

    bool FrameLine(std::string_view l) {
        const auto parts = SplitList(l.substr(phrase::kFrame.size()), phrase::kListSeparator);
        const auto number = [&](std::size_t k, std::string_view head, double& out) {
            return StartsWith(parts[k], head) && ReadNumber(parts[k].substr(head.size()), out);
        };
        if (parts.size() != 3 || !number(0, phrase::kFrameXmin, d_.frame.xmin) ||
            !number(1, phrase::kFrameXmax, d_.frame.xmax) ||
            !number(2, phrase::kFrameYmax, d_.frame.ymax))
            return Fail(error_, "bad frame line");
        // The frame shows x from Xmin to Xmax and y from -Ymax to Ymax: an empty or
        // mirrored view is refused.
        if (!(d_.frame.xmin < d_.frame.xmax) || !std::isfinite(d_.frame.xmax - d_.frame.xmin))
            return Fail(error_, "the frame's Xmin must be below its Xmax");
        if (!(d_.frame.ymax > 0)) return Fail(error_, "the frame's Ymax must be above 0");
        Push(Entry::Type::Frame);
        return true;
    }

    bool EndOrComment(std::string_view l) {
        CloseObjects();
        if (l == phrase::kEnd) {
            Push(Entry::Type::End);
            phase_ = Phase::Done;
        } else {
            PushLine(l);
            phase_ = Phase::Comment;
        }
        return true;
    }

    // A key command is read once every object is known (ResolveKeys).
    bool KeyLine(std::string_view l, std::string_view name, char key) {
        if (phase_ == Phase::Closing) return Fail(error_, "key command after the closing lines");
        if (!names::IsNameText(name))
            return Fail(error_, "key command: " + names::NameTextProblem(name));
        CloseObjects();
        if (phase_ != Phase::Keys) Push(Entry::Type::Keys);
        phase_ = Phase::Keys;
        key_lines_.push_back(i_);
        KeyCommand k;
        k.name = std::string(name);
        k.key = key;
        k.line = std::string(l);
        d_.keys.push_back(std::move(k));
        return true;
    }

    bool KeyNumbers(std::string_view l) {
        if (phase_ != Phase::Keys || d_.keys.empty())
            return Fail(error_, "key parameters out of place");
        KeyCommand& k = d_.keys.back();
        const std::string head = std::string(phrase::kKeyNumbers) + k.name + ": ";
        if (!StartsWith(l, head) || k.has_numbers) return Fail(error_, "bad key parameters");
        k.has_numbers = true;
        for (auto n : SplitList(l.substr(head.size()), " ")) {
            double v;
            if (!ReadNumber(n, v)) return Fail(error_, "bad number '" + std::string(n) + "'");
            k.numbers.push_back(v);
        }
        return true;
    }

    bool Closing(ClosingLine c) {
        CloseObjects();
        phase_ = Phase::Closing;
        d_.closing.push_back(std::move(c));
        closing_lines_.push_back(i_);
        Push(Entry::Type::Closing, static_cast<int>(d_.closing.size() - 1));
        return true;
    }

    // A definition line, or the parameter or attribute line of an object above.
    bool ObjectLine(std::string_view l) {
        if (StartsWith(l, phrase::kParameters)) return ReadParameters(d_, l, error_);
        if (StartsWith(l, phrase::kAttributes)) return ReadAttributeLine(d_, l, error_);
        if (!have_objects_) {
            FlushBlanks();
            OpenObjects();
        }
        if (pending_blanks_ > 0 && d_.objects.size() > 8) {
            d_.objects.back().blank_lines_after += pending_blanks_;
            pending_blanks_ = 0;
        }
        phase_ = Phase::Objects;
        std::string message;
        if (!AddDefinitionLine(d_, l, false, &message)) return Fail(error_, message);
        return true;
    }

    bool ResolveKeys() {
        for (std::size_t i = 0; i < d_.keys.size(); ++i) {
            KeyCommand& k = d_.keys[i];
            KeyCommand resolved;
            if (!ReadKeyCommand(d_, k.line, k.name, k.key, resolved, error_))
                return Located(key_lines_[i]);
            resolved.has_numbers = k.has_numbers;
            resolved.numbers = std::move(k.numbers);
            k = std::move(resolved);
        }
        return true;
    }

    const std::vector<std::string_view>& lines_;
    FigureData& d_;
    std::string* error_;
    std::size_t i_ = 0;
    Phase phase_ = Phase::Head;
    bool have_frame_ = false, have_objects_ = false;
    int pending_blanks_ = 0;
    std::vector<std::size_t> key_lines_, closing_lines_;  // where each was read
};

}  // namespace

bool ReadFigureText(std::string_view text, FigureData& out, std::string* error) {
    FigureData d;
    AddPredefined(d);
    const auto lines = SplitLines(text);
    if (!TextReader(lines, d, error).Read()) return false;
    UpdateAll(d);
    out = std::move(d);
    return true;
}

}  // namespace kfig::detail
