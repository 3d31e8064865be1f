/*
 * Checks the bytes of the structured result in Markdown, plain text and JSON. The helpers build
 * tables from strings, and structuredDocument renders them for a mode passed as an argument; one
 * test goes through emit instead, which reads the process-wide mode and writes to stdout. The JSON
 * is also parsed back, to show that the texts and the order of the keys survive.
 */
#include "output/document.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/process.h"

namespace folioscan {
namespace {

Cell cell(const std::string& transcript) {
  Cell c;
  c.content.paragraphs.push_back({transcript});
  return c;
}

std::vector<Cell> row(const std::vector<std::string>& texts) {
  std::vector<Cell> cells;
  for (const std::string& t : texts) cells.push_back(cell(t));
  return cells;
}

// Two paragraphs, the second blank, and two tables, the first without rows:
// every document has something to skip, keep or number here.
class StructuredDocumentTest : public testing::Test {
 protected:
  const std::vector<std::string> paragraphs_ = {"HELLO WORLD 12345", "  "};
  // Table{} is number 1 and has no columns, so Markdown skips it and gives the other table the
  // number 2. JSON keeps it as an empty "rows" array and counts it in table_count, while plain
  // text has no row to print for it.
  const std::vector<Table> tables_ = {
      Table{}, Table{{row({"HELLO", "WORLD"}), row({"123", "45"})}}};

