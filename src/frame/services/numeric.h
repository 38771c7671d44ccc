// Arithmetic rules the numeric services share with the commands.
#pragma once

namespace dravix::frame::services {

// Radians per degree: the interface's decimal constant, deliberately not pi/180.
inline constexpr double kRadiansPerDegree = 0.0174532925199433;

// The whole-number remainder: both operands rounded to whole numbers (ties to even) and then
// in the 32-bit signed range (error 6); a divisor of 0 is error 11. The sign is the dividend's.
double wholeRemainder(double dividend, double divisor);

}  // namespace dravix::frame::services
