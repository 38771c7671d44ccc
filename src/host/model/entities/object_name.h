// Entity kinds and the object name the host reports for each (its last subclass marker,
// or what the kind and its flags say in files without markers).
#pragma once

#include <string>
#include <string_view>

#include "host/dxf/record.h"

namespace dravix::host::model::entities {

// Region stands for every body of ACIS data: regions, 3-D solids and bodies.
enum class Kind {
  Text, MText, AttributeDefinition, Attribute, BlockReference, Line, Circle, Arc, Ellipse,
  LwPolyline, Polyline, Vertex, SequenceEnd, Hatch, Dimension, Tolerance, Ole, Region,
  Viewport, Point, Spline, Solid, Face, Leader, Image, MLine, MLeader, Table, Other,
};

Kind kindOf(const dxf::Record& entity);
// "AcDbText", "AcDbPolyline", "AcDb2dPolyline", "AcDbRotatedDimension", ...
std::string objectName(const dxf::Record& entity);

}  // namespace dravix::host::model::entities
