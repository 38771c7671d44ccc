// The drafting commands as a macro caller meets them: the release-17 class with the frame's,
// the services' and every drafting method, called late bound by name, on copies of small
// drawings open in one headless host that lives for the whole test process (HostApp, once
// bound on a thread, stays bound). Questions are answered from a script; the command line
// and the host's call log are kept per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "automation/error.h"
#include "automation/variant.h"
#include "host/api/acad.h"
#include "host/session/host.h"
#include "support/child_process.h"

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

class DraftingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a copy of tests/fixtures/<name> (e.g. "drafting/hatch.dxf"); it becomes the active
  // drawing.
  Ref<host::api::AcadDocument> open(const std::string& name);
  // A working copy of a fixture in this test's folder, for the program's runs.
  std::filesystem::path copyOf(const std::string& name);
  const std::filesystem::path& folder() const { return folder_; }

  // Answers for the coming questions ("<Esc>" cancels; a pick is a handle).
  void answer(std::initializer_list<std::u16string_view> answers);
  // The command line since the test began, to the character.
  const std::u16string& transcript() const;
  // What the host was asked to do to files and views since the test began.
  const host::session::CallLog& log() const;
  host::session::Host& host();

  Variant call(std::u16string_view name, std::vector<Argument> args = {});
  // The error of a call that must fail; a failed expectation when it succeeds.
  Error failure(std::u16string_view name, std::vector<Argument> args = {});

  Ref<host::api::AcadDocument> active() const;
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
  template <class I = host::api::AcadEntity>
  Ref<I> entity(std::u16string_view handle) const {
    return host::api::as<I>(active()->HandleToObject(std::u16string(handle)));
  }
  // How many model-space objects of each object name, as "AcDbLine=6 AcDbText=1".
  std::string census() const;
  // Saves the active drawing over its working copy and gives that file.
  std::filesystem::path save();

  Ref<automation::Dispatch> obj;

 private:
  std::filesystem::path folder_;
};

}  // namespace dravix::drafting::testing
