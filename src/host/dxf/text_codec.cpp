#include "text_codec.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <stdexcept>

namespace dravix::host::dxf {

struct TextCodec::Converter {
    UConverter* handle = nullptr;
    ~Converter() { if (handle) ucnv_close(handle); }
};

namespace {

struct CodepageName {
    std::string_view dxf, icu;
};

// $DWGCODEPAGE values other than "ANSI_<n>" and "DOS<n>" (those are ICU's "cp<n>").
constexpr CodepageName kNamedCodepages[] = {
    {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"}, {"ISO8859-3", "ISO-8859-3"},
    {"ISO8859-4", "ISO-8859-4"}, {"ISO8859-5", "ISO-8859-5"}, {"ISO8859-6", "ISO-8859-6"},
    {"ISO8859-7", "ISO-8859-7"}, {"ISO8859-8", "ISO-8859-8"}, {"ISO8859-9", "ISO-8859-9"},
    {"BIG5", "Big5"},            {"GB2312", "GB2312"},        {"KSC5601", "cp949"},
    {"JOHAB", "ibm-1363"},       {"MACINTOSH", "macintosh"},  {"UTF8", "UTF-8"},
    {"UTF-8", "UTF-8"},
};

}  // namespace

std::string icuNameOfCodepage(std::string_view cp) {
    std::string upper;
    for (char c : cp) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (std::string_view prefix : {"ANSI_", "DOS"}) {
        if (upper.starts_with(prefix)) {
            std::string digits = upper.substr(prefix.size());
            if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
                return "cp" + digits;
        }
    }
    for (const CodepageName& n : kNamedCodepages)
        if (upper == n.dxf) return std::string(n.icu);
    return "windows-1252";
}

TextCodec::TextCodec(bool utf8, std::string_view codepage) : utf8_(utf8) {
    if (utf8_) return;
    converter_ = std::make_unique<Converter>();
    UErrorCode status = U_ZERO_ERROR;
    converter_->handle = ucnv_open(icuNameOfCodepage(codepage).c_str(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        converter_->handle = ucnv_open("windows-1252", &status);
    }
    if (U_FAILURE(status)) throw std::runtime_error("no ICU converter for windows-1252");
}

TextCodec::~TextCodec() = default;
TextCodec::TextCodec(TextCodec&&) noexcept = default;
TextCodec& TextCodec::operator=(TextCodec&&) noexcept = default;

namespace {

bool plainAscii(std::string_view s) noexcept {
    for (unsigned char c : s)
        if (c >= 0x80 || c < 0x20 || c == '^' || c == '\\') return false;
    return true;
}

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void appendUtf8(std::string& out, UChar32 cp) {
    char buf[4];
    int32_t n = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buf), n, 4, cp, error);
    if (!error) out.append(buf, static_cast<std::size_t>(n));
}

// The value of the "\U+XXXX" escape at s[i], or -1 when none stands there.
int escapeAt(std::string_view s, std::size_t i) noexcept {
    if (i + 7 > s.size() || s[i] != '\\' || s.substr(i + 1, 2) != "U+") return -1;
    int v = 0;
    for (std::size_t k = i + 3; k < i + 7; ++k) {
        int d = hexDigit(s[k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// "\U+XXXX" escapes (a character beyond the first plane as two, its surrogates) and caret
// notation, on UTF-8 text. A lone surrogate is no character and stays as written.
std::string resolveEscapes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (int v = escapeAt(s, i); v >= 0) {
            if (!U16_IS_SURROGATE(v)) {
                appendUtf8(out, v);
                i += 6;
                continue;
            }
            int low = U16_IS_LEAD(v) ? escapeAt(s, i + 7) : -1;
            if (low >= 0 && U16_IS_TRAIL(low)) {
                appendUtf8(out, U16_GET_SUPPLEMENTARY(v, low));
                i += 13;
                continue;
            }
        }
        if (c == '^' && i + 1 < s.size()) {
            unsigned char n = static_cast<unsigned char>(s[i + 1]);
            if (n == ' ') { out += '^'; ++i; continue; }
            if (n >= '@' && n <= '_') { out += static_cast<char>(n - '@'); ++i; continue; }
        }
        out += c;
    }
    return out;
}

void appendEscape(std::string& out, UChar32 cp) {
    auto unit = [&out](unsigned u) {
        char esc[16];
        std::snprintf(esc, sizeof esc, "\\U+%04X", u);
        out += esc;
    };
    if (cp > 0xFFFF) {
        unit(U16_LEAD(cp));
        unit(U16_TRAIL(cp));
    } else {
        unit(static_cast<unsigned>(cp));
    }
}

}  // namespace

std::string TextCodec::decode(std::string_view raw) const {
    if (plainAscii(raw)) return std::string(raw);
    std::string utf8;
    if (utf8_) {
        utf8 = raw;
    } else {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString u(raw.data(), static_cast<int32_t>(raw.size()), converter_->handle, status);
        if (U_FAILURE(status)) utf8 = raw;
        else u.toUTF8String(utf8);
    }
    return resolveEscapes(utf8);
}

std::string TextCodec::encode(std::string_view text) const {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20) { escaped += '^'; escaped += static_cast<char>(u + '@'); }
        else if (c == '^') escaped += "^ ";
        else escaped += c;
    }
    bool ascii = true;
    for (unsigned char c : escaped) ascii = ascii && c < 0x80;
    if (utf8_ || ascii) return escaped;
    std::string out;
    const auto* p = reinterpret_cast<const uint8_t*>(escaped.data());
    int32_t len = static_cast<int32_t>(escaped.size());
    for (int32_t i = 0; i < len;) {
        UChar32 cp = 0;
        U8_NEXT(p, i, len, cp);
        if (cp < 0) cp = 0xFFFD;
        if (cp < 0x80) { out += static_cast<char>(cp); continue; }
        icu::UnicodeString one(cp);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(converter_->handle);
        ucnv_setFromUCallBack(converter_->handle, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                              nullptr, &status);
        char buf[8];
        status = U_ZERO_ERROR;
        int32_t n = one.extract(buf, sizeof buf, converter_->handle, status);
        if (U_SUCCESS(status) && n > 0) out.append(buf, static_cast<std::size_t>(n));
        else appendEscape(out, cp);
    }
    return out;
}

}  // namespace dravix::host::dxf
