#include "store.h"

#include <cstring>
#include <stdexcept>

namespace dravix::host::dxf {
namespace {

// Arena offsets are chunk index (high 12 bits) and position (low 20 bits): 1 MiB chunks,
// one chunk of its own for a value that does not fit.
constexpr std::size_t kChunkBits = 20;
constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

}  // namespace

Store::Store(std::string file, Format format)
    : file_(std::move(file)), format_(format), codec_(format.utf8(), format.codepage) {}

void Store::setFormat(Format format) {
    codec_ = TextCodec(format.utf8(), format.codepage);
    format_ = std::move(format);
}

std::string_view Store::value(const Group& g) const noexcept {
    if (!g.inArena()) return std::string_view(file_).substr(g.offset, g.length);
    const char* chunk = chunks_[g.offset >> kChunkBits].get();
    return {chunk + (g.offset & (kChunk - 1)), g.length};
}

std::string_view Store::rawGroup(const Group& g) const noexcept {
    if (g.inArena()) return {};
    return std::string_view(file_).substr(g.offset - g.prefix, g.prefix + g.length + g.suffix());
}

Group Store::make(int code, std::string_view text) {
    if (text.size() > 0xFFFFFFFFu) throw std::length_error("group value too long");
    std::size_t need = text.size();
    if (chunks_.empty() || chunkUsed_ + need > chunkSize_ || chunkUsed_ >= kChunk) {
        if (chunks_.size() >= (std::size_t{1} << (32 - kChunkBits)))
            throw std::length_error("drawing arena full");
        // A value larger than a chunk gets one of its own, which is then full.
        chunkSize_ = need > kChunk ? need : kChunk;
        chunks_.push_back(std::make_unique<char[]>(chunkSize_));
        chunkUsed_ = 0;
    }
    if (need) std::memcpy(chunks_.back().get() + chunkUsed_, text.data(), need);
    Group g;
    g.code = static_cast<std::int16_t>(code);
    g.bits = Group::kArena;
    g.offset = static_cast<std::uint32_t>(((chunks_.size() - 1) << kChunkBits) | chunkUsed_);
    g.length = static_cast<std::uint32_t>(need);
    chunkUsed_ = need > kChunk ? kChunk : chunkUsed_ + need;
    return g;
}

}  // namespace dravix::host::dxf
