/*
 * Drives recognizePage through fake passes, so each outcome can be staged without an engine.
 * FakePasses supplies the results and records the calls; run captures both output streams, and the
 * tests compare them exactly, because which stream a message lands on and in what order is part of
 * the behaviour. Outcomes that end the process are checked in child processes instead.
 */
#include "recognition/page_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "cli/process.h"

namespace folioscan {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

// Expected on stderr whenever the line result is used; a structural note, if there is one, comes
// before it.
const char kWarning[] =
    "⚠ Структурный проход дал пусто, текст взят строковым резервом "
    "(VNRecognizeTextRequest). Таблицы в этом выводе не размечены.\n";

DocumentObservation observation(std::vector<std::string> paragraphs,
                                std::vector<Table> tables = {}) {
  DocumentObservation o;
  for (std::string& p : paragraphs) o.document.paragraphs.push_back({std::move(p)});
  o.document.tables = std::move(tables);
  return o;
}

// Records what the page task asked of each pass.
struct FakePasses {
  // A pass left unset throws std::bad_function_call when called. Tests that must stop at the
  // structured result leave `lines` unset, so reaching it by mistake cannot look like success.
  std::function<std::vector<DocumentObservation>()> document;
  std::function<std::vector<std::string>()> lines;
  std::optional<std::string> diagnosis;
  int lineCalls = 0;
  int autopsies = 0;
  std::vector<std::string> langsSeen;

