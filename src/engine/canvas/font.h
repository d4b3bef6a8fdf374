#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One FreeType face (a font file). Metrics are in design units; layout scales them by size / units-per-em, unhinted.
class FontFace {
 public:
  static std::unique_ptr<FontFace> Open(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  std::uint32_t glyph_index(char32_t cp) const;
  // Unhinted advance in design units.
  float advance_units(std::uint32_t glyph);
  float units_per_em() const { return units_per_em_; }
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative
  float line_height_units() const { return height_; }
  void* ft_face() const { return face_; }
  const std::string& path() const { return path_; }
  int id() const { return id_; }

 private:
  FontFace() = default;
  void* face_ = nullptr;  // FT_Face
  std::string path_;
  int id_ = 0;
  float units_per_em_ = 2048.f, ascender_ = 0.f, descender_ = 0.f, height_ = 0.f;
  std::unordered_map<std::uint32_t, float> advances_;
};

// A glyph chosen for a code point and a style: the face that has it, and whether bold or italic must be made up.
struct GlyphRef {
  FontFace* face = nullptr;
  std::uint32_t glyph = 0;  // 0 = .notdef
  bool synthetic_bold = false;
  bool synthetic_italic = false;
};

// A font family: regular, bold, oblique and bold-oblique faces, then fallbacks (the CJK face) whose styles are made up.
// Vertical metrics are the regular face's. Main thread only (FreeType is not shared between threads).
class Font {
 public:
  // The font of every text that names none: the one the app set, else the built-in one.
  static std::shared_ptr<Font> Default();
  // None goes back to the built-in font. Texts that name no font lay out again with the new one.
  static void SetDefault(std::shared_ptr<Font> font);
  // DejaVu Sans in its four styles, with Droid Sans Fallback for CJK.
  static std::shared_ptr<Font> BuiltIn();
  // Faces are looked up by file name in the search folders, in order (by default the Debian font folders).
  static void SetSearchPaths(std::vector<std::string> folders);
  static const std::vector<std::string>& SearchPaths();
  static std::string FindFontFile(const std::string& file_name);

  // Files by file name; missing ones are logged and left out (a family without a regular face is unusable: null).
  static std::shared_ptr<Font> Load(std::string name, const std::string& regular, const std::string& bold,
                                    const std::string& italic, const std::string& bold_italic,
                                    const std::vector<std::string>& fallbacks);

  const std::string& name() const { return name_; }
  // The regular face (never none for a loaded font) and the fallbacks, in the order they are tried.
  const FontFace* regular_face() const { return styles_[0].get(); }
  const FontFace* style_face(FontStyle style) const { return styles_[static_cast<int>(style)].get(); }
  int fallback_count() const { return static_cast<int>(fallbacks_.size()); }
  const FontFace* fallback_face(int i) const { return fallbacks_[static_cast<size_t>(i)].get(); }
  GlyphRef resolve(char32_t cp, FontStyle style);
  float advance(const GlyphRef& g, float size);
  float ascender(float size) const;
  float descender(float size) const;
  float line_height(float size) const;  // (asc - desc + gap) / em * size

 private:
  std::string name_;
  std::unique_ptr<FontFace> styles_[4];
  std::vector<std::unique_ptr<FontFace>> fallbacks_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
