// The private SwapCaseChar of ReverseCase: not on the interface, called directly.
#pragma once

#include <cstdint>
#include <string>

namespace dravix::frame::services {

// A code of the ANSI code page with the 52 ASCII letters' case swapped, as a one-character
// text in that code page; every other code keeps its character.
std::u16string swapCaseChar(std::int16_t code);

}  // namespace dravix::frame::services
