// Angle2P and DisP measure through a line the host draws in model space: the result is the
// host's, and the drawing keeps no line unless DisP is asked to keep it.
#include <cmath>
#include <numbers>

#include "automation/conversions.h"
#include "hosted_fixture.h"

namespace dravix::frame::services::testing {
namespace {

struct AngleCase {
  Variant x1, y1, x2;
  double y2;
  double radians;
  int error = 0;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << "(" << automation::utf8(automation::toText(c.x1)) << ", " << automation::utf8(automation::toText(c.y1))
      << ") to (" << automation::utf8(automation::toText(c.x2)) << ", " << c.y2 << ")";
}

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, InRadiansWithTheLineDeleted) {
  onOwnThread([&] {
    const AngleCase& c = GetParam();
    HostedLibrary h("empty.dxf");
    Variant x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    std::vector<Argument> args{automation::byRef(x1), automation::byRef(y1),
                               automation::byRef(x2), automation::byRef(y2)};
    if (c.error) {
      EXPECT_EQ(h.failure(u"Angle2P", std::move(args)), c.error);
    } else {
      EXPECT_NEAR(automation::toDouble(h.call(u"Angle2P", std::move(args))), c.radians, 1e-12);
    }
    EXPECT_EQ(h.modelSpaceCount(), 0) << "no line remains";
  });
}

constexpr double pi = std::numbers::pi;

INSTANTIATE_TEST_SUITE_P(
    Services, AngleTest,
    ::testing::Values(
        AngleCase{0.0, 0.0, 1.0, 1, pi / 4},
        AngleCase{1.0, 1.0, 0.0, 0, 5 * pi / 4},
        AngleCase{0.0, 0.0, 0.0, -2, 3 * pi / 2},
        AngleCase{u"2", u"0", Variant(), 0, pi},  // texts read as numbers, Empty as 0
        AngleCase{u"abc", 0.0, 1.0, 1, 0, 13},
        AngleCase{0.0, 0.0, u"x", 1, 0, 13}));

TEST(DisP, ReturnsTheLengthAndKeepsTheLineOnlyWhenAsked) {
  onOwnThread([] {
    HostedLibrary h("empty.dxf");
    Variant from = Variant::point(0, 0, 0), to = Variant::point(3, 4, 0);
    EXPECT_EQ(automation::toDouble(h.call(u"DisP", {automation::byRef(from), automation::byRef(to)})), 5);
    EXPECT_EQ(h.modelSpaceCount(), 0);
    Variant keep = false;
    EXPECT_EQ(automation::toDouble(h.call(u"DisP", {automation::byRef(from), automation::byRef(to),
                                                    automation::byRef(keep)})),
              5);
    EXPECT_EQ(h.modelSpaceCount(), 0);
    keep = true;
    Variant far = Variant::point(1, 2, 3);
    EXPECT_NEAR(automation::toDouble(h.call(u"DisP", {automation::byRef(from), automation::byRef(far),
                                                      automation::byRef(keep)})),
                std::sqrt(14.0), 1e-12);
    ASSERT_EQ(h.modelSpaceCount(), 1);
    const auto line = api::as<api::AcadLine>(h.doc->ModelSpace()->Item(0));
    EXPECT_TRUE(line->Visible());
    EXPECT_EQ(line->EndPoint(), far);
  });
}

TEST(DisP, PointsTheHostRefusesLeaveNoLine) {
  onOwnThread([] {
    HostedLibrary h("empty.dxf");
    const auto e = h.error(u"DisP", {Variant(u"a"), Variant::point(1, 1, 0)});
    ASSERT_TRUE(e);
    EXPECT_EQ(h.modelSpaceCount(), 0);
  });
}

TEST(Measuring, FailsWithTheHostErrorWhenNoDrawingIsOpen) {
  onOwnThread([] {
    HostedLibrary h("");
    EXPECT_TRUE(isHost(h.error(u"Angle2P", {Variant(0.0), Variant(0.0), Variant(1.0), Variant(1.0)}),
                       api::HostFailure::NoDocument));
    EXPECT_TRUE(isHost(h.error(u"DisP", {Variant::point(0, 0, 0), Variant::point(1, 0, 0)}),
                       api::HostFailure::NoDocument));
  });
}

}  // namespace
}  // namespace dravix::frame::services::testing
