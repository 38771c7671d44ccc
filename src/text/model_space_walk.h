// What the text commands share in reaching the drawing: the frame's drawing access, and a text
// fetched again by handle.
#pragma once

#include <string>

#include "frame/drawing_access.h"

namespace dravix::text {

using frame::byHandle;
using frame::callByName;
using frame::layerByName;
using frame::modelSpace;
using frame::onNewLine;

// The object of `handle`, fetched anew as a single-line text (error 13 for any other kind).
inline automation::Ref<host::api::AcadText> textByHandle(const frame::MethodContext& ctx,
                                                         const std::u16string& handle) {
  return byHandle<host::api::AcadText>(ctx, handle);
}

}  // namespace dravix::text
