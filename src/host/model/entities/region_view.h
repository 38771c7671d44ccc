// Regions and other bodies (REGION, 3DSOLID, BODY): their shape is ACIS text (SAT) in the
// record, stored with the drawing format's character cipher. The host reads the points it
// needs for a box from it; it does not rewrite the body.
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
  // Always refuses: the body's own text would have to be rewritten.
  static void checkTransform(const dxf::Record& r, const geometry::Similarity& s);
  void transform(const geometry::Similarity& s) { checkTransform(record(), s); }
};

// One line of the cipher the drawing format applies to SAT text.
std::string decipherSat(std::string_view line);

}  // namespace dravix::host::model::entities
