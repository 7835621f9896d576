// Expressions read against the names of a shipped figure, then evaluated there; the
// program with its fused steps must give, bit for bit, what the plain steps give.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "figure/engine/expression.h"
#include "figure/engine/expression_program.h"
#include "figure/engine/figure.h"
#include "figures/shipped.h"

namespace {

// The names of figure 1, with a point or number for each.
class Names : public kfig::NameScope, public kfig::ValueSource {
  public:
    Names() { figure_.Load(figures::ShippedFigureText(1)); }
    int Lookup(std::string_view name) const override {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == name) return static_cast<int>(i);
        return -1;
    }
    bool IsPoint(int id) const override { return figure_.IsPoint(kNames[id]); }
    // Bounded as the figure's own scope is, so that a long run splits in linear time.
    std::size_t MaxNameLength() const override {
        std::size_t longest = 0;
        for (const auto name : kNames) longest = std::max(longest, name.size());
        return longest;
    }
    kfig::Value ValueOf(int id) const override {
        auto v = figure_.ValueOf(kNames[id]);
        return v ? *v : kfig::Value::Undefined();
    }

  private:
    static constexpr std::array<std::string_view, 16> kNames = {
        "A",   "O",   "S",    "a09", "a10",    "a11",    "kS",   "xa",
        "x0a", "kCD", "sens", "B00", "vec(i)", "vec(j)", "Uoxy", "A'"};
    kfig::Figure figure_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Names names;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto e = kfig::Expression::Parse(text, names, &error);
    if (e) {
        const kfig::Value fused = e->Evaluate(names);
        kfig::expression_detail::Program plain;
        if (!kfig::expression_detail::Read(text, names, plain, error, false)) std::abort();
        const kfig::Value unfused = kfig::expression_detail::Run(plain, names);
        if (fused.kind != unfused.kind || std::memcmp(&fused.x, &unfused.x, sizeof fused.x) != 0 ||
            std::memcmp(&fused.y, &unfused.y, sizeof fused.y) != 0)
            std::abort();
    }
    kfig::SplitJoinedNames(text, names);
    return 0;
}
