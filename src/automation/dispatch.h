// Late-bound calls: the dispatch interface, the argument cells a caller passes, and the
// caller's side (call a member by name, read and write properties).
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/error.h"
#include "automation/export.h"
#include "automation/object.h"
#include "automation/type_info.h"
#include "automation/variant.h"

namespace dravix::automation {

// One actual argument: a value, the caller's own variable (by reference), or omitted.
// A named argument carries the parameter's name, resolved to its id by the caller's side.
class DRAVIX_AUTOMATION_API Argument {
 public:
  template <class T>
    requires std::constructible_from<Variant, T&&>
  Argument(T&& value) : value_(std::forward<T>(value)) {}
  Argument(Variant value) : value_(std::move(value)) {}

  static Argument byRef(Variant& cell) noexcept;
  static Argument missing() noexcept;
  // The same argument given for the parameter `name`.
  Argument named(std::u16string name) &&;

  bool isRef() const noexcept { return ref_ != nullptr; }
  bool isMissing() const noexcept { return missing_; }
  // The cell the callee reads and, for a by-reference argument, writes: the caller's own.
  Variant& cell() noexcept { return ref_ ? *ref_ : value_; }
  const Variant& cell() const noexcept { return ref_ ? *ref_ : value_; }

  const std::optional<std::u16string>& name() const noexcept { return name_; }
  // The parameter id of a named argument (its position in the method's parameter list).
  std::optional<DispId> paramId;

 private:
  Argument() = default;
  Variant value_;
  Variant* ref_ = nullptr;
  bool missing_ = false;
  std::optional<std::u16string> name_;
};

inline Argument byRef(Variant& cell) noexcept { return Argument::byRef(cell); }
inline Argument named(std::u16string name, Argument arg) { return std::move(arg).named(std::move(name)); }

// The dispatch interface. Failures throw Error.
class DRAVIX_AUTOMATION_API Dispatch : public Unknown {
 public:
  static constexpr Guid iid = Guid::from("{00020400-0000-0000-C000-000000000046}");

  // The member id of names[0] and the parameter ids of the rest, matched without regard to
  // case; an unknown name fails with hr::unknownName.
  virtual std::vector<DispId> idsOfNames(std::span<const std::u16string> names) = 0;
  // Calls member `id`. Positional arguments come first in parameter order, then named ones
  // (paramId set). Unknown ids fail with hr::memberNotFound.
  virtual Variant invoke(DispId id, InvokeKind kind, std::span<Argument> args) = 0;
  // The members this object answers to.
  virtual const InterfaceDesc& typeInfo() = 0;

 protected:
  ~Dispatch() = default;
};

// Says which interface set the error information that a failing call left.
class DRAVIX_AUTOMATION_API SupportErrorInfo : public Unknown {
 public:
  static constexpr Guid iid = Guid::from("{DF0B3D60-548F-101B-8E65-08002B2BD119}");
  virtual bool supportsErrorInfo(const Guid& iid) noexcept = 0;

 protected:
  ~SupportErrorInfo() = default;
};

// Calls `name` late-bound, resolving named arguments; by-reference cells are written back by
// the callee as it runs. A null object fails with error 91.
DRAVIX_AUTOMATION_API Variant callByName(const Ref<Dispatch>& obj, std::u16string_view name,
                                         std::vector<Argument> args = {},
                                         InvokeKind kind = InvokeKind::MethodOrGet);
DRAVIX_AUTOMATION_API Variant getProperty(const Ref<Dispatch>& obj, std::u16string_view name,
                                          std::vector<Argument> args = {});
DRAVIX_AUTOMATION_API void putProperty(const Ref<Dispatch>& obj, std::u16string_view name,
                                       Variant value, std::vector<Argument> args = {});

// The object held by `v` as a dispatch reference: error 91 when it is Nothing, 13 when no object.
DRAVIX_AUTOMATION_API Ref<Dispatch> objectOf(const Variant& v);

}  // namespace dravix::automation
