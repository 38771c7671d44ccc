// Lightweight polylines (LWPOLYLINE) and old-style polylines (POLYLINE with its VERTEX
// records and SEQEND): vertices with bulges and widths, elevation, closure, measures.
#pragma once

#include <vector>

#include "entity_view.h"
#include "host/geometry/polyline.h"

namespace dravix::host::model::entities {

class LwPolylineView : public EntityView {
 public:
  using EntityView::EntityView;

  // In the polyline's plane (z is the elevation); widths resolved against the constant width.
  std::vector<geometry::PolyVertex> vertices() const;
  std::vector<double> coordinates() const;  // x, y per vertex
  // A new vertex list; vertices that remain keep their bulges and widths. Needs at least two
  // vertices (an even count of values).
  void setCoordinates(const std::vector<double>& xy);
  double elevation() const { return fields().real(38); }
  void setElevation(double z) { fields().setReal(38, z, "AcDbPolyline"); }
  bool closed() const { return fields().integer(70) & 1; }
  void setClosed(bool c);
  double constantWidth() const { return fields().real(43); }
  Vec3 normal() const { return fields().normal(); }
  double length() const { return geometry::polylineLength(vertices(), closed()); }
  double area() const { return geometry::polylineArea(vertices(), closed()); }
  geometry::Affine3 toWcs() const { return geometry::ocsToWcs(normal()); }
};

class PolylineView : public EntityView {
 public:
  using EntityView::EntityView;

  bool is3d() const { return fields().integer(70) & (8 | 16 | 64); }
  // The VERTEX records that carry the shape (spline frame points and mesh faces excluded).
  std::vector<RecordId> vertexRecords() const;
  // 2-D: in the polyline's plane with z the elevation; 3-D: WCS.
  std::vector<geometry::PolyVertex> vertices() const;
  std::vector<double> coordinates() const;  // x, y, z per vertex, as stored
  // A polyface mesh's vertices that its faces name.
  std::vector<Point3> usedVertices() const;
  void setCoordinates(const std::vector<double>& xyz);
  double elevation() const { return fields().point(10).z; }
  void setElevation(double z);
  bool closed() const { return fields().integer(70) & 1; }
  void setClosed(bool c);
  Vec3 normal() const { return fields().normal(); }
  double length() const { return geometry::polylineLength(vertices(), closed()); }
  double area() const { return geometry::polylineArea(vertices(), closed()); }
  geometry::Affine3 toWcs() const { return is3d() ? geometry::Affine3{} : geometry::ocsToWcs(normal()); }
};

}  // namespace dravix::host::model::entities
