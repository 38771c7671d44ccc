// Entities the host adds (polylines, hatches with their boundary, aligned dimensions) and a
// moved body, saved and read back by ezdxf, whose audit must find nothing to mend.
#include "entity_fixture.h"

#include "host/session/late_binding.h"

#include <numbers>

namespace dravix::test {
namespace {

std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST_F(ShapesTest, AddedPolylineHatchAndDimensionAreSound) {
    auto space = doc->ModelSpace();
    auto poly = space->AddPolyline(Variant(std::vector<double>{-5, -2, 0, 5, -2, 0, 5, 2, 0, -5, 2, 0}));
    poly->setClosed(true);
    EXPECT_EQ(poly->ObjectName(), u"AcDb2dPolyline");
    EXPECT_NEAR(poly->Area(), 40, 1e-12);

    auto hatch = space->AddHatch(0, u"ANSI31", false, Variant());
    hatch->setPatternScale(25);
    EXPECT_THROW(hatch->Evaluate(), Error) << "no boundary yet";
    hatch->AppendOuterLoop(Variant(std::vector<Variant>{dravix::host::session::objectValue(poly)}));
    hatch->Evaluate();
    EXPECT_NEAR(hatch->Area(), 40, 1e-12);
    EXPECT_DOUBLE_EQ(hatch->PatternScale(), 25);

    // A loop of a line and an arc closing it.
    auto edges = space->AddHatch(1, u"SOLID", false, Variant());
    auto chord = space->AddLine(pt(-1, 50), pt(1, 50));
    auto circle = space->AddCircle(pt(0, 60), 3);
    auto ring = space->AddHatch(1, u"ANSI37", false, Variant());
    ring->AppendOuterLoop(Variant(std::vector<Variant>{dravix::host::session::objectValue(circle)}));
    EXPECT_NEAR(ring->Area(), 9 * std::numbers::pi, 1e-9);
    EXPECT_THROW(edges->AppendOuterLoop(Variant(std::vector<Variant>{dravix::host::session::objectValue(chord)})), Error)
        << "an open boundary";
    EXPECT_THROW(space->AddHatch(1, u"NO-SUCH-PATTERN", false, Variant()), Error);

    auto dim = space->AddDimAligned(pt(0, 80), pt(6, 88), pt(-1, 89));
    EXPECT_EQ(dim->ObjectName(), u"AcDbAlignedDimension");
    EXPECT_DOUBLE_EQ(dim->Measurement(), 10);
    dim->setFit(1);
    dim->setExtLine1Suppress(true);

    entity(u"118")->Move(pt(0, 0, 0), pt(10, 0, -1));

    if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
    TempDir dir("dravix-added");
    nlohmann::json seen = savedAndSeenByEzdxf(*doc, dir, "added.dxf");
    auto& ents = seen["entities"];
    auto& p = ents[narrow(poly->Handle())];
    EXPECT_EQ(p["type"], "POLYLINE");
    EXPECT_EQ(p["closed"], true);
    EXPECT_EQ(p["vertices"].size(), 4u);
    auto& h = ents[narrow(hatch->Handle())];
    EXPECT_EQ(h["type"], "HATCH");
    EXPECT_EQ(h["paths"], 1);
    EXPECT_EQ(h["pattern"], "ANSI31");
    EXPECT_EQ(h["scale"], 25.0);
    EXPECT_EQ(h["lines"], 1);
    EXPECT_EQ(ents[narrow(ring->Handle())]["paths"], 1);
    auto& d = ents[narrow(dim->Handle())];
    EXPECT_EQ(d["type"], "DIMENSION");
    EXPECT_EQ(d["dimtype"].get<int>() & 7, 1);
    EXPECT_EQ(d["block_exists"], true);
    // The moved body, as ezdxf deciphers it: positions moved, everything else as it was.
    auto& sat = ents["118"]["sat"];
    ASSERT_EQ(sat.size(), 9u);
    EXPECT_EQ(sat[1], "@7 unknown 12 ACIS 7.0 NT 24 Fri Jan 01 00:00:00 2027");
    EXPECT_EQ(sat[4], "point $-1 -1 $-1 58.0 -2.0 0.0 #");
    EXPECT_EQ(sat[6], "ellipse-curve $-1 -1 $-1 60.0 0.0 0.0 0 0 1 1 0 0 1 I I #");
    EXPECT_EQ(sat[8], "End-of-ACIS-data");
}

}  // namespace
}  // namespace dravix::test
