// A polygon by its vertices: the pupil gives them one by one (or types them joined,
// "ABCD"), and ends the list with Enter or by clicking the first vertex again.
#include "figure/tools/definitions.h"
#include "figure/tools/names.h"
#include "figure/tools/tools.h"

namespace ktools {

namespace {

// Collects the vertices of a polygon, then its name, and emits one construction command. Clicks
// and typed text both pass through AddVertex, which checks each name against the figure and
// appends it to vertices_. EndVertices closes the list and sets naming_, and from then on clicks
// are ignored and Text takes its input as the polygon's name. A refused input leaves the phase and
// the vertices as they were, so the pupil can try again.
class PolygonTool : public Tool {
  public:
    explicit PolygonTool(FigureModel& model) : Tool(model, TitleOf(kForm)) {}

    std::vector<std::string> HelpLines() const override {
        return {
            "Donne les sommets dans l'ordre du tour du polygone, puis appuie sur Entrée "
            "(ou clique à nouveau sur le premier sommet)."};
    }

    InputKind Expecting() const override { return naming_ ? InputKind::NewName : InputKind::Point; }

    std::string Prompt() const override {
        if (naming_) return std::string(kfig::Describe(kForm).name_prompt);
        switch (vertices_.size()) {
            case 0:
                return "1er sommet :";
            case 1:
            case 2:
                // The next vertex's rank: with one vertex held this gives "2e sommet :". From
                // three vertices on, the form's general prompt takes over and no longer changes
                // with the count.
                return std::to_string(vertices_.size() + 1) + "e sommet :";
            default:
                return std::string(kfig::Describe(kForm).inputs.front().prompt);
        }
    }

    std::string Suggestion() const override {
        return naming_ ? FirstFreeName(model_, "P", false) : std::string();
    }

    void Click(kfig::Vec2, const std::optional<std::string>& object) override {
        if (naming_) return;
        if (!object) {
            Refuse("Clique sur un point ou tape son nom.");
            return;
        }
        if (vertices_.size() >= 3 && *object == vertices_.front()) {
            EndVertices();
            return;
        }
        AddVertex(*object);
    }

    void Text(std::string_view raw) override {
        std::string text = Trimmed(raw);
        if (naming_) {
            if (auto refusal = RefuseNewName(model_, text)) {
                Refuse(*refusal);
                return;
            }
            ClearMessage();
            std::string joined;
            for (const std::string& v : vertices_) joined += v;
            // The command takes the vertices as one joined argument, then the name: A, B, C named
            // P1 gives {"ABC", "P1"}.
            Emit(DefinitionCommand(kForm, {joined, text}));
            return;
        }
        if (text.empty()) {
            EndVertices();
            return;
        }
        // The whole text is tried as one point first, so a point with a longer name is not cut
        // into pieces. If the split fails too, the refusal shown is the one for the whole text.
        Taken single = TakeObject(model_, InputKind::Point, text);
        if (single.ok()) {
            AddVertex(text);
            return;
        }
        // Several vertices typed joined, as the figure writes them ("ABCD").
        auto parts = SplitNames(
            text, [&](std::string_view n) { return TakeObject(model_, InputKind::Point, n).ok(); });
        if (!parts) {
            Refuse(single.refusal);
            return;
        }
        // A joined entry is taken entirely or not at all. With A and B held, the parts C, D, D
        // fail on the second D, and the list goes back to A, B while AddVertex's refusal stays as
        // the message.
        std::vector<std::string> before = vertices_;
        for (const std::string& p : *parts) {
            if (!AddVertex(p)) {
                vertices_ = before;
                return;
            }
        }
    }

    std::vector<kfig::Vec2> Marks() const override {
        std::vector<kfig::Vec2> out;
        for (const std::string& v : vertices_) {
            // A vertex for which the model gives no position is skipped, so there may be fewer
            // marks than vertices.
            if (auto p = model_.PointOf(v)) out.push_back(*p);
        }
        return out;
    }

  private:
    static constexpr kfig::Construction kForm = kfig::Construction::Polygon;

    bool AddVertex(const std::string& name) {
        Taken taken = TakeObject(model_, InputKind::Point, name);
        if (!taken.ok()) {
            Refuse(taken.refusal);
            return false;
        }
        // Only an immediate repeat is refused. The first vertex may come back later, which lets a
        // pupil type "ABCA" to close the outline.
        if (!vertices_.empty() && vertices_.back() == name) {
            Refuse(name + " vient d'être choisi : choisis le sommet suivant.");
            return false;
        }
        ClearMessage();
        vertices_.push_back(name);
        return true;
    }

    void EndVertices() {
        if (vertices_.size() < 3) {
            Refuse("Il faut au moins trois sommets.");
            return;
        }
        // Drops the closing repeat, so A, B, C, A becomes A, B, C. The count is checked again
        // because A, B, A passes the first test but leaves only two vertices.
        if (vertices_.back() == vertices_.front()) vertices_.pop_back();
        if (vertices_.size() < 3) {
            Refuse("Il faut au moins trois sommets.");
            return;
        }
        ClearMessage();
        naming_ = true;
    }

    std::vector<std::string> vertices_;
    bool naming_ = false;
};

}  // namespace

std::unique_ptr<Tool> MakePolygonTool(FigureModel& model) {
    return std::make_unique<PolygonTool>(model);
}

}  // namespace ktools
