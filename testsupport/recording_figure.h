#pragma once
// A FigureControl stand-in for tests: it records every component operation in the
// order the window calls them, answers EvaluateTest from a table (line -> code) with
// a configurable default, and returns a figure text that the test sets. With
// `reflect` on, applied lines change that text roughly as the real component does:
// a whole figure replaces it, an attribute line rewrites the object's attribute line,
// and any other line is added after the last object, before the empty line that
// precedes the key commands. It is no widget: it draws nothing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "figure/figure_control.h"

class RecordingFigure : public FigureControl {
  public:
    enum class Op { Apply, Update, Text, Test, Saved };
    struct Call {
        Op op;
        std::string text;  // the line sent, the text returned or stored
        bool operator==(const Call&) const = default;
    };

    // --- What the test sets.
    std::string text;                             // what FigureText returns
    bool reflect = false;                         // applied lines change `text`
    std::map<std::string, std::int16_t> answers;  // EvaluateTest: line -> code
    std::int16_t defaultAnswer = 0;

    // --- What the window did.
    std::vector<Call> calls;
    std::string savedText;
    int zorders = 0;

    void Clear() { calls.clear(); }

    std::vector<std::string> Of(Op op) const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.op == op) out.push_back(c.text);
        return out;
    }
    std::vector<std::string> Applied() const { return Of(Op::Apply); }
    std::vector<std::string> Tests() const { return Of(Op::Test); }

    // FigureControl: component operations.
    void ApplyFigureLines(const std::string& lines) override {
        calls.push_back({Op::Apply, lines});
        if (reflect) Reflect(lines);
    }
    void UpdateFigure() override { calls.push_back({Op::Update, {}}); }
    std::string FigureText() override {
        calls.push_back({Op::Text, text});
        return text;
    }
    std::int16_t EvaluateTest(const std::string& line) override {
        calls.push_back({Op::Test, line});
        auto it = answers.find(line);
        return it == answers.end() ? defaultAnswer : it->second;
    }
    void SetSavedFigureText(const std::string& t) override {
        calls.push_back({Op::Saved, t});
        savedText = t;
    }

    // FigureControl: container properties.
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    void ZOrder() override { ++zorders; }
    float Left() const override { return left_; }
    float Top() const override { return top_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }
    void Move(float left, float top, float width, float height) override {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    }

  private:
    void Reflect(const std::string& line) {
        static const std::string kCrLf = "\r\n";
        if (line.rfind("Figure GP0", 0) == 0) {
            text = line;
            return;
        }
        static const std::string kAttr = "   Objet dessinable ";
        static const std::string kWords = ", particularités: ";
        if (line.rfind(kAttr, 0) == 0) {
            const auto words = line.find(kWords);
            if (words == std::string::npos) return;
            const std::string head = kCrLf + line.substr(0, words + kWords.size());
            auto at = text.find(head);
            if (at == std::string::npos) return;
            at += kCrLf.size();
            auto end = text.find(kCrLf, at);
            if (end == std::string::npos) end = text.size();
            text.replace(at, end - at, line);
            return;
        }
        // After the last object: before the empty line that precedes the key commands.
        const auto keys = text.find("\r\n\r\nCm");
        if (keys == std::string::npos) {
            if (!text.empty() && text.size() >= 2 && text.compare(text.size() - 2, 2, kCrLf) != 0)
                text += kCrLf;
            text += line + kCrLf;
        } else {
            text.insert(keys + kCrLf.size(), line + kCrLf);
        }
    }

    std::string tag_;
    bool visible_ = false;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};
