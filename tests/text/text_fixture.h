// The text commands as a macro caller meets them: the release-17 class with the frame's, the
// services' and every text method, on copies of tests/fixtures drawings in the one headless
// host of the test process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/hosted_commands.h"

namespace dravix::text::testing {

using automation::Argument;
using automation::Error;
using automation::Ref;
using automation::Variant;

using dravix::testing::haveEzdxf;
using dravix::testing::kPython;
using dravix::testing::ProcessResult;
using dravix::testing::runProcess;

// Runs `body` under a preamble that reads `dxf` with ezdxf into `doc` and `msp`, and offers
// `texts(content)` (model-space TEXT entities with that content) and `lines()`; the body
// asserts. Success, or the script's output as the failure message.
::testing::AssertionResult ezdxfAgrees(const std::filesystem::path& dxf, const std::string& body);

// The dravix program, run with DRAVIX_HOME set to this process's temporary home, where the
// release-17 library is registered on first use.
ProcessResult runDravix(std::vector<std::string> args);

class TextCommandTest : public dravix::testing::HostedCommandTest {
 protected:
  dravix::testing::CommandProcess& process() const override;

  // The model-space single-line texts of the active drawing, in the host's order.
  std::vector<Ref<host::api::AcadText>> texts() const;
  // The one model-space text reading exactly `content` (a failed expectation otherwise).
  Ref<host::api::AcadText> textReading(std::u16string_view content) const;
  std::u16string handleOf(std::u16string_view content) const { return textReading(content)->Handle(); }
};

}  // namespace dravix::text::testing
