// How a macro argument is written on dravix's command line, and what it means: a literal
// typed the way the host's macro language types its literals, optionally named.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace dravix::tool {

struct Omitted {
    bool operator==(const Omitted&) const = default;
};
using Point = std::array<double, 3>;

// A literal before it becomes an automation value. Whole numbers take the smallest of
// 16-bit, 32-bit or double that holds them, as the macro language's literals do.
using Literal = std::variant<Omitted, bool, std::int16_t, std::int32_t, double, Point, std::string>;

struct Argument {
    std::optional<std::string> name;  // set for "Name:=value"
    Literal value;
};

// A written argument that matches no form; what() says what was expected.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one argument. Forms, tried in order:
//   _                 the optional argument left out
//   Name:=value       a named argument (value in any form below)
//   "text"            a text, quotes removed (so "12" stays a text)
//   true | false      a Boolean (any case)
//   12  -7  3.5  1e-3 a number; "." is the decimal separator whatever the locale
//   x,y,z  or  x,y    a point (z = 0 when left out)
//   anything else     a text as written
Argument parseArgument(std::string_view text);

// Automation names (methods, parameters) and the literals true/false match without regard to
// the case of their letters.
bool sameNameNoCase(std::string_view a, std::string_view b);

// One line of the argument grammar for help texts.
extern const char* const argumentSyntaxHelp;

}  // namespace dravix::tool
