#include "recognition/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace folioscan {
namespace {

void put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xff);
}

// A bitmap file with a 40-byte header, the given palette (one grey level
// per entry) and run-length data.
std::string bmpFile(int width, int height, int bitsPerPixel, int compression,
                    const std::vector<std::uint8_t>& greys,
                    const std::vector<std::uint8_t>& runs) {
  std::string info;
  put32(info, 40);
  put32(info, std::uint32_t(width));
  put32(info, std::uint32_t(height));
  info += char(1), info += char(0);  // planes
  info += char(bitsPerPixel), info += char(0);
  put32(info, std::uint32_t(compression));
  put32(info, std::uint32_t(runs.size()));
  put32(info, 11811);  // 300 dpi
  put32(info, 11811);
  put32(info, std::uint32_t(greys.size()));
  put32(info, 0);
  std::string palette;
  for (std::uint8_t g : greys) palette += {char(g), char(g), char(g), char(0)};
  const std::uint32_t offset = std::uint32_t(14 + info.size() + palette.size());
  std::string file = "BM";
  put32(file, std::uint32_t(offset + runs.size()));
  put32(file, 0);
  put32(file, offset);
  file += info + palette;
  file.append(runs.begin(), runs.end());
  return file;
}

// The red channel of each pixel, top row first: the palettes here are grey.
std::vector<std::uint8_t> greysOf(const Bitmap& bitmap) {
  std::vector<std::uint8_t> greys;
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x)
      greys.push_back(bitmap.pixels[std::size_t(y) * bitmap.stride + x * 4]);
  return greys;
}

const std::vector<std::uint8_t> kGreys = {255, 0, 128};

// A bit-field bitmap: a header of `infoSize` bytes (40 with the three colour
// masks after it, 56 or more with four inside it), then `pixels` as stored.
std::string bitFieldFile(int width, int height, int bitsPerPixel, std::uint32_t infoSize,
                         const std::vector<std::uint32_t>& masks,
                         const std::vector<std::uint8_t>& pixels) {
  std::string info;
  put32(info, infoSize);
  put32(info, std::uint32_t(width));
  put32(info, std::uint32_t(height));
  info += char(1), info += char(0);
  info += char(bitsPerPixel), info += char(0);
  put32(info, 3);
  for (int i = 0; i < 5; ++i) put32(info, 0);
  for (std::uint32_t mask : masks) put32(info, mask);
  while (info.size() < infoSize) info += char(0);
  const std::uint32_t offset = std::uint32_t(14 + info.size());
  std::string file = "BM";
  put32(file, std::uint32_t(offset + pixels.size()));
  put32(file, 0);
  put32(file, offset);
  file += info;
  file.append(pixels.begin(), pixels.end());
  return file;
}

// Red, green and blue of each pixel, top row first.
std::vector<int> coloursOf(const Bitmap& bitmap) {
  std::vector<int> colours;
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x)
      for (int c = 0; c < 3; ++c)
        colours.push_back(bitmap.pixels[std::size_t(y) * bitmap.stride + x * 4 + c]);
  return colours;
}

const std::vector<std::uint32_t> kArgb = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};

TEST(CompressedBmp, BitFieldPixelsAreLaidOnWhite) {
  // Bottom row first: opaque red, then black at alpha 0 (which shows white);
  // top row: black at half alpha, opaque blue.
  const std::vector<std::uint8_t> pixels = {0, 0, 255, 255, 0, 0, 0, 0,
                                            0, 0, 0, 128, 255, 0, 0, 255};
  std::optional<Bitmap> bitmap =
      decodeCompressedBmp(bitFieldFile(2, 2, 32, 124, kArgb, pixels), 1e6);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(coloursOf(*bitmap),
            (std::vector<int>{127, 127, 127, 0, 0, 255, 255, 0, 0, 255, 255, 255}));
}

