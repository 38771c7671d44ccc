// Dim_Layer: two typed dimensions for every closed lightweight polyline of the picked layer,
// set off by the rounded distance of two picked points on the side their order gives.
#include "automation/conversions.h"
#include "automation/utf.h"
#include "drafting_fixture.h"
#include "sent_commands.h"

namespace dravix::drafting::testing {
namespace {

using host::session::LogKind;

class DimensionLayer : public DraftingTest {
 protected:
  std::vector<std::u16string> commands() const { return sentCommands(log()); }
  // The dimension-line location typed for the top edge of the first polyline (box 0..10 by 0..4).
  std::u16string topLocation(std::u16string_view p1, std::u16string_view p2) {
    answer({u"305", p1, p2});
    call(u"Dim_Layer", {std::u16string()});
    const auto sent = commands();
    if (sent.empty()) return u"none";
    const std::u16string& s = sent.front();
    const std::size_t end = s.size() - 1;
    const std::size_t start = s.rfind(u'\r', end - 1) + 1;
    return s.substr(start, end - start);
  }
};

TEST_F(DimensionLayer, EveryClosedPolylineOfTheLayerGetsTopAndRightDimensions) {
  open("drafting/dimension_layer.dxf");
  answer({u"305", u"0,0", u"100,0"});
  Variant layer = std::u16string(u"whatever");
  EXPECT_TRUE(call(u"Dim_Layer", {automation::byRef(layer)}).isEmpty());
  EXPECT_EQ(automation::toText(layer), u"Rooms");
  // From (0, 0) to (100, 0): the offset is -100, so above the top and right of the side.
  EXPECT_EQ(commands(), (std::vector<std::u16string>{
                            u"_DIMLINEAR\r0,4\r10,4\rH\r0,104\r",
                            u"_DIMLINEAR\r10,0\r10,4\rV\r110,0\r",
                            u"_DIMLINEAR\r20,6\r26,6\rH\r0,106\r",
                            u"_DIMLINEAR\r26,0\r26,6\rV\r126,0\r",
                        }));
  EXPECT_EQ(transcript(), u"\r\nSelect Layer\r\nFirst point: \r\nSecond point: Autocad Ready.");
  EXPECT_EQ(entitiesNamed(u"AcDbRotatedDimension").size(), 4u);

  if (!haveEzdxf()) GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
  EXPECT_TRUE(ezdxfAgrees(save(), R"(
dims = of('DIMENSION')
assert len(dims) == 4, len(dims)
top = dims[0]
assert top.dxf.defpoint2.isclose((0, 4, 0)) and top.dxf.defpoint3.isclose((10, 4, 0))
assert abs(top.dxf.defpoint.y - 104) < 1e-9, top.dxf.defpoint
auditor = doc.audit()
assert not auditor.has_errors, [str(e) for e in auditor.errors]
)"));
}

TEST_F(DimensionLayer, TheOffsetIsTheRoundedDistanceSignedByDirection) {
  struct Case {
    const char16_t* p1;
    const char16_t* p2;
    const char16_t* topLocation;  // "0," then 4 minus the signed offset
  };
  const Case cases[] = {
      {u"0,0", u"100,0", u"0,104"},
      {u"100,0", u"0,0", u"0,-96"},
      {u"0,0", u"0,50", u"0,54"},
      {u"0,50", u"0,0", u"0,-46"},
      // 0.4 rounds to 0, and DimAL takes its default 2000: below the top.
      {u"0,0", u"0.4,0", u"0,-1996"},
      {u"2.5,0", u"0,0", u"0,2"},
      {u"3.5,0", u"0,0", u"0,0"},
      // Only x and y count.
      {u"0,0,7", u"-3,4,-9", u"0,-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(automation::utf8(c.p1) + " to " + automation::utf8(c.p2));
    open("drafting/dimension_layer.dxf");
    host().log().clear();
    EXPECT_EQ(topLocation(c.p1, c.p2), c.topLocation);
    active()->Close(Variant(false), Variant());
  }
}

TEST_F(DimensionLayer, ALayerWithoutClosedPolylinesStillEndsReady) {
  open("drafting/dimension_layer.dxf");
  answer({u"307", u"0,0", u"10,0"});
  call(u"Dim_Layer", {std::u16string()});
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(transcript().ends_with(u"Autocad Ready."));
}

TEST_F(DimensionLayer, CancellingEndsQuietly) {
  open("drafting/dimension_layer.dxf");
  answer({u"<Esc>"});
  EXPECT_TRUE(call(u"Dim_Layer", {std::u16string()}).isEmpty());
  EXPECT_EQ(transcript().find(u"First point"), std::u16string::npos);
  EXPECT_EQ(transcript().find(u"Autocad Ready."), std::u16string::npos);

  // A cancelled first point still shows the second prompt, then nothing is drawn.
  answer({u"305", u"<Esc>", u"10,0"});
  call(u"Dim_Layer", {std::u16string()});
  EXPECT_NE(transcript().find(u"Second point: "), std::u16string::npos);
  EXPECT_EQ(transcript().find(u"Autocad Ready."), std::u16string::npos);
  EXPECT_TRUE(commands().empty());
}

TEST_F(DimensionLayer, ThroughTheProgram) {
  const auto drawing = copyOf("drafting/dimension_layer.dxf");
  const auto out = folder() / "dimensioned.dxf";
  const ProcessResult r = runDravix({"call", "--open", drawing.string(), "--answer", "305", "--answer",
                                     "0,0", "--answer", "0,50", "--save-as", out.string(), "Dim_Layer",
                                     "_"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Autocad Ready."), std::string::npos) << r.output;
  if (!haveEzdxf()) GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
  EXPECT_TRUE(ezdxfAgrees(out, R"(
dims = of('DIMENSION')
assert len(dims) == 4, len(dims)
assert abs(dims[1].dxf.defpoint.x - 60) < 1e-9, dims[1].dxf.defpoint
)"));
}

}  // namespace
}  // namespace dravix::drafting::testing
