#include "host/session/dimension_builder.h"

#include "host/dxf/number_text.h"
#include "host/model/entities/dimension_views.h"
#include "host/model/handle.h"
#include "host/model/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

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
};

Sizes sizesOf(model::Drawing& d, model::RecordId dimension) {
    model::entities::DimStyleValues s(d, dimension);
    double scale = s.real(dimvar::kScale, 1);
    if (!(scale > 0)) scale = 1;
    return {s.real(dimvar::kArrowSize, 0.18) * scale, s.real(dimvar::kTextHeight, 0.18) * scale,
            s.real(dimvar::kExtOffset, 0.0625) * scale, s.real(dimvar::kExtExtend, 0.18) * scale,
            static_cast<int>(s.integer(dimvar::kDecimals, 4))};
}

std::string measured(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 8), value);
    return buf;
}

}  // namespace

model::RecordId addLinearDimension(model::Drawing& d, model::SpaceId space, const LinearDimension& dim) {
    const double angle = dim.aligned ? std::atan2(dim.ext2[1] - dim.ext1[1], dim.ext2[0] - dim.ext1[0]) : dim.rotation;
    const double ux = std::cos(angle), uy = std::sin(angle);
    auto along = [&](const Point& p) { return (p[0] - dim.dimLine[0]) * ux + (p[1] - dim.dimLine[1]) * uy; };
    auto onLine = [&](double t) { return Point{dim.dimLine[0] + t * ux, dim.dimLine[1] + t * uy, dim.dimLine[2]}; };
    const double t1 = along(dim.ext1), t2 = along(dim.ext2);
    const Point end1 = onLine(t1), end2 = onLine(t2);
    const Point middle = dim.textPosition.value_or(onLine((t1 + t2) / 2));
    const double measurement = std::abs(t2 - t1);
    const std::string block = graphicsName(d);
    const std::string style = styleName(d);

    std::vector<NewGroup> g{{100, "AcDbEntity"}, {8, d.header("$CLAYER").value_or("0")}, {100, "AcDbDimension"},
                            {2, block}};
    addPoint(g, 10, end2);  // where the dimension line meets the second extension line
    addPoint(g, 11, middle);
    g.push_back({70, std::to_string(32 | (dim.aligned ? 1 : 0))});
    g.push_back({42, dxf::formatReal(measurement)});
    g.push_back({3, style});
    g.push_back({100, "AcDbAlignedDimension"});
    addPoint(g, 13, dim.ext1);
    addPoint(g, 14, dim.ext2);
    if (!dim.aligned) {
        g.push_back({50, degrees(angle)});
        g.push_back({100, "AcDbRotatedDimension"});
    }
    const model::RecordId id = d.addEntity(space, "DIMENSION", g);

    // The graphics, in the drawing's coordinates, on layer 0 with the dimension's colour.
    const Sizes size = sizesOf(d, id);
    const model::SpaceId graphics = d.addBlock(block, 1);
    auto piece = [&](std::string_view type, std::string_view subclass, std::vector<NewGroup> own) {
        std::vector<NewGroup> all{{100, "AcDbEntity"}, {8, "0"}, {62, "0"}, {100, std::string(subclass)}};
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
    for (const auto& [origin, end] : {std::pair{dim.ext1, end1}, std::pair{dim.ext2, end2}}) {
        double dx = end[0] - origin[0], dy = end[1] - origin[1], len = std::hypot(dx, dy);
        if (len <= size.offset) continue;
        dx /= len;
        dy /= len;
        line({origin[0] + dx * size.offset, origin[1] + dy * size.offset, end[2]},
             {end[0] + dx * size.extend, end[1] + dy * size.extend, end[2]});
    }
    line(end1, end2);
    // Arrows point outwards at both ends.
    const double dir = t2 >= t1 ? 1 : -1;
    const auto arrowName = arrowBlock(d, d.table("DIMSTYLE").find(style));
    for (const auto& [tip, outward] : {std::pair{end1, angle + (dir > 0 ? std::numbers::pi : 0)},
                                       std::pair{end2, angle + (dir > 0 ? 0 : std::numbers::pi)}}) {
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
    std::vector<NewGroup> text;
    addPoint(text, 10, middle);
    text.push_back({40, dxf::formatReal(size.text)});
    text.push_back({71, "5"});  // middle centre
    text.push_back({1, measured(measurement, size.decimals)});
    addPoint(text, 11, {ux, uy, 0});
    piece("MTEXT", "AcDbMText", text);
    return id;
}

}  // namespace dravix::host::session
