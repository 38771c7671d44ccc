#include "format.h"

#include <array>

namespace dravix::host::dxf {

bool supportedVersion(std::string_view version) noexcept {
    static constexpr std::array kVersions{"AC1009", "AC1012", "AC1014", "AC1015", "AC1018",
                                          "AC1021", "AC1024", "AC1027", "AC1032"};
    for (std::string_view v : kVersions)
        if (v == version) return true;
    return false;
}

}  // namespace dravix::host::dxf
