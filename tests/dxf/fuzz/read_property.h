// What reading any bytes must do, shared by the fuzz target and the regression test: the
// bytes are refused with a ReadError, or they read, write back exactly as read, walk cleanly
// and convert to the other spelling (ASCII or binary), which reads again.
#pragma once
#include <string>

#include "host/dxf/read_error.h"
#include "host/model/drawing.h"

namespace dravix::test {

// Empty when the bytes are handled soundly, else what went wrong. Exceptions other than
// ReadError pass through: they are faults as well.
inline std::string readFault(const std::string& bytes) {
    using host::model::Drawing;
    try {
        Drawing d = Drawing::fromBytes(bytes, "fuzz.dxf");
        if (d.toBytes() != bytes) return "did not write back as read";
        for (host::model::SpaceId s = 0; s < d.blocks().size(); ++s)
            for (auto id : d.entities(s)) {
                const auto& r = d.record(id);
                for (std::size_t i = 0; i < r.size(); ++i) (void)r.text(i);
                (void)d.followers(id);
            }
        (void)d.layouts();
        auto other = d.format();
        other.binary = !other.binary;
        Drawing::fromBytes(d.toBytes(other), "converted.dxf");
    } catch (const host::dxf::ReadError& e) {
        if (std::string(e.what()).find("fuzz.dxf") == std::string::npos)
            return std::string("converted drawing refused: ") + e.what();
    }
    return {};
}

}  // namespace dravix::test
