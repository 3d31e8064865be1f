/*
 * Pins the exact text of the engine failure report and the way the process ends after it. One
 * table gives failureReport a short and a long diagnosis and compares the whole string. The death
 * tests run die in a child process, because it never returns, and look at its exit status, its
 * stderr and what reached its stdout.
 */
#include "engine_check/failure_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/process.h"

namespace folioscan {
namespace {

constexpr char kPage[] = "/home/анна/Сканы/стр 1 (копия).png";

// Lines two to seven bring their own three-space indent. failureReport puts kBeforeDiagnosis in
// front of the first line only and copies the rest unchanged, so a diagnosis without these spaces
// would not line up under the file line.
constexpr char kSevenLineDiagnosis[] =
    "контрольная строка «HELLO WORLD 12345» не распозналась (получено: «»)\n"
    "   Metal-устройство: НЕТ (MTLCreateSystemDefaultDevice = nil)\n"
    "   Vision считает нейросеть на Neural Engine или GPU. Оба идут через "
    "IOKit,\n"
    "   а в этой песочнице закрыт iokit-open-user-client и mach-lookup к\n"
    "   com.apple.aned / com.apple.ANECompilerService / "
    "com.apple.MTLCompilerService.\n"
    "   Без вычислителя сеть не поднимается — распознавать нечем.\n"
    "   Проверить самому: bin/folioscan --selftest";

int lineCount(const std::string& text) {
  // Starts at one because the report has no final line feed: three line feeds make four lines.
  int lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST(FailureReport, FramesTheDiagnosisUnderTheFileLine) {
  struct Case {
    const char* name;
    std::string engine;
    std::string want;
    int lines;
  };
  // The frame adds three lines to the diagnosis, namely headline, file and closing, so one line
  // gives 4 and seven give 10.
  const Case cases[] = {
      {"one-line diagnosis",
       "не удалось построить контрольную картинку (нет отрисовки текста в "
       "этом процессе)",
       "⛔ ДВИЖОК РАСПОЗНАВАНИЯ НЕ РАБОТАЕТ — это НЕ пустая страница.\n"
       "   файл: /home/анна/Сканы/стр 1 (копия).png\n"
       "   не удалось построить контрольную картинку (нет отрисовки текста в "
       "этом процессе)\n"
       "   Текст НЕ извлечен. Считать материал пустым запрещено.",
       4},
      {"seven-line diagnosis", kSevenLineDiagnosis,
       "⛔ ДВИЖОК РАСПОЗНАВАНИЯ НЕ РАБОТАЕТ — это НЕ пустая страница.\n"
       "   файл: /home/анна/Сканы/стр 1 (копия).png\n"
       "   контрольная строка «HELLO WORLD 12345» не распозналась (получено: "
       "«»)\n"
       "   Metal-устройство: НЕТ (MTLCreateSystemDefaultDevice = nil)\n"
       "   Vision считает нейросеть на Neural Engine или GPU. Оба идут через "
       "IOKit,\n"
       "   а в этой песочнице закрыт iokit-open-user-client и mach-lookup к\n"
       "   com.apple.aned / com.apple.ANECompilerService / "
       "com.apple.MTLCompilerService.\n"
       "   Без вычислителя сеть не поднимается — распознавать нечем.\n"
       "   Проверить самому: bin/folioscan --selftest\n"
       "   Текст НЕ извлечен. Считать материал пустым запрещено.",
       10},
  };
  for (const Case& c : cases) {
    const std::string report = failureReport(c.engine, kPage);
    EXPECT_EQ(report, c.want) << c.name;
    EXPECT_EQ(lineCount(report), c.lines) << c.name;
  }
}

TEST(DieDeathTest, WritesTheReportWithOneLineFeedAndExitsWithThree) {
  const std::string engine = "строковый проход упал: tesseract: no text";
  // Eq compares all of the child's stderr, so a missing or doubled final line feed fails here,
  // where a plain string argument would only search for a match.
  EXPECT_EXIT(
      die(engine, kPage), ::testing::ExitedWithCode(3),
      ::testing::Eq(std::string(
          "⛔ ДВИЖОК РАСПОЗНАВАНИЯ НЕ РАБОТАЕТ — это НЕ пустая "
          "страница.\n"
          "   файл: /home/анна/Сканы/стр 1 (копия).png\n"
          "   строковый проход упал: tesseract: no text\n"
          "   Текст НЕ извлечен. Считать материал пустым запрещено.\n")));
}

TEST(DieDeathTest, FlushesEarlierResultsAndAddsNothingToStdout) {
  const std::string stdoutFile =
      ::testing::TempDir() + "die_stdout_" + std::to_string(::getpid());
  EXPECT_EXIT(
      {
        if (std::freopen(stdoutFile.c_str(), "w", stdout) == nullptr) {
          // A status other than 3 keeps a failed redirect from passing as a normal die.
          std::_Exit(99);
        }
        writeLine("уже выведено");
        die("диагноз", kPage);
      },
      ::testing::ExitedWithCode(3), "диагноз");
  // EXPECT_EXIT has waited for the child by now, so whatever exit flushed is in the file.
  std::ifstream in(stdoutFile);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "уже выведено\n");
  std::remove(stdoutFile.c_str());
}

}  // namespace
}  // namespace folioscan
