// Helpers of the commands that skip failing steps.
#pragma once

#include <utility>

#include "automation/error.h"
#include "automation/object.h"
#include "frame/failure_models.h"

namespace dravix::text {

// One step, when the command must know whether this very step ran to its end (an earlier
// error may still be pending in the call's error state).
template <class F>
bool stepDone(frame::SkipOnFailure& onError, F&& body) {
  bool done = false;
  onError.step([&] {
    std::forward<F>(body)();
    done = true;
  });
  return done;
}

// The object a variable holds; one that a skipped step never set is error 91, so a step
// that uses it is skipped in turn.
template <class T>
T& held(const automation::Ref<T>& object) {
  if (!object) throw automation::Error::system(automation::err::objectNotSet);
  return *object;
}

}  // namespace dravix::text
