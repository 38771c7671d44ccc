#include "frame/dravix_class.h"

#include <stdexcept>

#include "automation/utf.h"
#include "frame/method_table.h"

namespace dravix::frame {

std::u16string progIdOf(const builds::BuildRow& build) {
  return automation::utf16(std::string(builds::kTypeLibraryName) + "." + std::string(build.className));
}

namespace {

std::vector<MethodEntry> merged(std::span<const Contribution> contributions) {
  std::vector<MethodEntry> all;
  for (auto c : contributions)
    for (const auto& e : c) {
      for (const auto& seen : all)
        if (seen.name == e.name && seen.kind == e.kind)
          throw std::logic_error("two handlers for one method: " + std::string(e.name));
      all.push_back(e);
    }
  return all;
}

}  // namespace

DravixClass::DravixClass(const builds::BuildRow& build, std::span<const Contribution> contributions)
    : build_(build),
      progId_(progIdOf(build)),
      classId_(automation::Guid::from(build.classId)),
      libraryId_(automation::Guid::from(build.libraryId)),
      interface_{build.interfaceName, automation::Guid::from(build.interfaceId), methodTable()},
      table_(interface_),
      entries_(merged(contributions)),
      handlers_(table_, {std::span<const MethodEntry>(entries_)}),
      host_(automation::Guid::from(build.hostAppClassId)) {}

automation::Ref<automation::Dispatch> DravixClass::createInstance() {
  return automation::makeRef<Instance>(*this);
}

Instance::Instance(DravixClass& cls)
    : TableDispatch(cls.table(), cls.progId()), cls_(cls), hold_(cls.usage()) {}

automation::Variant Instance::call(std::size_t index, automation::CallArgs& args) {
  MethodContext ctx(*this, args, cls_.host());
  automation::Variant result = cls_.handlers().call(ctx, index, args);
  // A variant result is never assigned: it stays Empty whatever the handler computed.
  if (args.method().result == automation::ResultType::Variant) return {};
  return result;
}

}  // namespace dravix::frame
