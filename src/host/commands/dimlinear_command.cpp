// DIMLINEAR: two extension-line origins, then the dimension line's location, optionally after
// choosing Horizontal, Vertical or Rotated. Without a choice the location decides, as on the
// command line: beside the points it measures vertically, else horizontally.
#include "host/commands/command_table.h"

#include "host/api/host_errors.h"

#include <algorithm>
#include <numbers>

namespace dravix::host::commands {

namespace {

model::Point pointAnswer(Run& run, std::u16string_view question) {
    std::u16string a = run.answers.next(question);
    if (auto p = readPoint(a)) return *p;
    throw api::hostError(api::HostFailure::InvalidInput, std::u16string(question) + u": " + a);
}

bool between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

enum class Direction { Automatic, Horizontal, Vertical, Rotated };

struct Option {
    std::u16string_view keyword;
    Direction direction;
};
constexpr Option kOptions[] = {
    {u"HORIZONTAL", Direction::Horizontal},
    {u"VERTICAL", Direction::Vertical},
    {u"ROTATED", Direction::Rotated},
};

// A keyword typed in full or by its beginning; the other options of the command (Mtext,
// Text, Angle) open editors this host does not have.
const Option* option(const std::u16string& typed) {
    std::u16string word = upperAscii(typed);
    for (const auto& o : kOptions)
        if (!word.empty() && o.keyword.starts_with(word)) return &o;
    return nullptr;
}

}  // namespace

void dimLinearCommand(Run& run) {
    model::Point first = pointAnswer(run, u"Specify first extension line origin");
    model::Point second = pointAnswer(run, u"Specify second extension line origin");
    Direction dir = Direction::Automatic;
    double rotation = 0;
    constexpr std::u16string_view kLocation = u"Specify dimension line location";
    for (;;) {
        std::u16string a = run.answers.next(kLocation);
        if (auto p = readPoint(a)) {
            if (dir == Direction::Automatic) {
                bool beside = !between((*p)[0], first[0], second[0]) && between((*p)[1], first[1], second[1]);
                dir = beside ? Direction::Vertical : Direction::Horizontal;
            }
            if (dir == Direction::Horizontal) rotation = 0;
            if (dir == Direction::Vertical) rotation = std::numbers::pi / 2;
            run.doc.addRotatedDimension(first, second, *p, rotation);
            return;
        }
        const Option* o = option(a);
        if (!o) throw api::hostError(api::HostFailure::InvalidInput, std::u16string(kLocation) + u": " + a);
        dir = o->direction;
        if (dir == Direction::Rotated) {
            std::u16string angle = run.answers.next(u"Specify angle of dimension line");
            auto degrees = readNumber(angle);
            if (!degrees) throw api::hostError(api::HostFailure::InvalidInput, u"Specify angle of dimension line: " + angle);
            rotation = *degrees * std::numbers::pi / 180;
        }
    }
}

}  // namespace dravix::host::commands
