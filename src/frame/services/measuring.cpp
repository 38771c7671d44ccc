// Angle2P and DisP: the host draws a line between two points and the service reads it back.
#include <array>

#include "automation/conversions.h"
#include "frame/services/service_groups.h"
#include "host/api/acad.h"

namespace dravix::frame::services {
namespace {

using automation::Variant;

// The direction from the first point to the second, in radians as the host gives it.
Variant angle2P(MethodContext& ctx, automation::CallArgs& args) {
  const double x1 = ctx.number(0);
  const double y1 = ctx.number(1);
  const double x2 = ctx.number(2);
  const double y2 = automation::toDouble(args[3]);
  const auto line = ctx.document()->ModelSpace()->AddLine(Variant::point(x1, y1, 0),
                                                          Variant::point(x2, y2, 0));
  const double angle = line->Angle();
  line->Delete();
  return angle;
}

// The distance; the line stays in the drawing unless Visibility is False.
Variant disP(MethodContext& ctx, automation::CallArgs& args) {
  const auto line = ctx.document()->ModelSpace()->AddLine(args[0], args[1]);
  const double length = line->Length();
  if (!ctx.flag(2)) {
    line->setVisible(false);
    line->Delete();
  }
  return length;
}

constexpr std::array<MethodEntry, 2> kMethods{{
    {"Angle2P", &angle2P},
    {"DisP", &disP},
}};

}  // namespace

Contribution measuringMethods() { return kMethods; }

}  // namespace dravix::frame::services
