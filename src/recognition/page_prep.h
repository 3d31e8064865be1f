#ifndef FOLIOSCAN_RECOGNITION_PAGE_PREP_H_
#define FOLIOSCAN_RECOGNITION_PAGE_PREP_H_

// Preparing a page for the engine: both recognition passes see the result.
// Each remedy applies only where the page shows it needs it.

#include "recognition/pix.h"

namespace folioscan {

// The grey page made ready for recognition: straightened when it is tilted.
// Never null when `grey` is not.
PixPtr preparePage(Pix* grey);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_PAGE_PREP_H_
