// The constructions that need nothing but a fixed list of inputs: each is one row
// of the table below (its title, its prompts, its checks, its definition line).
#include <cmath>
#include <functional>
#include <numbers>

#include "figure/tools/names.h"
#include "figure/tools/tools.h"

namespace ktools {

namespace {

using Values = std::vector<std::string>;
using Checker = std::optional<std::string> (*)(const FigureModel&, const Values& taken,
                                               std::size_t step, const std::string& value);
using Builder = Command (*)(const Values&);
using Previewer = std::optional<kfig::Vec2> (*)(const FigureModel&, const Values&);

struct Construction {
    const char* title;
    std::vector<StepTool::Step> steps;
    Checker check;
    Builder build;
    const char* name_prefix;  // a suggested name for the new object, or null
    std::vector<std::string> help;
    Previewer preview = nullptr;  // where the new point will be, once its inputs are given
};

class ConstructionTool : public StepTool {
  public:
    ConstructionTool(FigureModel& model, Construction c)
        : StepTool(model, c.title, c.steps), c_(std::move(c)) {}
    std::vector<std::string> HelpLines() const override { return c_.help; }
    std::optional<kfig::Vec2> Preview() const override {
        if (!c_.preview || Expecting() != InputKind::NewName) return std::nullopt;
        return c_.preview(model_, values());
    }

  protected:
    std::optional<std::string> Check(std::size_t step, const std::string& value) const override {
        return c_.check ? c_.check(model_, values(), step, value) : std::nullopt;
    }
    Command Build() const override { return c_.build(values()); }
    std::string SuggestName() const override {
        return c_.name_prefix ? FirstFreeName(model_, c_.name_prefix, true) : std::string();
    }

