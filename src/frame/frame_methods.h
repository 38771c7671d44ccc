// The methods the frame itself implements (SlowDown). Each subsystem offers its own set the
// same way: a `methods()` function in its namespace returning its contribution.
#pragma once

#include "frame/method_context.h"

namespace dravix::frame {

Contribution methods();

}  // namespace dravix::frame
