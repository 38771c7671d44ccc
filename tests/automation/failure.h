// The error a call raises, for tests that check number, source and description.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "automation/error.h"

inline dravix::automation::Error failureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const dravix::automation::Error& e) {
    return e;
  }
  ADD_FAILURE() << "no error";
  return dravix::automation::Error(0, u"", u"");
}
