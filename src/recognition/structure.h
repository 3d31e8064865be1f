#ifndef FOLIOSCAN_RECOGNITION_STRUCTURE_H_
#define FOLIOSCAN_RECOGNITION_STRUCTURE_H_

#include "recognition/document.h"
#include "recognition/layout.h"
#include "recognition/pix.h"

namespace folioscan {

// The page's paragraphs and tables from the engine's layout and the page
// image it was read from.
DocumentObservation pageStructure(const PageLayout& layout, Pix* page);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_STRUCTURE_H_
