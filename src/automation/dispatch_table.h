// Table-driven dispatch: an object supplies its InterfaceDesc and one handler per member and
// gets name and id look-up, argument binding (named, omitted, by reference, coerced to the
// declared types), result coercion and the error rules of the dispatch boundary.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/dispatch.h"
#include "automation/export.h"

namespace dravix::automation {

// Index of an interface's members by name (case-insensitive) and id; build once per interface.
class DRAVIX_AUTOMATION_API DispatchTable {
 public:
  explicit DispatchTable(const InterfaceDesc& desc);

  const InterfaceDesc& desc() const noexcept { return desc_; }
  // Position in desc().methods of the member `id` callable as `kind`.
  std::optional<std::size_t> find(DispId id, InvokeKind kind) const noexcept;
  std::optional<std::size_t> findByName(std::u16string_view name, InvokeKind kind) const;
  std::vector<DispId> idsOfNames(std::span<const std::u16string> names) const;

 private:
  const InterfaceDesc& desc_;
  std::unordered_multimap<DispId, std::size_t> byId_;
  std::unordered_multimap<std::u16string, std::size_t> byName_;  // folded names
};

// The bound arguments of one call, one per declared parameter, each already of its declared
// type. set() writes a by-reference argument back to the caller at once.
class DRAVIX_AUTOMATION_API CallArgs {
 public:
  CallArgs(const MethodDesc& method, std::span<Argument> actual);

  const MethodDesc& method() const noexcept { return method_; }
  std::size_t size() const noexcept { return cells_.size(); }
  const Variant& operator[](std::size_t i) const { return cells_.at(i); }
  // True when the caller left the optional parameter `i` out.
  bool omitted(std::size_t i) const { return omitted_.at(i); }
  // Stores `value` (coerced to the parameter's type) and, when the parameter is by reference
  // and the caller passed a variable, writes the caller's variable now.
  void set(std::size_t i, Variant value);

  // Typed reads of argument i by the conversion rules.
  double number(std::size_t i) const;
  std::u16string text(std::size_t i) const;

 private:
  const MethodDesc& method_;
  std::vector<Variant> cells_;
  std::vector<Variant*> callerCells_;  // by-reference targets, null when none
  std::vector<bool> omitted_;
};

// Runs `body` as the member `index` of `table` called from outside: binds the arguments,
// coerces the result to the declared result type, and gives an error that leaves it no
// source the programmatic id `progId` and the interface id of the table.
DRAVIX_AUTOMATION_API Variant dispatchCall(const DispatchTable& table, std::size_t index,
                                           std::span<Argument> args, std::u16string_view progId,
                                           const std::function<Variant(CallArgs&)>& body);

// Base for objects dispatched from a table: implement call(). Queries for Dispatch,
// SupportErrorInfo and the table's own interface id answer with this object.
class DRAVIX_AUTOMATION_API TableDispatch : public Dispatch, public SupportErrorInfo {
 public:
  std::vector<DispId> idsOfNames(std::span<const std::u16string> names) override;
  Variant invoke(DispId id, InvokeKind kind, std::span<Argument> args) override;
  const InterfaceDesc& typeInfo() override;
  bool supportsErrorInfo(const Guid& iid) noexcept override;

  std::uint32_t addRef() noexcept override;
  std::uint32_t release() noexcept override;
  void* queryInterface(const Guid& id) noexcept override;

 protected:
  TableDispatch(const DispatchTable& table, std::u16string progId);
  virtual ~TableDispatch();
  // Member `index` of the table, with its arguments bound. The object holds a reference on
  // itself for the whole call.
  virtual Variant call(std::size_t index, CallArgs& args) = 0;
  // Further interfaces of a derived class; nullptr when none (no reference added).
  virtual void* queryMore(const Guid& id) noexcept;

  const DispatchTable& table() const noexcept { return table_; }
  const std::u16string& progId() const noexcept { return progId_; }

 private:
  const DispatchTable& table_;
  std::u16string progId_;
  std::atomic<std::uint32_t> count_{0};
};

// The error of a member that has no implementation yet.
DRAVIX_AUTOMATION_API Error notImplemented(const MethodDesc& method);

// Handlers by member name for a TableDispatch subclass `T`: members without one fail with
// "not implemented"; a handler naming no member is a programming error found at start.
template <class T>
class HandlerTable {
 public:
  using Handler = Variant (*)(T& self, CallArgs& args);
  struct Entry {
    std::string_view name;
    Handler handler;
    InvokeKind kind = InvokeKind::Method;  // PropertyGet or PropertyPut for a property's halves
  };

  HandlerTable(const DispatchTable& table, std::initializer_list<std::span<const Entry>> groups)
      : handlers_(table.desc().methods.size(), nullptr) {
    for (auto group : groups)
      for (const Entry& e : group) handlers_.at(indexOf(table, e.name, e.kind)) = e.handler;
  }

  Variant call(T& self, std::size_t index, CallArgs& args) const {
    Handler h = handlers_.at(index);
    if (!h) throw notImplemented(args.method());
    return h(self, args);
  }

 private:
  static std::size_t indexOf(const DispatchTable& table, std::string_view name, InvokeKind kind) {
    auto methods = table.desc().methods;
    for (std::size_t i = 0; i < methods.size(); ++i)
      if (methods[i].name == name && methods[i].kind == kind) return i;
    throw std::logic_error("handler for an unknown member: " + std::string(name));
  }

  std::vector<Handler> handlers_;
};

}  // namespace dravix::automation
