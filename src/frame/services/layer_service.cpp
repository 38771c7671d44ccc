// MLayer: makes sure a layer of the given name exists, adding it (with a colour from 1 to
// 255 when one is passed) when the search finds none.
#include <array>
#include <cstdint>
#include <string>

#include "automation/conversions.h"
#include "frame/services/service_groups.h"
#include "host/api/acad.h"

namespace dravix::frame::services {
namespace {

using automation::Variant;

Variant mLayer(MethodContext& ctx, automation::CallArgs&) {
  const auto layers = ctx.document()->Layers();
  const std::u16string name = ctx.text(0);
  if (name.empty()) return {};
  const std::int16_t last = automation::checkedInteger16(layers->Count() - 1.0);
  // The search starts at position 1: the table's first layer is never examined, so asking
  // for its name goes on to the add, which hands that layer back.
  for (std::int16_t i = 1; i <= last; ++i) {
    if (layers->Item(Variant(i))->Name() == name) return {};
    if (i == INT16_MAX) break;
  }
  const auto added = layers->Add(name);
  const std::int32_t color = ctx.longValue(1);
  if (color >= 1 && color <= 255) added->setColor(color);
  return {};
}

constexpr std::array<MethodEntry, 1> kMethods{{{"MLayer", &mLayer}}};

}  // namespace

Contribution layerMethods() { return kMethods; }

}  // namespace dravix::frame::services
