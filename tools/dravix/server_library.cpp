#include "server_library.h"

#include <dlfcn.h>

#include <stdexcept>

#include "automation/server_exports.h"

namespace dravix::tool {

std::int32_t runRegistration(const std::filesystem::path& library, Registration what) {
    // The library stays loaded: the runtime may load the same file again to create objects,
    // and unloading one whose per-thread objects are alive is not safe.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error("cannot load " + library.string() + ": " + dlerror());
    const char* name = what == Registration::Register ? "DllRegisterServer" : "DllUnregisterServer";
    void* symbol = dlsym(handle, name);
    if (!symbol) throw std::runtime_error(library.string() + " has no " + name + " export");
    auto fn = reinterpret_cast<automation::DllRegisterServerFn>(symbol);
    return fn();
}

}  // namespace dravix::tool
