// Delete_OLE: the embedded OLE objects of model space deleted through Del, at most 200 a run,
// every failing deletion passed over.
#include <string>

#include "drafting_fixture.h"

namespace dravix::drafting::testing {
namespace {

class DeleteOleTest : public DraftingTest {
 protected:
  // One run; it always ends with the closing message and never fails.
  void run() {
    const std::size_t start = transcript().size();
    EXPECT_TRUE(call(u"Delete_OLE").isEmpty());
    EXPECT_EQ(transcript().substr(start), u"\r\nAutocad Ready.");
  }
};

TEST_F(DeleteOleTest, TwoHundredFramesARun) {
  open("drafting/delete_ole.dxf");
  ASSERT_EQ(census(), "AcDbLine=1 AcDbOle2Frame=250");
  run();
  EXPECT_EQ(census(), "AcDbLine=1 AcDbOle2Frame=50");
  // The frames met first are the ones deleted.
  EXPECT_THROW(entity(u"10C7"), Error);
  EXPECT_NO_THROW(entity(u"10C8"));
  run();
  EXPECT_EQ(census(), "AcDbLine=1");
  const auto saved = save();
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(saved, R"(
assert not of("OLE2FRAME")
assert [e.dxf.handle for e in of("LINE")] == ["100"]
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
)"));
}

TEST_F(DeleteOleTest, AFrameThatCannotBeDeletedIsPassedOver) {
  open("drafting/delete_ole_locked.dxf");
  run();
  EXPECT_THROW(entity(u"100"), Error);
  EXPECT_NO_THROW(entity(u"101"));
  EXPECT_THROW(entity(u"102"), Error);
}

TEST_F(DeleteOleTest, ADrawingWithoutFrames) {
  open("drafting/explode_block.dxf");
  const std::string before = census();
  run();
  EXPECT_EQ(census(), before);
}

}  // namespace
}  // namespace dravix::drafting::testing
