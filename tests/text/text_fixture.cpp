#include "text_fixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "automation/utf.h"
#include "frame/dravix_class.h"
#include "frame/frame_methods.h"
#include "frame/services/services.h"
#include "text/text_methods.h"

extern char** environ;

namespace dravix::text::testing {
namespace {

namespace fs = std::filesystem;
namespace session = host::session;

// The questions of the running test get this test's script: the host keeps its input for
// the process's life, the script is renewed per test.
class PerTestInput final : public session::InputSource {
 public:
  session::Answer next(std::u16string_view prompt) override { return script->next(prompt); }
  std::unique_ptr<session::ScriptedInput> script = std::make_unique<session::ScriptedInput>();
};

fs::path makeTemporaryFolder(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Everything that lives for the process: the settings home, the host and the class.
struct Process {
  fs::path home = makeTemporaryFolder("dravix-text-home");
  PerTestInput input;
  session::Transcript output;
  session::Host host{{}, input, output};
  frame::DravixClass cls{*builds::buildForRelease(17),
                         {frame::methods(), frame::services::methods(), text::methods()}};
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

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& args) {
  const fs::path out = makeTemporaryFolder("dravix-text-run") / "output";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  ProcessResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.output = slurp(out);
  std::error_code ec;
  fs::remove_all(out.parent_path(), ec);
  return result;
}

bool haveEzdxf() {
  static const bool present = runProcess({kPython, "-c", "import ezdxf"}).status == 0;
  return present;
}

::testing::AssertionResult ezdxfAgrees(const fs::path& dxf, const std::string& body) {
  const fs::path script = dxf.parent_path() / "check.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "msp = doc.modelspace()\n"
                           "def texts(content):\n"
                           "    return [e for e in msp.query('TEXT') if e.dxf.text == content]\n"
                           "def lines():\n"
                           "    return list(msp.query('LINE'))\n"
                        << body << "\n";
  const ProcessResult r = runProcess({kPython, script.string(), dxf.string()});
  if (r.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ezdxf check of " << dxf << " failed:\n" << r.output;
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

void TextCommandTest::SetUp() {
  Process& p = process();
  p.input.script = std::make_unique<session::ScriptedInput>();
  p.output.clear();
  folder_ = makeTemporaryFolder("dravix-text-test");
  obj = p.cls.createInstance();
}

void TextCommandTest::TearDown() {
  obj = nullptr;
  auto docs = process().host.application()->Documents();
  while (docs->Count() > 0) docs->Item(Variant(std::int32_t{0}))->Close(Variant(false), Variant());
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

fs::path TextCommandTest::copyOf(const std::string& name) {
  const fs::path source = fs::path(DRAVIX_TEST_FIXTURES) / name;
  const fs::path target = folder_ / source.filename();
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
  return target;
}

Ref<host::api::AcadDocument> TextCommandTest::open(const std::string& name) {
  return process().host.open(automation::utf16(copyOf(name).string()));
}

void TextCommandTest::answer(std::initializer_list<std::u16string_view> answers) {
  for (auto a : answers) process().input.script->push(a);
}

const std::u16string& TextCommandTest::transcript() const { return process().output.text(); }

Variant TextCommandTest::call(std::u16string_view name, std::vector<Argument> args) {
  return automation::callByName(obj, name, std::move(args));
}

Error TextCommandTest::failure(std::u16string_view name, std::vector<Argument> args) {
  try {
    call(name, std::move(args));
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << automation::utf8(name) << " did not fail";
  return Error::system(0);
}

Ref<host::api::AcadDocument> TextCommandTest::active() const {
  return process().host.application()->ActiveDocument();
}

std::vector<Ref<host::api::AcadText>> TextCommandTest::texts() const {
  std::vector<Ref<host::api::AcadText>> found;
  for (const auto& obj : host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum()))
    if (obj->ObjectName() == u"AcDbText") found.push_back(host::api::as<host::api::AcadText>(obj));
  return found;
}

Ref<host::api::AcadText> TextCommandTest::textReading(std::u16string_view content) const {
  Ref<host::api::AcadText> match;
  int n = 0;
  for (const auto& t : texts())
    if (t->TextString() == content) {
      match = t;
      ++n;
    }
  EXPECT_EQ(n, 1) << "texts reading '" << automation::utf8(content) << "'";
  return match;
}

std::string TextCommandTest::census() const {
  std::map<std::string, int> counts;
  for (const auto& obj : host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum()))
    ++counts[automation::utf8(obj->ObjectName())];
  std::string s;
  for (const auto& [name, n] : counts) s += (s.empty() ? "" : " ") + name + "=" + std::to_string(n);
  return s;
}

fs::path TextCommandTest::save() {
  auto doc = active();
  doc->Save();
  return automation::utf8(doc->FullName());
}

}  // namespace dravix::text::testing
