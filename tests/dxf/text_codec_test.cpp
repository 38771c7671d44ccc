// String values: code pages before AC1021, UTF-8 after, "\U+XXXX" escapes, caret notation.
#include <gtest/gtest.h>

#include "host/dxf/text_codec.h"
#include "host/model/drawing.h"

using dravix::host::dxf::icuNameOfCodepage;
using dravix::host::dxf::TextCodec;

namespace {

struct Case {
    const char* what;
    bool utf8;
    const char* codepage;
    std::string file;  // bytes as the file holds them
    std::string text;  // UTF-8
};

// Each case reads `file` as `text`; encoding `text` gives `file` back.
const Case kBothWays[] = {
    {"windows-1252", false, "ANSI_1252", "Stra\xDF" "e", "Straße"},
    {"cyrillic", false, "ANSI_1251", "\xCF\xF0\xE8", "При"},
    {"DOS code page", false, "DOS437", "\x81", "ü"},
    {"shift-jis", false, "ANSI_932", "\x93\xFA", "日"},
    {"utf-8 from AC1021", true, "ANSI_1252", "Straße Ω", "Straße Ω"},
    {"missing from the code page", false, "ANSI_1252", "\xFC \\U+03A9", "ü Ω"},
    {"beyond the first plane", false, "ANSI_1252", "\\U+D83D\\U+DE00", "\xF0\x9F\x98\x80"},
    {"line end in caret notation", false, "ANSI_1252", "a^Jb^M", "a\nb\r"},
    {"tab and NUL", true, "", "^I^@", std::string("\t\0", 2)},
    {"caret itself", true, "", "x^ 2", "x^2"},
};

// Read only: what other writers put in files.
const Case kReadOnly[] = {
    {"escape in a utf-8 file", true, "", "\\U+00E9t\\U+00e9", "été"},
    {"lone surrogate stays as written", false, "ANSI_1252", "\\U+D800x", "\\U+D800x"},
    {"short escape stays", false, "ANSI_1252", "\\U+00", "\\U+00"},
    {"caret before other text stays", false, "ANSI_1252", "2^3", "2^3"},
    {"unknown code page reads as windows-1252", false, "ANSI_XYZ", "\xE9", "é"},
};

}  // namespace

TEST(TextCodec, ReadsAndWritesEachEncoding) {
    for (const Case& c : kBothWays) {
        SCOPED_TRACE(c.what);
        TextCodec codec(c.utf8, c.codepage);
        EXPECT_EQ(codec.decode(c.file), c.text);
        EXPECT_EQ(codec.encode(c.text), c.file);
    }
    for (const Case& c : kReadOnly) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextCodec(c.utf8, c.codepage).decode(c.file), c.text);
    }
}

TEST(TextCodec, EncodedTextHoldsNoControlCharacter) {
    std::string every;
    for (int c = 0; c < 0x80; ++c) every += static_cast<char>(c);
    for (bool utf8 : {false, true}) {
        TextCodec codec(utf8, "ANSI_1252");
        std::string file = codec.encode(every);
        for (unsigned char c : file) EXPECT_GE(c, 0x20) << "utf8=" << utf8;
        EXPECT_EQ(codec.decode(file), every);
    }
}

TEST(TextCodec, CodePageNamesMapToIcu) {
    const std::pair<const char*, const char*> cases[] = {
        {"ANSI_1252", "cp1252"}, {"ansi_1250", "cp1250"}, {"DOS850", "cp850"},
        {"ISO8859-2", "ISO-8859-2"}, {"BIG5", "Big5"}, {"KSC5601", "cp949"},
        {"", "windows-1252"}, {"ANSI_", "windows-1252"},
    };
    for (auto [dxf, icu] : cases) EXPECT_EQ(icuNameOfCodepage(dxf), icu) << dxf;
}

TEST(TextCodec, DrawingsSpeakTheirCodePageAndConvertToOthers) {
    const std::string cyrillic =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1251\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n  1\n\xCF\xF0\xE8\n  0\nENDSEC\n  0\nEOF\n";
    using dravix::host::model::Drawing;
    Drawing d = Drawing::fromBytes(cyrillic, "cyrillic.dxf");
    auto text = [](const Drawing& in) {
        for (auto id = in.first(); id != dravix::host::model::kNone; id = in.next(id))
            if (in.record(id).type() == "TEXT") return in.record(id).get(1).value_or("");
        return std::string();
    };
    EXPECT_EQ(text(d), "При");

    struct Target {
        const char* version;
        const char* codepage;
        const char* spelled;
    };
    const Target targets[] = {
        {"AC1032", "ANSI_1252", "\n  1\nПри\n"},
        {"AC1015", "ANSI_1252", "\n  1\n\\U+041F\\U+0440\\U+0438\n"},
        {"AC1015", "DOS866", "\n  1\n\x8F\xE0\xA8\n"},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(std::string(t.version) + " " + t.codepage);
        auto as = d.format();
        as.version = t.version;
        as.codepage = t.codepage;
        std::string bytes = d.toBytes(as);
        EXPECT_NE(bytes.find(t.spelled), std::string::npos);
        Drawing again = Drawing::fromBytes(bytes, "converted.dxf");
        EXPECT_EQ(again.format().version, t.version);
        EXPECT_EQ(text(again), "При");
    }
}
