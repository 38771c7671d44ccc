// A host with the shapes drawing open, and the helpers the entity tests share.
#pragma once

#include "dxf/test_support.h"
#include "host/api/acad.h"
#include "host/session/host.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace dravix::test {

namespace api = host::api;
using automation::Error;
using automation::Variant;
using Point = std::array<double, 3>;

inline const std::u16string kShapes = u"" DRAVIX_ENTITY_FIXTURES "/shapes.dxf";

inline Point pointOf(const Variant& v) {
    const auto* d = v.doubles();
    if (!d || d->size() != 3) throw std::runtime_error("not a point");
    return {(*d)[0], (*d)[1], (*d)[2]};
}

inline Variant pt(double x, double y, double z = 0) { return Variant::point(x, y, z); }

struct ShapesTest : ::testing::Test {
    host::session::ScriptedInput input;
    host::session::Transcript out;
    host::session::Host host{{17, 2008}, input, out};
    api::Ref<api::AcadDocument> doc = host.open(kShapes);

    api::Ref<api::AcadEntity> entity(const char16_t* handle) {
        return api::as<api::AcadEntity>(doc->HandleToObject(handle));
    }
    std::pair<Point, Point> box(const char16_t* handle) {
        Variant lo, hi;
        entity(handle)->GetBoundingBox(lo, hi);
        return {pointOf(lo), pointOf(hi)};
    }
};

inline void expectNear(const Point& got, const Point& want, double tol, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " coordinate " << i;
}

// What ezdxf reads of a drawing, after its audit: {"errors", "fixes", "entities"}.
inline nlohmann::json ezdxfView(const fs::path& drawing, const TempDir& dir) {
    fs::path out = dir / "seen.json";
    fs::path script = sourceDir() / "tests" / "entities" / "ezdxf_added.py";
    if (run({kPython, script.string(), drawing.string(), out.string()}) != 0)
        throw std::runtime_error("ezdxf could not read " + drawing.string());
    return nlohmann::json::parse(slurp(out));
}

// The drawing saved into `dir` as `name` and read back by ezdxf, whose audit must find
// nothing to mend.
inline nlohmann::json savedAndSeenByEzdxf(api::AcadDocument& doc, const TempDir& dir, const char* name) {
    fs::path saved = dir / name;
    doc.SaveAs(saved.u16string(), Variant(std::int32_t{37}), Variant());
    nlohmann::json seen = ezdxfView(saved, dir);
    EXPECT_TRUE(seen["errors"].empty()) << seen["errors"].dump();
    EXPECT_TRUE(seen["fixes"].empty()) << seen["fixes"].dump();
    return seen;
}

}  // namespace dravix::test
