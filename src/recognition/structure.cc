#include "recognition/structure.h"

#include <algorithm>

#include "recognition/table_cells.h"
#include "recognition/table_columns.h"
#include "recognition/table_grid.h"

namespace folioscan {
namespace {

// Above means wholly above; tables at the same height read left to right.
bool readsBefore(const Box& a, const Box& b) {
  const bool level = std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
  return level ? a.left < b.left : a.top < b.top;
}

}  // namespace

DocumentObservation pageStructure(const PageLayout& layout, const Rulings& rulings) {
  const std::vector<PageWord> words = pageWords(layout);
  // A chart's frame, axes and bars are no table's rules: with its junk
  // dropped they would make a blank form.
  auto outsidePictures = [&](std::vector<Box> rules) {
    std::erase_if(rules, [&](const Box& rule) {
      return std::any_of(rulings.pictures.begin(), rulings.pictures.end(), [&](const Box& picture) {
        return rule.left >= picture.left && rule.right <= picture.right &&
               rule.top >= picture.top && rule.bottom <= picture.bottom;
      });
    });
    return rules;
  };
  std::vector<FoundTable> found =
      ruledTables(outsidePictures(rulings.horizontal), outsidePictures(rulings.vertical),
                  rulings.thickness, words);
  std::vector<bool> free(words.size(), true);
  for (const FoundTable& table : found)
    for (const auto& row : table.cells)
      for (const auto& cell : row)
        for (int i : cell) free[i] = false;
  for (FoundTable& table :
       borderlessTables(words, free, rulings.panes.lines, outsidePictures(rulings.horizontal)))
    found.push_back(std::move(table));
  // Few tables a page, and the order is not a strict one: insertion keeps it sane.
  for (std::size_t i = 1; i < found.size(); ++i)
    for (std::size_t j = i; j > 0 && readsBefore(found[j].box, found[j - 1].box); --j)
      std::swap(found[j], found[j - 1]);

  DocumentObservation observation;
  Container& page = observation.document;
  int next = 0;  // pageWords numbers the words in this same order
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs) {
      Paragraph left;
      bool lost = false;
      for (const Line& line : paragraph.lines) {
        Line kept;
        for (const Word& word : line.words) {
          if (free[next++]) kept.words.push_back(word);
          else lost = true;
        }
        if (!kept.words.empty()) left.lines.push_back(std::move(kept));
      }
      if (!lost) page.paragraphs.push_back({paragraphTranscript(paragraph)});
      else if (!left.lines.empty()) page.paragraphs.push_back({paragraphTranscript(left)});
    }
  for (const FoundTable& table : found) page.tables.push_back(tableOf(table, words));
  return observation;
}

}  // namespace folioscan
