#include "text/remembered_answers.h"

#include "automation/error.h"
#include "automation/utf.h"
#include "platform/settings_store.h"

namespace dravix::text {
namespace {

constexpr std::string_view kApp = "Dravix";
constexpr std::string_view kSection = "Key";

template <class F>
auto inStore(F&& body) {
  try {
    return body(platform::SettingsStore::user());
  } catch (const platform::StoreError& e) {
    throw automation::Error::system(automation::err::invalidCall, {}, automation::utf16(e.what()));
  }
}

}  // namespace

std::u16string recall(const RememberedAnswer& answer) {
  return inStore([&](const platform::SettingsStore& store) {
    const auto value = store.get(kApp, kSection, answer.key);
    return value ? automation::utf16(*value) : std::u16string(answer.fallback);
  });
}

void remember(const RememberedAnswer& answer, std::u16string_view value) {
  inStore([&](platform::SettingsStore store) {
    store.set(kApp, kSection, answer.key, automation::utf8(value));
  });
}

}  // namespace dravix::text
