// GetBRec, Del, GetC, IDLast and OMove on entities of small drawings named by handle.
#include <cmath>

#include "automation/conversions.h"
#include "hosted_fixture.h"
#include "service_fixture.h"

namespace dravix::frame::services::testing {
namespace {

using api::HostFailure;

const Variant kEarlierBox = Variant::point(-1, -1, -1);

struct BoxCase {
  Variant handle;
  std::u16string code;
  std::vector<double> min, max;  // empty when the call fails
  int error = 0;                 // a system error; HostFailure cases are separate
};

void PrintTo(const BoxCase& c, std::ostream* os) {
  *os << automation::utf8(automation::toText(c.handle)) << " as '" << automation::utf8(c.code) << "'";
}

class BoundingBoxTest : public ::testing::TestWithParam<BoxCase> {};

// entities.dxf: 100 line (0,0)-(10,0), 102 circle at (5,5) radius 2, 103 arc at the origin
// radius 1 from 0 to 90 degrees, 104 a donut of width 0.6 about (5,0) radius 5, 105 a
// rectangle 10.7 by 2, 106 an old-style 2-D polyline, 107 a 3-D polyline, 111 an ellipse,
// 112 an aligned and 113 a rotated dimension, 114 a reference at (20,0) to a block holding a
// line from (0,0) to (1,2), 115 a hatch over (30,0)-(34,3), 116 a hatch without a boundary.
TEST_P(BoundingBoxTest, FillsTheInstanceFieldsOrKeepsThem) {
  onOwnThread([&] {
    const BoxCase& c = GetParam();
    HostedLibrary h("entities.dxf");
    h.fields().minPoint = kEarlierBox;
    h.fields().maxPoint = kEarlierBox;
    Variant handle = c.handle;
    Variant code = c.code;
    const int error = h.failure(u"GetBRec", {automation::byRef(handle), automation::byRef(code)});
    EXPECT_EQ(error, c.error);
    if (c.min.empty()) {
      EXPECT_EQ(h.fields().minPoint, kEarlierBox) << "the earlier box stays";
      EXPECT_EQ(h.fields().maxPoint, kEarlierBox);
      return;
    }
    ASSERT_NE(h.fields().minPoint.doubles(), nullptr);
    ASSERT_NE(h.fields().maxPoint.doubles(), nullptr);
    const auto& lo = *h.fields().minPoint.doubles();
    const auto& hi = *h.fields().maxPoint.doubles();
    ASSERT_EQ(lo.size(), 3u);
    ASSERT_EQ(hi.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(lo[i], c.min[i], 1e-9) << "min " << i;
      EXPECT_NEAR(hi[i], c.max[i], 1e-9) << "max " << i;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Services, BoundingBoxTest,
    ::testing::Values(
        // No code: nothing happens, not even a look-up of the handle.
        BoxCase{u"100", u"Pl", {}, {}}, BoxCase{u"100", u"Br", {}, {}},
        BoxCase{u"100", u"x", {}, {}}, BoxCase{u"FFFF", u"", {}, {}},
        BoxCase{u"100", u"LINE", {}, {}},
        // The entity is of another kind than the code names.
        BoxCase{u"104", u"PL", {}, {}, 13}, BoxCase{u"112", u"D", {}, {}, 13},
        BoxCase{u"100", u"C", {}, {}, 13}, BoxCase{u"106", u"PLW", {}, {}, 13},
        BoxCase{u"107", u"2P", {}, {}, 13}, BoxCase{u"102", u"a", {}, {}, 13},
        BoxCase{u"115", u"BR", {}, {}, 13}, BoxCase{u"114", u"h", {}, {}, 13},
        // The codes that match, in either spelling, and a handle given as a number.
        BoxCase{u"100", u"L", {0, 0, 0}, {10, 0, 0}},
        BoxCase{100.0, u"l", {0, 0, 0}, {10, 0, 0}},
        BoxCase{u"102", u"C", {3, 3, 0}, {7, 7, 0}},
        BoxCase{u"103", u"A", {0, 0, 0}, {1, 1, 0}},
        BoxCase{u"104", u"plw", {-0.3, -5.3, 0}, {10.3, 5.3, 0}},
        BoxCase{u"105", u"PLW", {0, 20, 0}, {10.7, 22, 0}},
        BoxCase{u"106", u"PL", {0, 0, 0}, {4, 3, 0}},
        BoxCase{u"106", u"2p", {0, 0, 0}, {4, 3, 0}},
        BoxCase{u"107", u"3P", {0, 0, 0}, {1, 2, 3}},
        BoxCase{u"111", u"E", {-4, -2, 0}, {4, 2, 0}},
        BoxCase{u"114", u"BR", {20, 0, 0}, {21, 2, 0}},
        BoxCase{u"115", u"h", {30, 0, 0}, {34, 3, 0}}));

// A text's box follows its font and a dimension's its text: the fields hold the host's box.
TEST(GetBRec, TakesTheHostsBoxOfTextsAndDimensions) {
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    for (const auto& [handle, code] : {std::pair{u"108", u"T"}, {u"113", u"D"}, {u"110", u"t"}}) {
      h.call(u"GetBRec", {Variant(handle), Variant(code)});
      Variant lo, hi;
      h.entity<api::AcadEntity>(handle)->GetBoundingBox(lo, hi);
      EXPECT_EQ(h.fields().minPoint, lo) << automation::utf8(handle);
      EXPECT_EQ(h.fields().maxPoint, hi) << automation::utf8(handle);
    }
  });
}


TEST(GetBRec, ABoxTheHostRefusesLeavesTheFieldsEmpty) {
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    h.fields().minPoint = kEarlierBox;
    h.fields().maxPoint = kEarlierBox;
    EXPECT_TRUE(isHost(h.error(u"GetBRec", {Variant(u"116"), Variant(u"H")}), HostFailure::NotSupported));
    EXPECT_TRUE(h.fields().minPoint.isEmpty());
    EXPECT_TRUE(h.fields().maxPoint.isEmpty());
  });
}

TEST(GetBRec, NoCodeReachesNoHostAndAMissingHandleKeepsTheBox) {
  onOwnThread([] {
    HostedLibrary h("");
    h.fields().minPoint = kEarlierBox;
    EXPECT_EQ(h.failure(u"GetBRec", {Variant(u"100"), Variant(u"pL")}), 0) << "no drawing is needed";
    EXPECT_TRUE(isHost(h.error(u"GetBRec", {Variant(u"100"), Variant(u"L")}), HostFailure::NoDocument));
  });
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    h.fields().minPoint = kEarlierBox;
    EXPECT_TRUE(isHost(h.error(u"GetBRec", {Variant(u"FFFF"), Variant(u"L")}), HostFailure::UnknownHandle));
    EXPECT_EQ(h.fields().minPoint, kEarlierBox);
  });
}

