// A minimal in-process server: one class, "DravixTest.Echo", with a dispatch table.
#include "automation/class_factory.h"
#include "automation/conversions.h"
#include "automation/dispatch_table.h"
#include "automation/registry.h"
#include "automation/server_exports.h"

using namespace dravix::automation;

namespace {

constexpr Guid clsid = Guid::from("{33333333-0000-0000-0000-000000000001}");
constexpr Guid iid = Guid::from("{33333333-0000-0000-0000-000000000002}");
constexpr Guid libId = Guid::from("{33333333-0000-0000-0000-000000000003}");

constexpr ParamDesc twiceParams[] = {{"N", VarType::Double, true, false}};
constexpr MethodDesc methods[] = {
    {"Twice", 0x60030000, twiceParams, ResultType::Double},
    {"Fail", 0x60030001, {}, ResultType::Variant},
};
constexpr InterfaceDesc echoInterface{"_Echo", iid, methods};

ModuleUsage usage;

class Echo final : public TableDispatch {
 public:
  Echo() : TableDispatch(table(), u"DravixTest.Echo") {}

 private:
  static const DispatchTable& table() {
    static const DispatchTable t(echoInterface);
    return t;
  }
  Variant call(std::size_t index, CallArgs& args) override {
    // Thrown inside a hidden-visibility library, caught by the caller as the runtime's Error.
    if (index == 1) throw Error::system(err::invalidCall);
    double n = args.number(0);
    args.set(0, n * 2);
    return n + 1;
  }
  ModuleUsage::Hold hold_{usage};
};

template <class F>
std::int32_t guarded(F&& f) noexcept {
  try {
    return f();
  } catch (const Error& e) {
    return e.code();
  } catch (...) {
    return hr::fail;
  }
}

}  // namespace

DRAVIX_SERVER_EXPORT std::int32_t DllRegisterServer() {
  return guarded([] {
    auto self = modulePath(reinterpret_cast<const void*>(&DllRegisterServer));
    Registry reg;
    reg.registerTypeLib({libId, "DravixTest", "1.0", self});
    reg.registerClass({clsid, "Echo", "DravixTest.Echo", self, "Apartment", libId, "1.0"});
    return hr::ok;
  });
}

DRAVIX_SERVER_EXPORT std::int32_t DllUnregisterServer() {
  return guarded([] {
    Registry reg;
    reg.unregisterClass(clsid);
    reg.unregisterTypeLib(libId);
    return hr::ok;
  });
}

DRAVIX_SERVER_EXPORT std::int32_t DllGetClassObject(const Guid* wanted, const Guid* interface, void** out) {
  return guarded([&] {
    *out = nullptr;
    if (*wanted != clsid) return hr::classNotAvailable;
    auto factory = makeClassFactory([] { return query<Unknown>(makeRef<Echo>()); }, usage);
    *out = factory->queryInterface(*interface);
    return *out ? hr::ok : hr::noInterface;
  });
}

DRAVIX_SERVER_EXPORT std::int32_t DllCanUnloadNow() { return usage.inUse() ? hr::falseResult : hr::ok; }
