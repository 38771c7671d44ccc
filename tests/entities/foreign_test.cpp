// Drawings written by the CAD host itself: every model-space entity is handed out as a typed
// object and, texts and dimensions aside, boxed where ezdxf boxes it. Skips when the shared
// fixtures are absent.
#include "entity_fixture.h"

#include "host/api/host_errors.h"

#include <set>

namespace dravix::test {
namespace {

const char* const kForeign[] = {"example_r12.dxf", "example_r14.dxf", "example_2007.dxf", "example_2018.dxf"};

// Our box of every entity ezdxf boxes, against ezdxf's; returns how many were compared.
int compareBoxes(api::AcadDocument& doc, const fs::path& drawing, const TempDir& dir) {
    fs::path script = sourceDir() / "tests" / "entities" / "ezdxf_boxes.py";
    fs::path boxes = dir / "boxes.json";
    if (run({kPython, script.string(), drawing.string(), boxes.string()}) != 0) {
        ADD_FAILURE() << "ezdxf could not read " << drawing;
        return 0;
    }
    const nlohmann::json theirs = nlohmann::json::parse(slurp(boxes));
    int compared = 0;
    for (const auto& obj : api::each(doc.ModelSpace()->NewEnum())) {
        const std::u16string objectName = obj->ObjectName(), handle = obj->Handle();
        const std::string h(handle.begin(), handle.end()), kind(objectName.begin(), objectName.end());
        auto it = theirs.find(h);
        if (it == theirs.end()) continue;
        Variant lo, hi;
        try {
            api::as<api::AcadEntity>(obj)->GetBoundingBox(lo, hi);
        } catch (const Error& e) {
            ADD_FAILURE() << h << " " << kind << ": " << e.what();
            continue;
        }
        Point want0 = (*it)[0].get<Point>(), want1 = (*it)[1].get<Point>();
        double size = std::max({1.0, std::abs(want1[0] - want0[0]), std::abs(want1[1] - want0[1])});
        auto text = [](const Point& p) {
            return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
        };
        std::string what = h + " " + kind + " ours " + text(pointOf(lo)) + "-" + text(pointOf(hi)) + " ezdxf's " +
                           text(want0) + "-" + text(want1);
        expectNear(pointOf(lo), want0, 2e-3 * size, what + " lower");
        expectNear(pointOf(hi), want1, 2e-3 * size, what + " upper");
        ++compared;
    }
    return compared;
}

TEST(ForeignEntities, BoxesAgreeWithEzdxfBeforeAndAfterTransforms) {
    fs::path folder = sharedDir() / "fixtures" / "foreign" / "dxf";
    if (!fs::exists(folder)) GTEST_SKIP() << folder << " is absent: no foreign drawings to read";
    if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
    TempDir dir("dravix-foreign");
    for (const char* name : kForeign) {
        SCOPED_TRACE(name);
        host::session::ScriptedInput input;
        host::session::Transcript out;
        host::session::Host host{{19, 2013}, input, out};
        auto doc = host.open((folder / name).u16string());
        std::set<std::u16string> kinds;
        for (const auto& obj : api::each(doc->ModelSpace()->NewEnum())) kinds.insert(obj->ObjectName());
        EXPECT_GT(kinds.size(), 8u);
        EXPECT_GT(compareBoxes(*doc, folder / name, dir), 20);

        // Every entity the host can turn, scale and move is; the others stay.
        int moved = 0;
        for (const auto& obj : api::each(doc->ModelSpace()->NewEnum())) {
            auto e = api::as<api::AcadEntity>(obj);
            try {
                e->Rotate(pt(100, 200), 0.3);
                e->ScaleEntity(pt(-50, 10), 0.75);
                e->Move(pt(0, 0), pt(1000, -500, 3));
                ++moved;
            } catch (const Error& err) {
                if (!api::isHostFailure(err, api::HostFailure::NotSupported)) ADD_FAILURE() << err.what();
            }
        }
        EXPECT_GT(moved, 40);
        fs::path saved = dir / "moved.dxf";
        std::int32_t type = std::string_view(name) == "example_r12.dxf" ? 1 : 49;
        doc->SaveAs(saved.u16string(), Variant(type), Variant());
        EXPECT_GT(compareBoxes(*doc, saved, dir), 20);
    }
}

}  // namespace
}  // namespace dravix::test
