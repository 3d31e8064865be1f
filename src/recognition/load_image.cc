// Reading the page file. Leptonica decodes what it knows, libheif decodes
// HEIC/HEIF photos, and run-length and bit-field bitmaps are read here; we make
// sure that what we hand them is an ordinary file of a sane size, and stand a
// photo the way its camera's tag says.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <iterator>

#include "recognition/bmp.h"
#include "recognition/engine.h"
#include "recognition/exif.h"
#include "recognition/pix.h"

#ifdef FOLIOSCAN_HAVE_HEIF
#include <libheif/heif.h>
#endif

namespace folioscan {
namespace {

// A decoded page larger than this is refused rather than risking gigabytes
// for a crafted header (a 12-megapixel photo is 48 MB as RGBA).
constexpr double kMaxPixels = 200e6;

std::optional<std::string> readRegularFile(const std::string& file) {
  struct stat info {};
  // Only ordinary files: a directory, a FIFO or a device is no page, and
  // reading a FIFO could block forever.
  if (file.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)),
                    std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Image libraries under Leptonica (libpng, libtiff) print their complaints
// about a broken file straight to stderr. The page is loaded before any
// other thread exists, so stderr can be pointed away for that long.
class StderrSilenced {
 public:
  StderrSilenced() : saved_(::dup(STDERR_FILENO)) {
    int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && devnull >= 0) ::dup2(devnull, STDERR_FILENO);
    if (devnull >= 0) ::close(devnull);
  }
  ~StderrSilenced() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;

 private:
  int saved_;
};

// The pixels turned and mirrored as EXIF `orientation` says, so that the
// page stands as the photographer saw it.
PixPtr oriented(PixPtr pix, int orientation) {
  // Clockwise quarter turns, then whether to mirror left to right.
  static const int kTurns[9] = {0, 0, 0, 2, 2, 1, 1, 3, 3};
  static const bool kMirror[9] = {false, false, true, false, true,
                                  true, false, true, false};
  if (orientation < 1 || orientation > 8) return pix;
  if (kTurns[orientation] != 0) {
    PixPtr turned(pixRotateOrth(pix.get(), kTurns[orientation]));
    if (turned) pix = std::move(turned);
  }
  if (kMirror[orientation]) pixFlipLR(pix.get(), pix.get());
  return pix;
}

#ifdef FOLIOSCAN_HAVE_HEIF
// A HEIC/HEIF photo as a bitmap on white; libheif applies the file's own
// rotation and mirroring. Nothing when the bytes are not one or do not decode.
std::optional<Bitmap> decodeHeif(const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (heif_check_filetype(data, int(std::min<std::size_t>(bytes.size(), 64))) !=
      heif_filetype_yes_supported)
    return std::nullopt;
  std::unique_ptr<heif_context, decltype(&heif_context_free)> context(
      heif_context_alloc(), heif_context_free);
  if (!context || heif_context_read_from_memory_without_copy(
                      context.get(), data, bytes.size(), nullptr)
                          .code != heif_error_Ok)
    return std::nullopt;
  heif_image_handle* rawHandle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code !=
      heif_error_Ok)
    return std::nullopt;
  std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(
      rawHandle, heif_image_handle_release);
  const double pixels = double(heif_image_handle_get_width(handle.get())) *
                        heif_image_handle_get_height(handle.get());
  if (pixels <= 0 || pixels > kMaxPixels) return std::nullopt;
  heif_image* rawImage = nullptr;
  if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                        heif_chroma_interleaved_RGBA, nullptr)
          .code != heif_error_Ok)
    return std::nullopt;
  std::unique_ptr<heif_image, decltype(&heif_image_release)> image(
      rawImage, heif_image_release);
  int stride = 0;
  const uint8_t* plane =
      heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  Bitmap bitmap;
  bitmap.width = heif_image_get_width(image.get(), heif_channel_interleaved);
  bitmap.height = heif_image_get_height(image.get(), heif_channel_interleaved);
  if (!plane || bitmap.width <= 0 || bitmap.height <= 0) return std::nullopt;
  bitmap.stride = bitmap.width * 4;
  bitmap.pixels.resize(std::size_t(bitmap.stride) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* in = plane + std::size_t(y) * stride;
    std::uint8_t* out = bitmap.pixels.data() + std::size_t(y) * bitmap.stride;
    for (int x = 0; x < bitmap.width; ++x, in += 4, out += 4) {
      // Laid on white here, as Leptonica's images are when they are loaded.
      const int alpha = in[3];
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>((in[c] * alpha + 255 * (255 - alpha) + 127) / 255);
      out[3] = 255;
    }
  }
  return bitmap;
}
#endif

// How many pages a TIFF holds; 1 for any other file.
int tiffPages(const l_uint8* data, std::size_t size) {
  FILE* stream = fopenReadFromMemory(data, size);
  if (!stream) return 1;
  l_int32 pages = 1;
  if (tiffGetCount(stream, &pages) != 0 || pages < 1) pages = 1;
  std::fclose(stream);
  return pages;
}

}  // namespace

std::optional<Bitmap> loadImage(const std::string& file, int* pagesInFile) {
  silenceLeptonica();
  if (pagesInFile) *pagesInFile = 1;
  std::optional<std::string> bytes = readRegularFile(file);
  if (!bytes || bytes->empty()) return std::nullopt;
#ifdef FOLIOSCAN_HAVE_HEIF
  if (std::optional<Bitmap> photo = decodeHeif(*bytes)) return photo;
#endif
  if (std::optional<Bitmap> page = decodeCompressedBmp(*bytes, kMaxPixels))
    return page;
  const auto* data = reinterpret_cast<const l_uint8*>(bytes->data());

  l_int32 format = 0, width = 0, height = 0, bps = 0, spp = 0, colormap = 0;
  if (pixReadHeaderMem(data, bytes->size(), &format, &width, &height, &bps,
                       &spp, &colormap) != 0 ||
      width <= 0 || height <= 0 || double(width) * height > kMaxPixels)
    return std::nullopt;

  PixPtr pix;
  {
    StderrSilenced quiet;
    pix.reset(pixReadMem(data, bytes->size()));
  }
  if (!pix) return std::nullopt;
  if (format == IFF_JFIF_JPEG) pix = oriented(std::move(pix), exifOrientation(*bytes));
  if (pagesInFile && L_FORMAT_IS_TIFF(format)) {
    StderrSilenced quiet;
    *pagesInFile = tiffPages(data, bytes->size());
  }
  Bitmap bitmap = bitmapFromPix(pix.get());
  if (bitmap.width <= 0 || bitmap.height <= 0) return std::nullopt;
  return bitmap;
}

}  // namespace folioscan
