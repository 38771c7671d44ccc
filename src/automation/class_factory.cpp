#include "automation/class_factory.h"

#include <utility>

namespace dravix::automation {

namespace {
class FunctionClassFactory final : public Object<ClassFactory> {
 public:
  FunctionClassFactory(std::function<Ref<Unknown>()> create, ModuleUsage& usage)
      : create_(std::move(create)), usage_(usage) {}

  Ref<Unknown> createInstance() override { return create_(); }
  void lockServer(bool lock) noexcept override {
    if (lock) usage_.acquire();
    else usage_.releaseOne();
  }

 private:
  std::function<Ref<Unknown>()> create_;
  ModuleUsage& usage_;
};
}  // namespace

Ref<ClassFactory> makeClassFactory(std::function<Ref<Unknown>()> create, ModuleUsage& usage) {
  return makeRef<FunctionClassFactory>(std::move(create), usage);
}

}  // namespace dravix::automation
