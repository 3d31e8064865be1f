#ifndef FOLIOSCAN_RECOGNITION_ORIENTATION_H_
#define FOLIOSCAN_RECOGNITION_ORIENTATION_H_

// The engine's guess at how a page is turned, for page preparation. Only
// tesseract_engine.cc talks to the engine, so the guess is made there and
// judged in page_prep.cc.

#include <optional>

#include "recognition/pix.h"

namespace folioscan {

struct OrientationGuess {
  int clockwiseDegrees = 0;  // 0, 90, 180 or 270: how the page is turned
  float confidence = 0;      // the engine's own score; above 2 it is rarely wrong
};

// The engine's reading of how `page` (8-bit grey, dark text on light) is
// turned; nothing when it found too little text to say, or when its
// orientation data is missing. Never throws: an upright page is the
// fallback.
std::optional<OrientationGuess> detectOrientation(Pix* page);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_ORIENTATION_H_
