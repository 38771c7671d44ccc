// The methods every subsystem present in this build contributes to the class, in the order
// the build lists them (generated from the subsystems the build links).
#pragma once

#include <span>

#include "frame/method_context.h"

namespace dravix::builds {

std::span<const frame::Contribution> contributions();

}  // namespace dravix::builds
