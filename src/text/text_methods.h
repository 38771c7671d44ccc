// The text tools, contributed to the class by method name.
#pragma once

#include "frame/method_context.h"

namespace dravix::text {

frame::Contribution methods();

}  // namespace dravix::text