TEST(GetBRec, TwoInstancesKeepBoxesOfTheirOwn) {
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    LibraryInstance other;
    h.call(u"GetBRec", {Variant(u"102"), Variant(u"C")});
    other.call(u"GetBRec", {Variant(u"100"), Variant(u"L")});
    EXPECT_EQ(h.fields().minPoint, Variant::point(3, 3, 0));
    EXPECT_EQ(other.fields().minPoint, Variant::point(0, 0, 0));
  });
}

TEST(GetC, TwiceTheWholeWidthOfALightweightPolylinesBox) {
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    struct {
      const char16_t* handle;
      double result;
    } const widths[] = {{u"104", 20}, {u"105", 20}};  // 10.6 and 10.7 wide: truncated, not rounded
    for (const auto& w : widths) {
      Variant handle = w.handle;
      EXPECT_EQ(automation::toDouble(h.call(u"GetC", {automation::byRef(handle)})), w.result)
          << automation::utf8(w.handle);
    }
    EXPECT_EQ(h.failure(u"GetC", {Variant(u"102")}), 13) << "a circle";
    EXPECT_TRUE(isHost(h.error(u"GetC", {Variant(u"FFFF")}), HostFailure::UnknownHandle));
  });
}

TEST(Del, DeletesOnceAndThenFailsWithTheHostsError) {
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    const std::int32_t before = h.modelSpaceCount();
    Variant handle = u"101";
    EXPECT_TRUE(h.call(u"Del", {automation::byRef(handle)}).isEmpty());
    EXPECT_EQ(h.modelSpaceCount(), before - 1);
    EXPECT_TRUE(isHost(h.error(u"Del", {automation::byRef(handle)}), HostFailure::UnknownHandle));
    // A number names the handle of its decimal text.
    EXPECT_TRUE(h.call(u"Del", {Variant(100.0)}).isEmpty());
    EXPECT_TRUE(isHost(h.error(u"Del", {Variant(u"100")}), HostFailure::UnknownHandle));
  });
}

