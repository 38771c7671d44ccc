// libFuzzer target of the DXF reader; the property it checks is in read_property.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "read_property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault = dravix::test::readFault(std::string(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "fault: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
