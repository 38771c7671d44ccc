// The drafting commands as a macro caller meets them: the release-17 class with the frame's,
// the services' and every drafting method, on copies of tests/fixtures drawings in the one
// headless host of the test process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/hosted_commands.h"

namespace dravix::drafting::testing {

using automation::Argument;
using automation::Error;
using automation::Ref;
using automation::Variant;
using dravix::testing::haveEzdxf;
using dravix::testing::kPython;
using dravix::testing::ProcessResult;

// Runs `body` after a preamble that reads `dxf` with ezdxf into `doc` and `msp` and offers
// `of(kind)` (the model-space entities of a DXF type); the body asserts.
::testing::AssertionResult ezdxfAgrees(const std::filesystem::path& dxf, const std::string& body);

// The dravix program, run with DRAVIX_HOME set to this process's temporary home, where the
// release-17 library is registered on first use.
ProcessResult runDravix(std::vector<std::string> args);

class DraftingTest : public dravix::testing::HostedCommandTest {
 protected:
  dravix::testing::CommandProcess& process() const override;

  // The model-space objects of the active drawing, in the host's order.
  std::vector<Ref<host::api::AcadEntity>> entities() const;
  // Those of one object name, taken as the kind `I`.
  template <class I = host::api::AcadEntity>
  std::vector<Ref<I>> entitiesNamed(std::u16string_view objectName) const {
    std::vector<Ref<I>> found;
    for (const auto& e : entities())
      if (e->ObjectName() == objectName) found.push_back(host::api::as<I>(e));
    return found;
  }
  // The object of `handle` in the active drawing, as the kind `I`.
  template <class I = host::api::AcadEntity>
  Ref<I> entity(std::u16string_view handle) const {
    return host::api::as<I>(active()->HandleToObject(std::u16string(handle)));
  }
};

}  // namespace dravix::drafting::testing
