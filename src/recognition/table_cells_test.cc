/*
 * Checks, on words placed by hand, how visualRows groups them and how tableOf turns a cell's words
 * into paragraphs. The positions and line numbers carry the meaning: a word's place in its vector
 * is the number the grids refer to.
 */
#include "recognition/table_cells.h"

#include <gtest/gtest.h>

namespace folioscan {
namespace {

// A box is 20 tall and 12 wide per byte, so "Oslo" at 100 ends at 148 and a long dash is 36 wide.
PageWord word(const std::string& text, int left, int top, int line) {
  return {{left, top, left + 12 * int(text.size()), top + 20}, text, line};
}

std::vector<std::string> paragraphsOf(const Cell& cell) {
  std::vector<std::string> texts;
  for (const Text& text : cell.content.paragraphs) texts.push_back(text.transcript);
  return texts;
}

TEST(TableOf, CellHoldsOneParagraphPerLineReadLeftToRight) {
  // The engine gave the words out of order and split across its lines.
  const std::vector<PageWord> words = {word("level", 200, 100, 1), word("Grade", 100, 100, 0),
                                       word("extensions", 100, 130, 2)};
  FoundTable found;
  // One row with one cell holding all three words; the table's own box stays unset, as tableOf
  // does not read it.
  found.cells = {{{0, 1, 2}}};
  Table table = tableOf(found, words);
  ASSERT_EQ(table.rows.size(), 1u);
  ASSERT_EQ(table.rows[0].size(), 1u);
  EXPECT_EQ(paragraphsOf(table.rows[0][0]),
            (std::vector<std::string>{"Grade level", "extensions"}));
}

TEST(TableOf, LeavesOutWhatIsLeftOfRules) {
  struct Case {
    const char* name;
    std::string text;
    bool kept;
  };
  const Case cases[] = {
      {"bar", "|", false},          {"underscores", "__", false},
      {"bracket", "[", false},      {"dash for no value", "-", true},
      {"long dash", "—", true},     {"figure with a bar", "|12", true},
  };
  for (const Case& c : cases) {
    const std::vector<PageWord> words = {word("Total", 100, 100, 0), word(c.text, 200, 100, 0)};
    FoundTable found;
    found.cells = {{{0, 1}}};
    const std::string want = c.kept ? "Total " + c.text : "Total";
    EXPECT_EQ(paragraphsOf(tableOf(found, words).rows[0][0]),
              std::vector<std::string>{want})
        << c.name;
  }
}

// "120" stands 2 lower than "Oslo" and clear of it sideways, so they join into a row ending at
// 122; "Alta" starts at 130, below that, and opens a row of its own.
TEST(VisualRows, CellsOfOneRowReadAsSeparateLinesJoin) {
  // Three engine lines: two cells of a row, and the next row below.
  const std::vector<PageWord> words = {word("Oslo", 100, 100, 0), word("120", 400, 102, 1),
                                       word("Alta", 100, 130, 2)};
  EXPECT_EQ(visualRows(words, {0, 1, 2}), (std::vector<std::vector<int>>{{0, 1}, {2}}));
}

}  // namespace
}  // namespace folioscan
