// ReplaceLineByType: lines of the picked line type rebuilt flat with the new scale, other
// objects of that type rescaled in place, whatever the letter case of the type's name.
#include "drafting_fixture.h"

#include "automation/utf.h"
#include "services/service_fixture.h"

namespace dravix::drafting::testing {
namespace {

using host::api::AcadEntity;
using host::api::AcadLine;

const std::u16string kPick = u"\r\n[Select LineType]";
std::u16string question(std::u16string_view linetype, std::u16string_view current) {
  return u"\r\nSpecify LineTypeScale [" + std::u16string(linetype) + u"] Current <" +
         std::u16string(current) + u">: ";
}
const std::u16string kReady = u"Autocad Ready.";

// tests/fixtures/drafting/linetypes.dxf: the dashed objects carry scale 3.
const std::vector<std::u16string> kDashedInPlace{u"102", u"103", u"104"};

struct ScaleCase {
  const char* name;
  std::u16string answer;  // "" presses Enter
  double scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class LinetypeScaleTest : public DraftingTest, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  std::vector<Ref<AcadLine>> lines() const { return entitiesNamed<AcadLine>(u"AcDbLine"); }
  Ref<AcadLine> lineFrom(double x, double y) const {
    for (const auto& l : lines()) {
      const Variant start = l->StartPoint();
      if ((*start.doubles())[0] == x && (*start.doubles())[1] == y) return l;
    }
    ADD_FAILURE() << "no line starts at " << x << ", " << y;
    return {};
  }
};

TEST_P(LinetypeScaleTest, RebuildsLinesAndRescalesTheRest) {
  const ScaleCase& c = GetParam();
  open("drafting/linetypes.dxf");
  answer({u"100", c.answer});
  EXPECT_TRUE(call(u"ReplaceLineByType").isEmpty());
  EXPECT_EQ(automation::utf8(transcript()), automation::utf8(kPick + question(u"DASHED", u"3") + kReady));

  // Both dashed lines, the one naming its type in small letters too, are new flat lines with
  // their layer and colour.
  struct Rebuilt {
    const char16_t* old;
    double x0, y0, x1, y1;
    const char16_t* layer;
    std::int32_t colour;
  };
  for (const Rebuilt r : {Rebuilt{u"100", 0, 0, 10, 0, u"Walls", 3},
                          Rebuilt{u"101", 0, 5, 10, 5, u"Doors", 256}}) {
    EXPECT_THROW(entity(r.old), Error) << automation::utf8(r.old);
    const auto line = lineFrom(r.x0, r.y0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->StartPoint(), Variant::point(r.x0, r.y0, 0));
    EXPECT_EQ(line->EndPoint(), Variant::point(r.x1, r.y1, 0));
    EXPECT_EQ(line->Layer(), r.layer);
    EXPECT_EQ(line->Color(), r.colour);
    EXPECT_EQ(line->Linetype(), u"DASHED");
    EXPECT_EQ(line->LinetypeScale(), c.scale);
  }
  for (const auto& h : kDashedInPlace) EXPECT_EQ(entity(h)->LinetypeScale(), c.scale) << automation::utf8(h);
  // Other line types are untouched.
  EXPECT_EQ(entity(u"105")->LinetypeScale(), 4);
  EXPECT_EQ(entity(u"106")->LinetypeScale(), 1);
  EXPECT_EQ(lines().size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinetypeScaleTest,
    ::testing::Values(ScaleCase{"Two", u"2", 2}, ScaleCase{"Fraction", u"0.5", 0.5},
                      // The current scale is shown only: 0 and Enter give 1.
                      ScaleCase{"Zero", u"0", 1}, ScaleCase{"Enter", u"", 1},
                      ScaleCase{"Escape", u"<Esc>", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinetypeScaleTest, EscapeAtThePickChangesNothing) {
  open("drafting/linetypes.dxf");
  const std::string before = census();
  answer({u"<Esc>"});
  EXPECT_TRUE(call(u"ReplaceLineByType").isEmpty());
  EXPECT_EQ(transcript(), kPick);
  EXPECT_EQ(census(), before);
  EXPECT_TRUE(entity(u"100"));
}

// The layer's type marker picks every object that carries the marker.
TEST_F(LinetypeScaleTest, TheByLayerMarkerSelectsItsCarriers) {
  open("drafting/linetypes.dxf");
  const std::u16string marker = entity(u"107")->Linetype();
  answer({u"107", u"6"});
  call(u"ReplaceLineByType");
  EXPECT_EQ(automation::utf8(transcript()), automation::utf8(kPick + question(marker, u"1") + kReady));
  EXPECT_EQ(entity(u"107")->LinetypeScale(), 6);
  EXPECT_THROW(entity(u"106"), Error);
  EXPECT_EQ(lineFrom(0, 30)->LinetypeScale(), 6);
  EXPECT_EQ(entity(u"102")->LinetypeScale(), 3);
}

// A scale the host refuses fails each step that sets it: the rebuilt lines keep the host's
// scale, the others their own, and the command still ends normally.
TEST_F(LinetypeScaleTest, ARefusedScaleIsSkippedObjectByObject) {
  open("drafting/linetypes.dxf");
  answer({u"102", u"-2"});
  EXPECT_TRUE(call(u"ReplaceLineByType").isEmpty());
  EXPECT_EQ(entity(u"102")->LinetypeScale(), 3);
  EXPECT_EQ(lineFrom(0, 0)->LinetypeScale(), 1);
  EXPECT_TRUE(transcript().ends_with(kReady));
}

// A line on a locked layer cannot be deleted: it stays as it was, beside its rebuilt copy,
// and the walk goes on to the other objects.
TEST_F(LinetypeScaleTest, ALineThatCannotBeDeletedStaysBesideItsCopy) {
  open("drafting/linetypes.dxf");
  active()->Layers()->Item(Variant(u"Doors"))->setLock(true);
  answer({u"102", u"2"});
  EXPECT_TRUE(call(u"ReplaceLineByType").isEmpty());
  const auto kept = entity<AcadLine>(u"101");
  EXPECT_EQ(kept->LinetypeScale(), 3);
  EXPECT_EQ(kept->Linetype(), u"dashed");
  EXPECT_EQ(lines().size(), 5u);
  EXPECT_THROW(entity(u"100"), Error);
  EXPECT_EQ(entity(u"104")->LinetypeScale(), 2);
  EXPECT_TRUE(transcript().ends_with(kReady));
}

TEST_F(LinetypeScaleTest, TheCurrentScaleIsShownInTheUsersFormat) {
  open("drafting/linetypes.dxf");
  entity(u"102")->setLinetypeScale(2.25);
  {
    frame::services::testing::EnvScope locale("LC_ALL", "de_DE.UTF-8");
    answer({u"102", u"<Esc>"});
    call(u"ReplaceLineByType");
  }
  EXPECT_EQ(automation::utf8(transcript()), automation::utf8(kPick + question(u"DASHED", u"2,25") + kReady));
}

TEST_F(LinetypeScaleTest, SavedDrawingHoldsTheRebuiltLines) {
  const auto copy = copyOf("drafting/linetypes.dxf");
  const ProcessResult r = runDravix({"call", "--open", copy.string(), "--answer", "100", "--answer", "2",
                                     "--save", "ReplaceLineByType"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "\n[Select LineType]100\nSpecify LineTypeScale [DASHED] Current <3>: 2\n"
                      "Autocad Ready.\nResult: Empty\nSaved " + copy.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(copy, R"(
lines = of('LINE')
assert len(lines) == 4, lines
dashed = [l for l in lines if l.dxf.linetype.upper() == 'DASHED']
assert len(dashed) == 2
for l in dashed:
    assert l.dxf.handle not in ('100', '101'), l.dxf.handle
    assert l.dxf.start.z == 0 and l.dxf.end.z == 0
    assert abs(l.dxf.ltscale - 2) < 1e-12
walls = [l for l in dashed if l.dxf.layer == 'Walls'][0]
assert walls.dxf.color == 3 and tuple(walls.dxf.start) == (0, 0, 0) and tuple(walls.dxf.end) == (10, 0, 0)
for kind in ('CIRCLE', 'ARC', 'LWPOLYLINE'):
    for e in of(kind):
        if e.dxf.get('linetype', '').upper() == 'DASHED':
            assert abs(e.dxf.ltscale - 2) < 1e-12, kind
)"));
}

}  // namespace
}  // namespace dravix::drafting::testing
