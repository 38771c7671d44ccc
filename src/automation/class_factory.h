// Class objects: the factory a server hands out for its class, and the usage count that
// tells whether the server may be unloaded.
#pragma once

#include <atomic>
#include <functional>

#include "automation/export.h"
#include "automation/object.h"

namespace dravix::automation {

class DRAVIX_AUTOMATION_API ClassFactory : public Unknown {
 public:
  static constexpr Guid iid = Guid::from("{00000001-0000-0000-C000-000000000046}");

  // A new, independent instance; failures throw Error.
  virtual Ref<Unknown> createInstance() = 0;
  // Keeps the server loaded while locked (counted).
  virtual void lockServer(bool lock) noexcept = 0;

 protected:
  ~ClassFactory() = default;
};

// Live instances and locks of one server; a server owns one (hidden in its own library) and
// answers DllCanUnloadNow from it.
class ModuleUsage {
 public:
  void acquire() noexcept { count_.fetch_add(1); }
  void releaseOne() noexcept { count_.fetch_sub(1); }
  bool inUse() const noexcept { return count_.load() != 0; }

  // Counts one use for its lifetime; an instance holds one as a member.
  class Hold {
   public:
    explicit Hold(ModuleUsage& usage) noexcept : usage_(&usage) { usage_->acquire(); }
    Hold(const Hold& o) noexcept : Hold(*o.usage_) {}
    Hold& operator=(const Hold&) = delete;
    ~Hold() { usage_->releaseOne(); }

   private:
    ModuleUsage* usage_;
  };

 private:
  std::atomic<long> count_{0};
};

// A factory that makes instances with `create` and counts locks in `usage`.
DRAVIX_AUTOMATION_API Ref<ClassFactory> makeClassFactory(std::function<Ref<Unknown>()> create,
                                                        ModuleUsage& usage);

}  // namespace dravix::automation
