// The drafting commands' handlers, one per method; drafting_methods.cpp lists them by name.
#pragma once

#include "frame/method_context.h"

namespace dravix::drafting {

using frame::MethodContext;
using automation::CallArgs;
using automation::Variant;

// Every drafting command, by the method name it answers.
frame::Contribution methods();

Variant alignement(MethodContext& ctx, CallArgs& args);
Variant alignDimension(MethodContext& ctx, CallArgs& args);
Variant dimAL(MethodContext& ctx, CallArgs& args);
Variant mo2Lr(MethodContext& ctx, CallArgs& args);
Variant dimLayer(MethodContext& ctx, CallArgs& args);
Variant sc(MethodContext& ctx, CallArgs& args);
Variant scaleXY(MethodContext& ctx, CallArgs& args);
Variant getTotalLength(MethodContext& ctx, CallArgs& args);
Variant getTotalArea(MethodContext& ctx, CallArgs& args);

Variant hatch(MethodContext& ctx, CallArgs& args);
Variant hatchAligned(MethodContext& ctx, CallArgs& args);
Variant hatchLayer(MethodContext& ctx, CallArgs& args);
Variant replace(MethodContext& ctx, CallArgs& args);
Variant replaceLineByType(MethodContext& ctx, CallArgs& args);
Variant colLayerObj(MethodContext& ctx, CallArgs& args);
Variant colDel(MethodContext& ctx, CallArgs& args);
Variant colDelLayer(MethodContext& ctx, CallArgs& args);
Variant colorToLayer(MethodContext& ctx, CallArgs& args);

Variant nmLayer(MethodContext& ctx, CallArgs& args);
Variant explodeBlock(MethodContext& ctx, CallArgs& args);
Variant deleteBlock(MethodContext& ctx, CallArgs& args);
Variant deleteOle(MethodContext& ctx, CallArgs& args);
Variant alignDonut(MethodContext& ctx, CallArgs& args);

}  // namespace dravix::drafting
