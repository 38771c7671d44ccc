// Dim_Layer: every closed lightweight polyline of the picked entity's layer gets two linear
// dimensions typed on the command line, one along the top of its box and one along its right
// side, set off by the rounded distance of two picked points on the side their order tells.
#include <cmath>

#include "automation/conversions.h"
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "drafting/points.h"
#include "frame/failure_models.h"

namespace dravix::drafting {
namespace {

namespace api = host::api;
using automation::Ref;

// The rounded plan distance of the two points, signed by the direction from the second to the
// first: along X, or along Y when they share their X.
double signedOffset(const Variant& p1, const Variant& p2) {
  const double dx = coordinate(p1, 0) - coordinate(p2, 0);
  const double dy = coordinate(p1, 1) - coordinate(p2, 1);
  const double dist = automation::roundToEven(std::sqrt(dx * dx + dy * dy));
  const bool negative = dx == 0 ? dy < 0 : dx < 0;
  return negative ? -dist : dist;
}

void dimensionBox(MethodContext& ctx, const std::u16string& handle, double offset) {
  Variant handleArg = handle;
  Variant code = u"PLW";
  ctx.call(u"GetBRec", {automation::byRef(handleArg), automation::byRef(code)});
  const auto& f = ctx.fields();
  const double minX = coordinate(f.minPoint, 0), minY = coordinate(f.minPoint, 1);
  const double maxX = coordinate(f.maxPoint, 0), maxY = coordinate(f.maxPoint, 1);
  // Each call gets its own offset: the default DimAL writes back must not carry over.
  auto dimension = [&](double x1, double y1, double x2, double y2) {
    ctx.onError().step([&] {
      ctx.call(u"DimAL", {x1, y1, x2, y2, std::u16string(), true, offset});
    });
  };
  dimension(minX, maxY, maxX, maxY);  // top edge
  dimension(maxX, minY, maxX, maxY);  // right edge
}

}  // namespace

Variant dimLayer(MethodContext& ctx, CallArgs&) {
  frame::SkipOnFailure& steps = ctx.onError();
  Ref<api::AcadObject> picked;
  steps.step([&] {
    Variant pickPoint;
    ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(u"Select Layer"));
  });
  if (steps.failed()) {
    steps.clear();
    return {};
  }
  std::u16string layer;
  steps.step([&] { callByName(picked, u"Update"); });
  steps.step([&] {
    layer = automation::toText(getByName(picked, u"Layer"));
    ctx.write(0, layer);
  });
  steps.clear();

  Variant p1;
  Variant p2;
  steps.step([&] { p1 = ctx.document()->Utility()->GetPoint(Variant(), onNewLine(u"First point: ")); });
  steps.step([&] { p2 = ctx.document()->Utility()->GetPoint(p1, onNewLine(u"Second point: ")); });
  if (steps.failed()) return {};

  double offset = 0;
  steps.step([&] { offset = signedOffset(p1, p2); });
  steps.step([&] {
    for (const auto& obj : modelSpace(ctx)) {
      std::u16string handle;
      steps.step([&] { handle = obj->Handle(); });
      if (!steps.test([&] {
            const bool polyline = obj->ObjectName() == u"AcDbPolyline";
            const bool onLayer = automation::toText(getByName(obj, u"Layer")) == layer;
            return polyline && onLayer;
          }))
        continue;
      Ref<api::AcadLWPolyline> polyline;
      steps.step([&] { polyline = byHandle<api::AcadLWPolyline>(ctx, handle); });
      if (!steps.test([&] { return frame::held(polyline).Closed(); })) continue;
      steps.step([&] { dimensionBox(ctx, handle, offset); });
    }
  });
  steps.step([&] { ctx.document()->Utility()->Prompt(u"Autocad Ready."); });
  return {};
}

}  // namespace dravix::drafting
