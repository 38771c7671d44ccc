// An instance of the class inside a running headless host with one drawing of
// tests/fixtures/services open.
#pragma once

#include <string>
#include <utility>

#include "automation/utf.h"
#include "host/api/acad.h"
#include "host/session/host.h"
#include "service_fixture.h"
#include "support/own_thread.h"

namespace dravix::frame::services::testing {

namespace api = host::api;
namespace session = host::session;

inline std::u16string servicesFixture(std::string_view name) {
  return automation::utf16(std::string(DRAVIX_SERVICES_FIXTURES "/").append(name));
}

struct HostedLibrary : LibraryInstance {
  session::ScriptedInput input;
  session::Transcript out;
  session::Host host{{17, 2008}, input, out};
  Ref<api::AcadDocument> doc;

  // An empty name opens nothing.
  explicit HostedLibrary(std::string_view drawing) {
    if (!drawing.empty()) doc = host.open(servicesFixture(drawing));
  }

  std::int32_t modelSpaceCount() { return doc->ModelSpace()->Count(); }
  template <class Kind>
  Ref<Kind> entity(std::u16string_view handle) {
    return api::as<Kind>(doc->HandleToObject(std::u16string(handle)));
  }
};

using dravix::testing::onOwnThread;

inline bool isHost(const std::optional<Error>& e, api::HostFailure f) {
  return e && api::isHostFailure(*e, f);
}

}  // namespace dravix::frame::services::testing
