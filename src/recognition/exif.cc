#include "recognition/exif.h"

#include <cstdint>

namespace folioscan {
namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// Reads TIFF's integers in the byte order its header names; every read is
// checked against the end, since the block comes from an untrusted file.
struct TiffReader {
  std::string_view tiff;
  bool bigEndian = false;

  bool fits(std::size_t at, std::size_t n) const {
    return at <= tiff.size() && n <= tiff.size() - at;
  }
  std::uint32_t read(std::size_t at, int n) const {
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t byte = static_cast<unsigned char>(tiff[at + i]);
      value |= bigEndian ? byte << (8 * (n - 1 - i)) : byte << (8 * i);
    }
    return value;
  }
};

int orientationInTiff(std::string_view tiff) {
  TiffReader r{tiff};
  if (!r.fits(0, 8)) return 1;
  if (tiff.substr(0, 2) == "MM")
    r.bigEndian = true;
  else if (tiff.substr(0, 2) != "II")
    return 1;
  if (r.read(2, 2) != 42) return 1;
  const std::size_t ifd = r.read(4, 4);
  if (!r.fits(ifd, 2)) return 1;
  const std::size_t entries = r.read(ifd, 2);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = ifd + 2 + 12 * i;
    if (!r.fits(entry, 12)) return 1;
    if (r.read(entry, 2) != kOrientationTag) continue;
    if (r.read(entry + 2, 2) != kShortType || r.read(entry + 4, 4) != 1) return 1;
    const std::uint32_t value = r.read(entry + 8, 2);
    return value >= 1 && value <= 8 ? int(value) : 1;
  }
  return 1;
}

}  // namespace

int exifOrientation(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.substr(0, 2) != "\xFF\xD8") return 1;
  // The EXIF block is an APP1 segment among the markers before the image.
  std::size_t at = 2;
  while (at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
    const unsigned char marker = bytes[at + 1];
    // Start of scan or end of image: no tag came before the pixels.
    if (marker == 0xDA || marker == 0xD9) return 1;
    const std::size_t length = (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                               static_cast<unsigned char>(bytes[at + 3]);
    if (length < 2 || at + 2 + length > bytes.size()) return 1;
    std::string_view segment = bytes.substr(at + 4, length - 2);
    if (marker == 0xE1 && segment.substr(0, 6) == std::string_view("Exif\0\0", 6))
      return orientationInTiff(segment.substr(6));
    at += 2 + length;
  }
  return 1;
}

}  // namespace folioscan
