#ifndef FOLIOSCAN_RECOGNITION_TABLE_COLUMNS_H_
#define FOLIOSCAN_RECOGNITION_TABLE_COLUMNS_H_

// Tables without a full grid (borderless, or ruled only across) found from
// where the words stand: columns where the gaps between words line up over
// at least three rows, rows from text lines. Works on word boxes alone.

#include <vector>

#include "recognition/table_cells.h"

namespace folioscan {

// The tables made of the words whose `free` entry is true; their words are
// then marked not free. The table ends where the alignment stops: a line
// that runs across a column gap, or a wide vertical gap. Prose never
// qualifies: columns of running text, numbered or bulleted lists, label and
// value lines and code stay text; when in doubt, nothing is found. Nor does
// a table run across one of `panes`, the lines dividing a screen's panes
// (a folder list beside a message list lines up as columns would), unless
// they stand between all its columns: a spreadsheet's grid. Tables are
// looked for on each side of such a line instead; a line may come in
// pieces, where rows crossing it broke it. Nor are the gaps a form's
// fill-in lines run through (found among `fields`, the page's horizontal
// rules) a column's: a label, its line and the next label are one row.
std::vector<FoundTable> borderlessTables(const std::vector<PageWord>& words,
                                         std::vector<bool>& free,
                                         const std::vector<Box>& panes = {},
                                         const std::vector<Box>& fields = {});

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_TABLE_COLUMNS_H_
