// The text commands' handlers, one per method; text_methods.cpp lists them by method name.
#pragma once

#include "frame/method_context.h"

namespace dravix::text {

using frame::MethodContext;
using automation::CallArgs;
using automation::Variant;

Variant rotateAllText(MethodContext& ctx, CallArgs& args);
Variant text(MethodContext& ctx, CallArgs& args);
Variant replaceTag(MethodContext& ctx, CallArgs& args);
Variant replaceT(MethodContext& ctx, CallArgs& args);
Variant replaceTL(MethodContext& ctx, CallArgs& args);
Variant replaceInT(MethodContext& ctx, CallArgs& args);
Variant countInText(MethodContext& ctx, CallArgs& args);
Variant textBar(MethodContext& ctx, CallArgs& args);
Variant tolerencee(MethodContext& ctx, CallArgs& args);
Variant strechText(MethodContext& ctx, CallArgs& args);
Variant changeLetterCase(MethodContext& ctx, CallArgs& args);
Variant joint2Text(MethodContext& ctx, CallArgs& args);
Variant textIndex(MethodContext& ctx, CallArgs& args);

}  // namespace dravix::text
