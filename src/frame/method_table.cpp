#include "frame/method_table.h"

#include <array>
#include <cctype>

namespace dravix::frame {
namespace {

using automation::DispId;
using automation::MethodDesc;
using automation::ParamDesc;
using automation::ResultType;
using automation::VarType;

constexpr bool ByRef = true;
constexpr bool ByVal = false;
constexpr bool Opt = true;
constexpr bool Req = false;

constexpr ParamDesc var(std::string_view n) { return {n, VarType::Variant, ByRef, Req}; }
constexpr ParamDesc str(std::string_view n, bool optional = Req) {
  return {n, VarType::String, ByRef, optional};
}
constexpr ParamDesc dbl(std::string_view n, bool optional = Req) {
  return {n, VarType::Double, ByRef, optional};
}
constexpr ParamDesc boo(std::string_view n) { return {n, VarType::Boolean, ByRef, Opt}; }
constexpr ParamDesc i16(std::string_view n) { return {n, VarType::Integer, ByRef, Req}; }
constexpr ParamDesc acColor(std::string_view n, bool optional) {
  return {n, VarType::Long, ByRef, optional, "AcColor"};
}
constexpr ParamDesc strByVal(std::string_view n, bool optional = Req) {
  return {n, VarType::String, ByVal, optional};
}

// Parameter lists, named after their method; methods without parameters share the empty one.
constexpr std::array<ParamDesc, 3> pRotateAllText{strByVal("LayerName", Opt),
                                                  ParamDesc{"RotatValue", VarType::Double, ByVal, Opt},
                                                  boo("ALLT")};
constexpr std::array<ParamDesc, 2> pGetBRec{var("Hndl"), str("ObjectName")};
constexpr std::array<ParamDesc, 1> pDel{var("Handle")};
constexpr std::array<ParamDesc, 2> pN1N2{var("N1"), var("N2")};
constexpr std::array<ParamDesc, 9> pText{str("TextString"),         var("X"),
                                         var("y"),                  dbl("RO"),
                                         dbl("H"),                  str("LayerName", Opt),
                                         boo("Hidden"),             acColor("Color", Opt),
                                         str("Hndltext", Opt)};
constexpr std::array<ParamDesc, 1> pGetC{str("DouHndl")};
constexpr std::array<ParamDesc, 2> pReplaceT{str("OldT"), str("NewT", Opt)};
constexpr std::array<ParamDesc, 3> pReplaceTL{str("OldT"), str("NewT", Opt), str("TLayer", Opt)};
constexpr std::array<ParamDesc, 4> pAngle2P{var("X1"), var("Y1"), var("X2"), dbl("Y2")};
constexpr std::array<ParamDesc, 2> pR{var("N"), dbl("A")};
constexpr std::array<ParamDesc, 2> pRUP{var("Nmbr"), dbl("dvdr")};
constexpr std::array<ParamDesc, 5> pOMove{str("Hndl"), dbl("L", Opt), boo("Ver"), dbl("H", Opt),
                                          dbl("zzz", Opt)};
constexpr std::array<ParamDesc, 3> pDisP{var("startPoint"), var("EndPoint"), boo("Visibility")};
constexpr std::array<ParamDesc, 5> pReplaceInT{str("OldT"), str("NewT", Opt), str("LayerName", Opt),
                                               boo("First"), boo("OnlyExOrNt")};
constexpr std::array<ParamDesc, 2> pReplace{str("LayerName"), boo("CirVis")};
constexpr std::array<ParamDesc, 1> pGetNOLayer{strByVal("LayerName")};
constexpr std::array<ParamDesc, 1> pGetNType{strByVal("ObjectName")};
constexpr std::array<ParamDesc, 2> pGetNTypeLayer{strByVal("ObjectName"), strByVal("LayerName")};
constexpr std::array<ParamDesc, 2> pDisF{var("Watar"), var("Dla")};
constexpr std::array<ParamDesc, 4> pHatch{var("L"), var("H"), var("X0"), dbl("Y0")};
constexpr std::array<ParamDesc, 1> pHatchAligned{str("ObjHndl")};
constexpr std::array<ParamDesc, 4> pSc{var("PHndl"), var("Scl"), var("X"), dbl("y")};
constexpr std::array<ParamDesc, 7> pDimAL{var("X1"),           var("Y1"),   var("X2"),
                                          dbl("Y2"),           str("DimStyle", Opt),
                                          boo("Acadw"),        dbl("dISt", Opt)};
constexpr std::array<ParamDesc, 3> pMo2Lr{dbl("ObjHndl"), str("LayerName", Opt),
                                          str("ObjectName", Opt)};
constexpr std::array<ParamDesc, 3> pBt{var("Nc"), var("Nmin"), var("Nmax")};
constexpr std::array<ParamDesc, 8> pTextBar{var("XT"), dbl("YT"), var("D"),   var("BM"),
                                            i16("SP"), var("N"),  var("Typ"), str("AD")};
constexpr std::array<ParamDesc, 1> pArcSin{dbl("sin")};
constexpr std::array<ParamDesc, 1> pArcCos{dbl("cos")};
constexpr std::array<ParamDesc, 1> pGetFolder{str("PathL")};
constexpr std::array<ParamDesc, 1> pLayerNameOpt{str("LayerName", Opt)};
constexpr std::array<ParamDesc, 3> pStrechText{str("TxtHndl", Opt), dbl("DistanceToText", Opt),
                                               boo("NoAsking")};
constexpr std::array<ParamDesc, 1> pPathm{str("Pathm")};
constexpr std::array<ParamDesc, 2> pScaleXY{dbl("ScaleY", Opt), dbl("ScaleX", Opt)};
constexpr std::array<ParamDesc, 1> pGetNs{str("BName")};
constexpr std::array<ParamDesc, 1> pGetFileName{str("FileName")};
constexpr std::array<ParamDesc, 3> pDelFilNam{str("Pathm"), str("TxtDel"), str("FType")};
constexpr std::array<ParamDesc, 3> pColLayerObj{i16("Color"), str("LayerName"), str("ObjectName")};
constexpr std::array<ParamDesc, 2> pColDel{i16("Color"), str("ObjectName")};
constexpr std::array<ParamDesc, 3> pColDelLayer{i16("Color"), var("LayerName"), str("ObjectName")};
constexpr std::array<ParamDesc, 2> pNmLayer{var("StrB"), str("StrA")};
constexpr std::array<ParamDesc, 3> pColorToLayer{acColor("Color", Req), str("LayerName"),
                                                 str("ObjectName")};
constexpr std::array<ParamDesc, 2> pMLayer{str("LayerName"), acColor("Color", Opt)};
constexpr std::array<ParamDesc, 1> pAsString{str("AsString")};
constexpr std::array<ParamDesc, 1> pSlowDown{{{"MilliSeconds", VarType::Long, ByRef, Req}}};
constexpr std::span<const ParamDesc> none{};

constexpr auto V = ResultType::Variant;
constexpr auto D = ResultType::Double;
constexpr auto I = ResultType::Integer;
constexpr auto S = ResultType::String;
constexpr auto N = ResultType::None;

// Identifiers are filled in below from the position, so the order here is the one source.
struct Row {
  std::string_view name;
  std::span<const ParamDesc> params;
  ResultType result;
};

constexpr std::array<Row, 78> kRows{{
    {"RotateAllText", pRotateAllText, V},
    {"GetBRec", pGetBRec, V},
    {"Del", pDel, V},
    {"MAX", pN1N2, D},
    {"MIN", pN1N2, D},
    {"Text", pText, V},
    {"GetC", pGetC, D},
    {"ReplaceT", pReplaceT, V},
    {"ReplaceTL", pReplaceTL, V},
    {"Angle2P", pAngle2P, D},
    {"Dis", pN1N2, D},
    {"R", pR, D},
    {"RUP", pRUP, D},
    {"RDN", pR, D},
    {"AlignDonut", none, V},
    {"IDLast", none, D},
    {"OMove", pOMove, V},
    {"Avr", pN1N2, D},
    {"DisP", pDisP, D},
    {"Alignement", none, V},
    {"AlignDimension", none, V},
    {"ReplaceTag", none, V},
    {"ReplaceInT", pReplaceInT, V},
    {"Unload_TB", none, V},
    {"Unload_Xref", none, V},
    {"Tolerencee", none, V},
    {"SaveAllDrawings", none, V},
    {"SaveAllCurrentDrawings", none, V},
    {"LoadAllCurrentDrawings", none, V},
    {"Replace", pReplace, V},
    {"GetNOLayer", pGetNOLayer, I},
    {"GetNType", pGetNType, I},
    {"GetNTypeLayer", pGetNTypeLayer, I},
    {"DisF", pDisF, D},
    {"Hatch", pHatch, V},
    {"HatchAligned", pHatchAligned, V},
    {"Sc", pSc, V},
    {"DimAL", pDimAL, V},
    {"Mo2Lr", pMo2Lr, V},
    {"Bt", pBt, I},
    {"TextBar", pTextBar, V},
    {"ArcSin", pArcSin, D},
    {"ArcCos", pArcCos, D},
    {"GetFolder", pGetFolder, S},
    {"ReplaceLineByType", none, V},
    {"Hatch_Layer", pLayerNameOpt, V},
    {"GetTotalLength", none, V},
    {"GetTotalArea", none, V},
    {"Dim_Layer", pLayerNameOpt, V},
    {"StrechText", pStrechText, V},
    {"PurgeALLFolder", pPathm, V},
    {"ScaleXY", pScaleXY, V},
    {"FolderDwgDxf", pPathm, V},
    {"FolderDGN", pPathm, V},
    {"FolderDxfDwg", pPathm, V},
    {"GetNs", pGetNs, I},
    {"GetFileName", pGetFileName, S},
    {"DelFilNam", pDelFilNam, V},
    {"ChangeLetterCase", none, V},
    {"CountInText", none, I},
    {"Joint2Text", none, V},
    {"TextIndex", none, V},
    {"Delete_OLE", none, N},
    {"ColLayerObj", pColLayerObj, V},
    {"ColDel", pColDel, V},
    {"ColDelLayer", pColDelLayer, V},
    {"NmLayer", pNmLayer, V},
    {"ColorToLayer", pColorToLayer, V},
    {"MLayer", pMLayer, V},
    {"UpperCase", pAsString, S},
    {"LowerCase", pAsString, S},
    {"TitleCase", pAsString, S},
    {"ReverseCase", pAsString, S},
    {"ExplodeBlock", none, V},
    {"DeleteBlock", none, V},
    {"ZoomLayouts", none, V},
    {"DeleteLayouts", pPathm, V},
    {"SlowDown", pSlowDown, N},
}};

// The two identifiers after ReverseCase were left unused in the interface.
constexpr std::size_t kGapAfter = 73;
constexpr DispId kGap = 2;

constexpr std::array<MethodDesc, kRows.size()> makeTable() {
  std::array<MethodDesc, kRows.size()> t{};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const DispId id = kFirstDispId + static_cast<DispId>(i) + (i >= kGapAfter ? kGap : 0);
    t[i] = MethodDesc{kRows[i].name, id, kRows[i].params, kRows[i].result};
  }
  return t;
}

constexpr std::array<MethodDesc, kRows.size()> kTable = makeTable();
static_assert(kTable[72].id == 0x60030048 && kTable[72].name == "ReverseCase");
static_assert(kTable[73].id == 0x6003004B && kTable[77].id == 0x6003004F);

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

}  // namespace

std::span<const MethodDesc> methodTable() { return kTable; }

const MethodDesc* findMethod(std::string_view name) {
  for (const auto& m : kTable)
    if (equalsNoCase(m.name, name)) return &m;
  return nullptr;
}

const MethodDesc* findMethod(DispId id) {
  for (const auto& m : kTable)
    if (m.id == id) return &m;
  return nullptr;
}

}  // namespace dravix::frame
