#include "frame/method_context.h"

#include "automation/conversions.h"
#include "frame/dravix_class.h"

namespace dravix::frame {

MethodContext::MethodContext(Instance& self, automation::CallArgs& args, const HostBinding& host)
    : self_(self), args_(args), host_(host) {}

double MethodContext::number(std::size_t i) const { return automation::toDouble(args_[i]); }
std::u16string MethodContext::text(std::size_t i) const { return automation::toText(args_[i]); }
std::int16_t MethodContext::integer(std::size_t i) const { return automation::toInteger16(args_[i]); }
std::int32_t MethodContext::longValue(std::size_t i) const { return automation::toLong(args_[i]); }
bool MethodContext::flag(std::size_t i) const { return automation::toBoolean(args_[i]); }

InstanceFields& MethodContext::fields() noexcept { return self_.fields(); }

automation::Ref<automation::Dispatch> MethodContext::self() const {
  return automation::Ref<automation::Dispatch>(static_cast<automation::Dispatch*>(&self_));
}

automation::Variant MethodContext::call(std::u16string_view method,
                                        std::vector<automation::Argument> args) {
  return automation::callByName(self(), method, std::move(args), automation::InvokeKind::Method);
}

}  // namespace dravix::frame
