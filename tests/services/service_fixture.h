// The class of the release-17 build with the frame's and the services' methods, called late
// bound by name as a macro caller calls it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "automation/error.h"
#include "frame/dravix_class.h"
#include "frame/frame_methods.h"
#include "frame/services/services.h"
#include "support/env_scope.h"
#include "support/late_bound.h"

namespace dravix::frame::services::testing {

using automation::Argument;
using automation::Error;
using automation::Ref;
using automation::Variant;
using dravix::testing::EnvScope;

// One instance of the class, called late bound by name.
struct LibraryInstance {
  DravixClass cls{*builds::buildForRelease(17), {frame::methods(), services::methods()}};
  Ref<automation::Dispatch> obj = cls.createInstance();

  Variant call(std::u16string_view name, std::vector<Argument> args = {}) {
    return automation::callByName(obj, name, std::move(args));
  }
  // The error of a call that must fail; nullopt when it succeeds.
  std::optional<Error> error(std::u16string_view name, std::vector<Argument> args = {}) {
    return dravix::testing::errorOf(obj, name, std::move(args));
  }
  // The error number of a call that must fail (0 when it succeeds).
  std::int32_t failure(std::u16string_view name, std::vector<Argument> args = {}) {
    const auto e = error(name, std::move(args));
    return e ? e->number() : 0;
  }
  InstanceFields& fields() { return dynamic_cast<Instance&>(*obj).fields(); }
};

class ServiceTest : public ::testing::Test, protected LibraryInstance {};

}  // namespace dravix::frame::services::testing
