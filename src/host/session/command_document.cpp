// The command line's view of a document: its drawing, undo's replacement of it, and the
// pieces commands add (exploded entities, rotated dimensions).
#include "host/session/command_document.h"

#include "host/dxf/number_text.h"

#include <cmath>
#include <numbers>

namespace dravix::host::session {

namespace {

using model::NewGroup;

void addPoint(std::vector<NewGroup>& g, int code, const model::Point& p) {
    for (int i = 0; i < 3; ++i) g.push_back({code + 10 * i, dxf::formatReal(p[static_cast<std::size_t>(i)])});
}

// The groups of `r` for a copy of it: its own handle, owner, reactors and extension
// dictionary are the copy's own business.
std::vector<NewGroup> copyGroups(const model::Record& r) {
    std::vector<NewGroup> out;
    bool inGroup = false;
    bool seenSubclass = false;
    for (std::size_t i = 1; i < r.size(); ++i) {
        int c = r.code(i);
        if (c == 102) {
            inGroup = !inGroup && r.raw(i).starts_with("{");
            continue;
        }
        if (inGroup || c == 5) continue;
        if (c == 100) seenSubclass = true;
        if (c == 330 && !seenSubclass) continue;
        out.push_back({c, r.text(i)});
    }
    return out;
}

}  // namespace

model::Drawing& CommandDocument::drawing() {
    doc_.check();
    return doc_.drawing;
}

void CommandDocument::replaceDrawing(model::Drawing previous) { doc_.drawing = std::move(previous); }

std::vector<model::RecordId> CommandDocument::explode(model::RecordId entity) {
    model::Drawing& d = drawing();
    const model::Record& r = d.record(entity);
    // A dimension's graphics block holds its pieces where the dimension stands.
    if (r.type() != "DIMENSION") throw hostError(HostFailure::NotSupported, u"explode of " + u16(r.type()));
    std::vector<model::RecordId> out;
    auto block = d.findBlock(r.get(2).value_or(""));
    if (!block) return out;
    model::SpaceId into = d.spaceOf(entity);
    std::vector<std::pair<std::string, std::vector<NewGroup>>> pieces;
    for (model::RecordId id : d.entities(*block)) {
        const model::Record& piece = d.record(id);
        pieces.emplace_back(std::string(piece.type()), copyGroups(piece));
    }
    for (auto& [type, groups] : pieces) out.push_back(d.addEntity(into, type, groups));
    return out;
}

model::RecordId CommandDocument::addRotatedDimension(const model::Point& ext1, const model::Point& ext2,
                                                     const model::Point& dimLine, double rotation) {
    model::Drawing& d = drawing();
    const double ux = std::cos(rotation), uy = std::sin(rotation);
    auto along = [&](const model::Point& p) { return (p[0] - dimLine[0]) * ux + (p[1] - dimLine[1]) * uy; };
    auto onLine = [&](double t) { return model::Point{dimLine[0] + t * ux, dimLine[1] + t * uy, dimLine[2]}; };
    const double t1 = along(ext1), t2 = along(ext2);
    std::vector<NewGroup> g{{100, "AcDbEntity"}, {8, d.header("$CLAYER").value_or("0")}, {100, "AcDbDimension"}};
    // The definition point is where the dimension line meets the second extension line.
    addPoint(g, 10, onLine(t2));
    addPoint(g, 11, onLine((t1 + t2) / 2));
    g.push_back({70, "0"});
    g.push_back({42, dxf::formatReal(std::abs(t2 - t1))});
    g.push_back({3, d.header("$DIMSTYLE").value_or("Standard")});
    g.push_back({100, "AcDbAlignedDimension"});
    addPoint(g, 13, ext1);
    addPoint(g, 14, ext2);
    g.push_back({50, dxf::formatReal(rotation * 180 / std::numbers::pi)});
    g.push_back({100, "AcDbRotatedDimension"});
    return d.addEntity(d.modelSpace(), "DIMENSION", g);
}

}  // namespace dravix::host::session
