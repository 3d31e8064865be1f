#ifndef FOLIOSCAN_RECOGNITION_BULLETS_H_
#define FOLIOSCAN_RECOGNITION_BULLETS_H_

// The engine has no letter for a list's bullet and reads it as the nearest
// one it knows: "e", "@", "®", "Ш", "№". A slide of five items then carries
// five junk words. A bullet is easy to tell by its ink, though: one solid
// round or square mark, which no letter is.

#include "recognition/layout.h"
#include "recognition/pix.h"

namespace folioscan {

// Rewrites as "•" the first word of every line of `layout` that leads
// other words, is a single character, and whose ink on `page` (grey, the
// image the layout was read from) is one solid round or square mark no
// taller than the words after it and not a speck beside them. Returns how many
// it rewrote.
int restoreBullets(Pix* page, PageLayout& layout);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_BULLETS_H_
