#include "host/session/dimension_builder.h"

#include "host/session/state.h"

#include "host/dxf/number_text.h"
#include "host/model/entities/dimension_views.h"
#include "host/model/handle.h"
#include "host/model/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <tuple>

namespace dravix::host::session {

namespace {

using model::NewGroup;
using model::Point;
namespace dimvar = model::entities::dimvar;

void addPoint(std::vector<NewGroup>& g, int code, const Point& p) {
    for (int i = 0; i < 3; ++i) g.push_back({code + 10 * i, dxf::formatReal(p[static_cast<std::size_t>(i)])});
}

std::string degrees(double radians) { return dxf::formatReal(radians * 180 / std::numbers::pi); }

// The next free name of the "*D" anonymous blocks.
std::string graphicsName(const model::Drawing& d) {
    long last = 0;
    for (const auto& b : d.blocks()) {
        if (b.deleted || b.name.size() < 3 || (b.name[1] != 'D' && b.name[1] != 'd') || b.name[0] != '*') continue;
        try {
            last = std::max(last, std::stol(b.name.substr(2)));
        } catch (const std::exception&) {
        }
    }
    return "*D" + std::to_string(last + 1);
}

// The arrow block of the style (by handle) or of the header (by name), when it has one.
std::optional<std::string> arrowBlock(model::Drawing& d, model::RecordId style) {
    if (style != model::kNone)
        if (auto h = d.record(style).get(342); h)
            if (auto handle = model::parseHandle(*h))
                for (const auto& b : d.blocks())
                    if (!b.deleted && b.recordHandle == *handle) return b.name;
    if (auto name = d.header("$DIMBLK"); name && !name->empty() && d.findBlock(*name)) return *name;
    return std::nullopt;
}

// The current dimension style, when the table has it; else the table's first, else "Standard".
std::string styleName(model::Drawing& d) {
    model::Table styles = d.table("DIMSTYLE");
    std::string current = d.header("$DIMSTYLE").value_or("Standard");
    if (!styles.exists() || styles.find(current) != model::kNone) return current;
    auto entries = styles.entries();
    return entries.empty() ? current : d.record(entries.front()).get(2).value_or(current);
}

struct Sizes {
    double arrow, text, offset, extend;
    int decimals;
    bool suppress1, suppress2;
    std::int64_t textColor;  // 0: by block
};

// The style's values with the dimension's own overrides.
Sizes sizesOf(model::Drawing& d, model::RecordId dimension) {
    model::entities::DimStyleValues s(d, dimension);
    double scale = s.real(dimvar::kScale, 1);
    if (!(scale > 0)) scale = 1;
    return {s.real(dimvar::kArrowSize, 0.18) * scale, s.real(dimvar::kTextHeight, 0.18) * scale,
            s.real(dimvar::kExtOffset, 0.0625) * scale, s.real(dimvar::kExtExtend, 0.18) * scale,
            static_cast<int>(s.integer(dimvar::kDecimals, 4)), s.integer(dimvar::kSuppressExt1, 0) != 0,
            s.integer(dimvar::kSuppressExt2, 0) != 0, s.integer(dimvar::kTextColor, 0)};
}

std::string measured(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 8), value);
    return buf;
}

// Where a linear dimension's pieces go: the dimension line through `dimLine` along `angle`.
struct Layout {
    Point ext1, ext2, end1, end2, middle;
    double angle, t1, t2;
    double measurement() const { return std::abs(t2 - t1); }
};

Layout layoutOf(const Point& ext1, const Point& ext2, const Point& dimLine, double angle,
                const std::optional<Point>& textPosition) {
    const double ux = std::cos(angle), uy = std::sin(angle);
    auto along = [&](const Point& p) { return (p[0] - dimLine[0]) * ux + (p[1] - dimLine[1]) * uy; };
    auto onLine = [&](double t) { return Point{dimLine[0] + t * ux, dimLine[1] + t * uy, dimLine[2]}; };
    const double t1 = along(ext1), t2 = along(ext2);
    return {ext1, ext2, onLine(t1), onLine(t2), textPosition.value_or(onLine((t1 + t2) / 2)), angle, t1, t2};
}

