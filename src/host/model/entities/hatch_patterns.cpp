#include "hatch_patterns.h"

#include <cmath>

#include "host/api/host_errors.h"
#include "host/dxf/number_text.h"
#include "host/geometry/vec3.h"

namespace dravix::host::model::entities {

namespace {

// One family of parallel lines: its angle, a base point, the spacing between lines
// (measured across them) and the shift along them from one line to the next.
struct PatternLine {
  double angle;  // degrees
  double shift, spacing;
};

struct Pattern {
  std::string_view name;
  std::initializer_list<PatternLine> lines;  // none: a solid fill
};

// The standard patterns' line families at scale 1, drawing units being inches.
const Pattern kPatterns[] = {
    {"SOLID", {}},
    {"ANSI31", {{45, 0, 0.125}}},
    {"ANSI37", {{45, 0, 0.125}, {135, 0, 0.125}}},
    {"LINE", {{0, 0, 0.125}}},
    {"NET", {{0, 0, 0.125}, {90, 0, 0.125}}},
};

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string real(double v) { return dxf::formatReal(v); }

}  // namespace

std::vector<NewGroup> newHatchGroups(std::string_view name, PatternType type, bool associative) {
  const Pattern* pattern = nullptr;
  for (const auto& p : kPatterns)
    if (sameName(p.name, name)) pattern = &p;
  static const Pattern userLines{"", {{0, 0, 1}}};
  if (!pattern) {
    if (type != PatternType::UserDefined)
      throw api::hostError(api::HostFailure::KeyNotFound, std::u16string(name.begin(), name.end()));
    pattern = &userLines;
  }
  bool solid = pattern->lines.size() == 0;
  std::vector<NewGroup> g{{10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {210, "0.0"}, {220, "0.0"}, {230, "1.0"},
                          {2, std::string(pattern->name.empty() ? name : pattern->name)},
                          {70, solid ? "1" : "0"}, {71, associative ? "1" : "0"}, {91, "0"},
                          {75, "1"}, {76, std::to_string(static_cast<int>(type))}};
  if (!solid) {
    g.insert(g.end(), {{52, "0.0"}, {41, "1.0"}, {77, "0"}, {78, std::to_string(pattern->lines.size())}});
    for (const PatternLine& l : pattern->lines) {
      // The offset to the next line is stored in drawing axes: turned with the line.
      double a = l.angle * geometry::kPi / 180;
      double dx = l.shift * std::cos(a) - l.spacing * std::sin(a);
      double dy = l.shift * std::sin(a) + l.spacing * std::cos(a);
      g.insert(g.end(), {{53, real(l.angle)}, {43, "0.0"}, {44, "0.0"}, {45, real(dx)}, {46, real(dy)}, {79, "0"}});
    }
  }
  g.push_back({98, "0"});
  return g;
}

}  // namespace dravix::host::model::entities
