// The text commands as a macro caller meets them: the release-17 class with every text
// method, called late bound by name, on copies of small drawings open in one headless host
// that lives for the whole test process (HostApp, once bound on a thread, stays bound).
// Questions are answered from a script and the command line is kept to the character.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "automation/error.h"
#include "automation/variant.h"
#include "host/api/acad.h"
#include "host/session/host.h"
#include "host/session/io.h"
#include "../support/child_process.h"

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

class TextCommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a copy of tests/fixtures/<name> (e.g. "text/rotate.dxf"); it becomes the active drawing.
  Ref<host::api::AcadDocument> open(const std::string& name);
  // A working copy of a fixture in this test's folder, for the program's runs.
  std::filesystem::path copyOf(const std::string& name);
  const std::filesystem::path& folder() const { return folder_; }

  // Answers for the coming questions ("<Esc>" cancels; a pick is a handle).
  void answer(std::initializer_list<std::u16string_view> answers);
  // The command line since the test began, to the character.
  const std::u16string& transcript() const;

  Variant call(std::u16string_view name, std::vector<Argument> args = {});
  // The error of a call that must fail; a failed expectation when it succeeds.
  Error failure(std::u16string_view name, std::vector<Argument> args = {});

  Ref<host::api::AcadDocument> active() const;
  // The model-space single-line texts of the active drawing, in the host's order.
  std::vector<Ref<host::api::AcadText>> texts() const;
  // The one model-space text reading exactly `content` (a failed expectation otherwise).
  Ref<host::api::AcadText> textReading(std::u16string_view content) const;
  std::u16string handleOf(std::u16string_view content) const { return textReading(content)->Handle(); }
  // How many model-space objects of each object name, as "AcDbLine=6 AcDbText=1".
  std::string census() const;
  // Saves the active drawing over its working copy and gives that file.
  std::filesystem::path save();

  Ref<automation::Dispatch> obj;

 private:
  std::filesystem::path folder_;
};

}  // namespace dravix::text::testing