  private:
    Construction c_;
};

// The second point of a pair must differ from the first.
std::optional<std::string> SecondPointDiffers(const Values& taken, std::size_t step,
                                              const std::string& value) {
    if (step == 1 && taken.size() == 1 && taken[0] == value) {
        return "Choisis un autre point que " + value + ".";
    }
    return std::nullopt;
}

Command Apply(std::string line, std::string name) {
    return Command{Command::Kind::Apply, std::move(line), std::move(name), {}};
}

const std::vector<std::string> kAngleHelp = {
    "Un angle positif tourne dans le sens inverse des aiguilles d'une montre, un angle négatif "
    "dans le sens des aiguilles d'une montre."};

// Inputs: the point, the centre, the angle in degrees.
std::optional<kfig::Vec2> RotatedPreview(const FigureModel& m, const Values& v) {
    auto p = m.PointOf(v[0]);
    auto c = m.PointOf(v[1]);
    auto degrees = m.NumberValue(v[2]);
    if (!p || !c || !degrees) return std::nullopt;
    double a = *degrees * std::numbers::pi / 180;
    double dx = p->x - c->x, dy = p->y - c->y;
    return kfig::Vec2{c->x + dx * std::cos(a) - dy * std::sin(a),
                      c->y + dx * std::sin(a) + dy * std::cos(a)};
}

// Inputs: the origin, another point of the half-line, the distance.
std::optional<kfig::Vec2> HalfLinePreview(const FigureModel& m, const Values& v) {
    auto o = m.PointOf(v[0]);
    auto p = m.PointOf(v[1]);
    auto distance = m.NumberValue(v[2]);
    if (!o || !p || !distance) return std::nullopt;
    double dx = p->x - o->x, dy = p->y - o->y;
    double length = std::hypot(dx, dy);
    if (!(length > 0)) return std::nullopt;
    return kfig::Vec2{o->x + *distance * dx / length, o->y + *distance * dy / length};
}

std::unique_ptr<Tool> Make(FigureModel& model, Construction c) {
    return std::make_unique<ConstructionTool>(model, std::move(c));
}

}  // namespace

std::unique_ptr<Tool> MakeRotationImageTool(FigureModel& model) {
    return Make(model, {"Image d'un point par une rotation",
                        {{InputKind::Point, "Point dont tu veux l'image :"},
                         {InputKind::Point, "Centre :"},
                         {InputKind::Number, "Angle (en degrés) :"},
                         {InputKind::NewName, "Nom du point à créer :"}},
                        nullptr,
                        [](const Values& v) {
                            return Apply(v[3] + " image de " + v[0] +
                                             " par la rotation de centre " + v[1] + " et d'angle " +
                                             v[2] + " (degré)",
                                         v[3]);
                        },
                        nullptr,
                        kAngleHelp,
                        RotatedPreview});
}

std::unique_ptr<Tool> MakeHalfLinePointTool(FigureModel& model) {
    return Make(model,
                {"Point sur une demi-droite, à une distance donnée de son origine",
                 {{InputKind::Point, "Origine de la demi-droite :"},
                  {InputKind::Point, "Autre point de la demi-droite :"},
                  {InputKind::Number, "Distance à l'origine :"},
                  {InputKind::NewName, "Nom du point à créer :"}},
                 [](const FigureModel&, const Values& taken, std::size_t step,
                    const std::string& value) { return SecondPointDiffers(taken, step, value); },
                 [](const Values& v) {
                     return Apply(v[3] + " sur demi-droite [" + v[0] + v[1] +
                                      "), distance à l'origine " + v[2] + " (unité Uoxy)",
                                  v[3]);
                 },
                 nullptr,
                 {"La distance peut être un nombre (3.5) ou une longueur (OA)."},
                 HalfLinePreview});
}

std::unique_ptr<Tool> MakeLinesIntersectionTool(FigureModel& model) {
    return Make(model, {"Point d'intersection de deux droites",
                        {{InputKind::LineLike, "Première ligne :"},
                         {InputKind::LineLike, "Deuxième ligne :"},
                         {InputKind::NewName, "Nom du point à créer :"}},
                        [](const FigureModel&, const Values& taken, std::size_t step,
                           const std::string& value) -> std::optional<std::string> {
                            if (step == 1 && taken[0] == value) return "Choisis une autre ligne.";
                            return std::nullopt;
                        },
                        [](const Values& v) {
                            return Apply(v[2] + " point d'intersection de " + v[0] + " et " + v[1],
                                         v[2]);
                        },
                        nullptr,
                        {}});
}

std::unique_ptr<Tool> MakeHalfLineTool(FigureModel& model) {
    return Make(model, {"Demi-droite définie par son origine et un autre point",
                        {{InputKind::Point, "Origine :"}, {InputKind::Point, "Autre point :"}},
                        [](const FigureModel& m, const Values& taken, std::size_t step,
                           const std::string& value) -> std::optional<std::string> {
                            if (auto r = SecondPointDiffers(taken, step, value)) return r;
                            if (step == 1 && m.Exists("[" + taken[0] + value + ")")) {
                                return "La demi-droite [" + taken[0] + value + ") existe déjà.";
                            }
                            return std::nullopt;
                        },
                        [](const Values& v) {
                            std::string name = "[" + v[0] + v[1] + ")";
                            return Apply("Demi-droite " + name, name);
                        },
                        nullptr,
                        {}});
}

std::unique_ptr<Tool> MakeSegmentTool(FigureModel& model) {
    return Make(model, {"Segment défini par ses extrémités",
                        {{InputKind::Point, "Première extrémité :"},
                         {InputKind::Point, "Deuxième extrémité :"}},
                        [](const FigureModel& m, const Values& taken, std::size_t step,
                           const std::string& value) -> std::optional<std::string> {
                            if (auto r = SecondPointDiffers(taken, step, value)) return r;
                            if (step == 1 && m.Exists("[" + taken[0] + value + "]")) {
                                return "Le segment [" + taken[0] + value + "] existe déjà.";
                            }
                            return std::nullopt;
                        },
                        [](const Values& v) {
                            std::string name = "[" + v[0] + v[1] + "]";
                            return Apply("Segment " + name, name);
                        },
                        nullptr,
                        {}});
}

std::unique_ptr<Tool> MakeCircleTool(FigureModel& model) {
    return Make(
        model, {"Cercle défini par son centre et un de ses points",
                {{InputKind::Point, "Centre :"},
                 {InputKind::Point, "Point du cercle :"},
                 {InputKind::NewName, "Nom du cercle à créer :"}},
                [](const FigureModel&, const Values& taken, std::size_t step,
                   const std::string& value) { return SecondPointDiffers(taken, step, value); },
                [](const Values& v) {
                    return Apply(v[2] + " cercle de centre " + v[0] + " passant par " + v[1], v[2]);
                },
                "c",
                {}});
}

std::unique_ptr<Tool> MakeRotationTool(FigureModel& model) {
    return Make(model, {"Rotation définie par son centre et son angle",
                        {{InputKind::Point, "Centre :"},
                         {InputKind::Number, "Angle (en degrés) :"},
                         {InputKind::NewName, "Nom de la rotation à créer :"}},
                        nullptr,
                        [](const Values& v) {
                            return Apply(v[2] + " rotation de centre " + v[0] + " et d'angle " +
                                             v[1] + " (degré)",
                                         v[2]);
                        },
                        "r",
                        kAngleHelp});
}

}  // namespace ktools
