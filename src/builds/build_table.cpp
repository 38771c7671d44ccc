#include "builds/build_table.h"

#include <array>

namespace dravix::builds {
namespace {

constexpr std::array<BuildRow, 4> kBuilds{{
    {"Dravix2004", 16, "acax16enu", "Dravix16", "_Dravix16",
     "{179CE17C-3B89-4B03-BB17-2B14600DFC5D}", "{B507FAAC-570E-4D9D-810C-520DE3C9FBF0}",
     "{B88D50DD-6F32-47CD-A89E-FEB8245887F2}", "{1365A45F-0C8F-4806-A26A-6B22AD37EC66}"},
    {"Dravix2007", 17, "acax17enu", "Dravix17", "_Dravix17",
     "{0B89E270-BDC4-461B-ADD3-214DD450CFE6}", "{B4F7C5B1-E447-4BD5-BF1F-AFEAE39BB245}",
     "{A1C09125-5A25-48CC-8C14-9E50A6F04DD6}", "{28B7AA99-C0F9-4C47-995E-8A8D729603A1}"},
    {"Dravix2011-2012-32bit", 18, "acax18enu", "Dravix18a", "_Dravix18a",
     "{7DD7AE40-2DBE-4036-8376-A7AE70B97920}", "{90F51315-2B0A-4DB1-A168-5331EEE6C32D}",
     "{20747565-F24E-4CE0-B594-F4604D6EFAB5}", "{6D7AE628-FF41-4CD3-91DD-34825BB1A251}"},
    {"Dravix2013-64bit", 19, "acax19enu", "Dravix19", "_Dravix19",
     "{68C48351-4F35-4246-B4C7-92358E17DFAD}", "{98EA7242-07EE-4F9C-A274-922657D5E039}",
     "{D7139649-A58F-4501-977B-5AA12433CDDF}", "{BD0DEB94-63DB-4392-9420-6EEE05094B1F}"},
}};

}  // namespace

std::span<const BuildRow> buildTable() { return kBuilds; }

std::optional<BuildRow> buildForRelease(int release) {
  for (const auto& row : kBuilds)
    if (row.release == release) return row;
  return std::nullopt;
}

}  // namespace dravix::builds
