/*
 * Flattens a page's layout into numbered words, groups them into rows by where they stand, and
 * turns a grid of word numbers into the table handed over. The numbers are indexes into the vector
 * pageWords returns, so that same vector, in the same order, must go to every function taking
 * numbers or a FoundTable. A finder fills the grid, joinWrappedRows folds it in place,
 * looksLikeChart judges it, and tableOf comes last, running visualRows again inside each cell to
 * get its text lines. The functions keep no state between calls.
 */
#include "recognition/table_cells.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace folioscan {
namespace {

int centreY(const Box& box) { return (box.top + box.bottom) / 2; }

}  // namespace

// No word may be skipped or moved here, not even an empty one: pageStructure walks the layout with
// a counter of its own and matches words by position, so one left out would shift all those after
// it.
std::vector<PageWord> pageWords(const PageLayout& layout) {
  std::vector<PageWord> words;
  // Runs on across paragraphs and blocks, so that two lines of different blocks never share a
  // number and visualRows cannot take them for one.
  int line = 0;
  for (const Block& block : layout.blocks)
    for (const Paragraph& paragraph : block.paragraphs)
      for (const Line& textLine : paragraph.lines) {
        for (const Word& word : textLine.words)
          words.push_back({word.box, word.text, line, word.confidence});
        ++line;
      }
  return words;
}

// Empty boxes are left out so they don't pull the median down. For an even count it is the upper
// of the middle two: 10, 20, 30 and 40 give 30.
int typicalWordHeight(const std::vector<PageWord>& words) {
  std::vector<int> heights;
  for (const PageWord& word : words)
    if (!word.box.empty()) heights.push_back(word.box.height());
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2,
                   heights.end());
  return heights[heights.size() / 2];
}

// Works in two steps: words are gathered by engine line, then whole lines are joined into rows, so
// a line is never split. `which` may be any subset in any order; an empty one gives no rows.
std::vector<std::vector<int>> visualRows(const std::vector<PageWord>& words,
                                         const std::vector<int>& which) {
  // The engine's lines first: its word grouping is better than ours where
  // a line's words sit at uneven heights (superscripts, punctuation).
  std::map<int, std::vector<int>> byLine;
  for (int i : which) byLine[words[i].line].push_back(i);
  struct Group {
    Box box;
    std::vector<int> words;
  };
  std::vector<Group> lines;
  for (auto& [number, members] : byLine) {
    Group group;
    for (int i : members) group.box = unite(group.box, words[i].box);
    group.words = std::move(members);
    lines.push_back(std::move(group));
  }
  // Going down the page by centres puts the rows a line may join at the end of `rows`, which is
  // why the search below runs backwards and stops at the first row ending above the line.
  std::sort(lines.begin(), lines.end(), [](const Group& a, const Group& b) {
    return centreY(a.box) < centreY(b.box);
  });
  std::vector<Group> rows;
  for (Group& line : lines) {
    bool joined = false;
    for (auto row = rows.rbegin(); row != rows.rend() && !joined; ++row) {
      if (row->box.bottom < line.box.top) break;
      const bool level = onOneRow(row->box, line.box);
      // Compared word by word, not by the boxes of row and line, so a line may slot into a gap
      // between a row's words. Edges that merely touch do not overlap.
      bool apart = true;  // never two lines of the same place
      for (int i : row->words)
        for (int j : line.words)
          if (std::min(words[i].box.right, words[j].box.right) >
              std::max(words[i].box.left, words[j].box.left))
            apart = false;
      // The row's box grows with each line it takes in, and later lines are measured against the
      // grown box.
      if (level && apart) {
        row->words.insert(row->words.end(), line.words.begin(), line.words.end());
        row->box = unite(row->box, line.box);
        joined = true;
      }
    }
    if (!joined) rows.push_back(std::move(line));
  }
  // Sorted anew because the rows were started in order of centres, and a tall row can have its top
  // above that of a row started earlier.
  std::sort(rows.begin(), rows.end(), [](const Group& a, const Group& b) {
    return a.box.top < b.box.top;
  });
  std::vector<std::vector<int>> result;
  for (Group& row : rows) {
    std::sort(row.words.begin(), row.words.end(), [&](int a, int b) {
      return words[a].box.left < words[b].box.left;
    });
    result.push_back(std::move(row.words));
  }
  return result;
}

// With `height` 20, a label ending at x 100 with its foot at y 50, and the next word at 300, a
// field must start within 90 to 140, reach 200 or beyond, and touch the band from y 40 to 60. The
// first match in the order of `fields` wins.
std::optional<Box> fillBetween(const Box& before, const Box& after,
                               const std::vector<Box>& fields, int height) {
  for (const Box& field : fields)
    if (field.left >= before.right - height / 2 && field.left <= before.right + 2 * height &&
        2 * field.right >= before.right + after.left && field.top <= before.bottom + height / 2 &&
        field.bottom >= before.bottom - height / 2)
      return field;
  return std::nullopt;
}

