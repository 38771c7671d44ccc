// The drafting commands' handlers, one per method; drafting_methods.cpp lists them by name.
#pragma once

#include "frame/method_context.h"

namespace dravix::drafting {

using frame::MethodContext;
using automation::CallArgs;
using automation::Variant;

}  // namespace dravix::drafting
