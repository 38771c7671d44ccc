// The class's interface: its 78 methods in interface order with their dispatch identifiers,
// parameters and result kinds. Dispatch, registration listings and tests all read this table.
#pragma once

#include <span>
#include <string_view>

#include "automation/type_info.h"

namespace dravix::frame {

// The first dispatch identifier; the others follow in table order, with two left unused.
inline constexpr automation::DispId kFirstDispId = 0x60030000;

// All 78 methods, in interface order.
std::span<const automation::MethodDesc> methodTable();

// The method of that name (compared without regard to ASCII case, as automation names are),
// or null. The private SwapCaseChar is not in the table and is never found.
const automation::MethodDesc* findMethod(std::string_view name);

// The method with that dispatch identifier, or null.
const automation::MethodDesc* findMethod(automation::DispId id);

}  // namespace dravix::frame
