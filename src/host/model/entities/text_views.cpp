#include "text_views.h"

#include <cmath>

#include "host/model/table.h"

namespace dravix::host::model::entities {

using geometry::ocsToWcs;
using geometry::wcsToOcs;

std::string styleFontFile(Drawing& d, std::string_view style) {
  Table styles = d.table("STYLE");
  if (!styles.exists()) return {};
  RecordId id = styles.find(style.empty() ? "STANDARD" : style);
  if (id == kNone) return {};
  return TextStyle(d.record(id)).fontFile();
}

std::string_view TextView::subclass() const { return "AcDbText"; }
int TextView::verticalCode() const { return kind() == Kind::Text ? 73 : 74; }

std::string TextView::textString() const { return fields().text(1); }
void TextView::setTextString(std::string_view s) { fields().setText(1, s, subclass()); }
std::string TextView::tagString() const { return fields().text(2); }
void TextView::setTagString(std::string_view s) {
  fields().setText(2, s, kind() == Kind::AttributeDefinition ? "AcDbAttributeDefinition" : "AcDbAttribute");
}
std::string TextView::styleName() const { return fields().text(7, "STANDARD"); }
void TextView::setStyleName(std::string_view name) { fields().setText(7, name, subclass()); }
double TextView::height() const { return fields().real(40); }
void TextView::setHeight(double h) {
  if (!(h > 0)) refuseValue(u"the text height must be positive");
  fields().setReal(40, h, subclass());
}
double TextView::rotation() const { return toRadians(fields().real(50)); }
void TextView::setRotation(double r) { fields().setReal(50, toDegrees(r), subclass()); }
double TextView::widthFactor() const { return fields().real(41, 1); }
void TextView::setWidthFactor(double f) {
  if (!(f > 0)) refuseValue(u"the width factor must be positive");
  fields().setReal(41, f, subclass());
}
double TextView::obliqueAngle() const { return toRadians(fields().real(51)); }

geometry::HAlign TextView::horizontalAlignment() const {
  auto v = fields().integer(72);
  return v >= 0 && v <= 5 ? static_cast<geometry::HAlign>(v) : geometry::HAlign::Left;
}
geometry::VAlign TextView::verticalAlignment() const {
  auto v = fields().integer(verticalCode());
  return v >= 0 && v <= 3 ? static_cast<geometry::VAlign>(v) : geometry::VAlign::Baseline;
}

Point3 TextView::insertionPoint() const { return ocsToWcs(normal()).apply(fields().point(10)); }
Point3 TextView::alignmentPoint() const {
  return ocsToWcs(normal()).apply(fields().point(11, fields().point(10)));
}

void TextView::setInsertionPoint(const Point3& p) {
  Fields f = fields();
  Point3 ocs = wcsToOcs(normal()).apply(p);
  Point3 old = f.point(10);
  if (f.has(11)) f.setPoint(11, f.point(11) + (ocs - old));
  f.setPoint(10, ocs);
}

geometry::TextLine TextView::layout() const {
  FieldReader f(record());
  geometry::TextLine t;
  std::string shown = kind() == Kind::AttributeDefinition ? tagString() : textString();
  t.text = geometry::decodeTextValue(shown);
  t.fontFile = styleFontFile(*d_, styleName());
  t.height = height();
  t.widthFactor = widthFactor();
  t.oblique = obliqueAngle();
  t.rotation = rotation();
  t.halign = horizontalAlignment();
  t.valign = verticalAlignment();
  t.insertion = f.point(10);
  t.alignment = f.point(11, t.insertion);
  auto gen = f.integer(71);
  t.backward = gen & 2;
  t.upsideDown = gen & 4;
  t.normal = normal();
  return t;
}

std::string MTextView::textString() const {
  FieldReader f(record());
  std::string s;
  for (std::size_t i = 0, end = f.ownEnd(); i < end; ++i)
    if (record().code(i) == 3) s += record().text(i);
  return s + f.text(1);
}

void MTextView::setTextString(std::string_view s) {
  Fields f = fields();
  dxf::Record& r = record();
  // Drop the old chunks, then write 250-byte chunks (never splitting a UTF-8 sequence)
  // before the tail.
  for (std::size_t i = f.ownEnd(); i-- > 0;)
    if (r.code(i) == 3) r.erase(i);
  std::vector<std::string_view> chunks;
  while (s.size() > 250) {
    std::size_t cut = 250;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    chunks.push_back(s.substr(0, cut));
    s.remove_prefix(cut);
  }
  std::size_t at = f.find(1);
  if (at == dxf::npos) {
    f.setText(1, s, "AcDbMText");
    at = f.find(1);
  } else {
    f.setText(1, s);
  }
  for (auto c : chunks) r.insert(at++, 3, c);
}

std::string MTextView::styleName() const { return fields().text(7, "STANDARD"); }
double MTextView::height() const { return fields().real(40); }
double MTextView::referenceWidth() const { return fields().real(41); }
int MTextView::attachment() const { return static_cast<int>(fields().integer(71, 1)); }

double MTextView::rotation() const {
  FieldReader f(record());
  if (f.has(11)) {
    Vec3 dir = wcsToOcs(f.normal()).applyVector(f.point(11));
    return std::atan2(dir.y, dir.x);
  }
  return f.real(50);  // radians for this kind
}

Point3 MTextView::insertionPoint() const { return fields().point(10); }
void MTextView::setInsertionPoint(const Point3& p) { fields().setPoint(10, p); }

geometry::TextBlock MTextView::layout() const {
  FieldReader f(record());
  geometry::TextBlock t;
  t.text = geometry::plainMText(textString());
  t.fontFile = styleFontFile(*d_, styleName());
  t.height = height();
  t.referenceWidth = referenceWidth();
  t.attachment = attachment();
  t.rotation = rotation();
  t.lineSpacing = f.real(44, 1);
  t.insertion = insertionPoint();
  t.normal = f.normal();
  return t;
}

}  // namespace dravix::host::model::entities
