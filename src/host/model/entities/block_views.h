// Block references (INSERT, with MINSERT's rows and columns) and the attributes that follow
// them. Points are WCS; angles radians.
#pragma once

#include <optional>
#include <vector>

#include "entity_view.h"

namespace dravix::host::model::entities {

class InsertView : public EntityView {
 public:
  using EntityView::EntityView;

  std::string blockName() const { return fields().text(2); }
  std::optional<SpaceId> block() const { return d_->findBlock(blockName()); }
  Point3 insertionPoint() const;
  void setInsertionPoint(const Point3& p);
  Vec3 scale() const;  // x, y, z factors; negative ones mirror
  double rotation() const { return toRadians(fields().real(50)); }
  Vec3 normal() const { return fields().normal(); }
  // The map from the block's coordinates to WCS, for each cell of a MINSERT array
  // (one map for a plain reference).
  std::vector<geometry::Affine3> blockToWorld() const;
  // The ATTRIB records that follow the reference.
  std::vector<RecordId> attributes() const;
};

}  // namespace dravix::host::model::entities
