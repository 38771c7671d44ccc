#include "automation/dispatch.h"

namespace dravix::automation {

Argument Argument::byRef(Variant& cell) noexcept {
  Argument a;
  a.ref_ = &cell;
  return a;
}

Argument Argument::missing() noexcept {
  Argument a;
  a.missing_ = true;
  return a;
}

Argument Argument::named(std::u16string name) && {
  name_ = std::move(name);
  return std::move(*this);
}

namespace {
// Resolves the member and the names of named arguments in one look-up, as callers do.
DispId resolve(Dispatch& obj, std::u16string_view name, std::vector<Argument>& args) {
  std::vector<std::u16string> names{std::u16string(name)};
  for (const Argument& a : args)
    if (a.name()) names.push_back(*a.name());
  std::vector<DispId> ids = obj.idsOfNames(names);
  std::size_t next = 1;
  for (Argument& a : args)
    if (a.name()) a.paramId = ids.at(next++);
  return ids.at(0);
}
}  // namespace

Variant callByName(const Ref<Dispatch>& obj, std::u16string_view name, std::vector<Argument> args,
                   InvokeKind kind) {
  if (!obj) throw Error::system(err::objectNotSet);
  // Keep the object alive through the call even if the callee drops the caller's reference.
  Ref<Dispatch> keep = obj;
  DispId id = resolve(*keep, name, args);
  return keep->invoke(id, kind, args);
}

Variant getProperty(const Ref<Dispatch>& obj, std::u16string_view name, std::vector<Argument> args) {
  return callByName(obj, name, std::move(args), InvokeKind::PropertyGet);
}

void putProperty(const Ref<Dispatch>& obj, std::u16string_view name, Variant value,
                 std::vector<Argument> args) {
  args.emplace_back(std::move(value));
  callByName(obj, name, std::move(args), InvokeKind::PropertyPut);
}

Ref<Dispatch> objectOf(const Variant& v) {
  auto o = v.object();
  if (!o) throw Error::system(err::typeMismatch);
  if (!*o) throw Error::system(err::objectNotSet);
  return *o;
}

}  // namespace dravix::automation
