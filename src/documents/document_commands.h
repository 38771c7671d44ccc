// The document and folder commands' handlers, one per method; document_methods.cpp lists them
// by method name.
#pragma once

#include "frame/method_context.h"

namespace dravix::documents {

using automation::CallArgs;
using automation::Variant;
using frame::MethodContext;

Variant unloadTB(MethodContext& ctx, CallArgs& args);
Variant unloadXref(MethodContext& ctx, CallArgs& args);
Variant saveAllDrawings(MethodContext& ctx, CallArgs& args);
Variant saveAllCurrentDrawings(MethodContext& ctx, CallArgs& args);
Variant loadAllCurrentDrawings(MethodContext& ctx, CallArgs& args);
Variant purgeAllFolder(MethodContext& ctx, CallArgs& args);
Variant folderDwgDxf(MethodContext& ctx, CallArgs& args);
Variant folderDxfDwg(MethodContext& ctx, CallArgs& args);
Variant folderDgn(MethodContext& ctx, CallArgs& args);
Variant zoomLayouts(MethodContext& ctx, CallArgs& args);
Variant deleteLayouts(MethodContext& ctx, CallArgs& args);
Variant delFilNam(MethodContext& ctx, CallArgs& args);

}  // namespace dravix::documents
