// HATCH: boundary paths (polyline and edge paths: lines, arcs, elliptical arcs, splines),
// pattern name and scale, elevation; boxes, areas and in-place transforms.
#pragma once

#include <vector>

#include "entity_view.h"
#include "host/geometry/curves.h"
#include "host/geometry/measure.h"

namespace dravix::host::model::entities {

class HatchView : public EntityView {
 public:
  using EntityView::EntityView;

  std::string patternName() const { return fields().text(2); }
  double patternScale() const { return fields().real(41, 1); }
  // Rescales the pattern's definition lines with it; > 0.
  void setPatternScale(double scale);
  double elevation() const { return fields().point(10).z; }
  void setElevation(double z);
  Vec3 normal() const { return fields().normal(); }
  geometry::IslandStyle islandStyle() const;

  // The boundary loops in the hatch's plane (z is the elevation).
  std::vector<geometry::Path> loops() const;
  double area() const { return geometry::loopsArea(loops(), islandStyle()); }
  geometry::Box3 box() const;
  void transform(const geometry::Similarity& s);
  // Adds a closed outer loop made of the given boundary entities (lines, arcs, circles,
  // ellipses, polylines, splines), in the hatch's plane; fails with the host's
  // invalid-value error when they do not close or lie in another plane.
  void appendOuterLoop(const std::vector<RecordId>& boundary);

  // How each group of the record moves under a map of the hatch's plane.
  // Elevation: the elevation point, whose x and y the format keeps at 0.
  enum class Role : std::uint8_t { None, Elevation, PointXY, Vector, Length, Angle, MirroredAngle };
  struct Layout {
    std::vector<Role> roles;            // one per group
    std::vector<geometry::Path> loops;  // OCS
    std::size_t pathCount = dxf::npos;  // the group holding the number of paths
    std::size_t pathsEnd = dxf::npos;   // one past the last path's groups
  };
  Layout parse() const;
};

}  // namespace dravix::host::model::entities