  // The lambdas hold `this`, so the fake must outlive the PagePasses it returns. Calls are counted
  // before the result is produced, so a pass that throws is still counted.
  PagePasses passes() {
    return {[this](const Bitmap&, const std::vector<std::string>& langs) {
              langsSeen = langs;
              return document();
            },
            [this](const Bitmap&, const std::vector<std::string>&) {
              ++lineCalls;
              return lines();
            },
            [this] {
              ++autopsies;
              return diagnosis;
            }};
  }
};

struct Written {
  std::string out;
  std::string err;
};

// Only for pages on which recognizePage returns: an outcome that exits would take the test program
// with it. The bitmap can be empty because the fakes ignore it.
Written run(FakePasses& fake) {
  CaptureStdout();
  CaptureStderr();
  recognizePage(Bitmap{}, fake.passes());
  Written w;
  w.out = GetCapturedStdout();
  w.err = GetCapturedStderr();
  return w;
}

class PageTask : public ::testing::Test {
 protected:
  // These are globals, so they are set again before each test; one that switches `mode` to --json
  // leaves nothing behind for the next.
  void SetUp() override {
    LANGS = {"ru-RU", "en-US"};
    CONTROL_TEXT = "HELLO WORLD 12345";
    path = "скан 1.png";
    mode = "--md";
  }
};

TEST_F(PageTask, WritesOnlyTheFirstObservation) {
  FakePasses fake;
  fake.document = [] {
    return std::vector{observation({"first page"}), observation({"second"})};
  };
  Written w = run(fake);
  EXPECT_EQ(w.out, "first page\n");
  EXPECT_EQ(w.err, "");
  EXPECT_EQ(fake.lineCalls, 0);
  EXPECT_EQ(fake.langsSeen, (std::vector<std::string>{"ru-RU", "en-US"}));
}

TEST_F(PageTask, ATableOfEmptyCellsIsAResult) {
  Table blank;
  blank.rows = {{Cell{}, Cell{}}, {Cell{}, Cell{}}};
  FakePasses fake;
  // The paragraph is blank on purpose: only the table can make this a result. Once it does, the
  // blank paragraph is written too, as the expected JSON shows.
  fake.document = [&] { return std::vector{observation({" \n"}, {blank})}; };
  mode = "--json";
  Written w = run(fake);
  EXPECT_EQ(w.out,
            "{\"paragraphs\":[\" \\n\"],\"tables\":[{\"rows\":[[\"\",\"\"],[\"\",\"\"]]}],"
            "\"table_count\":1}\n");
  EXPECT_EQ(fake.lineCalls, 0);
}

TEST_F(PageTask, BlankParagraphsFallBackToLinesWithoutANote) {
  FakePasses fake;
  // An observation did come back, so no note is set; its paragraphs join to spaces, a newline and
  // a tab, which is blank.
  fake.document = [] { return std::vector{observation({"  ", "\n\t"})}; };
  // "HELLO" makes the joined text non-blank, and then every line is written, the blank one
  // included: "HELLO\n \n".
  fake.lines = [] { return std::vector<std::string>{"HELLO", " "}; };
  Written w = run(fake);
  EXPECT_EQ(w.out, "HELLO\n \n");
  EXPECT_EQ(w.err, kWarning);
  EXPECT_EQ(fake.autopsies, 0);
}

TEST_F(PageTask, AFailedStructuralPassIsNotedBeforeTheLineResult) {
  FakePasses fake;
  fake.document = []() -> std::vector<DocumentObservation> {
    throw std::runtime_error("engine said no");
  };
  fake.lines = [] { return std::vector<std::string>{"line"}; };
  Written w = run(fake);
  EXPECT_EQ(w.out, "line\n");
  EXPECT_EQ(w.err,
            std::string("структурный проход: RecognizeDocumentsRequest: engine "
                        "said no\n") + kWarning);
}

TEST_F(PageTask, NothingReadWithAWorkingEngineIsAVerifiedEmptyPage) {
  FakePasses fake;
  fake.document = [] { return std::vector<DocumentObservation>{}; };
  // These join to a single space, so the line pass counts as having read nothing. `diagnosis`
  // stays unset, which stands for a working engine.
  fake.lines = [] { return std::vector<std::string>{"", " "}; };
  Written w = run(fake);
  EXPECT_EQ(w.out, "");
  EXPECT_EQ(w.err,
            "структурный проход: RecognizeDocumentsRequest не вернул "
            "DocumentObservation\n"
            "ℹ Страница распознана, текста на ней нет (контроль движка пройден): "
            "скан 1.png\n");
  EXPECT_EQ(fake.autopsies, 1);
}

using PageTaskDeathTest = PageTask;

// EXPECT_EXIT runs its statement in a child process, so the fake's counters do not change here;
// only the exit status and stderr can be checked.
TEST_F(PageTaskDeathTest, EngineFailuresEndWithTheReportAndStatus3) {
  struct Case {
    const char* name;
    bool linePassThrows;
    std::optional<std::string> diagnosis;
    std::string reported;  // the report's diagnosis line
  };
  const Case cases[] = {
      {"nothing read, dead engine", false, "движок мёртв", "движок мёртв"},
      {"line pass fails, dead engine", true, "движок мёртв", "движок мёртв"},
      {"line pass fails, engine alive", true, std::nullopt,
       "строковый проход упал: lines broke"},
  };
  for (const Case& c : cases) {
    FakePasses fake;
    // No paragraphs and no tables, but still an observation: no note is printed, so the report
    // comes first on stderr, as the ^ in the pattern needs.
    fake.document = [] { return std::vector{observation({})}; };
    fake.lines = [&]() -> std::vector<std::string> {
      if (c.linePassThrows) throw std::runtime_error("lines broke");
      return {};
    };
    fake.diagnosis = c.diagnosis;
    // A regular expression, hence the escaped dots. `reported` is inserted unescaped, so the cases
    // must keep special characters out of it.
    const std::string report =
        "^⛔ ДВИЖОК РАСПОЗНАВАНИЯ НЕ РАБОТАЕТ — это НЕ пустая страница\\.\n"
        "   файл: скан 1\\.png\n   " + c.reported +
        "\n   Текст НЕ извлечен\\. Считать материал пустым запрещено\\.\n$";
    EXPECT_EXIT(recognizePage(Bitmap{}, fake.passes()),
                ::testing::ExitedWithCode(3), report)
        << c.name;
  }
}

}  // namespace
}  // namespace folioscan
