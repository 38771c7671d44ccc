#include "automation/variant.h"

#include "automation/dispatch.h"

namespace dravix::automation {

Variant::Variant() noexcept = default;
Variant::Variant(NullValue) noexcept : value_(null) {}
Variant::Variant(bool v) noexcept : value_(v) {}
Variant::Variant(std::int16_t v) noexcept : value_(v) {}
Variant::Variant(std::int32_t v) noexcept : value_(v) {}
Variant::Variant(double v) noexcept : value_(v) {}
Variant::Variant(std::u16string v) noexcept : value_(std::move(v)) {}
Variant::Variant(std::u16string_view v) : value_(std::u16string(v)) {}
Variant::Variant(const char16_t* v) : value_(std::u16string(v)) {}
Variant::Variant(std::vector<double> v) noexcept : value_(std::move(v)) {}
Variant::Variant(std::vector<Variant> v) noexcept : value_(std::move(v)) {}
Variant::Variant(Ref<Dispatch> v) noexcept : value_(std::move(v)) {}

Variant::Variant(const Variant&) = default;
Variant::Variant(Variant&&) noexcept = default;
Variant& Variant::operator=(const Variant&) = default;
Variant& Variant::operator=(Variant&&) noexcept = default;
Variant::~Variant() = default;

bool Variant::isNumber() const noexcept {
  switch (kind()) {
    case VariantKind::Boolean:
    case VariantKind::Integer:
    case VariantKind::Long:
    case VariantKind::Double:
      return true;
    default:
      return false;
  }
}

bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

const char* kindName(VariantKind kind) noexcept {
  static constexpr const char* names[] = {"Empty",  "Null",   "Boolean", "Integer", "Long",
                                          "Double", "String", "Double()", "Variant()", "Object"};
  return names[static_cast<int>(kind)];
}

}  // namespace dravix::automation
