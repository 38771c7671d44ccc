// Extents of entities and of the drawing, measured by the entities' own geometry.
#include "host/session/state.h"

#include "host/model/entities/entity_geometry.h"

namespace dravix::host::session {

namespace {

std::optional<Box> boxOf(const geometry::Box3& b) {
    if (b.empty()) return std::nullopt;
    return Box{{b.lower().x, b.lower().y, b.lower().z}, {b.upper().x, b.upper().y, b.upper().z}};
}

geometry::FontLibrary& fonts(const DocState& doc) {
    doc.check();
    return doc.host->fonts;
}

}  // namespace

std::optional<Box> entityExtents(DocState& doc, model::RecordId id) {
    return boxOf(model::entities::boundingBox(doc.drawing, id, fonts(doc)));
}

std::optional<Box> drawingExtents(DocState& doc) {
    return boxOf(model::entities::extents(doc.drawing, activeSpace(doc), fonts(doc)));
}

}  // namespace dravix::host::session
