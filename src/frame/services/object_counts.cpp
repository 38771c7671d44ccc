// GetNOLayer, GetNType and GetNTypeLayer: one walk over model space each, with a 16-bit count.
#include <array>
#include <cstdint>
#include <string>

#include "automation/error.h"
#include "frame/services/object_type_shorthand.h"
#include "frame/services/service_groups.h"
#include "host/api/acad.h"
#include "platform/text_case.h"

namespace dravix::frame::services {
namespace {

using automation::Variant;
using host::api::AcadEntity;
using host::api::Ref;

// Counts the model-space objects for which `counts` holds; the count is a 16-bit signed
// number, so a 32768th object is an overflow.
template <class Test>
std::int16_t countModelSpace(MethodContext& ctx, Test counts) {
  std::int16_t n = 0;
  for (const Ref<AcadEntity>& obj : host::api::each(ctx.document()->ModelSpace()->NewEnum())) {
    if (!counts(obj)) continue;
    if (n == INT16_MAX) throw automation::Error::system(automation::err::overflow);
    ++n;
  }
  return n;
}

Variant getNOLayer(MethodContext& ctx, automation::CallArgs&) {
  const std::u16string layer = ctx.text(0);
  return countModelSpace(ctx, [&](const Ref<AcadEntity>& obj) { return obj->Layer() == layer; });
}

Variant getNType(MethodContext& ctx, automation::CallArgs&) {
  const std::u16string type = expandObjectType(ctx.text(0));
  return countModelSpace(ctx,
                         [&](const Ref<AcadEntity>& obj) { return obj->ObjectName() == type; });
}

Variant getNTypeLayer(MethodContext& ctx, automation::CallArgs&) {
  const std::u16string type = expandObjectType(ctx.text(0));
  const std::u16string layerPart = ctx.text(1);
  return countModelSpace(ctx, [&](const Ref<AcadEntity>& obj) {
    // Both tests read the host for every object.
    const bool onLayer = platform::findNoCase(obj->Layer(), layerPart) != platform::npos;
    const bool ofType = obj->ObjectName() == type;
    return onLayer && ofType;
  });
}

constexpr std::array<MethodEntry, 3> kMethods{{
    {"GetNOLayer", &getNOLayer},
    {"GetNType", &getNType},
    {"GetNTypeLayer", &getNTypeLayer},
}};

}  // namespace

Contribution countMethods() { return kMethods; }

}  // namespace dravix::frame::services
