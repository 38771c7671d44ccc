// What a method's handler works with: its bound arguments, its instance's fields, the host
// binding, its failure state and calls to the class's own methods. Each subsystem
// contributes handlers by method name as a span of MethodEntry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"
#include "automation/dispatch_table.h"
#include "automation/variant.h"
#include "frame/failure_models.h"
#include "frame/host_binding.h"

namespace dravix::frame {

class Instance;
class MethodContext;

// The fields of one instance; nothing else survives from one call to the next.
struct InstanceFields {
  automation::Variant minPoint;  // the last bounding box GetBRec found
  automation::Variant maxPoint;
  bool tbUnloaded = false;
  bool xrefUnloaded = false;
};

// A method's implementation. It returns the method's result (Empty for the methods whose
// result is a variant or nothing); arguments it writes back go through ctx.write.
using MethodHandler = automation::Variant (*)(MethodContext& ctx, automation::CallArgs& args);
// One contributed method: {"GetBRec", &getBRec}. A name that is no method of the interface is
// a programming error reported when the class is assembled.
using MethodEntry = automation::HandlerTable<MethodContext>::Entry;
using Contribution = std::span<const MethodEntry>;

class MethodContext {
 public:
  MethodContext(Instance& self, automation::CallArgs& args, const HostBinding& host);
  MethodContext(const MethodContext&) = delete;
  MethodContext& operator=(const MethodContext&) = delete;

  const automation::MethodDesc& method() const noexcept { return args_.method(); }
  automation::CallArgs& args() noexcept { return args_; }

  // Argument i read as its Part reads it (convention 6 for numbers from variants).
  const automation::Variant& value(std::size_t i) const { return args_[i]; }
  double number(std::size_t i) const;
  std::u16string text(std::size_t i) const;
  std::int16_t integer(std::size_t i) const;
  std::int32_t longValue(std::size_t i) const;
  bool flag(std::size_t i) const;
  // Writes argument i back to the caller now, so it stays even when a later step fails.
  void write(std::size_t i, automation::Variant value) { args_.set(i, std::move(value)); }

  InstanceFields& fields() noexcept;

  // The host through this thread's HostApp; Application and ActiveDocument are read anew on
  // every call, so each statement acts on the drawing active when it runs.
  const HostBinding& host() const noexcept { return host_; }
  automation::Ref<host::api::AcadApplication> application() const { return host_.application(); }
  automation::Ref<host::api::AcadDocument> document() const { return host_.activeDocument(); }

  // The call's one error state for the skip-on-failure model.
  SkipOnFailure& onError() noexcept { return onError_; }

  // Calls a public method of this instance through the class's own interface, as an outside
  // caller would; its failure is thrown here, at the call site.
  automation::Variant call(std::u16string_view method, std::vector<automation::Argument> args = {});
  // This instance's dispatch interface.
  automation::Ref<automation::Dispatch> self() const;

 private:
  Instance& self_;
  automation::CallArgs& args_;
  const HostBinding& host_;
  SkipOnFailure onError_;
};

}  // namespace dravix::frame