// Counts bytes, so a Cyrillic letter weighs two: "$42.50" is numeric (4 to 0) and so is "Q1" (1 to
// 1), but "12 кг" is not (2 to 4). The bytes are unsigned because std::isdigit is undefined for
// negative values.
bool looksNumeric(const std::string& text) {
  int digits = 0, letters = 0;
  for (unsigned char c : text) {
    if (std::isdigit(c)) ++digits;
    else if (std::isalpha(c) || c >= 0x80) ++letters;
  }
  return digits > 0 && digits >= letters;
}

std::string wordsText(const std::vector<int>& cell, const std::vector<PageWord>& words) {
  std::string text;
  for (int i : cell) text += (text.empty() ? "" : " ") + words[i].text;
  return text;
}

bool startsLowerCase(const std::string& text) {
  if (text.empty()) return false;
  const unsigned char c = text[0];
  if (std::islower(c)) return true;
  // Cyrillic а..я and ё, as UTF-8.
  if (text.size() >= 2) {
    const unsigned char d = text[1];
    // UTF-8 splits the alphabet over two lead bytes: а to п come under D0, р to я and ё under D1.
    if (c == 0xD0 && d >= 0xB0 && d <= 0xBF) return true;
    if (c == 0xD1 && ((d >= 0x80 && d <= 0x8F) || d == 0x91)) return true;
  }
  return false;
}

// Either sign is enough. Of 10 positions at least 5 must be filled, 4 being under 4.5; and the
// confidence is averaged over words, not cells, so a wordy cell weighs more.
bool looksLikeChart(const FoundTable& table, const std::vector<PageWord>& words) {
  int positions = 0, filled = 0, counted = 0;
  double confidence = 0;
  for (const auto& row : table.cells)
    for (const auto& cell : row) {
      ++positions;
      filled += !cell.empty();
      for (int i : cell) {
        confidence += words[i].confidence;
        ++counted;
      }
    }
  if (counted == 0) return false;  // a blank grid is a form
  constexpr double kFewestFilled = 0.45;
  constexpr double kLeastConfidence = 60;
  return filled < kFewestFilled * positions || confidence / counted < kLeastConfidence;
}

// Folds from the bottom up, so a text wrapped over three rows comes together whole: the third
// joins the second, then both join the first. The loop leaves out row 0, which has nothing above
// it, and does nothing for an empty table.
void joinWrappedRows(FoundTable& table, const std::vector<PageWord>& words, int height) {
  auto& rows = table.cells;
  auto extent = [&](const std::vector<std::vector<int>>& row) {
    Box box;
    for (const auto& cell : row)
      for (int i : cell) box = unite(box, words[i].box);
    return box;
  };
  for (std::size_t r = rows.size(); r-- > 1;) {
    auto& above = rows[r - 1];
    auto& below = rows[r];
    const Box a = extent(above), b = extent(below);
    // For words 20 tall, a gap of more than 10 keeps the rows apart; rows that overlap in height
    // pass. Rows without words are never joined.
    if (a.empty() || b.empty() || b.top - a.bottom > height / 2) continue;
    bool under = true;
    int firstWord = -1;
    for (std::size_t j = 0; j < below.size() && under; ++j) {
      if (below[j].empty()) continue;
      if (firstWord < 0) firstWord = below[j].front();
      // One filled cell below an empty cell or a figure, or holding a figure itself, stops the
      // join for the whole row.
      under = !above[j].empty() && !looksNumeric(wordsText(above[j], words)) &&
              !looksNumeric(wordsText(below[j], words));
    }
    if (!under || firstWord < 0) continue;
    const bool lower = startsLowerCase(words[firstWord].text);
    // A filled first column looks like a new entry unless it starts in lower case; with that
    // column empty, the row joins whatever its case.
    if (!below[0].empty() && !lower) continue;
    // Appended cell by cell, which relies on both rows having the same number of positions. The
    // words keep their own boxes, so tableOf still gives the wrapped line a paragraph of its own.
    for (std::size_t j = 0; j < below.size(); ++j)
      above[j].insert(above[j].end(), below[j].begin(), below[j].end());
    rows.erase(rows.begin() + r);
  }
}

namespace {

// What is left of a rule the image still held: bars, underscores and
// brackets with nothing else. Inside a cell they are never text.
bool isRuleRemnant(const std::string& text) {
  return !text.empty() && text.find_first_not_of("|_[]") == std::string::npos;
}

}  // namespace

// Remnants go before the words are grouped, so a tall bar cannot stretch a row's box and draw two
// text lines together. A position left without words still gives a cell, with no paragraphs, which
// keeps the columns in line.
Table tableOf(const FoundTable& found, const std::vector<PageWord>& words) {
  Table table;
  for (const auto& row : found.cells) {
    std::vector<Cell> cells;
    for (const std::vector<int>& position : row) {
      Cell cell;
      std::vector<int> kept;
      for (int i : position)
        if (!isRuleRemnant(words[i].text)) kept.push_back(i);
      for (const std::vector<int>& line : visualRows(words, kept)) {
        std::string text;
        for (int i : line) text += (text.empty() ? "" : " ") + words[i].text;
        cell.content.paragraphs.push_back({text});
      }
      cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace folioscan
