// Tables end to end: the real binary on drawn pages, in all three output
// modes. Cell words are large and plain, so they are checked exactly; the
// paragraphs around them only for their words.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"

namespace folioscan::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct TablePage {
  const char* fixture;
  Rows rows;                       // the one table's cells, as JSON gives them
  std::vector<std::string> prose;  // words that stay paragraphs
};

// Names the case by its page in test listings, not by its bytes.
void PrintTo(const TablePage& page, std::ostream* os) { *os << page.fixture; }

class TableOnPage : public ::testing::TestWithParam<TablePage> {};

std::string pipeRow(const std::vector<std::string>& cells) {
  std::string line = "|";
  for (const std::string& cell : cells) line += " " + cell + " |";
  return line;
}

TEST_P(TableOnPage, ComesOutAsOneTableInEveryMode) {
  const TablePage& page = GetParam();
  const std::string image = testdata(page.fixture);
  ToolRun markdown = runTool({image});
  ToolRun text = runTool({image, "--text"});
  ToolRun json = runTool({image, "--json"});
  for (const ToolRun* run : {&markdown, &text, &json}) {
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err, "");
  }

  nlohmann::json document = nlohmann::json::parse(json.out);
  ASSERT_EQ(document["table_count"], 1) << json.out;
  EXPECT_EQ(document["tables"][0]["rows"].get<Rows>(), page.rows) << json.out;
  // Nothing shown twice: a cell's words are not in the paragraphs too.
  std::string paragraphs;
  for (const auto& p : document["paragraphs"]) paragraphs += p.get<std::string>() + "\n";
  for (const auto& row : page.rows)
    for (const std::string& cell : row)
      if (!cell.empty()) EXPECT_EQ(paragraphs.find(cell), std::string::npos) << cell;
  for (const std::string& word : page.prose)
    EXPECT_NE(paragraphs.find(word), std::string::npos) << word;

  std::string table = "<!-- таблица 1: " + std::to_string(page.rows.size()) +
                      " строк -->\n" + pipeRow(page.rows[0]) + "\n|";
  for (std::size_t j = 0; j < page.rows[0].size(); ++j) table += " --- |";
  for (std::size_t r = 1; r < page.rows.size(); ++r) table += "\n" + pipeRow(page.rows[r]);
  EXPECT_NE(markdown.out.find("\n" + table + "\n"), std::string::npos) << markdown.out;

  std::string rows;
  for (const auto& row : page.rows) {
    std::string line;
    for (std::size_t j = 0; j < row.size(); ++j) line += (j ? "\t" : "") + row[j];
    rows += line + "\n";
  }
  EXPECT_TRUE(text.out.ends_with(rows)) << text.out;
  // No ruling line read as a character, but where a cell holds it.
  for (const char* leak : {"|", "_", "—", "["})
    if (rows.find(leak) == std::string::npos)
      EXPECT_EQ(text.out.find(leak), std::string::npos) << leak << "\n" << text.out;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TableOnPage,
    ::testing::Values(
        // The header cell spans two columns: it stands once, at its left.
        TablePage{"table_ruled_merged.png",
                  {{"Item", "Quarter sales", ""},
                   {"Bread", "45", "50"},
                   {"Milk", "30", "32"},
                   {"Cheese", "120", "118"}},
                  {}},
        TablePage{"table_borderless.png",
                  {{"City", "Population", "Area"},
                   {"Oslo", "709000", "454"},
                   {"Bergen", "291000", "465"},
                   {"Tromso", "77000", "2521"},
                   {"Bodo", "53000", "1395"}},
                  {}},
        // "—" for none: a dash alone in its cell is no speck.
        TablePage{"table_dashes.png",
                  {{"Показатель", "2022", "2023"},
                   {"Выручка", "1250", "—"},
                   {"Прибыль", "—", "310"},
                   {"Долг", "—", "—"},
                   {"Штат", "42", "45"}},
                  {}},
        TablePage{"table_between_paragraphs.png",
                  {{"Warehouse", "Boxes"}, {"North", "340"}, {"South", "275"}},
                  {"inventory", "accounts", "planned"}},
        // The engine's layout passes over the columns holding a lone
        // figure; read apart, none of them is lost.
        TablePage{"table_rules_above_below.png",
                  {{"Region", "Stock", "Sold", "Left"},
                   {"North", "120", "80", "40"},
                   {"South", "95", "61", "34"},
                   {"East", "14", "9", "15"},
                   {"West", "230", "200", "30"},
                   {"Total", "659", "420", "239"}},
                  {}},
        // A window's menu beside it lines up with its columns by chance,
        // a line of the one between two of the other: no part of it.
        TablePage{"table_beside_menu.png",
                  {{"Payee", "Sum"},
                   {"Grocer", "1256.90"},
                   {"Taxi", "486.00"},
                   {"Pharmacy", "742.50"},
                   {"Power", "3418.26"},
                   {"Salary", "85000.00"}},
                  {"Payments", "Transfers", "Deposits", "Settings"}},
        // Ruled in hairlines and photographed askew: straightened, its grid
        // is found again and wiped whole.
        TablePage{"table_tilted_hairlines.jpg",
                  {{"No", "Item", "Qty", "Unit", "Price"},
                   {"1", "Laptop", "2", "pcs", "78500"},
                   {"2", "Monitor", "4", "pcs", "18990"},
                   {"3", "Setup", "6", "hrs", "2500"}},
                  {}},
        // The same drawn smaller: the engine's layout passes over the
        // columns of lone figures, which are read where they stand.
        TablePage{"table_tilted_small.jpg",
                  {{"No", "Item", "Qty", "Unit", "Price"},
                   {"1", "Laptop", "2", "pcs", "78500"},
                   {"2", "Monitor", "4", "pcs", "18990"},
                   {"3", "Setup", "6", "hrs", "2500"}},
                  {}},
        // Tilted further, its rules were no rules before straightening: the
        // grid is found on the straightened page, and no rule is read as "]".
        TablePage{"table_tilted_3.jpg",
                  {{"No", "Item", "Qty", "Unit", "Price"},
                   {"1", "Laptop", "2", "pcs", "78500"},
                   {"2", "Monitor", "4", "pcs", "18990"},
                   {"3", "Setup", "6", "hrs", "2500"}},
                  {}},
        // Photographed in perspective on grey paper: straightened, its rules
        // still lean by more than they are thick, and the paper is greyer
        // than a turned hairline on white. Its grid is found all the same.
        TablePage{"table_card_photo.jpg",
                  {{"Модель", "VC-420 Cyclone"},
                   {"Серийный номер", "VC420-2311-087345"},
                   {"Дата продажи", "02.02.2024"},
                   {"Продавец", "ООО «ТехноДом»"},
                   {"Гарантийный срок", "24 месяца"}},
                  {}},
        // A leaflet's specifications at the foot of its right column, on
        // the rows of the left column's last lines: neither those lines nor
        // the ones above are any part of it. "cm", first read in Cyrillic,
        // is read again in English, and "75" beside it is not written twice.
        TablePage{"table_beside_other_column.png",
                  {{"Specifications", ""},
                   {"Power", "2200 W"},
                   {"Volume", "1700 ml"},
                   {"Voltage", "230 V"},
                   {"Cord", "75 cm"},
                   {"Weight", "1.1 kg"}},
                  {"mains", "MAX", "minute", "stickers", "leaflet", "Descale"}},
        // Nothing written in it, yet a table: all its cells are empty.
        TablePage{"table_blank_form.png", {{"", "", ""}, {"", "", ""}, {"", "", ""}}, {}}),
    [](const auto& info) {
      std::string name = info.param.fixture;
      return name.substr(0, name.find('.'));
    });

