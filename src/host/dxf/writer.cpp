#include "writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "group_code.h"
#include "number_text.h"
#include "scanner.h"

namespace dravix::host::dxf {
namespace {

template <class T>
void put(std::string& out, T v) {
    char buf[sizeof v];
    std::memcpy(buf, &v, sizeof v);
    out.append(buf, sizeof v);
}

int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

constexpr std::size_t kMaxChunk = 255;

bool sameEncoding(const Format& a, const Format& b) {
    return a.utf8() == b.utf8() && (a.utf8() || a.codepage == b.codepage);
}

}  // namespace

std::string_view binarySentinel() noexcept { return kBinarySentinel; }

Writer::Writer(const Store& from, Format to)
    : from_(from), to_(std::move(to)), codec_(to_.utf8(), to_.codepage) {
    const Format& f = from.format();
    recode_ = !sameEncoding(f, to_);
    verbatim_ = f.binary == to_.binary && (!to_.binary || f.shortCodes() == to_.shortCodes()) && !recode_;
}

void Writer::formatted(std::string& out, int code, std::string_view text) const {
    if (!to_.binary) {
        std::string c = std::to_string(code);
        if (to_.alignCodes && c.size() < 3) out.append(3 - c.size(), ' ');
        out += c;
        out += to_.crlf ? "\r\n" : "\n";
        // A line end inside a value would end the group early: caret notation keeps it text.
        // Only values from binary files can hold one, whatever their code (a handle too).
        for (char ch : text) {
            auto u = static_cast<unsigned char>(ch);
            if (u < 0x20) { out += '^'; out += static_cast<char>(u + '@'); }
            else out += ch;
        }
        out += to_.crlf ? "\r\n" : "\n";
        return;
    }
    if (kindOf(code) == ValueKind::Binary && text.size() > 2 * kMaxChunk) {
        // A binary file's chunk holds at most 255 bytes; longer data goes on in further
        // groups of the same code, as readers join them.
        for (std::size_t at = 0; at < text.size(); at += 2 * kMaxChunk)
            formatted(out, code, text.substr(at, 2 * kMaxChunk));
        return;
    }
    if (!to_.shortCodes()) {
        put<std::int16_t>(out, static_cast<std::int16_t>(code));
    } else if (code >= 0 && code < 255) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(255);
        put<std::int16_t>(out, static_cast<std::int16_t>(code));
    }
    switch (kindOf(code)) {
        case ValueKind::Real: put<double>(out, parseReal(text).value_or(0.0)); break;
        case ValueKind::Int16: put<std::int16_t>(out, static_cast<std::int16_t>(parseInteger(text).value_or(0))); break;
        case ValueKind::Int32: put<std::int32_t>(out, static_cast<std::int32_t>(parseInteger(text).value_or(0))); break;
        case ValueKind::Int64: put<std::int64_t>(out, parseInteger(text).value_or(0)); break;
        case ValueKind::Bool: out += static_cast<char>(parseInteger(text).value_or(0) ? 1 : 0); break;
        case ValueKind::Binary: {
            std::size_t n = text.size() / 2;
            out += static_cast<char>(n);
            for (std::size_t i = 0; i < n; ++i)
                out += static_cast<char>(hexValue(text[2 * i]) * 16 + hexValue(text[2 * i + 1]));
            break;
        }
        default:
            // A NUL would end the string early in binary files.
            for (char ch : text) out += ch ? ch : ' ';
            out += '\0';
            break;
    }
}

void Writer::group(std::string& out, const Group& g) const {
    if (verbatim_ && !g.inArena()) {
        out += from_.rawGroup(g);
        return;
    }
    ValueKind k = kindOf(g.code);
    bool isString = k == ValueKind::String;
    std::string_view v = from_.value(g);
    if (g.binary() && !isString && k != ValueKind::Handle) {
        Record one(const_cast<Store&>(from_), {g});
        formatted(out, g.code, one.raw(0));
    } else if (isString && recode_) {
        formatted(out, g.code, codec_.encode(from_.codec().decode(v)));
    } else {
        formatted(out, g.code, v);
    }
}

void Writer::group(std::string& out, int code, std::string_view text) const {
    ValueKind k = kindOf(code);
    bool isString = k == ValueKind::String;
    if (isString && recode_) formatted(out, code, codec_.encode(from_.codec().decode(text)));
    else formatted(out, code, text);
}

void Writer::record(std::string& out, const Record& r) const {
    for (const Group& g : r.groups()) group(out, g);
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::random_device rd;
    std::filesystem::path temp =
        dir / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + temp.string());
    auto failWith = [&](int err, const std::string& what) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw std::system_error(err, std::generic_category(), what);
    };
    // The new file takes the old one's permissions, as an overwrite in place would keep them.
    if (struct stat old; ::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        failWith(errno, "cannot set the permissions of " + temp.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failWith(errno, "cannot write " + temp.string());
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) failWith(errno, "cannot flush " + temp.string());
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw std::system_error(err, std::generic_category(), "cannot close " + temp.string());
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        throw std::system_error(err, std::generic_category(), "cannot replace " + target.string());
    }
}

}  // namespace dravix::host::dxf
