#include "drafting_fixture.h"

#include "drafting/drafting_commands.h"
#include "frame/frame_methods.h"
#include "frame/services/services.h"

namespace dravix::drafting::testing {
namespace {

dravix::testing::CommandProcess& draftingProcess() {
  static dravix::testing::CommandProcess p{
      "dravix-drafting-home", {frame::methods(), frame::services::methods(), drafting::methods()}};
  return p;
}

}  // namespace

::testing::AssertionResult ezdxfAgrees(const std::filesystem::path& dxf, const std::string& body) {
  return dravix::testing::ezdxfScript(dxf,
                                      "def of(kind):\n"
                                      "    return list(msp.query(kind))\n",
                                      body);
}

ProcessResult runDravix(std::vector<std::string> args) { return draftingProcess().runDravix(std::move(args)); }

dravix::testing::CommandProcess& DraftingTest::process() const { return draftingProcess(); }

std::vector<Ref<host::api::AcadEntity>> DraftingTest::entities() const {
  std::vector<Ref<host::api::AcadEntity>> found;
  for (const auto& e : host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum()))
    found.push_back(e);
  return found;
}

}  // namespace dravix::drafting::testing
