#include "text_fixture.h"

#include "frame/frame_methods.h"
#include "frame/services/services.h"
#include "text/text_methods.h"

namespace dravix::text::testing {
namespace {

dravix::testing::CommandProcess& textProcess() {
  static dravix::testing::CommandProcess p{
      "dravix-text-home", {frame::methods(), frame::services::methods(), text::methods()}};
  return p;
}

}  // namespace

::testing::AssertionResult ezdxfAgrees(const std::filesystem::path& dxf, const std::string& body) {
  return dravix::testing::ezdxfScript(dxf,
                                      "def texts(content):\n"
                                      "    return [e for e in msp.query('TEXT') if e.dxf.text == content]\n"
                                      "def lines():\n"
                                      "    return list(msp.query('LINE'))\n",
                                      body);
}

ProcessResult runDravix(std::vector<std::string> args) { return textProcess().runDravix(std::move(args)); }

dravix::testing::CommandProcess& TextCommandTest::process() const { return textProcess(); }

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

}  // namespace dravix::text::testing
