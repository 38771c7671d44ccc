#include "drafting_fixture.h"

#include <cstdlib>
#include <memory>

#include "automation/utf.h"
#include "drafting/drafting_commands.h"
#include "frame/dravix_class.h"
#include "frame/frame_methods.h"
#include "frame/services/services.h"

namespace dravix::drafting::testing {
namespace {

namespace fs = std::filesystem;
namespace session = host::session;
using dravix::testing::makeTemporaryFolder;
using dravix::testing::runProcess;

// The questions of the running test get this test's script: the host keeps its input for
// the process's life, the script is renewed per test.
class PerTestInput final : public session::InputSource {
 public:
  session::Answer next(std::u16string_view prompt) override { return script->next(prompt); }
  std::unique_ptr<session::ScriptedInput> script = std::make_unique<session::ScriptedInput>();
};

// Everything that lives for the process: the settings home, the host and the class.
struct Process {
  fs::path home = makeTemporaryFolder("dravix-drafting-home");
  PerTestInput input;
  session::Transcript output;
  session::Host host{{}, input, output};
  frame::DravixClass cls{*builds::buildForRelease(17),
                         {frame::methods(), frame::services::methods(), drafting::methods()}};
  bool registered = false;

  Process() { ::setenv("DRAVIX_HOME", home.c_str(), 1); }
  ~Process() {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
};

Process& process() {
  static Process p;
  return p;
}

}  // namespace

::testing::AssertionResult ezdxfAgrees(const fs::path& dxf, const std::string& body) {
  return dravix::testing::ezdxfScript(dxf,
                                      "def of(kind):\n"
                                      "    return list(msp.query(kind))\n",
                                      body);
}

ProcessResult runDravix(std::vector<std::string> args) {
  Process& p = process();
  if (!p.registered) {
    const ProcessResult r = runProcess({DRAVIX_BINARY, "register", "--release", "17"});
    if (r.status != 0) return r;
    p.registered = true;
  }
  args.insert(args.begin(), DRAVIX_BINARY);
  return runProcess(args);
}

void DraftingTest::SetUp() {
  Process& p = process();
  p.input.script = std::make_unique<session::ScriptedInput>();
  p.output.clear();
  p.host.log().clear();
  folder_ = makeTemporaryFolder("dravix-drafting-test");
  obj = p.cls.createInstance();
}

void DraftingTest::TearDown() {
  obj = nullptr;
  auto docs = process().host.application()->Documents();
  while (docs->Count() > 0) docs->Item(Variant(std::int32_t{0}))->Close(Variant(false), Variant());
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

fs::path DraftingTest::copyOf(const std::string& name) {
  const fs::path source = fs::path(DRAVIX_TEST_FIXTURES) / name;
  const fs::path target = folder_ / source.filename();
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
  return target;
}

Ref<host::api::AcadDocument> DraftingTest::open(const std::string& name) {
  return process().host.open(automation::utf16(copyOf(name).string()));
}

void DraftingTest::answer(std::initializer_list<std::u16string_view> answers) {
  for (auto a : answers) process().input.script->push(a);
}

const std::u16string& DraftingTest::transcript() const { return process().output.text(); }
const host::session::CallLog& DraftingTest::log() const { return process().host.log(); }
host::session::Host& DraftingTest::host() { return process().host; }

Variant DraftingTest::call(std::u16string_view name, std::vector<Argument> args) {
  return automation::callByName(obj, name, std::move(args));
}

Error DraftingTest::failure(std::u16string_view name, std::vector<Argument> args) {
  try {
    call(name, std::move(args));
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << automation::utf8(name) << " did not fail";
  return Error::system(0);
}

Ref<host::api::AcadDocument> DraftingTest::active() const {
  return process().host.application()->ActiveDocument();
}

std::vector<Ref<host::api::AcadEntity>> DraftingTest::entities() const {
  std::vector<Ref<host::api::AcadEntity>> found;
  for (const auto& e : host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum()))
    found.push_back(e);
  return found;
}

std::string DraftingTest::census() const {
  std::map<std::string, int> counts;
  for (const auto& e : entities()) ++counts[automation::utf8(e->ObjectName())];
  std::string s;
  for (const auto& [name, n] : counts) s += (s.empty() ? "" : " ") + name + "=" + std::to_string(n);
  return s;
}

fs::path DraftingTest::save() {
  auto doc = active();
  doc->Save();
  return automation::utf8(doc->FullName());
}

}  // namespace dravix::drafting::testing
