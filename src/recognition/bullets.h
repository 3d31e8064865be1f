#ifndef FOLIOSCAN_RECOGNITION_BULLETS_H_
#define FOLIOSCAN_RECOGNITION_BULLETS_H_

// The engine has no letter for a list's bullet and reads it as the nearest
// one it knows: "e", "@", "®", "Ш", "№", or as nothing at all. A slide of
// five items then carries five junk words, or loses its list. A bullet is
// easy to tell by its ink, though: one solid round or square mark, which no
// letter is.

#include "recognition/layout.h"
#include "recognition/pix.h"

namespace folioscan {

// Rewrites as "•" the first word of every line of `layout` that leads
// other words, is a single character, and whose ink on `page` (grey, the
// image the layout was read from) is one solid round or square mark no
// taller than the words after it and not a speck beside them. A small
// bullet the engine read as nothing is added where such a mark stands
// alone within two line heights left of a line, in line with another
// bullet above or below. A line's first word read from a solid mark up to
// two and a half times the text's height, an app's icon, is dropped: a sign
// or a word of several letters always, a single letter when the mark is a
// plain disc or square.
// Returns how many bullets it rewrote or added.
int restoreBullets(Pix* page, PageLayout& layout);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_BULLETS_H_
