// The document and folder tools' contribution to the class.
#pragma once

#include "frame/method_context.h"

namespace dravix::documents {

frame::Contribution methods();

}  // namespace dravix::documents
