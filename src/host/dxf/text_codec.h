// Text of string values: the drawing's code page before AC1021 (ICU), UTF-8 from AC1021,
// "\U+XXXX" escapes, and the caret notation that keeps control characters out of the format.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace dravix::host::dxf {

class TextCodec {
public:
    // `codepage` is $DWGCODEPAGE ("ANSI_1252", "DOS437", ...); ignored when `utf8`.
    TextCodec(bool utf8, std::string_view codepage);
    ~TextCodec();
    TextCodec(TextCodec&&) noexcept;
    TextCodec& operator=(TextCodec&&) noexcept;

    bool utf8() const noexcept { return utf8_; }
    // File bytes of a value -> UTF-8 text (escapes and caret notation resolved).
    std::string decode(std::string_view raw) const;
    // UTF-8 text -> file bytes: control characters and "^" in caret notation, characters the
    // code page lacks as "\U+XXXX".
    std::string encode(std::string_view text) const;

private:
    struct Converter;
    bool utf8_;
    std::unique_ptr<Converter> converter_;
};

// ICU converter name for a $DWGCODEPAGE value (windows-1252 when unknown).
std::string icuNameOfCodepage(std::string_view codepage);

}  // namespace dravix::host::dxf
