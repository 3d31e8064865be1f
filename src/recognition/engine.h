#ifndef FOLIOSCAN_RECOGNITION_ENGINE_H_
#define FOLIOSCAN_RECOGNITION_ENGINE_H_

// The seam between folioscan and its recognition engine (libtesseract, with
// Leptonica for images). Everything here speaks in the program's own types,
// so that no other module includes an engine header and everything but
// tesseract_engine.cc builds and tests without the engine.
//
// Languages are the program's identifiers ("ru-RU", "en-US"), mapped to the
// engine's names in the same order. The engine is started once per language
// set and process and reused; calls must not overlap (the program never runs
// two passes at once). The structural pass loads its engines on a thread of
// its own while it prepares the page, and waits for it before it returns.

#include <optional>
#include <string>
#include <vector>

#include "recognition/bitmap.h"
#include "recognition/document.h"

namespace folioscan {

// The image at `file` as RGBA, anything transparent laid on white; nothing
// when the file is missing, unreadable or not an image of a known format.
// Of a file of several pages (a scanner's TIFF) the first is read, and
// `pagesInFile`, when given, says how many it holds.
std::optional<Bitmap> loadImage(const std::string& file, int* pagesInFile = nullptr);

// The structural pass: the page's paragraphs and tables. Empty when the
// layout finds nothing at all on the page; otherwise exactly one observation.
// Throws std::runtime_error whose what() says what failed, in the engine's
// own words where it gives them.
std::vector<DocumentObservation> recognizeDocument(
    const Bitmap& page, const std::vector<std::string>& langs);

// The line pass: one string per recognised text line, in the engine's order,
// without its line feed, untrimmed. Empty when the engine ran and found no
// line. Throws std::runtime_error as recognizeDocument does.
std::vector<std::string> legacyLines(const Bitmap& image,
                                     const std::vector<std::string>& langs);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_ENGINE_H_
