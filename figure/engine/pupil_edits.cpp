// The pupil's own objects: listing them, deleting one with what depends on it,
// renaming one (every pupil line that names it is rewritten).
#include "escape.h"
#include "figure.h"
#include "figure_impl.h"
#include "objects.h"

namespace kfig {

using namespace detail;

namespace {

// The objects that go with `id`: itself, what depends on it, and the inner
// objects of every macro instance among them.
std::vector<char> Dependents(const FigureData& d, int id) {
    std::vector<char> mark(d.objects.size(), 0);
    mark[id] = 1;
    for (std::size_t i = id + 1; i < d.objects.size(); ++i)
        for (int dep : d.objects[i].deps)
            if (dep >= 0 && mark[dep]) {
                mark[i] = 1;
                break;
            }
    for (std::size_t i = 0; i < d.objects.size(); ++i)
        if (mark[i] && d.objects[i].first_inner >= 0)
            for (std::size_t j = d.objects[i].first_inner; j < i; ++j) mark[j] = 1;
    return mark;
}

// Rebuilds the pupil's objects from their (possibly rewritten) lines, keeping
// their parameters and attributes; `keep[i]` false drops object i. Only the
// pupil's objects (the last ones) are taken out and read again; when a line does
// not read, they are put back as they were and the figure is unchanged.
bool RebuildPupilObjects(FigureData& d, const std::vector<char>& keep,
                         const std::vector<std::string>& lines, std::string* error) {
    std::size_t first = d.objects.size();
    for (std::size_t i = 0; i < d.objects.size(); ++i)
        if (d.objects[i].pupil) {
            first = i;
            break;
        }
    EnsureEvaluated(d);
    std::vector<Object> old(std::make_move_iterator(d.objects.begin() + first),
                            std::make_move_iterator(d.objects.end()));
    d.objects.resize(first);
    for (auto it = d.names.begin(); it != d.names.end();)
        it = it->second >= static_cast<int>(first) ? d.names.erase(it) : std::next(it);
    auto put_back = [&] {
        d.objects.resize(first);
        for (auto it = d.names.begin(); it != d.names.end();)
            it = it->second >= static_cast<int>(first) ? d.names.erase(it) : std::next(it);
        for (std::size_t k = 0; k < old.size(); ++k) {
            d.objects.push_back(std::move(old[k]));
            if (!d.objects.back().name.empty())
                d.names.emplace(d.objects.back().name, static_cast<int>(first + k));
        }
    };
    for (std::size_t k = 0; k < old.size(); ++k) {
        const std::size_t i = first + k;
        const Object& o = old[k];
        if (o.inner || !keep[i]) continue;
        if (!AddDefinitionLine(d, lines[i], true, error)) {
            put_back();
            return false;
        }
        Object& made = d.objects.back();
        made.param[0] = o.param[0];
        made.param[1] = o.param[1];
        made.has_attributes = o.has_attributes;
        made.words = o.words;
        made.style = o.style;
        made.blank_lines_after = o.blank_lines_after;
    }
    // The objects before the pupil's are as they were: the pass computes the new
    // ones and keeps what did not change.
    d.shown_valid = false;
    EvaluateFrom(d, static_cast<int>(first));
    HoldSticks(d);
    return true;
}

}  // namespace

std::vector<std::string> Figure::PupilObjects() const {
    std::vector<std::string> out;
    for (const auto& o : impl().d.objects)
        if (o.pupil && !o.inner && !o.name.empty()) out.push_back(o.name);
    return out;
}

bool Figure::IsPupilObject(std::string_view name) const {
    const FigureData& d = impl().d;
    const int id = d.Find(name);
    return id >= 0 && d.objects[id].pupil && !d.objects[id].inner;
}

std::vector<std::string> Figure::DependentsOf(std::string_view name) const {
    const FigureData& d = impl().d;
    const int id = d.Find(name);
    if (id < 0 || !d.objects[id].pupil) return {};
    const auto mark = Dependents(d, id);
    std::vector<std::string> out{d.objects[id].name};
    for (std::size_t i = id + 1; i < d.objects.size(); ++i)
        if (mark[i] && !d.objects[i].inner && d.objects[i].pupil) out.push_back(d.objects[i].name);
    return out;
}

bool Figure::DeletePupilObject(std::string_view name, std::string* error) {
    FigureData& d = impl_->d;
    const int id = d.Find(name);
    if (id < 0) return Fail(error, "no object '" + Escaped(name) + "'");
    if (!d.objects[id].pupil)
        return Fail(error, "'" + std::string(name) + "' is not the pupil's object");
    auto mark = Dependents(d, id);
    std::vector<char> keep(mark.size());
    std::vector<std::string> lines(mark.size());
    for (std::size_t i = 0; i < mark.size(); ++i) {
        keep[i] = !mark[i];
        lines[i] = d.objects[i].line;
    }
    return RebuildPupilObjects(d, keep, lines, error);
}

bool Figure::RenamePupilObject(std::string_view old_name, std::string_view new_name,
                               std::string* error) {
    FigureData& d = impl_->d;
    const int id = d.Find(old_name);
    if (id < 0) return Fail(error, "no object '" + Escaped(old_name) + "'");
    if (!d.objects[id].pupil || d.objects[id].inner)
        return Fail(error, "'" + std::string(old_name) + "' is not the pupil's object");
    if (old_name == new_name) return true;
    if (!CheckNewName(new_name, error)) return false;
    const FigureScope scope(d);
    std::vector<char> keep(d.objects.size(), 1);
    std::vector<std::string> lines(d.objects.size());
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
        const Object& o = d.objects[i];
        if (!o.pupil || o.inner) continue;
        lines[i] = o.macro >= 0 ? RenameInMacroInstance(d, o, old_name, new_name)
                                : RenameInConstruction(o, scope, d.objects, old_name, new_name);
    }
    // Lines are read again in order, so a rewritten line sees its new names.
    return RebuildPupilObjects(d, keep, lines, error);
}

}  // namespace kfig
