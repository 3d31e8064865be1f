#ifndef FOLIOSCAN_RECOGNITION_READING_ORDER_H_
#define FOLIOSCAN_RECOGNITION_READING_ORDER_H_

// Where the engine's order of whole blocks goes against the page: the
// blocks moved, their text left as it was read.

#include <vector>

#include "recognition/layout.h"

namespace folioscan {

// Reads what stands above a rule across the page before what stands below
// it. The rules are wiped before the engine reads the page, and without
// them it may take a letterhead's two sides for the tops of two columns:
// the sender's address came after the whole left column, down to the
// salutation. A block wholly above one of `rules` (at least half as wide as
// the page's text) and one wholly below it, both mostly under its span,
// are read in that order; otherwise the engine's order stands. Returns how
// many blocks it moved.
int readAboveRulesFirst(PageLayout& layout, const std::vector<Box>& rules);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_READING_ORDER_H_
