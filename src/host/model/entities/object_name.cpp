#include "object_name.h"

#include "fields.h"

namespace dravix::host::model::entities {

namespace {

// Per record type: its kind, the name when the markers do not give it, and whether that
// name holds even when markers are present (kinds whose last marker is a generic one).
struct KindEntry {
  std::string_view type;
  Kind kind;
  std::string_view name;
  bool nameOverMarker = false;
};

constexpr KindEntry kKinds[] = {
    {"TEXT", Kind::Text, "AcDbText"},
    {"MTEXT", Kind::MText, "AcDbMText"},
    {"ATTDEF", Kind::AttributeDefinition, "AcDbAttributeDefinition"},
    {"ATTRIB", Kind::Attribute, "AcDbAttribute"},
    {"INSERT", Kind::BlockReference, "AcDbBlockReference"},
    {"LINE", Kind::Line, "AcDbLine"},
    {"CIRCLE", Kind::Circle, "AcDbCircle"},
    {"ARC", Kind::Arc, "AcDbArc"},
    {"ELLIPSE", Kind::Ellipse, "AcDbEllipse"},
    {"LWPOLYLINE", Kind::LwPolyline, "AcDbPolyline"},
    {"POLYLINE", Kind::Polyline, ""},
    {"VERTEX", Kind::Vertex, "AcDbVertex"},
    {"SEQEND", Kind::SequenceEnd, "AcDbSequenceEnd", true},
    {"HATCH", Kind::Hatch, "AcDbHatch"},
    {"DIMENSION", Kind::Dimension, ""},
    {"TOLERANCE", Kind::Tolerance, "AcDbFcf"},
    {"OLE2FRAME", Kind::Ole, "AcDbOle2Frame"},
    {"REGION", Kind::Region, "AcDbRegion", true},
    {"3DSOLID", Kind::Region, "AcDb3dSolid", true},
    {"BODY", Kind::Region, "AcDbBody", true},
    {"VIEWPORT", Kind::Viewport, "AcDbViewport"},
    {"POINT", Kind::Point, "AcDbPoint"},
    {"SPLINE", Kind::Spline, "AcDbSpline"},
    {"SOLID", Kind::Solid, "AcDbSolid", true},  // its marker is "AcDbTrace"
    {"TRACE", Kind::Solid, "AcDbTrace"},
    {"3DFACE", Kind::Face, "AcDbFace"},
    {"LEADER", Kind::Leader, "AcDbLeader"},
    {"IMAGE", Kind::Image, "AcDbRasterImage"},
    {"WIPEOUT", Kind::Image, "AcDbWipeout"},
    {"MLINE", Kind::MLine, "AcDbMline"},
    {"MULTILEADER", Kind::MLeader, "AcDbMLeader"},
    {"MLEADER", Kind::MLeader, "AcDbMLeader"},
    {"ACAD_TABLE", Kind::Table, "AcDbTable"},
};

// Dimension kinds by the low bits of group 70.
constexpr std::string_view kDimensionNames[] = {
    "AcDbRotatedDimension", "AcDbAlignedDimension", "AcDb2LineAngularDimension",
    "AcDbDiametricDimension", "AcDbRadialDimension", "AcDb3PointAngularDimension",
    "AcDbOrdinateDimension", "AcDbRotatedDimension"};

const KindEntry* entryOf(std::string_view type) {
  for (const auto& e : kKinds)
    if (e.type == type) return &e;
  return nullptr;
}

std::string lastMarker(const dxf::Record& r) {
  FieldReader f(r);
  std::string last;
  for (std::size_t i = 0, end = f.ownEnd(); i < end; ++i)
    if (r.code(i) == 100) last = r.text(i);
  return last;
}

}  // namespace

Kind kindOf(const dxf::Record& r) {
  const KindEntry* e = entryOf(r.type());
  return e ? e->kind : Kind::Other;
}

std::string objectName(const dxf::Record& r) {
  const KindEntry* e = entryOf(r.type());
  if (e && e->nameOverMarker) return std::string(e->name);
  std::string marker = lastMarker(r);
  if (!marker.empty() && marker != "AcDbEntity") return marker;
  FieldReader f(r);
  if (e && e->kind == Kind::Polyline) {
    auto flags = f.integer(70);
    if (flags & 8) return "AcDb3dPolyline";
    if (flags & 16) return "AcDbPolygonMesh";
    if (flags & 64) return "AcDbPolyFaceMesh";
    return "AcDb2dPolyline";
  }
  if (e && e->kind == Kind::Dimension) return std::string(kDimensionNames[f.integer(70) & 7]);
  if (e) return std::string(e->name);
  // A kind this host does not know: the name its type suggests.
  std::string name = "AcDb";
  bool upper = true;
  for (char c : r.type()) {
    if (c == '_') { upper = true; continue; }
    name += upper ? c : static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    upper = false;
  }
  return name;
}

}  // namespace dravix::host::model::entities
