// The lines the tools and the activities send that are not definitions: attribute
// lines, validation tests, forbidden options and the head of a key command.
#include "lines.h"

#include "expression.h"
#include "phrases.h"

namespace kfig {

using namespace detail;

std::string AttributeLine(std::string_view name, std::string_view words) {
    std::string out(phrase::kAttributes);
    out += name;
    out += phrase::kAttributesMid;
    out += words;
    return out;
}

namespace {
std::string Tolerance(double tolerance) {
    return std::string(phrase::kTolerance) + FormatNumber(tolerance) + ")";
}
}  // namespace

std::string EqualityTest(std::string_view a, std::string_view b, double tolerance) {
    std::string out(phrase::kTestEquality);
    out += a;
    out += phrase::kTestEqualityMid;
    out += b;
    return out + Tolerance(tolerance);
}

std::string ExistenceTest(std::string_view name, double tolerance) {
    std::string out(phrase::kTestExistence);
    out += name;
    return out + Tolerance(tolerance);
}

std::string ForbiddenOptions(const std::vector<std::string>& positions) {
    std::string out(phrase::kOptions);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i) out += ',';
        out += positions[i];
    }
    return out;
}

std::string KeyCommandHead(std::string_view command, char key) {
    std::string out(command);
    out += phrase::kKey;
    out += key;
    out += ')';
    return out;
}

std::string_view FrameLineHead() {
    return phrase::kFrame;
}

}  // namespace kfig
