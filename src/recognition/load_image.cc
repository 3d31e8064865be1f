// Reading the page file. Leptonica decodes; we only make sure that what we
// hand it is an ordinary file of a sane size.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "recognition/engine.h"
#include "recognition/pix.h"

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

}  // namespace

std::optional<Bitmap> loadImage(const std::string& file) {
  silenceLeptonica();
  std::optional<std::string> bytes = readRegularFile(file);
  if (!bytes || bytes->empty()) return std::nullopt;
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
  Bitmap bitmap = bitmapFromPix(pix.get());
  if (bitmap.width <= 0 || bitmap.height <= 0) return std::nullopt;
  return bitmap;
}

}  // namespace folioscan
