// AlignDonut: the selected objects moved straight up or down until the middle of each one's
// box lies at the height of the picked line's start point.
#include <string>
#include <vector>

#include "drafting_fixture.h"

namespace dravix::drafting::testing {
namespace {

using host::api::AcadCircle;
using host::api::AcadLine;
using host::api::AcadLWPolyline;

// align_donut.dxf: a level line 100 at Y = 10, a circle 101 at (5, 0), a rectangle 102 from
// Y = 3 to Y = 4, a line 103 from (40, 10) to (60, 30), a circle 104 centred at Y = 10, a
// circle 105 on a locked layer, a text 106.
class AlignDonutTest : public DraftingTest {
 protected:
  void SetUp() override {
    DraftingTest::SetUp();
    open("drafting/align_donut.dxf");
  }
  // Picks `line`, selects `objects` and ends the selection.
  void align(std::u16string_view line, std::vector<std::u16string_view> objects) {
    answer({line});
    for (auto o : objects) answer({o});
    answer({u""});
    EXPECT_TRUE(call(u"AlignDonut").isEmpty());
    // The selection set is gone again.
    EXPECT_EQ(active()->SelectionSets()->Count(), 0);
  }
  std::vector<double> point(const Variant& p) const { return *p.doubles(); }
  std::vector<double> centreOf(std::u16string_view handle) const {
    return point(entity<AcadCircle>(handle)->Center());
  }
  // The middle of an object's box, in Y.
  double middleOf(std::u16string_view handle) const {
    Variant lower, upper;
    entity(handle)->GetBoundingBox(lower, upper);
    return (point(lower)[1] + point(upper)[1]) / 2;
  }
};

TEST_F(AlignDonutTest, BoxMiddlesMoveToTheLineHeight) {
  align(u"100", {u"101", u"102", u"104", u"105", u"106"});
  EXPECT_EQ(centreOf(u"101"), (std::vector<double>{5, 10, 0}));
  // The rectangle ran from 3 to 4: moved by 6.5, X untouched.
  EXPECT_EQ(point(entity<AcadLWPolyline>(u"102")->Coordinates()),
            (std::vector<double>{30, 9.5, 32, 9.5, 32, 10.5, 30, 10.5}));
  EXPECT_EQ(centreOf(u"104"), (std::vector<double>{50, 10, 0}));
  // On a locked layer: the host refuses the move and the others still go.
  EXPECT_EQ(centreOf(u"105"), (std::vector<double>{70, 0, 0}));
  EXPECT_NEAR(middleOf(u"106"), 10, 1e-9);
  EXPECT_EQ(transcript(), u"Select Line" + std::u16string(u"\r\nSelect objects: ") +
                              u"\r\nSelect objects: \r\nSelect objects: \r\nSelect objects: "
                              u"\r\nSelect objects: \r\nSelect objects: ");
}

TEST_F(AlignDonutTest, ASlopingLineGivesItsStartHeightAndMovesItselfToo) {
  align(u"103", {u"103", u"101"});
  EXPECT_EQ(centreOf(u"101"), (std::vector<double>{5, 10, 0}));
  // Its own box runs from 10 to 30: its middle goes down to 10.
  const auto line = entity<AcadLine>(u"103");
  EXPECT_EQ(point(line->StartPoint()), (std::vector<double>{40, 0, 0}));
  EXPECT_EQ(point(line->EndPoint()), (std::vector<double>{60, 20, 0}));
}

TEST_F(AlignDonutTest, NothingHappensWithoutALine) {
  struct Case {
    const char* what;
    std::u16string_view pick;
  };
  for (const Case c : {Case{"Esc at the pick", u"<Esc>"}, Case{"a circle picked", u"101"}}) {
    SCOPED_TRACE(c.what);
    const std::size_t start = transcript().size();
    // Had it gone on, the selection's question would show.
    answer({c.pick});
    EXPECT_TRUE(call(u"AlignDonut").isEmpty());
    EXPECT_EQ(transcript().substr(start), u"Select Line");
    EXPECT_EQ(centreOf(u"101"), (std::vector<double>{5, 0, 0}));
    EXPECT_EQ(active()->SelectionSets()->Count(), 0);
  }
}

TEST_F(AlignDonutTest, ACancelledSelectionMovesNothing) {
  answer({u"100", u"101", u"<Esc>"});
  EXPECT_TRUE(call(u"AlignDonut").isEmpty());
  EXPECT_EQ(centreOf(u"101"), (std::vector<double>{5, 0, 0}));
  EXPECT_EQ(active()->SelectionSets()->Count(), 0);
}

TEST_F(AlignDonutTest, ASetLeftByAnEarlierRunIsReplaced) {
  active()->SelectionSets()->Add(u"TEST_SSET12");
  align(u"100", {u"101"});
  EXPECT_EQ(centreOf(u"101"), (std::vector<double>{5, 10, 0}));
}

TEST_F(AlignDonutTest, ThroughTheProgram) {
  const auto drawing = copyOf("drafting/align_donut.dxf");
  const ProcessResult r = runDravix({"call", "--open", drawing.string(), "--answer", "100",
                                     "--answer", "101", "--answer", "", "--save", "AlignDonut"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "Select Line100\nSelect objects: 101\nSelect objects: \nResult: Empty\nSaved " +
                          drawing.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(drawing, R"(
[circle] = [c for c in of("CIRCLE") if c.dxf.handle == "101"]
assert tuple(circle.dxf.center) == (5, 10, 0), circle.dxf.center
)"));
}

}  // namespace
}  // namespace dravix::drafting::testing
