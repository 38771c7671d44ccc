#include "frame/method_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace dravix::frame {
namespace {

using automation::ResultType;
using automation::VarType;

TEST(MethodTable, IdentifiersFollowTheInterfaceOrderWithTwoUnused) {
  struct Case {
    const char* name;
    automation::DispId id;
  };
  const Case cases[] = {
      {"RotateAllText", 0x60030000}, {"GetBRec", 0x60030001},     {"MLayer", 0x60030044},
      {"ReverseCase", 0x60030048},   {"ExplodeBlock", 0x6003004B}, {"DeleteLayouts", 0x6003004E},
      {"SlowDown", 0x6003004F},
  };
  for (const auto& c : cases) {
    const auto* m = findMethod(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->id, c.id) << c.name;
    EXPECT_EQ(findMethod(c.id), m) << c.name;
  }
  EXPECT_EQ(methodTable().size(), 78u);
  EXPECT_EQ(findMethod(automation::DispId{0x60030049}), nullptr);
  EXPECT_EQ(findMethod(automation::DispId{0x6003004A}), nullptr);
  EXPECT_EQ(findMethod(automation::DispId{0x60030050}), nullptr);

  std::set<automation::DispId> ids;
  for (const auto& m : methodTable()) ids.insert(m.id);
  EXPECT_EQ(ids.size(), 78u);
}

TEST(MethodTable, NamesResolveWithoutRegardToCaseAndTheHelperIsHidden) {
  EXPECT_EQ(findMethod("rotatealltext"), findMethod("RotateAllText"));
  EXPECT_EQ(findMethod("SLOWDOWN")->name, "SlowDown");
  EXPECT_EQ(findMethod("SwapCaseChar"), nullptr);
  EXPECT_EQ(findMethod("RotateAllTex"), nullptr);
}

TEST(MethodTable, ResultKindsAsTheInterfaceLists) {
  std::map<ResultType, int> counts;
  for (const auto& m : methodTable()) ++counts[m.result];
  EXPECT_EQ(counts[ResultType::Double], 14);
  EXPECT_EQ(counts[ResultType::Integer], 6);
  EXPECT_EQ(counts[ResultType::String], 6);
  EXPECT_EQ(counts[ResultType::None], 2);
  EXPECT_EQ(counts[ResultType::Variant], 50);
  EXPECT_EQ(findMethod("Delete_OLE")->result, ResultType::None);
  EXPECT_EQ(findMethod("IDLast")->result, ResultType::Double);
  EXPECT_EQ(findMethod("CountInText")->result, ResultType::Integer);
}

TEST(MethodTable, OnlyTheNamedParametersArePassedByValue) {
  std::set<std::string> byValue;
  for (const auto& m : methodTable())
    for (const auto& p : m.params)
      if (!p.byRef) byValue.insert(std::string(m.name) + "." + std::string(p.name));
  const std::set<std::string> expected{
      "RotateAllText.LayerName",    "RotateAllText.RotatValue", "GetNOLayer.LayerName",
      "GetNType.ObjectName",        "GetNTypeLayer.ObjectName", "GetNTypeLayer.LayerName"};
  EXPECT_EQ(byValue, expected);
}

TEST(MethodTable, ParametersCarryTheirOwnTypesAndOptionality) {
  const auto* text = findMethod("Text");
  ASSERT_EQ(text->params.size(), 9u);
  EXPECT_EQ(text->params[7].name, "Color");
  EXPECT_EQ(text->params[7].type, VarType::Long);
  EXPECT_EQ(text->params[7].typeName, "AcColor");
  EXPECT_TRUE(text->params[7].optional);
  EXPECT_FALSE(text->params[4].optional);  // H

  const auto* colorToLayer = findMethod("ColorToLayer");
  EXPECT_EQ(colorToLayer->params[0].typeName, "AcColor");
  EXPECT_FALSE(colorToLayer->params[0].optional);
  EXPECT_EQ(findMethod("ColLayerObj")->params[0].type, VarType::Integer);

  const auto* textBar = findMethod("TextBar");
  ASSERT_EQ(textBar->params.size(), 8u);
  EXPECT_EQ(textBar->params[4].type, VarType::Integer);  // SP
  EXPECT_EQ(textBar->params[7].type, VarType::String);   // AD

  const auto* scaleXY = findMethod("ScaleXY");
  EXPECT_EQ(scaleXY->params[0].name, "ScaleY");  // the Y factor comes first
  EXPECT_EQ(findMethod("SlowDown")->params[0].type, VarType::Long);
  EXPECT_TRUE(findMethod("AlignDonut")->params.empty());
}

}  // namespace
}  // namespace dravix::frame
