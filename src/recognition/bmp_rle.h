#ifndef FOLIOSCAN_RECOGNITION_BMP_RLE_H_
#define FOLIOSCAN_RECOGNITION_BMP_RLE_H_

#include <optional>
#include <string>

#include "recognition/bitmap.h"

namespace folioscan {

// A Windows bitmap whose pixels are run-length encoded (8 or 4 bits a
// pixel), as ImageMagick and old Windows tools write grey and palette
// images. Leptonica reads only uncompressed bitmaps. Nothing when the bytes
// are not such a file, or are broken.
std::optional<Bitmap> decodeRunLengthBmp(const std::string& bytes,
                                         double maxPixels);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_BMP_RLE_H_
