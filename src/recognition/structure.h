#ifndef FOLIOSCAN_RECOGNITION_STRUCTURE_H_
#define FOLIOSCAN_RECOGNITION_STRUCTURE_H_

#include "recognition/document.h"
#include "recognition/layout.h"
#include "recognition/table_rulings.h"

namespace folioscan {

// The page's paragraphs and tables from the engine's layout and the rules
// found on the page it read. Each word shows up once: a word inside a
// table is in its cell and no longer in its paragraph; a paragraph left
// with no words is dropped. Tables come top to bottom, side by side ones
// left to right.
DocumentObservation pageStructure(const PageLayout& layout, const Rulings& rulings);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_STRUCTURE_H_
