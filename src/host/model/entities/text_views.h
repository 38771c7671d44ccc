// Single-line texts (TEXT, and the attribute definitions and attributes built on them) and
// multi-line texts (MTEXT). Points are WCS; angles radians.
#pragma once

#include "entity_view.h"
#include "host/geometry/text_extents.h"

namespace dravix::host::model::entities {

// The font file of a text style, "" when the drawing has no such style.
std::string styleFontFile(Drawing& d, std::string_view style);

class TextView : public EntityView {
 public:
  using EntityView::EntityView;

  std::string textString() const;  // the value (ATTDEF: its default value)
  void setTextString(std::string_view s);
  std::string tagString() const;   // ATTDEF and ATTRIB
  void setTagString(std::string_view s);
  std::string styleName() const;
  void setStyleName(std::string_view name);
  double height() const;
  void setHeight(double h);        // > 0
  double rotation() const;
  void setRotation(double radians);
  double widthFactor() const;
  void setWidthFactor(double f);   // > 0
  double obliqueAngle() const;
  geometry::HAlign horizontalAlignment() const;
  geometry::VAlign verticalAlignment() const;
  // The insertion point; a justified text keeps its shape, so its alignment point moves
  // along with it.
  Point3 insertionPoint() const;
  void setInsertionPoint(const Point3& p);
  Point3 alignmentPoint() const;
  Vec3 normal() const { return fields().normal(); }

  // What the text shows: the tag for an attribute definition, else the value.
  geometry::TextLine layout() const;

 private:
  std::string_view subclass() const;
  int verticalCode() const;
};

class MTextView : public EntityView {
 public:
  using EntityView::EntityView;

  std::string textString() const;  // the chunks (3) and the tail (1) joined
  void setTextString(std::string_view s);
  std::string styleName() const;
  double height() const;
  double referenceWidth() const;
  int attachment() const;
  double rotation() const;         // from the direction vector when present
  Point3 insertionPoint() const;
  void setInsertionPoint(const Point3& p);
  geometry::TextBlock layout() const;
};

}  // namespace dravix::host::model::entities
