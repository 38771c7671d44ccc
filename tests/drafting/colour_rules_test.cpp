// ColLayerObj, ColDel, ColDelLayer and ColorToLayer over tests/fixtures/drafting/colour_rules.dxf:
// the objects each rule touches, the values written back, the layers made, and the first
// failure ending the call.
#include "drafting_fixture.h"

#include <set>

#include "automation/conversions.h"
#include "automation/utf.h"

namespace dravix::drafting::testing {
namespace {

using automation::byRef;
using automation::utf8;

// The fixture's model space by handle: lines 100 (Walls, by layer), 101 (Walls, red), 102
// (Doors, by layer), 103 (Walls, by block); circle 104, text 105 and polyline 106 (Walls, by
// layer); rotated dimensions 107 (colour 0) and 110 (red) on Doors.
const std::vector<std::u16string> kAll{u"100", u"101", u"102", u"103", u"104",
                                       u"105", u"106", u"107", u"110"};
const std::u16string kReady = u"\r\nAutocad Ready.";

struct RuleCase {
  const char* name;
  const char16_t* method;
  Variant colour;  // the type the interface takes: 16-bit, or 32-bit for ColorToLayer
  std::optional<Variant> layer;  // absent for ColDel
  std::u16string objectName;
  // What the call leaves: the values written back, and per handle its colour, its layer, or
  // its deletion.
  std::u16string objectNameAfter;
  Variant colourAfter;
  std::map<std::u16string, std::int32_t> coloured{};
  std::map<std::u16string, std::u16string> moved{};
  std::set<std::u16string> deleted{};
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class ColourRulesTest : public DraftingTest {
 protected:
  bool hasLayer(std::u16string_view name) const {
    for (const auto& l : host::api::each<host::api::AcadLayer>(active()->Layers()->NewEnum()))
      if (l->Name() == name) return true;
    return false;
  }
  struct State {
    std::int32_t colour;
    std::u16string layer;
  };
  std::map<std::u16string, State> states() const {
    std::map<std::u16string, State> out;
    for (const auto& e : entities()) out[e->Handle()] = {e->Color(), e->Layer()};
    return out;
  }
};

class ColourRuleTest : public ColourRulesTest, public ::testing::WithParamInterface<RuleCase> {
 protected:
  // Calls the case's method with its arguments, by reference as the interface passes them.
  Variant run(const RuleCase& c, Variant& colour, Variant& layer, Variant& objectName) {
    if (!c.layer) return call(c.method, {byRef(colour), byRef(objectName)});
    return call(c.method, {byRef(colour), byRef(layer), byRef(objectName)});
  }
};

TEST_P(ColourRuleTest, AppliesTheRuleToEveryMatch) {
  const RuleCase& c = GetParam();
  open("drafting/colour_rules.dxf");
  const auto before = states();
  Variant colour = c.colour, layer = c.layer.value_or(Variant()), objectName = c.objectName;
  EXPECT_TRUE(run(c, colour, layer, objectName).isEmpty());

  EXPECT_EQ(objectName, Variant(c.objectNameAfter));
  EXPECT_EQ(colour, c.colourAfter);
  EXPECT_EQ(transcript(), kReady);
  const auto after = states();
  for (const auto& h : kAll) {
    SCOPED_TRACE(utf8(h));
    if (c.deleted.contains(h)) {
      EXPECT_FALSE(after.contains(h));
      continue;
    }
    ASSERT_TRUE(after.contains(h));
    const auto colourIt = c.coloured.find(h);
    EXPECT_EQ(after.at(h).colour, colourIt == c.coloured.end() ? before.at(h).colour : colourIt->second);
    const auto layerIt = c.moved.find(h);
    EXPECT_EQ(after.at(h).layer, layerIt == c.moved.end() ? before.at(h).layer : layerIt->second);
  }
}

const Variant i16(std::int16_t v) { return Variant(v); }
const Variant i32(std::int32_t v) { return Variant(v); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourRuleTest,
    ::testing::Values(
        RuleCase{"ColLayerObjLines", u"ColLayerObj", i16(3), Variant(u"Walls"), u"L", u"AcDbLine",
                 i16(3), {{u"100", 3}, {u"101", 3}, {u"103", 3}}},
        RuleCase{"ColLayerObjFullName", u"ColLayerObj", i16(2), Variant(u"Walls"), u"AcDbCircle",
                 u"AcDbCircle", i16(2), {{u"104", 2}}},
        // A colour of 0 is set as it stands.
        RuleCase{"ColLayerObjByBlock", u"ColLayerObj", i16(0), Variant(u"Walls"), u"c",
                 u"AcDbCircle", i16(0), {{u"104", 0}}},
        // Mixed case is neither a code nor an object name: nothing changes, the message shows.
        RuleCase{"ColLayerObjMixedCase", u"ColLayerObj", i16(3), Variant(u"Walls"), u"Pl", u"Pl",
                 i16(3)},
        // The layer test is exact.
        RuleCase{"ColLayerObjLayerCase", u"ColLayerObj", i16(3), Variant(u"walls"), u"", u"AcDbLine",
                 i16(3)},
        // 0 is by layer (256), written back; an empty type is a line.
        RuleCase{"ColDelByLayerLines", u"ColDel", i16(0), std::nullopt, u"", u"AcDbLine", i16(256),
                 {}, {}, {u"100", u"102"}},
        RuleCase{"ColDelRedLines", u"ColDel", i16(1), std::nullopt, u"l", u"AcDbLine", i16(1), {}, {},
                 {u"101"}},
        RuleCase{"ColDelLayerByLayerOnWalls", u"ColDelLayer", i16(0), Variant(u"Walls"), u"L",
                 u"AcDbLine", i16(256), {}, {}, {u"100"}},
        RuleCase{"ColDelLayerTexts", u"ColDelLayer", i16(256), Variant(u"Walls"), u"T", u"AcDbText",
                 i16(256), {}, {}, {u"105"}},
        // A layer name that is no text is compared as the text it reads as.
        RuleCase{"ColDelLayerNumberName", u"ColDelLayer", i16(0), Variant(std::int16_t{7}), u"L",
                 u"AcDbLine", i16(256)},
        RuleCase{"ColorToLayerDimensions", u"ColorToLayer", i32(1), Variant(u"Walls"), u"D",
                 u"AcDbRotatedDimension", i32(1), {}, {{u"110", u"Walls"}}},
        // A small d is no code and no object name.
        RuleCase{"ColorToLayerSmallD", u"ColorToLayer", i32(1), Variant(u"Walls"), u"d", u"d", i32(1)},
        // 0 matches colour 0 here, and stays 0.
        RuleCase{"ColorToLayerZero", u"ColorToLayer", i32(0), Variant(u"Doors"), u"", u"AcDbLine",
                 i32(0), {}, {{u"103", u"Doors"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NewLayerCase {
  const char* name;
  const char16_t* method;
  Variant colour;
  std::u16string objectName;
  bool layerColoured;  // the new layer takes the rule's colour
  std::set<std::u16string> changed;
};
void PrintTo(const NewLayerCase& c, std::ostream* os) { *os << c.name; }

class NewLayerTest : public ColourRulesTest, public ::testing::WithParamInterface<NewLayerCase> {};

// ColLayerObj and ColorToLayer make the layer they name; only ColorToLayer gives it a colour,
// and only one from 1 to 255.
TEST_P(NewLayerTest, MissingLayerIsMade) {
  const NewLayerCase& c = GetParam();
  open("drafting/colour_rules.dxf");
  const std::int32_t hostDefault = active()->Layers()->Add(u"probe-layer")->Color();
  const auto before = states();
  Variant colour = c.colour, layer = u"Eng-New", objectName = c.objectName;
  call(c.method, {byRef(colour), byRef(layer), byRef(objectName)});
  ASSERT_TRUE(hasLayer(u"Eng-New"));
  EXPECT_EQ(active()->Layers()->Item(Variant(u"Eng-New"))->Color(),
            c.layerColoured ? automation::toLong(c.colour) : hostDefault);
  const auto after = states();
  for (const auto& h : kAll)
    EXPECT_EQ(after.at(h).layer == u"Eng-New", c.changed.contains(h)) << utf8(h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewLayerTest,
    ::testing::Values(NewLayerCase{"ColLayerObjChangesNoObject", u"ColLayerObj", i16(3), u"L", false, {}},
                      NewLayerCase{"ColorToLayerGreen", u"ColorToLayer", i32(256), u"L", false,
                                   {u"100", u"102"}},
                      NewLayerCase{"ColorToLayerColoured", u"ColorToLayer", i32(3), u"L", true, {}},
                      NewLayerCase{"ColorToLayerZero", u"ColorToLayer", i32(0), u"L", false, {u"103"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first refused step ends the call: what was done stays, with the values written back,
// and no closing message.
TEST_F(ColourRulesTest, AFailureEndsTheRuleWithWhatWasDone) {
  open("drafting/colour_rules.dxf");
  active()->Layers()->Item(Variant(u"Doors"))->setLock(true);
  Variant colour = std::int16_t{0}, objectName = u"";
  const Error e = failure(u"ColDel", {byRef(colour), byRef(objectName)});
  EXPECT_NE(e.number(), 0);
  EXPECT_EQ(colour, Variant(std::int16_t{256}));
  EXPECT_EQ(objectName, Variant(u"AcDbLine"));
  EXPECT_THROW(entity(u"100"), Error);  // deleted before the locked line stopped the walk
  EXPECT_TRUE(entity(u"102"));
  EXPECT_EQ(transcript(), u"");
}

TEST_F(ColourRulesTest, ColourOutsideTheHostsRangeFailsWithTheHostsError) {
  open("drafting/colour_rules.dxf");
  Variant colour = std::int16_t{300}, layer = u"Walls", objectName = u"C";
  EXPECT_NE(failure(u"ColLayerObj", {byRef(colour), byRef(layer), byRef(objectName)}).number(), 0);
  EXPECT_EQ(objectName, Variant(u"AcDbCircle"));
  EXPECT_EQ(entity(u"104")->Color(), 256);
}

TEST_F(ColourRulesTest, ByTheProgramTheSavedDrawingLosesTheDeletedLines) {
  const auto copy = copyOf("drafting/colour_rules.dxf");
  const ProcessResult r = runDravix({"call", "--open", copy.string(), "--save", "ColDel", "0", ""});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "\nAutocad Ready.\nResult: Empty\nByRef Color = 256 (Integer)\n"
                      "ByRef ObjectName = \"AcDbLine\" (String)\nSaved " + copy.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(copy, R"(
assert sorted(l.dxf.handle for l in of('LINE')) == ['101', '103'], [l.dxf.handle for l in of('LINE')]
assert len(of('CIRCLE')) == 1 and len(of('DIMENSION')) == 2
)"));
}

}  // namespace
}  // namespace dravix::drafting::testing
