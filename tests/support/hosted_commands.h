// Commands as a macro caller meets them: the release-17 class with a test suite's methods,
// called late bound by name, on copies of small drawings open in one headless host that lives
// for the whole test process (HostApp, once bound on a thread, stays bound). Questions are
// answered from a script renewed per test; the command line and the host's call log are kept
// per test. Needs DRAVIX_TEST_FIXTURES and DRAVIX_BINARY from the test target.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "automation/error.h"
#include "automation/utf.h"
#include "automation/variant.h"
#include "frame/dravix_class.h"
#include "host/api/acad.h"
#include "host/session/host.h"
#include "host/session/io.h"
#include "support/child_process.h"
#include "support/ezdxf.h"
#include "support/late_bound.h"
#include "support/temp_folder.h"

namespace dravix::testing {

// The questions of the running test get this test's script.
class PerTestInput final : public host::session::InputSource {
 public:
  host::session::Answer next(std::u16string_view prompt) override { return script->next(prompt); }
  std::unique_ptr<host::session::ScriptedInput> script =
      std::make_unique<host::session::ScriptedInput>();
};

// Everything that lives for the process: the settings home, the host and the class.
struct CommandProcess {
  CommandProcess(const char* stem, std::initializer_list<frame::Contribution> methods)
      : home(stem), cls(*builds::buildForRelease(17), methods) {
    ::setenv("DRAVIX_HOME", home.path().c_str(), 1);
  }
  CommandProcess(const CommandProcess&) = delete;
  CommandProcess& operator=(const CommandProcess&) = delete;

  // The dravix program with DRAVIX_HOME at this process's home, where the release-17 library
  // is registered on first use.
  ProcessResult runDravix(std::vector<std::string> args) {
    if (!registered) {
      const ProcessResult r = runProcess({DRAVIX_BINARY, "register", "--release", "17"});
      if (r.status != 0) return r;
      registered = true;
    }
    args.insert(args.begin(), DRAVIX_BINARY);
    return runProcess(args);
  }

  TempFolder home;
  PerTestInput input;
  host::session::Transcript output;
  host::session::Host host{{}, input, output};
  frame::DravixClass cls;
  bool registered = false;
};

class HostedCommandTest : public ::testing::Test {
 protected:
  using Variant = automation::Variant;
  using Error = automation::Error;

  // The suite's process, made on first use.
  virtual CommandProcess& process() const = 0;

  void SetUp() override {
    CommandProcess& p = process();
    p.input.script = std::make_unique<host::session::ScriptedInput>();
    p.output.clear();
    p.host.log().clear();
    folder_.emplace("dravix-command-test");
    obj = p.cls.createInstance();
  }
  void TearDown() override {
    obj = nullptr;
    auto docs = process().host.application()->Documents();
    while (docs->Count() > 0) docs->Item(Variant(std::int32_t{0}))->Close(Variant(false), Variant());
    folder_.reset();
  }

  // A working copy of tests/fixtures/<name> in this test's folder, for the program's runs.
  std::filesystem::path copyOf(const std::string& name) {
    const std::filesystem::path source = std::filesystem::path(DRAVIX_TEST_FIXTURES) / name;
    const std::filesystem::path target = folder() / source.filename();
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    return target;
  }
  // Opens a copy of tests/fixtures/<name>; it becomes the active drawing.
  automation::Ref<host::api::AcadDocument> open(const std::string& name) {
    return process().host.open(automation::utf16(copyOf(name).string()));
  }
  const std::filesystem::path& folder() const { return folder_->path(); }

  // Answers for the coming questions ("<Esc>" cancels; a pick is a handle).
  void answer(std::initializer_list<std::u16string_view> answers) {
    for (auto a : answers) process().input.script->push(a);
  }
  // The command line since the test began, to the character.
  const std::u16string& transcript() const { return process().output.text(); }
  // What the host was asked to do to files and views since the test began.
  const host::session::CallLog& log() const { return process().host.log(); }
  host::session::Host& host() { return process().host; }

  Variant call(std::u16string_view name, std::vector<automation::Argument> args = {}) {
    return automation::callByName(obj, name, std::move(args));
  }
  // The error of a call that must fail; a failed expectation when it succeeds.
  Error failure(std::u16string_view name, std::vector<automation::Argument> args = {}) {
    if (auto e = errorOf(obj, name, std::move(args))) return *e;
    ADD_FAILURE() << automation::utf8(name) << " did not fail";
    return Error::system(0);
  }

  automation::Ref<host::api::AcadDocument> active() const {
    return process().host.application()->ActiveDocument();
  }
  // How many model-space objects of each object name, as "AcDbLine=6 AcDbText=1".
  std::string census() const {
    std::map<std::string, int> counts;
    for (const auto& e : host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum()))
      ++counts[automation::utf8(e->ObjectName())];
    std::string s;
    for (const auto& [name, n] : counts) s += (s.empty() ? "" : " ") + name + "=" + std::to_string(n);
    return s;
  }
  // Saves the active drawing over its working copy and gives that file.
  std::filesystem::path save() {
    auto doc = active();
    doc->Save();
    return automation::utf8(doc->FullName());
  }

  automation::Ref<automation::Dispatch> obj;

 private:
  std::optional<TempFolder> folder_;
};

}  // namespace dravix::testing
