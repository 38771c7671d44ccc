// The four deliverables: one row per build with its class name and identifiers. The same
// source is compiled once per row; each library knows its own row and nothing of the others.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace dravix::builds {

struct BuildRow {
  std::string_view deliverable;     // the library's name: "Dravix2007"
  int release;                      // host object-model release: 16 .. 19
  std::string_view hostTypeLibrary; // "acax17enu"
  std::string_view className;       // "Dravix17"
  std::string_view interfaceName;   // "_Dravix17"
  std::string_view libraryId;       // type library identifier, "{...}"
  std::string_view interfaceId;
  std::string_view classId;
  std::string_view hostAppClassId;  // the host's application class of that release
};

inline constexpr std::string_view kTypeLibraryName = "DravixMenu";

std::span<const BuildRow> buildTable();

// The row of a host release (16 .. 19), or nullopt.
std::optional<BuildRow> buildForRelease(int release);

}  // namespace dravix::builds
