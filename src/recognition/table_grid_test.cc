/*
 * Drives ruledTables with rules and words laid out by hand in pixels and checks the tables it
 * returns. The same word list goes to ruledTables and then to textsOf, because a table's cells
 * hold indices into it. Expected values are rows of strings, with "" for a position that is empty
 * or was merged into its neighbour. The cases go from merging, double rules and row splitting to
 * layouts that must yield no table and a grid without words.
 */
#include "recognition/table_grid.h"

#include <gtest/gtest.h>

namespace folioscan {
namespace {

using Texts = std::vector<std::vector<std::string>>;

// Rules 3 pixels thick, as a scan at 200 dpi shows them.
Box across(int y, int from, int to) { return {from, y, to, y + 3}; }
Box down(int x, int from, int to) { return {x, from, x + 3, to}; }

// Words 20 pixels high on their own lines, 12 pixels a letter.
struct Page {
  std::vector<PageWord> words;
  void put(const std::string& text, int left, int top) {
    // The size is read before the word is added, so the last number is the word's own index. The
    // width counts bytes, so it holds for ASCII text only.
    words.push_back({{left, top, left + 12 * int(text.size()), top + 20}, text,
                     int(words.size())});
  }
};

Texts textsOf(const FoundTable& table, const std::vector<PageWord>& words) {
  Texts texts;
  for (const auto& row : table.cells) {
    texts.emplace_back();
    for (const auto& cell : row) texts.back().push_back(wordsText(cell, words));
  }
  return texts;
}

TEST(RuledTables, MergedHeaderCellStandsOnceAtItsLeft) {
  // Three columns; the header row has no rule between the last two.
  Page page;
  page.put("Item", 110, 110);
  page.put("Sales", 310, 110);
  page.put("Bread", 110, 160);
  page.put("45", 310, 160);
  page.put("50", 510, 160);
  page.put("Milk", 110, 210);
  page.put("30", 310, 210);
  page.put("32", 510, 210);
  const std::vector<Box> h = {across(100, 100, 700), across(150, 100, 700),
                              across(200, 100, 700), across(250, 100, 700)};
  // The rule at x = 500 starts at y = 150, so it covers nothing of the header band, checked from
  // 106 to 145, and the last two header positions join. In the bands below it runs the full height
  // and keeps "45" and "50" apart.
  const std::vector<Box> v = {down(100, 100, 253), down(300, 100, 253),
                              down(500, 150, 253), down(700, 100, 253)};
  std::vector<FoundTable> tables = ruledTables(h, v, 8, page.words);
  // An assertion that stops the test, since tables[0] is read next.
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(textsOf(tables[0], page.words),
            (Texts{{"Item", "Sales", ""}, {"Bread", "45", "50"}, {"Milk", "30", "32"}}));
}

TEST(RuledTables, DoubleRuleMakesNoEmptyColumn) {
  Page page;
  page.put("A", 110, 110);
  page.put("B", 310, 110);
  page.put("C", 110, 160);
  page.put("D", 310, 160);
  const std::vector<Box> h = {across(100, 100, 500), across(150, 100, 500),
                              across(200, 100, 500)};
  // The centres 301 and 307 lie 6 apart, within the 16 or more that thickness 8 allows, so they
  // average to one position at 304.
  const std::vector<Box> v = {down(100, 100, 203), down(300, 100, 203),
                              down(306, 100, 203), down(500, 100, 203)};
  std::vector<FoundTable> tables = ruledTables(h, v, 8, page.words);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(textsOf(tables[0], page.words), (Texts{{"A", "B"}, {"C", "D"}}));
}

TEST(RuledTables, RowsWithoutRulesBetweenThemAreSplitWhereColumnsAgree) {
  // Ruled only at the top, under the header and at the bottom.
  Page page;
  page.put("Name", 110, 110);
  page.put("Count", 310, 110);
  const char* names[] = {"Ann", "Bob", "Cid"};
  for (int r = 0; r < 3; ++r) {
    page.put(names[r], 110, 160 + 26 * r);
    page.put(std::to_string(r + 1), 310, 160 + 26 * r);
  }
  const std::vector<Box> h = {across(100, 100, 500), across(140, 100, 500),
                              across(250, 100, 500)};
  const std::vector<Box> v = {down(100, 100, 253), down(300, 100, 253),
                              down(500, 100, 253)};
  std::vector<FoundTable> tables = ruledTables(h, v, 8, page.words);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(textsOf(tables[0], page.words),
            (Texts{{"Name", "Count"}, {"Ann", "1"}, {"Bob", "2"}, {"Cid", "3"}}));
}

TEST(RuledTables, HeaderWrappedInEveryCellStaysOneRow) {
  // The first cell's second line starts in capitals, as a name's would;
  // the others go on in lower case.
  Page page;
  page.put("Cost", 110, 104);
  page.put("Category", 110, 128);
  page.put("Total", 310, 104);
  page.put("sales", 310, 128);
  page.put("Net", 510, 104);
  // Two of the three cells go on in lower case, and 2 * 2 >= 3 marks the line as wrapped. With
  // only one of them the capital in "Category" would start a new row.
  page.put("income", 510, 128);
  page.put("Rent", 110, 160);
  page.put("12", 310, 160);
  page.put("7", 510, 160);
  const std::vector<Box> h = {across(100, 100, 700), across(150, 100, 700),
                              across(190, 100, 700)};
  const std::vector<Box> v = {down(100, 100, 193), down(300, 100, 193),
                              down(500, 100, 193), down(700, 100, 193)};
  std::vector<FoundTable> tables = ruledTables(h, v, 8, page.words);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(textsOf(tables[0], page.words),
            (Texts{{"Cost Category", "Total sales", "Net income"}, {"Rent", "12", "7"}}));
}

TEST(RuledTables, TitleRowAcrossTheFrameStaysOut) {
  Page page;
  page.put("Prices", 250, 110);
  page.put("Tea", 110, 160);
  page.put("5", 310, 160);
  page.put("Jam", 110, 210);
  page.put("7", 310, 210);
  const std::vector<Box> h = {across(100, 100, 500), across(150, 100, 500),
                              across(200, 100, 500), across(250, 100, 500)};
  // With no divider above y = 150 the title's band is one cell across both columns, which is what
  // gets it trimmed.
  const std::vector<Box> v = {down(100, 100, 253), down(300, 150, 253),
                              down(500, 100, 253)};
  std::vector<FoundTable> tables = ruledTables(h, v, 8, page.words);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(textsOf(tables[0], page.words), (Texts{{"Tea", "5"}, {"Jam", "7"}}));
}

TEST(RuledTables, RulesThatMakeNoTable) {
  struct Case {
    const char* name;
    std::vector<Box> h, v;
  };
  // No words are passed, so the rules alone decide. The tallest inner bar covers 146 of the 190
  // pixels checked, about 0.77 and under the 0.85 needed, which leaves one column.
  const Case cases[] = {
      // Bars rising from a chart's axis end below the gridline above them.
      {"bar chart",
       {across(100, 100, 700), across(300, 100, 700)},
       {down(100, 100, 303), down(250, 200, 303), down(400, 150, 303),
        down(550, 250, 303)}},
      {"framed box", {across(100, 100, 700), across(300, 100, 700)},
       {down(100, 100, 303), down(700, 100, 303)}},
      {"rules across only", {across(100, 100, 700), across(200, 100, 700)}, {}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(ruledTables(c.h, c.v, 8, {}).empty()) << c.name;
}

TEST(RuledTables, EmptyGridIsATableOfEmptyCells) {
  const std::vector<Box> h = {across(100, 100, 400), across(150, 100, 400),
                              across(200, 100, 400)};
  // The columns are about 150 wide, far above the width at which an empty column is dropped as a
  // leftover of a double rule.
  const std::vector<Box> v = {down(100, 100, 203), down(250, 100, 203),
                              down(400, 100, 203)};
  std::vector<FoundTable> tables = ruledTables(h, v, 8, {});
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(textsOf(tables[0], {}), (Texts{{"", ""}, {"", ""}}));
}

}  // namespace
}  // namespace folioscan
