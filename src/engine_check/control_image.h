#ifndef FOLIOSCAN_ENGINE_CHECK_CONTROL_IMAGE_H_
#define FOLIOSCAN_ENGINE_CHECK_CONTROL_IMAGE_H_

#include <optional>

#include "recognition/bitmap.h"

namespace folioscan {

constexpr int kControlWidth = 1200;
constexpr int kControlHeight = 300;

// CONTROL_TEXT in black on a white 1200x300 bitmap, drawn with FreeType in
// the system's default sans-serif face at 90 pixels, its baseline starting at
// (40, 100) from the bottom-left corner. Nothing when no usable font is found
// or the drawing left too little ink (see controlTextDrawn).
std::optional<Bitmap> controlImage();

// The ink check on a 1200x300 RGBA buffer: every third row and column from
// the first byte of `pixels`, rows `stride` bytes apart, the red byte below
// 128 counting as dark; more than 50 dark samples of the 40,000 mean the
// text was drawn. False for a bitmap too small to hold 1200x300 pixels.
bool controlTextDrawn(const Bitmap& bitmap);

}  // namespace folioscan

#endif  // FOLIOSCAN_ENGINE_CHECK_CONTROL_IMAGE_H_
