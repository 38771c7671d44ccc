#include "platform/settings_store.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/xdg_folders.h"

namespace dravix::platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

[[noreturn]] void fail(const fs::path& file, const std::string& what) {
    throw StoreError("settings store " + file.string() + ": " + what);
}

[[noreturn]] void failErrno(const fs::path& file, const std::string& what) {
    fail(file, what + ": " + std::strerror(errno));
}

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The whole store as JSON; a missing file is an empty store. Anything but
// { app: { section: { key: "text" } } } is corruption, reported and never overwritten.
json load(const fs::path& file) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return json::object();
        failErrno(file, "cannot read");
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            failErrno(file, "cannot read");
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        fail(file, std::string("corrupt file (") + e.what() + ")");
    }
    if (!doc.is_object()) fail(file, "corrupt file (top level is not an object)");
    for (const auto& [app, sections] : doc.items()) {
        if (!sections.is_object()) fail(file, "corrupt file (\"" + app + "\" is not an object)");
        for (const auto& [section, keys] : sections.items()) {
            if (!keys.is_object())
                fail(file, "corrupt file (\"" + app + "/" + section + "\" is not an object)");
            for (const auto& [key, value] : keys.items())
                if (!value.is_string())
                    fail(file, "corrupt file (\"" + app + "/" + section + "/" + key +
                                   "\" is not a text)");
        }
    }
    return doc;
}

const json* find(const json& node, std::string_view name) {
    auto it = node.find(std::string(name));
    return it == node.end() ? nullptr : &*it;
}

void writeAll(const fs::path& file, int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failErrno(file, "cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
}

// Replaces the file by a temporary sibling renamed over it, so readers see the old or the
// new store whole, never a part.
void replaceFile(const fs::path& file, const std::string& text) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) failErrno(file, "cannot create a temporary file");
    const fs::path temp = pattern;
    try {
        struct stat old {};
        if (::stat(file.c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);
        writeAll(file, fd.get(), text);
        if (::fsync(fd.get()) != 0) failErrno(file, "cannot flush");
        if (::close(fd.release()) != 0) failErrno(file, "cannot write");
        if (::rename(temp.c_str(), file.c_str()) != 0) failErrno(file, "cannot replace");
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
    // Make the rename itself durable.
    if (Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.get() >= 0)
        ::fsync(dir.get());
}

// Runs change on the current store under an exclusive lock and writes the result when the
// change reports that it changed something.
template <typename Change>
void update(const fs::path& file, Change change) {
    std::error_code ec;
    if (!file.parent_path().empty()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) fail(file, "cannot create its folder: " + ec.message());
    }
    const fs::path lockPath = fs::path(file) += ".lock";
    Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0) failErrno(file, "cannot open the lock file");
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR) failErrno(file, "cannot lock");
    json doc = load(file);
    if (!change(doc)) return;
    std::string text;
    try {
        text = doc.dump(2) + "\n";
    } catch (const json::type_error& e) {
        fail(file, std::string("cannot store the value (") + e.what() + ")");
    }
    replaceFile(file, text);
}  // the lock is released when its descriptor closes

}  // namespace

fs::path storeFolder() {
    if (auto home = environmentValue("DRAVIX_HOME"); !home.empty()) return home;
    return fs::path(xdgBaseFolder("XDG_CONFIG_HOME", ".config")) / "dravix";
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

SettingsStore SettingsStore::user() { return SettingsStore(storeFolder() / "settings.json"); }

SettingsStore SettingsStore::registration() {
    return SettingsStore(storeFolder() / "registry.json");
}

const fs::path& SettingsStore::file() const { return file_; }

std::optional<std::string> SettingsStore::get(std::string_view app, std::string_view section,
                                              std::string_view key) const {
    const json doc = load(file_);
    const json* a = find(doc, app);
    const json* s = a ? find(*a, section) : nullptr;
    const json* k = s ? find(*s, key) : nullptr;
    if (!k) return std::nullopt;
    return k->get<std::string>();
}

void SettingsStore::set(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view value) {
    update(file_, [&](json& doc) {
        json& slot = doc[std::string(app)][std::string(section)][std::string(key)];
        if (slot.is_string() && slot.get_ref<const std::string&>() == value) return false;
        slot = std::string(value);
        return true;
    });
}

void SettingsStore::remove(std::string_view app, std::string_view section,
                           std::string_view key) {
    update(file_, [&](json& doc) {
        auto a = doc.find(std::string(app));
        if (a == doc.end()) return false;
        auto s = a->find(std::string(section));
        if (s == a->end() || s->erase(std::string(key)) == 0) return false;
        if (s->empty()) a->erase(s);
        if (a->empty()) doc.erase(a);
        return true;
    });
}

void SettingsStore::removeSection(std::string_view app, std::string_view section) {
    update(file_, [&](json& doc) {
        auto a = doc.find(std::string(app));
        if (a == doc.end() || a->erase(std::string(section)) == 0) return false;
        if (a->empty()) doc.erase(a);
        return true;
    });
}

std::vector<std::string> SettingsStore::sections(std::string_view app) const {
    std::vector<std::string> names;
    const json doc = load(file_);
    if (const json* a = find(doc, app))
        for (const auto& [name, _] : a->items()) names.push_back(name);
    return names;
}

std::vector<std::string> SettingsStore::keys(std::string_view app,
                                             std::string_view section) const {
    std::vector<std::string> names;
    const json doc = load(file_);
    const json* a = find(doc, app);
    if (const json* s = a ? find(*a, section) : nullptr)
        for (const auto& [name, _] : s->items()) names.push_back(name);
    return names;
}

}  // namespace dravix::platform
