#ifndef FOLIOSCAN_RECOGNITION_PIX_H_
#define FOLIOSCAN_RECOGNITION_PIX_H_

// Leptonica images with an owner, for the recognition module's own files.
// Leptonica stays inside src/recognition: nothing outside includes this.

#include <leptonica/allheaders.h>

#include <memory>

#include "recognition/bitmap.h"

namespace folioscan {

struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// Turns Leptonica's own messages off for the whole process: stderr carries
// only the program's messages.
void silenceLeptonica();

// 8-bit grey (luminance) copy of an RGBA bitmap.
PixPtr greyFromBitmap(const Bitmap& bitmap);

// RGBA bitmap of any Leptonica image; transparency is laid on white.
Bitmap bitmapFromPix(Pix* pix);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_PIX_H_
