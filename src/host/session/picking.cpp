// Picks: what an answer at a "select" question points at.
#include "host/session/state.h"

#include "host/commands/answers.h"
#include "host/model/handle.h"

namespace dravix::host::session {

namespace {

// The entity under a point: the newest whose defining point is there, else the one with the
// smallest box holding the point (in plan), the newest among equals.
model::RecordId entityAt(const DocPtr& doc, const model::Point& at) {
    const model::Drawing& d = doc->drawing;
    std::vector<model::RecordId> ids = d.snapshot(d.modelSpace());
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        auto p = d.record(*it).getPoint(10);
        if (p && (*p)[0] == at[0] && (*p)[1] == at[1]) return *it;
    }
    model::RecordId found = model::kNone;
    double smallest = 0;
    for (model::RecordId id : ids) {
        auto box = entityExtents(doc, id);
        if (!box) continue;
        const auto& [lo, hi] = *box;
        if (at[0] < lo[0] || at[0] > hi[0] || at[1] < lo[1] || at[1] > hi[1]) continue;
        double area = (hi[0] - lo[0]) * (hi[1] - lo[1]);
        if (found == model::kNone || area <= smallest) {
            found = id;
            smallest = area;
        }
    }
    return found;
}

}  // namespace

model::RecordId pickedEntity(const DocPtr& doc, std::u16string_view answer, model::Point& at) {
    model::Drawing& d = doc->drawing;
    if (auto p = commands::readPoint(answer)) {
        at = *p;
        return entityAt(doc, at);
    }
    auto h = model::parseHandle(u8(answer));
    model::RecordId id = h ? d.byHandle(*h) : model::kNone;
    if (id == model::kNone || d.spaceOf(id) != d.modelSpace()) return model::kNone;
    at = d.record(id).getPoint(10).value_or(model::Point{});
    return id;
}

}  // namespace dravix::host::session
