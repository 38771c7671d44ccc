// The host releases the session can start as, each with the application class it registers.
#pragma once

#include "automation/guid.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace dravix::host::session {

struct HostRelease {
    int release;          // object-model release, 16 to 19
    int year;             // the release year a caption shows by default
    std::int32_t nativeSaveAs;  // its own drawing format, the default SaveAsType
    automation::Guid applicationClass;
};

std::span<const HostRelease> hostReleases() noexcept;
const HostRelease* findRelease(int release) noexcept;

}  // namespace dravix::host::session
