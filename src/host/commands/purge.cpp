#include "host/commands/purge.h"

#include "host/model/table.h"

#include <set>
#include <string>
#include <unordered_set>

namespace dravix::host::commands {

namespace {

using model::RecordId;

bool pointerCode(int c) {
    return (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 480 || c == 481 || c == 1005;
}

// Every name and handle the drawing uses, read widely: a group that may name a layer, line
// type, style or block is taken as doing so.
struct Uses {
    std::set<std::string> layers, linetypes, styles, blocks;
    std::unordered_set<model::Handle> handles;

    void record(const model::Record& r, std::string_view table) {
        // An owner is no use of it.
        const std::size_t owner = dxf::ownerGroup(r);
        const bool blockHead = r.type() == "BLOCK" || r.type() == "BLOCK_RECORD";
        for (std::size_t i = 1; i < r.size(); ++i) {
            const int c = r.code(i);
            if (pointerCode(c)) {
                if (i != owner)
                    if (auto h = model::parseHandle(r.raw(i))) handles.insert(*h);
                continue;
            }
            if (table == "LAYER") {
                if (c == 6) linetypes.insert(r.text(i));
                continue;
            }
            if (table == "DIMSTYLE") {
                if (c >= 1 && c <= 7) blocks.insert(r.text(i));  // arrow blocks by name
                continue;
            }
            if (!table.empty()) continue;
            switch (c) {
            case 8: case 1003: layers.insert(r.text(i)); break;
            case 6: linetypes.insert(r.text(i)); break;
            case 7: styles.insert(r.text(i)); break;
            case 2: if (!blockHead) blocks.insert(r.text(i)); break;
            default: break;
            }
        }
    }

    void header(const model::Drawing& d) {
        auto add = [&](std::set<std::string>& to, std::string_view var) {
            if (auto v = d.header(var)) to.insert(*v);
        };
        add(layers, "$CLAYER");
        for (auto v : {"$CELTYPE", "$DIMLTYPE", "$DIMLTEX1", "$DIMLTEX2"}) add(linetypes, v);
        for (auto v : {"$TEXTSTYLE", "$DIMTXSTY"}) add(styles, v);
        for (auto v : {"$DIMBLK", "$DIMBLK1", "$DIMBLK2", "$DIMLDRBLK"}) add(blocks, v);
    }
};

constexpr const char* kTables[] = {"LAYER", "LTYPE", "STYLE", "DIMSTYLE", "APPID", "BLOCK_RECORD",
                                   "VPORT", "VIEW", "UCS"};

Uses collect(model::Drawing& d) {
    Uses uses;
    std::unordered_set<RecordId> entries;
    std::vector<std::pair<RecordId, std::string>> tableOf;
    for (const char* t : kTables) {
        model::Table table = d.table(t);
        if (!table.exists()) continue;
        entries.insert(table.head());
        for (RecordId e : table.entries()) {
            entries.insert(e);
            tableOf.emplace_back(e, t);
        }
    }
    for (const auto& [e, t] : tableOf) uses.record(d.record(e), t);
    for (RecordId id = d.first(); id != model::kNone; id = d.next(id))
        if (!entries.contains(id)) uses.record(d.record(id), {});
    uses.header(d);
    return uses;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The entries of `table` that no name or handle in `names` and `handles` reaches.
std::vector<RecordId> unusedEntries(model::Drawing& d, std::string_view tableName,
                                    const std::set<std::string>& names,
                                    const std::unordered_set<model::Handle>& handles,
                                    std::initializer_list<std::string_view> kept) {
    model::Table table = d.table(tableName);
    std::vector<RecordId> out;
    if (!table.exists()) return out;
    std::unordered_set<RecordId> named;
    for (const auto& n : names)
        if (RecordId id = table.find(n); id != model::kNone) named.insert(id);
    for (RecordId e : table.entries()) {
        const model::Record& r = d.record(e);
        std::string name = r.get(2).value_or("");
        // Nameless entries (shape files) and those of external references stay.
        if (name.empty() || name.find('|') != std::string::npos) continue;
        if ((r.getInteger(70).value_or(0) & 16) != 0) continue;
        bool keep = false;
        for (auto k : kept) keep = keep || upper(name) == k;
        if (keep || named.contains(e) || handles.contains(d.handleOf(e))) continue;
        out.push_back(e);
    }
    return out;
}

}  // namespace

Unused findUnused(model::Drawing& d) {
    Uses uses = collect(d);
    Unused u;
    u.layers = unusedEntries(d, "LAYER", uses.layers, uses.handles, {"0", "DEFPOINTS"});
    u.linetypes = unusedEntries(d, "LTYPE", uses.linetypes, uses.handles, {"BYLAYER", "BYBLOCK", "CONTINUOUS"});
    u.styles = unusedEntries(d, "STYLE", uses.styles, uses.handles, {"STANDARD"});
    std::unordered_set<model::SpaceId> named;
    for (const auto& n : uses.blocks)
        if (auto s = d.findBlock(n)) named.insert(*s);
    const auto& blocks = d.blocks();
    for (model::SpaceId s = 0; s < blocks.size(); ++s) {
        const model::Block& b = blocks[s];
        if (b.deleted || b.modelSpace || b.paperSpace || b.xref() || (b.flags & 16) != 0) continue;
        if (b.name.find('|') != std::string::npos) continue;
        if (named.contains(s) || (b.recordHandle && uses.handles.contains(b.recordHandle))) continue;
        u.blocks.push_back(s);
    }
    return u;
}

std::size_t purgeAll(model::Drawing& d) {
    std::size_t removed = 0;
    for (;;) {
        Unused u = findUnused(d);
        if (u.empty()) return removed;
        for (model::SpaceId s : u.blocks) d.deleteBlock(s);
        for (const auto* list : {&u.layers, &u.linetypes, &u.styles})
            for (RecordId e : *list) d.deleteTableEntry(e);
        removed += u.blocks.size() + u.layers.size() + u.linetypes.size() + u.styles.size();
    }
}

}  // namespace dravix::host::commands
