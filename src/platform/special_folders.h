// The shell's special-folder numbers, mapped to the XDG folders that play their part here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dravix::platform {

// The folder a number names (UTF-8, no trailing "/"), or nullopt when it names none here.
std::optional<std::string> specialFolderPath(std::int32_t number);

}  // namespace dravix::platform
