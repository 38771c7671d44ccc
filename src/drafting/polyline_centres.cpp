// Replace: the centre of the bounding box of every lightweight polyline on one layer, marked
// on request with a circle on "Eng-STAGGERED". No error handling: the first failure ends it.
#include "automation/conversions.h"
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "drafting/points.h"

namespace dravix::drafting {
namespace {

using automation::Variant;

constexpr double kMarkerRadius = 40;
constexpr std::int32_t kMarkerColour = 7;
constexpr std::u16string_view kMarkerLayer = u"Eng-STAGGERED";

enum ReplaceArg : std::size_t { kLayerName, kCirVis };

}  // namespace

Variant replace(MethodContext& ctx, CallArgs&) {
  const std::u16string layerName = ctx.text(kLayerName);
  // The count only sizes working storage that never leaves the method; what shows is its
  // failure: counting past 32767 ends the call before any circle is drawn.
  ctx.call(u"GetNTypeLayer", {Variant(u"PL"), Variant(layerName)});

  for (const auto& obj : modelSpace(ctx)) {
    const bool lightweight = obj->ObjectName() == u"AcDbPolyline";
    const bool onLayer = layerByName(obj) == layerName;
    if (!(lightweight && onLayer)) continue;

    const auto polyline = byHandle<host::api::AcadEntity>(ctx, obj->Handle());
    Variant lower, upper;
    automation::callByName(host::api::dispatchOf(polyline), u"GetBoundingBox",
                           {automation::byRef(lower), automation::byRef(upper)});
    const double x = automation::toDouble(ctx.call(u"Avr", {coordinate(lower, 0), coordinate(upper, 0)}));
    const double y = automation::toDouble(ctx.call(u"Avr", {coordinate(lower, 1), coordinate(upper, 1)}));

    if (ctx.flag(kCirVis)) {
      const auto circle =
          ctx.document()->ModelSpace()->AddCircle(Variant::point(x, y, 0), kMarkerRadius);
      circle->setColor(kMarkerColour);
      ensureLayer(ctx, kMarkerLayer, 0);
      circle->setLayer(std::u16string(kMarkerLayer));
    }
  }
  return {};
}

}  // namespace dravix::drafting
