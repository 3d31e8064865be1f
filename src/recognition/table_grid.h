#ifndef FOLIOSCAN_RECOGNITION_TABLE_GRID_H_
#define FOLIOSCAN_RECOGNITION_TABLE_GRID_H_

// Ruled tables: grids built from the page's rules, with the words that fall
// into their cells. Plain boxes in, plain tables out, so the logic is tested
// on rules drawn by hand.

#include <vector>

#include "recognition/layout.h"
#include "recognition/table_cells.h"

namespace folioscan {

// The rules of one ruled structure: a table's grid, a chart's frame and
// axes, a box; rules touching (within `reach` pixels) go together.
struct RuleGroup {
  std::vector<Box> horizontal;
  std::vector<Box> vertical;
};
std::vector<RuleGroup> touchingRules(const std::vector<Box>& horizontal,
                                     const std::vector<Box>& vertical, int reach);

// Every ruled table of the page. A table needs at least two columns kept
// apart by vertical rules that run the whole height of a band between two
// horizontal rules (or the table's top and bottom); rules of charts and
// single framed boxes make none. Double rules count once. A band that holds
// several rows of text without rules between them is split where its
// columns agree on the rows. A row that is one cell across the whole table
// at its top or bottom (a title, a "Source:" note) stays outside it.
// `thickness` is the thickest a rule may be.
std::vector<FoundTable> ruledTables(const std::vector<Box>& horizontal,
                                    const std::vector<Box>& vertical,
                                    int thickness,
                                    const std::vector<PageWord>& words);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_TABLE_GRID_H_
