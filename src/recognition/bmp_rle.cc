#include "recognition/bmp_rle.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace folioscan {
namespace {

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

std::uint32_t little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + i]);
  return value;
}

std::uint16_t little16(const std::string& bytes, std::size_t at) {
  return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

}  // namespace

std::optional<Bitmap> decodeRunLengthBmp(const std::string& bytes,
                                         double maxPixels) {
  constexpr std::size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M')
    return std::nullopt;
  const std::uint32_t infoSize = little32(bytes, 14);
  const auto width = std::int32_t(little32(bytes, 18));
  const auto height = std::int32_t(little32(bytes, 22));
  const int bitsPerPixel = little16(bytes, 28);
  const std::uint32_t compression = little32(bytes, 30);
  const bool rle8 = compression == kRle8 && bitsPerPixel == 8;
  const bool rle4 = compression == kRle4 && bitsPerPixel == 4;
  // Run-length bitmaps are stored bottom row first; a top-down one is
  // invalid.
  if ((!rle8 && !rle4) || infoSize < 40 || width <= 0 || height <= 0 ||
      double(width) * height > maxPixels)
    return std::nullopt;

  const std::size_t colours = std::size_t(1) << bitsPerPixel;
  std::uint32_t used = little32(bytes, 46);
  if (used == 0 || used > colours) used = std::uint32_t(colours);
  const std::size_t paletteAt = kFileHeader + infoSize;
  const std::size_t pixelsAt = little32(bytes, 10);
  if (paletteAt + std::size_t(used) * 4 > bytes.size() || pixelsAt >= bytes.size())
    return std::nullopt;
  // Indices past the palette (broken files have them) show as black.
  std::vector<std::uint32_t> palette(colours, 0);
  for (std::size_t i = 0; i < used; ++i)
    palette[i] = little32(bytes, paletteAt + i * 4) & 0xffffff;

  // Pixels the runs skip (by a jump or an early end) are left at index 0,
  // the usual ground.
  std::vector<std::uint8_t> index(std::size_t(width) * height, 0);
  long x = 0, y = 0;  // y counts rows from the bottom
  auto put = [&](int value) {
    if (x < width && y < height) index[std::size_t(height - 1 - y) * width + x] = std::uint8_t(value);
    ++x;
  };
  std::size_t at = pixelsAt;
  bool ended = false;
  while (!ended && at + 1 < bytes.size()) {
    const int count = std::uint8_t(bytes[at]);
    const int value = std::uint8_t(bytes[at + 1]);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i)
        put(rle8 ? value : (i % 2 == 0 ? value >> 4 : value & 15));
    } else if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      ended = true;
    } else if (value == 2) {  // jump right and up
      if (at + 2 > bytes.size()) break;
      x += std::uint8_t(bytes[at]);
      y += std::uint8_t(bytes[at + 1]);
      at += 2;
    } else {  // `value` pixels written out, padded to an even byte count
      const std::size_t stored = rle8 ? value : (value + 1) / 2;
      if (at + stored > bytes.size()) break;
      for (int i = 0; i < value; ++i) {
        const int byte = std::uint8_t(bytes[at + (rle8 ? i : i / 2)]);
        put(rle8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 15));
      }
      at += stored + stored % 2;
    }
  }

  // A file cut short is broken, as a truncated PNG or JPEG is.
  if (!ended) return std::nullopt;

  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.stride = width * 4;
  const auto pixelsPerMetre = std::int32_t(little32(bytes, 38));
  if (pixelsPerMetre > 0) bitmap.dpi = int(std::lround(pixelsPerMetre * 0.0254));
  bitmap.pixels.resize(std::size_t(bitmap.stride) * height);
  std::uint8_t* out = bitmap.pixels.data();
  for (std::uint8_t i : index) {
    const std::uint32_t bgr = palette[i];
    *out++ = std::uint8_t(bgr >> 16);
    *out++ = std::uint8_t(bgr >> 8);
    *out++ = std::uint8_t(bgr);
    *out++ = 255;
  }
  return bitmap;
}

}  // namespace folioscan