  static constexpr const char* kMarkdown =
      "HELLO WORLD 12345\n"
      "\n"
      "<!-- таблица 2: 2 строк -->\n"
      "| HELLO | WORLD |\n"
      "| --- | --- |\n"
      "| 123 | 45 |\n";
  static constexpr const char* kPlainText =
      "HELLO WORLD 12345\n"
      "  \n"
      "HELLO\tWORLD\n"
      "123\t45\n";
  static constexpr const char* kJson =
      "{\"paragraphs\":[\"HELLO WORLD 12345\",\"  \"],"
      "\"tables\":[{\"rows\":[]},{\"rows\":[[\"HELLO\",\"WORLD\"],"
      "[\"123\",\"45\"]]}],\"table_count\":2}\n";
};

TEST_F(StructuredDocumentTest, ModeSelectsTheDocument) {
  struct Case {
    const char* mode;
    const char* want;
  };
  const Case cases[] = {
      {"--md", kMarkdown},    {"--text", kPlainText}, {"--json", kJson},
      {"--JSON", kMarkdown},  {"--Text", kMarkdown},  {"json", kMarkdown},
      {"--json ", kMarkdown}, {"", kMarkdown},        {"--markdown", kMarkdown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(structuredDocument(paragraphs_, tables_, c.mode), c.want)
        << "mode \"" << c.mode << "\"";
  }
}

TEST_F(StructuredDocumentTest, EmitOutputFollowsTheProcessMode) {
  struct Case {
    const char* mode;
    const char* want;
  };
  const Case cases[] = {
      {"--md", kMarkdown}, {"--text", kPlainText}, {"--json", kJson}};
  // emit takes no mode argument, so the test has to change the shared variable and put it back.
  // EXPECT_EQ does not leave the function on a mismatch, so the restore below still runs.
  const std::string saved = mode;
  for (const Case& c : cases) {
    mode = c.mode;
    testing::internal::CaptureStdout();
    emit(paragraphs_, tables_);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.want) << c.mode;
  }
  mode = saved;
}

TEST(StructuredDocument, BlankParagraphsAreSkippedOnlyInMarkdown) {
  // The third entry is a tab, U+3000 and CR LF, so isBlank has to recognize white space beyond
  // ASCII. The last one holds Markdown markup, which paragraphs carry through unescaped, the bar
  // included.
  const std::vector<std::string> paragraphs = {"", " a ", "\t\xE3\x80\x80\r\n",
                                               "b\nc", "*x* # _y_ | \\ <z>"};
  struct Case {
    const char* mode;
    std::string want;
  };
  const Case cases[] = {
      {"--md", " a \nb\nc\n*x* # _y_ | \\ <z>\n"},
      {"--text", "\n a \n\t\xE3\x80\x80\r\n\nb\nc\n*x* # _y_ | \\ <z>\n"},
      {"--json",
       "{\"paragraphs\":[\"\",\" a \",\"\\t\xE3\x80\x80\\r\\n\",\"b\\nc\","
       "\"*x* # _y_ | \\\\ <z>\"],\"tables\":[],\"table_count\":0}\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(structuredDocument(paragraphs, {}, c.mode), c.want) << c.mode;
  }
}

TEST(StructuredDocument, EmptyTablesUseUpTheirMarkdownNumber) {
  std::vector<Table> tables(10);                       // 1..10: no rows
  tables[4].rows = std::vector<std::vector<Cell>>(2);  // 5: rows, no cells
  tables.push_back(Table{{row({"A"}), {}}});           // 11
  tables.push_back(Table{std::vector<std::vector<Cell>>(12, row({"x"}))});

  // The heading counts rows, not cells, so table 11 has 2 although its second row is empty and
  // gets padded to one blank cell. In table 12 the first row serves as the header, and the loop
  // adds the other 11.
  std::string want =
      "\n<!-- таблица 11: 2 строк -->\n| A |\n| --- |\n|  |\n"
      "\n<!-- таблица 12: 12 строк -->\n| x |\n| --- |\n";
  for (int i = 1; i < 12; ++i) want += "| x |\n";
  EXPECT_EQ(structuredDocument({}, tables, "--md"), want);
}

TEST(StructuredDocument, RowsKeepTheirOwnLengthOutsideMarkdown) {
  const std::vector<Table> tables = {
      Table{{row({"a", "b\tc"}), {}, row({"d", "e", "f"})}},
      Table{std::vector<std::vector<Cell>>(2)},
  };
  // A row without cells still ends in a line feed: one gives the empty line inside the first
  // table, and the two rows of the second table give the last two line feeds.
  EXPECT_EQ(structuredDocument({}, tables, "--text"),
            "a\tb\tc\n\nd\te\tf\n\n\n");
  EXPECT_EQ(structuredDocument({}, tables, "--json"),
            "{\"paragraphs\":[],\"tables\":[{\"rows\":[[\"a\",\"b\\tc\"],[],"
            "[\"d\",\"e\",\"f\"]]},{\"rows\":[[],[]]}],\"table_count\":2}\n");
  // Markdown pads to the widest row, here 3 cells, and drops the second table since its widest row
  // has none.
  EXPECT_EQ(
      structuredDocument({}, tables, "--md"),
      "\n<!-- таблица 1: 3 строк -->\n"
      "| a | b\tc |  |\n| --- | --- | --- |\n|  |  |  |\n| d | e | f |\n");
}

TEST(StructuredDocument, NothingToShowStillGivesAJsonDocument) {
  EXPECT_EQ(structuredDocument({}, {}, "--md"), "");
  EXPECT_EQ(structuredDocument({}, {}, "--text"), "");
  EXPECT_EQ(structuredDocument({}, {}, "--json"),
            "{\"paragraphs\":[],\"tables\":[],\"table_count\":0}\n");
}

TEST(StructuredDocument, JsonIsOneParseableLineThatKeepsEveryText) {
  // The explicit length 8 keeps the NUL and the four letters after it; without it the string would
  // stop at "nul".
  const std::vector<std::string> paragraphs = {
      "Привет, \"мир\"\r\n", std::string("nul\0here", 8), "",
      "\xF0\x9F\x98\x80", "bad \xE2\x9A utf-8"};
  const std::vector<Table> tables = {
      Table{{row({"Имя\nФамилия", "C:\\path"}), {}}}, Table{}};

  const std::string document = structuredDocument(paragraphs, tables, "--json");
  // Needed before the next check: on an empty string find gives npos and size() - 1 wraps to the
  // same value, so the comparison would pass.
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(document.find('\n'), document.size() - 1);

  nlohmann::ordered_json parsed;
  ASSERT_NO_THROW(parsed = nlohmann::ordered_json::parse(document));
  std::vector<std::string> keys;
  for (const auto& item : parsed.items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"paragraphs", "tables", "table_count"}));

  std::vector<std::string> want = paragraphs;
  want[4] = "bad \xEF\xBF\xBD utf-8";
  EXPECT_EQ(parsed["paragraphs"].get<std::vector<std::string>>(), want);
  EXPECT_EQ(
      parsed["tables"][0]["rows"],
      nlohmann::ordered_json::parse(R"([["Имя Фамилия","C:\\path"],[]])"));
  EXPECT_EQ(parsed["tables"][1]["rows"], nlohmann::ordered_json::array());
  EXPECT_EQ(parsed["table_count"], 2);
  // Cyrillic travels as UTF-8, not as \u escapes.
  EXPECT_NE(document.find("Привет"), std::string::npos);
}

}  // namespace
}  // namespace folioscan