TEST(Tables, TwoColumnArticleStaysText) {
  ToolRun run = runTool({testdata("two_column_article.png"), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["table_count"], 0) << run.out;
  std::string paragraphs;
  for (const auto& p : document["paragraphs"]) paragraphs += p.get<std::string>() + " ";
  for (const char* word : {"Northern", "repairs", "southern", "timber"})
    EXPECT_NE(paragraphs.find(word), std::string::npos) << word;
}

// A till slip's names, counts and sums line up as a table's columns would;
// it is read as its lines, each sum on its item's line, in order: drawn with
// items on two lines, and photographed held at a slant, and drawn with an
// item a line, its count times price beside its name.
struct SlipCase {
  const char* fixture;
  std::vector<std::pair<std::string, std::string>> items;  // a name, its sum
  std::string last;                                         // the slip's foot
};

void PrintTo(const SlipCase& slip, std::ostream* os) { *os << slip.fixture; }

class TillSlip : public ::testing::TestWithParam<SlipCase> {};

TEST_P(TillSlip, IsReadAsItsLines) {
  const SlipCase& slip = GetParam();
  ToolRun json = runTool({testdata(slip.fixture), "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out)["table_count"], 0) << json.out;
  ToolRun text = runTool({testdata(slip.fixture), "--text"});
  ASSERT_EQ(text.status, 0) << text.err;
  std::vector<std::string> lines;
  std::istringstream in(text.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  auto lineWith = [&](const std::string& piece) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(piece) != std::string::npos) return int(i);
    return -1;
  };
  int previous = -1;
  for (const auto& [name, sum] : slip.items) {
    const int at = lineWith(name);
    EXPECT_GT(at, previous) << name << "\n" << text.out;
    EXPECT_EQ(at, lineWith(sum)) << sum << "\n" << text.out;
    previous = at;
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), slip.last) << text.out;
}

const std::vector<std::pair<std::string, std::string>> kItemsOnTwoLines = {
    {"Бородинский", "=54.00"}, {"149.90", "=186.63"}, {"250 г", "=389.00"}, {"ИТОГ", "=912.96"}};

INSTANTIATE_TEST_SUITE_P(
    Slips, TillSlip,
    ::testing::Values(SlipCase{"till_slip.png", kItemsOnTwoLines, "СПАСИБО ЗА ПОКУПКУ!"},
                      SlipCase{"till_slip_tilted.jpg", kItemsOnTwoLines, "СПАСИБО ЗА ПОКУПКУ!"},
                      SlipCase{"till_slip_one_line.png",
                               {{"Продажа", "88-2071"},
                                {"Дюбель", "78.00 78.00"},
                                {"Валик", "315.00"},
                                {"ИТОГО", "2050.00"}},
                               "Обмен и возврат в течение 14 дней"}),
    [](const auto& info) {
      std::string name = info.param.fixture;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace folioscan::testing
