#ifndef FOLIOSCAN_RECOGNITION_BMP_H_
#define FOLIOSCAN_RECOGNITION_BMP_H_

#include <optional>
#include <string>

#include "recognition/bitmap.h"

namespace folioscan {

// A Windows bitmap in one of the stored forms Leptonica does not read:
// run-length encoded (8 or 4 bits a pixel, as ImageMagick and old Windows
// tools write grey and palette images) or with bit-field colour masks (16
// and 32 bits a pixel, as written with an alpha channel or in 5-6-5 colour).
// Transparency is laid on white. Nothing when the bytes are no such file, or
// are broken, or hold more than `maxPixels`.
std::optional<Bitmap> decodeCompressedBmp(const std::string& bytes,
                                          double maxPixels);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_BMP_H_
