#include "recognition/page_prep.h"

namespace folioscan {
namespace {

// A page tilted by a few degrees can come back from the engine empty, so
// skew is searched up to this far either way.
constexpr float kMaxSkewDegrees = 15.0f;

}  // namespace

PixPtr preparePage(Pix* grey) {
  l_float32 angle = 0, confidence = 0;
  // Leptonica only rotates when it is confident of the angle; otherwise this
  // is a copy of the page.
  PixPtr straight(pixDeskewGeneral(grey, 0, kMaxSkewDegrees, 0, 0, 0, &angle,
                                   &confidence));
  if (!straight) return PixPtr(pixClone(grey));
  return straight;
}

}  // namespace folioscan
