// Type information of a dispatch interface: the methods, their identifiers and parameters.
// Tables of these drive dispatch, registration listings and the program's `list`.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "automation/guid.h"

namespace dravix::automation {

using DispId = std::int32_t;

// The automation types a parameter or result can carry.
enum class VarType : std::uint8_t {
  Variant,      // any value (VARIANT)
  Boolean,      // VARIANT_BOOL: True = -1
  Integer,      // 16-bit signed
  Long,         // 32-bit signed (also host enumerations such as AcColor)
  Double,
  String,       // automation string (UTF-16 code units)
  Object,       // dispatch reference
};

// What a method gives back besides its result code.
enum class ResultType : std::uint8_t {
  None,     // result code only
  Variant,  // a variant result
  Integer,
  Long,
  Double,
  String,
  Boolean,
  Object,
};

// How a member is called. A read names both Method and PropertyGet, as late-bound callers do.
enum class InvokeKind : std::uint8_t {
  Method = 1,
  PropertyGet = 2,
  PropertyPut = 4,
  MethodOrGet = Method | PropertyGet,
};
constexpr bool overlaps(InvokeKind a, InvokeKind b) noexcept {
  return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

struct ParamDesc {
  std::string_view name;
  VarType type;
  bool byRef;
  bool optional;
  std::string_view typeName = {};  // shown instead of the VarType name when set (e.g. "AcColor")
};

struct MethodDesc {
  std::string_view name;
  DispId id;
  std::span<const ParamDesc> params;
  ResultType result;
  // A property's get and put share one name and id; the put's last parameter is the value.
  InvokeKind kind = InvokeKind::Method;
};

// A dispatch interface: its name, identifier and members in their interface order.
struct InterfaceDesc {
  std::string_view name;
  Guid iid;
  std::span<const MethodDesc> methods;
};

}  // namespace dravix::automation
