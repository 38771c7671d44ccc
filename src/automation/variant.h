// The automation variant: a value of one of the kinds a late-bound argument or result carries.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "automation/export.h"
#include "automation/object.h"
#include "automation/utf.h"

namespace dravix::automation {

class Dispatch;

enum class VariantKind : std::uint8_t {
  Empty,
  Null,
  Boolean,      // True reads as -1
  Integer,      // 16-bit signed
  Long,         // 32-bit signed
  Double,
  String,       // UTF-16 code units
  DoubleArray,  // a point is three doubles
  Array,        // an array of variants
  Object,       // a dispatch reference; a null one is Nothing
};

struct NullValue {
  friend bool operator==(NullValue, NullValue) = default;
};
inline constexpr NullValue null{};

class DRAVIX_AUTOMATION_API Variant {
 public:
  Variant() noexcept;
  Variant(NullValue) noexcept;
  Variant(bool v) noexcept;
  Variant(std::int16_t v) noexcept;
  Variant(std::int32_t v) noexcept;
  Variant(double v) noexcept;
  Variant(std::u16string v) noexcept;
  Variant(std::u16string_view v);
  Variant(const char16_t* v);
  Variant(std::vector<double> v) noexcept;
  Variant(std::vector<Variant> v) noexcept;
  Variant(Ref<Dispatch> v) noexcept;
  Variant(const char*) = delete;  // write u"..." for automation text

  Variant(const Variant&);
  Variant(Variant&&) noexcept;
  Variant& operator=(const Variant&);
  Variant& operator=(Variant&&) noexcept;
  ~Variant();

  static Variant point(double x, double y, double z) { return Variant(std::vector<double>{x, y, z}); }

  VariantKind kind() const noexcept { return static_cast<VariantKind>(value_.index()); }
  bool isEmpty() const noexcept { return kind() == VariantKind::Empty; }
  bool isNull() const noexcept { return kind() == VariantKind::Null; }
  // Boolean, Integer, Long or Double.
  bool isNumber() const noexcept;

  // The value when the variant holds that kind, else nullptr.
  const bool* boolean() const noexcept { return std::get_if<bool>(&value_); }
  const std::int16_t* integer() const noexcept { return std::get_if<std::int16_t>(&value_); }
  const std::int32_t* longValue() const noexcept { return std::get_if<std::int32_t>(&value_); }
  const double* doubleValue() const noexcept { return std::get_if<double>(&value_); }
  const std::u16string* string() const noexcept { return std::get_if<std::u16string>(&value_); }
  const std::vector<double>* doubles() const noexcept { return std::get_if<std::vector<double>>(&value_); }
  const std::vector<Variant>* array() const noexcept { return std::get_if<std::vector<Variant>>(&value_); }
  const Ref<Dispatch>* object() const noexcept { return std::get_if<Ref<Dispatch>>(&value_); }

  // Same kind and same value (objects by identity).
  friend DRAVIX_AUTOMATION_API bool operator==(const Variant& a, const Variant& b);

 private:
  std::variant<std::monostate, NullValue, bool, std::int16_t, std::int32_t, double, std::u16string,
               std::vector<double>, std::vector<Variant>, Ref<Dispatch>>
      value_;
};

// The kind's name as automation names it ("Empty", "Double", "String" ...), for messages.
DRAVIX_AUTOMATION_API const char* kindName(VariantKind kind) noexcept;

}  // namespace dravix::automation
