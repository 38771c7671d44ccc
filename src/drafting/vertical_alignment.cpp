// AlignDonut: moves the objects the user selects straight up or down until the middle of each
// one's bounding box lies at the height of a picked line's start point.
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"
#include "drafting/points.h"

namespace dravix::drafting {
namespace {

using automation::Ref;
using frame::held;
using host::api::AcadLine;
using host::api::AcadObject;
using host::api::AcadSelectionSet;

constexpr std::u16string_view kSetName = u"TEST_SSET12";

// Moves one object so that the middle of its box lies at height `y`; an object whose box
// cannot be read stays where it is.
void alignTo(const MethodContext& ctx, const Ref<AcadObject>& member, double y) {
  const auto obj = ctx.document()->HandleToObject(member->Handle());
  Variant lower;
  Variant upper;
  automation::callByName(host::api::dispatchOf(obj), u"GetBoundingBox",
                         {automation::byRef(lower), automation::byRef(upper)});
  const double middle = (coordinate(lower, 1) + coordinate(upper, 1)) / 2;
  automation::callByName(host::api::dispatchOf(obj), u"Move",
                         {Variant::point(0, 0, 0), Variant::point(0, y - middle, 0)});
}

}  // namespace

Variant alignDonut(MethodContext& ctx, CallArgs&) {
  auto& onError = ctx.onError();
  Ref<AcadObject> picked;
  Variant pickPoint;
  onError.step([&] { ctx.document()->Utility()->GetEntity(picked, pickPoint, u"Select Line"); });
  // Without a line there is no height to align to: anything else picked ends the command too.
  double height = 0;
  onError.step([&] {
    const auto line = byHandle<AcadLine>(ctx, held(picked).Handle());
    height = coordinate(line->StartPoint(), 1);
  });
  if (onError.failed()) {
    onError.clear();
    return {};
  }

  // A set of that name left behind by an interrupted run would refuse the new one.
  onError.step([&] { ctx.document()->SelectionSets()->Item(Variant(kSetName))->Delete(); });
  onError.clear();
  Ref<AcadSelectionSet> selection;
  onError.step([&] { selection = ctx.document()->SelectionSets()->Add(std::u16string(kSetName)); });
  onError.step([&] { held(selection).SelectOnScreen(Variant(), Variant()); });
  std::int32_t count = 0;
  onError.step([&] { count = held(selection).Count(); });
  for (std::int32_t i = 0; i < count; ++i) {
    onError.step([&] { alignTo(ctx, held(selection).Item(i), height); });
  }
  onError.step([&] { ctx.document()->SelectionSets()->Item(Variant(kSetName))->Delete(); });
  return {};
}

}  // namespace dravix::drafting
