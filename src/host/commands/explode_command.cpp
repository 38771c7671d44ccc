// EXPLODE: select objects until Enter, then each block reference or dimension among them is
// replaced by its pieces; other kinds, entities on locked layers and references that cannot be
// taken apart stay as they are, as the command line leaves them.
#include "host/commands/command_table.h"

#include "automation/utf.h"
#include "host/api/host_errors.h"
#include "host/model/handle.h"
#include "host/model/table.h"

#include <algorithm>

namespace dravix::host::commands {

namespace {

// An answer at "Select objects": "L" (the newest entity the view shows), "ALL", or a handle,
// in the current space. Points pick nothing here: a headless command line has no pick box.
std::vector<model::RecordId> selected(Document& doc, const std::u16string& answer) {
    model::Drawing& d = doc.drawing();
    std::u16string word = upperAscii(answer);
    if (word == u"L" || word == u"LAST") {
        model::RecordId last = doc.lastVisible();
        if (last == model::kNone) return {};
        return {last};
    }
    if (word == u"ALL") return d.snapshot(doc.currentSpace());
    if (auto h = model::parseHandle(automation::utf8(answer))) {
        model::RecordId id = d.byHandle(*h);
        if (id != model::kNone && d.spaceOf(id) == doc.currentSpace()) return {id};
        return {};
    }
    throw api::hostError(api::HostFailure::InvalidInput, u"Select objects: " + answer);
}

}  // namespace

void explodeCommand(Run& run) {
    model::Drawing& d = run.doc.drawing();
    std::vector<model::Handle> chosen;
    for (;;) {
        std::u16string a = run.answers.next(u"Select objects");
        if (a.empty()) break;
        for (model::RecordId id : selected(run.doc, a)) {
            model::Handle h = d.handleOf(id);
            if (std::find(chosen.begin(), chosen.end(), h) == chosen.end()) chosen.push_back(h);
        }
    }
    for (model::Handle h : chosen) {
        model::RecordId id = d.byHandle(h);
        if (id == model::kNone) continue;
        std::string_view type = d.record(id).type();
        if (type != "INSERT" && type != "DIMENSION") continue;
        model::RecordId layer = d.table("LAYER").find(d.record(id).get(8).value_or("0"));
        if (layer != model::kNone && model::Layer(d.record(layer)).locked()) continue;
        // One this host cannot take apart (an unevenly scaled reference) stays, as one the
        // command line reports it cannot explode.
        try {
            run.doc.explode(id);
        } catch (const automation::Error& e) {
            if (api::isHostFailure(e, api::HostFailure::NotSupported)) continue;
            throw;
        }
        d.deleteEntity(d.byHandle(h));
    }
}

}  // namespace dravix::host::commands
