// Glyph metrics from real fonts through FreeType. The host's shape fonts and unknown
// fonts are mapped to installed TrueType fonts by a small table; a font that cannot be
// found falls back to the mapped default, never to an error.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace dravix::host::geometry {

// A run of glyphs measured in units of the text height (the font's cap height is 1).
struct RunMetrics {
  double advance = 0;                      // pen advance of the whole run
  double inkLeft = 0, inkRight = 0;        // ink box of the run (0 and 0 when it has none)
  double inkBottom = 0, inkTop = 0;
};

class FontLibrary {
 public:
  // Fonts are searched under `searchRoots`; the default roots are $DRAVIX_FONT_DIRS
  // (colon-separated), the user's and the system's font folders.
  FontLibrary();
  explicit FontLibrary(std::vector<std::filesystem::path> searchRoots);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The installed file that stands for a style's font file ("txt", "romans.shx",
  // "C:\\Fonts\\arial.ttf", ""); empty when no font at all is installed.
  std::filesystem::path resolve(std::string_view fontFile);
  RunMetrics measure(std::string_view fontFile, std::u32string_view text);

  static std::vector<std::filesystem::path> defaultSearchRoots();

 private:
  struct Face;
  Face* faceFor(std::string_view fontFile);
  void indexFonts();

  std::mutex mutex_;
  std::vector<std::filesystem::path> roots_;
  bool indexed_ = false;
  std::map<std::string, std::filesystem::path> files_;  // lower-case file name -> path
  void* library_ = nullptr;                             // FT_Library
  std::map<std::filesystem::path, std::unique_ptr<Face>> faces_;
};

}  // namespace dravix::host::geometry
