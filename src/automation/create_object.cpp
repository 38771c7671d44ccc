#include "automation/create_object.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "automation/registry.h"
#include "automation/server_exports.h"
#include "automation/utf.h"

namespace dravix::automation {

namespace {
// Running objects answer per thread (apartment model): a host registers on its own thread.
thread_local std::unordered_map<Guid, Ref<Unknown>> runningObjects;

Error cannotCreate(const std::string& reason) {
  return Error::system(err::cannotCreate, {},
                       std::u16string(standardDescription(err::cannotCreate)) + u" (" + utf16(reason) + u")");
}

// Servers are loaded once and kept: a server's per-thread objects (its host binding) live
// until the process ends, so unloading it under them would leave dangling destructors.
void* loadServer(const std::filesystem::path& path) {
  static std::mutex lock;
  static std::map<std::string, void*> loaded;
  std::lock_guard guard(lock);
  auto& handle = loaded[path.string()];
  if (!handle) {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      loaded.erase(path.string());
      throw cannotCreate(why ? why : "cannot load " + path.string());
    }
  }
  return handle;
}
}  // namespace

void registerRunningObject(const Guid& clsid, Ref<Unknown> obj) { runningObjects[clsid] = std::move(obj); }

void revokeRunningObject(const Guid& clsid) noexcept { runningObjects.erase(clsid); }

Ref<Unknown> runningObject(const Guid& clsid) noexcept {
  auto it = runningObjects.find(clsid);
  return it == runningObjects.end() ? nullptr : it->second;
}

Ref<ClassFactory> getClassObject(const Guid& clsid) {
  auto reg = Registry().findClass(clsid);
  if (!reg) throw cannotCreate("class " + clsid.format() + " is not registered");
  void* server = loadServer(reg->server);
  auto getClass = reinterpret_cast<DllGetClassObjectFn>(dlsym(server, "DllGetClassObject"));
  if (!getClass) throw cannotCreate(reg->server.string() + " exports no DllGetClassObject");
  void* out = nullptr;
  HResult result = getClass(&clsid, &ClassFactory::iid, &out);
  if (result != hr::ok || !out) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
    throw cannotCreate(reg->server.string() + " refused class " + clsid.format() + ": " + code);
  }
  return Ref<ClassFactory>::adopt(static_cast<ClassFactory*>(out));
}

Ref<Unknown> createInstance(const Guid& clsid) {
  if (auto running = runningObject(clsid)) return running;
  auto instance = getClassObject(clsid)->createInstance();
  if (!instance) throw cannotCreate("class " + clsid.format() + " made no instance");
  return instance;
}

Ref<Dispatch> createObject(const Guid& clsid) {
  auto obj = query<Dispatch>(createInstance(clsid));
  if (!obj) throw cannotCreate("class " + clsid.format() + " has no dispatch interface");
  return obj;
}

Ref<Dispatch> createObject(std::u16string_view progId) {
  auto clsid = Registry().clsidFromProgId(utf8(progId));
  if (!clsid) throw cannotCreate(utf8(progId) + " is not registered");
  return createObject(*clsid);
}

}  // namespace dravix::automation
