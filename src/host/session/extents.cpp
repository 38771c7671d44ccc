// Extents of entities and of the drawing, measured by the entities' own geometry.
#include "host/session/entity_object.h"
#include "host/session/state.h"

#include "host/model/entities/entity_geometry.h"

namespace dravix::host::session {

namespace {

std::optional<Box> boxOf(const geometry::Box3& b) {
    if (b.empty()) return std::nullopt;
    return Box{{b.lower().x, b.lower().y, b.lower().z}, {b.upper().x, b.upper().y, b.upper().z}};
}

}  // namespace

std::optional<Box> entityExtents(const DocPtr& doc, model::RecordId id) {
    return boxOf(model::entities::boundingBox(doc->drawing, id, fontsOf(doc)));
}

std::optional<Box> drawingExtents(const DocPtr& doc) {
    return boxOf(model::entities::extents(doc->drawing, doc->drawing.modelSpace(), fontsOf(doc)));
}

}  // namespace dravix::host::session
