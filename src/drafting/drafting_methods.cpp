#include <vector>

#include "drafting/drafting_commands.h"

namespace dravix::drafting {

frame::Contribution methods() {
  // Every drafting command, by the method name it answers.
  static const std::vector<frame::MethodEntry> all{
      {"Alignement", &alignement},
      {"AlignDimension", &alignDimension},
      {"DimAL", &dimAL},
      {"Mo2Lr", &mo2Lr},
      {"Dim_Layer", &dimLayer},
      {"Sc", &sc},
      {"ScaleXY", &scaleXY},
      {"GetTotalLength", &getTotalLength},
      {"GetTotalArea", &getTotalArea},
      {"NmLayer", &nmLayer},
      {"ExplodeBlock", &explodeBlock},
      {"DeleteBlock", &deleteBlock},
      {"Delete_OLE", &deleteOle},
      {"AlignDonut", &alignDonut},
      {"Hatch", &hatch},
      {"HatchAligned", &hatchAligned},
      {"Hatch_Layer", &hatchLayer},
      {"Replace", &replace},
      {"ReplaceLineByType", &replaceLineByType},
      {"ColLayerObj", &colLayerObj},
      {"ColDel", &colDel},
      {"ColDelLayer", &colDelLayer},
      {"ColorToLayer", &colorToLayer},
  };
  return all;
}

}  // namespace dravix::drafting
