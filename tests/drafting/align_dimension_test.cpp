// AlignDimension: each rotated dimension is probed by an explode on the command line that is
// undone, dropped by the height of the first "DIM TICK" reference found, marked by its text
// colour, and put back where it stood in plan.
#include <array>
#include <memory>

#include "automation/utf.h"
#include "drafting_fixture.h"
#include "sent_commands.h"
#include "host/api/host_errors.h"

namespace dravix::drafting::testing {
namespace {

namespace api = host::api;
using host::session::LogKind;

std::array<double, 3> xyz(const Variant& p) {
  const auto& v = *p.doubles();
  return {v[0], v[1], v[2]};
}

class AlignDimension : public DraftingTest {
 protected:
  struct Expected {
    const char16_t* handle;
    std::array<double, 3> ext1;  // where the first extension line starts afterwards
    std::int32_t textColour;
  };
  void expectDimensions(std::initializer_list<Expected> rows) {
    for (const auto& row : rows) {
      SCOPED_TRACE(automation::utf8(row.handle));
      const auto dim = entity<api::AcadDimRotated>(row.handle);
      EXPECT_EQ(xyz(dim->ExtLine1Point()), row.ext1);
      EXPECT_EQ(dim->TextColor(), row.textColour);
    }
  }
};

TEST_F(AlignDimension, EachDimensionDropsByItsTicksAndComesBack) {
  open("drafting/rotated_dimensions.dxf");
  const std::string before = census();
  const std::int32_t alignedColour = entity<api::AcadDimAligned>(u"203")->TextColor();
  EXPECT_TRUE(call(u"AlignDimension").isEmpty());

  // Ticks at 3: moved down by 3 and marked 6; ticks at 0, or none at all: left, marked 1.
  expectDimensions({{u"200", {0, 0, 0}, 6}, {u"201", {100, 0, 0}, 1}, {u"202", {200, 0, 0}, 1}});
  EXPECT_EQ(entity<api::AcadDimAligned>(u"203")->TextColor(), alignedColour);
  // Every explode was undone, and no probe set is left behind.
  EXPECT_EQ(census(), before);
  EXPECT_EQ(active()->SelectionSets()->Count(), 0);

  const std::u16string explode = u"_explode\rL\r\r";
  const std::u16string undo = u"_undo\r\r";
  EXPECT_EQ(sentCommands(log()), (std::vector<std::u16string>{explode, undo, explode, undo, explode, undo}));
  // The view stays at the last probe's window: the box far off along X, grown by 5 x 10.
  const auto zooms = log().of(LogKind::ZoomWindow);
  ASSERT_EQ(zooms.size(), 3u);
  EXPECT_NE(zooms.back().text.find(u"50000"), std::u16string::npos) << automation::utf8(zooms.back().text);
  EXPECT_EQ(transcript(), u"");
}

TEST_F(AlignDimension, TheFirstTickReferenceInModelSpaceIsTaken) {
  // A "DIM TICK" at z = 7 stands ahead of every dimension's pieces.
  open("drafting/rotated_dimensions_lead.dxf");
  call(u"AlignDimension");
  expectDimensions({{u"200", {0, 0, -4}, 6}, {u"201", {100, 0, -7}, 6}, {u"202", {200, 0, -7}, 6}});
}

TEST_F(AlignDimension, TicksOfAnotherCaseAreNotTaken) {
  open("drafting/rotated_dimensions_other_case.dxf");
  call(u"AlignDimension");
  expectDimensions({{u"200", {0, 0, 3}, 1}, {u"201", {100, 0, 0}, 1}, {u"202", {200, 0, 0}, 1}});
}

TEST_F(AlignDimension, TheHostRunsItsMessagesOncePerDimension) {
  open("drafting/rotated_dimensions.dxf");
  // Work posted while the host's queue runs waits for the next yield. The host outlives the
  // test, so the work holds its own count and stops once the test is done with it.
  struct Count {
    int yields = 0;
    bool counting = true;
  };
  const auto count = std::make_shared<Count>();
  struct Tick {
    std::shared_ptr<Count> count;
    host::session::Host* host;
    void operator()() const {
      if (!count->counting) return;
      ++count->yields;
      host->post(*this);
    }
  };
  host().post(Tick{count, &host()});
  call(u"AlignDimension");
  count->counting = false;
  EXPECT_EQ(count->yields, 3);
}

TEST_F(AlignDimension, WithoutRotatedDimensionsNothingIsZoomedOrSent) {
  open("drafting/dimension_layer.dxf");
  EXPECT_TRUE(call(u"AlignDimension").isEmpty());
  EXPECT_TRUE(log().of(LogKind::Command).empty());
  EXPECT_TRUE(log().of(LogKind::ZoomWindow).empty());
}

TEST_F(AlignDimension, AFailedProbeLeavesTheDimensionInPlace) {
  // A set of the probe's name already there: the probe cannot add its own.
  open("drafting/rotated_dimensions.dxf");
  active()->SelectionSets()->Add(u"TEST_SSET2");
  const Error e = failure(u"AlignDimension");
  EXPECT_TRUE(api::isHostFailure(e, api::HostFailure::DuplicateKey));
  EXPECT_EQ(xyz(entity<api::AcadDimRotated>(u"200")->ExtLine1Point()), (std::array<double, 3>{0, 0, 3}));
  EXPECT_EQ(active()->SelectionSets()->Count(), 1);
  EXPECT_TRUE(log().of(LogKind::Command).empty());
}

TEST_F(AlignDimension, MoreThanAThousandDimensionsFailBeforeAnyChange) {
  open("services/empty.dxf");
  for (int i = 0; i < 1001; ++i)
    active()->SendCommand(u"_DIMLINEAR\r0,0\r10,0\rH\r5,5\r");
  const std::size_t sent = log().of(LogKind::Command).size();
  const Error e = failure(u"AlignDimension");
  EXPECT_EQ(e.number(), automation::err::subscript);
  EXPECT_EQ(log().of(LogKind::Command).size(), sent);
  EXPECT_TRUE(log().of(LogKind::ZoomWindow).empty());
}

}  // namespace
}  // namespace dravix::drafting::testing
