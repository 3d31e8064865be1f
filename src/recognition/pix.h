#ifndef FOLIOSCAN_RECOGNITION_PIX_H_
#define FOLIOSCAN_RECOGNITION_PIX_H_

// Leptonica images with an owner, for the recognition module's own files.
// Leptonica stays inside src/recognition: nothing outside includes this.

#include <leptonica/allheaders.h>

#include <memory>

#include "recognition/bitmap.h"
#include "recognition/layout.h"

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

// The grey (0..255) of pixel x, y of an 8-bit `pix`.
int greyAt(Pix* pix, int x, int y);

// Turns the dark area `box` of grey `page` light and its light text dark,
// in place. Merely inverted, a mid-tone area (a blue chat bubble, a
// coloured header) would become a mid-grey one, which the engine's one
// threshold for the page may well put on the ink's side, text and all; so
// the area's own ground is stretched to white. Pixels of the box outside
// the area (a rounded bubble's corners: ground of the page, lighter than
// `inkLevel` and open to the box's edge) are kept as they are.
void lightenDarkArea(Pix* page, const Box& box, int inkLevel);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_PIX_H_
