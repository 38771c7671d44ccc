// ReplaceLineByType: a new line-type scale for every model-space object of the picked entity's
// line type; lines are rebuilt flat, all else is rescaled in place. Every failing step is
// skipped; only a cancelled pick ends the command early.
#include "automation/conversions.h"
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "drafting/points.h"
#include "platform/text_case.h"

namespace dravix::drafting {
namespace {

using automation::Ref;
using automation::Variant;
using frame::held;
using frame::SkipOnFailure;
using host::api::AcadLine;
using host::api::AcadObject;

// The X and Y of a line's end, at Z 0; a point that cannot be read leaves its coordinates 0.
Variant flat(SkipOnFailure& onError, const Ref<AcadLine>& line, Variant (AcadLine::*end)()) {
  std::vector<double> xyz(3, 0.0);
  onError.step([&] {
    const Variant p = (held(line).*end)();
    xyz[0] = coordinate(p, 0);
    xyz[1] = coordinate(p, 1);
  });
  return Variant(std::move(xyz));
}

// A new flat line in place of `old`, with its layer and colour and the chosen line type and
// scale; the old line goes only once its replacement exists.
void rebuild(const MethodContext& ctx, SkipOnFailure& onError, const Ref<AcadLine>& old,
             const std::u16string& linetype, double scale) {
  const Variant start = flat(onError, old, &AcadLine::StartPoint);
  const Variant end = flat(onError, old, &AcadLine::EndPoint);
  std::u16string layer;
  std::int32_t colour = 0;
  onError.step([&] { layer = held(old).Layer(); });
  onError.step([&] { colour = held(old).Color(); });
  Ref<AcadLine> added;
  onError.step([&] { added = ctx.document()->ModelSpace()->AddLine(start, end); });
  onError.step([&] { held(added).setLayer(layer); });
  onError.step([&] { held(added).setLinetype(linetype); });
  onError.step([&] { held(added).setLinetypeScale(scale); });
  onError.step([&] { held(added).setColor(colour); });
  if (added) onError.step([&] { held(old).Delete(); });
}

}  // namespace

Variant replaceLineByType(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  Ref<AcadObject> picked;
  Variant pickPoint;
  onError.step([&] {
    ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(u"[Select LineType]"));
  });
  if (onError.failed()) {
    onError.clear();
    return {};
  }
  onError.step([&] { callByName(picked, u"Update"); });
  std::u16string linetype;
  onError.step([&] { linetype = automation::toText(getByName(picked, u"Linetype")); });

  // The current scale is shown, never offered as the default: no answer, or 0, gives 1.
  double answer = 0;
  onError.step([&] {
    const double current = automation::toDouble(getByName(picked, u"LinetypeScale"));
    answer = ctx.document()->Utility()->GetReal(
        onNewLine(u"Specify LineTypeScale [" + linetype + u"] Current <" +
                  automation::numberToText(current) + u">: "));
  });
  const double scale = answer == 0 ? 1 : answer;

  const std::u16string wanted = platform::toUpper(linetype);
  auto ofLinetype = [&](const Variant& name) { return platform::toUpper(automation::toText(name)) == wanted; };
  // A failing walk ends the walk alone; each object's steps are skipped one by one.
  onError.step([&] {
    for (const auto& obj : modelSpace(ctx)) {
      if (onError.test([&] { return obj->ObjectName() == u"AcDbLine"; })) {
        Ref<AcadLine> line;
        onError.step([&] { line = byHandle<AcadLine>(ctx, obj->Handle()); });
        if (onError.test([&] { return ofLinetype(held(line).Linetype()); }))
          rebuild(ctx, onError, line, linetype, scale);
      } else if (onError.test([&] { return ofLinetype(getByName(obj, u"Linetype")); })) {
        onError.step([&] { putByName(obj, u"LinetypeScale", scale); });
      }
    }
  });
  onError.step([&] { ctx.document()->Regen(0); });
  onError.step([&] { ctx.document()->Utility()->Prompt(u"Autocad Ready."); });
  return {};
}

}  // namespace dravix::drafting
