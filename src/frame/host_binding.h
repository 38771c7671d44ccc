// The host binding: HostApp, one per thread, created on first use from the build's host
// application class (inside the running host that yields the host itself). Nothing of the
// host is cached between statements except HostApp.
#pragma once

#include "automation/guid.h"
#include "automation/object.h"
#include "host/api/acad_document.h"

namespace dravix::frame {

class HostBinding {
 public:
  explicit HostBinding(const automation::Guid& hostAppClass) : hostAppClass_(hostAppClass) {}

  // This thread's HostApp, created now when empty. A failed creation throws its error and
  // leaves HostApp empty, so the next statement tries again.
  automation::Ref<host::api::AcadApplication> hostApp() const;
  // HostApp's Application, read anew.
  automation::Ref<host::api::AcadApplication> application() const;
  // Application's ActiveDocument, read anew (fails with the host's error when none is open).
  automation::Ref<host::api::AcadDocument> activeDocument() const;

  const automation::Guid& hostAppClass() const noexcept { return hostAppClass_; }

 private:
  automation::Guid hostAppClass_;
};

}  // namespace dravix::frame
