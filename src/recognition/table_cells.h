#ifndef FOLIOSCAN_RECOGNITION_TABLE_CELLS_H_
#define FOLIOSCAN_RECOGNITION_TABLE_CELLS_H_

// What the table finders share: the page's words in one flat list, and a
// found table as a grid of word numbers. Keeping words by number lets the
// page take exactly the words a table used out of its paragraphs.

#include <optional>
#include <string>
#include <vector>

#include "recognition/document.h"
#include "recognition/layout.h"

namespace folioscan {

struct PageWord {
  Box box;
  std::string text;
  int line = 0;  // the number of the engine's text line it came from
  float confidence = 100;  // 0..100, as the engine gives it
};

// Rows top to bottom, columns left to right; each position holds the numbers
// of the words inside it. Every row has the same number of positions; a
// merged cell keeps its words at its top-left position.
struct FoundTable {
  Box box;
  std::vector<std::vector<std::vector<int>>> cells;
};

// Every word of the layout in the engine's order, with its line numbered.
std::vector<PageWord> pageWords(const PageLayout& layout);

// The median height of the words' boxes; 0 when there are none. The finders
// measure gaps and distances in it, so they work at any resolution.
int typicalWordHeight(const std::vector<PageWord>& words);

// Joins rows that carry on the text of the row above: their cells sit
// under text cells, none holds a figure, they follow closely, and they start
// in lower case or leave the first column empty. `height` is the typical
// word height.
void joinWrappedRows(FoundTable& table, const std::vector<PageWord>& words, int height);

// The one of `fields` (a page's horizontal rules, or a form's boxes to
// tick) filling the gap between `before` and `after`, words of one row
// `height` tall, if one does: a form's "Имя ____ Отчество ____" is a label,
// the line to write on and the next label, no columns, and one row. A
// fill-in line or a box starts after its label, down to its foot, and runs
// past the gap's middle; a rule under a table's header row starts under its
// first column.
std::optional<Box> fillBetween(const Box& before, const Box& after,
                               const std::vector<Box>& fields, int height);

// Mostly digits: a figure, a year, an amount.
bool looksNumeric(const std::string& text);

// The words of a cell joined with spaces, in the order given.
std::string wordsText(const std::vector<int>& cell, const std::vector<PageWord>& words);

// Whether the text starts with a lower-case letter (Latin or Cyrillic):
// the sign of a line that carries on the one above.
bool startsLowerCase(const std::string& text);

// Whether a found table is too sparse or too poorly read to be one: the
// labels of a chart fall into a grid of mostly empty cells, and the
// engine is unsure of what it read from bars and hatching.
bool looksLikeChart(const FoundTable& table, const std::vector<PageWord>& words);

// The table as handed over: a cell holds one paragraph per text line of its
// words, read left to right. Words that are only bars, underscores or
// brackets (a rule the engine read) are left out.
Table tableOf(const FoundTable& found, const std::vector<PageWord>& words);

// Text lines that stand side by side at about the same height, so that a
// row of a table is one group even when the engine read its cells as lines
// of separate blocks. Each group lists word numbers left to right; groups
// come top to bottom.
std::vector<std::vector<int>> visualRows(const std::vector<PageWord>& words,
                                         const std::vector<int>& which);

}  // namespace folioscan

#endif  // FOLIOSCAN_RECOGNITION_TABLE_CELLS_H_
