#include "frame/host_binding.h"

#include "automation/create_object.h"
#include "host/api/acad_object.h"

namespace dravix::frame {
namespace {

// HostApp of this thread. Internal linkage and the library's hidden visibility give every
// build its own, even when several builds are loaded in one process.
thread_local automation::Ref<host::api::AcadApplication> tHostApp;

}  // namespace

automation::Ref<host::api::AcadApplication> HostBinding::hostApp() const {
  if (!tHostApp) {
    // Assigned only once creation and the query have succeeded: a failure leaves it empty.
    auto created = automation::createInstance(hostAppClass_);
    tHostApp = host::api::as<host::api::AcadApplication>(created);
  }
  return tHostApp;
}

automation::Ref<host::api::AcadApplication> HostBinding::application() const {
  auto app = hostApp()->Application();
  if (!app) throw automation::Error::system(automation::err::objectNotSet);
  return app;
}

automation::Ref<host::api::AcadDocument> HostBinding::activeDocument() const {
  auto doc = application()->ActiveDocument();
  if (!doc) throw automation::Error::system(automation::err::objectNotSet);
  return doc;
}

}  // namespace dravix::frame
