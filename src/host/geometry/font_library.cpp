#include "font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace dravix::host::geometry {

namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The host's fonts (shape fonts and the usual TrueType families) and the installed
// fonts that stand for them, best first.
struct FontMapping {
  std::string_view stem;
  std::string_view files[2];
};
constexpr FontMapping kFontMap[] = {
    {"txt", {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}},
    {"simplex", {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}},
    {"romans", {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}},
    {"romand", {"DejaVuSans-Bold.ttf", "LiberationSans-Bold.ttf"}},
    {"romanc", {"DejaVuSerif.ttf", "LiberationSerif-Regular.ttf"}},
    {"romant", {"DejaVuSerif-Bold.ttf", "LiberationSerif-Bold.ttf"}},
    {"complex", {"DejaVuSerif.ttf", "LiberationSerif-Regular.ttf"}},
    {"italic", {"DejaVuSans-Oblique.ttf", "LiberationSans-Italic.ttf"}},
    {"italicc", {"DejaVuSerif-Italic.ttf", "LiberationSerif-Italic.ttf"}},
    {"scripts", {"DejaVuSerif-Italic.ttf", "LiberationSerif-Italic.ttf"}},
    {"isocp", {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}},
    {"isoct", {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}},
    {"monotxt", {"DejaVuSansMono.ttf", "LiberationMono-Regular.ttf"}},
    {"gdt", {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}},
    {"arial", {"LiberationSans-Regular.ttf", "DejaVuSans.ttf"}},
    {"arialbd", {"LiberationSans-Bold.ttf", "DejaVuSans-Bold.ttf"}},
    {"times", {"LiberationSerif-Regular.ttf", "DejaVuSerif.ttf"}},
    {"cour", {"LiberationMono-Regular.ttf", "DejaVuSansMono.ttf"}},
};
constexpr std::string_view kDefaultFonts[] = {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"};

bool isFontFile(const std::filesystem::path& p) {
  auto ext = lower(p.extension().string());
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// The file name of a style's font, whichever separator its path uses.
std::string baseName(std::string_view file) {
  auto cut = file.find_last_of("/\\");
  return lower(cut == std::string_view::npos ? file : file.substr(cut + 1));
}

}  // namespace

struct FontLibrary::Face {
  FT_Face face = nullptr;
  double unitsPerHeight = 1;  // font units in one text height (the cap height)
  std::unordered_map<char32_t, RunMetrics> glyphs;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

FontLibrary::FontLibrary() : FontLibrary(defaultSearchRoots()) {}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

FontLibrary::~FontLibrary() {
  faces_.clear();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::vector<std::filesystem::path> FontLibrary::defaultSearchRoots() {
  std::vector<std::filesystem::path> roots;
  if (const char* dirs = std::getenv("DRAVIX_FONT_DIRS")) {
    std::string_view s(dirs);
    while (!s.empty()) {
      auto cut = s.find(':');
      if (cut) roots.emplace_back(s.substr(0, cut));
      if (cut == std::string_view::npos) break;
      s.remove_prefix(cut + 1);
    }
  }
  if (const char* data = std::getenv("XDG_DATA_HOME"))
    roots.emplace_back(std::filesystem::path(data) / "fonts");
  else if (const char* home = std::getenv("HOME"))
    roots.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
  roots.emplace_back("/usr/local/share/fonts");
  roots.emplace_back("/usr/share/fonts");
  return roots;
}

void FontLibrary::indexFonts() {
  if (indexed_) return;
  indexed_ = true;
  namespace fs = std::filesystem;
  for (const auto& root : roots_) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec) && isFontFile(it->path()))
        files_.emplace(lower(it->path().filename().string()), it->path());  // first root wins
    }
  }
}

std::filesystem::path FontLibrary::resolve(std::string_view fontFile) {
  std::lock_guard lock(mutex_);
  indexFonts();
  auto find = [&](std::string_view name) -> const std::filesystem::path* {
    auto it = files_.find(lower(name));
    return it == files_.end() ? nullptr : &it->second;
  };
  std::string name = baseName(fontFile);
  if (isFontFile(name))
    if (auto* p = find(name)) return *p;
  std::string stem = std::filesystem::path(name).stem().string();
  for (const auto& m : kFontMap)
    if (m.stem == stem)
      for (auto f : m.files)
        if (auto* p = find(f)) return *p;
  for (auto f : kDefaultFonts)
    if (auto* p = find(f)) return *p;
  return files_.empty() ? std::filesystem::path{} : files_.begin()->second;
}

FontLibrary::Face* FontLibrary::faceFor(std::string_view fontFile) {
  auto path = resolve(fontFile);
  std::lock_guard lock(mutex_);
  if (path.empty() || !library_) return nullptr;
  auto& slot = faces_[path];
  if (!slot) {
    auto f = std::make_unique<Face>();
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &f->face) != 0) {
      f->face = nullptr;
    } else {
      double cap = 0;
      if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->face, FT_SFNT_OS2));
          os2 && os2->version >= 2 && os2->sCapHeight > 0)
        cap = os2->sCapHeight;
      if (cap == 0 && FT_Load_Char(f->face, 'H', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        cap = static_cast<double>(f->face->glyph->metrics.horiBearingY);
      if (cap <= 0) cap = 0.7 * f->face->units_per_EM;
      f->unitsPerHeight = cap;
    }
    slot = std::move(f);
  }
  return slot->face ? slot.get() : nullptr;
}

RunMetrics FontLibrary::measure(std::string_view fontFile, std::u32string_view text) {
  Face* face = faceFor(fontFile);
  std::lock_guard lock(mutex_);
  RunMetrics run;
  bool ink = false;
  for (char32_t c : text) {
    RunMetrics g;
    if (!face) {
      // No font installed at all: a fixed-pitch cell keeps widths linear and positive.
      g = {0.9, 0.05, 0.85, 0, 1};
    } else if (auto it = face->glyphs.find(c); it != face->glyphs.end()) {
      g = it->second;
    } else {
      if (FT_Load_Char(face->face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        const auto& m = face->face->glyph->metrics;
        double k = 1 / face->unitsPerHeight;
        g.advance = m.horiAdvance * k;
        if (m.width > 0 && m.height > 0) {
          g.inkLeft = m.horiBearingX * k;
          g.inkRight = (m.horiBearingX + m.width) * k;
          g.inkTop = m.horiBearingY * k;
          g.inkBottom = (m.horiBearingY - m.height) * k;
        }
      }
      face->glyphs.emplace(c, g);
    }
    if (g.inkRight > g.inkLeft) {
      double l = run.advance + g.inkLeft, r = run.advance + g.inkRight;
      if (!ink) {
        run.inkLeft = l, run.inkRight = r, run.inkBottom = g.inkBottom, run.inkTop = g.inkTop;
        ink = true;
      } else {
        run.inkLeft = std::min(run.inkLeft, l);
        run.inkRight = std::max(run.inkRight, r);
        run.inkBottom = std::min(run.inkBottom, g.inkBottom);
        run.inkTop = std::max(run.inkTop, g.inkTop);
      }
    }
    run.advance += g.advance;
  }
  return run;
}

}  // namespace dravix::host::geometry
