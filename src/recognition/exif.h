#ifndef FOLIOSCAN_RECOGNITION_EXIF_H_
#define FOLIOSCAN_RECOGNITION_EXIF_H_

// The one thing the program reads from a photo's EXIF block: how the camera
// held it. Phones store the sensor's pixels as they came and a tag saying
// how to turn them for viewing.

#include <string_view>

namespace folioscan {

// The EXIF orientation (1..8, as TIFF defines it: 1 upright, 3 upside down,
// 6 to be turned 90 degrees clockwise, 8 counter-clockwise, 2, 4, 5 and 7
// mirrored) of the JPEG file `bytes`; 1 when it is no JPEG, carries no tag,
// or the tag is damaged.
int exifOrientation(std::string_view bytes);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_EXIF_H_
