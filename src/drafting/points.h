// Points as the host hands them: variants holding an array of three doubles.
#pragma once

#include <cstddef>

#include "automation/error.h"
#include "automation/variant.h"

namespace dravix::drafting {

// Element i of a point; indexing a value that is no array is a type mismatch and one past
// its end is out of range, as in the caller's own code.
inline double coordinate(const automation::Variant& point, std::size_t i) {
  const auto* xyz = point.doubles();
  if (!xyz) throw automation::Error::system(automation::err::typeMismatch);
  if (i >= xyz->size()) throw automation::Error::system(automation::err::subscript);
  return (*xyz)[i];
}

}  // namespace dravix::drafting