// The graphics into `graphics`, in the drawing's coordinates, on layer 0 with the dimension's colour.
void drawGraphics(model::Drawing& d, model::SpaceId graphics, model::RecordId dimension, const Layout& at) {
    const Sizes size = sizesOf(d, dimension);
    auto piece = [&](std::string_view type, std::string_view subclass, std::vector<NewGroup> own, int color = 0) {
        std::vector<NewGroup> all{{100, "AcDbEntity"}, {8, "0"}, {62, std::to_string(color)}, {100, std::string(subclass)}};
        all.insert(all.end(), own.begin(), own.end());
        d.addEntity(graphics, type, all);
    };
    auto line = [&](const Point& a, const Point& b) {
        std::vector<NewGroup> own;
        addPoint(own, 10, a);
        addPoint(own, 11, b);
        piece("LINE", "AcDbLine", own);
    };
    // Extension lines: from just off each origin to just past the dimension line.
    for (const auto& [origin, end, suppressed] : {std::tuple{at.ext1, at.end1, size.suppress1},
                                                   std::tuple{at.ext2, at.end2, size.suppress2}}) {
        double dx = end[0] - origin[0], dy = end[1] - origin[1], len = std::hypot(dx, dy);
        if (suppressed || len <= size.offset) continue;
        dx /= len;
        dy /= len;
        line({origin[0] + dx * size.offset, origin[1] + dy * size.offset, end[2]},
             {end[0] + dx * size.extend, end[1] + dy * size.extend, end[2]});
    }
    line(at.end1, at.end2);
    // Arrows point outwards at both ends.
    const double dir = at.t2 >= at.t1 ? 1 : -1;
    const auto arrowName = arrowBlock(d, d.table("DIMSTYLE").find(d.record(dimension).get(3).value_or("")));
    for (const auto& [tip, outward] : {std::pair{at.end1, at.angle + (dir > 0 ? std::numbers::pi : 0)},
                                       std::pair{at.end2, at.angle + (dir > 0 ? 0 : std::numbers::pi)}}) {
        if (arrowName) {
            std::vector<NewGroup> own{{2, *arrowName}};
            addPoint(own, 10, tip);
            for (int c : {41, 42, 43}) own.push_back({c, dxf::formatReal(size.arrow)});
            own.push_back({50, degrees(outward)});
            piece("INSERT", "AcDbBlockReference", own);
            continue;
        }
        const double bx = tip[0] - std::cos(outward) * size.arrow, by = tip[1] - std::sin(outward) * size.arrow;
        const double nx = -std::sin(outward) * size.arrow / 6, ny = std::cos(outward) * size.arrow / 6;
        std::vector<NewGroup> own;
        addPoint(own, 10, tip);
        addPoint(own, 11, {bx + nx, by + ny, tip[2]});
        addPoint(own, 12, {bx - nx, by - ny, tip[2]});
        addPoint(own, 13, {bx - nx, by - ny, tip[2]});
        piece("SOLID", "AcDbTrace", own);
    }
    // The dimension's own text, with "<>" standing for the measurement; a single blank
    // shows none.
    std::string shown = d.record(dimension).get(1).value_or("");
    if (shown == " ") return;
    const std::string value = measured(at.measurement(), size.decimals);
    if (shown.empty()) shown = "<>";
    for (std::size_t i = shown.find("<>"); i != std::string::npos; i = shown.find("<>", i + value.size()))
        shown.replace(i, 2, value);
    std::vector<NewGroup> text;
    addPoint(text, 10, at.middle);
    text.push_back({40, dxf::formatReal(size.text)});
    // Release 12 has no multi-line text: a single-line one, centred on the same point.
    if (d.format().version <= "AC1009") {
        text.push_back({1, shown});
        text.push_back({50, degrees(at.angle)});
        text.push_back({72, "1"});  // centre
        addPoint(text, 11, at.middle);
        text.push_back({73, "2"});  // middle
        piece("TEXT", "AcDbText", text, static_cast<int>(size.textColor));
        return;
    }
    text.push_back({71, "5"});  // middle centre
    text.push_back({1, shown});
    addPoint(text, 11, {std::cos(at.angle), std::sin(at.angle), 0});
    piece("MTEXT", "AcDbMText", text, static_cast<int>(size.textColor));
}

}  // namespace

model::RecordId addLinearDimension(model::Drawing& d, model::SpaceId space, const LinearDimension& dim) {
    const double angle = dim.aligned ? std::atan2(dim.ext2[1] - dim.ext1[1], dim.ext2[0] - dim.ext1[0]) : dim.rotation;
    const Layout at = layoutOf(dim.ext1, dim.ext2, dim.dimLine, angle, dim.textPosition);
    const std::string block = graphicsName(d);

    std::vector<NewGroup> g = newEntityGroups(d);
    g.push_back({100, "AcDbDimension"});
    g.push_back({2, block});
    addPoint(g, 10, at.end2);  // where the dimension line meets the second extension line
    addPoint(g, 11, at.middle);
    g.push_back({70, std::to_string(32 | (dim.aligned ? 1 : 0))});
    g.push_back({42, dxf::formatReal(at.measurement())});
    g.push_back({3, styleName(d)});
    g.push_back({100, "AcDbAlignedDimension"});
    addPoint(g, 13, dim.ext1);
    addPoint(g, 14, dim.ext2);
    if (!dim.aligned) {
        g.push_back({50, degrees(angle)});
        g.push_back({100, "AcDbRotatedDimension"});
    }
    const model::RecordId id = d.addEntity(space, "DIMENSION", g);
    drawGraphics(d, d.addBlock(block, 1), id, at);
    return id;
}

void redrawLinearDimension(model::Drawing& d, model::RecordId dimension) {
    dxf::Record& r = d.record(dimension);
    const auto kind = r.getInteger(70).value_or(0) & 7;
    if (r.type() != "DIMENSION" || kind > 1) return;
    const Point ext1 = r.getPoint(13).value_or(Point{}), ext2 = r.getPoint(14).value_or(Point{});
    const double angle = kind == 1 ? std::atan2(ext2[1] - ext1[1], ext2[0] - ext1[0])
                                   : r.getReal(50).value_or(0) * std::numbers::pi / 180;
    const Layout at = layoutOf(ext1, ext2, r.getPoint(10).value_or(Point{}), angle, r.getPoint(11));
    if (std::size_t i = r.find(42); i != dxf::npos) r.setReal(i, at.measurement());
    // A block that other dimensions may share is left to them; this one gets its own.
    const auto flags = r.getInteger(70).value_or(0);
    std::optional<model::SpaceId> graphics = d.findBlock(r.get(2).value_or(""));
    if (!graphics || r.get(2).value_or("").empty() || (flags & 32) == 0) {
        const std::string block = graphicsName(d);
        graphics = d.addBlock(block, 1);
        dxf::Record& own = d.record(dimension);
        own.put(2, block);
        own.putInteger(70, flags | 32);
    }
    for (model::RecordId piece : d.snapshot(*graphics)) d.deleteEntity(piece);
    drawGraphics(d, *graphics, dimension, at);
}

}  // namespace dravix::host::session
