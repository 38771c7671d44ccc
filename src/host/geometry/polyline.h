// Polylines with bulges and widths, in their own plane (z is the elevation).
#pragma once

#include <span>

#include "curves.h"

namespace dravix::host::geometry {

struct PolyVertex {
  Point3 p{};
  double bulge = 0;       // of the segment that starts here
  double startWidth = 0;  // of the segment that starts here
  double endWidth = 0;
};

// The segments of the polyline; a closed one ends with the segment back to its first vertex.
// Zero-length segments are left out.
Path polylinePath(std::span<const PolyVertex> vertices, bool closed);
// The polyline's box with its widths, mapped through the sink.
void addPolyline(BoxSink& sink, std::span<const PolyVertex> vertices, bool closed);
double polylineLength(std::span<const PolyVertex> vertices, bool closed);
// The enclosed area; an open polyline is closed by its chord (a straight last segment).
double polylineArea(std::span<const PolyVertex> vertices, bool closed);
// Area of a closed path in its XY plane: the absolute value of Green's integral, a gap
// between its end and its start closed by a straight chord.
double pathArea(const Path& path);

}  // namespace dravix::host::geometry
