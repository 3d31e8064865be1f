/*
 * Checks the fallback output made of bare lines: the document for a given mode, the fixed warning,
 * and the pairing of both by emitLines. lineDocument gets the mode as an argument, while the last
 * test sets the process-wide mode and captures both streams. The two-line samples serve both
 * routes, so emitLines is held to the same bytes as lineDocument.
 */
#include "output/lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/process.h"

namespace folioscan {
namespace {

const std::vector<std::string> kTwoLines = {"HELLO WORLD", "12345"};

constexpr const char* kTwoLinesJson =
    "{\"paragraphs\":[\"HELLO WORLD\",\"12345\"],\"tables\":[],"
    "\"table_count\":0,\"degraded\":\"строковый резерв: структуры таблиц "
    "нет\"}\n";
constexpr const char* kTwoLinesPlain = "HELLO WORLD\n12345\n";

TEST(LineDocument, OnlyExactJsonModeGivesTheDegradedDocument) {
  struct Case {
    const char* mode;
    const char* want;
  };
  // Only two outputs exist, so "--text", "--md" and unknown strings share one expectation. The
  // comparison is exact, which sends "--JSON" and "json" to the plain lines.
  const Case cases[] = {
      {"--json", kTwoLinesJson},   {"--text", kTwoLinesPlain},
      {"--md", kTwoLinesPlain},    {"--JSON", kTwoLinesPlain},
      {"json", kTwoLinesPlain},    {"", kTwoLinesPlain},
      {"--bogus", kTwoLinesPlain},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineDocument(kTwoLines, c.mode), c.want)
        << "mode \"" << c.mode << "\"";
  }
}

TEST(LineDocument, KeepsBlankLinesAndEscapesOnlyInJson) {
  // plainLines skips nothing and escapes nothing, so the empty line becomes a bare line feed, and
  // the tab and the backslash go out as they are.
  const std::vector<std::string> lines = {"", "  ", "say \"hi\"\t\\"};
  EXPECT_EQ(lineDocument(lines, "--text"), "\n  \nsay \"hi\"\t\\\n");
  EXPECT_EQ(lineDocument(lines, "--json"),
            "{\"paragraphs\":[\"\",\"  \",\"say \\\"hi\\\"\\t\\\\\"],"
            "\"tables\":[],\"table_count\":0,"
            "\"degraded\":\"строковый резерв: структуры таблиц нет\"}\n");
}

TEST(LineDocument, NoLinesGiveNothingButTheJsonShell) {
  // With no lines the loop in plainLines appends nothing, not even a line feed; JSON still gives a
  // complete object.
  EXPECT_EQ(lineDocument({}, "--md"), "");
  EXPECT_EQ(lineDocument({}, "--json"),
            "{\"paragraphs\":[],\"tables\":[],\"table_count\":0,"
            "\"degraded\":\"строковый резерв: структуры таблиц нет\"}\n");
}

TEST(LineDocument, JsonIsOneParseableLineWithDegradedLast) {
  const std::vector<std::string> lines = {"Строка \"один\"\r\n",
                                          std::string("\0\x1F", 2),
                                          "bad \xC0 byte", "\xF0\x9F\x98\x80"};
  const std::string document = lineDocument(lines, "--json");
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(document.find('\n'), document.size() - 1);

  // ordered_json keeps the keys as written, where plain nlohmann::json sorts them, so "degraded"
  // can be seen to come last.
  nlohmann::ordered_json parsed;
  ASSERT_NO_THROW(parsed = nlohmann::ordered_json::parse(document));
  std::vector<std::string> keys;
  for (const auto& item : parsed.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"paragraphs", "tables",
                                            "table_count", "degraded"}));
  std::vector<std::string> want = lines;
  want[2] = "bad \xEF\xBF\xBD byte";
  EXPECT_EQ(parsed["paragraphs"].get<std::vector<std::string>>(), want);
  EXPECT_EQ(parsed["tables"], nlohmann::ordered_json::array());
  EXPECT_EQ(parsed["table_count"], 0);
  EXPECT_EQ(parsed["degraded"], "строковый резерв: структуры таблиц нет");
}

TEST(LineDocument, WarningIsTheFixedTextWithOneFinalLineFeed) {
  const std::string warning = kDegradedWarning;
  EXPECT_EQ(warning,
            "⚠ Структурный проход дал пусто, текст взят строковым резервом "
            "(VNRecognizeTextRequest). Таблицы в этом выводе не размечены.\n");
  // Bytes, not characters: a Cyrillic letter takes two in UTF-8 and the warning sign three, so the
  // substr below covers just the sign and a space.
  EXPECT_EQ(warning.size(), 206u);
  // U+26A0 and a space, with no variation selector to turn it into an emoji.
  EXPECT_EQ(warning.substr(0, 4), "\xE2\x9A\xA0 ");
  EXPECT_EQ(warning.find('\n'), warning.size() - 1);
}

TEST(EmitLinesOutput, WritesTheDocumentThenTheWarningOnce) {
  struct Case {
    const char* mode;
    const char* want;
  };
  const Case cases[] = {{"--json", kTwoLinesJson}, {"--md", kTwoLinesPlain}};
  const std::string saved = mode;
  for (const Case& c : cases) {
    mode = c.mode;
    // Stdout and stderr are captured apart, so a warning that strayed into the JSON document would
    // fail the comparison of stdout.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    emitLines(kTwoLines);
    const std::string errText = testing::internal::GetCapturedStderr();
    const std::string outText = testing::internal::GetCapturedStdout();
    EXPECT_EQ(outText, c.want) << c.mode;
    // Exactly the warning: one copy, and no second line feed from err().
    EXPECT_EQ(errText, kDegradedWarning) << c.mode;
  }
  mode = saved;
}

}  // namespace
}  // namespace folioscan
