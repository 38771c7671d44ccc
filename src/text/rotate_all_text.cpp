// RotateAllText: turns the single-line texts of one layer, each about the centre of its own
// bounding box, by one angle.
#include "frame/services/numeric.h"
#include "text/model_space_walk.h"
#include "text/text_commands.h"

namespace dravix::text {
namespace {

using automation::Ref;
using automation::toDouble;
using frame::services::kRadiansPerDegree;
using host::api::AcadObject;

// Element i of a point the bounding-box service left; indexing a value that is no point is a
// type mismatch, as it is for the caller's own code.
double coordinate(const Variant& point, std::size_t i) {
  const auto* xyz = point.doubles();
  if (!xyz) throw automation::Error::system(automation::err::typeMismatch);
  if (i >= xyz->size()) throw automation::Error::system(automation::err::subscript);
  return (*xyz)[i];
}

}  // namespace

Variant rotateAllText(MethodContext& ctx, CallArgs&) {
  std::u16string layerFilter = ctx.text(0);
  const double rotatValue = ctx.number(1);
  bool allText = ctx.flag(2);
  // Without a pick the reference rotation stays empty, which compares equal to 0.
  double reference = 0;
  double typedAngle = 0;

  if (!allText) {
    Ref<AcadObject> picked;
    Variant pickPoint;
    auto& pick = ctx.onError();
    pick.step([&] {
      ctx.document()->Utility()->GetEntity(picked, pickPoint,
                                           onNewLine(u"Select one of Text you Want Rotate "));
    });
    if (pick.failed()) {
      pick.clear();
      return {};
    }
    callByName(picked, u"Update");
    const auto chosen = textByHandle(ctx, picked->Handle());
    reference = chosen->Rotation() / kRadiansPerDegree;
    layerFilter = chosen->Layer();
    if (chosen->TextString() == u"ALL") {
      allText = true;
      ctx.write(2, true);
    }
    typedAngle = ctx.document()->Utility()->GetReal(onNewLine(u"Enter Rotation Angle: "));
  }

  const double angle = (rotatValue != 0 ? rotatValue : typedAngle) * kRadiansPerDegree;

  for (const auto& obj : modelSpace(ctx)) {
    const std::u16string name = obj->ObjectName();
    const std::u16string layer = layerByName(obj);
    if (name != u"AcDbText" || layer != layerFilter) continue;

    const auto text = textByHandle(ctx, obj->Handle());
    if (!allText && text->Rotation() / kRadiansPerDegree != reference) continue;

    Variant handle = text->Handle();
    Variant code = u"T";
    ctx.call(u"GetBRec", {automation::byRef(handle), automation::byRef(code)});
    const auto& fields = ctx.fields();
    const double cx = toDouble(ctx.call(u"Avr", {coordinate(fields.minPoint, 0),
                                                 coordinate(fields.maxPoint, 0)}));
    const double cy = toDouble(ctx.call(u"Avr", {coordinate(fields.minPoint, 1),
                                                 coordinate(fields.maxPoint, 1)}));
    text->Rotate(Variant::point(cx, cy, 0), angle);
  }
  ctx.document()->Utility()->Prompt(u"Autocad Ready.");
  return {};
}

}  // namespace dravix::text
