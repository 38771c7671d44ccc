// New linear dimensions, as the host draws them: the DIMENSION record and its graphics block
// (extension lines, dimension line, arrows, the measured text), sized by the dimension style.
#pragma once

#include "host/model/drawing.h"

#include <optional>

namespace dravix::host::session {

struct LinearDimension {
    model::Point ext1, ext2;  // the extension lines' origins
    model::Point dimLine;     // any point of the dimension line
    double rotation = 0;      // radians, the direction measured (rotated dimensions)
    bool aligned = false;     // measures along ext1 to ext2 instead
    std::optional<model::Point> textPosition;  // the middle of the dimension line when none
};

// On the current layer and in the current dimension style.
model::RecordId addLinearDimension(model::Drawing& d, model::SpaceId space, const LinearDimension& dim);

// Draws a rotated or aligned dimension's graphics anew from its record (points, rotation) and its
// style with the dimension's own overrides (suppressed extension lines, text colour), after a
// change; other kinds of dimension are left as they are.
void redrawLinearDimension(model::Drawing& d, model::RecordId dimension);

}  // namespace dravix::host::session
