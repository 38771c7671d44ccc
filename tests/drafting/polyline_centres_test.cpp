// Replace: marker circles at the box centres of the lightweight polylines of one layer, named
// exactly; errors end it with the circles drawn so far kept.
#include "drafting_fixture.h"

namespace dravix::drafting::testing {
namespace {

using automation::byRef;
using host::api::AcadCircle;

struct Centre {
  double x, y;
};

class PolylineCentresTest : public DraftingTest {
 protected:
  std::vector<Ref<AcadCircle>> markers() const {
    std::vector<Ref<AcadCircle>> found;
    for (const auto& c : entitiesNamed<AcadCircle>(u"AcDbCircle"))
      if (c->Layer() == u"Eng-STAGGERED") found.push_back(c);
    return found;
  }
  std::vector<Centre> markerCentres() const {
    std::vector<Centre> out;
    for (const auto& c : markers()) {
      const Variant centre = c->Center();
      const auto& xyz = *centre.doubles();
      EXPECT_EQ(xyz[2], 0);
      EXPECT_EQ(c->Radius(), 40);
      EXPECT_EQ(c->Color(), 7);
      out.push_back({xyz[0], xyz[1]});
    }
    return out;
  }
  Variant replace(std::u16string layer, std::optional<bool> cirVis) {
    Variant name = std::move(layer);
    if (!cirVis) return call(u"Replace", {byRef(name)});
    Variant vis = *cirVis;
    return call(u"Replace", {byRef(name), byRef(vis)});
  }
};

// The three polylines of "Piles" at elevation 5, in walk order; not the one on "PILES", not the
// old-style polyline.
TEST_F(PolylineCentresTest, MarksEachCentreOnTheLayerAtZeroElevation) {
  open("drafting/polyline_centres.dxf");
  EXPECT_TRUE(replace(u"Piles", true).isEmpty());
  const auto centres = markerCentres();
  ASSERT_EQ(centres.size(), 3u);
  const Centre expected[] = {{5, 2}, {110, 60}, {-20, -6}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(centres[i].x, expected[i].x) << i;
    EXPECT_DOUBLE_EQ(centres[i].y, expected[i].y) << i;
  }
  const auto layer = active()->Layers()->Item(Variant(u"Eng-STAGGERED"));
  EXPECT_EQ(layer->Color(), active()->Layers()->Add(u"probe-layer")->Color());
  EXPECT_EQ(transcript(), u"");

  const auto saved = save();
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(saved, R"(
markers = [c for c in of('CIRCLE') if c.dxf.layer == 'Eng-STAGGERED']
got = sorted((round(c.dxf.center.x, 9), round(c.dxf.center.y, 9), c.dxf.center.z, c.dxf.radius, c.dxf.color) for c in markers)
assert got == [(-20, -6, 0, 40, 7), (5, 2, 0, 40, 7), (110, 60, 0, 40, 7)], got
assert len(of('LWPOLYLINE')) == 4
)"));
}

TEST_F(PolylineCentresTest, WithoutCirVisNothingIsDrawn) {
  for (const std::optional<bool> vis : {std::optional<bool>{}, std::optional<bool>{false}}) {
    open("drafting/polyline_centres.dxf");
    const std::string before = census();
    EXPECT_TRUE(replace(u"Piles", vis).isEmpty());
    EXPECT_EQ(census(), before);
    active()->Close(Variant(false), Variant());
  }
}

TEST_F(PolylineCentresTest, ALayerNamedInOtherLettersTreatsNothing) {
  open("drafting/polyline_centres.dxf");
  EXPECT_TRUE(replace(u"piles", true).isEmpty());
  EXPECT_TRUE(markers().empty());
}

TEST_F(PolylineCentresTest, ASecondRunDrawsASecondCircleOnEachCentre) {
  open("drafting/polyline_centres.dxf");
  replace(u"Piles", true);
  replace(u"Piles", true);
  EXPECT_EQ(markers().size(), 6u);
}

// New circles land on the current layer; locked, it refuses the first circle's colour, which
// ends the call with that circle kept.
TEST_F(PolylineCentresTest, AFailureEndsTheCallAndKeepsWhatWasDrawn) {
  open("drafting/polyline_centres.dxf");
  active()->Layers()->Item(Variant(u"0"))->setLock(true);
  const Error e = failure(u"Replace", {Variant(u"Piles"), Variant(true)});
  EXPECT_NE(e.number(), 0);
  EXPECT_EQ(entitiesNamed(u"AcDbCircle").size(), 2u);  // the fixture's circle and the first marker
}

TEST_F(PolylineCentresTest, NoDrawingFailsWithTheHostsError) {
  EXPECT_NE(failure(u"Replace", {Variant(u"Piles"), Variant(true)}).number(), 0);
}

}  // namespace
}  // namespace dravix::drafting::testing
