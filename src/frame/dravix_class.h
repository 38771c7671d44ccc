// The creatable class of one build (Dravix16, Dravix17, Dravix18a or Dravix19): its identity,
// the interface built from the method table, the handlers contributed by the subsystems, and
// its instances.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "automation/class_factory.h"
#include "automation/dispatch_table.h"
#include "automation/guid.h"
#include "automation/type_info.h"
#include "builds/build_table.h"
#include "frame/host_binding.h"
#include "frame/method_context.h"

namespace dravix::frame {

class DravixClass {
 public:
  // The class of `build`, answering each method with the handler that a contribution names
  // for it; the rest fail with "not implemented".
  DravixClass(const builds::BuildRow& build, std::span<const Contribution> contributions);
  DravixClass(const builds::BuildRow& build, std::initializer_list<Contribution> contributions)
      : DravixClass(build, std::span(contributions.begin(), contributions.size())) {}
  DravixClass(const DravixClass&) = delete;
  DravixClass& operator=(const DravixClass&) = delete;

  // A new, independent instance: fields as at creation.
  automation::Ref<automation::Dispatch> createInstance();

  const builds::BuildRow& build() const noexcept { return build_; }
  const std::u16string& progId() const noexcept { return progId_; }
  const automation::Guid& classId() const noexcept { return classId_; }
  const automation::Guid& libraryId() const noexcept { return libraryId_; }
  const automation::InterfaceDesc& interface() const noexcept { return interface_; }
  const automation::DispatchTable& table() const noexcept { return table_; }
  const automation::HandlerTable<MethodContext>& handlers() const noexcept { return handlers_; }
  const HostBinding& host() const noexcept { return host_; }
  // Live instances and class-object locks, for DllCanUnloadNow.
  automation::ModuleUsage& usage() noexcept { return usage_; }

 private:
  builds::BuildRow build_;
  std::u16string progId_;
  automation::Guid classId_;
  automation::Guid libraryId_;
  automation::InterfaceDesc interface_;
  automation::DispatchTable table_;
  std::vector<MethodEntry> entries_;
  automation::HandlerTable<MethodContext> handlers_;
  HostBinding host_;
  automation::ModuleUsage usage_;
};

// One instance of the class.
class Instance final : public automation::TableDispatch {
 public:
  explicit Instance(DravixClass& cls);

  InstanceFields& fields() noexcept { return fields_; }
  const DravixClass& cls() const noexcept { return cls_; }

 protected:
  automation::Variant call(std::size_t index, automation::CallArgs& args) override;

 private:
  ~Instance() override = default;

  DravixClass& cls_;
  automation::ModuleUsage::Hold hold_;
  InstanceFields fields_;
};

// The programmatic identifier of a build: "DravixMenu.Dravix17".
std::u16string progIdOf(const builds::BuildRow& build);

}  // namespace dravix::frame
