// ExplodeBlock and DeleteBlock: every model-space reference of the block the user picks is
// exploded and deleted, or only deleted, and the number found is reported.
#include "automation/conversions.h"
#include "drafting/drafting_commands.h"
#include "drafting/model_space_walk.h"

namespace dravix::drafting {
namespace {

using automation::Ref;
using host::api::AcadBlockReference;
using host::api::AcadObject;

// What tells the two commands apart.
struct BlockRemoval {
  std::u16string_view prompt;
  std::u16string_view verb;  // in the report, between the name and the count
  bool explode;
};

constexpr BlockRemoval kExplode{u"Select the Block you want to explode in all drawing ", u"} Explod ",
                                true};
constexpr BlockRemoval kDelete{u"Select the Block you want to Delete in all drawing ", u"} Erase ",
                               false};

Variant removeReferences(MethodContext& ctx, const BlockRemoval& removal) {
  Ref<AcadObject> picked;
  Variant pickPoint;
  auto& pick = ctx.onError();
  pick.step([&] {
    ctx.document()->Utility()->GetEntity(picked, pickPoint, onNewLine(removal.prompt));
  });
  if (pick.failed()) {
    pick.clear();
    return {};
  }

  callByName(picked, u"Update");
  const std::u16string blockName = byHandle<AcadBlockReference>(ctx, picked->Handle())->Name();

  std::int16_t count = 0;
  for (const auto& obj : modelSpace(ctx)) {
    if (obj->ObjectName() != u"AcDbBlockReference") continue;
    const auto reference = byHandle<AcadBlockReference>(ctx, obj->Handle());
    if (reference->Name() != blockName) continue;
    count = automation::checkedInteger16(double(count) + 1);
    if (removal.explode) reference->Explode();
    reference->Delete();
  }

  ctx.document()->Utility()->Prompt(onNewLine(u"Block Name {") + blockName + std::u16string(removal.verb) +
                  automation::toText(Variant(count)) + u" found");
  ctx.document()->Utility()->Prompt(onNewLine(u"Autocad Ready."));
  return {};
}

}  // namespace

Variant explodeBlock(MethodContext& ctx, CallArgs&) { return removeReferences(ctx, kExplode); }
Variant deleteBlock(MethodContext& ctx, CallArgs&) { return removeReferences(ctx, kDelete); }

}  // namespace dravix::drafting