TEST(CompressedBmp, BitFieldForms) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> want;
  };
  const std::vector<std::uint8_t> redThenGrey = {0, 0, 255, 0, 64, 64, 64, 0};
  const std::vector<Case> cases = {
      // Alpha bytes all 0: the writer left them unused, the picture is opaque.
      {"alpha never set", bitFieldFile(2, 1, 32, 124, kArgb, redThenGrey),
       {255, 0, 0, 64, 64, 64}},
      // A 40-byte header has no alpha mask: the fourth byte is not alpha.
      {"three masks after a short header", bitFieldFile(2, 1, 32, 40, {0xff0000, 0xff00, 0xff}, redThenGrey),
       {255, 0, 0, 64, 64, 64}},
      // 5-6-5: pure green, then white; each row padded to four bytes.
      {"sixteen bits", bitFieldFile(2, 1, 16, 40, {0xf800, 0x07e0, 0x001f}, {0xe0, 0x07, 0xff, 0xff}),
       {0, 255, 0, 255, 255, 255}},
      // A negative height: the top row comes first.
      {"top row first", bitFieldFile(1, -2, 32, 40, {0xff0000, 0xff00, 0xff}, redThenGrey),
       {255, 0, 0, 64, 64, 64}},
  };
  for (const Case& c : cases) {
    std::optional<Bitmap> bitmap = decodeCompressedBmp(c.bytes, 1e6);
    ASSERT_TRUE(bitmap) << c.name;
    EXPECT_EQ(coloursOf(*bitmap), c.want) << c.name;
  }
}

TEST(CompressedBmp, EightBitRunsCopiesJumpsAndRows) {
  // Bottom row: a run of two 1s, then three pixels written out (padded to
  // an even count), then its end. Top row: a jump of two to the right,
  // a 2, the end of the picture; the skipped pixels keep index 0.
  const std::vector<std::uint8_t> runs = {2, 1, 0, 3, 2, 0, 1, 0,    0, 0,
                                          0, 2, 2, 0, 1, 2, 0, 1};
  std::optional<Bitmap> bitmap = decodeCompressedBmp(bmpFile(5, 2, 8, 1, kGreys, runs), 1e6);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 5);
  EXPECT_EQ(bitmap->height, 2);
  EXPECT_EQ(bitmap->dpi, 300);
  EXPECT_EQ(greysOf(*bitmap), (std::vector<std::uint8_t>{255, 255, 128, 255, 255,  //
                                                          0, 0, 128, 255, 0}));
  EXPECT_EQ(bitmap->pixels[3], 255);  // opaque
}

TEST(CompressedBmp, FourBitRunsAlternateTheirTwoPixels) {
  // A run of five alternating 1 and 2; then three pixels written out in two
  // bytes (padded to four).
  const std::vector<std::uint8_t> runs = {5, 0x12, 0, 3, 0x21, 0x00, 0, 0, 0, 1};
  std::optional<Bitmap> bitmap = decodeCompressedBmp(bmpFile(8, 1, 4, 2, kGreys, runs), 1e6);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(greysOf(*bitmap),
            (std::vector<std::uint8_t>{0, 128, 0, 128, 0, 128, 0, 255}));
}

TEST(CompressedBmp, OtherFilesAreNotItsToRead) {
  const std::vector<std::uint8_t> runs = {2, 1, 0, 1};
  struct Case {
    const char* name;
    std::string bytes;
    double maxPixels = 1e6;
  };
  std::string notBmp = bmpFile(2, 1, 8, 1, kGreys, runs);
  notBmp[0] = 'P';
  const std::string whole = bmpFile(2, 1, 8, 1, kGreys, runs);
  const std::vector<Case> cases = {
      {"uncompressed, left to the image library", bmpFile(2, 1, 8, 0, kGreys, {1, 1, 0, 0})},
      {"not a bitmap", notBmp},
      {"eight-bit runs said to be four-bit", bmpFile(2, 1, 8, 2, kGreys, runs)},
      {"stored top row first", bmpFile(2, -1, 8, 1, kGreys, runs)},
      {"no width", bmpFile(0, 1, 8, 1, kGreys, runs)},
      {"cut before the end of the picture", whole.substr(0, whole.size() - 2)},
      {"cut inside the header", whole.substr(0, 30)},
      {"larger than allowed", bmpFile(2000, 2000, 8, 1, kGreys, runs), 1e6},
      {"bit fields cut short", bitFieldFile(2, 2, 32, 124, kArgb, {0, 0, 255, 255})},
      {"bit fields at 24 bits", bitFieldFile(1, 1, 24, 40, kArgb, {0, 0, 255, 0})},
  };
  for (const Case& c : cases) EXPECT_FALSE(decodeCompressedBmp(c.bytes, c.maxPixels)) << c.name;
}

}  // namespace
}  // namespace folioscan
