// Extents of entities and of the drawing, from each entity's own bounding box.
#include "host/session/state.h"

#include <algorithm>

namespace dravix::host::session {

namespace {

void grow(std::optional<Box>& box, const model::Point& p) {
    if (!box) box.emplace(p, p);
    for (std::size_t i = 0; i < 3; ++i) {
        box->first[i] = std::min(box->first[i], p[i]);
        box->second[i] = std::max(box->second[i], p[i]);
    }
}

}  // namespace

std::optional<Box> entityExtents(const DocPtr& doc, model::RecordId id) {
    Variant lo, hi;
    try {
        makeEntity(doc, id)->GetBoundingBox(lo, hi);
    } catch (const automation::Error& e) {
        // A kind without extent (or whose geometry this host lacks) is where its points are.
        if (!api::isHostFailure(e, HostFailure::NotSupported)) throw;
        std::optional<Box> box;
        const model::Record& r = doc->drawing.record(id);
        for (int code = 10; code <= 18; ++code)
            if (auto p = r.getPoint(code)) grow(box, *p);
        return box;
    }
    std::optional<Box> box;
    grow(box, toPoint(lo));
    grow(box, toPoint(hi));
    return box;
}

std::optional<Box> drawingExtents(const DocPtr& doc) {
    std::optional<Box> box;
    const model::Drawing& d = doc->drawing;
    for (model::RecordId id : d.snapshot(d.modelSpace())) {
        if (d.record(id).getInteger(60).value_or(0) == 1) continue;  // invisible
        if (auto b = entityExtents(doc, id)) {
            grow(box, b->first);
            grow(box, b->second);
        }
    }
    return box;
}

}  // namespace dravix::host::session
