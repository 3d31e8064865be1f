// The real binary on real images through the real engine. These check words
// and statuses, not exact layout, which moves between engine versions.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_tool.h"

namespace folioscan::testing {
namespace {

// Where Debian's tesseract-ocr-eng puts the English model.
const char ENGLISH_TRAINEDDATA[] =
    "/usr/share/tesseract-ocr/5/tessdata/eng.traineddata";

const char kUsage[] =
    "usage: folioscan IMAGE [--json|--text|--md] | folioscan --selftest\n";

TEST(Cli, NoArgumentPrintsUsageAndExits2) {
  ToolRun run = runTool({});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, kUsage);
  EXPECT_EQ(run.out, "");
}

TEST(Cli, UnloadablePagesFailWithStatus1) {
  struct Case {
    const char* name;
    std::string argument;
  };
  const Case cases[] = {
      {"a mode word alone is a path", "--json"},
      {"empty argument", ""},
      {"missing file", testdata("no-such-page.png")},
      {"text file", testdata("not_an_image.txt")},
      {"truncated png", testdata("truncated.png")},
      {"directory", std::string(FOLIOSCAN_TESTDATA)},
      {"self-test word in capitals", "--SELFTEST"},
  };
  for (const Case& c : cases) {
    ToolRun run = runTool({c.argument, "--text"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, "load fail: " + c.argument + "\n") << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

TEST(Cli, SelfTestPassesAndIgnoresFurtherArguments) {
  ToolRun run = runTool({"--selftest", "--json", "whatever"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "SELFTEST: ОК — контрольная строка распознана, движок жив.\n");
  EXPECT_EQ(run.err, "");
}

struct PageCase {
  const char* fixture;
  std::vector<std::string> words;
};

// Names the case by its page in test listings, not by its bytes.
void PrintTo(const PageCase& page, std::ostream* os) { *os << page.fixture; }

class RenderedPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(RenderedPage, ReadsInEveryMode) {
  const PageCase& page = GetParam();
  const std::string image = testdata(page.fixture);

  ToolRun markdown = runTool({image});
  ToolRun markdownExplicit = runTool({image, "--md"});
  ToolRun text = runTool({image, "--text"});
  ToolRun json = runTool({image, "--json"});

  for (const ToolRun* run : {&markdown, &markdownExplicit, &text, &json}) {
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err, "");
  }
  EXPECT_EQ(markdown.out, markdownExplicit.out);
  for (const std::string& word : page.words) {
    EXPECT_NE(markdown.out.find(word), std::string::npos) << word;
    EXPECT_NE(text.out.find(word), std::string::npos) << word;
  }

  // One JSON line that a real parser takes, carrying the same words.
  ASSERT_FALSE(json.out.empty());
  EXPECT_EQ(json.out.find('\n'), json.out.size() - 1);
  nlohmann::json document = nlohmann::json::parse(json.out);
  ASSERT_TRUE(document["paragraphs"].is_array());
  EXPECT_GE(document["paragraphs"].size(), 2u);
  EXPECT_EQ(document["table_count"], 0);
  EXPECT_FALSE(document.contains("degraded"));
  std::string all;
  for (const auto& p : document["paragraphs"]) all += p.get<std::string>() + "\n";
  for (const std::string& word : page.words)
    EXPECT_NE(all.find(word), std::string::npos) << word;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RenderedPage,
    ::testing::Values(
        PageCase{"english_page.png", {"quarterly", "shipping", "contract", "schedule"}},
        PageCase{"russian_page.png", {"квартал", "перевозок", "договор", "вовремя"}}),
    [](const auto& info) {
      std::string name = info.param.fixture;
      return name.substr(0, name.find('.'));
    });

TEST(Cli, BlankPageIsVerifiedEmpty) {
  // A photo's grain, a sheet's texture and a wall's shading are no text
  // either: cut by one threshold they were read as junk. Whether the
  // structural pass comes back with no observation or with one of no text,
  // the page is verified before it is called empty.
  for (const char* fixture : {"blank.png", "prep_blank_wall_photo.jpg",
                              "prep_blank_desk_photo.jpg", "prep_banded_wall_photo.jpg"}) {
    const std::string image = testdata(fixture);
    ToolRun run = runTool({image});
    EXPECT_EQ(run.status, 0) << fixture;
    EXPECT_EQ(run.out, "") << fixture;
    const std::string verified =
        "ℹ Страница распознана, текста на ней нет (контроль движка пройден): " + image + "\n";
    const std::string noObservation =
        "структурный проход: RecognizeDocumentsRequest не вернул DocumentObservation\n";
    EXPECT_TRUE(run.err == noObservation + verified || run.err == verified)
        << fixture << ": " << run.err;
  }
}

TEST(Cli, ResultsLostOnAFullDiskAreAFailureNotASuccess) {
  // /dev/full takes every write and fails it with ENOSPC, as a full disk does
  // once the stream's buffer is flushed.
  const std::string lost = "write fail: stdout: No space left on device\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{testdata("english_page.png")},
        {testdata("english_page.png"), "--json"},
        {"--selftest"}}) {
    ToolRun run = runTool(arguments, {}, "/dev/full");
    EXPECT_EQ(run.status, 4) << arguments.back();
    EXPECT_EQ(run.err, lost) << arguments.back();
  }
  // A verified empty page writes nothing to stdout, so nothing was lost.
  ToolRun empty = runTool({testdata("blank.png")}, {}, "/dev/full");
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.err.find("текста на ней нет"), std::string::npos) << empty.err;
}

TEST(Cli, MissingLanguageDataIsAnEngineFailureNotAnEmptyPage) {
  std::filesystem::path empty =
      std::filesystem::temp_directory_path() / "folioscan-no-tessdata";
  std::filesystem::create_directories(empty);
  const std::string image = testdata("english_page.png");
  ToolRun run = runTool({image, "--json"}, {{"TESSDATA_PREFIX", empty.string()}});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  // The structural pass's error first, then the whole report.
  EXPECT_EQ(run.err.rfind("структурный проход: RecognizeDocumentsRequest: ", 0), 0u)
      << run.err;
  EXPECT_NE(run.err.find("⛔ ДВИЖОК РАСПОЗНАВАНИЯ НЕ РАБОТАЕТ — это НЕ пустая "
                         "страница.\n   файл: " + image + "\n   "),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("контрольная картинка дала ошибку: "), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("\n   Metal-устройство: "), std::string::npos) << run.err;
  EXPECT_TRUE(run.err.ends_with(
      "\n   Текст НЕ извлечен. Считать материал пустым запрещено.\n"))
      << run.err;
  // The engine's own complaint, not just ours.
  EXPECT_NE(run.err.find("eng"), std::string::npos) << run.err;
}

TEST(Cli, AMissingLanguageIsAnErrorEvenWhenAnotherLoaded) {
  // The engine reports success with only eng loaded when asked for rus+eng.
  std::filesystem::path engOnly =
      std::filesystem::temp_directory_path() / "folioscan-eng-only";
  std::filesystem::create_directories(engOnly);
  std::filesystem::path eng = engOnly / "eng.traineddata";
  if (!std::filesystem::exists(eng))
    std::filesystem::create_symlink(ENGLISH_TRAINEDDATA, eng);
  const std::string image = testdata("english_page.png");
  ToolRun run = runTool({image}, {{"TESSDATA_PREFIX", engOnly.string()}});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  // The control image reads with eng alone, so the report names the pass.
  EXPECT_NE(run.err.find("\n   строковый проход упал: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("rus"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace folioscan::testing
