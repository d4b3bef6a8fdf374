/*
 * Loads font faces through FreeType and finds the glyph and face to use for a character.
 * Font::Load() searches the folder list for each file and opens it as a FontFace; resolve() then
 * picks a face and glyph, and advance() turns its width into a size. Faces keep their measures in
 * font units, so one face serves all sizes. The folder list, the app default and the built-in font
 * are shared by the whole process.
 */
#include "engine/canvas/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {

// Started on first use, and a failed start is not tried again. It is never shut down here, so
// fonts held in statics can still free their faces at exit.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) LOG_ERROR("FreeType failed to start");
    return l;
  }();
  return lib;
}

std::vector<std::string>& Folders() {
  static std::vector<std::string> paths = {
      "/usr/share/fonts/truetype/dejavu",
      "/usr/share/fonts/truetype/droid",
  };
  return paths;
}

std::shared_ptr<Font>& AppDefault() {
  static std::shared_ptr<Font> font;
  return font;
}

// Ids start at 1 and are not reused, even after a face is closed.
int NextFaceId() {
  static int id = 0;
  return ++id;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path) {
  FT_Library lib = Library();
  if (!lib) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    LOG_ERROR("font face not readable: " + path);
    return nullptr;
  }
  auto f = std::unique_ptr<FontFace>(new FontFace());
  f->face_ = face;
  f->path_ = path;
  f->id_ = NextFaceId();
  f->units_per_em_ = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 2048.f;
  f->ascender_ = static_cast<float>(face->ascender);
  f->descender_ = static_cast<float>(face->descender);
  f->height_ = static_cast<float>(face->height);
  return f;
}

FontFace::~FontFace() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

// Returns 0 when the face lacks the character, which resolve() takes as the sign to try the next
// face.
std::uint32_t FontFace::glyph_index(char32_t cp) const {
  return FT_Get_Char_Index(static_cast<FT_Face>(face_), static_cast<FT_ULong>(cp));
}

float FontFace::advance_units(std::uint32_t glyph) {
  const auto it = advances_.find(glyph);
  if (it != advances_.end()) return it->second;
  FT_Face face = static_cast<FT_Face>(face_);
  float adv = 0.f;
  // Without scaling, FreeType gives the advance in font units, so one cached value per glyph does
  // for every size. A glyph that fails to load is cached as 0 and not tried again.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
    adv = static_cast<float>(face->glyph->advance.x);
  }
  advances_.emplace(glyph, adv);
  return adv;
}

// Replaces the whole list, default folders included. Fonts already loaded are not affected.
void Font::SetSearchPaths(std::vector<std::string> folders) { Folders() = std::move(folders); }
const std::vector<std::string>& Font::SearchPaths() { return Folders(); }

std::string Font::FindFontFile(const std::string& file_name) {
  // Folders are tried in order, so the first one holding the file wins. The error code keeps an
  // unreadable folder from throwing; it just counts as not found.
  for (const std::string& dir : Folders()) {
    std::error_code ec;
    const std::string path = dir + "/" + file_name;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

std::shared_ptr<Font> Font::Load(std::string name, const std::string& regular, const std::string& bold,
                                 const std::string& italic, const std::string& bold_italic,
                                 const std::vector<std::string>& fallbacks) {
  auto font = std::make_shared<Font>();
  font->name_ = std::move(name);
  // The order must match the numeric values of FontStyle, because resolve() uses them to index
  // styles_.
  const std::string* files[4] = {&regular, &bold, &italic, &bold_italic};
  for (int i = 0; i < 4; ++i) {
    if (files[i]->empty()) continue;
    const std::string path = FindFontFile(*files[i]);
    if (path.empty()) {
      LOG_ERROR("font file not found: " + *files[i]);
      continue;
    }
    font->styles_[i] = FontFace::Open(path);
  }
  // The regular face is required: resolve() and the line metrics use styles_[0] without a null
  // check. Missing styles or fallbacks only leave a log entry.
  if (!font->styles_[0]) {
    LOG_ERROR("font '" + font->name_ + "' has no regular face");
    return nullptr;
  }
  for (const std::string& file : fallbacks) {
    const std::string path = FindFontFile(file);
    if (path.empty()) {
      LOG_WARNING("fallback font file not found: " + file);
      continue;
    }
    if (auto face = FontFace::Open(path)) font->fallbacks_.push_back(std::move(face));
  }
  return font;
}

std::shared_ptr<Font> Font::Default() {
  if (const std::shared_ptr<Font>& set = AppDefault()) return set;
  return BuiltIn();
}

// Passing null brings back the built-in font.
void Font::SetDefault(std::shared_ptr<Font> font) { AppDefault() = std::move(font); }

std::shared_ptr<Font> Font::BuiltIn() {
  // Loaded once, with the folders set at the first call, and the result is kept even if null.
  // Search paths must therefore be set before that.
  static std::shared_ptr<Font> font =
      Load("DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
           "DejaVuSans-BoldOblique.ttf", {"DroidSansFallbackFull.ttf"});
  return font;
}

GlyphRef Font::resolve(char32_t cp, FontStyle style) {
  const int s = static_cast<int>(style);
  const bool want_bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  const bool want_italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
  // The styled face, else the regular one with the style made up, else a fallback, else .notdef.
  if (FontFace* f = styles_[s].get()) {
    // A real styled face needs nothing made up, so both flags are false. If bold italic is
    // missing, the bold face is not tried; the regular one gets both flags.
    if (std::uint32_t g = f->glyph_index(cp)) return {f, g, false, false};
  }
  FontFace* regular = styles_[0].get();
  if (std::uint32_t g = regular->glyph_index(cp)) return {regular, g, want_bold, want_italic};
  for (auto& f : fallbacks_) {
    if (std::uint32_t g = f->glyph_index(cp)) return {f.get(), g, want_bold, want_italic};
  }
  return {regular, 0, false, false};
}

float Font::advance(const GlyphRef& g, float size) {
  if (!g.face) return 0.f;
  // For example, 1024 units in a 2048-unit em at size 32 give 1024 / 2048 * 32 = 16.
  return g.face->advance_units(g.glyph) / g.face->units_per_em() * size;
}

// These metrics come from the regular face even for styled or fallback glyphs, so line spacing
// does not depend on the characters in the line.
float Font::ascender(float size) const { return styles_[0]->ascender() / styles_[0]->units_per_em() * size; }
float Font::descender(float size) const { return styles_[0]->descender() / styles_[0]->units_per_em() * size; }
float Font::line_height(float size) const {
  return styles_[0]->line_height_units() / styles_[0]->units_per_em() * size;
}

}  // namespace engine
