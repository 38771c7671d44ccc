// The subsystem-1 services (entity look-up by handle, measuring, numbers, counts, layers,
// strings, letter case), contributed to the class by method name.
#pragma once

#include "frame/method_context.h"

namespace dravix::frame::services {

// Every service handler of this folder, one entry per method name.
Contribution methods();

}  // namespace dravix::frame::services
