#include "engine_check/control_image.h"

// The one file that draws text itself; nothing else in the program needs a
// font, so FreeType and fontconfig stay behind this file.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "cli/process.h"
#include "output/text.h"

namespace folioscan {
namespace {

constexpr int kPixelSize = 90;
constexpr int kPenX = 40;
constexpr int kBaselineFromBottom = 100;
constexpr int kBytesPerPixel = 4;
constexpr int kSampleStep = 3;
constexpr std::uint8_t kDarkBelow = 128;
// A stray speck or two must not pass for text; the control string at 90
// pixels leaves about two thousand dark samples.
constexpr int kMaxDarkSamplesOfBlank = 50;

struct FcPatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternRelease>;

struct FtLibraryRelease {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using FtLibraryPtr = std::unique_ptr<FT_LibraryRec_, FtLibraryRelease>;

struct FtFaceRelease {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FtFacePtr = std::unique_ptr<FT_FaceRec_, FtFaceRelease>;

struct FontFile {
  std::string file;
  int index = 0;  // the face within a collection
};

struct FcConfigRelease {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigRelease>;

// The face fontconfig gives for "sans-serif", the same one a desktop would
// pick. A configuration of our own, released after the look-up, so that the
// process holds nothing of fontconfig's afterwards.
std::optional<FontFile> defaultSansSerif() {
  FcConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) return std::nullopt;
  FcPatternPtr pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
  if (!pattern) return std::nullopt;
  if (!FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern)) {
    return std::nullopt;
  }
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FcPatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
  if (!match) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  FontFile font;
  // The string belongs to `match`: copy it before the pattern goes.
  font.file = reinterpret_cast<const char*>(file);
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.index) !=
      FcResultMatch) {
    font.index = 0;
  }
  return font;
}

// Lays black at `glyph`'s coverage over what is on the page, so the edges of
// letters stay grey as the engine would see them on a real scan. The page is
// opaque, so alpha stays 255 and premultiplying changes nothing.
void blendGlyph(const FT_Bitmap& glyph, int left, int top, Bitmap& page) {
  const int rows = static_cast<int>(glyph.rows);
  const int columns = static_cast<int>(glyph.width);
  // A negative pitch means the rows are stored bottom-up.
  const unsigned char* topRow = glyph.buffer;
  if (glyph.pitch < 0) {
    topRow -= static_cast<std::ptrdiff_t>(glyph.pitch) * (rows - 1);
  }
  for (int r = 0; r < rows; ++r) {
    const int y = top + r;
    if (y < 0 || y >= page.height) continue;
    const unsigned char* coverage =
        topRow + static_cast<std::ptrdiff_t>(glyph.pitch) * r;
    for (int c = 0; c < columns; ++c) {
      const int x = left + c;
      if (x < 0 || x >= page.width || coverage[c] == 0) continue;
      std::uint8_t* pixel =
          &page.pixels[static_cast<std::size_t>(y) * page.stride +
                       static_cast<std::size_t>(x) * kBytesPerPixel];
      const int keep = 255 - coverage[c];
      for (int k = 0; k < 3; ++k) pixel[k] = (pixel[k] * keep + 127) / 255;
    }
  }
}

// Draws CONTROL_TEXT onto `page`. False when there is no usable font or
// FreeType fails on any glyph; the page may then hold part of the text.
bool drawControlText(Bitmap& page) {
  std::optional<FontFile> font = defaultSansSerif();
  if (!font) return false;

  // Declared before the face so that the face is let go first.
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) return false;
  FtLibraryPtr library(rawLibrary);

  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), font->file.c_str(), font->index, &rawFace) !=
      0) {
    return false;
  }
  FtFacePtr face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, kPixelSize) != 0) return false;

  const int baselineRow = page.height - kBaselineFromBottom;
  const bool kerning = FT_HAS_KERNING(face.get());
  FT_Pos pen = static_cast<FT_Pos>(kPenX) * 64;  // 26.6 fixed point
  FT_UInt previous = 0;
  for (std::size_t at = 0; at < CONTROL_TEXT.size();) {
    const CodePoint next = decodeUtf8(CONTROL_TEXT, at);
    at += next.length;
    const char32_t cp = next.value;
    const FT_UInt glyphIndex = FT_Get_Char_Index(face.get(), cp);
    if (kerning && previous != 0 && glyphIndex != 0) {
      FT_Vector delta{};
      if (FT_Get_Kerning(face.get(), previous, glyphIndex, FT_KERNING_DEFAULT,
                         &delta) == 0) {
        pen += delta.x;
      }
    }
    // Outlines only: an embedded bitmap strike may come as one bit a pixel,
    // which would lose the coverage the blending relies on.
    if (FT_Load_Glyph(face.get(), glyphIndex,
                      FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) {
      return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    blendGlyph(slot->bitmap,
               static_cast<int>((pen + 32) >> 6) + slot->bitmap_left,
               baselineRow - slot->bitmap_top, page);
    pen += slot->advance.x;
    previous = glyphIndex;
  }
  return true;
}

}  // namespace

std::optional<Bitmap> controlImage() {
  Bitmap page;
  page.width = kControlWidth;
  page.height = kControlHeight;
  page.stride = kControlWidth * kBytesPerPixel;
  page.pixels.assign(static_cast<std::size_t>(page.stride) * page.height,
                     0xFF);  // opaque white
  if (!drawControlText(page) || !controlTextDrawn(page)) return std::nullopt;
  return page;
}

bool controlTextDrawn(const Bitmap& bitmap) {
  // A buffer too small for the sampled grid cannot hold the control text,
  // and reading on would run past its end.
  if (bitmap.width < kControlWidth || bitmap.height < kControlHeight ||
      bitmap.stride < kControlWidth * kBytesPerPixel ||
      bitmap.pixels.size() <
          static_cast<std::size_t>(kControlHeight - 1) * bitmap.stride +
              static_cast<std::size_t>(kControlWidth) * kBytesPerPixel) {
    return false;
  }
  int dark = 0;
  for (int row = 0; row < kControlHeight; row += kSampleStep) {
    for (int column = 0; column < kControlWidth; column += kSampleStep) {
      const std::uint8_t red =
          bitmap.pixels[static_cast<std::size_t>(row) * bitmap.stride +
                        static_cast<std::size_t>(column) * kBytesPerPixel];
      if (red < kDarkBelow && ++dark > kMaxDarkSamplesOfBlank) return true;
    }
  }
  return false;
}

}  // namespace folioscan
