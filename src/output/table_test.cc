/*
 * Checks cellText and tableToMarkdown against exact expected strings. Small helpers turn lists of
 * strings into cells and rows, which the case lists combine into ragged, empty and multi-paragraph
 * tables. Flattening is tested alone first, then under the padding, escaping and separator row of
 * a whole table, so a change to flattening can show up in both places.
 */
#include "output/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folioscan {
namespace {

// A cell holding one paragraph per transcript given.
Cell cell(std::vector<std::string> transcripts) {
  Cell c;
  // The list is a by-value copy, so moving its strings out leaves the caller's case intact.
  for (std::string& t : transcripts)
    c.content.paragraphs.push_back({std::move(t)});
  return c;
}

// A row of one-paragraph cells.
std::vector<Cell> row(const std::vector<std::string>& texts) {
  std::vector<Cell> cells;
  for (const std::string& t : texts) cells.push_back(cell({t}));
  return cells;
}

TEST(CellText, FlattensParagraphsToOneTrimmedLine) {
  struct Case {
    const char* name;
    std::vector<std::string> paragraphs;
    std::string want;
  };
  // In "a " and " b" the three spaces wanted are the first paragraph's own, the joining one and
  // the second's own. Three empty paragraphs join to two spaces, which trimming then removes.
  const Case cases[] = {
      {"no paragraphs", {}, ""},
      {"one word", {"Итого"}, "Итого"},
      {"line feed and joining both become spaces, ends trimmed",
       {" Total\nsum", "42 "},
       "Total sum 42"},
      {"inner runs are not collapsed", {"a ", " b"}, "a   b"},
      {"crlf is one break", {"a\r\nb"}, "a b"},
      {"lone carriage return inside stays", {"a\rb"}, "a\rb"},
      {"line breaks at the ends go", {"\n\r\na\n", "\n"}, "a"},
      {"empty paragraphs leave nothing", {"", "", ""}, ""},
      {"tabs and unicode spaces at the ends go",
       {"\t\xC2\xA0"
        "a",
        "b\xE3\x80\x80\xE2\x80\xA8"},
       "a b"},
      {"tab inside stays", {"a\tb"}, "a\tb"},
      {"bar is not escaped here", {"x|y"}, "x|y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cellText(cell(c.paragraphs)), c.want) << c.name;
  }
}

TEST(TableToMarkdown, RendersPipeTables) {
  struct Case {
    const char* name;
    std::vector<std::vector<Cell>> rows;
    std::string want;
  };
  // The widest row sets the column count: rows of 1, 3 and 0 cells all come out with three
  // columns, separator included. An empty cell shows as two spaces between bars.
  const Case cases[] = {
      {"two by two",
       {row({"Item", "Price"}), row({"Bread", "45"})},
       "| Item | Price |\n"
       "| --- | --- |\n"
       "| Bread | 45 |"},
      {"ragged rows padded, bar escaped",
       {row({"Name"}), row({"Ann", "12", "x|y"}), {}},
       "| Name |  |  |\n"
       "| --- | --- | --- |\n"
       "| Ann | 12 | x\\|y |\n"
       "|  |  |  |"},
      {"a single empty cell", {{cell({})}}, "|  |\n| --- |"},
      {"one row is header and separator only",
       {row({"a", "b", "c"})},
       "| a | b | c |\n| --- | --- | --- |"},
      {"row without cells keeps its place",
       {row({"a"}), {}, row({"b"})},
       "| a |\n| --- |\n|  |\n| b |"},
      {"cells flattened and trimmed",
       {row({"Имя", "Цена"}), {cell({" Хлеб\nржаной", "1 шт "}), cell({"45"})}},
       "| Имя | Цена |\n| --- | --- |\n| Хлеб ржаной 1 шт | 45 |"},
      {"backslash before a bar gets one of its own",
       {row({"a\\|b"})},
       "| a\\\\|b |\n| --- |"},
      {"other markdown characters pass",
       {row({"*b* _i_ <t> # \\"})},
       "| *b* _i_ <t> # \\ |\n| --- |"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tableToMarkdown(Table{c.rows}), c.want) << c.name;
  }
}

TEST(TableToMarkdown, IsEmptyWhenThereIsNoCell) {
  EXPECT_EQ(tableToMarkdown(Table{}), "");
  // Three rows, yet the widest has no cell, so there is no column to write. A row without cells
  // appears only beside one that has some.
  EXPECT_EQ(tableToMarkdown(Table{std::vector<std::vector<Cell>>(3)}), "");
}

}  // namespace
}  // namespace folioscan
