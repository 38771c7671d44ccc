// The hatch patterns the host knows by name, and the groups of a new hatch without a
// boundary yet.
#pragma once

#include <string_view>
#include <vector>

#include "host/model/drawing.h"

namespace dravix::host::model::entities {

// How the pattern is given, as the host numbers it.
enum class PatternType { UserDefined = 0, Predefined = 1, Custom = 2 };

// The hatch's own groups after its subclass marker, at pattern scale 1 in the XY plane.
// A predefined or custom pattern the host does not know fails with its key-not-found error;
// a user-defined one without a definition of that name is one family of lines at 0 degrees.
std::vector<NewGroup> newHatchGroups(std::string_view patternName, PatternType type, bool associative);

}  // namespace dravix::host::model::entities
