// What the drafting commands share in reaching the drawing: the frame's drawing access, and the
// layer service through the class's own interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/drawing_access.h"

namespace dravix::drafting {

using frame::byHandle;
using frame::callByName;
using frame::getByName;
using frame::layerByName;
using frame::modelSpace;
using frame::onNewLine;
using frame::putByName;

// MLayer through the class's own interface: the layer exists afterwards, and one it adds takes
// `colour` when that lies in 1 to 255.
inline void ensureLayer(frame::MethodContext& ctx, std::u16string_view name, std::int32_t colour) {
  automation::Variant nameArg = std::u16string(name);
  automation::Variant colourArg = colour;
  ctx.call(u"MLayer", {automation::byRef(nameArg), automation::byRef(colourArg)});
}

}  // namespace dravix::drafting
