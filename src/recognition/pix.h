#ifndef FOLIOSCAN_RECOGNITION_PIX_H_
#define FOLIOSCAN_RECOGNITION_PIX_H_

// Leptonica images with an owner, for the recognition module's own files.
// Leptonica stays inside src/recognition: nothing outside includes this.

#include <leptonica/allheaders.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "recognition/bitmap.h"
#include "recognition/layout.h"

namespace folioscan {

struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// Turns Leptonica's own messages off for the whole process: stderr carries
// only the program's messages. Only the first call sets it, so threads may
// call it while others run Leptonica.
void silenceLeptonica();

// 8-bit grey (luminance) copy of an RGBA bitmap.
PixPtr greyFromBitmap(const Bitmap& bitmap);

// RGBA bitmap of any Leptonica image; transparency is laid on white.
Bitmap bitmapFromPix(Pix* pix);

// The grey (0..255) of pixel x, y of an 8-bit `pix`; 0 outside it.
int greyAt(Pix* pix, int x, int y);

// Whether pixel x, y of 1-bit `ink` is set; not outside it.
bool inkAt(Pix* ink, int x, int y);

// How many pixels of each grey the 8-bit `grey` holds in `area` (the part
// of it on the image), every `step`th pixel of every `step`th row, added to
// `counts`.
void countGreys(Pix* grey, const Box& area, int step, std::array<std::uint32_t, 256>& counts);

// The same counts as a Leptonica histogram, every pixel of `area`: what
// pixGetGrayHistogramInRect gives, without its cost. Null when none can
// be made; the caller destroys it.
NUMA* greyHistogramIn(Pix* grey, const Box& area);

// The runs of set pixels along the rows of 1-bit `ink` that are at least
// `length` long, and nothing else: what opening it by a brick `length`
// wide and one high leaves, without the brick's cost, which grows with
// its length. Null when no image can be made.
PixPtr runsAtLeast(Pix* ink, int length);

// The same down the columns: what opening by a brick one wide and
// `length` high leaves.
PixPtr runsDownAtLeast(Pix* ink, int length);

// What opening 1-bit `ink` by a brick `width` by `height` leaves: every
// such rectangle that lies within its ink and within the image, whole.
// Null when no image can be made.
PixPtr rectanglesWithin(Pix* ink, int width, int height);

// What Leptonica's safe closing by a brick `width` by `height` gives:
// every gap no such rectangle fits in filled, the image's edges closing
// nothing. Null when no image can be made.
PixPtr closedSafely(Pix* ink, int width, int height);

// What Leptonica's closing (not the safe one) by such a brick gives: the
// safe closing, less what the brick reaches past the image's sides, its
// first width / 2 and last (width - 1) / 2 columns, and so for the rows.
PixPtr closedWithin(Pix* ink, int width, int height);

// What closing 1-bit `ink` by a brick `length` wide and one high gives:
// gaps along the rows shorter than `length` filled, and as the brick
// reaches past the image's sides, its first length / 2 and its last
// (length - 1) / 2 pixels of each row cleared. Null when no image can be
// made.
PixPtr gapsClosedAlong(Pix* ink, int length);

// The boxes of the blobs of 1-bit `ink` (its pieces of touching pixels,
// corners counting), in the order Leptonica's pixConnCompBB gives them:
// by where a scan along the rows from the top first meets each. Its own,
// from the runs along the rows: several times as fast on a page of text.
std::vector<Box> blobBoxes(Pix* ink);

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
