// Creating objects by class or programmatic id: a running object registered on this thread
// answers first, else the registered in-process server is loaded and asked.
#pragma once

#include <string_view>

#include "automation/class_factory.h"
#include "automation/dispatch.h"
#include "automation/export.h"
#include "automation/guid.h"

namespace dravix::automation {

// New object of the class (or the running one). Failures: error 429 "ActiveX component can't
// create object" with the reason, or the server's own error.
DRAVIX_AUTOMATION_API Ref<Dispatch> createObject(std::u16string_view progId);
DRAVIX_AUTOMATION_API Ref<Dispatch> createObject(const Guid& clsid);
DRAVIX_AUTOMATION_API Ref<Unknown> createInstance(const Guid& clsid);

// The class object of a registered in-process server. Loaded servers stay loaded for the
// life of the process: their per-thread objects may outlive any one caller.
DRAVIX_AUTOMATION_API Ref<ClassFactory> getClassObject(const Guid& clsid);

// A running host answers for its application class on this thread while registered.
DRAVIX_AUTOMATION_API void registerRunningObject(const Guid& clsid, Ref<Unknown> obj);
DRAVIX_AUTOMATION_API void revokeRunningObject(const Guid& clsid) noexcept;
DRAVIX_AUTOMATION_API Ref<Unknown> runningObject(const Guid& clsid) noexcept;

// Registers for its lifetime.
class RunningObjectScope {
 public:
  RunningObjectScope(const Guid& clsid, Ref<Unknown> obj) : clsid_(clsid) {
    registerRunningObject(clsid, std::move(obj));
  }
  RunningObjectScope(const RunningObjectScope&) = delete;
  RunningObjectScope& operator=(const RunningObjectScope&) = delete;
  ~RunningObjectScope() { revokeRunningObject(clsid_); }

 private:
  Guid clsid_;
};

}  // namespace dravix::automation
