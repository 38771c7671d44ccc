#include "text/text_methods.h"

#include <array>

#include "text/text_commands.h"

namespace dravix::text {
namespace {

// Every text command, by the method name it answers.
constexpr std::array<frame::MethodEntry, 13> kMethods{{
    {"RotateAllText", &rotateAllText},
    {"Text", &text},
    {"ReplaceTag", &replaceTag},
    {"ReplaceT", &replaceT},
    {"ReplaceTL", &replaceTL},
    {"ReplaceInT", &replaceInT},
    {"CountInText", &countInText},
    {"TextBar", &textBar},
    {"Tolerencee", &tolerencee},
    {"StrechText", &strechText},
    {"ChangeLetterCase", &changeLetterCase},
    {"Joint2Text", &joint2Text},
    {"TextIndex", &textIndex},
}};

}  // namespace

frame::Contribution methods() { return kMethods; }

}  // namespace dravix::text
