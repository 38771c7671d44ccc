// Helpers of the commands that skip failing steps: the skip-on-failure model's own.
#pragma once

#include "frame/failure_models.h"

namespace dravix::text {

using frame::held;
using frame::stepDone;

}  // namespace dravix::text