// The selection set of IDLast must be gone after every call, failed ones included, or the
// next call in that drawing could not add it again.
TEST(IDLast, ReadsTheLastHandleAsADecimalNumberAndLeavesNoSet) {
  onOwnThread([] {
    HostedLibrary h("handles.dxf");
    struct {
      const char16_t* deleteFirst;  // the entity removed before the call, or null
      double result;
      int error;
    } const steps[] = {
        {nullptr, 0, 13},     // 1F3: a hexadecimal letter
        {u"1F3", 0, 13},      // 12E4: an exponent form is no decimal handle either
        {u"12E4", 1234, 0},   // 1234
        {u"1234", 0, 0},      // no entity left
    };
    for (const auto& s : steps) {
      if (s.deleteFirst) h.entity<api::AcadEntity>(s.deleteFirst)->Delete();
      if (s.error) {
        EXPECT_EQ(h.failure(u"IDLast"), s.error);
      } else {
        const Variant r = h.call(u"IDLast");
        ASSERT_NE(r.doubleValue(), nullptr);
        EXPECT_EQ(*r.doubleValue(), s.result);
      }
      EXPECT_EQ(h.doc->SelectionSets()->Count(), 0) << "after the call with "
                                                    << (s.deleteFirst ? "a deletion" : "none");
    }
  });
}

TEST(IDLast, OnADrawingWithoutEntitiesIsZero) {
  onOwnThread([] {
    HostedLibrary h("empty.dxf");
    EXPECT_EQ(automation::toDouble(h.call(u"IDLast")), 0);
    EXPECT_EQ(h.doc->SelectionSets()->Count(), 0);
  });
}

struct MoveCase {
  std::vector<Variant> args;  // after the handle; shorter lists omit the rest
  std::vector<double> start;  // line 100's start point afterwards (it was at the origin)
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << "OMove(100";
  for (const Variant& v : c.args) *os << ", " << automation::utf8(automation::toText(v));
  *os << ")";
}

class MoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, DisplacesByTheEndPointItBuilds) {
  EnvScope locale("LC_ALL", "de_DE.UTF-8");  // the decimal comma must not matter
  onOwnThread([&] {
    HostedLibrary h("entities.dxf");
    Variant handle = u"100";
    std::vector<Variant> cells = GetParam().args;
    std::vector<Argument> args{automation::byRef(handle)};
    for (Variant& cell : cells) args.push_back(automation::byRef(cell));
    EXPECT_TRUE(h.call(u"OMove", std::move(args)).isEmpty());
    EXPECT_EQ(h.entity<api::AcadLine>(u"100")->StartPoint(),
              Variant(std::vector<double>(GetParam().start)));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Services, MoveTest,
    ::testing::Values(
        MoveCase{{Variant(5.0)}, {5, 0, 0}},
        MoveCase{{Variant(5.0), Variant(true), Variant(2.0)}, {2, 5, 0}},
        MoveCase{{Variant(5.0), Variant(false), Variant(2.0)}, {5, 0, 0}},
        MoveCase{{Variant(), Variant(), Variant(), Variant(-3.5)}, {0, 0, -3.5}},
        MoveCase{{Variant(1.5), Variant(true), Variant(), Variant(0.25)}, {0, 1.5, 0.25}},
        MoveCase{{}, {0, 0, 0}}));

TEST(OMove, NeverFails) {
  onOwnThread([] {
    HostedLibrary h("entities.dxf");
    EXPECT_EQ(h.failure(u"OMove", {Variant(u"FFFF"), Variant(5.0)}), 0);
    // A layer is a drawing object but no entity: nothing moves, nothing fails.
    const std::u16string layer = h.doc->Layers()->Item(Variant(u"Walls"))->Handle();
    EXPECT_EQ(h.failure(u"OMove", {Variant(layer), Variant(5.0)}), 0);
    EXPECT_EQ(h.entity<api::AcadLine>(u"100")->StartPoint(), Variant::point(0, 0, 0));
  });
  onOwnThread([] {
    HostedLibrary h("");
    EXPECT_EQ(h.failure(u"OMove", {Variant(u"100"), Variant(5.0)}), 0) << "not even without a drawing";
  });
}

}  // namespace
}  // namespace dravix::frame::services::testing
