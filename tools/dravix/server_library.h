// Registering and unregistering a library build by calling its own exports, as the system's
// registration tool does with an in-process server.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace dravix::tool {

enum class Registration { Register, Unregister };

// Loads `library` and calls DllRegisterServer or DllUnregisterServer. Returns the export's
// result code; throws std::runtime_error when the file cannot be loaded or lacks the export.
std::int32_t runRegistration(const std::filesystem::path& library, Registration what);

}  // namespace dravix::tool
