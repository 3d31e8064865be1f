/*
 * Builds small JPEG files in memory, from a TIFF block wrapped in an APP1 segment, and checks the
 * orientation read from each, with 1 expected for whatever is malformed or irrelevant.
 */
#include "recognition/exif.h"

#include <gtest/gtest.h>

#include <string>

namespace folioscan {
namespace {

// A JPEG start, an APP1 segment holding `tiff`, and a start of scan.
std::string jpegWithExif(const std::string& tiff) {
  const std::string app1 = std::string("Exif\0\0", 6) + tiff;
  // A JPEG segment's length counts its own two bytes but not the marker: 26 bytes of TIFF and 6 of
  // prefix give 34, written high byte first.
  const std::size_t length = app1.size() + 2;
  return std::string("\xFF\xD8\xFF\xE1", 4) + char(length >> 8) + char(length & 0xFF) +
         app1 + std::string("\xFF\xDA\x00\x02", 4);
}

// A TIFF block with one IFD entry: `tag` of `type`, count 1, value `value`.
std::string tiffWith(bool bigEndian, int tag, int type, int value) {
  auto u16 = [&](int v) {
    return bigEndian ? std::string{char(v >> 8), char(v & 0xFF)}
                     : std::string{char(v & 0xFF), char(v >> 8)};
  };
  // Only values that fit 16 bits come out right; the upper half is zero.
  auto u32 = [&](int v) {
    return bigEndian ? u16(0) + u16(v) : u16(v) + u16(0);
  };
  // Offset 8 puts the IFD right after the header. A two-byte value fills the front of its
  // four-byte field in either byte order, so the padding follows it.
  return (bigEndian ? "MM" : "II") + u16(42) + u32(8) + u16(1) + u16(tag) +
         u16(type) + u32(1) + u16(value) + u16(0) + u32(0);
}

TEST(ExifOrientation, ReadsTheTagAndDistrustsTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    int want;
  };
  // Cutting 14 of its 42 bytes ends the file halfway through the entry's count, before the value.
  const std::string turned = jpegWithExif(tiffWith(true, 0x0112, 3, 6));
  const Case cases[] = {
      {"big endian, turn clockwise", turned, 6},
      {"little endian, upside down", jpegWithExif(tiffWith(false, 0x0112, 3, 3)), 3},
      {"mirrored", jpegWithExif(tiffWith(false, 0x0112, 3, 2)), 2},
      {"another tag only", jpegWithExif(tiffWith(true, 0x010F, 3, 6)), 1},
      {"out of range value", jpegWithExif(tiffWith(true, 0x0112, 3, 9)), 1},
      {"wrong type", jpegWithExif(tiffWith(true, 0x0112, 4, 6)), 1},
      {"not a jpeg", "\x89PNG\r\n\x1a\n", 1},
      {"empty", "", 1},
      {"cut inside the tag", turned.substr(0, turned.size() - 14), 1},
      {"segment longer than the file", std::string("\xFF\xD8\xFF\xE1\x40\x00Exif", 10), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(exifOrientation(c.bytes), c.want) << c.name;
}

}  // namespace
}  // namespace folioscan
