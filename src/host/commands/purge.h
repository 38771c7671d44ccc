// Purging a drawing: removing the layers, line types, text styles and block definitions that
// nothing uses. Conservative: a name that anything in the drawing might refer to, by name
// or by handle, stays.
#pragma once

#include "host/model/drawing.h"

#include <vector>

namespace dravix::host::commands {

struct Unused {
    std::vector<model::RecordId> layers, linetypes, styles;
    std::vector<model::SpaceId> blocks;
    bool empty() const noexcept {
        return layers.empty() && linetypes.empty() && styles.empty() && blocks.empty();
    }
};

// What nothing uses now; removing a block can free more, which the next look finds.
Unused findUnused(model::Drawing& d);
// Removes the unused until nothing more is freed; gives how many entries it removed.
std::size_t purgeAll(model::Drawing& d);

}  // namespace dravix::host::commands
