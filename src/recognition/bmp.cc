#include "recognition/bmp.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace folioscan {
namespace {

// The compression field's values.
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kMasksAt = kFileHeader + 40;

std::uint32_t little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + i]);
  return value;
}

std::uint16_t little16(const std::string& bytes, std::size_t at) {
  return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

struct BmpHeader {
  std::uint32_t infoSize = 0;
  int width = 0;
  int height = 0;  // negative: the top row is stored first
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::size_t pixelsAt = 0;
};

Bitmap opaqueBitmap(int width, int height, const std::string& bytes) {
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.stride = width * 4;
  const auto pixelsPerMetre = std::int32_t(little32(bytes, 38));
  if (pixelsPerMetre > 0) bitmap.dpi = int(std::lround(pixelsPerMetre * 0.0254));
  bitmap.pixels.assign(std::size_t(bitmap.stride) * height, 255);
  return bitmap;
}

std::optional<Bitmap> runLengthPixels(const std::string& bytes, const BmpHeader& header) {
  const bool rle8 = header.compression == kRle8;
  const int width = header.width, height = header.height;
  // Run-length bitmaps are stored bottom row first; a top-down one is
  // invalid.
  if (height <= 0) return std::nullopt;
  const std::size_t colours = std::size_t(1) << header.bitsPerPixel;
  std::uint32_t used = little32(bytes, 46);
  if (used == 0 || used > colours) used = std::uint32_t(colours);
  const std::size_t paletteAt = kFileHeader + header.infoSize;
  if (paletteAt + std::size_t(used) * 4 > bytes.size()) return std::nullopt;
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
  std::size_t at = header.pixelsAt;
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

  Bitmap bitmap = opaqueBitmap(width, height, bytes);
  std::uint8_t* out = bitmap.pixels.data();
  for (std::uint8_t i : index) {
    const std::uint32_t bgr = palette[i];
    *out++ = std::uint8_t(bgr >> 16);
    *out++ = std::uint8_t(bgr >> 8);
    *out++ = std::uint8_t(bgr);
    ++out;
  }
  return bitmap;
}

// One channel's value under `mask`, stretched to 0..255.
int channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t top = mask >> shift;
  return int(((pixel & mask) >> shift) * 255 / top);
}

std::optional<Bitmap> bitFieldPixels(const std::string& bytes, const BmpHeader& header) {
  if (header.bitsPerPixel != 16 && header.bitsPerPixel != 32) return std::nullopt;
  // The masks follow a 40-byte header, or stand inside a longer one, at the
  // same place; the alpha mask only where the header or the form has one.
  if (bytes.size() < kMasksAt + 16) return std::nullopt;
  const std::uint32_t red = little32(bytes, kMasksAt);
  const std::uint32_t green = little32(bytes, kMasksAt + 4);
  const std::uint32_t blue = little32(bytes, kMasksAt + 8);
  const bool hasAlpha = header.infoSize >= 56 || header.compression == kAlphaBitFields;
  const std::uint32_t alphaMask = hasAlpha ? little32(bytes, kMasksAt + 12) : 0;
  const int width = header.width, height = std::abs(header.height);
  const std::size_t rowBytes = (std::size_t(width) * header.bitsPerPixel + 31) / 32 * 4;
  if (header.pixelsAt + rowBytes * height > bytes.size()) return std::nullopt;

  auto pixelAt = [&](int x, int y) {
    const int stored = header.height > 0 ? height - 1 - y : y;
    const std::size_t at = header.pixelsAt + rowBytes * stored +
                           std::size_t(x) * (header.bitsPerPixel / 8);
    return header.bitsPerPixel == 32 ? little32(bytes, at) : std::uint32_t(little16(bytes, at));
  };
  // Many writers leave the alpha bytes at 0 for an opaque picture: alpha
  // counts only when some pixel has any.
  bool alphaUsed = false;
  for (int y = 0; alphaMask != 0 && y < height && !alphaUsed; ++y)
    for (int x = 0; x < width && !alphaUsed; ++x) alphaUsed = (pixelAt(x, y) & alphaMask) != 0;

  Bitmap bitmap = opaqueBitmap(width, height, bytes);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = bitmap.pixels.data() + std::size_t(y) * bitmap.stride;
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint32_t pixel = pixelAt(x, y);
      const int alpha = alphaUsed ? channel(pixel, alphaMask) : 255;
      const int rgb[3] = {channel(pixel, red), channel(pixel, green), channel(pixel, blue)};
      for (int c = 0; c < 3; ++c)
        out[c] = std::uint8_t((rgb[c] * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return bitmap;
}

}  // namespace

std::optional<Bitmap> decodeCompressedBmp(const std::string& bytes, double maxPixels) {
  if (bytes.size() < kMasksAt || bytes[0] != 'B' || bytes[1] != 'M')
    return std::nullopt;
  BmpHeader header;
  header.infoSize = little32(bytes, 14);
  header.width = std::int32_t(little32(bytes, 18));
  header.height = std::int32_t(little32(bytes, 22));
  header.bitsPerPixel = little16(bytes, 28);
  header.compression = little32(bytes, 30);
  header.pixelsAt = little32(bytes, 10);
  if (header.infoSize < 40 || header.width <= 0 || header.height == 0 ||
      header.height == INT32_MIN || header.pixelsAt >= bytes.size() ||
      double(header.width) * std::abs(header.height) > maxPixels)
    return std::nullopt;
  if ((header.compression == kRle8 && header.bitsPerPixel == 8) ||
      (header.compression == kRle4 && header.bitsPerPixel == 4))
    return runLengthPixels(bytes, header);
  if (header.compression == kBitFields || header.compression == kAlphaBitFields)
    return bitFieldPixels(bytes, header);
  return std::nullopt;
}

}  // namespace folioscan
