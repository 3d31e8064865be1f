#include "recognition/pix.h"

#include <algorithm>

namespace folioscan {
namespace {

// Letters stand at least this many grey levels off their ground; the grain
// of a shadow or of a coloured band stays within it.
constexpr int kLetterContrast = 64;
// How far the blend of an area's edge into the page runs each way, in
// pixels.
constexpr int kRimWidth = 3;

}  // namespace

void silenceLeptonica() { setMsgSeverity(L_SEVERITY_NONE); }

PixPtr greyFromBitmap(const Bitmap& bitmap) {
  PixPtr grey(pixCreate(bitmap.width, bitmap.height, 8));
  if (!grey) return nullptr;
  pixSetResolution(grey.get(), bitmap.dpi, bitmap.dpi);
  const int wpl = pixGetWpl(grey.get());
  l_uint32* data = pixGetData(grey.get());
  for (int y = 0; y < bitmap.height; ++y) {
    const std::uint8_t* in = bitmap.pixels.data() + std::size_t(y) * bitmap.stride;
    l_uint32* out = data + std::size_t(y) * wpl;
    for (int x = 0; x < bitmap.width; ++x, in += 4) {
      // Premultiplied, so laying the pixel on white adds what alpha leaves.
      const int clear = 255 - in[3];
      const int r = std::min(255, in[0] + clear);
      const int g = std::min(255, in[1] + clear);
      const int b = std::min(255, in[2] + clear);
      SET_DATA_BYTE(out, x, (r * 299 + g * 587 + b * 114 + 500) / 1000);
    }
  }
  return grey;
}

Bitmap bitmapFromPix(Pix* pix) {
  PixPtr rgb(pixGetSpp(pix) == 4 && pixGetDepth(pix) == 32
                 ? pixAlphaBlendUniform(pix, 0xffffff00)
                 : pixConvertTo32(pix));
  Bitmap bitmap;
  if (!rgb) return bitmap;
  bitmap.width = pixGetWidth(rgb.get());
  bitmap.height = pixGetHeight(rgb.get());
  bitmap.stride = bitmap.width * 4;
  bitmap.dpi = pixGetXRes(pix);
  bitmap.pixels.resize(std::size_t(bitmap.stride) * bitmap.height);
  const int wpl = pixGetWpl(rgb.get());
  const l_uint32* data = pixGetData(rgb.get());
  for (int y = 0; y < bitmap.height; ++y) {
    const l_uint32* in = data + std::size_t(y) * wpl;
    std::uint8_t* out = bitmap.pixels.data() + std::size_t(y) * bitmap.stride;
    for (int x = 0; x < bitmap.width; ++x, out += 4) {
      out[0] = static_cast<std::uint8_t>(in[x] >> 24);
      out[1] = static_cast<std::uint8_t>(in[x] >> 16);
      out[2] = static_cast<std::uint8_t>(in[x] >> 8);
      out[3] = 255;
    }
  }
  return bitmap;
}

int greyAt(Pix* pix, int x, int y) {
  l_uint32 value = 0;
  pixGetPixel(pix, x, y, &value);
  return int(value);
}

void lightenDarkArea(Pix* page, const Box& found, int inkLevel) {
  // With the rim round it, as far as the page goes.
  const Box box = {std::max(0, found.left - kRimWidth), std::max(0, found.top - kRimWidth),
                   std::min(pixGetWidth(page), found.right + kRimWidth),
                   std::min(pixGetHeight(page), found.bottom + kRimWidth)};
  if (box.width() <= 0 || box.height() <= 0) return;
  BOX* region = boxCreate(box.left, box.top, box.width(), box.height());
  PixPtr area(pixClipRectangle(page, region, nullptr));
  boxDestroy(&region);
  if (!area) return;
  // The area itself with the letters it encloses; what is left is outside.
  PixPtr dark(pixThresholdToBinary(area.get(), inkLevel));
  PixPtr inside(dark ? pixFillClosedBorders(dark.get(), 4) : nullptr);
  if (!inside) return;
  // The area's ground is the bulk of it. Found on the page as it came, the
  // area may be dark no more (a photo's shadow, since evened out), or be
  // dark ground under darker letters (a shadow left as it was): either
  // turned around would lose its letters. Only light letters on a dark
  // ground are turned.
  l_uint32 ground = 0;
  pixGetRankValue(area.get(), 1, 0.5f, &ground);
  if (int(ground) >= inkLevel) return;
  NUMA* counts = pixGetGrayHistogramMasked(area.get(), inside.get(), 0, 0, 1);
  if (!counts) return;
  double lighter = 0, darker = 0;
  for (int level = 0; level < 256; ++level) {
    l_float32 count = 0;
    numaGetFValue(counts, level, &count);
    if (level > int(ground) + kLetterContrast) lighter += count;
    if (level < int(ground) - kLetterContrast) darker += count;
  }
  numaDestroy(&counts);
  if (darker >= lighter) return;
  PixPtr outside(pixInvert(nullptr, inside.get()));
  PixPtr original(pixCopy(nullptr, area.get()));
  pixInvert(area.get(), area.get());
  if (ground < 255) pixMultConstantGray(area.get(), 255.0f / (255 - ground));
  if (outside && original) pixCombineMasked(area.get(), original.get(), outside.get());
  // The area's anti-aliased rim, half ground and half page, would stay as a
  // grey outline round the lightened area, which the engine reads as "|" or
  // "—" beside its first letters: it goes white with the ground.
  const int reach = 2 * kRimWidth + 1;
  PixPtr grownIn(pixDilateBrick(nullptr, inside.get(), reach, reach));
  PixPtr grownOut(outside ? pixDilateBrick(nullptr, outside.get(), reach, reach) : nullptr);
  if (grownIn && grownOut) {
    PixPtr rim(pixAnd(nullptr, grownIn.get(), grownOut.get()));
    if (rim) pixSetMasked(area.get(), rim.get(), 255);
  }
  pixRasterop(page, box.left, box.top, box.width(), box.height(), PIX_SRC, area.get(), 0, 0);
}

}  // namespace folioscan
