// Regions and other bodies (REGION, 3DSOLID, BODY): their shape is ACIS text (SAT) in the
// record, stored with the drawing format's character cipher. The host reads the points of a
// box from it and moves a body by rewriting the positions its geometry records hold. Bodies
// stored as binary ACIS data elsewhere in the file have no readable shape here.
#pragma once

#include <vector>

#include "entity_view.h"
#include "host/geometry/affine.h"

namespace dravix::host::model::entities {

class RegionView : public EntityView {
 public:
  using EntityView::EntityView;
  // The SAT lines, deciphered.
  std::vector<std::string> satLines() const;
  // The body's vertices, and the extreme points of its circular and elliptical edges.
  std::vector<Point3> points() const;
  // Only moves are carried out: turning or scaling would rewrite every direction, radius
  // and parameter of the body.
  static void checkTransform(const dxf::Record& r, const geometry::Similarity& s);
  void transform(const geometry::Similarity& s);
};

// The drawing format's cipher of SAT text, both ways.
std::string decipherSat(std::string_view line);
std::string encipherSat(std::string_view line);

}  // namespace dravix::host::model::entities
