#ifndef FOLIOSCAN_RECOGNITION_BITMAP_H_
#define FOLIOSCAN_RECOGNITION_BITMAP_H_

#include <cstdint>
#include <vector>

namespace folioscan {

// An image as the program passes it around: RGBA, 8 bits a component, alpha
// premultiplied, the first row in memory being the top of the picture. Rows
// are `stride` bytes apart (at least width * 4).
struct Bitmap {
  int width = 0;
  int height = 0;
  int stride = 0;
  int dpi = 0;  // the resolution the file states; 0 when it states none
  std::vector<std::uint8_t> pixels;
};

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_BITMAP_H_
